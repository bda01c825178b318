#pragma once
// The file selector of the settings windows: the toolkit's by default; tests put their own in
// place (the toolkit's native selector cannot be driven from a test).
#include <wx/string.h>

#include <functional>

class wxWindow;

struct FileSelectorRequest {
    wxString message;
    wxString defaultDir;
    wxString defaultName;
    wxString extension;
    wxString wildcard;
    int flags = 0; // wxFD_SAVE, wxFD_OPEN, wxFD_FILE_MUST_EXIST, ...
    wxWindow* parent = nullptr;
};

// The chosen path, empty when the user cancelled.
using FileSelectorFunction = std::function<wxString(const FileSelectorRequest& request)>;

wxString SelectFile(const FileSelectorRequest& request);
// Installs a selector (an empty function: the toolkit's again) and returns the one before.
FileSelectorFunction SetFileSelector(FileSelectorFunction selector);
