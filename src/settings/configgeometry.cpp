// Window geometry, form settings and the install information in the preferences file.
#include "settings/config.h"

#include "platform/installfolder.h"
#include "settings/configio.h"

#include <wx/arrstr.h>
#include <wx/fileconf.h>

#include <algorithm>
#include <cwchar>

using namespace configio;

namespace {

// The bit is kept in the fifth field of an entry. Saving a window in its normal state writes 0
// there, which clears it.
constexpr long kMaximizedFlag = 8192;

// The number at the start of the text as the C library's parser reads it (0 without digits).
long ParseLong(const wxString& text)
{
    const std::wstring w = text.ToStdWstring();
    return std::wcstol(w.c_str(), nullptr, 10);
}

bool ReadEntry(wxFileConfig& cfg, const wxString& name, wxString& entry)
{
    return ReadText(cfg, kForms + name, entry);
}

} // namespace

// Missing fields keep the defaults set first: "10;20;300" gives x 10, y 20, w 300, h -1 and flags
// 0. An empty field between two semicolons reads as 0, not -1, because ParseLong finds no digits
// in it. Fields after the fifth are ignored.
void CConfig::ParseGeometry(const wxString& entry, long& x, long& y, long& w, long& h, long& flags)
{
    x = y = w = h = -1;
    flags = 0;
    if (entry.empty())
        return;
    const wxArrayString parts = wxSplit(entry, ';', '\0');
    long* const fields[] = {&x, &y, &w, &h, &flags};
    for (size_t i = 0; i < parts.size() && i < 5; ++i)
        *fields[i] = ParseLong(parts[i]);
}

void CConfig::WriteGeometry(const wxString& name, long x, long y, long w, long h, long flags)
{
    const wxString value = wxString::Format("%ld;%ld;%ld;%ld;%ld", x, y, w, h, flags);
    // Windows report their place on every move and show: the file is written only for a change.
    wxString stored;
    if (ReadEntry(*m_file, name, stored) && stored == value)
        return;
    WriteText(*m_file, kForms + name, value);
    Flush();
}

namespace {

// The five values SaveWindowGeometry stores for the window.
void GeometryToStore(wxFileConfig& cfg, const wxString& name, const WindowGeometry& win, const PixelSize& display,
                     long& x, long& y, long& w, long& h, long& flags)
{
    // A window at 0,0 with exactly the display's size is treated as full screen, so its rectangle
    // does not replace the normal one.
    const bool covers = win.x == 0 && win.y == 0 && win.width == display.width && win.height == display.height;
    if (win.maximized || win.minimized || covers) {
        // Keep the rectangle stored before.
        wxString entry;
        // The result can be ignored: without an entry the text stays empty, and ParseGeometry then
        // gives -1 for the rectangle and 0 for the flags.
        ReadEntry(cfg, name, entry);
        CConfig::ParseGeometry(entry, x, y, w, h, flags);
        // A minimized or display-filling window keeps the stored flag too, so minimizing a
        // maximized window does not lose that state.
        if (!covers && !win.minimized)
            flags = kMaximizedFlag;
        return;
    }
    x = win.x;
    y = win.y;
    w = win.width;
    h = win.height;
    flags = 0;
}

} // namespace

void CConfig::SaveWindowGeometry(const wxString& name, const WindowGeometry& window, const PixelSize& display)
{
    if (GeometryGuard)
        return;
    long x, y, w, h, flags;
    GeometryToStore(*m_file, name, window, display, x, y, w, h, flags);
    WriteGeometry(name, x, y, w, h, flags);
}

// The position is stored as -1;-1, which RestoreWindowGeometry replaces with the window's current
// position.
void CConfig::SaveWindowSize(const wxString& name, const WindowGeometry& window, const PixelSize& display)
{
    if (GeometryGuard)
        return;
    long x, y, w, h, flags;
    GeometryToStore(*m_file, name, window, display, x, y, w, h, flags);
    WriteGeometry(name, -1, -1, w, h, flags);
}

// The size is stored as -1;-1, which RestoreWindowGeometry reports as moveOnly.
void CConfig::SaveWindowPosition(const wxString& name, const WindowGeometry& window, const PixelSize& display)
{
    if (GeometryGuard)
        return;
    long x, y, w, h, flags;
    GeometryToStore(*m_file, name, window, display, x, y, w, h, flags);
    WriteGeometry(name, x, y, -1, -1, flags);
}

bool CConfig::RestoreWindowGeometry(const wxString& name, int currentX, int currentY, const PixelSize& display,
                                    WindowPlacement& placement)
{
    wxString entry;
    if (!ReadEntry(*m_file, name, entry))
        return false;
    long x, y, w, h, flags;
    ParseGeometry(entry, x, y, w, h, flags);
    const long W = display.width;
    const long H = display.height;

    // An entry that fills the whole display holds no useful rectangle: the window stays where it
    // is and keeps its size.
    if (x == 0 && y == 0 && w == W && h == H) {
        w = h = -1;
        x = currentX;
        y = currentY;
    } else {
        // Each side below 50 is dropped on its own. A stored 30 by 400 becomes -1 by 400, and
        // moveOnly stays false because one side is still known.
        if (w != -1) {
            if (w < 50)
                w = -1;
            if (h < 50)
                h = -1;
        }
        if (x == -1 && y == -1) {
            x = currentX;
            y = currentY;
        }
    }
    // Keep the window inside the display.
    w = std::min(w, W);
    y = std::max(y, 25L);
    // The size is limited before the position, since the limits for x and y depend on it. On a
    // 1920 by 1080 display, "1800;900;400;300;0" keeps 400 by 300 and moves to x 1520 and y 780. A
    // height of at most H - 40 leaves room for the minimum y of 25.
    h = std::min(h, H - 40);
    x = std::min(x, W - w);
    y = std::min(y, H - h);
    if (x < 0)
        x = 30;
    if (y < 0)
        y = 30;

    placement.x = static_cast<int>(x);
    placement.y = static_cast<int>(y);
    placement.moveOnly = w == -1 && h == -1;
    placement.width = placement.moveOnly ? -1 : static_cast<int>(w);
    placement.height = placement.moveOnly ? -1 : static_cast<int>(h);
    return true;
}

// The caller gives the size, and the stored one is ignored. An entry without a position (-1;-1)
// normally ends at 30,25: y is raised to 25 and the negative x becomes 30. A window taller than
// the display makes H - height negative, so y becomes 30.
bool CConfig::RestoreWindowPosition(const wxString& name, int width, int height, const PixelSize& display, int& xOut,
                                    int& yOut)
{
    wxString entry;
    if (!ReadEntry(*m_file, name, entry))
        return false;
    long x, y, w, h, flags;
    ParseGeometry(entry, x, y, w, h, flags);
    const long W = display.width;
    const long H = display.height;
    y = std::max(y, 25L);
    x = std::min(x, W - width);
    y = std::min(y, H - height);
    if (x < 0)
        x = 30;
    if (y < 0)
        y = 30;
    xOut = static_cast<int>(x);
    yOut = static_cast<int>(y);
    return true;
}

bool CConfig::IsStoredMaximized(const wxString& name)
{
    wxString entry;
    if (!ReadEntry(*m_file, name, entry))
        return false;
    long x, y, w, h, flags;
    ParseGeometry(entry, x, y, w, h, flags);
    return (flags & kMaximizedFlag) != 0;
}

// Unlike WriteGeometry, this neither compares with the stored value nor calls Flush.
void CConfig::SetFormSetting(const wxString& key, long value)
{
    if (GeometryGuard)
        return;
    WriteInt(*m_file, kForms + key, value);
}

int CConfig::GetFormSetting(const wxString& key)
{
    return GetFormSetting(key, -1);
}

// An absent, non-numeric or out-of-range entry gives defaultValue, which itself is not checked
// against the range.
int CConfig::GetFormSetting(const wxString& key, int defaultValue)
{
    // A sash position: -1 (none stored) or a window coordinate.
    int value = defaultValue;
    ReadIntInRange(*m_file, kForms + key, value, -1, 32767);
    return value;
}

// The "-sort" suffix keeps the column apart from the entry stored under the plain name.
void CConfig::SetSortColumn(const wxString& name, int column)
{
    if (GeometryGuard)
        return;
    WriteInt(*m_file, kForms + name + "-sort", column);
}

int CConfig::GetSortColumn(const wxString& name)
{
    int value = 0;
    ReadIntInRange(*m_file, kForms + name + "-sort", value, -1000, 1000);
    return value;
}

// The leading -1 fills field 0, which LoadListProperties skips: widths 80 and 120 become
// "-1;80;120". Lists and windows share the same key group, so a list needs a name that no window
// uses.
void CConfig::SaveListProperties(const wxString& name, const std::vector<int>& widths)
{
    if (GeometryGuard || name.empty())
        return;
    wxString value = "-1";
    for (int width : widths)
        value += wxString::Format(";%d", width);
    WriteText(*m_file, kForms + name, value);
}

// Success does not promise columnCount widths: a shorter entry gives fewer, and surplus fields are
// ignored. Without an entry, widths keeps its old content; after a bad width it is empty.
bool CConfig::LoadListProperties(const wxString& name, int columnCount, std::vector<int>& widths)
{
    wxString entry;
    if (name.empty() || !ReadEntry(*m_file, name, entry))
        return false;
    widths.clear();
    const wxArrayString parts = wxSplit(entry, ';', '\0');
    for (size_t i = 1; i < parts.size() && static_cast<int>(i - 1) < columnCount; ++i) {
        const long width = ParseLong(parts[i]);
        // A column width the list cannot show makes the whole entry unusable.
        if (width < 0 || width > 32767) {
            widths.clear();
            return false;
        }
        widths.push_back(static_cast<int>(width));
    }
    return true;
}

void CConfig::SaveInstallInfo()
{
    // The installation folder, found from the executable; never the working directory.
    WriteText(*m_file, "/InstallDir", InstallationFolder());
    // Any other Language leaves the stored InstallLang as it was.
    if (Language == 1)
        WriteText(*m_file, "/InstallLang", "1033");
    else if (Language == 2)
        WriteText(*m_file, "/InstallLang", "1043");
    Flush();
}
