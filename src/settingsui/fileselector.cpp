/*
 * Sends file requests to one replaceable selector function, or to wxFileSelector while that
 * function is empty.
 */
#include "settingsui/fileselector.h"

#include <wx/filedlg.h>

namespace {

FileSelectorFunction& Installed()
{
    // The local static is built at the first call, so it exists before any use.
    static FileSelectorFunction selector;
    return selector;
}

} // namespace

wxString SelectFile(const FileSelectorRequest& request)
{
    if (Installed())
        return Installed()(request);
    return wxFileSelector(request.message, request.defaultDir, request.defaultName, request.extension, request.wildcard,
                          request.flags, request.parent);
}

FileSelectorFunction SetFileSelector(FileSelectorFunction selector)
{
    FileSelectorFunction old = std::move(Installed());
    Installed() = std::move(selector);
    return old;
}
