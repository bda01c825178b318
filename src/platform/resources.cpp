/*
 * Looks up a resource by plain file name in two folders derived from the executable's folder. The
 * first regular file found wins, and an empty path means not found.
 */
#include "platform/resources.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <sys/stat.h>

namespace {

bool IsRegularFile(const wxString& path)
{
    // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
    // does not.
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

wxString FindResourceFor(const wxString& name, const wxString& exeDir)
{
    // Only a plain name: no folder part may lead outside the resource folders.
    if (name.empty() || name.Contains("/") || name == "." || name == ".." || exeDir.empty())
        return wxString();
    wxFileName installed = wxFileName::DirName(exeDir);
    installed.AppendDir("..");
    installed.AppendDir("share");
    installed.AppendDir("kestrovane");
    wxFileName built = wxFileName::DirName(exeDir);
    built.AppendDir("resources");
    // The order decides which file wins when both exist. For "ding.wav" and "/usr/bin" the
    // candidates are "/usr/share/kestrovane/ding.wav" and "/usr/bin/resources/ding.wav".
    for (wxFileName folder : {installed, built}) {
        folder.SetFullName(name);
        folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        const wxString path = folder.GetFullPath();
        if (IsRegularFile(path))
            return path;
    }
    return wxString();
}

wxString FindResource(const wxString& name)
{
    const wxString exe = wxStandardPaths::Get().GetExecutablePath();
    return FindResourceFor(name, wxFileName(exe).GetPath());
}

wxString AttentionSoundPath()
{
    return FindResource("ding.wav");
}
