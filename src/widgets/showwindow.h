// Showing the program's top-level windows under a window manager.
//
// A window manager puts its frame (title bar, borders) around each window. Before a window is shown
// for the first time the toolkit may not know that frame's size yet; sized by its outer size, the
// window would then lose the frame's height from its own area (buttons squeezed to slivers) and its
// place (top-left corner). Every first show therefore goes through KeepClientArea: the window keeps
// the area the program gave it, and the frame goes around it. Places and sizes are stored and
// restored as the client area too (settingsui/windowgeometry.h), so they come back exactly.
#pragma once

#include <functional>

class wxTopLevelWindow;
class wxWindow;

namespace kestro::widgets {

// Right before showing: the window's client area stays as it is when the window manager's frame
// is added.
void KeepClientArea(wxTopLevelWindow& window);

// Right before showing: the place the window has now is where it appears, also where the window
// manager would put it elsewhere (it centres dialogs, for one).
void HoldPlace(wxTopLevelWindow& window);

// Moves a window that would lie partly off its display (with its frame) inside the display.
void KeepOnDisplay(wxTopLevelWindow& window);

// Shows the window (restores it when iconized), its client area kept and on the display; no
// raising.
void ShowTopLevel(wxTopLevelWindow* window);

// Sends what the program asked of the display so far (a window shown, for one) at once, rather
// than when the program next waits for events: the main window appears while the program goes on
// making the next one.
void SendToDisplay();

// Calls `then` once, in the idle time after the window's first paint: work the first picture does
// not need waits until it is on the screen.
void CallAfterFirstPaint(wxWindow* window, std::function<void()> then);

// A window the member asked for: shown, in front of the program's other windows, with the
// keyboard.
void BringToFront(wxTopLevelWindow* window);

// A window the program shows by itself (the board's results at its end): shown in front without
// taking the keyboard from the window the member is typing in, and placed beside `keepClear` (the
// main window with the table) when it would cover it and the display has room on a side; without
// room it stays behind `keepClear`. Without `raise` (the program is not the active one) it is only
// shown.
void ShowUnasked(wxTopLevelWindow* window, const wxTopLevelWindow* keepClear, bool raise = true);

// In front of the program's other windows, the keyboard focus left where it is.
void RaiseWithoutFocus(wxTopLevelWindow* window);

// The member works in the program now: one of its top-level windows is the active one. The
// toolkit's own flag for the whole program is not used: it can stay cleared after the keyboard
// went from one of the program's windows to another, and a window the member asked for would
// then be shown without being brought to the front.
bool ProgramIsActive();

} // namespace kestro::widgets
