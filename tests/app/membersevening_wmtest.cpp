// A member's evening under a window manager (openbox on a display of the test's own, started by
// evening_check.sh), with the pointer and the keys as a person uses them (the X server's test
// input), against the stand-in server's executable: the log-in, the windows of the menus, the lobby
// of every kind of activity the club offers, a served table with three boards of typed calls and
// clicked cards, the names in the user list right-clicked, and the program closed at the table
// through the leave-table warning.
//
// After every step each window the program shows is checked: nothing clipped, a title bar, wholly
// on the screen, every button at least its best height; no toolkit warning on standard error; the
// keyboard focus where the member left it; a window the member asks for in front with the keys.
#include "clubfixture.h"

#include <cxxabi.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/anybutton.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/menuitem.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "bidding/leavetabledialogs.h"
#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "chat/chattextctrl.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablelists.h"
#include "lobby/contactsframe.h"
#include "lobby/userlistctrl.h"
#include "localserver/serverprocess.h"
#include "settingsui/windowgeometry.h"
#include "support/settingsenv.h"
#include "support/stderrlines.h"
#include "table/tablelists.h"
#include "table/trickcounterpanel.h"
#include "widgets/buttonpanel.h"
#include "widgets/messagedialog.h"

namespace {

using kestro::test::ClickWithMouse;
using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

// ---- Faults known and not yet mended ----------------------------------------------------------
// A finding that matches a line here is printed as a known fault and does not fail the test; any
// other finding fails it. Each line goes when its fault is mended (the run prints the lines it no
// longer meets). `where` is the window's class, or the step for what is not a window's own.
struct KnownFault {
    const char* check;
    const char* where;
    const char* fault;
};

const KnownFault kKnownFaults[] = {
    {"", "", ""}, // an empty line matches no finding
};

// The C++ class of a window, as the known faults name it.
std::string ClassOf(const wxWindow* window)
{
    if (!window)
        return "nothing";
    const char* mangled = typeid(*window).name();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : mangled;
    std::free(name);
    return text;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

bool IsWithin(const wxWindow* window, const wxWindow* ancestor)
{
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (w == ancestor)
            return true;
    return false;
}

// No window of the program is this small once it is laid out.
constexpr int kSmallest = 20;

// The menus of the menu bar, in their order.
constexpr int kClubMenu = 0;
constexpr int kHostingMenu = 1;
constexpr int kLocationMenu = 2;
constexpr int kPlayingMenu = 3;
constexpr int kViewMenu = 4;
constexpr int kHelpMenu = 5;

// ---- The evening ---------------------------------------------------------------------------------

class MembersEvening : public clubtest::Club
{
protected:
    void SetUp() override
    {
        serverArgs = {"--seed", "11"};
        Club::SetUp();
        // The member types the calls in the chat line.
        config->PlayByKeyboard = true;
        errors = std::make_unique<kestro::test::StderrLines>();
        ASSERT_TRUE(kestro::test::WindowManagerRuns()) << "this test runs under a window manager (evening_check.sh)";
    }
    void TearDown() override
    {
        Club::TearDown();
        errors.reset();
        for (size_t i = 0; i < std::size(kKnownFaults); ++i)
            if (*kKnownFaults[i].check && !seenKnown.count(i))
                printf("known fault no longer met (remove its line): %s in %s: %s\n", kKnownFaults[i].check,
                       kKnownFaults[i].where, kKnownFaults[i].fault);
    }

    // The program's main window made, shown and placed as the program does, then started: it logs
    // in with the account of the command line.
    void StartAsTheProgramDoes()
    {
        main = new ClientFrame();
        g_clientFrame = main;
        main->CreateLayout();
        main->Show();
        RestoreMainWindow(main);
        main->SetSashPending(main->IsMaximized());
        main->Start();
        main->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
            ++menusOpened;
            event.Skip();
        });
        WaitForLogIn();
    }

    // A fault found in a step: a known one is printed, any other fails the test.
    void Found(const std::string& check, const std::string& where, const std::string& detail)
    {
        for (size_t i = 0; i < std::size(kKnownFaults); ++i) {
            if (check == kKnownFaults[i].check && where == kKnownFaults[i].where) {
                if (seenKnown.insert(i).second)
                    printf("known fault (%s): %s in %s: %s\n", kKnownFaults[i].fault, check.c_str(), where.c_str(),
                           detail.c_str());
                return;
            }
        }
        ADD_FAILURE() << "[" << step << "] " << check << " in " << where << ": " << detail;
    }

    // The checks of every shown window, and of what the toolkit wrote since the last step.
    void CheckWindows()
    {
        for (wxWindow* top : wxTopLevelWindows) {
            if (!top->IsShown())
                continue;
            const std::string where = ClassOf(top);
            if (!PumpUntil([&] { return kestro::test::XShowsWindow(top); }, 3000)) {
                Found("not on the screen", where, "the program counts it shown, the X server does not show it");
                continue;
            }
            // Laid out at the size the window manager gave it.
            wxRect frame;
            PumpUntil(
                [&] {
                    return kestro::test::GetFrameRect(top, frame) && frame.GetSize() == top->GetSize() &&
                           top->GetClientSize().x > kSmallest && top->GetClientSize().y > kSmallest;
                },
                3000);
            // and its controls placed for that size: their places no longer change.
            std::string last;
            int same = 0;
            PumpUntil(
                [&] {
                    const std::string now = Places(top);
                    same = now == last ? same + 1 : 0;
                    last = now;
                    return same >= 3;
                },
                3000);
            kestro::test::FrameEdges edges;
            if (!PumpUntil(
                    [&] {
                        return kestro::test::GetFrameEdges(top, edges) && edges.top >= kestro::test::kTitleBarHeight;
                    },
                    3000))
                Found("title bar", where,
                      "the window manager drew no title bar (top edge " + std::to_string(edges.top) + ")");
            for (const wxString& line : kestro::test::FindClippedText(top))
                Found("clipped", where, Utf8(line));
            wxRect outer;
            const int display = wxDisplay::GetFromWindow(top);
            const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry();
            if (kestro::test::GetFrameRect(top, outer) && !screen.Contains(outer))
                Found("off screen", where,
                      wxString::Format("the window with its frame lies at %d,%d %dx%d, the screen is %dx%d", outer.x,
                                       outer.y, outer.width, outer.height, screen.width, screen.height)
                          .utf8_str()
                          .data());
            CheckButtons(top, where);
        }
        for (const std::string& line : kestro::test::ToolkitWarnings(errors->Take()))
            Found("toolkit warning", step, line);
    }
    // The places of a window's controls, to see when they stop moving.
    static std::string Places(wxWindow* window)
    {
        std::string text;
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel())
                continue;
            const wxRect r = child->GetRect();
            text += std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                    std::to_string(r.height) + (child->IsShown() ? "+" : "-") + Places(child) + ";";
        }
        return text;
    }
    // Buttons (the toolkit's and the program's own) at least as tall as they ask to be.
    void CheckButtons(wxWindow* window, const std::string& where)
    {
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            if (dynamic_cast<wxAnyButton*>(child) || dynamic_cast<ButtonPanel*>(child)) {
                const int best = child->GetBestSize().y;
                if (child->GetSize().y + 1 < best)
                    Found("button height", where,
                          "\"" + Utf8(wxControl::RemoveMnemonics(child->GetLabel())) + "\" is " +
                              std::to_string(child->GetSize().y) + " px tall, it needs " + std::to_string(best));
                continue;
            }
            CheckButtons(child, where);
        }
    }

    // The keyboard focus is in `expected` (or inside it); waits for the focus to come there.
    void ExpectFocus(wxWindow* expected)
    {
        if (PumpUntil([&] { return IsWithin(wxWindow::FindFocus(), expected); }, 2000))
            return;
        wxWindow* focus = wxWindow::FindFocus();
        Found("focus", ClassOf(focus ? wxGetTopLevelParent(focus) : nullptr),
              "the focus is in " + ClassOf(focus) + ", the member left it in " + ClassOf(expected));
    }
    // The focus stays in `expected` until `until` (the event that could move it) has passed and a
    // moment more; a move is a fault.
    void ExpectFocusStays(wxWindow* expected, const std::function<bool()>& until)
    {
        PumpUntil(until, 5000);
        if (!PumpUntil([&] { return !IsWithin(wxWindow::FindFocus(), expected); }, 1000))
            return;
        wxWindow* focus = wxWindow::FindFocus();
        Found("focus", ClassOf(focus ? wxGetTopLevelParent(focus) : nullptr),
              "the focus went to " + ClassOf(focus) + ", the member left it in " + ClassOf(expected));
    }

    // A window the member asked for is active and above every other window of the program it
    // overlaps (its own dialogs aside).
    bool ExpectInFront(wxWindow* window)
    {
        const std::string where = ClassOf(window);
        bool front = true;
        if (!PumpUntil([&] { return static_cast<wxTopLevelWindow*>(window)->IsActive(); }, 3000)) {
            Found("front", where, "the window the member opened is not the active one");
            front = false;
        }
        const std::vector<unsigned long> order = kestro::test::StackingOrder();
        const auto place = [&](wxWindow* w) {
            const auto it = std::find(order.begin(), order.end(), kestro::test::XWindowOf(w));
            return it == order.end() ? -1 : static_cast<int>(it - order.begin());
        };
        const int own = place(window);
        for (wxWindow* top : wxTopLevelWindows) {
            if (top == window || !top->IsShown() || IsWithin(top, window) ||
                !top->GetScreenRect().Intersects(window->GetScreenRect()))
                continue;
            if (place(top) > own) {
                Found("front", where, "it opens behind " + ClassOf(top));
                front = false;
            }
        }
        return front;
    }

    // ---- Real input ----

    void PressKey(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
        Pump(20);
    }
    // The main window active, as before the member uses its menus.
    void ActivateMain()
    {
        if (main->IsActive())
            return;
        main->Raise();
        if (!PumpUntil([&] { return main->IsActive(); }, 2000))
            ClickWithMouse(main->GetCommunicationPanel()->GetInput());
        PumpUntil([&] { return main->IsActive(); }, 2000);
    }
    // A command of the menu bar picked with the keys, as the chat line keeps Alt and a letter for
    // the suit symbols: F10 opens the first menu, Right moves on to the menu at `index`, Down into
    // it, then the letters of the items (a submenu's letter opens it). False when no menu opened.
    bool MenuKeys(int index, const std::string& items)
    {
        ActivateMain();
        const int before = menusOpened;
        PressKey(WXK_F10);
        if (!PumpUntil([&] { return menusOpened > before; }, 3000)) {
            Found("menu", "ClientFrame", "F10 opened no menu");
            PressKey(WXK_ESCAPE);
            return false;
        }
        for (int i = 0; i < index; ++i)
            PressKey(WXK_RIGHT);
        // Into the menu: its items take the letters from here.
        PressKey(WXK_DOWN);
        for (char item : items)
            PressKey(item);
        return true;
    }

    // ---- Steps ----

    // A window the member opened: in front with the focus, checked, then closed as a person closes
    // it: Escape where the window should take it, else its close box through the window manager.
    void VisitWindow(wxWindow* window, bool escapeCloses)
    {
        ASSERT_TRUE(window) << step;
        ASSERT_TRUE(PumpUntil([&] { return window->IsShownOnScreen(); }, 5000)) << step << ": not shown";
        // The focus is in a window that came to the front.
        if (ExpectInFront(window))
            ExpectFocus(window);
        CheckWindows();
        auto* dialog = dynamic_cast<wxDialog*>(window);
        const bool modal = dialog && dialog->IsModal();
        // Closing may destroy the window.
        wxWeakRef<wxWindow> alive(window);
        const auto closed = [&] { return !alive || (modal ? !dialog->IsModal() : !window->IsShown()); };
        if (escapeCloses) {
            PressKey(WXK_ESCAPE);
            if (!PumpUntil(closed, 2000))
                Found("escape", ClassOf(window), "Escape does not close it");
        }
        if (closed())
            return;
        // The window manager closes the active window: a window that did not come to the front
        // is clicked first, as the member would.
        auto* top = static_cast<wxTopLevelWindow*>(window);
        if (!top->IsActive()) {
            ClickWithMouse(window);
            PumpUntil([&] { return !alive || top->IsActive(); }, 2000);
        }
        if (alive && top->IsActive()) {
            PressKey(WXK_F4, wxMOD_ALT);
            if (PumpUntil(closed, 2000))
                return;
            Found("close box", ClassOf(window), "the window manager's close does not close it");
        }
        if (!alive)
            return;
        if (modal)
            dialog->EndModal(wxID_CANCEL);
        else
            window->Close();
        PumpUntil(closed, 2000);
    }
    // A modal dialog opened by `open` (menu keys or a click), visited as above.
    void VisitModal(const std::function<void()>& open, bool escapeCloses = true)
    {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            VisitWindow(dialog, escapeCloses);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        open();
        EXPECT_TRUE(answers.WaitDone(15000)) << step << ": no dialog opened";
    }
    // After a window closed the focus is back where the member left it.
    void BackToMain()
    {
        ExpectFocus(leftFocus);
        CheckWindows();
    }

    // The member clicks in the chat line: the keys go there from now on.
    void ClickInChatLine()
    {
        ChatTextCtrl* input = main->GetCommunicationPanel()->GetInput();
        ActivateMain();
        ClickWithMouse(input);
        leftFocus = input;
        ExpectFocus(input);
    }

    // The tables window from the lobby's Show Tables button, the activity's row clicked in it, then
    // Join Activity: the lobby shows the activity's page.
    void EnterActivity(int id)
    {
        TablesFrame* tables = main->GetTablesFrame();
        if (!tables->IsShown()) {
            Click(main->GetLobbyPanel()->GetActivityPanel()->m_tablesButton, "Show Tables");
            ASSERT_TRUE(
                PumpUntil([&] { return tables->IsShownOnScreen() && kestro::test::XShowsWindow(tables); }, 5000))
                << step;
        }
        ExpectInFront(tables);
        ActivityListCtrl* list = tables->m_activities;
        ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() > 0; }, 5000)) << step;
        long row = -1;
        for (long r = 0; r < list->GetItemCount(); ++r)
            if (list->GetActivity(r) && list->GetActivity(r)->id == id)
                row = r;
        ASSERT_GE(row, 0) << step << ": no activity " << id;
        list->EnsureVisible(row);
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        if (!tables->IsActive())
            ClickWithMouse(tables->m_refresh);
        wxUIActionSimulator mouse;
        mouse.MouseMove(list->ClientToScreen(wxPoint(rect.x + std::min(rect.width / 2, 40), rect.y + rect.height / 2)));
        Pump(30);
        mouse.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return list->GetSelectedId() == id; }, 3000))
            << step << ": the row was not selected";
        Click(tables->m_join, "Join Activity");
        ASSERT_TRUE(PumpUntil([&] { return config->CurrentActivity.id == id && !main->IsBusy(); }, 5000))
            << step << "\n"
            << ServerLog();
        if (tables->IsShown()) {
            tables->Close();
            PumpUntil([&] { return !tables->IsShown(); }, 3000);
        }
        ClickInChatLine();
        CheckWindows();
    }

    // Right-clicks every name in the main window's user list: the menu that opens is for the name
    // clicked.
    void RightClickNames()
    {
        UserListCtrl* users = main->GetUserList();
        wxString menuFor;
        bool menuOpen = false;
        const auto onOpen = [&](wxMenuEvent& event) {
            menuFor = users->GetSelectedUserName();
            menuOpen = true;
            // The menu closes again with Escape, from the loop the menu runs.
            wxTheApp->CallAfter([] {
                wxUIActionSimulator keys;
                keys.Char(WXK_ESCAPE);
            });
            event.Skip();
        };
        const auto onClose = [&](wxMenuEvent& event) {
            menuOpen = false;
            event.Skip();
        };
        users->Bind(wxEVT_MENU_OPEN, onOpen);
        users->Bind(wxEVT_MENU_CLOSE, onClose);
        ActivateMain();
        for (long row = 0; row < users->GetRowCount(); ++row) {
            const wxString name = users->GetUser(row)->loginName;
            users->EnsureVisible(row);
            wxRect rect;
            ASSERT_TRUE(users->GetItemRect(row, rect));
            const wxPoint at =
                users->ClientToScreen(wxPoint(rect.x + std::min(rect.width / 2, 40), rect.y + rect.height / 2));
            menuFor.clear();
            wxUIActionSimulator mouse;
            mouse.MouseMove(at);
            Pump(30);
            mouse.MouseClick(wxMOUSE_BTN_RIGHT);
            // No menu for the member's own name; another name has one.
            const bool own = name == core->GetOwnUser().loginName;
            if (!PumpUntil([&] { return !menuFor.empty(); }, 2000)) {
                if (!own)
                    Found("user menu", "UserListCtrl",
                          "a right click on " + Utf8(name) + " (row " + std::to_string(row + 1) + " of " +
                              std::to_string(users->GetRowCount()) + ") opens no menu");
                continue;
            }
            PumpUntil([&] { return !menuOpen; }, 3000);
            if (menuFor != name)
                Found("user menu", "UserListCtrl",
                      "a right click on " + Utf8(name) + " opens the menu for " + Utf8(menuFor));
        }
        users->Unbind(wxEVT_MENU_OPEN, onOpen);
        users->Unbind(wxEVT_MENU_CLOSE, onClose);
        ExpectFocus(users);
        CheckWindows();
    }

    // "Open private chat" picked in the menu of another member's name: the menu opens once, and
    // the chat window comes to the front with the keys.
    void OpenPrivateChatFromTheUserList()
    {
        UserListCtrl* users = main->GetUserList();
        long row = -1;
        for (long r = 0; r < users->GetRowCount() && row < 0; ++r)
            if (users->GetUser(r)->loginName != core->GetOwnUser().loginName)
                row = r;
        ASSERT_GE(row, 0) << "nobody else in the user list";
        const wxString name = users->GetUser(row)->loginName;
        int opened = 0;
        const auto onOpen = [&](wxMenuEvent& event) {
            // The menu's first item, from the loop the menu runs.
            if (++opened == 1)
                wxTheApp->CallAfter([] {
                    wxUIActionSimulator keys;
                    keys.Char(WXK_DOWN);
                    keys.Char(WXK_RETURN);
                });
            else
                wxTheApp->CallAfter([] {
                    wxUIActionSimulator keys;
                    keys.Char(WXK_ESCAPE);
                });
            event.Skip();
        };
        users->Bind(wxEVT_MENU_OPEN, onOpen);
        ActivateMain();
        users->EnsureVisible(row);
        wxRect rect;
        ASSERT_TRUE(users->GetItemRect(row, rect));
        wxUIActionSimulator mouse;
        mouse.MouseMove(
            users->ClientToScreen(wxPoint(rect.x + std::min(rect.width / 2, 40), rect.y + rect.height / 2)));
        Pump(30);
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        ChatFrame* chat = nullptr;
        const bool shown =
            PumpUntil([&] { return (chat = main->GetChatHandler()->FindChat(name)) && chat->IsShownOnScreen(); }, 5000);
        // A menu that comes back comes within a moment.
        PumpUntil([&] { return opened > 1; }, 1000);
        users->Unbind(wxEVT_MENU_OPEN, onOpen);
        if (opened > 1)
            Found("user menu", "UserListCtrl", "the menu opened again after \"Open private chat\"");
        if (!shown) {
            Found("private chat", "UserListCtrl", "\"Open private chat\" opened no chat window");
            return;
        }
        VisitWindow(chat, false);
    }

    // Plays until `done`: the member types the calls in the chat line (one no trump when nobody
    // has bid, else a pass) and clicks the cards; after each board the windows are checked and the
    // focus is still in the chat line.
    void PlayOn(const std::function<bool()>& done)
    {
        const User& me = core->GetOwnUser();
        const wxLongLong until = wxGetLocalTimeMillis() + 300000;
        ChatTextCtrl* input = main->GetCommunicationPanel()->GetInput();
        int scored = ScoredBoards();
        while (!done()) {
            ASSERT_LT(wxGetLocalTimeMillis(), until) << "boards played\n" << ServerLog();
            Pump(20);
            if (ScoredBoards() > scored) {
                scored = ScoredBoards();
                step = "board " + std::to_string(scored) + " ended";
                BoardResultFrame* results = main->GetBoardResultFrame();
                ExpectFocusStays(leftFocus, [&] { return results && results->IsShownOnScreen(); });
                CheckTable(true);
                CheckWindows();
                // The member goes on in the chat line, as before.
                if (!IsWithin(wxWindow::FindFocus(), leftFocus))
                    ClickInChatLine();
                continue;
            }
            Game& g = game();
            if (!g.currentHistory || !g.currentBoard || main->IsBusy())
                continue;
            if (!g.currentHistory->auctionClosed) {
                if (g.nextToBid != me.seat)
                    continue;
                step = "a call typed at board " + std::to_string(scored + 1);
                ExpectFocus(leftFocus);
                if (!IsWithin(wxWindow::FindFocus(), input))
                    ClickInChatLine();
                bool bid = false;
                for (const Bid& call : g.currentHistory->auction)
                    bid = bid || call.IsContract();
                const size_t calls = g.currentHistory->auction.size();
                wxUIActionSimulator keys;
                keys.Text(bid ? "p" : "1n");
                Pump(20);
                keys.Char(WXK_RETURN);
                ASSERT_TRUE(PumpUntil(
                    [&] {
                        return !game().currentHistory || game().currentHistory->auction.size() > calls ||
                               game().currentHistory->auctionClosed;
                    },
                    5000))
                    << step << ": the call went nowhere; the chat line holds \"" << input->GetValue() << "\"\n"
                    << ServerLog();
                continue;
            }
            if (g.currentHistory->cardsPlayed >= 52 || main->GetController()->IsPlayPending())
                continue;
            const Chair next = g.nextToPlay;
            const bool mine = next == me.seat || (next.value == (g.currentHistory->declarer.value + 2) % 4 &&
                                                  g.currentHistory->declarer == me.seat);
            if (mine && next.isPlayer()) {
                if (!namesClicked) {
                    // While the cards are played the bidding box is away from the user list.
                    step = "names right-clicked";
                    RightClickNames();
                    step = "Open private chat from the user list";
                    OpenPrivateChatFromTheUserList();
                    namesClicked = true;
                    ClickInChatLine();
                    continue;
                }
                step = "a card clicked at board " + std::to_string(scored + 1);
                CheckTable();
                ClickCard();
                if (HasFatalFailure())
                    return;
            }
        }
    }
    // The table's parts are wholly in view; no window the member did not open lies over the main
    // window's menu bar, the member's own hand or the bidding box (one that does is moved out of
    // the way, as the member would); at a board's end (`boardEnded`) none lies behind the main
    // window (later the member's clicks in the main window may have put it there).
    void CheckTable(bool boardEnded = false)
    {
        TablePanel* panel = main->GetTablePanel();
        std::vector<wxWindow*> parts;
        if (panel->biddingPanel)
            parts.push_back(panel->biddingPanel->GetWindow());
        parts.push_back(panel->trickCounter);
        parts.insert(parts.end(), std::begin(panel->hand), std::end(panel->hand));
        const wxRect view = panel->GetScreenRect();
        for (wxWindow* part : parts) {
            if (part && part->IsShown() && !view.Contains(part->GetScreenRect()))
                Found(
                    "cut", "TablePanel",
                    ClassOf(part) + " lies partly outside the table's view " +
                        Utf8(wxString::Format("(%d,%d %dx%d in %d,%d %dx%d)", part->GetScreenRect().x,
                                              part->GetScreenRect().y, part->GetScreenRect().width,
                                              part->GetScreenRect().height, view.x, view.y, view.width, view.height)));
        }
        // The areas as the X server has them: the frame's top down to the window's area (the
        // title and the menu bar), the member's hand, the bidding box with its frame.
        std::vector<std::pair<std::string, wxRect>> areas;
        wxRect outer;
        if (kestro::test::GetFrameRect(main, outer))
            areas.emplace_back("the menu bar",
                               wxRect(outer.x, outer.y, outer.width, main->ClientToScreen(wxPoint()).y - outer.y));
        const Chair seat = core->GetOwnUser().seat;
        if (seat.isPlayer() && panel->hand[seat] && panel->hand[seat]->IsShownOnScreen())
            areas.emplace_back("the member's hand", panel->hand[seat]->GetScreenRect());
        wxRect box;
        if (BiddingBoxFrame* frame = BiddingBox(); frame && frame->IsShown() && kestro::test::GetFrameRect(frame, box))
            areas.emplace_back("the bidding box", box);
        std::vector<unsigned long> order = kestro::test::StackingOrder();
        const auto place = [&](wxWindow* w) {
            const auto it = std::find(order.begin(), order.end(), kestro::test::XWindowOf(w));
            return it == order.end() ? -1 : static_cast<int>(it - order.begin());
        };
        // The board's results come a moment after the score: they are given the time to come up.
        const auto behind = [&](wxWindow* top) {
            return !PumpUntil(
                [&] {
                    order = kestro::test::StackingOrder();
                    return place(top) > place(main);
                },
                3000);
        };
        for (wxWindow* top : wxTopLevelWindows) {
            wxRect rect;
            if (top == main || !top->IsShown() || top == BiddingBox() || !kestro::test::GetFrameRect(top, rect))
                continue;
            if (boardEnded && rect.Intersects(outer) && behind(top)) {
                Found("behind", ClassOf(top),
                      Utf8(wxString::Format("it lies behind the main window (%d,%d %dx%d under %d,%d %dx%d)", rect.x,
                                            rect.y, rect.width, rect.height, outer.x, outer.y, outer.width,
                                            outer.height)));
                continue;
            }
            for (const auto& [what, area] : areas) {
                if (!rect.Intersects(area))
                    continue;
                Found("covers", ClassOf(top),
                      "it lies over " + what +
                          Utf8(wxString::Format(" (%d,%d %dx%d over %d,%d %dx%d)", rect.x, rect.y, rect.width,
                                                rect.height, area.x, area.y, area.width, area.height)));
                top->Hide();
                break;
            }
        }
    }

    std::unique_ptr<kestro::test::StderrLines> errors;
    std::set<size_t> seenKnown;
    // What the member is doing, for the messages.
    std::string step = "start";
    // Where the member left the keyboard focus.
    wxWindow* leftFocus = nullptr;
    int menusOpened = 0;
    bool namesClicked = false;
    apptest::ScopedSound sound;
};

TEST_F(MembersEvening, AnEveningOfBoardsWindowsAndMenusWithThePointerAndTheKeys)
{
    step = "log-in";
    StartAsTheProgramDoes();
    if (HasFatalFailure())
        return;
    TablesFrame* tables = main->GetTablesFrame();
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShownOnScreen() && !main->IsBusy(); }, 5000));
    CheckWindows();

    // The lobby's windows from the menus, the tables window aside.
    step = "the tables window closed";
    // The member sees it come up first.
    PumpUntil([&] { return tables->IsActive(); }, 5000);
    tables->Close();
    ASSERT_TRUE(PumpUntil([&] { return !tables->IsShown(); }, 3000));
    ClickInChatLine();
    CheckWindows();
    step = "Club > Options";
    VisitModal([&] { MenuKeys(kClubMenu, "o"); });
    BackToMain();
    step = "Club > Identity";
    MenuKeys(kClubMenu, "i");
    VisitWindow(main->GetIdentityController()->FindFrame(core->GetOwnUser().loginName), true);
    BackToMain();
    step = "View > Competition Results (F8)";
    ActivateMain();
    PressKey(WXK_F8);
    VisitWindow(main->GetCompetitionResultFrame(), false);
    BackToMain();
    step = "View > Contacts (F9)";
    ActivateMain();
    PressKey(WXK_F9);
    VisitWindow(main->GetContactsFrame(), false);
    BackToMain();
    step = "View > Played Game (F11)";
    VisitModal([&] {
        ActivateMain();
        PressKey(WXK_F11);
    });
    BackToMain();
    step = "Help > About";
    VisitModal([&] { MenuKeys(kHelpMenu, "a"); });
    BackToMain();

    // The lobby of every kind of activity the club offers; in the tournament's, its information
    // from the lobby's button and from Club > Tourney.
    const std::pair<int, const char*> activities[] = {{3, "a competition"}, {5, "teams"},     {7, "a tournament"},
                                                      {9, "vugraph"},       {11, "a course"}, {1, "free play"}};
    for (const auto& [id, kind] : activities) {
        step = std::string("the lobby of ") + kind;
        EnterActivity(id);
        if (HasFatalFailure())
            return;
        if (id != 7)
            continue;
        step = "the tournament lobby's Information and Registration";
        Click(main->GetLobbyPanel()->GetActivityPanel()->m_tournamentButton, "Information and Registration");
        TournamentInfoFrame* info = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (info = main->FindTournamentInfoFrame(id)) && info->IsShown(); }, 5000))
            << ServerLog();
        VisitWindow(info, true);
        BackToMain();
        step = "Club > Tourney > Information and Registration";
        MenuKeys(kClubMenu, "ti");
        ASSERT_TRUE(PumpUntil([&] { return (info = main->FindTournamentInfoFrame(id)) && info->IsShown(); }, 5000))
            << ServerLog();
        VisitWindow(info, true);
        BackToMain();
    }

    // Serve a table from the tables window (F6) and sit south.
    step = "View > Tables (F6)";
    ActivateMain();
    PressKey(WXK_F6);
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShownOnScreen(); }, 5000));
    ExpectInFront(tables);
    CheckWindows();
    step = "Serve Table";
    {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* serve = static_cast<ServeTableDialog*>(d);
            PumpUntil([&] { return serve->m_ok->IsShownOnScreen(); }, 3000);
            ExpectInFront(serve);
            ExpectFocus(serve);
            CheckWindows();
            ClickWithMouse(serve->m_ok);
        });
        Click(tables->m_serve, "the Serve button");
        ASSERT_TRUE(answers.WaitDone(10000)) << "the serve dialog";
    }
    User& me = core->GetOwnUser();
    ASSERT_TRUE(PumpUntil(
        [&] { return me.locationState == LOCATION_TABLE_HOST && table()->IsShownOnScreen() && !main->IsBusy(); }, 5000))
        << ServerLog();
    step = "seated south";
    ASSERT_NO_FATAL_FAILURE(DoubleClickSouth());
    ASSERT_TRUE(PumpUntil([&] { return me.seat == CHAIR_SOUTH && game().currentHistory; }, 8000)) << ServerLog();
    ClickInChatLine();
    CheckWindows();

    // Three boards; the names at the table right-clicked during the first.
    PlayOn([&] { return ScoredBoards() >= 3; });
    if (HasFatalFailure())
        return;

    // Closed at the table during a board: the leave-table warning, whole; No keeps the member at
    // the table. Closed again: Yes in whatever the program asks now (the warning, or the question
    // whether to quit once the board is over) closes it. The close comes while the game waits for
    // the member's own card: the board cannot end or pass to the dummy before the close arrives
    // (between boards, and in a board before the member's first call, the program rightly asks only
    // whether to quit).
    step = "closed at the table";
    PlayOn([&] {
        const Game& g = game();
        return g.currentHistory && g.currentHistory->auctionClosed && g.nextToPlay == me.seat &&
               !main->GetController()->IsPlayPending() && main->IsLeaveWarningDue() && !main->IsBusy();
    });
    if (HasFatalFailure())
        return;
    step = "closed at the table";
    wxWeakRef<wxWindow> alive(main);
    for (const bool stay : {true, false}) {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* warning = dynamic_cast<LeaveTableWarningDialog*>(d);
            if (stay) {
                ASSERT_TRUE(warning) << "the leave-table warning, not " << ClassOf(d);
            }
            PumpUntil([&] { return d->IsShownOnScreen(); }, 3000);
            ExpectInFront(d);
            CheckWindows();
            const wxRect over = main->GetScreenRect();
            const wxRect at = d->GetScreenRect();
            if (!over.Contains(wxPoint(at.x + at.width / 2, at.y + at.height / 2)))
                Found("placement", ClassOf(d),
                      wxString::Format("it opens at %d,%d, away from the main window at %d,%d %dx%d", at.x, at.y,
                                       over.x, over.y, over.width, over.height)
                          .utf8_str()
                          .data());
            const int id = warning ? (stay ? int(LeaveTableWarningDialog::ID_NO) : int(LeaveTableWarningDialog::ID_YES))
                                   : int(MessageDialog::ID_YES);
            wxWindow* answer = d->FindWindow(id);
            ASSERT_TRUE(answer) << ClassOf(d);
            ClickWithMouse(answer);
            if (!PumpUntil([&] { return !d->IsModal(); }, 3000)) {
                Found("answer", ClassOf(d), "a click on " + Utf8(answer->GetLabel()) + " does not answer it");
                d->EndModal(stay ? 0 : 1);
            }
        });
        ActivateMain();
        PressKey(WXK_F4, wxMOD_ALT);
        ASSERT_TRUE(answers.WaitDone(15000)) << step << ": nothing asked";
        if (stay) {
            ASSERT_TRUE(alive) << "No closed the program";
            EXPECT_EQ(me.locationState, LOCATION_TABLE_HOST);
            CheckWindows();
        }
    }
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 5000)) << "Yes did not close the program";
    if (!alive) {
        main = nullptr;
        g_clientFrame = nullptr;
    }
    CheckWindows();
}

// The bidding box at the member's turn while the member changes the text size in the options, from
// each size to each other with the box on the screen (the evening runs at every screen size): the
// box, with its frame as the X server has it, lies whole on the screen and over none of the main
// window's menu bar, the member's own hand and the chat line with its To: box.
TEST_F(MembersEvening, TheBiddingBoxStaysClearAtEveryTextSize)
{
    config->SizeIndex = 0;
    step = "log-in";
    StartAsTheProgramDoes();
    if (HasFatalFailure())
        return;
    step = "seated south";
    ASSERT_NO_FATAL_FAILURE(ServeAndSitSouth());
    main->GetTablesFrame()->Hide();
    const User& me = core->GetOwnUser();
    BiddingBoxFrame* box = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            return game().currentHistory && game().nextToBid == me.seat && (box = BiddingBox()) &&
                   kestro::test::XShowsWindow(box);
        },
        20000))
        << ServerLog();
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // Small to Normal, Normal to Large, Large to Small, Small to Large, Large to Normal, Normal to
    // Small.
    for (const int index : {0, 1, 2, 0, 2, 1, 0}) {
        step = "text size " + std::to_string(index);
        SCOPED_TRACE(step);
        if (index != config->SizeIndex) {
            // As OK in the options does after a change of the text size.
            config->SizeIndex = index;
            main->UpdateSize(true);
            main->GetController()->RefreshBoard();
            main->Refresh(false);
        }
        // The box and the main window where the window manager put them, their places no longer
        // changing.
        std::string last;
        int same = 0;
        wxRect outer;
        wxRect mainOuter;
        PumpUntil(
            [&] {
                if (!kestro::test::GetFrameRect(box, outer) || !kestro::test::GetFrameRect(main, mainOuter))
                    return false;
                const wxRect hand = table()->hand[me.seat]->GetScreenRect();
                const std::string now = Utf8(wxString::Format(
                    "%d,%d,%d,%d %d,%d,%d,%d %d,%d,%d,%d", outer.x, outer.y, outer.width, outer.height, mainOuter.x,
                    mainOuter.y, mainOuter.width, mainOuter.height, hand.x, hand.y, hand.width, hand.height));
                same = now == last && outer.GetSize() == box->GetSize() ? same + 1 : 0;
                last = now;
                return same >= 5;
            },
            5000);
        Pump(200);
        ASSERT_TRUE(kestro::test::GetFrameRect(box, outer));
        ASSERT_TRUE(kestro::test::GetFrameRect(main, mainOuter));
        const auto text = [](const wxRect& r) {
            return Utf8(wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height));
        };
        EXPECT_TRUE(screen.Contains(outer)) << "the box at " << text(outer) << ", the screen " << text(screen);
        CommunicationPanel* chat = main->GetCommunicationPanel();
        wxRect chatLine = chat->GetInput()->GetScreenRect();
        chatLine.Union(chat->GetTargets()->GetScreenRect());
        const std::pair<const char*, wxRect> areas[] = {
            {"the menu bar",
             wxRect(mainOuter.x, mainOuter.y, mainOuter.width, main->ClientToScreen(wxPoint()).y - mainOuter.y)},
            {"the member's hand", table()->hand[me.seat]->GetScreenRect()},
            {"the chat line and its To: box", chatLine},
        };
        for (const auto& [what, area] : areas)
            EXPECT_FALSE(outer.Intersects(area))
                << "the box at " << text(outer) << " lies over " << what << " at " << text(area);
        // The screen as the member sees it, for a look.
        wxString shots;
        if (wxGetEnv("KESTRO_SCREENSHOT_DIR", &shots) && !shots.empty() && kestro::test::WaitUntilDrawn(box))
            kestro::test::ScreenPixels(screen).SaveFile(
                shots + wxString::Format("/bidding_box_%dx%d_size_%d.png", screen.width, screen.height, index),
                wxBITMAP_TYPE_PNG);
    }
}

// ---- Evenings one after another: the real program started again and again -------------------

// The program's windows as the X server has them: the title of each shown window with its place
// and size (the window's own, inside the window manager's frame).
using Places = std::map<std::string, wxRect>;

std::string Describe(const Places& places)
{
    std::string text;
    for (const auto& [title, r] : places)
        text += "  \"" + title + "\" at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                std::to_string(r.width) + "x" + std::to_string(r.height) + "\n";
    return text;
}

// The value after `key` in xwininfo's output.
int Field(const std::string& info, const std::string& key)
{
    const size_t at = info.find(key);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + key.size());
}

// The shown windows of a process, from the X server.
Places WindowsOf(pid_t pid)
{
    Places places;
    std::istringstream ids(
        kestro::test::RunCommand("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
        const std::string info = kestro::test::RunCommand("xwininfo -id " + id + " 2>/dev/null");
        if (info.find("Map State: IsViewable") == std::string::npos)
            continue;
        const size_t open = info.find('"');
        const size_t close = open == std::string::npos ? open : info.find('"', open + 1);
        if (close == std::string::npos)
            continue;
        const wxRect rect(Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"),
                          Field(info, "Width:"), Field(info, "Height:"));
        // The toolkit's own small helper windows are not the member's.
        if (rect.width > kSmallest && rect.height > kSmallest)
            places[info.substr(open + 1, close - open - 1)] = rect;
    }
    return places;
}

// The program started as the run command starts it, on this display, with its preferences in
// `configHome`.
pid_t StartTheProgram(const std::string& configHome, uint16_t port)
{
    const std::string portText = std::to_string(port);
    const char* argv[] = {KESTRO_PROGRAM_EXE, "-u",   "newcomer", "-p", "pass word", "-c", "0", "--port",
                          portText.c_str(),   nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*e, "HOME=", 5) != 0)
            env.emplace_back(*e);
    env.push_back("XDG_CONFIG_HOME=" + configHome);
    env.push_back("HOME=" + configHome);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, KESTRO_PROGRAM_EXE, nullptr, nullptr, const_cast<char**>(argv), envp.data()) != 0)
        return 0;
    return pid;
}

// Whether the process has ended (reaped then; later calls keep saying so).
bool Ended(pid_t pid)
{
    static std::set<pid_t> ended;
    if (ended.count(pid))
        return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid)
        return false;
    ended.insert(pid);
    return true;
}

// Waits until the program's windows stay where they are (the log-in done, the tables window up).
Places SettledWindows(pid_t pid, size_t atLeast)
{
    Places last;
    int same = 0;
    const wxLongLong until = wxGetLocalTimeMillis() + 30000;
    while (wxGetLocalTimeMillis() < until && same < 8) {
        const Places now = WindowsOf(pid);
        same = now == last && now.size() >= atLeast ? same + 1 : 0;
        last = now;
        wxMilliSleep(150);
    }
    return last;
}

// Alt+F4 in the main window (its title begins with `mainTitle`), then Enter in the question whether
// to quit: the program ends.
bool CloseWithKeys(pid_t pid, const std::string& mainTitle)
{
    const std::string main = kestro::test::RunCommand("xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                                      " --name '^" + mainTitle + "' 2>/dev/null | head -1");
    if (main.empty())
        return false;
    kestro::test::RunCommand("xdotool windowactivate --sync " + main + " 2>/dev/null");
    const size_t before = WindowsOf(pid).size();
    kestro::test::RunCommand("xdotool key --clearmodifiers alt+F4");
    // In the lobby the program ends at once; where it asks first, the question comes up in a
    // window of its own and Enter answers it.
    const wxLongLong until = wxGetLocalTimeMillis() + 10000;
    while (wxGetLocalTimeMillis() < until && !Ended(pid) && WindowsOf(pid).size() <= before)
        wxMilliSleep(100);
    if (!Ended(pid)) {
        wxMilliSleep(300);
        kestro::test::RunCommand("xdotool key Return");
    }
    const wxLongLong end = wxGetLocalTimeMillis() + 15000;
    while (wxGetLocalTimeMillis() < end && !Ended(pid))
        wxMilliSleep(100);
    return Ended(pid);
}

// Three evenings in a row at size indexes 1 and 2, with the main window's size the program chose
// and with one the member set: every window the program shows at its start comes back to the pixel,
// the main window included.
TEST(EveningsInARow, EveryWindowComesBackToThePixelAtEachStart)
{
    ASSERT_TRUE(kestro::test::WindowManagerRuns()) << "this test runs under a window manager (evening_check.sh)";
    localserver::ServerProcess server;
    kestro::test::TempFolder serverDir;
    ASSERT_TRUE(server.Start(KESTRO_LOCALSERVER_EXE, 0, {"--log", serverDir.Path() + "/server.log"}));
    for (const int sizeIndex : {1, 2}) {
        for (const bool memberSize : {false, true}) {
            SCOPED_TRACE("size index " + std::to_string(sizeIndex) +
                         (memberSize ? ", the main window at 1200x900 by the member" : ", the program's sizes"));
            kestro::test::TempFolder home;
            const std::string folder = home.Path() + "/Kestrovane";
            wxFileName::Mkdir(wxString::FromUTF8(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            {
                std::ofstream prefs(folder + "/Kestrovane.conf");
                prefs << "[Preferences]\nClubTS=1\nServerHost0=127.0.0.1\nLanguage=1\nSizeIndex=" << sizeIndex << "\n";
                if (memberSize)
                    prefs << "[FormSettings]\nClientFrame=150;60;1200;900;0\n";
            }
            Places first;
            for (int start = 1; start <= 3; ++start) {
                SCOPED_TRACE("start " + std::to_string(start));
                const pid_t pid = StartTheProgram(home.Path(), server.Port());
                ASSERT_GT(pid, 0);
                const Places places = SettledWindows(pid, 2);
                const bool closed = CloseWithKeys(pid, "Kestrovane");
                if (!closed) {
                    kill(pid, SIGKILL);
                    Ended(pid);
                }
                ASSERT_TRUE(closed) << "Alt+F4 and Enter did not close the program\n" << Describe(places);
                ASSERT_GE(places.size(), 2u) << Describe(places);
                if (start == 1) {
                    first = places;
                    const auto main = std::find_if(places.begin(), places.end(), [](const auto& window) {
                        return window.first.rfind("Kestrovane", 0) == 0;
                    });
                    ASSERT_NE(main, places.end()) << Describe(places);
                    if (memberSize) {
                        EXPECT_EQ(main->second.GetSize(), wxSize(1200, 900)) << Describe(places);
                    }
                    continue;
                }
                EXPECT_EQ(places, first) << "now:\n" << Describe(places) << "at the first start:\n" << Describe(first);
            }
        }
    }
    server.Kill();
}

} // namespace
