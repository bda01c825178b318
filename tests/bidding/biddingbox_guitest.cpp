// The bidding box: which cells may be chosen at the user's turn, selection by mouse and keys, what
// is sent for a call with and without an alert, and the grid's layout.
#include "bidding/biddingboxframe.h"
#include "bidding/biddingframe.h"
#include "bidding/biddingturn.h"
#include "widgets/showwindow.h"
#include "widgets/textctrl.h"
#include "biddingfixture.h"
#include "protocol/serverrequest.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace kestro::test;

namespace {

const wxString kHeartSymbol = wxString::FromUTF8("\xE2\x99\xA5");
const wxString kClubSymbol = wxString::FromUTF8("\xE2\x99\xA3");

class BiddingBoxTest : public BiddingTest
{
protected:
    BiddingBoxTest()
    {
        box = new BiddingBoxFrame(main.frame);
        grid = box->grid;
    }
    ~BiddingBoxTest() override { DestroyNow(box); }

    // What the cells of the grid offer, as "key:E" (enabled, shown), "key:-" (grey) or "key:h"
    // (hidden), for the keys asked.
    std::string States(std::initializer_list<int> keys)
    {
        std::string out;
        for (int key : keys) {
            BidPanel* cell = grid->FindCell(key);
            out += std::to_string(key) + ":" + (!cell->IsShown() ? "h" : cell->enabled ? "E" : "-") + " ";
        }
        return out;
    }
    int EnabledContracts()
    {
        int n = 0;
        for (int level = 1; level <= 7; ++level)
            for (int strain = 1; strain <= 5; ++strain)
                n += grid->FindCell(level * 10 + strain)->enabled;
        return n;
    }
    void MouseOn(BidPanel* cell, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(cell);
        cell->GetEventHandler()->ProcessEvent(event);
    }
    void Key(int code)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(event);
    }
    int SelectedKey() { return grid->selected ? grid->selected->call.GetInternalCode() : 0; }

    BiddingBoxFrame* box = nullptr;
    BiddingBoxPanel* grid = nullptr;
};

} // namespace

TEST_F(BiddingBoxTest, OffersPassTheHigherContractsAndTheAllowedDouble)
{
    struct Case {
        const char* what;
        Bid contract;
        bool canDouble, canRedouble;
        int enabled;
        std::string states;
    } cases[] = {
        {"before any contract", Bid(0), false, false, 35, "11:E 75:E 81:E 82:h 83:h "},
        {"after 3H, double allowed", Bid(3, 3), true, false, 22, "11:- 33:- 34:E 35:E 81:E 82:E 83:h "},
        {"after 7NT doubled, redouble allowed", Bid(7, 5), false, true, 0, "11:- 75:- 81:E 82:h 83:E "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->Update(Bid(0), c.contract, c.canDouble, c.canRedouble, false);
        EXPECT_EQ(EnabledContracts(), c.enabled);
        if (c.enabled == 22)
            EXPECT_EQ(States({11, 33, 34, 35, 81, 82, 83}), c.states);
        else
            EXPECT_EQ(States({11, 75, 81, 82, 83}), c.states);
        EXPECT_EQ(grid->selected, nullptr);
    }

    own.user.isOperator = true;
    box->Update(Bid(0), Bid(7, 5), false, false, false);
    EXPECT_EQ(EnabledContracts(), 35) << "a vugraph operator may enter any contract";
}

// South's turn after west opened 1H and two passes: pass (selected), 1S and up, and double.
TEST_F(BiddingBoxTest, TheTurnFromTheGame)
{
    config->DefaultPass = true;
    StartBoard(CHAIR_WEST);
    for (int code : {13, 81, 81})
        ASSERT_TRUE(core.game.AcceptBid(Bid(code), core.game.nextToBid));
    ASSERT_EQ(core.game.nextToBid, CHAIR_SOUTH);
    const BiddingTurn turn = MakeBiddingTurn(core.game, config->DefaultPass);
    box->Update(turn.defaultCall, turn.lastContract, turn.canDouble, turn.canRedouble, false);
    EXPECT_EQ(States({11, 13, 14, 75, 81, 82, 83}), "11:- 13:- 14:E 75:E 81:E 82:E 83:h ");
    EXPECT_EQ(SelectedKey(), 81);
    ASSERT_TRUE(grid->Select(grid->doubleCell));
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK));
    EXPECT_EQ(Sent(), std::vector<std::string>({"1\x02"
                                                "1\x02"
                                                "bob\x02"
                                                "2\x02"
                                                "821\x06"}));
}

TEST_F(BiddingBoxTest, PassStartsSelectedWithTheSettingAndOkSendsIt)
{
    config->DefaultPass = true;
    box->Show();
    box->Update(config->DefaultPass ? BID_PASS : Bid(0), Bid(1, 1), true, false, false);
    EXPECT_EQ(SelectedKey(), 81);
    EXPECT_EQ(grid->passCell->GetBackgroundColour(), BiddingBoxPanel::SELECTED_COLOUR);
    core.game.nextToBid = CHAIR_SOUTH;
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK));
    EXPECT_EQ(Sent(), std::vector<std::string>({"1\x02"
                                                "1\x02"
                                                "bob\x02"
                                                "2\x02"
                                                "811\x06"}));
    EXPECT_FALSE(box->IsShown()) << "sending hides the box";

    config->DefaultPass = false;
    box->Update(config->DefaultPass ? BID_PASS : Bid(0), Bid(1, 1), true, false, false);
    EXPECT_EQ(grid->selected, nullptr);
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK));
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK_ALERT));
    EXPECT_TRUE(Sent().empty()) << "nothing selected, nothing sent";
}

// Grey and hidden cells can be neither selected nor sent, whichever way the user tries.
TEST_F(BiddingBoxTest, GreyAndHiddenCellsCannotBeChosenOrSent)
{
    core.game.nextToBid = CHAIR_SOUTH;
    box->Show();
    box->Update(BID_PASS, Bid(3, 3), false, false, false);
    BidPanel* grey = grid->FindCell(21);
    BidPanel* hidden = grid->doubleCell;

    MouseOn(grey, wxEVT_LEFT_DOWN);
    MouseOn(hidden, wxEVT_LEFT_DOWN);
    EXPECT_EQ(SelectedKey(), 81);
    MouseOn(grey, wxEVT_LEFT_DCLICK);
    MouseOn(hidden, wxEVT_LEFT_DCLICK);
    EXPECT_TRUE(Sent().empty()) << "a double-click on a grey cell must not send the selected pass";
    EXPECT_EQ(SelectedKey(), 81);

    // Keys: right from pass reaches the hidden double's place, up from 3S the grey 2S.
    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    EXPECT_EQ(SelectedKey(), 81);
    ASSERT_TRUE(grid->Select(grid->FindCell(34)));
    Key(WXK_UP);
    EXPECT_EQ(SelectedKey(), 34);
    Key(WXK_LEFT); // 3H: grey
    EXPECT_EQ(SelectedKey(), 34);
    EXPECT_FALSE(grid->Select(grey));
    EXPECT_EQ(SelectedKey(), 34);

    // After 7NT nothing above pass: up from pass stays on pass.
    box->Update(BID_PASS, Bid(7, 5), false, false, false);
    Key(WXK_UP);
    EXPECT_EQ(SelectedKey(), 81);

    // A selected cell that turns grey at the next turn cannot be sent.
    box->Update(Bid(0), Bid(0), true, false, false);
    ASSERT_TRUE(grid->Select(grid->doubleCell));
    grid->doubleCell->Hide();
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BiddingBoxTest, RealMouseDoubleClickSendsOnlyAnEnabledCell)
{
    core.game.nextToBid = CHAIR_SOUTH;
    box->SetPosition(wxPoint(50, 50));
    box->Show();
    box->Raise();
    box->Update(BID_PASS, Bid(3, 3), false, false, false);
    PumpUntil([&] { return box->IsShownOnScreen() && grid->FindCell(11)->GetScreenRect().width > 0; });
    Pump(200);
    wxUIActionSimulator sim;
    auto centre = [](wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    };
    // The double click on the disabled cell reaches it (and then the box) and is ignored.
    bool doubleClicked = false;
    grid->FindCell(22)->Bind(wxEVT_LEFT_DCLICK, [&](wxMouseEvent& event) {
        doubleClicked = true;
        event.Skip();
    });
    sim.MouseMove(centre(grid->FindCell(22)));
    Pump(100);
    sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return doubleClicked; }));
    ASSERT_TRUE(RunQueued());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(SelectedKey(), 81);

    sim.MouseMove(centre(grid->FindCell(41)));
    Pump(100);
    sim.MouseDblClick();
    PumpUntil([&] { return !frame.sent.empty(); });
    EXPECT_EQ(Sent(), std::vector<std::string>({"1\x02"
                                                "1\x02"
                                                "bob\x02"
                                                "2\x02"
                                                "411\x06"}));
    Pump(100);
}

TEST_F(BiddingBoxTest, ArrowKeysWalkTheGrid)
{
    box->Update(Bid(0), Bid(0), false, true, false);
    struct Step {
        int key;
        int selected;
    } steps[] = {
        {WXK_LEFT, 0}, {WXK_UP, 0}, {WXK_DOWN, 0}, {WXK_RIGHT, 0}, // nothing selected: nothing happens
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(SelectedKey(), s.selected);
    }
    ASSERT_TRUE(grid->Select(grid->FindCell(71)));
    struct Walk {
        int key;
        int selected;
    } walk[] = {{WXK_DOWN, 81},  {WXK_DOWN, 81}, {WXK_UP, 71},  {WXK_RIGHT, 72},
                {WXK_RIGHT, 73}, {WXK_DOWN, 83}, {WXK_RIGHT, 0}};
    for (const Walk& w : walk) {
        Key(w.key);
        EXPECT_EQ(SelectedKey(), w.selected) << "after key " << w.key;
    }
}

TEST_F(BiddingBoxTest, AlertWithSuitSymbolsSendsTheExplanationThenTheCall)
{
    StartBoard(CHAIR_SOUTH);
    auto* auctionFrame = new BiddingFrame(main.frame);
    BiddingPanel* auction = auctionFrame->panel;
    auction->SetBottomChair(CHAIR_NORTH);
    auction->SetHistory(nullptr);
    box->Show();
    box->Update(Bid(0), Bid(1, 3), true, false, false);
    ASSERT_TRUE(grid->Select(grid->FindCell(21)));
    const wxString text = "4+" + kClubSymbol + " 0-3" + kHeartSymbol;
    box->explanation->ChangeValue(text);
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK_ALERT));
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "1\x02"
                       "2\x02"
                       "5\x02" +
                           std::string(text.utf8_str()) + "\x02\x06");
    EXPECT_EQ(sent[1], "2\x02"
                       "1\x02"
                       "bob\x02"
                       "2\x02"
                       "212\x06");
    EXPECT_TRUE(box->explanation->GetValue().empty());
    EXPECT_FALSE(box->IsShown());

    // The server's echo reaches the game, which tells its observers (the table view feeds the
    // auction grid that way); the grid shows the call, alerted.
    struct Feed : GameObserver {
        BiddingPanel* panel;
        void OnBoardChanged() override {}
        void OnBid(const Bid& bid, const Chair&) override { panel->AddBid(bid, true); }
        void OnCardPlayed(const Card&, const Chair&) override {}
        void OnUndo() override {}
        void OnBoardEnding() override {}
        void OnBoardEnded() override {}
        void OnPaused() override {}
        void OnResumed() override {}
    } feed;
    feed.panel = auction;
    core.game.observers->Add(&feed);
    core.user.locationState = LOCATION_TABLE_GUEST; // at a table
    ServerRequest request(core, frame, nullptr);
    const std::string echo = "1\x02"
                             "bob\x02"
                             "0\x02"
                             "2\x02"
                             "212\x06";
    ASSERT_EQ(request.GetTokenizer().Parse(echo.data(), echo.size()), echo.size());
    request.Dispatch();
    core.game.observers->Remove(&feed);
    ASSERT_EQ(core.game.currentHistory->auction.size(), 1u);
    // North at the top: columns west, north, east, south; south dealt, so three "-" first.
    ASSERT_EQ(auction->GetNextIndex(), 4);
    BidPanel* cell = auction->GetCell(3);
    EXPECT_TRUE(cell->IsShown());
    EXPECT_EQ(cell->call.GetInternalCode(), 21);
    EXPECT_TRUE(cell->call.alert);
    EXPECT_FALSE(cell->hideAlertMark);
    DestroyNow(auctionFrame);
}

TEST_F(BiddingBoxTest, SuitLettersTypedInTheExplanationBecomeSymbols)
{
    StartBoard(CHAIR_SOUTH);
    box->Update(Bid(0), Bid(1, 3), true, false, false);
    box->Show();
    box->Raise();
    box->explanation->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == static_cast<wxWindow*>(box->explanation); }));
    wxUIActionSimulator sim;
    sim.Text("5#h");
    ASSERT_TRUE(PumpUntil([&] { return box->explanation->GetValue().length() >= 2; }));
    Pump(100);
    EXPECT_EQ(box->explanation->GetValue(), "5" + kHeartSymbol);
    EXPECT_EQ(box->explanation->GetShownColour(1), wxColour(255, 0, 0));
}

TEST_F(BiddingBoxTest, AlertRulesAndTheExplanationLine)
{
    core.game.nextToBid = CHAIR_SOUTH;
    box->Show();

    // Required but empty: the notice, nothing sent, the box stays.
    box->Update(BID_PASS, Bid(0), false, false, true);
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) { d->EndModal(4); });
        ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK_ALERT));
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].title, "Alert");
        EXPECT_NE(answers.Seen()[0].text.Find("You are obliged to explain your alert."), wxNOT_FOUND);
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(box->IsShown());

    // Not required: an alerted call without explanation sends only the call.
    box->Update(BID_PASS, Bid(0), false, false, false);
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK_ALERT));
    EXPECT_EQ(Sent(), std::vector<std::string>({"1\x02"
                                                "1\x02"
                                                "bob\x02"
                                                "2\x02"
                                                "812\x06"}));

    // Typing disables OK and makes OK + Alert the default; emptying the line turns it back.
    box->Show();
    box->explanation->SetValue("transfer");
    EXPECT_FALSE(box->okButton->IsEnabled());
    EXPECT_EQ(box->GetDefaultItem(), box->okAlertButton);
    box->explanation->SetValue("");
    EXPECT_TRUE(box->okButton->IsEnabled());
    EXPECT_EQ(box->GetDefaultItem(), box->okButton);

    // A double-click sends unalerted: the typed explanation is dropped, not sent.
    box->explanation->SetValue("transfer");
    MouseOn(grid->FindCell(12), wxEVT_LEFT_DCLICK);
    EXPECT_EQ(Sent(), std::vector<std::string>({"2\x02"
                                                "1\x02"
                                                "bob\x02"
                                                "2\x02"
                                                "121\x06"}));
    EXPECT_TRUE(box->explanation->GetValue().empty());

    // A field separator or message end pasted into the explanation cannot make fields of its own.
    box->Show();
    box->explanation->SetValue(wxString("a\x02"
                                        "b\x06"
                                        "c"));
    ASSERT_TRUE(grid->Select(grid->FindCell(13)));
    ASSERT_TRUE(PressButton(box, BiddingBoxFrame::ID_OK_ALERT));
    EXPECT_EQ(Sent(), std::vector<std::string>({"3\x02"
                                                "2\x02"
                                                "5\x02"
                                                "abc\x02\x06",
                                                "4\x02"
                                                "1\x02"
                                                "bob\x02"
                                                "2\x02"
                                                "132\x06"}));

    box->explanation->SetValue(wxString('x', 255));
    box->explanation->SetInsertionPointEnd();
    box->explanation->WriteText("z");
    EXPECT_EQ(box->explanation->GetValue(), wxString('x', 255)) << "at most 255 characters";
}

TEST_F(BiddingBoxTest, WithoutAStoredPlaceTheFirstShowingSitsInTheMainWindowsCornerAsItNowLies)
{
    // The main window gets its size and place after the box was made (as at the program's start).
    main.frame->SetSize(100, 80, 900, 700);
    Pump(50);
    const wxRect m = main.frame->GetRect();
    box->Show();
    const wxRect b = box->GetRect();
    EXPECT_EQ(b.GetRight(), m.GetRight() - 10);
    EXPECT_EQ(b.GetBottom(), m.GetBottom() - 10);

    // Later showings leave the box where the user put it. The user moves it while it is shown (a window
    // manager places a window shown again where it was when hidden, not where it was moved meanwhile).
    const wxPoint put(20, 30);
    const auto liesAt = [&](const wxPoint& where) {
        wxRect onScreen;
        return box->GetPosition() == where &&
               (!WindowManagerRuns() || (GetFrameRect(box, onScreen) && onScreen.GetPosition() == where));
    };
    ASSERT_TRUE(WaitUntilOnScreen(box));
    box->Move(put);
    ASSERT_TRUE(PumpUntil([&] { return liesAt(put); }));
    box->Hide();
    main.frame->SetSize(50, 40, 800, 600);
    Pump(50);
    box->Show();
    ASSERT_TRUE(WaitUntilOnScreen(box));
    EXPECT_TRUE(liesAt(put)) << "at " << box->GetPosition().x << "," << box->GetPosition().y;
}

TEST_F(BiddingBoxTest, TheFirstShowingKeepsItsCornerWithTheWindowManagersFrame)
{
    // Under a window manager the box's frame (its title bar) comes only once the box is on the
    // screen, and makes the box taller: the box still ends 10 pixels inside the main window's
    // bottom-right corner, both as the X server has them with their frames.
    main.frame->SetSize(100, 80, 900, 700);
    main.frame->Show();
    ASSERT_TRUE(WaitUntilOnScreen(main.frame));
    // Shown as the table shows it at the member's turn.
    kestro::widgets::ShowTopLevel(box);
    ASSERT_TRUE(WaitUntilOnScreen(box));
    const auto onScreen = [](wxWindow* window) {
        wxRect rect;
        return GetFrameRect(window, rect) ? rect : window->GetScreenRect();
    };
    const auto inCorner = [&] {
        const wxRect m = onScreen(main.frame), b = onScreen(box);
        return b.GetRight() == m.GetRight() - 10 && b.GetBottom() == m.GetBottom() - 10;
    };
    PumpUntil(inCorner, 3000);
    const wxRect m = onScreen(main.frame), b = onScreen(box);
    EXPECT_EQ(b.GetRight(), m.GetRight() - 10);
    EXPECT_EQ(b.GetBottom(), m.GetBottom() - 10) << "the box ends inside the main window";
}

TEST_F(BiddingBoxTest, ClosingOnlyHides)
{
    box->Show();
    box->Close();
    EXPECT_FALSE(box->IsShown());
    main.frame->Show();
    main.frame->Iconize(true);
    PumpUntil([&] { return main.frame->IsIconized(); }, 1000);
    box->Show();
    box->Close();
    // Without a window manager the display may refuse to minimise the main window.
    if (main.frame->IsIconized()) {
        EXPECT_TRUE(box->IsShown()) << "with the main window minimised the box stays";
    }
    main.frame->Iconize(false);
}

TEST_F(BiddingBoxTest, GridLayoutSharesTheRestPixels)
{
    struct Case {
        int width;
        int cellWidth[5];
        int passWidth;
        int doubleX;
    } cases[] = {
        {104, {20, 20, 20, 20, 20}, 62, 63},
        {107, {21, 21, 21, 20, 20}, 65, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        grid->SetSize(c.width, 167);
        grid->DoLayout();
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(grid->FindCell(31 + col)->GetSize().x, c.cellWidth[col]) << "column " << col;
        EXPECT_EQ(grid->passCell->GetPosition().x, 0);
        EXPECT_EQ(grid->passCell->GetSize().x, c.passWidth);
        EXPECT_EQ(grid->doubleCell->GetPosition().x, c.doubleX);
        EXPECT_EQ(grid->redoubleCell->GetPosition(), grid->doubleCell->GetPosition());
        EXPECT_EQ(grid->FindCell(11)->GetSize().y, 20);
        EXPECT_EQ(grid->FindCell(21)->GetPosition().y, 22);
    }
}

TEST_F(BiddingBoxTest, Screenshot)
{
    config->DefaultPass = true;
    box->Update(BID_PASS, Bid(1, 3), true, false, false);
    box->explanation->SetValue("5+" + kHeartSymbol + " 11-15");
    box->Show();
    box->Raise();
    Pump(200);
    box->explanation->SetInsertionPointEnd();
    Pump(100);
    EXPECT_FALSE(SaveScreenshot(box, "bidding_box").empty() && getenv("KESTRO_SCREENSHOT_DIR"));
}
