#pragma once
// Where the debug and log records go when the program runs with -debug or -log: standard error,
// or a file, never a window (the toolkit's default target would show them as message boxes).
#include <wx/string.h>

class wxLog;

// A log target writing to the file at path (appended), or to standard error when path is empty or
// the file cannot be opened. The caller installs it with wxLog::SetActiveTarget and owns it.
wxLog* CreateLogTarget(const wxString& path);
