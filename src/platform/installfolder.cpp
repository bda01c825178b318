/*
 * Tells an installed program from a build tree by looking for the shared data folder beside the
 * executable's folder.
 */
#include "platform/installfolder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString InstallationFolderFor(const wxString& exeDir)
{
    wxFileName share = wxFileName::DirName(exeDir);
    share.AppendDir("..");
    share.AppendDir("share");
    share.AppendDir("kestrovane");
    if (share.DirExists()) {
        // For "/usr/bin" with "/usr/share/kestrovane" present, normalizing "/usr/bin/.." gives
        // "/usr"; without that folder the result is "/usr/bin".
        wxFileName prefix = wxFileName::DirName(exeDir);
        prefix.AppendDir("..");
        prefix.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        return prefix.GetPath();
    }
    wxFileName dir = wxFileName::DirName(exeDir);
    dir.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return dir.GetPath();
}

wxString InstallationFolder()
{
    const wxString exe = wxStandardPaths::Get().GetExecutablePath();
    return InstallationFolderFor(wxFileName(exe).GetPath());
}
