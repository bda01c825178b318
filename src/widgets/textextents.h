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

} // namespace kestro::widgets
