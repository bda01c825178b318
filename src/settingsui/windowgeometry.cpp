// The window side of the stored geometry: reads windows, places them, and hands the numbers to
// the settings object, which keeps the rules.
#include "settingsui/windowgeometry.h"

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>

#include <vector>

PixelSize MainDisplaySize()
{
    const wxRect bounds = wxDisplay(0u).GetGeometry();
    return {bounds.width, bounds.height};
}

WindowGeometry GeometryOf(const wxTopLevelWindow* window)
{
    WindowGeometry geometry;
    const wxPoint position = window->GetPosition();
    // The size kept is the window's own area: the window manager's frame around it is not the
    // program's to store, and before the first showing its size is not even known.
    const wxSize size = window->GetClientSize();
    geometry.x = position.x;
    geometry.y = position.y;
    geometry.width = size.x;
    geometry.height = size.y;
    // A window whose frame covers the display counts as one that covers it.
    const PixelSize display = MainDisplaySize();
    if (window->GetRect() == wxRect(0, 0, display.width, display.height)) {
        geometry.width = display.width;
        geometry.height = display.height;
    }
    geometry.maximized = window->IsMaximized();
    geometry.minimized = window->IsIconized();
    return geometry;
}

void SaveWindowGeometry(wxTopLevelWindow* window)
{
    if (CConfig* config = GetConfig(); config && window)
        config->SaveWindowGeometry(window->GetName(), GeometryOf(window), MainDisplaySize());
}

void SaveWindowSize(wxTopLevelWindow* window)
{
    if (CConfig* config = GetConfig(); config && window)
        config->SaveWindowSize(window->GetName(), GeometryOf(window), MainDisplaySize());
}

void SaveWindowPosition(wxTopLevelWindow* window)
{
    if (CConfig* config = GetConfig(); config && window)
        config->SaveWindowPosition(window->GetName(), GeometryOf(window), MainDisplaySize());
}

bool RestoreWindowGeometry(wxTopLevelWindow* window)
{
    CConfig* config = GetConfig();
    if (!config || !window)
        return false;
    const wxPoint current = window->GetPosition();
    WindowPlacement placement;
    if (!config->RestoreWindowGeometry(window->GetName(), current.x, current.y, MainDisplaySize(), placement))
        return false;
    if (placement.moveOnly)
        window->Move(placement.x, placement.y);
    else {
        // A -1 width or height takes the window's best size in that dimension.
        const wxSize best = window->GetBestSize() - (window->GetSize() - window->GetClientSize());
        window->SetClientSize(placement.width == -1 ? best.x : placement.width,
                              placement.height == -1 ? best.y : placement.height);
        window->Move(placement.x, placement.y);
    }
    return true;
}

bool RestoreWindowPosition(wxTopLevelWindow* window)
{
    CConfig* config = GetConfig();
    if (!config || !window)
        return false;
    const wxSize size = window->GetSize();
    int x = 0, y = 0;
    if (!config->RestoreWindowPosition(window->GetName(), size.x, size.y, MainDisplaySize(), x, y))
        return false;
    config->GeometryGuard = true;
    window->Move(x, y);
    config->GeometryGuard = false;
    return true;
}

bool IsStoredMaximized(wxTopLevelWindow* window)
{
    CConfig* config = GetConfig();
    return config && window && config->IsStoredMaximized(window->GetName());
}

bool RestoreMainWindow(wxTopLevelWindow* window)
{
    if (!IsStoredMaximized(window))
        return false;
    window->Maximize(true);
    return true;
}

namespace {

void StoreOnEvent(wxTopLevelWindow* window, wxEvent& event)
{
    event.Skip();
    SaveWindowGeometry(window);
}

} // namespace

void KeepWindowGeometry(wxTopLevelWindow* window)
{
    if (!window)
        return;
    RestoreWindowGeometry(window);
    window->Bind(wxEVT_MOVE, [window](wxMoveEvent& event) { StoreOnEvent(window, event); });
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) { StoreOnEvent(window, event); });
    window->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent& event) { StoreOnEvent(window, event); });
}

void SaveListProperties(wxListCtrl* list)
{
    CConfig* config = GetConfig();
    if (!config || !list)
        return;
    std::vector<int> widths;
    for (int column = 0; column < list->GetColumnCount(); ++column)
        widths.push_back(list->GetColumnWidth(column));
    config->SaveListProperties(list->GetName(), widths);
}

bool LoadListProperties(wxListCtrl* list)
{
    CConfig* config = GetConfig();
    if (!config || !list)
        return false;
    std::vector<int> widths;
    if (!config->LoadListProperties(list->GetName(), list->GetColumnCount(), widths))
        return false;
    for (size_t column = 0; column < widths.size(); ++column)
        list->SetColumnWidth(static_cast<int>(column), widths[column]);
    return true;
}

void SaveSplitterPosition(wxSplitterWindow* splitter, const wxString& key)
{
    if (CConfig* config = GetConfig(); config && splitter)
        config->SetFormSetting(key, splitter->GetSashPosition());
}

bool RestoreSplitterPosition(wxSplitterWindow* splitter, const wxString& key)
{
    CConfig* config = GetConfig();
    if (!config || !splitter)
        return false;
    const int position = config->GetFormSetting(key);
    if (position == -1)
        return false;
    splitter->SetSashPosition(position);
    return true;
}
