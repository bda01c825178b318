// Claims in the main window: the declarer's claim through the claim dialog, the tournament's
// last seconds, an incoming claim announced to the table and put to the defenders, and the
// notices of the defenders' answers.
#include "appfixture.h"

#include <wx/radiobox.h>

#include <set>

#include "bidding/claimdialog.h"
#include "bidding/votes.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "lobby/lobbypanel.h"
#include "model/history.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"

namespace {

using apptest::AppTest;
using apptest::Fields;
using apptest::ScopedSound;

// The recording main window with its real claim dialog.
class ClaimFrame : public apptest::RecordingFrame
{
public:
    // Naming ClientFrame in the call skips the recording class's own version, so these tests run
    // the real offer with its modal dialog.
    void OfferClaim() override { ClientFrame::OfferClaim(); }
    // Picks out the recorded messages whose second field reads as the given number. Each match
    // comes back with all its fields, so a message's own arguments start at index 2. Messages that
    // are too short or have no number there are passed over.
    std::vector<std::vector<wxString>> SentWith(long code) const
    {
        std::vector<std::vector<wxString>> out;
        for (const wxString& message : sent) {
            const auto fields = Fields(message);
            long c = -1;
            if (fields.size() > 1 && fields[1].ToLong(&c) && c == code)
                out.push_back(fields);
        }
        return out;
    }
};

const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

class Claims : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        main = StartFrame(new ClaimFrame(), false);
        // This is the table name that the claim messages must carry in their third field.
        main->GetController()->host = "carla";
    }
    void TearDown() override
    {
        // An answered decline forgets any half-accepted claim of this test.
        if (main)
            main->ClaimResponse(0, 2, CHAIR_NONE);
        // Dropped before the base class tears down, so the fixture holds no pointer to a frame
        // that may be gone.
        main = nullptr;
        AppTest::TearDown();
    }

    Game& TheGame() { return core->GetGame(); }
    User& Me() { return core->GetOwnUser(); }
    // South declares four spades (dealer north), with the tricks won so far.
    void SouthPlaysFourSpades(int southTricks = 0, int westTricks = 0)
    {
        ASSERT_TRUE(TheGame().StartBoard(1, 1, 3, CHAIR_NORTH, 1, kDeal));
        TheGame().NotifyBoardChanged();
        // The calls go round from the dealer: North 81, East 81, South 44, then 81 from West,
        // North and East. Those last three end the auction with South as declarer.
        for (int code : {81, 81, 44, 81, 81, 81})
            ASSERT_TRUE(TheGame().AcceptBid(Bid(code), TheGame().nextToBid)) << code;
        ASSERT_EQ(TheGame().currentHistory->declarer, CHAIR_SOUTH);
        // The trick counts are written straight into the history and no card is played. What
        // remains is 13 less both counts: 8 and 1 leave 4 tricks, so South can reach at most 12.
        TheGame().currentHistory->tricksNS = southTricks;
        TheGame().currentHistory->tricksEW = westTricks;
    }
    wxString Lines() const { return main->GetCommunicationPanel()->GetHistory()->GetValue(); }
    // Takes the chat text added since mark, which must be the length of Lines() read beforehand.
    // The result is empty when nothing was added.
    wxString NewLines(size_t mark) const { return Lines().Mid(mark); }
    ActivityFrontPanel* Front() { return main->GetLobbyPanel()->GetActivityPanel(); }

    ClaimFrame* main = nullptr;
};

TEST_F(Claims, TheDeclarerClaimsThroughTheDialogWithAFreshIdFrom1To1000)
{
    // Nothing happens while the game does not allow the user to claim: no dialog opens.
    Me().seat = CHAIR_SOUTH;
    // At this point the board has no auction yet, so even the later declarer cannot claim. The
    // second attempt has a contract, but the user sits East as a defender.
    ASSERT_TRUE(TheGame().StartBoard(1, 1, 3, CHAIR_NORTH, 1, kDeal));
    main->OfferClaim();
    SouthPlaysFourSpades(8, 1);
    Me().seat = CHAIR_EAST;
    main->OfferClaim();
    // Runs whatever was put off to the event queue, so that a late dialog or message would show up
    // before the check.
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_TRUE(main->SentWith(20).empty());

    // Cancel sends nothing.
    Me().seat = CHAIR_SOUTH;
    {
        // The answers must be scripted before OfferClaim, because a modal dialog holds that call
        // until something ends it.
        kestro::test::ModalAnswerer answers;
        answers.ThenPress(ClaimDialog::ID_CANCEL);
        main->OfferClaim();
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_TRUE(main->SentWith(20).empty());

    // OK sends the table's name, the chosen total and the claim id.
    std::set<long> ids;
    // Eight claims are made because one draw says nothing about randomness. The last check fails
    // only if all eight ids are equal.
    for (int round = 0; round < 8; ++round) {
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            auto* claim = dynamic_cast<ClaimDialog*>(dialog);
            ASSERT_NE(claim, nullptr);
            EXPECT_EQ(claim->GetParent(), main);
            // With one trick lost, the highest total is 13 - 1 = 12, and the dialog opens with it
            // selected. The message later carries the same 12, so the selection index equals the
            // total claimed.
            EXPECT_EQ(claim->GetTricksBox()->GetSelection(), 12);
            kestro::test::PressButton(dialog, ClaimDialog::ID_OK);
        });
        main->OfferClaim();
        EXPECT_TRUE(answers.WaitDone());
    }
    const auto claims = main->SentWith(20);
    ASSERT_EQ(claims.size(), 8u);
    for (const auto& fields : claims) {
        // After the leading field and the code 20 come the table name, the total and the claim id.
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[2], "carla");
        EXPECT_EQ(fields[3], "12");
        long id = 0;
        ASSERT_TRUE(fields[4].ToLong(&id));
        EXPECT_GE(id, 1);
        EXPECT_LE(id, 1000);
        ids.insert(id);
    }
    EXPECT_GT(ids.size(), 1u) << "the ids are drawn, not fixed";
}

TEST_F(Claims, InTheLastTwentySecondsOfATournamentRoundTheClaimIsRefused)
{
    Me().seat = CHAIR_SOUTH;
    SouthPlaysFourSpades();
    // The limit is inclusive: 20 seconds refuses and 21 allows. The last two rows show that it
    // holds for tournaments only, since a competition with 5 seconds and a teams match with 0
    // still open the dialog.
    const struct {
        int type;
        int seconds;
        bool dialog;
    } cases[] = {{ACTIVITY_TOURNAMENT, 20, false},
                 {ACTIVITY_TOURNAMENT, 21, true},
                 {ACTIVITY_TOURNAMENT, 0, false},
                 {ACTIVITY_COMPETITION, 5, true},
                 {ACTIVITY_TEAMS, 0, true}};
    for (const auto& c : cases) {
        config->CurrentActivity.type = c.type;
        Front()->StartCountdown(c.seconds, "round");
        kestro::test::ModalAnswerer answers;
        // Both outcomes open a modal window, either the claim dialog or the refusal message, so
        // each needs a scripted answer before OfferClaim is called.
        if (c.dialog)
            answers.ThenPress(ClaimDialog::ID_CANCEL);
        else
            answers.ThenEnd(4);
        main->OfferClaim();
        ASSERT_TRUE(answers.WaitDone());
        // Exactly one window means that a refusal is not followed by the claim dialog.
        ASSERT_EQ(answers.Seen().size(), 1u);
        if (c.dialog)
            EXPECT_EQ(answers.Seen()[0].title, "Claiming") << c.type << " " << c.seconds;
        else
            EXPECT_TRUE(answers.Seen()[0].text.Contains("It's not possible to claim just before the end of the round."))
                << c.type << " " << c.seconds << ": " << answers.Seen()[0].text;
    }
    config->CurrentActivity.type = ACTIVITY_NONE;
    Front()->StartCountdown(-1, wxString());
    EXPECT_TRUE(main->SentWith(20).empty());
}

TEST_F(Claims, AnIncomingClaimIsAnnouncedAndPutToTheDefendersOnly)
{
    ScopedSound sound;
    config->Beep1 = true;
    const struct {
        int seat;
        bool notice;
        bool window;
    } cases[] = {
        {CHAIR_NORTH, true, false},     // dummy
        {CHAIR_SOUTH, true, false},     // the declarer
        {CHAIR_EAST, true, true},       // left-hand opponent
        {CHAIR_WEST, true, true},       // right-hand opponent
        {CHAIR_SPECTATOR, true, false}, //
        {CHAIR_VISITOR, false, false},  // ignores claims entirely
    };
    // South has 9 tricks and the defenders 2, which leaves 2 to play. The second argument of Claim
    // is a final total: 11 claims both, 10 claims one of the two, and 9 concedes the rest.
    SouthPlaysFourSpades(9, 2);
    int claimId = 100;
    for (const auto& c : cases) {
        Me().seat = Chair(c.seat);
        // Removes the previous case's window at once, so that a window found after Claim belongs
        // to this case.
        if (ClaimResponseFrame* open = main->GetClaimResponse())
            kestro::test::DestroyNow(open);
        // Back to the value for no claim, so that the visitor's case can show that the id stays
        // untouched.
        TheGame().claimId = -1;
        sound.played.clear();
        const size_t mark = Lines().size();
        // The id goes up before each call, so every case has its own and a leftover from an
        // earlier case cannot match.
        main->Claim(++claimId, 11);
        const wxString added = NewLines(mark);
        if (c.notice) {
            EXPECT_TRUE(added.Contains("Declarer claims all remaining tricks for 4")) << c.seat << ": " << added;
            EXPECT_EQ(TheGame().claimId, claimId) << c.seat;
        } else {
            EXPECT_TRUE(added.empty()) << c.seat << ": " << added;
            EXPECT_EQ(TheGame().claimId, -1) << c.seat;
        }
        ClaimResponseFrame* window = main->GetClaimResponse();
        EXPECT_EQ(window != nullptr, c.window) << c.seat;
        // The sound goes with the window: one for each defender, none for those who only get the
        // chat line.
        EXPECT_EQ(sound.played.size(), c.window ? 1u : 0u) << c.seat;
        if (window) {
            EXPECT_EQ(window->GetParent(), main);
            EXPECT_TRUE(window->IsShown());
            EXPECT_EQ(window->GetClaimId(), claimId);
            EXPECT_TRUE(window->GetClaimText().StartsWith("Declarer claims all remaining tricks for 4"));
        }
    }
    // Fewer than all remaining tricks, and a concession.
    Me().seat = CHAIR_EAST;
    main->Claim(7, 10);
    EXPECT_TRUE(main->GetClaimResponse()->GetClaimText().StartsWith("Declarer claims 1 of 2 remaining tricks for 4"))
        << main->GetClaimResponse()->GetClaimText();
    main->Claim(8, 9);
    EXPECT_TRUE(main->GetClaimResponse()->GetClaimText().StartsWith("Declarer concedes all remaining tricks for 4"));
    // Lets the replaced window lay itself out and paint before the screenshot and the edge check.
    kestro::test::Pump(100);
    kestro::test::SaveScreenshot(main->GetClaimResponse(), "claim_response_in_main_window");
    kestro::test::ExpectTextOffTheEdges(main->GetClaimResponse(), "the claim response window");
}

TEST_F(Claims, AClaimWithoutABoardInPlayIsIgnored)
{
    Me().seat = CHAIR_EAST;
    // The fixture starts no board by itself, and this test depends on that.
    ASSERT_EQ(TheGame().currentHistory, nullptr);
    const size_t mark = Lines().size();
    main->Claim(5, 13);
    EXPECT_TRUE(NewLines(mark).empty());
    EXPECT_EQ(main->GetClaimResponse(), nullptr);
    EXPECT_EQ(TheGame().claimId, -1);
}

TEST_F(Claims, ASecondClaimReplacesTheWindowAndTheAnswerGoesToTheServer)
{
    Me().seat = CHAIR_WEST;
    SouthPlaysFourSpades(5, 3);
    main->Claim(11, 10);
    // A weak reference turns null when its window is destroyed, so the old window can be watched
    // without a dangling pointer.
    wxWeakRef<wxWindow> first(main->GetClaimResponse());
    ASSERT_TRUE(first);
    main->Claim(12, 9);
    ClaimResponseFrame* second = main->GetClaimResponse();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(static_cast<wxWindow*>(second), first.get());
    // The replaced window may be destroyed only once events are handled, hence the wait.
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !first; })) << "the first window goes without an answer";
    EXPECT_EQ(second->GetClaimId(), 12);
    // Code 21 is the answer to a claim; replacing a window must not send one for the first claim.
    EXPECT_TRUE(main->SentWith(21).empty());

    wxWeakRef<wxWindow> alive(second);
    ASSERT_TRUE(kestro::test::PressButton(second, ClaimResponseFrame::ID_ACCEPT));
    const auto answers = main->SentWith(21);
    ASSERT_EQ(answers.size(), 1u);
    // The answer names the second claim's id, followed by 1 for accepted.
    EXPECT_EQ(answers[0][2], "12");
    EXPECT_EQ(answers[0][3], "1");
    // The frame lets go of the window at once, while its destruction may follow later.
    EXPECT_EQ(main->GetClaimResponse(), nullptr);
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !alive; }));
}

TEST_F(Claims, TheDefendersAnswersBecomeNotices)
{
    Me().seat = CHAIR_EAST;
    SouthPlaysFourSpades(5, 3);
    // Acceptances are counted per claim id. The second 1 for claim 21 makes it both opponents,
    // while 22 and 23 each start again at one. Answers 3 and 0 add no line, and the decline (2)
    // clears the count, so the last 1 for claim 23 again reads as one opponent.
    const struct {
        int id;
        int answer;
        const char* text; // nullptr: no line
    } answers[] = {
        {21, 1, "The claim is accepted by one of the opponents."},
        {21, 1, "The claim is accepted by both opponents."},
        {22, 1, "The claim is accepted by one of the opponents."},
        {23, 1, "The claim is accepted by one of the opponents."},
        {23, 3, nullptr},
        {23, 0, nullptr},
        {23, 2, "The claim is declined."},
        {23, 1, "The claim is accepted by one of the opponents."},
    };
    for (const auto& a : answers) {
        const size_t mark = Lines().size();
        main->ClaimResponse(a.id, a.answer, CHAIR_WEST);
        const wxString added = NewLines(mark);
        if (a.text) {
            EXPECT_TRUE(added.Contains(a.text)) << a.id << " " << a.answer << ": " << added;
            // The line break at the end is trimmed first, so any break still counted would mean a
            // second line.
            EXPECT_EQ(wxString(added).Trim(true).Trim(false).Freq('\n'), 0) << "one line";
        } else {
            EXPECT_TRUE(added.empty()) << a.id << " " << a.answer << ": " << added;
        }
    }

    // A decline closes the open window only when it is that claim's.
    main->Claim(30, 13);
    wxWeakRef<wxWindow> window(main->GetClaimResponse());
    ASSERT_TRUE(window);
    main->ClaimResponse(29, 2, CHAIR_WEST);
    // Gives a wrongly triggered close the chance to take effect before the window is checked.
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_TRUE(window);
    EXPECT_NE(main->GetClaimResponse(), nullptr);
    main->ClaimResponse(30, 2, CHAIR_WEST);
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !window; }));
    EXPECT_EQ(main->GetClaimResponse(), nullptr);
    EXPECT_TRUE(main->SentWith(21).empty()) << "the partner's decline answers nothing for this user";
}

// The table's votes reach the table controller's vote controller, whose questions open over the
// table panel; leaving the table forgets them.
TEST_F(Claims, TheTablesVotesAreAskedOverTheTablePanelUntilTheUserLeaves)
{
    auto* votes = dynamic_cast<TableVoteController*>(main->GetVoteController());
    ASSERT_NE(votes, nullptr);
    // The frame and the table controller must hand out the same object, or votes would be added to
    // one and forgotten by the other.
    EXPECT_EQ(static_cast<VoteController*>(votes), main->GetController()->GetVoteController());
    Me().seat = CHAIR_SOUTH;
    main->ShowTableView(true);
    Vote vote;
    vote.id = 4;
    vote.type = VOTE_KEEP_TABLE_BY_PARTNER;
    vote.requesterSeat = CHAIR_NORTH;
    vote.requesterName = "nina";
    vote.needsAnswer = true;
    votes->AddVote(vote);
    wxWeakRef<wxWindow> window(votes->GetShownWindow());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetParent(), main->GetController()->GetTablePanel());
    // Hiding the table view counts as leaving: the open question goes unanswered and no vote stays
    // open.
    main->ShowTableView(false);
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !window; }));
    EXPECT_EQ(votes->OpenCount(), 0u);
}

} // namespace
