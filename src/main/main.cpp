// The program's entry: no assert handler, information-level logging, then the toolkit, which
// creates the application object.
#include "app/core.h"

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(Core);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
