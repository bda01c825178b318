// Coloured characters in a single-line text field: the toolkit's field keeps no character styles,
// only text attributes of its own (set in entrycolours_gtk.cpp, the one place that knows them).
#pragma once

#include <wx/colour.h>
#include <wx/textctrl.h>

#include <utility>
#include <vector>

namespace kestro::widgets {

// Shows the characters of the field's text at the positions given (counted in characters, in
// ascending order) in their colours, and every other character in the field's own; replaces what
// an earlier call set. Does nothing to a multi-line control or one not created yet.
void SetEntryColours(wxTextCtrl& field, const wxString& text, const std::vector<std::pair<long, wxColour>>& colours);

} // namespace kestro::widgets
