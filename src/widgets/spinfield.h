// Room for a number field (set in spinfield_gtk.cpp, the one place that knows how the toolkit
// measures it).
#pragma once

#include <wx/spinctrl.h>
#include <wx/string.h>

namespace kestro::widgets {

// The least width the field needs for the widest number it takes and its two buttons, in the font
// the program gave it. Until the field is first on the screen the toolkit measures its digits in
// the font the field had before; given only that room, the field has too little once it shows.
int NumberFieldWidth(wxSpinCtrl& field, const wxString& widest);

} // namespace kestro::widgets
