// The one rule for addresses the program may open, whoever asks (the server, a page, a link in
// the chat, a menu): only http and https addresses with a host; anything else (file:, data:,
// javascript:, a custom scheme, a relative address) is refused.
#pragma once

#include <wx/string.h>

// True for an address the program may open: scheme http or https (in any case), "//" and a host,
// no blanks or control characters.
bool IsOpenableWebAddress(const wxString& address);
