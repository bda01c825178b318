// Top-level windows as the desktop sees them: shown with their own area and place kept, in front
// or beside the table without taking the keyboard, and asking for attention. The first two tests
// mean most under a window manager (tests/widgets/CMakeLists.txt runs them under one too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <utility>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "support/guitest.h"
#include "widgets/attention.h"
#include "widgets/modalguard.h"
#include "widgets/showwindow.h"

using kestro::test::Pump;
using kestro::test::PumpUntil;
using kestro::widgets::IsAskingForAttention;
using kestro::widgets::RequestAttention;

namespace {

// The first windows a program shows, sized and placed before they are shown (a question at the
// table, the main window with its menu bar): the window manager's frame goes around each; the
// buttons keep their height, the menu bar does not eat the area, and each opens where it was put,
// not squeezed in the top-left corner.
TEST(ShowWindow, AWindowKeepsItsAreaAndItsPlaceWhenItIsFramed)
{
    const auto fill = [](wxTopLevelWindow* window, wxWindow* parent) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxTextCtrl(parent, wxID_ANY, "Do you want to leave the game?"), 1, wxEXPAND | wxALL, 10);
        auto* yes = new wxButton(parent, wxID_YES, "Yes");
        sizer->Add(yes, 0, wxALIGN_RIGHT | wxALL, 10);
        parent->SetSizer(sizer);
        window->SetSize(320, 180);
        window->Move(300, 200);
        return yes;
    };
    struct Case {
        const char* what;
        std::function<std::pair<wxTopLevelWindow*, wxButton*>()> make;
    };
    const Case cases[] = {
        {"a dialog",
         [&] {
             auto* dialog = new wxDialog(nullptr, wxID_ANY, "question", wxDefaultPosition, wxDefaultSize,
                                         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
             return std::make_pair(static_cast<wxTopLevelWindow*>(dialog), fill(dialog, dialog));
         }},
        {"a frame with a menu bar",
         [&] {
             auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
             auto* bar = new wxMenuBar;
             auto* menu = new wxMenu;
             menu->Append(wxID_EXIT, "Exit");
             bar->Append(menu, "File");
             frame->SetMenuBar(bar);
             auto* panel = new wxPanel(frame);
             return std::make_pair(static_cast<wxTopLevelWindow*>(frame), fill(frame, panel));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [window, yes] = c.make();
        const wxSize area = window->GetClientSize();
        kestro::widgets::ShowTopLevel(window);
        ASSERT_TRUE(PumpUntil([&] { return window->IsShownOnScreen(); }));
        Pump(300);
        EXPECT_EQ(window->GetClientSize(), area);
        EXPECT_EQ(window->GetPosition(), wxPoint(300, 200));
        EXPECT_GE(yes->GetSize().y, yes->GetBestSize().y);
        kestro::test::DestroyNow(window);
    }
}

// Where a window the program shows by itself goes: beside the main window where the screen has the
// room, else over the main window clear of its menu bar, the member's hand and the bidding box,
// whole on the screen; where nothing is clear, it covers the least, the menu bar last.
TEST(ShowWindow, AWindowShownUnaskedGoesWhereItCoversNothingTheMemberNeeds)
{
    using kestro::widgets::ClearPlace;
    const wxRect screen(0, 0, 1600, 1000);
    const wxRect menuBar(200, 50, 1000, 50);
    const wxRect hand(500, 700, 400, 200);
    const wxRect box(900, 500, 250, 200);
    const std::vector<wxRect> areas{menuBar, hand, box};
    const struct {
        const char* what;
        wxRect main;
        wxSize size;
        std::vector<wxRect> keepClear;
        wxPoint expected;
    } cases[] = {
        {"room on the right, exactly", wxRect(200, 50, 1000, 900), wxSize(400, 600), areas, wxPoint(1200, 50)},
        {"short of room on the right: on the left, beside it",
         wxRect(401, 50, 1000, 900),
         wxSize(400, 600),
         {},
         wxPoint(1, 50)},
        {"no room beside: over the table, below the menu bar, clear of the hand and the box",
         wxRect(0, 0, 1600, 1000),
         wxSize(430, 600),
         {wxRect(0, 0, 1600, 60), wxRect(500, 700, 400, 300), box},
         wxPoint(1170, 0 + 60)},
        {"nothing clear: it covers the hand, never the menu bar",
         wxRect(0, 0, 1600, 1000),
         wxSize(1600, 940),
         {wxRect(0, 0, 1600, 60), wxRect(500, 700, 400, 300)},
         wxPoint(0, 60)},
        {"larger than the screen: from its top-left corner",
         wxRect(0, 0, 800, 600),
         wxSize(2000, 1200),
         {},
         wxPoint(0, 0)},
        {"on a screen that does not start at 0,0",
         wxRect(1700, 100, 1000, 800),
         wxSize(400, 300),
         {},
         wxPoint(2700, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxRect on = c.main.x >= 1600 ? wxRect(1600, 0, 1600, 1000) : screen;
        const wxPoint at = ClearPlace(c.size, on, c.main, c.keepClear, wxPoint(c.main.GetRight() + 1, c.main.y));
        EXPECT_EQ(at, c.expected) << at.x << "," << at.y;
        EXPECT_TRUE(on.Contains(wxRect(at, c.size)) || c.size.x > on.width);
    }
}

// Where a window that belongs inside the main window (the bidding box) goes: as near as it can to
// its preferred place (the main window's bottom-right corner), clear of the menu bar, the hand and
// the chat line, inside the main window as far as that allows, and whole on the screen.
TEST(ShowWindow, AWindowInsideTheMainWindowStaysInsideItClearOfTheAreas)
{
    using kestro::widgets::ClearPlace;
    const wxRect screen(0, 0, 1366, 768);
    const wxSize box(254, 280);
    const struct {
        const char* what;
        wxRect main;
        std::vector<wxRect> keepClear;
        wxPoint expected;
    } cases[] = {
        {"the corner is clear: there", wxRect(100, 0, 1000, 760), {wxRect(100, 0, 1000, 45)}, wxPoint(836, 470)},
        {"the corner covers the chat line: right above it, at the corner's x",
         wxRect(100, 0, 1000, 760),
         {wxRect(100, 0, 1000, 45), wxRect(400, 400, 200, 100), wxRect(150, 660, 900, 40)},
         wxPoint(836, 380)},
        {"the main window reaches below the screen: whole on the screen",
         wxRect(400, 100, 966, 700),
         {wxRect(400, 100, 966, 45)},
         wxPoint(1102, 488)},
        {"no clear place inside: partly outside rather than over the hand",
         wxRect(300, 200, 400, 400),
         {wxRect(300, 200, 400, 45), wxRect(300, 245, 400, 355)},
         wxPoint(700, 310)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxPoint corner(c.main.GetRight() + 1 - box.x - 10, c.main.GetBottom() + 1 - box.y - 10);
        const wxPoint at = ClearPlace(box, screen, c.main, c.keepClear, corner, true);
        EXPECT_EQ(at, c.expected) << at.x << "," << at.y;
        const wxRect rect(at, box);
        EXPECT_TRUE(screen.Contains(rect));
        for (const wxRect& area : c.keepClear)
            EXPECT_FALSE(rect.Intersects(area));
    }
}

// A main window over half the screen, shown at a place of its own.
wxFrame* ShowHalfScreenMain()
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    auto* main = new wxFrame(nullptr, wxID_ANY, "main");
    main->SetClientSize(area.width / 2, area.height / 2);
    main->Move(area.x + 100, area.y + 80);
    kestro::widgets::BringToFront(main);
    return main;
}

// The window's middle lies on the other's, to 2 px.
bool CentredOn(const wxWindow& window, const wxWindow& over)
{
    const wxRect rect = window.GetRect();
    const wxRect under = over.GetRect();
    return std::abs(rect.x + rect.width / 2 - (under.x + under.width / 2)) <= 2 &&
           std::abs(rect.y + rect.height / 2 - (under.y + under.height / 2)) <= 2;
}

// Shown by the program over the main window: in front of it, the keyboard left in the main window's
// field, the areas to keep clear uncovered, whole on the screen; moved by the member, it comes back
// where the member put it.
TEST(ShowWindow, AWindowShownUnaskedIsInFrontWithoutTheKeyboardAndKeepsTheMembersPlace)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    auto* main = new wxFrame(nullptr, wxID_ANY, "table", wxDefaultPosition, wxDefaultSize);
    auto* field = new wxTextCtrl(main, wxID_ANY);
    // As wide as the screen: no room beside it.
    main->SetClientSize(area.width - 20, area.height * 3 / 4);
    main->Move(area.x, area.y);
    kestro::widgets::BringToFront(main);
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(main));
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    // The strip above the main window's area (its title bar and menu bar) and a hand in the middle.
    const auto keepClear = [&] {
        const wxRect outer = main->GetRect();
        const wxRect hand(main->ClientToScreen(wxPoint(area.width / 3, 40)), wxSize(area.width / 3, 200));
        return std::vector<wxRect>{wxRect(outer.x, outer.y, outer.width, main->ClientToScreen(wxPoint()).y - outer.y),
                                   hand};
    };
    kestro::widgets::SetAreasToKeepClear(keepClear);

    auto* results = new wxFrame(main, wxID_ANY, "results", wxDefaultPosition, wxDefaultSize);
    results->SetClientSize(area.width / 4, area.height / 3);
    results->Move(main->GetPosition() + wxPoint(area.width / 3, 10));
    const auto order = [](wxWindow* w) {
        const std::vector<unsigned long> stack = kestro::test::StackingOrder();
        return std::find(stack.begin(), stack.end(), kestro::test::XWindowOf(w)) - stack.begin();
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(kestro::test::WaitUntilPlaced(results));
        Pump(200);
        for (const wxRect& clear : keepClear())
            EXPECT_FALSE(results->GetRect().Intersects(clear));
        EXPECT_TRUE(area.Contains(results->GetRect()));
        if (kestro::test::WindowManagerRuns()) {
            EXPECT_TRUE(PumpUntil([&] { return order(results) > order(main); })) << "behind the main window";
        }
        EXPECT_EQ(wxWindow::FindFocus(), field);
    };
    kestro::widgets::ShowUnasked(results, main);
    check("first shown");

    // Hidden, and shown at the next board.
    results->Hide();
    Pump(100);
    kestro::widgets::ShowUnasked(results, main);
    check("shown again");

    // The member puts it elsewhere, over the hand, and closes it: it comes back there.
    const wxPoint chosen = main->ClientToScreen(wxPoint(area.width / 3 + 20, 60));
    results->Move(chosen);
    ASSERT_TRUE(PumpUntil([&] { return results->GetPosition() == chosen; }));
    results->Hide();
    Pump(100);
    kestro::widgets::ShowUnasked(results, main);
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(results));
    Pump(200);
    EXPECT_EQ(results->GetPosition(), chosen);
    EXPECT_EQ(wxWindow::FindFocus(), field);
    kestro::widgets::SetAreasToKeepClear(nullptr);
    kestro::test::DestroyNow(main);
}

// A window the member asks for without a stored place, and a dialog whose texts widened it after it
// was centred (longer texts in another language): each opens centred on the main window.
TEST(ShowWindow, AWindowTheMemberAsksForOpensCentredOnTheMainWindow)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    wxFrame* main = ShowHalfScreenMain();
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(main));
    wxTheApp->SetTopWindow(main);

    auto* contacts = new wxFrame(main, wxID_ANY, "contacts");
    contacts->SetClientSize(200, 300);
    contacts->Move(area.x, area.y);
    kestro::widgets::BringToFront(contacts);
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(contacts));
    EXPECT_TRUE(CentredOn(*contacts, *main)) << contacts->GetPosition().x << "," << contacts->GetPosition().y;
    EXPECT_TRUE(PumpUntil([&] { return contacts->IsActive(); }));
    contacts->Destroy();

    auto* options = new wxDialog(main, wxID_ANY, "options");
    options->SetClientSize(300, 200);
    options->Centre();
    options->SetClientSize(500, 260);
    bool wasCentred = false;
    options->CallAfter([&] {
        kestro::test::WaitUntilPlaced(options);
        wasCentred = CentredOn(*options, *main);
        options->EndModal(wxID_CANCEL);
    });
    kestro::widgets::RunModal(options);
    EXPECT_TRUE(wasCentred);
    options->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    kestro::test::DestroyNow(main);
}

// A window hidden as soon as it was shown (closed as it opened, or hidden by the program when the
// member goes to a table): the display's news that it was put on the screen arrives after the
// hiding. The window still counts as hidden then, and comes back when it is shown again.
TEST(ShowWindow, AWindowHiddenAsItOpensComesBackWhenShownAgain)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "tables");
    window->SetClientSize(400, 300);
    window->Move(200, 150);
    kestro::widgets::ShowTopLevel(window);
    window->Hide();
    // Everything the display answers to the showing and the hiding is handled.
    gdk_display_sync(gdk_display_get_default());
    kestro::test::RunQueued();
    EXPECT_FALSE(window->IsShown());

    kestro::widgets::ShowTopLevel(window);
    EXPECT_TRUE(kestro::test::WaitUntilOnScreen(window)) << "shown again";
    kestro::test::DestroyNow(window);
}

// Dialogs made always at one address, as the memory of a window taken down is given to the next one.
alignas(std::max_align_t) unsigned char g_oneAddress[sizeof(wxDialog) + 64];
class DialogAtOneAddress : public wxDialog
{
public:
    using wxDialog::wxDialog;
    static void* operator new(size_t) { return g_oneAddress; }
    static void operator delete(void*) {}
};

// A window taken down leaves nothing behind: the next window made at its address opens as any new
// window does (centred on the main window), not where the one before it last was.
TEST(ShowWindow, AWindowMadeWhereAGoneOneLayOpensAsNewWindowsDo)
{
    wxFrame* main = ShowHalfScreenMain();
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(main));

    // A dialog tells of its end only once it is no dialog any more.
    wxDialog* first = new DialogAtOneAddress(main, wxID_ANY, "first");
    first->SetClientSize(400, 300);
    kestro::widgets::BringToFront(first);
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(first));
    kestro::test::DestroyNow(first);

    wxDialog* second = new DialogAtOneAddress(main, wxID_ANY, "second");
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(g_oneAddress));
    second->SetClientSize(200, 150);
    kestro::widgets::BringToFront(second);
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(second));
    EXPECT_TRUE(CentredOn(*second, *main)) << second->GetPosition().x << "," << second->GetPosition().y;
    kestro::test::DestroyNow(second);
    kestro::test::DestroyNow(main);
}

// The request comes from handlers that run outside any running event loop (a timer's or a server
// message's, as the window tests pump them) and must not run other events itself; the mark stays
// until the member comes to the window.
TEST(Attention, AMarkNeedsNoRunningLoopAndGoesWhenTheMemberComesToTheWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "attention", wxPoint(50, 50), wxSize(200, 100));
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    ASSERT_EQ(wxEventLoopBase::GetActive(), nullptr);
    if (frame->IsActive())
        GTEST_SKIP() << "the frame is active on this display";

    bool otherEventRan = false;
    frame->CallAfter([&] { otherEventRan = true; });
    RequestAttention(frame);
    EXPECT_TRUE(IsAskingForAttention(frame));
    EXPECT_FALSE(otherEventRan);

    wxActivateEvent activated(wxEVT_ACTIVATE, true, frame->GetId());
    activated.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(activated);
    EXPECT_FALSE(IsAskingForAttention(frame));

    // A hidden window is not marked.
    frame->Hide();
    RequestAttention(frame);
    EXPECT_FALSE(IsAskingForAttention(frame));
    kestro::test::DestroyNow(frame);
}

} // namespace
