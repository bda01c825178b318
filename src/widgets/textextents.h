// Where each character of a text ends when the text is laid out as one piece on a device context
// (set in textextents_gtk.cpp, the one place that knows how the toolkit lays out text).
#pragma once

#include <wx/dc.h>
#include <wx/string.h>

#include <vector>

namespace kestro::widgets {

// (*widths)[i] is the advance of text's first i + 1 characters in the context's font, as the context
// measures the whole text; a character inside a cluster drawn as one (a ligature such as "fi") ends
// where the cluster ends. One entry a character, never decreasing.
void PartialTextExtents(wxDC& dc, const wxString& text, std::vector<int>* widths);

// (*widths)[i] is texts[i]'s width in the context's font, as the context's GetTextExtent gives it,
// the texts laid out together: the toolkit makes a layout of its own for every text it measures,
// which costs a long list many times the measuring itself.
void TextWidths(wxDC& dc, const std::vector<wxString>& texts, std::vector<int>* widths);

} // namespace kestro::widgets
