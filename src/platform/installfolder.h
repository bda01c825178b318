#pragma once
// The folder the program is installed in, found from the executable (never the working directory):
// "<exe dir>/.." when "<exe dir>/../share/kestrovane" exists (an installed program), else the
// executable's own folder (the build tree).
#include <wx/string.h>

wxString InstallationFolder();
// The same rule for a given executable folder.
wxString InstallationFolderFor(const wxString& exeDir);
