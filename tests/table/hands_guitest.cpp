// Hands and cards of both table layouts in windows, driven by the table controller through a table
// view that forwards to four hand panels as the table panel does: faces up and down by the rules,
// highlights and one-click play, the pending card and its return, the lost-card check, suit order,
// diagram sizes, title strips and the seated player's menu; and the screenshot gallery.
#include <gtest/gtest.h>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "table/cardimagestore.h"
#include "table/cchandpanel.h"
#include "table/dghandpanel.h"
#include "table/symbolpanel.h"
#include "table/tablecontroller.h"
#include "table/titlepanel.h"
#include "tableobjects.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestro::test {
namespace {

// The table panel's forwarding to its four hands (the rows of its board-content table).
class HandsView : public TableView
{
public:
    // A null history makes a hand show the live board of the game. The gallery passes a History of
    // its own instead to get a finished result.
    void SetBoard() override
    {
        for (HandPanel* h : hands)
            h->SetHistory(nullptr);
    }
    void ClearBoard() override
    {
        for (HandPanel* h : hands)
            h->ClearHand();
    }
    void RefreshBoard() override
    {
        for (HandPanel* h : hands)
            h->RedrawCards();
    }
    void RefreshAll() override {}
    void RefreshInfo() override {}
    void AddBid(const Bid&) override
    {
        for (HandPanel* h : hands)
            h->CheckAfterMove();
    }
    // The card leaves its hand before the four checks run, so they compare the panels with the
    // model as both stand after the play. The chair must be a real seat, because it indexes the
    // array directly.
    void AddCard(const Card& card, const Chair& chair) override
    {
        hands[chair]->RemoveCard(card);
        for (HandPanel* h : hands)
            h->CheckAfterMove();
    }
    // No check follows here, unlike in AddCard. While a play is pending the panel lacks a card
    // that the model still holds as unplayed, and that is just the difference the lost-card check
    // looks for.
    void AddPendingCard(const Card& card, const Chair& chair) override { hands[chair]->RemoveCard(card); }
    void SetHandVisible(const Chair& chair, bool visible) override
    {
        if (visible)
            hands[chair]->ShowCards();
        else
            hands[chair]->HideCards();
    }
    void ReloadHand(const Chair& chair) override { hands[chair]->RedrawCards(); }
    // The pointer leads to thirteen cards, the size of the arrays the tests pass to UpdateCards.
    // Entries left as default cards count as no card.
    void ShowHand(const Chair& chair, const Card* cards) override
    {
        hands[chair]->ShowCards();
        hands[chair]->UpdateCards(cards);
    }
    void ArrangeChairs() override {}
    void UpdateControls() override {}
    void UpdateFontsAndSizes() override {}
    void Reset() override {}
    void SetPlayer(User* user, const Chair& chair) override { hands[chair]->SetUser(user); }
    void RemovePlayer(User*) override {}
    void ClearPlayers() override {}
    // This and GetPlayer are asked for visitors too, so they test isPlayer first; a visitor's
    // chair has no panel in the array and gives an empty name or a null user.
    wxString GetPlayerName(const Chair& chair) const override
    {
        return chair.isPlayer() ? hands[chair]->GetName() : wxString();
    }
    User* GetPlayer(const Chair& chair) const override { return chair.isPlayer() ? hands[chair]->GetUser() : nullptr; }
    bool IsShowingPreviousTrick() const override { return false; }
    void ShowQuickMenu(bool) override {}

    // Indexed by chair: 0 north, 1 east, 2 south, 3 west. The forwarding methods dereference the
    // entries without a test, so nothing may be forwarded before the fixture has filled them or
    // after a test has set them to null.
    HandPanel* hands[4] = {};
};

// Stands in for the host that hand panels call for identity, chat, contacts and sitting down, and
// writes each request as one line of text, so that a test can compare both the requests and their
// order.
class RecordingHost : public HandPanelHost
{
public:
    // Registers itself and keeps the host it replaces, which the destructor puts back. A test
    // makes it a local variable, so it is gone before the fixture destroys the window.
    RecordingHost() : previous(SetHandPanelHost(this)) {}
    ~RecordingHost() override { SetHandPanelHost(previous); }
    void ShowIdentity(const wxString& name) override { calls.push_back("identity " + name.ToStdString()); }
    void OpenChat(const wxString& name) override { calls.push_back("chat " + name.ToStdString()); }
    void AddContact(const wxString& name, wxWindow*) override { calls.push_back("contact " + name.ToStdString()); }
    void Sit(const Chair& chair) override { calls.push_back("sit " + std::to_string(int(chair))); }
    std::vector<std::string> calls;

private:
    HandPanelHost* previous;
};

// Chair c holds the cards whose index - 1 is c modulo 4: every hand has every suit.
std::string MixedDeal()
{
    // A letter stands for a card index as 'A' plus the index, so the filler 'A' would be index 0,
    // which is no card; the loops overwrite all 52 places. Chair 2 with i = 3 writes 1 + 2 + 12 =
    // 15 at place 29, which is 'P'. Several tests need every hand to have every suit: dummy can
    // then always follow the lead, so its legal cards are exactly those of the led suit.
    std::string deal(52, 'A');
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 13; ++i)
            deal[c * 13 + i] = static_cast<char>('A' + 1 + c + 4 * i);
    return deal;
}

// Counts visible card panels whether they show a face or a back, and also played cards that stay
// on view. A test that must tell these apart asks AreFacesShown, IsBackShown or IsPlayed as well.
int CountShown(const HandPanel* hand)
{
    int n = 0;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            n += hand->GetCardPanel(suit, rank)->IsShown();
    return n;
}

// Hands the event straight to the window's handler, so it is dealt with before the call returns
// and the real pointer does not move.
void SendMouse(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    // Near the lower left corner: the title strip lies over the upper part of the cards and takes
    // no clicks for them, so a point near the top could miss the card.
    event.SetPosition(wxPoint(2, window->GetClientSize().y - 4));
    window->GetEventHandler()->ProcessEvent(event);
}

// Paints a window and its shown children through their own Draw, as the screen shows them.
void Render(wxWindow* window, wxDC& dc, const wxPoint& origin)
{
    // Each window draws at its own origin before its children are visited, so they come out on top
    // of it. A child's call ends by resetting the origin to 0, so nothing of the parent may be
    // drawn after the loop.
    dc.SetDeviceOrigin(origin.x, origin.y);
    if (auto* hand = dynamic_cast<HandPanel*>(window))
        hand->Draw(dc);
    else if (auto* card = dynamic_cast<CardPanel*>(window))
        card->Draw(dc);
    else if (auto* title = dynamic_cast<TitlePanel*>(window))
        title->Draw(dc);
    else if (auto* symbol = dynamic_cast<SymbolPanel*>(window))
        symbol->Draw(dc);
    // Child positions are relative to the parent, so the origins add up on the way down. Top-level
    // children are passed over because their positions are on the screen, not in the parent.
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel())
            Render(child, dc, origin + child->GetPosition());
    dc.SetDeviceOrigin(0, 0);
}

// Gives the picture of one window without reading the screen, so what covers the window or lies
// beyond the screen's edge makes no difference. The window needs a parent, whose background colour
// fills whatever the Draw methods leave unpainted.
wxImage Snapshot(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        // The inner block ends the device context before the bitmap is converted; a bitmap should
        // not be read while it is still selected into a memory DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(window->GetParent()->GetBackgroundColour()));
        dc.Clear();
        Render(window, dc, wxPoint(0, 0));
    }
    return bitmap.ConvertToImage();
}

// Runs every test with the view mode as its parameter: 0 for the card view, 1 for the diagram
// view. Each test gets a fresh game, controller and window with four hands, while the table
// objects are made once for the whole suite.
class HandsTest : public ::testing::TestWithParam<int>
{
protected:
    static void SetUpTestSuite() { objects = new TableObjects; }
    static void TearDownTestSuite()
    {
        delete objects;
        objects = nullptr;
    }

    HandsTest()
    {
        // The configuration is filled in first, because the background colour, the panel size and
        // the hands made further down all depend on the card sizes, the view mode and the size
        // index.
        config->SetCardImageSizes(&objects->store.GetSizes());
        config->ViewMode = GetParam();
        config->SizeIndex = 1;
        previousCommand = SetServerCommand(&command);
        own.user.loginName = "anna";
        own.user.isConnected = true;
        controller.SetView(&view);
        controller.host = "bob";
        frame.table = &controller;
        window = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxDefaultPosition, wxSize(900, 700));
        const RgbColour bg = config->GetBackgroundColour();
        window->SetBackgroundColour(wxColour(bg.red, bg.green, bg.blue));
        const PixelSize size = config->GetHandPanelSize();
        // North on top, then east, south and west clockwise, the same order as the chair numbers.
        const wxPoint places[4] = {{200, 10}, {450, 250}, {200, 500}, {10, 250}};
        for (int i = 0; i < 4; ++i) {
            HandPanel* hand = MakeHand(window, GetParam());
            // Chair and controller are set before UpdateGUI and before the panel goes into the
            // view, so no forwarded call can reach a hand that does not know its seat.
            hand->SetChair(Chair(i));
            hand->controller = &controller;
            hand->SetMinSize(wxSize(size.width, size.height));
            hand->SetSize(places[i].x, places[i].y, size.width, size.height);
            hand->UpdateGUI();
            view.hands[i] = hand;
            players[i].loginName = wxString::Format("player%d", i);
            players[i].isConnected = true;
        }
        window->Show();
        Pump(50);
    }
    ~HandsTest() override
    {
        // The window goes first, while the controller, the users and the server command that its
        // panels use still exist; the members are destroyed only after this body.
        DestroyNow(window);
        SetServerCommand(previousCommand);
    }

    static HandPanel* MakeHand(wxWindow* parent, int viewMode)
    {
        if (viewMode == 1)
            return new DGHandPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        return new CCHandPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS);
    }

    // A board dealt by north with the mixed deal, the own user at `seat`, the players seated.
    void StartBoard(const Chair& seat)
    {
        // The own user's seat is set before anybody is seated. With CHAIR_VISITOR no seat number
        // matches in the loop, so the four other players fill the table and the own user only
        // watches.
        own.user.seat = seat;
        for (int i = 0; i < 4; ++i) {
            players[i].seat = Chair(i);
            controller.SeatUser(i == seat ? &own.user : &players[i], Chair(i));
        }
        // An ASSERT in a helper leaves only the helper, not the test that called it. If the board
        // does not start, the test goes on and its own checks fail after this one.
        ASSERT_TRUE(game.StartBoard(11, 1, 3, CHAIR_NORTH, 1, MixedDeal()));
        game.NotifyBoardChanged();
    }
    // North opens one heart and the others pass: north declares, south is dummy, east leads.
    void AuctionOneHeartByNorth()
    {
        // Code 13 is the one-heart bid and 81 a pass. The seat is read anew in every round, since
        // each accepted call moves nextToBid on; after three passes the auction is over.
        for (int code : {13, 81, 81, 81})
            ASSERT_TRUE(game.AcceptBid(Bid(code), game.nextToBid));
    }
    // Takes the first unplayed card in the model's order that the rules allow the seat to play, so
    // a test plays the same cards on every run. A board must have been started. If nothing fits,
    // the failure is recorded and a default card returned.
    Card LegalCard()
    {
        const Chair seat = game.nextToPlay;
        for (const Card& card : game.currentBoard->hands[seat])
            if (!card.played && game.IsPlayLegal(card, seat))
                return card;
        ADD_FAILURE() << "no legal card";
        return Card();
    }
    // Plays for whichever seat is next, dummy included, directly in the model: no click is made
    // and no command is sent.
    void PlayOne() { ASSERT_TRUE(game.PlayCard(LegalCard(), game.nextToPlay)); }
    // What the main window's pass after every socket event does for the table.
    void ControlUpdatePass() { controller.RefreshTable(); }
    // Returns the commands sent since the last call and empties the list, so two calls in a row
    // never give the same command twice. An empty result means nothing was sent in between.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const wxString& m : frame.sent)
            out.push_back(std::string(m.utf8_str()));
        frame.sent.clear();
        return out;
    }
    HandPanel* Hand(const Chair& chair) { return view.hands[chair]; }

    // Static, so it is shared with the derived fixtures too; each suite creates it before its
    // first test and deletes it after its last.
    static TableObjects* objects;

    ScopedConfig config;
    OwnUser own;
    // The order of these members matters: command and game refer to core, and controller is built
    // from game, so each must come after what it uses. Destruction runs the other way and takes
    // the controller away before its game.
    FakeCore core;
    FakeFrame frame;
    ServerCommand command{core, frame};
    ServerCommand* previousCommand = nullptr;
    Game& game = core.game;
    HandsView view;
    TableController controller{game};
    User players[4];
    wxFrame* window = nullptr;
};
TableObjects* HandsTest::objects = nullptr;

// The name is part of the test's full name, so one view can be picked with a filter. The derived
// fixtures have instantiations of their own, each for a single value.
INSTANTIATE_TEST_SUITE_P(Views, HandsTest, ::testing::Values(0, 1), [](const ::testing::TestParamInfo<int>& info) {
    return std::string(info.param == 1 ? "Diagram" : "Card");
});

TEST_P(HandsTest, FacesFollowTheControllersRules)
{
    StartBoard(CHAIR_EAST);
    // With the own user in east only that hand may show faces. The count of thirteen holds for the
    // other three as well, because a hidden hand shows one back per card.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool mine = i == CHAIR_EAST;
        EXPECT_EQ(Hand(Chair(i))->AreFacesShown(), mine);
        EXPECT_EQ(CountShown(Hand(Chair(i))), 13) << "thirteen faces or thirteen backs";
        if (!mine) {
            // A hidden hand puts all its backs on the thirteen panels of the club row, whatever
            // cards it really has, so neither the number nor the place of the backs gives the
            // suits away.
            for (int rank = 1; rank <= 13; ++rank)
                EXPECT_TRUE(Hand(Chair(i))->GetCardPanel(Card::CLUBS, rank)->IsBackShown()) << "backs in one row";
        }
    }
    const HandPanel* east = Hand(CHAIR_EAST);
    for (const Card& card : game.currentBoard->hands[CHAIR_EAST]) {
        const CardPanel* panel = east->GetCardPanel(card.suit, card.rank);
        EXPECT_TRUE(panel->IsShown());
        EXPECT_FALSE(panel->IsBackShown());
        EXPECT_EQ(panel->GetCard().GetIndex(), card.GetIndex()) << "each card in its own panel";
    }
    AuctionOneHeartByNorth();
    EXPECT_FALSE(Hand(CHAIR_SOUTH)->AreFacesShown()) << "dummy is hidden before the opening lead";
    PlayOne();
    // The lead alone does not turn dummy up in the window; the controller works out which hands
    // are visible when the table is refreshed.
    ControlUpdatePass();
    EXPECT_TRUE(Hand(CHAIR_SOUTH)->AreFacesShown()) << "dummy face up after the lead";
    EXPECT_FALSE(Hand(CHAIR_NORTH)->AreFacesShown());
    EXPECT_EQ(CountShown(Hand(CHAIR_EAST)), 12) << "the led card left the hand";
    EXPECT_EQ(CountShown(Hand(CHAIR_NORTH)), 13);
}

TEST_P(HandsTest, OnlyLegalCardsLightAndOneClickOfDeclarerPlaysDummysCardOnce)
{
    StartBoard(CHAIR_NORTH);
    AuctionOneHeartByNorth();
    const Card lead = LegalCard();
    ASSERT_TRUE(game.PlayCard(lead, CHAIR_EAST));
    ControlUpdatePass();
    ASSERT_EQ(game.nextToPlay, CHAIR_SOUTH);
    // Forgets whatever was sent during the auction and the lead, so the checks below see only what
    // the mouse events cause.
    frame.sent.clear();

    // Hovering: only dummy's cards of the led suit light up, never declarer's own or a back.
    HandPanel* dummy = Hand(CHAIR_SOUTH);
    // After the loops these hold the last of dummy's cards that lit and the last that did not.
    // Both exist because dummy has the led suit and other suits too.
    CardPanel* legal = nullptr;
    CardPanel* illegal = nullptr;
    for (int chair = 0; chair < 4; ++chair)
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                CardPanel* panel = Hand(Chair(chair))->GetCardPanel(suit, rank);
                // Events go only to panels on view. For the hidden hands these are the backs,
                // which must not light either.
                if (!panel->IsShown())
                    continue;
                SendMouse(panel, wxEVT_ENTER_WINDOW);
                const bool shouldLight = chair == CHAIR_SOUTH && suit == lead.suit;
                EXPECT_EQ(panel->IsSelected(), shouldLight) << chair << " " << suit << " " << rank;
                SendMouse(panel, wxEVT_LEAVE_WINDOW);
                EXPECT_FALSE(panel->IsSelected());
                if (chair == CHAIR_SOUTH)
                    (shouldLight ? legal : illegal) = panel;
            }
    ASSERT_NE(legal, nullptr);
    ASSERT_NE(illegal, nullptr);

    // Releasing the button is what plays a card. This one is of another suit than the lead, so the
    // click must neither send a command nor start the timer that blocks further plays.
    SendMouse(illegal, wxEVT_LEFT_UP);
    EXPECT_TRUE(Sent().empty()) << "a card that may not be played does nothing";
    EXPECT_FALSE(dummy->IsPlayTimerRunning());

    const Card played = legal->GetCard();
    const int before = dummy->GetCount(played.suit);
    SendMouse(legal, wxEVT_LEFT_UP);
    // The fields after the first two are the table's host, the seat that plays and the card's
    // index. The seat is 2, south, although the click came from declarer in north.
    EXPECT_EQ(Sent(), std::vector<std::string>({"1\x02"
                                                "11\x02"
                                                "bob\x02"
                                                "2\x02" +
                                                std::to_string(played.GetIndex()) + "\x06"}));
    EXPECT_TRUE(controller.IsPlayPending());
    EXPECT_FALSE(legal->IsShown()) << "the pending card left the hand";
    EXPECT_EQ(dummy->GetCount(played.suit), before - 1);
    EXPECT_TRUE(dummy->IsPlayTimerRunning());

    // The second click of a double click, and any other card, fall in the 700 ms block.
    frame.busy = false;
    // The toolkit reports the second press of a double click as a DCLICK event followed by another
    // release, so both are sent. The frame was set to not busy just before; otherwise the silence
    // could come from the command still under way and would prove nothing about the block.
    SendMouse(legal, wxEVT_LEFT_DCLICK);
    SendMouse(legal, wxEVT_LEFT_UP);
    for (int rank = 1; rank <= 13; ++rank) {
        CardPanel* panel = dummy->GetCardPanel(lead.suit, rank);
        if (panel->IsShown())
            SendMouse(panel, wxEVT_LEFT_UP);
    }
    EXPECT_TRUE(Sent().empty());

    // The pending play is cancelled: the card comes back from the model.
    controller.CancelPendingPlay();
    EXPECT_TRUE(legal->IsShown());
    EXPECT_FALSE(legal->IsPlayed());
    EXPECT_EQ(dummy->GetCount(played.suit), before);

    // The echo of a play removes it for good.
    ASSERT_TRUE(game.PlayCard(played, CHAIR_SOUTH));
    // The model has played the card as well by now, so panel and model agree that it is gone, and
    // the check that runs after each play finds nothing to report.
    EXPECT_FALSE(legal->IsShown());
    EXPECT_TRUE(Sent().empty()) << "no lost-card report for a card that really left";
}

TEST_P(HandsTest, AfterTheBlockTheCardUnderTheRestingPointerLightsAgain)
{
    StartBoard(CHAIR_EAST);
    AuctionOneHeartByNorth();
    HandPanel* east = Hand(CHAIR_EAST);
    const Card lead = LegalCard();
    CardPanel* panel = east->GetCardPanel(lead.suit, lead.rank);
    ASSERT_TRUE(panel->IsShown());
    wxUIActionSimulator sim;
    // A few pixels inside the left edge and above the bottom: the visible part of a card can be
    // narrow, and its top may lie under the title strip.
    const wxPoint at = panel->GetScreenPosition() + wxPoint(3, panel->GetClientSize().y - 6);
    sim.MouseMove(at);
    // The simulated move arrives some time after the call, so the test waits until the pointer is
    // really there; the highlight at the end depends on its position.
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == at; }));
    frame.busy = true; // another command awaits its reply: the click sends nothing
    SendMouse(panel, wxEVT_LEFT_UP);
    EXPECT_TRUE(Sent().empty());
    // The click started the timer although no command could go out, so for a while even a legal
    // card counts as unplayable.
    EXPECT_FALSE(east->IsPlayable(lead)) << "blocked while the play timer runs";
    // The highlight is removed by hand and then worked out again while the block lasts. It must
    // stay off, so that finding it on later can only be due to the timer.
    panel->Deselect();
    east->UpdateHighlights();
    EXPECT_FALSE(panel->IsSelected());
    ASSERT_TRUE(PumpUntil([&] { return !east->IsPlayTimerRunning(); }));
    Pump(20);
    EXPECT_TRUE(panel->IsSelected()) << "lit again when the timer fires";
}

TEST_P(HandsTest, LostCardIsReportedAndTheHandRestoredFromTheModel)
{
    StartBoard(CHAIR_EAST);
    HandPanel* east = Hand(CHAIR_EAST);
    const Card card = game.currentBoard->hands[CHAIR_EAST][4];
    frame.sent.clear();
    // Takes the card off the panel only. The model still has it as unplayed, which makes it a lost
    // card.
    ASSERT_TRUE(east->RemoveCard(card));
    EXPECT_FALSE(east->RemoveCard(card)) << "already shown as played";
    EXPECT_FALSE(east->GetCardPanel(card.suit, card.rank)->IsShown());
    AuctionOneHeartByNorth(); // accepted calls run the check on every hand
    const std::vector<std::string> sent = Sent();
    // There are four accepted calls but only one report: the check after the first call restores
    // the hand, and the next three find it complete.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(
        sent[0].find("Client (wx) lost a card [" + std::string(card.ToString().utf8_str()) + "]. Restoring hand."),
        std::string::npos)
        << sent[0];
    EXPECT_TRUE(east->GetCardPanel(card.suit, card.rank)->IsShown());
    EXPECT_FALSE(east->CheckCards()) << "nothing lost any more";
}

TEST_P(HandsTest, HiddenHandsShowTheBacksTheSeatsStillHold)
{
    StartBoard(CHAIR_VISITOR);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Hand(Chair(i))->GetCount(1), 13);
    AuctionOneHeartByNorth();
    for (int i = 0; i < 5; ++i)
        PlayOne();
    // Five cards are one full trick and the lead to the second. The leader has played twice and
    // holds 13 - 2 = 11, the others once and hold 12. The refresh pass is not run here, so dummy
    // is still counted in backs like the rest.
    const Chair leader = game.currentHistory->GetFirstChairInCurrentTrick();
    for (int i = 0; i < 4; ++i) {
        const Chair chair = leader.Offset(i);
        EXPECT_EQ(Hand(chair)->GetCount(1), i == 0 ? 11 : 12) << "seat " << i << " after the leader";
        EXPECT_EQ(CountShown(Hand(chair)), i == 0 ? 11 : 12);
        // The count so far came from taking away one back per play. Drawing the hand again derives
        // it from the model, and both ways must agree.
        Hand(chair)->RedrawCards();
        EXPECT_EQ(Hand(chair)->GetCount(1), i == 0 ? 11 : 12) << "the same from the board";
    }
    while (game.currentHistory->cardsPlayed < 52)
        PlayOne();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CountShown(Hand(Chair(i))), 0);
        EXPECT_TRUE(Hand(Chair(i))->RemoveCard(Card(1))) << "no backs left: true, nothing hidden";
    }
    // With backs switched off a hidden hand shows nothing at all, and RemoveCard then returns
    // false, unlike the true of a hand that has merely run out of backs.
    config->ShowBackOfCard = false;
    Hand(CHAIR_NORTH)->RedrawCards();
    EXPECT_EQ(CountShown(Hand(CHAIR_NORTH)), 0);
    EXPECT_FALSE(Hand(CHAIR_NORTH)->RemoveCard(Card(1)));
}

TEST_P(HandsTest, PlayedCardsStayOnlyWithShowPlayedCards)
{
    StartBoard(CHAIR_EAST);
    AuctionOneHeartByNorth();
    // Set before the play, since it is then that the panel either disappears or stays and is
    // marked as played. Turning it off later takes effect only when the hand is drawn again.
    controller.showPlayedCards = true;
    const Card lead = LegalCard();
    ASSERT_TRUE(game.PlayCard(lead, CHAIR_EAST));
    CardPanel* panel = Hand(CHAIR_EAST)->GetCardPanel(lead.suit, lead.rank);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->IsPlayed());
    SendMouse(panel, wxEVT_ENTER_WINDOW);
    EXPECT_FALSE(panel->IsSelected()) << "a played card is never playable";
    controller.showPlayedCards = false;
    Hand(CHAIR_EAST)->RedrawCards();
    EXPECT_FALSE(panel->IsShown());
}

TEST_P(HandsTest, TitleDoubleClickAndTheSeatedPlayersMenu)
{
    RecordingHost host;
    StartBoard(CHAIR_SOUTH);
    HandPanel* west = Hand(CHAIR_WEST);
    const auto doubleClick = [](HandPanel* hand) {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(hand);
        hand->OnTitleMouse(event);
    };
    doubleClick(west);
    EXPECT_EQ(host.calls, std::vector<std::string>({"identity player3"}));

    // An empty seat: sit down, unless the seating is reserved and the user is not the host.
    struct Case {
        bool reserved;
        int location;
        bool sits;
    };
    // The 3 in "sit 3" is west's chair number and has nothing to do with location 3. An open table
    // lets the user sit from location 4; a reserved one refuses location 4 and accepts 3.
    for (const Case& c : {Case{false, 4, true}, Case{true, 4, false}, Case{true, 3, true}}) {
        host.calls.clear();
        west->SetUser(nullptr);
        controller.reservedSeating = c.reserved;
        own.user.locationState = c.location;
        doubleClick(west);
        EXPECT_EQ(host.calls, c.sits ? std::vector<std::string>({"sit 3"}) : std::vector<std::string>())
            << c.reserved << " " << c.location;
        // Name and colour follow the reservation alone: the user at location 3 may sit down but
        // still sees the starred name in red.
        EXPECT_EQ(MakeHandTitle(*west).name, c.reserved ? "Free**" : "Free");
        EXPECT_EQ(MakeHandTitle(*west).nameColour, c.reserved ? wxColour(255, 0, 0) : wxColour(0, 0, 240));
    }
    // A hand without a controller is not part of a live table, so a double click on its empty seat
    // has nobody to ask. The pointer is put back because the rest of the test works with the table
    // again.
    west->controller = nullptr;
    host.calls.clear();
    doubleClick(west);
    EXPECT_TRUE(host.calls.empty()) << "no sit request outside the table view";
    west->controller = &controller;

    // The menu: none for an empty seat or the own hand.
    EXPECT_EQ(west->BuildPopupMenu(), nullptr);
    EXPECT_EQ(Hand(CHAIR_SOUTH)->BuildPopupMenu(), nullptr);
    west->SetUser(&players[CHAIR_WEST]);
    EXPECT_EQ(MakeHandTitle(*west).nameColour, *wxBLACK);
    players[CHAIR_WEST].isConnected = false;
    EXPECT_EQ(MakeHandTitle(*west).nameColour, wxColour(255, 0, 0)) << "a player not present shows in red";
    const auto ids = [](wxMenu* menu) {
        // The caller owns the menu that BuildPopupMenu returns, and this pointer deletes it. The
        // lambda reads the menu without a null test, so it may be used only for a seat that has a
        // menu.
        std::unique_ptr<wxMenu> owned(menu);
        std::vector<int> out;
        for (wxMenuItem* item : menu->GetMenuItems())
            out.push_back(item->GetId());
        return out;
    };
    // The player is marked as not connected at this point and still has the full menu. Item 6085
    // is there as long as somebody else or nobody is followed; following this very player puts
    // 6086 in its place.
    EXPECT_EQ(ids(west->BuildPopupMenu()), std::vector<int>({6084, 6083, 6085, 6087}));
    config->FollowedPlayer = "player3";
    EXPECT_EQ(ids(west->BuildPopupMenu()), std::vector<int>({6084, 6083, 6086, 6087}));
    config->CurrentActivity.type = ACTIVITY_VUGRAPH;
    EXPECT_EQ(ids(west->BuildPopupMenu()), std::vector<int>({6087})) << "vugraph: only the identity";

    host.calls.clear();
    frame.sent.clear();
    // The commands go directly to the panel, without a menu on the screen. The first three end at
    // the host in the order sent; 6086 makes no host call and sends one command to the server.
    for (int id : {6084, 6083, 6087, 6086}) {
        wxCommandEvent event(wxEVT_MENU, id);
        west->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(host.calls, std::vector<std::string>({"chat player3", "contact player3", "identity player3"}));
    EXPECT_EQ(Sent().size(), 1u) << "unfollow goes to the server";
}

TEST_P(HandsTest, DoubleClickOnTheFreeAreaGoesToTheTableAndOnTheTitleToTheIdentity)
{
    RecordingHost host;
    StartBoard(CHAIR_SOUTH);
    HandPanel* west = Hand(CHAIR_WEST);
    int tableClicks = 0;
    west->onFreeAreaDoubleClick = [&](wxMouseEvent&) { ++tableClicks; };
    const wxRect title = west->GetTitleRect();
    const auto doubleClickAt = [&](const wxPoint& at) {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(west);
        event.SetPosition(at);
        west->GetEventHandler()->ProcessEvent(event);
    };
    doubleClickAt(wxPoint(title.x + 3, title.y + 3));
    EXPECT_EQ(host.calls, std::vector<std::string>({"identity player3"}));
    EXPECT_EQ(tableClicks, 0);
    // Two pixels inside the lower right corner, well outside the title strip. The event goes to
    // the hand itself and not to one of its card panels, as when no card lies under the pointer.
    doubleClickAt(wxPoint(west->GetClientSize().x - 2, west->GetClientSize().y - 2));
    EXPECT_EQ(tableClicks, 1);
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_P(HandsTest, TurnLightsTheSeatToActAndSeatKeptAtQuickMatch)
{
    StartBoard(CHAIR_SOUTH);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Hand(Chair(i))->IsTurnLit(), i == CHAIR_NORTH) << "north deals and calls first";
    AuctionOneHeartByNorth();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Hand(Chair(i))->IsTurnLit(), i == CHAIR_EAST) << "east leads";

    Carousel carousel;
    // The flag concerns north and south only. It has no effect until the controller says that the
    // table is a quick-match table, so the same carousel is announced twice, before and after that
    // change.
    carousel.nsFlag = true;
    for (HandPanel* hand : view.hands)
        hand->CarouselChanged(&carousel);
    EXPECT_FALSE(Hand(CHAIR_NORTH)->KeepsSeat()) << "not a quick-match table";
    controller.isCarousel = true;
    for (HandPanel* hand : view.hands)
        hand->CarouselChanged(&carousel);
    EXPECT_TRUE(Hand(CHAIR_NORTH)->KeepsSeat());
    EXPECT_TRUE(Hand(CHAIR_SOUTH)->KeepsSeat());
    EXPECT_FALSE(Hand(CHAIR_EAST)->KeepsSeat());
}

// The sizes are compared first, because the comparison reads as many bytes from b as a has: three
// per pixel, for red, green and blue.
bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// The windows of a hand keep their last picture; every change of what they show must reach the
// screen, and undoing it must give the first picture back.
TEST_P(HandsTest, PicturesFollowEveryChangeOfWhatTheHandShows)
{
    const bool diagram = GetParam() == 1;
    StartBoard(CHAIR_SOUTH);
    HandPanel* hand = Hand(CHAIR_SOUTH);
    ASSERT_TRUE(hand->AreFacesShown());
    CardPanel* highestClub = nullptr;
    CardPanel* last = nullptr;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (hand->GetCardPanel(suit, rank)->IsShown()) {
                // Holds the first shown card of the scan, which begins with the clubs, while last
                // ends up with the final one found. They lie in different suits, so the cases
                // touch separate parts of the hand.
                if (!highestClub)
                    highestClub = hand->GetCardPanel(suit, rank);
                last = hand->GetCardPanel(suit, rank);
            }
    ASSERT_NE(last, nullptr);
    // The first language is that of the texts and the second that of the card letters, so each of
    // these tables changes just one of the two.
    StringTable dutchCards(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_DUTCH);
    StringTable dutch(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_ENGLISH);
    // Copies of both colours, since tableColour overwrites the two together. The undo needs them
    // to give the view its own colour back.
    const RgbColour cc = config->CCBackgroundColour, dg = config->DGBackgroundColour;
    auto tableColour = [&](const RgbColour& c) {
        config->CCBackgroundColour = config->DGBackgroundColour = c;
        window->SetBackgroundColour(wxColour(c.red, c.green, c.blue));
        hand->UpdateGUI();
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        bool shows;
    };
    // Each case is a change, its undo and whether the picture must differ. Card letters show only
    // in the diagram view, so in the card view that case checks that nothing changes. The language
    // cases do not call UpdateGUI: the hand has to notice the new table by itself. Their undo also
    // puts the shared table back before the two local ones go out of scope.
    const Case cases[] = {
        {"a highlighted card", [&] { last->Select(); }, [&] { last->Deselect(); }, true},
        {"card letters", [&] { SetStringTable(&dutchCards); }, [&] { SetStringTable(&objects->texts); }, diagram},
        {"language of the seat letter", [&] { SetStringTable(&dutch); }, [&] { SetStringTable(&objects->texts); },
         true},
        {"four-colour deck",
         [&] {
             config->FourColourDeck = true;
             hand->UpdateGUI();
         },
         [&] {
             config->FourColourDeck = false;
             hand->UpdateGUI();
         },
         true},
        {"table colour", [&] { tableColour(RgbColour(90, 20, 20)); },
         [&] {
             config->CCBackgroundColour = cc;
             config->DGBackgroundColour = dg;
             tableColour(config->GetBackgroundColour());
         },
         true},
        {"player's name", [&] { hand->SetUser(&players[0]); }, [&] { hand->SetUser(&own.user); }, true},
        // The fan closes up under the title strip and opens again.
        {"a card leaving the hand", [&] { hand->RemoveCard(highestClub->GetCard()); }, [&] { hand->RedrawCards(); },
         true},
    };
    const wxImage first = Snapshot(hand);
    EXPECT_TRUE(SameImage(first, Snapshot(hand))) << "painting again changes nothing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Pump(20);
        // The negation makes both directions count: a change that should show but does not fails,
        // and so does one that shows when it should not. As each undo must restore the first
        // picture, one picture serves all cases.
        EXPECT_EQ(!SameImage(first, Snapshot(hand)), c.shows);
        c.undo();
        Pump(20);
        EXPECT_TRUE(SameImage(first, Snapshot(hand)));
    }
}

// Limits its tests to the card view, where the order of the suits can be read from the horizontal
// positions of the cards.
class CardViewTest : public HandsTest
{
protected:
    // The suits of the shown cards, left to right, each once.
    std::vector<int> SuitsLeftToRight(const HandPanel* hand)
    {
        std::vector<std::pair<int, int>> placed;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                const CardPanel* panel = hand->GetCardPanel(suit, rank);
                if (panel->IsShown())
                    placed.push_back({panel->GetPosition().x, suit});
            }
        // Sorted by x, neighbours of the same suit are then merged into one entry. A suit split in
        // two would appear twice, as in S, H, S, and fail the comparison.
        std::sort(placed.begin(), placed.end());
        std::vector<int> suits;
        for (const auto& p : placed)
            if (suits.empty() || suits.back() != p.second)
                suits.push_back(p.second);
        return suits;
    }
};
INSTANTIATE_TEST_SUITE_P(Card, CardViewTest, ::testing::Values(0));

TEST_P(CardViewTest, SuitOrderFollowsCardOrderAndTrumpsRightOnDummy)
{
    StartBoard(CHAIR_NORTH);
    enum { C = Card::CLUBS, D = Card::DIAMONDS, H = Card::HEARTS, S = Card::SPADES };
    HandPanel* north = Hand(CHAIR_NORTH);
    // Changing the setting does not move the cards; the new order appears when the hand is drawn
    // again.
    config->CardOrder = 1;
    north->RedrawCards();
    EXPECT_EQ(SuitsLeftToRight(north), std::vector<int>({S, H, C, D}));
    config->CardOrder = 2;
    north->RedrawCards();
    EXPECT_EQ(SuitsLeftToRight(north), std::vector<int>({S, H, D, C}));

    config->TrumpsRight = true;
    AuctionOneHeartByNorth();
    ControlUpdatePass();
    PlayOne(); // the opening lead
    ControlUpdatePass();
    ASSERT_TRUE(Hand(CHAIR_SOUTH)->AreFacesShown());
    // Hearts are trumps. Dummy's own left is the viewer's right, so with TrumpsRight the hearts
    // move to the front of S, H, D, C and the other suits keep their order.
    EXPECT_EQ(SuitsLeftToRight(Hand(CHAIR_SOUTH)), std::vector<int>({H, S, D, C})) << "dummy: trumps first";
    EXPECT_EQ(SuitsLeftToRight(north), std::vector<int>({S, H, D, C})) << "declarer's order stays";
}

TEST_P(CardViewTest, StripsOfCardSpacingAndOneFullCardUnderAClearTitle)
{
    StartBoard(CHAIR_EAST);
    HandPanel* east = Hand(CHAIR_EAST);
    const int spacing = config->GetCardSpacingPixels();
    const int cardWidth = config->GetCardSize().width;
    const auto widths = [&] {
        std::vector<std::pair<int, int>> placed;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                const CardPanel* panel = east->GetCardPanel(suit, rank);
                if (panel->IsShown())
                    placed.push_back({panel->GetPosition().x, panel->GetSize().x});
            }
        std::sort(placed.begin(), placed.end());
        return placed;
    };
    auto placed = widths();
    ASSERT_EQ(placed.size(), 13u);
    for (size_t i = 0; i < placed.size(); ++i) {
        // The panels do not overlap: each is only as wide as the part of the card that can be
        // seen, and the last one alone has the full width. Thirteen cards thus take 12 times the
        // spacing plus one card width, which the check after the loop compares with the width of
        // the hand.
        EXPECT_EQ(placed[i].second, i + 1 < placed.size() ? spacing : cardWidth) << i;
        if (i > 0) {
            EXPECT_EQ(placed[i].first, placed[i - 1].first + placed[i - 1].second) << "no gaps, also across suits";
        }
    }
    EXPECT_EQ(placed.back().first + cardWidth - placed.front().first, east->GetClientSize().x)
        << "a full hand fills the hand panel";

    // The title strip's rectangle is kept clear on every card under it.
    const wxRect title = east->GetTitleRect();
    EXPECT_EQ(title.GetLeft() + title.width / 2, east->GetClientSize().x / 2);
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            auto* panel = static_cast<CCCardPanel*>(east->GetCardPanel(suit, rank));
            if (!panel->IsShown())
                continue;
            wxRegion expected(title);
            // Moves the title's rectangle into the card's own coordinates. With the title at x =
            // 50, a card at 40 has its covered part begin at 10 and a card at 80 at -30; the
            // rectangle is not cut to the card.
            expected.Offset(-panel->GetPosition());
            EXPECT_TRUE(panel->GetCoveredRegion().GetBox() == expected.GetBox());
        }

    // One card left: shown whole.
    Card one[13];
    // Only the first of the thirteen entries is filled. The default cards behind it must take
    // neither a panel nor any width.
    one[0] = game.currentBoard->hands[CHAIR_EAST][0];
    east->UpdateCards(one);
    placed = widths();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].second, cardWidth);

    // A click on the part of a card under the title strip does not play it, and the card does not
    // light there either: it lights where a click plays it, on the strip below the title.
    StartBoard(CHAIR_EAST);
    AuctionOneHeartByNorth();
    frame.sent.clear();
    int under = 0;
    // Takes a point in the hand's coordinates and converts it to the panel's, so that one point
    // can be compared with the title strip and sent to any card.
    const auto mouse = [](CardPanel* panel, wxEventType type, const wxPoint& inHand) {
        wxMouseEvent event(type);
        event.SetEventObject(panel);
        event.SetPosition(inHand - panel->GetPosition());
        panel->GetEventHandler()->ProcessEvent(event);
    };
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            CardPanel* panel = east->GetCardPanel(suit, rank);
            if (!panel->IsShown() || !title.Intersects(panel->GetRect()))
                continue;
            // East is on lead and may play any card, so a card that stays dark does so because of
            // the title alone. From the second card on this also proves that the click before it
            // did not start the blocking timer.
            ASSERT_TRUE(east->IsPlayable(panel->GetCard()));
            // The first column that both the card and the title cover: for a card that begins left
            // of the title this is the title's edge, for the others their own edge.
            const wxPoint onTitle(std::max(panel->GetPosition().x, title.x), title.y + 2);
            const wxPoint below(onTitle.x, panel->GetRect().GetBottom() - 2);
            ASSERT_FALSE(title.Contains(below));
            mouse(panel, wxEVT_ENTER_WINDOW, onTitle);
            EXPECT_FALSE(panel->IsSelected()) << "entered under the title";
            mouse(panel, wxEVT_MOTION, below);
            EXPECT_TRUE(panel->IsSelected()) << "moved below the title";
            mouse(panel, wxEVT_MOTION, onTitle);
            EXPECT_FALSE(panel->IsSelected()) << "moved back under the title";
            mouse(panel, wxEVT_LEFT_UP, onTitle);
            mouse(panel, wxEVT_LEAVE_WINDOW, onTitle);
            ++under;
        }
    // Makes sure that the loop met at least one card under the title; otherwise the checks in it
    // would have passed without testing anything.
    EXPECT_GT(under, 0);
    EXPECT_TRUE(Sent().empty());
}

class DiagramViewTest : public HandsTest
{
};
INSTANTIATE_TEST_SUITE_P(Diagram, DiagramViewTest, ::testing::Values(1));

TEST_P(DiagramViewTest, LineHeightAndCardWidthsFollowTheHandsSize)
{
    StartBoard(CHAIR_SOUTH);
    auto* hand = static_cast<DGHandPanel*>(Hand(CHAIR_SOUTH));
    struct Case {
        int sizeIndex, line, maxCard;
    };
    // The title strip is exactly one line high. In this deal south has at most four cards in a
    // suit, which leaves plenty of room on a line, so the card measured has the full width for its
    // size.
    for (const Case& c : {Case{0, 16, 11}, Case{1, 21, 14}, Case{2, 29, 20}}) {
        config->SizeIndex = c.sizeIndex;
        const PixelSize size = config->GetHandPanelSize();
        hand->SetSize(size.width, size.height);
        hand->UpdateGUI();
        EXPECT_EQ(hand->GetLineHeight(), c.line);
        EXPECT_EQ(hand->GetTitleRect(), wxRect(0, 0, size.width, c.line));
        const Card& card = game.currentBoard->hands[CHAIR_SOUTH][0];
        EXPECT_EQ(hand->GetCardPanel(card.suit, card.rank)->GetSize(), wxSize(c.maxCard, c.line));
    }
    // Thirteen spades in a 176-pixel hand: (176 - 21) / 13 each.
    config->SizeIndex = 1;
    hand->SetSize(176, 110);
    Card spades[13];
    for (int i = 0; i < 13; ++i)
        spades[i] = Card(i + 1);
    hand->UpdateCards(spades);
    // The division gives 155 / 13 = 11.9, cut down to 11. That is below the 14 pixels a card gets
    // at this size when there is room, so a long suit is squeezed rather than running out of the
    // hand.
    EXPECT_EQ(hand->GetCardPanel(Card::SPADES, 13)->GetSize().x, 11);
    EXPECT_EQ(hand->GetCardPanel(Card::SPADES, 13)->GetSize().y, 21);
    EXPECT_FALSE(hand->GetVoidMarker(Card::HEARTS)->IsShown()) << "no dash while the board is in play";

    // Hidden: no suit symbols.
    hand->HideCards();
    for (int suit = 1; suit <= 4; ++suit)
        EXPECT_FALSE(hand->GetSymbolPanel(suit)->IsShown());
    hand->ShowCards();
    EXPECT_TRUE(hand->GetSymbolPanel(Card::SPADES)->IsShown());
}

// The screenshot gallery: in each view and at size indexes 1 and 2, a seated player's hand face up
// (vulnerable, the seat to act, one card under the pointer), a hidden hand and a shown result.
class HandsGalleryTest : public HandsTest
{
};
INSTANTIATE_TEST_SUITE_P(Screens, HandsGalleryTest, ::testing::Values(0));

TEST_P(HandsGalleryTest, Gallery)
{
    StartBoard(CHAIR_SOUTH);
    // The gallery makes its own hands, so the four of the fixture go. From here on no bid or play
    // may run through the model, because the view would forward it to null pointers.
    for (HandPanel*& hand : view.hands) {
        hand->Destroy();
        hand = nullptr;
    }
    // A board result: north has no diamonds; north declared.
    std::vector<int> north = {1, 2, 3, 4, 5, 14, 15, 16, 17, 40, 41, 42, 43};
    std::string deal;
    for (int index : north)
        deal += static_cast<char>('A' + index);
    for (int index = 1; index <= 52; ++index)
        if (std::find(north.begin(), north.end(), index) == north.end())
            deal += static_cast<char>('A' + index);
    CBoard result(&game);
    ASSERT_TRUE(result.Set(12, 1, 4, CHAIR_EAST, 2, deal.c_str()));
    History shown(&result);
    shown.declarer = CHAIR_NORTH;
    shown.players[CHAIR_NORTH] = "Genoveva Hollingsworth-Vandermeer";
    players[CHAIR_WEST].displayName = "west";

    struct Shot {
        HandPanel* hand;
        wxColour background;
    };
    std::vector<std::vector<Shot>> rows;
    int y = 0;
    for (int viewMode : {0, 1}) {
        for (int sizeIndex : {1, 2}) {
            // Set before the hands of the row are made, since their size and the background are
            // read from the configuration at that moment.
            config->ViewMode = viewMode;
            config->SizeIndex = sizeIndex;
            const RgbColour bg = config->GetBackgroundColour();
            const wxColour background(bg.red, bg.green, bg.blue);
            auto* holder = new wxPanel(window, wxID_ANY, wxPoint(0, y), wxSize(1400, 10));
            // Snapshot fills the background with the parent's colour, so each holder carries the
            // table colour of its own view.
            holder->SetBackgroundColour(background);
            holder->SetFont(objects->fonts.GetFont(Fonts::WEIGHT_NORMAL));
            const PixelSize size = config->GetHandPanelSize();
            std::vector<Shot> row;
            int x = 8;
            for (int kind = 0; kind < 3; ++kind) {
                HandPanel* hand = MakeHand(holder, viewMode);
                hand->controller = &controller;
                hand->SetChair(kind == 0 ? CHAIR_SOUTH : kind == 1 ? CHAIR_WEST : CHAIR_NORTH);
                hand->SetMinSize(wxSize(size.width, size.height));
                hand->SetSize(x, 8, size.width, size.height);
                hand->UpdateGUI();
                if (kind == 0) {
                    hand->SetUser(&own.user);
                    hand->SetHistory(nullptr);
                } else if (kind == 1) {
                    hand->SetUser(&players[CHAIR_WEST]);
                    hand->SetHistory(nullptr);
                    // Hidden explicitly and after SetHistory, so the picture shows backs whatever
                    // that call left on view.
                    hand->HideCards();
                } else {
                    hand->SetHistory(&shown);
                }
                x += size.width + 16;
                row.push_back({hand, background});
            }
            // The holder starts with a provisional size and gets its real one only when x has
            // passed the last hand. The next row begins directly below it.
            holder->SetSize(x, size.height + 16);
            y += size.height + 16;
            rows.push_back(row);
        }
    }
    // The own hand at its turn: game.nextToBid is north; light south by making it the seat to act.
    game.nextToBid = CHAIR_SOUTH;
    window->SetClientSize(1400, y);
    Pump(100);
    for (auto& row : rows) {
        HandPanel* mine = row[0].hand;
        const Card& card = game.currentBoard->hands[CHAIR_SOUTH][6];
        CardPanel* panel = mine->GetCardPanel(card.suit, card.rank);
        // Selected directly instead of with the pointer, which could rest on only one card while
        // every row needs a highlighted one.
        panel->Select();
        mine->Refresh();
        EXPECT_TRUE(mine->IsTurnLit());
        EXPECT_TRUE(mine->IsVulnerable() == false);
        EXPECT_TRUE(row[2].hand->IsTurnLit()) << "a shown result lights its declarer";
        EXPECT_TRUE(row[2].hand->IsVulnerable()) << "north-south vulnerable";
    }
    for (int i = 0; i < 2; ++i) {
        // The rows are the card view at sizes 1 and 2, then the diagram view at sizes 1 and 2.
        // Rows 2 and 3 are therefore the ones that hold diagram hands, as the cast requires.
        auto* dg = static_cast<DGHandPanel*>(rows[2 + i][2].hand);
        EXPECT_TRUE(dg->GetVoidMarker(Card::DIAMONDS)->IsShown()) << "a void shows a dash on a result";
        EXPECT_FALSE(static_cast<DGHandPanel*>(rows[2 + i][0].hand)->GetVoidMarker(Card::DIAMONDS)->IsShown());
    }
    Pump(100);

    wxBitmap bitmap(window->GetClientSize().x, y);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (auto& row : rows) {
            wxWindow* holder = row[0].hand->GetParent();
            dc.SetBrush(wxBrush(row[0].background));
            dc.SetPen(wxPen(row[0].background));
            dc.DrawRectangle(holder->GetPosition(), holder->GetSize());
            for (const Shot& shot : row) {
                // Each hand is painted separately and placed at the sum of the holder's and its
                // own position, so the picture is complete even if the window does not fit on the
                // screen.
                const wxImage image = Snapshot(shot.hand);
                dc.DrawBitmap(wxBitmap(image), holder->GetPosition() + shot.hand->GetPosition());
            }
        }
    }
    wxString dir;
    // Without the variable the test ends here: the checks above and the painting have run, but no
    // file is written.
    if (!wxGetEnv("KESTRO_SCREENSHOT_DIR", &dir) || dir.empty())
        return;
    // The handler is added only if none is registered yet. The image class takes ownership of it,
    // so it is not deleted here.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(dir + "/hands.png", wxBITMAP_TYPE_PNG));
}

} // namespace
} // namespace kestro::test
