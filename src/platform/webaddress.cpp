#include "platform/webaddress.h"

#include <wx/uri.h>

bool IsOpenableWebAddress(const wxString& address)
{
    // Blanks and control characters have no place in an address to open.
    for (wxUniChar c : address)
        if (c.GetValue() <= 32 || c.GetValue() == 127)
            return false;
    wxURI uri;
    if (!uri.Create(address) || !uri.HasScheme() || !uri.HasServer() || uri.GetServer().empty())
        return false;
    const wxString scheme = uri.GetScheme().Lower();
    if (scheme != "http" && scheme != "https")
        return false;
    // "http:host" without the slashes has no authority part.
    return address.Lower().StartsWith(scheme + "://");
}

wxString ResolveWebAddress(const wxString& pageAddress, const wxString& link)
{
    wxURI reference;
    if (!reference.Create(link))
        return link;
    if (reference.HasScheme())
        return link;
    wxURI page;
    if (!page.Create(pageAddress) || !page.HasScheme())
        return link;
    reference.Resolve(page);
    return reference.BuildURI();
}
