/*
 * Formats the version constants as a dotted text and a fixed-width number, and supplies the client
 * type.
 */
#include "settings/version.h"

wxString GetVersionString()
{
    return wxString::Format("%d.%d.%d%s", VERSION_MAJOR, VERSION_MINOR, VERSION_BUILD, VERSION_SUFFIX);
}

wxString GetVersionNumber()
{
    return wxString::Format("%d%04d%04d", VERSION_MAJOR, VERSION_MINOR, VERSION_BUILD);
}

int GetClientType()
{
    return 1;
}
