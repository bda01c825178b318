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
#include <vector>

#include <wx/gdicmn.h>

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

// Where windows go, one rule for every window:
// - a window the member asks for (a menu, a key, a button, a double-click) comes to the front with
//   the keyboard, whole on the screen, at its stored place when it has one, else centred on the
//   main window (BringToFront; modal dialogs through RunModal);
// - a window the program opens by itself (the board's results at its end, a private chat from the
//   server) is shown in front of the main window without taking the keyboard, leaves the main
//   window's menu bar, the member's hand and the bidding box uncovered (AreasToKeepClear) and lies
//   whole on the screen; a window the member has moved comes back where the member put it
//   (ShowUnasked).

// The parts of the main window that a window the program opens by itself leaves uncovered, in
// screen coordinates, the most important first; the main window installs them (none before).
void SetAreasToKeepClear(std::function<std::vector<wxRect>()> areas);
std::vector<wxRect> AreasToKeepClear();

// Where a window of `size` (its frame included) goes on `screen` when the program shows it by
// itself: clear of `keepClear`, off `main` where the screen has the room, else over the part of it
// nearest to `preferred`; when no place is clear, the one that covers the least, the first area
// above all. A window that belongs inside the main window (`inside`, the bidding box) lies as much
// inside it as the areas allow instead. The top-left corner of the frame.
wxPoint ClearPlace(const wxSize& size, const wxRect& screen, const wxRect& main, const std::vector<wxRect>& keepClear,
                   const wxPoint& preferred, bool inside = false);

// Before a window the member asked for first shows: it keeps a stored place, else it is centred on
// the window it belongs to (the main window); whole on the screen either way.
void PlaceAsked(wxTopLevelWindow& window);

// A window the member asked for: shown (placed by PlaceAsked when it was hidden), in front of the
// program's other windows, with the keyboard.
void BringToFront(wxTopLevelWindow* window);

// A window the program shows by itself: see above. `main` is the window it must not hide behind
// and whose parts it keeps clear. Without `raise` (the program is not the active one) it is only
// shown.
void ShowUnasked(wxTopLevelWindow* window, const wxTopLevelWindow* main, bool raise = true);

// In front of the program's other windows, the keyboard focus left where it is.
void RaiseWithoutFocus(wxTopLevelWindow* window);

// The member works in the program now: one of its top-level windows is the active one. The
// toolkit's own flag for the whole program is not used: it can stay cleared after the keyboard
// went from one of the program's windows to another, and a window the member asked for would
// then be shown without being brought to the front.
bool ProgramIsActive();

} // namespace kestro::widgets
