#pragma once
// The convention-card document: one JSON object with the description, the openings and six
// sections. The editor writes it, the editor, the view and ConventionCard::IsEmpty read it.

#include <cstddef>

#include <wx/string.h>

#include "conventions/cardjson.h"

// The most UTF-8 bytes a document may have; the edit dialog refuses a longer one.
constexpr size_t MaxCardDocumentBytes = 15360;
// The most reader errors recorded for one document.
constexpr int MaxCardDocumentErrors = 30;

// Reads a document with the tolerant reader; true when it is well-formed (warnings do not count).
bool ReadCardDocument(const wxString& text, JsonValue& document, JsonReadReport* report = nullptr);

// Documents are written indented (3 per level) while the program runs with -debug, compact otherwise.
void SetCardDocumentStyled(bool styled);
bool IsCardDocumentStyled();
wxString WriteCardDocument(const JsonValue& document);

// The number of bytes of the text in UTF-8 (4 for a character beyond U+10FFFF, which has no UTF-8 form).
size_t Utf8Length(const wxString& text);
