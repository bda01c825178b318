#include "protocol/webaddress.h"

#include <wx/uri.h>

bool IsWebAddress(const wxString &address)
{
    // Control characters and blanks have no place in an address to open.
    for (wxUniChar c : address)
        if (c.GetValue() <= 32 || c.GetValue() == 127)
            return false;
    wxURI uri;
    if (!uri.Create(address) || !uri.HasScheme() || !uri.HasServer())
        return false;
    const wxString scheme = uri.GetScheme().Lower();
    if (scheme != "http" && scheme != "https")
        return false;
    return !uri.GetServer().empty() && address.Lower().StartsWith(scheme + "://");
}
