// The window side of the stored geometry: reads windows, places them, and hands the numbers to
// the settings object, which keeps the rules.
#include "settingsui/windowgeometry.h"

#include "settings/errors.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>

#include <exception>
#include <vector>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

PixelSize MainDisplaySize()
{
    const wxRect bounds = wxDisplay(0u).GetGeometry();
    return {bounds.width, bounds.height};
}

wxSize BarsOf(const wxTopLevelWindow* window)
{
    const auto* frame = dynamic_cast<const wxFrame*>(window);
    const wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar || !bar->IsShown())
        return wxSize(0, 0);
#ifdef __WXGTK__
    // Asked as the toolkit asks it when it takes the bar from the window's size: the bar's height
    // is known before the window is first shown, and the same after.
    int height = 0;
    gtk_widget_get_preferred_height(bar->GetHandle(), nullptr, &height);
    return wxSize(0, height);
#else
    return wxSize(0, bar->GetSize().y);
#endif
}

WindowGeometry GeometryOf(const wxTopLevelWindow* window)
{
    WindowGeometry geometry;
    const wxPoint position = window->GetPosition();
    // The size kept is the window's own, its menu bar included: the window manager's frame around
    // it is not the program's to store, and before the first showing its size is not even known.
    // A menu bar the window gets after its size came back then takes its room from the rest of
    // the window, as it did when the size was stored.
    const wxSize size = window->GetClientSize() + BarsOf(window);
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
        // A -1 width or height takes the window's best size in that dimension. The stored size
        // holds the menu bar (see GeometryOf).
        const wxSize best = window->GetBestSize() - (window->GetSize() - window->GetClientSize());
        const wxSize bars = BarsOf(window);
        window->SetClientSize(placement.width == -1 ? best.x : placement.width - bars.x,
                              placement.height == -1 ? best.y : placement.height - bars.y);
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

bool HasStoredGeometry(const wxTopLevelWindow* window)
{
    CConfig* config = GetConfig();
    int x = 0, y = 0;
    return config && window && config->RestoreWindowPosition(window->GetName(), 0, 0, MainDisplaySize(), x, y);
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

void StoreGeometryOnEvent(wxTopLevelWindow* window, wxEvent& event, const wxString& label)
{
    event.Skip();
    if (label.empty()) {
        SaveWindowGeometry(window);
        return;
    }
    try {
        SaveWindowGeometry(window);
    } catch (const std::exception& e) {
        ::Raise(label, e);
    }
}

void KeepWindowGeometry(wxTopLevelWindow* window)
{
    if (!window)
        return;
    RestoreWindowGeometry(window);
    window->Bind(wxEVT_MOVE, [window](wxMoveEvent& event) { StoreGeometryOnEvent(window, event); });
    window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) { StoreGeometryOnEvent(window, event); });
    window->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent& event) { StoreGeometryOnEvent(window, event); });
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
