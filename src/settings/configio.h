#pragma once
// Reading and writing single values of the preferences file (internal to the settings object).
#include <wx/fileconf.h>
#include <wx/string.h>

namespace configio {

// The groups of the preferences file.
inline const wxString kPrefs = "/Preferences/";
inline const wxString kForms = "/FormSettings/";

// The integer under key; false (value untouched) when absent or not a number in the int range.
bool ReadInt(wxFileConfig& cfg, const wxString& key, int& value);
// As ReadInt, and false (value untouched, with a log line) when the number lies outside lo..hi: a
// value the program cannot use is never taken from the file.
bool ReadIntInRange(wxFileConfig& cfg, const wxString& key, int& value, int lo, int hi);
// A flag stored as an integer: non-zero is true; false (value untouched) when absent or not a number.
bool ReadFlag(wxFileConfig& cfg, const wxString& key, bool& value);
// The text under key; false (value untouched) when absent.
bool ReadText(wxFileConfig& cfg, const wxString& key, wxString& value);
void WriteInt(wxFileConfig& cfg, const wxString& key, long value);
void WriteFlag(wxFileConfig& cfg, const wxString& key, bool value);
void WriteText(wxFileConfig& cfg, const wxString& key, const wxString& value);

} // namespace configio
