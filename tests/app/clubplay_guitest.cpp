// At a table against the stand-in server's executable: a second member who leaves in the middle
// of a board and the question whether to report it; a grand slam the member declares, a card
// taken back with the stand-ins' agreement, a claim they decline and one they accept, after which
// the board ends with the claimed tricks; and a stand-in table watched from the tables window.
#include "clubfixture.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>

#include "bidding/claimdialog.h"
#include "bidding/leavetabledialogs.h"
#include "bidding/bidpanel.h"
#include "lobby/userlistctrl.h"
#include "localserver/rawplayer.h"
#include "protocol/serverrequest.h"

namespace {

using clubtest::Club;
using kestro::test::ClickWithMouse;
using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

class ClubPlay : public Club
{
protected:
    void SetUp() override
    {
        // The member is one of the club's directors: a card may be taken back at any table.
        serverArgs = {"--director", "newcomer", "--seed", "5"};
        Club::SetUp();
        config->DefaultPass = true;
    }

    // At the member's turn: a grand slam in no trump, or in the first suit the partner has not
    // named when the partner has bid no trump (so that the member declares it); otherwise a pass.
    void BidGrandSlam()
    {
        const User& me = core->GetOwnUser();
        ASSERT_TRUE(PumpUntil(
            [&] {
                return game().currentHistory &&
                       (game().currentHistory->auctionClosed ||
                        (game().nextToBid == me.seat && BiddingBox() && BiddingBox()->IsShownOnScreen()));
            },
            10000))
            << ServerLog();
        if (game().currentHistory->auctionClosed)
            return;
        BiddingBoxFrame* box = BiddingBox();
        box->Raise();
        BidPanel* cell = nullptr;
        for (int key : {75, 74, 73, 72, 71}) {
            cell = box->grid->FindCell(key);
            if (cell && cell->IsEnabled())
                break;
        }
        ASSERT_TRUE(cell);
        Click(cell, "a grand slam");
        ASSERT_TRUE(PumpUntil([&] { return box->grid->GetSelected() == cell; }, 3000));
        Click(box->okButton, "the bidding box's OK");
        ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->auctionClosed; }, 8000)) << ServerLog();
    }

    // Claims a total with the claim dialog.
    void Claim(int total)
    {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* dialog = dynamic_cast<ClaimDialog*>(d);
            ASSERT_TRUE(dialog);
            dialog->GetTricksBox()->SetSelection(total);
            wxCommandEvent chosen(wxEVT_RADIOBOX, ClaimDialog::ID_TRICKS);
            chosen.SetInt(total);
            chosen.SetEventObject(dialog->GetTricksBox());
            dialog->GetTricksBox()->GetEventHandler()->ProcessEvent(chosen);
            Pump(100);
            kestro::test::SaveScreenshot(dialog, total == 13 ? "claim_dialog_club" : "claim_dialog_concede");
            kestro::test::ExpectTextOffTheEdges(dialog, wxString::Format("the claim dialog at %d tricks", total));
            ASSERT_TRUE(kestro::test::PressButton(dialog, ClaimDialog::ID_OK));
        });
        Menu(ID_PLAYING_CLAIM);
        ASSERT_TRUE(answers.WaitDone(5000));
    }
};

TEST_F(ClubPlay, ALeaveOpinionAnUndoAndClaimsDeclinedAndAccepted)
{
    StartProgram();
    ServeAndSitSouth();
    if (HasFatalFailure())
        return;

    // Bob joins the table, takes west from the stand-in and drops out in the middle of the board.
    {
        RawPlayer bob;
        ASSERT_TRUE(bob.LogIn(server.Port(), "bob"));
        bob.Send(6, "newcomer");
        bob.Send(14, "newcomer|3");
        ASSERT_TRUE(PumpUntil([&] { return table()->GetPlayerName(CHAIR_WEST) == "bob"; }, 5000)) << ServerLog();
        // The report button unlocks after a countdown: one second here instead of ten.
        auto* handler =
            dynamic_cast<UserLeaveOpinionDialogHandler*>(main->GetServerRequest()->GetUserLeaveOpinionHandler());
        ASSERT_TRUE(handler);
        handler->countdownSeconds = 1;
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* opinion = dynamic_cast<UserLeaveTableOpinionDialog*>(d);
            ASSERT_TRUE(opinion);
            Pump(200);
            kestro::test::SaveScreenshot(opinion, "leave_opinion_club");
            kestro::test::ExpectTextOffTheEdges(opinion, "the question whether to report a player who left");
            ASSERT_TRUE(PumpUntil([&] { return opinion->GetReportButton()->IsEnabled(); }, 3000));
            ASSERT_TRUE(kestro::test::PressButton(opinion, UserLeaveTableOpinionDialog::ID_REPORT));
        });
        bob.Client().Close();
        ASSERT_TRUE(answers.WaitDone(20000)) << ServerLog();
    }
    ASSERT_TRUE(PumpUntil([&] { return ServerLogHas("'newcomer' reports 'bob' for leaving"); }, 5000)) << ServerLog();
    EXPECT_TRUE(PumpUntil(
        [&] { return Messages().Find("Your report of bob leaving the table has been received.") != wxNOT_FOUND; },
        5000))
        << Messages();
    EXPECT_EQ(table()->GetPlayerName(CHAIR_WEST), "Wout");

    // Boards until the member declares a grand slam (a stand-in partner may have bid it first).
    const User& me = core->GetOwnUser();
    for (int board = 0; board < 4; ++board) {
        BidGrandSlam();
        if (HasFatalFailure())
            return;
        if (game().currentHistory->declarer == me.seat)
            break;
        const int played = game().currentBoard->number;
        PlayBoards(ScoredBoards() + 1);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(PumpUntil([&] { return game().currentBoard && game().currentBoard->number != played; }, 10000))
            << "the next board";
    }
    ASSERT_EQ(game().currentHistory->declarer, me.seat) << ServerLog();
    const int boardNumber = game().currentBoard->number;

    // West leads; the member plays the dummy's card and east follows; the member takes it back.
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->cardsPlayed == 1; }, 5000)) << "the lead";
    ClickCard();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->cardsPlayed == 3; }, 5000)) << ServerLog();
    Menu(ID_PLAYING_UNDO);
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->cardsPlayed == 1; }, 5000)) << ServerLog();
    EXPECT_TRUE(ServerLogHas("undo agreed"));

    // All thirteen tricks claimed at the first trick: the stand-ins decline, and play goes on.
    Claim(13);
    ASSERT_TRUE(PumpUntil([&] { return Messages().Find("The claim is declined.") != wxNOT_FOUND; }, 5000))
        << Messages() << ServerLog();
    // Conceding the rest: both accept, and the board ends with no trick for the declarer.
    Claim(0);
    ASSERT_TRUE(
        PumpUntil([&] { return Messages().Find("The claim is accepted by both opponents.") != wxNOT_FOUND; }, 5000))
        << Messages() << ServerLog();
    const wxString notice = wxString::Format("Board %d, ", boardNumber);
    ASSERT_TRUE(PumpUntil([&] { return Messages().Find(notice) != wxNOT_FOUND; }, 10000)) << Messages();
    EXPECT_TRUE(ServerLogHas(" ended, contract 7")) << ServerLog();
    EXPECT_TRUE(ServerLogHas(", 0 tricks, north-south -")) << ServerLog();
    main->Raise();
    Pump(300);
    kestro::test::SaveScreenshot(main, "main_window_claim_accepted");
}

} // namespace

namespace {

// A member joins a stand-in table from the tables window and watches the stand-ins bid and play.
TEST_F(ClubPlay, AMemberWatchesAStandInTable)
{
    StartProgram();
    TablesFrame* tables = main->GetTablesFrame();
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShown() && tables->m_tables->GetItemCount() >= 3; }, 5000));
    ASSERT_TRUE(tables->m_tables->SelectId(101)) << "Robin's table";
    Pump(200);
    Click(tables->m_join, "Join Table");
    const User& me = core->GetOwnUser();
    ASSERT_TRUE(PumpUntil([&] { return me.locationState == LOCATION_TABLE_GUEST && table()->IsShownOnScreen(); }, 5000))
        << ServerLog();
    EXPECT_EQ(me.seat, CHAIR_VISITOR);
    // A double click in the middle of the table makes the visitor a spectator, who sees the hands.
    {
        if (tables->IsShown())
            tables->Close();
        main->Raise();
        Pump(300);
        // The middle of the cloth, where the tricks are played.
        const wxRect r = table()->playArea->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
        Pump(100);
        mouse.MouseDblClick();
    }
    ASSERT_TRUE(PumpUntil([&] { return me.seat == CHAIR_SPECTATOR; }, 5000)) << ServerLog();
    // The free seats fill, a board is dealt and the stand-ins play it card by card.
    ASSERT_TRUE(PumpUntil(
        [&] {
            return game().currentHistory && game().currentHistory->auctionClosed &&
                   game().currentHistory->cardsPlayed >= 6;
        },
        30000))
        << ServerLog();
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_FALSE(table()->GetPlayerName(Chair(seat)).empty()) << seat;
    EXPECT_EQ(table()->GetPlayerName(CHAIR_NORTH), "Robin");
    EXPECT_TRUE(table()->hand[CHAIR_WEST]->AreFacesShown());
    Pump(300);
    kestro::test::SaveScreenshot(main, "main_window_watching");
}

} // namespace

namespace {

// The host of a reserved table seats a member who joined it, from the user list's menu, and then
// follows that player.
TEST_F(ClubPlay, TheHostSeatsAMemberAndFollowsThePlayer)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ServeTable([](ServeTableDialog* serve) { serve->m_reservedSeating->SetValue(true); }));
    const User& me = core->GetOwnUser();
    ASSERT_TRUE(PumpUntil([&] { return me.locationState == LOCATION_TABLE_HOST; }, 5000)) << ServerLog();

    RawPlayer bob;
    ASSERT_TRUE(bob.LogIn(server.Port(), "bob"));
    bob.Send(6, "newcomer");
    UserListCtrl* users = main->GetUserList();
    ASSERT_TRUE(PumpUntil([&] { return users->FindRow("bob") >= 0; }, 5000)) << ServerLog();
    ASSERT_TRUE(users->SelectRow(users->FindRow("bob")));
    wxCommandEvent seatNorth(wxEVT_MENU, UserListCtrl::ID_SIT_NORTH);
    seatNorth.SetEventObject(users);
    users->GetEventHandler()->ProcessEvent(seatNorth);
    ASSERT_TRUE(PumpUntil([&] { return table()->GetPlayerName(CHAIR_NORTH) == "bob"; }, 5000)) << ServerLog();
    EXPECT_TRUE(ServerLogHas("'newcomer' assigned seat 0 to 'bob'"));

    // Following the player now at north.
    ASSERT_TRUE(users->SelectRow(users->FindRow("bob")));
    wxCommandEvent follow(wxEVT_MENU, UserListCtrl::ID_FOLLOW_PLAYER);
    follow.SetEventObject(users);
    users->GetEventHandler()->ProcessEvent(follow);
    EXPECT_TRUE(PumpUntil([&] { return Messages().Find("You are now following bob.") != wxNOT_FOUND; }, 5000))
        << Messages() << ServerLog();
    main->Raise();
    Pump(300);
    kestro::test::SaveScreenshot(main, "main_window_seat_assigned");
}

} // namespace
