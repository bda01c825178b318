// The rule for addresses that the server (or a page) asks the program to open: only http and
// https addresses with a host are opened; anything else is refused.
#pragma once

#include <wx/string.h>

bool IsWebAddress(const wxString &address);
