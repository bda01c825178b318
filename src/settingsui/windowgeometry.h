#pragma once
// Where frames and dialogs were and how large: each window stores its rectangle under its name
// (the name it was created with) in the "/FormSettings/" group of the preferences file when it
// is moved, resized or closed, and takes it back, kept inside the main display, when it is
// created. List columns and splitter positions are kept there too. All of it goes to the one
// settings object (GetConfig()); without one these do nothing.
#include "settings/config.h"

#include <wx/gdicmn.h>

class wxEvent;
class wxListCtrl;
class wxSplitterWindow;
class wxTopLevelWindow;
class wxWindow;

// The full bounds of the primary display.
PixelSize MainDisplaySize();
// The room a frame's menu bar takes from its size (none for a window without one).
wxSize BarsOf(const wxTopLevelWindow* window);
// The window's screen position (its frame's top-left corner), its size within the window
// manager's frame (a menu bar included) and its state.
WindowGeometry GeometryOf(const wxTopLevelWindow* window);

// Stores the window's geometry and writes the preferences file (nothing while GeometryGuard is
// set). A maximized, minimized or display-covering window keeps the rectangle stored before.
void SaveWindowGeometry(wxTopLevelWindow* window);
// Only the size (position stored as -1;-1), or only the position (size stored as -1;-1).
void SaveWindowSize(wxTopLevelWindow* window);
void SaveWindowPosition(wxTopLevelWindow* window);
// Places the window from its stored entry, kept inside the main display; false (window
// untouched) without an entry. A -1 width or height stands for the window's best size.
bool RestoreWindowGeometry(wxTopLevelWindow* window);
// Moves the window to its stored position kept inside the display, its size kept; the move stores
// nothing. False without an entry.
bool RestoreWindowPosition(wxTopLevelWindow* window);
// The window has a stored entry with a place.
bool HasStoredGeometry(const wxTopLevelWindow* window);
// The stored entry says the window was maximized.
bool IsStoredMaximized(wxTopLevelWindow* window);
// The main window after it is shown: maximized when it was; true then.
bool RestoreMainWindow(wxTopLevelWindow* window);

// What a frame's move and size handlers do: the window's geometry stored, the event passed on. With
// a label, a standard exception is reported with Raise under it and the event still goes on;
// without one, it is not caught.
void StoreGeometryOnEvent(wxTopLevelWindow* window, wxEvent& event, const wxString& label = wxString());

// Restores the window's geometry now and stores it whenever the window is moved, resized or
// closed from now on. Frames and dialogs call it right after they are created.
void KeepWindowGeometry(wxTopLevelWindow* window);

// The column widths of a list control in report view, under the control's name ("-1;w1;w2..").
void SaveListProperties(wxListCtrl* list);
// Sets the stored widths of the columns the list has; false without an entry or without a name.
bool LoadListProperties(wxListCtrl* list);

// A splitter's sash position as a form setting under key (the main window uses "splitTable").
void SaveSplitterPosition(wxSplitterWindow* splitter, const wxString& key);
// Sets the stored sash position; false (splitter untouched) when none is stored.
bool RestoreSplitterPosition(wxSplitterWindow* splitter, const wxString& key);
