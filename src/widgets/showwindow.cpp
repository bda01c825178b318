#include "widgets/showwindow.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "settings/config.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace kestro::widgets {

namespace {

// A window put beside another may be made narrower, down to this part of its width.
constexpr double kNarrowestShare = 2.0 / 3.0;

// Moves the window beside `keepClear` on the display, right of it or else left, narrower where a
// side has not the room for its whole width; false (window untouched) when neither side has room.
bool PlaceBeside(wxTopLevelWindow& window, const wxTopLevelWindow& keepClear)
{
    const wxRect clear = keepClear.GetRect();
    const int displayIndex = wxDisplay::GetFromWindow(&keepClear);
    const wxRect area = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : unsigned(displayIndex)).GetClientArea();
    // Before its first showing a window may not know its frame yet: the shown window's frame is
    // the best guess then.
    wxSize frame = window.GetSize() - window.GetClientSize();
    if (frame == wxSize(0, 0) && !window.IsShown())
        frame = keepClear.GetSize() - keepClear.GetClientSize();
    const wxSize size = window.GetClientSize() + frame;
    const int rightRoom = area.GetRight() - clear.GetRight();
    const int leftRoom = clear.x - area.x;
    const int room = std::max(rightRoom, leftRoom);
    // Never narrower than its controls need.
    int least = window.GetMinSize().x;
    if (wxSizer* sizer = window.GetSizer())
        least = std::max(least, sizer->GetMinSize().x + frame.x);
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel() && child->IsShown())
            least = std::max(least, child->GetBestSize().x + frame.x);
    const int narrowest = std::min(size.x, std::max(least, int(size.x * kNarrowestShare)));
    if (room < narrowest || size.y > area.height)
        return false;
    const int width = std::min(size.x, room);
    const bool right = rightRoom >= size.x || rightRoom >= leftRoom;
    const int x = right ? clear.GetRight() + 1 : clear.x - width;
    const int y = std::max(area.y, std::min(window.GetPosition().y, area.GetBottom() + 1 - size.y));
    if (width != size.x)
        window.SetClientSize(width - frame.x, size.y - frame.y);
    window.Move(x, y);
    return true;
}

// The window's frame; before the first showing, when the window does not know it yet, the frame of
// the top-level window it belongs to.
wxSize FrameOf(const wxTopLevelWindow& window)
{
    const wxSize frame = window.GetSize() - window.GetClientSize();
    if (frame != wxSize(0, 0) || window.IsShown())
        return frame;
    if (auto* owner = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window.GetParent())))
        return owner->GetSize() - owner->GetClientSize();
    return frame;
}

// Whether the toolkit has the window shown (wxWidgets' own flag can say shown when it is not, see
// SettleWhenShown).
bool ToolkitShows(wxTopLevelWindow& window)
{
#ifdef __WXGTK__
    return window.GetHandle() && gtk_widget_get_visible(window.GetHandle());
#else
    return window.IsShown();
#endif
}

// Where each window was put before its latest showing (wxDefaultPosition: nowhere in particular).
std::unordered_map<wxTopLevelWindow*, wxPoint> g_places;

// Once a window shows: window managers place some windows themselves (dialogs centred over their
// parent), so the place the program gave it is taken back; and its controls, measured again now
// that the toolkit knows their look, get the room they need (the toolkit would refit the window
// itself, had KeepClientArea not set its size last).
void SettleWhenShown(wxShowEvent& event)
{
    auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    if (window && event.IsShown() && !ToolkitShows(*window)) {
        // The news that an earlier showing had reached the screen came after the window was hidden
        // again (closed as it opened, or hidden by the program at once): the toolkit then counts the
        // hidden window shown, and every later Show() would leave it off the screen. The window is
        // hidden, and counted so; nothing else hears of that showing.
        window->Hide();
        return;
    }
    event.Skip();
    if (!window || !event.IsShown())
        return;
    const auto it = g_places.find(window);
    if (it != g_places.end() && it->second != wxDefaultPosition && window->GetPosition() != it->second)
        window->Move(it->second);
    if (wxSizer* sizer = window->GetSizer()) {
        const wxSize need = sizer->GetMinSize();
        const wxSize client = window->GetClientSize();
        if (need.x > client.x || need.y > client.y)
            window->SetClientSize(std::max(need.x, client.x), std::max(need.y, client.y));
    }
}

void ForgetPlace(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()))
        g_places.erase(window);
}

} // namespace

void HoldPlace(wxTopLevelWindow& window)
{
    const bool known = g_places.count(&window) != 0;
    g_places[&window] = window.GetPosition();
    if (known)
        return;
    window.Bind(wxEVT_SHOW, &SettleWhenShown);
    window.Bind(wxEVT_DESTROY, &ForgetPlace);
}

void KeepOnDisplay(wxTopLevelWindow& window)
{
    const int index = wxDisplay::GetFromWindow(&window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxRect outer(window.GetPosition(), window.GetClientSize() + FrameOf(window));
    if (area.Contains(outer))
        return;
    const int x = std::max(area.x, std::min(outer.x, area.GetRight() + 1 - outer.width));
    const int y = std::max(area.y, std::min(outer.y, area.GetBottom() + 1 - outer.height));
    window.Move(x, y);
}

void KeepClientArea(wxTopLevelWindow& window)
{
    // Only a window not yet shown is at risk. Its size and client size differ already when it has
    // a menu bar, and the toolkit may know the frame from an earlier window: setting the client
    // size it has then changes nothing.
    if (window.IsShown())
        return;
    // Setting the client size tells the toolkit that this area is the one to keep. It takes it only
    // from a size that changes: one pixel taller, then back. The window's stored place is not
    // touched by these two steps.
    CConfig* config = GetConfig();
    const bool guard = config && config->GeometryGuard;
    if (config)
        config->GeometryGuard = true;
    const wxSize area = window.GetClientSize();
    window.SetClientSize(area.x, area.y + 1);
    window.SetClientSize(area);
    if (config)
        config->GeometryGuard = guard;
}

void ShowTopLevel(wxTopLevelWindow* window)
{
    if (!window)
        return;
    if (window->IsIconized()) {
        window->Iconize(false);
        return;
    }
    if (!window->IsShown()) {
        KeepClientArea(*window);
        KeepOnDisplay(*window);
        HoldPlace(*window);
        window->Show();
    }
}

void SendToDisplay()
{
#ifdef __WXGTK__
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_flush(display);
#endif
}

void CallAfterFirstPaint(wxWindow* window, std::function<void()> then)
{
    auto done = std::make_shared<bool>(false);
    window->Bind(wxEVT_PAINT, [window, then = std::move(then), done](wxPaintEvent& event) {
        event.Skip();
        if (*done)
            return;
        *done = true;
        window->CallAfter(then);
    });
}

void BringToFront(wxTopLevelWindow* window)
{
    if (!window)
        return;
    ShowTopLevel(window);
    window->Raise();
}

void ShowUnasked(wxTopLevelWindow* window, const wxTopLevelWindow* keepClear, bool raise)
{
    if (!window)
        return;
    const bool covers = keepClear && keepClear->IsShown() && !keepClear->IsIconized() &&
                        window->GetRect().Intersects(keepClear->GetRect()) && !PlaceBeside(*window, *keepClear);
    if (window->IsIconized())
        window->Iconize(false);
    if (!window->IsShown()) {
        KeepClientArea(*window);
        HoldPlace(*window);
        window->ShowWithoutActivating();
    }
    if (covers)
        window->Lower();
    else if (raise)
        RaiseWithoutFocus(window);
}

bool ProgramIsActive()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShown() && top->IsActive())
            return true;
    }
    return false;
}

void RaiseWithoutFocus(wxTopLevelWindow* window)
{
    if (!window || !window->IsShown())
        return;
#ifdef __WXGTK__
    // The toolkit's Raise also activates the window (it takes the keyboard); the window itself is
    // only put on top here.
    GtkWidget* widget = window->GetHandle();
    if (GdkWindow* native = widget ? gtk_widget_get_window(widget) : nullptr) {
        gdk_window_raise(native);
        return;
    }
#endif
    window->Raise();
}

} // namespace kestro::widgets
