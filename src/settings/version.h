#pragma once
// The client's version as it identifies itself to the server and in the settings file.
#include <wx/string.h>

constexpr int VERSION_MAJOR = 6;
constexpr int VERSION_MINOR = 2;
constexpr int VERSION_BUILD = 62;
constexpr const char* VERSION_SUFFIX = "";

// "6.2.62"
wxString GetVersionString();
// "600020062": major, then minor and build padded to four digits each.
wxString GetVersionNumber();
// The client type sent at log-in directly behind the version number.
int GetClientType();
