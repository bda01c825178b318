#pragma once
// The main window's three built-in icons (48, 32 and 16 pixels).
#include <wx/iconbndl.h>

wxIconBundle MakeWindowIcons();
