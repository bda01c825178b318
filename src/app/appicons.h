#pragma once
// The main window's three built-in icons (48, 32 and 16 pixels).
#include <wx/iconbndl.h>
#include <wx/image.h>

wxIconBundle MakeWindowIcons();

// The picture of one of the program's own XPM icons (one or two characters a pixel, colours in
// hexadecimal or None), read straight rather than by the toolkit's general reader, which looks each
// pixel up by name: the same pixels, and the clear ones masked; an invalid image when the data
// holds anything else.
wxImage DecodeIconImage(const char* const* xpm);
