// The one rule for addresses the program may open, whoever asks (the server, a page, a link in
// the chat, a menu): only http and https addresses with a host; anything else (file:, data:,
// javascript:, a custom scheme, a relative address) is refused.
#pragma once

#include <wx/string.h>

// True for an address the program may open: scheme http or https (in any case), "//" and a host,
// no blanks or control characters.
bool IsOpenableWebAddress(const wxString& address);

// A link's address as the page that holds it means it: a relative reference ("news.html",
// "/news.html", "../a", "?page=2", "//host/x") taken against the page's own address; an address
// with a scheme stays as it is. The result still has to pass IsOpenableWebAddress.
wxString ResolveWebAddress(const wxString& pageAddress, const wxString& link);
