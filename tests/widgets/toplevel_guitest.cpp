// Top-level windows as the desktop sees them: shown with their own area and place kept, in front
// or beside the table without taking the keyboard, and asking for attention. The first two tests
// mean most under a window manager (tests/widgets/CMakeLists.txt runs them under one too).
#include <gtest/gtest.h>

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

// A window the program shows by itself goes beside the main window, narrower where the side has
// less room than its width, and the keyboard stays in the main window's field.
TEST(ShowWindow, AWindowShownUnaskedGoesBesideTheTableAndLeavesTheKeyboard)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    auto* main = new wxFrame(nullptr, wxID_ANY, "table", wxDefaultPosition, wxDefaultSize);
    auto* field = new wxTextCtrl(main, wxID_ANY);
    main->SetClientSize(area.width / 2, area.height / 2);
    main->Move(area.x + area.width / 4 - 40, area.y + 80);
    kestro::widgets::BringToFront(main);
    ASSERT_TRUE(PumpUntil([&] { return main->IsShownOnScreen(); }));
    // Under a window manager its frame arrives a little later (without one there is none).
    PumpUntil([&] { return main->GetSize() != main->GetClientSize(); }, 1000);
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));

    auto* results = new wxFrame(main, wxID_ANY, "results", wxDefaultPosition, wxDefaultSize);
    results->SetClientSize(area.width / 3, area.height / 3);
    results->Move(main->GetPosition() + wxPoint(50, 50));
    kestro::widgets::ShowUnasked(results, main);
    ASSERT_TRUE(PumpUntil([&] { return results->IsShownOnScreen(); }));
    Pump(300);
    EXPECT_FALSE(results->GetRect().Intersects(main->GetRect()))
        << results->GetRect().x << "," << results->GetRect().width << " beside " << main->GetRect().x << ","
        << main->GetRect().width;
    EXPECT_TRUE(area.Contains(results->GetRect()));
    EXPECT_LT(results->GetSize().x, area.width / 3) << "narrowed to the room beside the table";
    EXPECT_EQ(wxWindow::FindFocus(), field);

    // Shown again at the next board: it stays beside, the keyboard stays too.
    results->Move(main->GetPosition() + wxPoint(100, 100));
    kestro::widgets::ShowUnasked(results, main);
    Pump(300);
    EXPECT_FALSE(results->GetRect().Intersects(main->GetRect()));
    EXPECT_EQ(wxWindow::FindFocus(), field);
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
