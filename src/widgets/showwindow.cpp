#include "widgets/showwindow.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "settings/config.h"
#include "settingsui/windowgeometry.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace kestro::widgets {

namespace {

// The parts of the main window a window shown unasked leaves clear (SetAreasToKeepClear).
std::function<std::vector<wxRect>()> g_keepClear;

// Windows shown unasked that are raised once more when they reach the screen: a window manager
// may put a window that does not take the keyboard below the active one when it maps it.
std::unordered_set<wxTopLevelWindow*> g_raiseWhenShown;

// Windows the member has moved from where the program put them: they stay where the member wants
// them.
std::unordered_set<wxTopLevelWindow*> g_placedByMember;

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
    if (g_raiseWhenShown.erase(window) != 0) {
        wxWeakRef<wxTopLevelWindow> shown(window);
        window->CallAfter([shown] {
            if (shown)
                RaiseWithoutFocus(shown.get());
        });
    }
    if (wxSizer* sizer = window->GetSizer()) {
        const wxSize need = sizer->GetMinSize();
        const wxSize client = window->GetClientSize();
        if (need.x > client.x || need.y > client.y)
            window->SetClientSize(std::max(need.x, client.x), std::max(need.y, client.y));
    }
}

// The news comes while the window is taken down, when its top-level part is gone already and a
// cast would find no top-level window: it is found by its address, never cast. A window made later
// at the same address starts with nothing of this one's.
void ForgetPlace(wxWindowDestroyEvent& event)
{
    event.Skip();
    const void* gone = event.GetEventObject();
    const auto same = [gone](wxTopLevelWindow* window) { return static_cast<const void*>(window) == gone; };
    for (auto it = g_places.begin(); it != g_places.end();)
        it = same(it->first) ? g_places.erase(it) : std::next(it);
    for (auto* set : {&g_raiseWhenShown, &g_placedByMember})
        for (auto it = set->begin(); it != set->end();)
            it = same(*it) ? set->erase(it) : std::next(it);
}

// The work area of the display the window is on (of the first display when it is on none).
wxRect ScreenOf(const wxWindow& window)
{
    const int index = wxDisplay::GetFromWindow(&window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

// The top-level window a window belongs to: its parent's, else the application's main window.
const wxTopLevelWindow* OwnerOf(const wxTopLevelWindow& window)
{
    const wxWindow* owner = window.GetParent() ? wxGetTopLevelParent(window.GetParent()) : nullptr;
    if (!owner)
        owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    auto* top = dynamic_cast<const wxTopLevelWindow*>(owner);
    return top && top != &window && top->IsShown() && !top->IsIconized() ? top : nullptr;
}

// The member has moved the window since the program last put it somewhere.
bool MovedByMember(wxTopLevelWindow& window)
{
    if (g_placedByMember.count(&window))
        return true;
    const auto it = g_places.find(&window);
    if (it == g_places.end() || it->second == wxDefaultPosition || window.GetPosition() == it->second)
        return false;
    g_placedByMember.insert(&window);
    return true;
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

void SetAreasToKeepClear(std::function<std::vector<wxRect>()> areas)
{
    g_keepClear = std::move(areas);
}

std::vector<wxRect> AreasToKeepClear()
{
    return g_keepClear ? g_keepClear() : std::vector<wxRect>();
}

wxPoint ClearPlace(const wxSize& size, const wxRect& screen, const wxRect& main, const std::vector<wxRect>& keepClear,
                   const wxPoint& preferred, bool inside)
{
    // The places worth trying: against the screen's edges, beside the main window (inside its
    // edges for a window that belongs inside it) and beside each area to keep clear, and the
    // preferred one.
    std::vector<int> xs{screen.x, screen.GetRight() + 1 - size.x, main.GetRight() + 1, main.x - size.x, preferred.x};
    std::vector<int> ys{screen.y, screen.GetBottom() + 1 - size.y, main.y, preferred.y};
    if (inside) {
        xs.insert(xs.end(), {main.x, main.GetRight() + 1 - size.x});
        ys.push_back(main.GetBottom() + 1 - size.y);
    }
    for (const wxRect& area : keepClear) {
        xs.push_back(area.GetRight() + 1);
        xs.push_back(area.x - size.x);
        ys.push_back(area.GetBottom() + 1);
        ys.push_back(area.y - size.y);
    }
    const auto covered = [](const wxRect& a, const wxRect& b) {
        const wxRect both = a.Intersect(b);
        return both.IsEmpty() ? 0LL : static_cast<long long>(both.width) * both.height;
    };
    // Lowest first: what it covers of the first area, of the others, of the main window (what lies
    // outside the main window, for a window inside it), then how far it lies from the preferred
    // place.
    using Cost = std::tuple<long long, long long, long long, long long>;
    Cost best{};
    wxPoint place = preferred;
    bool found = false;
    for (int x : xs) {
        // Whole on the screen; a window larger than the screen from its top-left corner.
        x = std::max(screen.x, std::min(x, screen.GetRight() + 1 - size.x));
        for (int y : ys) {
            y = std::max(screen.y, std::min(y, screen.GetBottom() + 1 - size.y));
            const wxRect rect(wxPoint(x, y), size);
            long long first = 0;
            long long others = 0;
            for (size_t i = 0; i < keepClear.size(); ++i)
                (i == 0 ? first : others) += covered(rect, keepClear[i]);
            const long long dx = x - preferred.x;
            const long long dy = y - preferred.y;
            const long long overMain = covered(rect, main);
            const Cost cost{first, others, inside ? static_cast<long long>(size.x) * size.y - overMain : overMain,
                            dx * dx + dy * dy};
            if (!found || cost < best) {
                best = cost;
                place = wxPoint(x, y);
                found = true;
            }
        }
    }
    return place;
}

void PlaceAsked(wxTopLevelWindow& window)
{
    if (window.IsShown())
        return;
    // A window shown before keeps its place (the member's, stored as it moved); one never shown
    // keeps a stored place; any other is centred on its owner.
    if (!g_places.count(&window) && !HasStoredGeometry(&window)) {
        if (const wxTopLevelWindow* owner = OwnerOf(window)) {
            const wxRect over = owner->GetRect();
            const wxSize size = window.GetClientSize() + FrameOf(window);
            window.Move(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
        }
    }
    KeepOnDisplay(window);
}

void BringToFront(wxTopLevelWindow* window)
{
    if (!window)
        return;
    PlaceAsked(*window);
    ShowTopLevel(window);
    window->Raise();
}

void ShowUnasked(wxTopLevelWindow* window, const wxTopLevelWindow* main, bool raise)
{
    if (!window)
        return;
    if (window->IsIconized())
        window->Iconize(false);
    const bool shown = window->IsShown();
    // Where the member put it, it stays (whole on the screen); else it goes where it leaves the
    // main window's menu bar, the member's hand and the bidding box clear.
    if (!MovedByMember(*window) && main && main->IsShown() && !main->IsIconized()) {
        const wxRect screen = ScreenOf(*main);
        const std::vector<wxRect> keepClear = AreasToKeepClear();
        const wxSize frame = FrameOf(*window);
        wxSize size = window->GetClientSize() + frame;
        const auto clear = [&](const wxRect& rect) {
            return screen.Contains(rect) && std::none_of(keepClear.begin(), keepClear.end(),
                                                         [&](const wxRect& area) { return area.Intersects(rect); });
        };
        wxRect rect(window->GetPosition(), size);
        if (!clear(rect)) {
            // A place of its own: a stored one near where it was, else beside the main window.
            const wxRect over = main->GetRect();
            const wxPoint preferred =
                shown || HasStoredGeometry(window) ? rect.GetPosition() : wxPoint(over.GetRight() + 1, over.y);
            rect.SetPosition(ClearPlace(size, screen, over, keepClear, preferred));
            // Without a clear place at its size, the window takes its least height where that
            // finds one (its content scrolls).
            const int least = std::max(window->GetMinSize().y, window->GetMinClientSize().y + frame.y);
            if (!clear(rect) && least > frame.y && least < size.y) {
                const wxSize smaller(size.x, least);
                const wxPoint at = ClearPlace(smaller, screen, over, keepClear, preferred);
                if (clear(wxRect(at, smaller))) {
                    window->SetClientSize(smaller - frame);
                    rect = wxRect(at, smaller);
                }
            }
            window->Move(rect.GetPosition());
            HoldPlace(*window);
        }
    }
    if (!shown) {
        KeepClientArea(*window);
        KeepOnDisplay(*window);
        HoldPlace(*window);
        if (raise)
            g_raiseWhenShown.insert(window);
        window->ShowWithoutActivating();
    }
    if (raise)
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
