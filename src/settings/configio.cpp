/*
 * Reads and writes single values of the preferences file under full keys. The readers build on
 * each other, from text to integer to range or flag, and assign the caller's variable after the
 * last check, so a default put there beforehand survives a failure.
 */
#include "settings/configio.h"

#include <climits>

#include <wx/log.h>

namespace configio {

bool ReadText(wxFileConfig& cfg, const wxString& key, wxString& value)
{
    if (!cfg.HasEntry(key))
        return false;
    wxString text;
    if (!cfg.Read(key, &text))
        return false;
    value = text;
    return true;
}

bool ReadInt(wxFileConfig& cfg, const wxString& key, int& value)
{
    wxString text;
    if (!ReadText(cfg, key, text))
        return false;
    long v = 0;
    // Surrounding blanks are accepted but trailing text is not: " 12 " gives 12 and "12px" fails.
    // The int limits matter where long is wider than int, as the cast would otherwise change the
    // number.
    if (!text.Strip(wxString::both).ToLong(&v) || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ReadIntInRange(wxFileConfig& cfg, const wxString& key, int& value, int lo, int hi)
{
    int v = 0;
    if (!ReadInt(cfg, key, v))
        return false;
    if (v < lo || v > hi) {
        wxLogMessage("Settings: %s = %d is outside %d..%d and is not used", key, v, lo, hi);
        return false;
    }
    value = v;
    return true;
}

bool ReadFlag(wxFileConfig& cfg, const wxString& key, bool& value)
{
    int v = 0;
    if (!ReadInt(cfg, key, v))
        return false;
    value = v != 0;
    return true;
}

void WriteInt(wxFileConfig& cfg, const wxString& key, long value)
{
    cfg.Write(key, value);
}

void WriteFlag(wxFileConfig& cfg, const wxString& key, bool value)
{
    cfg.Write(key, value ? 1L : 0L);
}

void WriteText(wxFileConfig& cfg, const wxString& key, const wxString& value)
{
    cfg.Write(key, value);
}

} // namespace configio
