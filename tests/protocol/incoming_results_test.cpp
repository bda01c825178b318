// Tournaments, team matches, board results and the club's competitions.
#include <gtest/gtest.h>

#include "incoming_fixture.h"
#include "model/cboard.h"
#include "model/competition.h"
#include "model/competitionevaluation.h"
#include "model/competitionresultentry.h"
#include "model/history.h"
#include "model/tournament.h"

namespace {

// Sends result and tournament messages as raw text, then checks both the calls that reach the
// frame and the records left in core. Tournament messages fill records found by id, history and
// board results fill the boards of core.game, and competition messages fill periods first and then
// the rows inside them. Many tests send a message that must be ignored before one that must work,
// so the order of the lines within a test matters.
class ResultMessagesTest : public IncomingTest
{
protected:
    using Log = std::vector<std::string>;
    // Creates the record when it is missing, so even reading through it changes core.tournaments.
    // Checks that a tournament is absent must look at records directly.
    Tournament& T(int id) { return *core.tournaments.GetOrCreate(id); }
};

TEST_F(ResultMessagesTest, TournamentInformation)
{
    // Twenty fields follow the message number: the 9th is boardsPerRound, the 11th the start, the
    // 16th the director and the 20th partnershipState.
    const std::string twenty = "1008|5|55|Cup|10|2|1|0|6|4|900|2026-12-16 20:00:00|3600|1|1|8|dir|note|0|carl|2";
    // A value set beforehand, so that a reader overwriting the missing field with a default would
    // show.
    T(5).paymentMode = 9;
    EXPECT_EQ(Reactions(twenty), (Log{"ShowTournamentInfo|5"}));
    EXPECT_EQ(T(5).name, "Cup");
    EXPECT_EQ(T(5).boardsPerRound, 4);
    EXPECT_EQ(T(5).start.GetHour(), 20);
    EXPECT_EQ(T(5).director, "dir");
    EXPECT_EQ(T(5).partnershipState, 2);
    EXPECT_EQ(T(5).paymentMode, 9) << "twenty fields leave the payment mode";
    // The 21st field, 3, is the payment mode; the record separator ends it, and the 1 behind it
    // does not become part of it.
    Receive(twenty + "|3#1");
    EXPECT_EQ(T(5).paymentMode, 3);
    // This message stops after the date, and text that is no date leaves the start invalid.
    Receive("1008|6|55|Cup|10|2|1|0|6|4|900|not a date");
    EXPECT_FALSE(T(6).start.IsValid());
}

TEST_F(ResultMessagesTest, CurrentTournamentParametersAndStatus)
{
    // The current activity (7) has no tournament: ignored.
    EXPECT_TRUE(Reactions("48|1|2|1|0|6|4|900|2026-12-16 20:00:00|1|8").empty());
    EXPECT_TRUE(Reactions("46|2").empty());
    // Must come before T(7), which adds a record itself; it shows that ignored messages create
    // none.
    EXPECT_TRUE(core.tournaments.records.empty());
    T(7);
    EXPECT_TRUE(Reactions("47|7|1").empty()) << "a tournament known by its id only is asked nothing about";
    // The record for activity 7 now exists, so the message is applied to it; the tournament's own
    // id is not in the message, 55 being its secondId.
    EXPECT_EQ(Reactions("48|55|2|1|0|6|4|900|2026-12-16 20:00:00|1|8"), (Log{"UpdateTournamentControls"}));
    EXPECT_EQ(Reactions("47|7|1"), (Log{"TournamentParticipate|7|1"})) << "its parameters describe it";
    EXPECT_EQ(T(7).secondId, 55);
    EXPECT_EQ(T(7).levelTo, 8);
    EXPECT_EQ(Reactions("46|2"), (Log{"UpdateTournamentControls"}));
    EXPECT_EQ(T(7).status, 2);
}

TEST_F(ResultMessagesTest, RegistrationAndPartnership)
{
    // Tournament 5 is described; 8 and 9 are only named by a partnership request and a
    // registration state, which make a record without any of the details a question names.
    Receive("1008|5|55|Cup|10|2|1|0|6|4|900|2026-12-16 20:00:00|3600|1|1|8|dir|note|0||1");
    // The rows run in order on shared state: 1032 and 1003 make the bare records 8 and 9 just
    // before the questions about them are dropped.
    const struct {
        std::string message;
        Log expected;
    } rows[] = {
        {"1003|5|3|carl|2", {"UpdateRegistrationState|5"}},
        {"47|5|2", {"TournamentParticipate|5|2"}},
        // Without a tournament the client knows, or with a kind it cannot word: nothing is asked.
        {"47|999|2", {}},
        {"47", {}},
        {"47|5|0", {}},
        {"47|5|9", {}},
        // A tournament the server has not described is not known, whatever records other messages made.
        {"1032|8|Stray|2026-12-16 20:00:00|carl|3", {"AskPartnerPayment|8|carl|3"}},
        {"47|8|1", {}},
        {"1003|9|3|carl|2", {"UpdateRegistrationState|9"}},
        {"47|9|1", {}},
        {"1009|5|anna|bert|carl", {"UpdateTournamentInfoFrame|5|anna|bert|carl|3"}},
        {"1009|5", {"UpdateTournamentInfoFrame|5|0"}},
        {"1009|5|anna#bert", {"UpdateTournamentInfoFrame|5|anna|1"}},
        {"1009|5|anna|", {"UpdateTournamentInfoFrame|5|anna|1"}},
        {"1032|5|Cup|2026-12-16 20:00:00|carl|3", {"AskPartnerPayment|5|carl|3"}},
        {"1033|5|Cup|2026-12-16 20:00:00|carl|1", {"ShowPartnershipRequestResult|5|carl|1"}},
        {"1019|HS|AS|Home|Away", {"SetTeamNames|HS|Home|AS|Away"}},
        {"1012|3|-2", {"SetMatchCarryover|3|-2"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
    // The six are 47|999|2, the bare 47, kinds 0 and 9 for tournament 5, and the questions about 8
    // and 9.
    EXPECT_EQ(log.LinesStartingWith("CMD_TOURNAMENT_PARTICIPATE").size(), 6u) << "each dropped question is logged";
    // Looking up an unknown tournament for a question must not create it.
    EXPECT_EQ(core.tournaments.records.count(999), 0u);
    EXPECT_EQ(T(5).partner, "carl");
    // The 2 comes from 1003|5|3|carl|2; the later 1032 and 1033 rows for tournament 5 end in 3 and
    // 1 and leave it alone.
    EXPECT_EQ(T(5).paymentMode, 2);
    EXPECT_EQ(T(5).partnershipState, 3);
}

// Four spades by north making ten tricks, with its auction and no play.
const char kResult[] = "|nn|ee|ss|ww|0|441|1|10|420|60|40|441811811811||1";

TEST_F(ResultMessagesTest, HistoryResultByActivityType)
{
    EXPECT_EQ(Reactions(std::string("41|0|40|3") + kResult), (Log{"OnHistoryResult|40|3|0"}));
    History* h = core.game.FindBoard(40)->FindHistory(3);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->declarerName, "nn");
    // The first two digits of 441 are the internal code 44; the third is not part of it. In the
    // same way 811 becomes 81, a pass.
    EXPECT_EQ(h->contract.GetInternalCode(), 44);
    EXPECT_EQ(h->tricksNS, 10);
    EXPECT_EQ(h->resultEW, 40);
    // Only four calls were sent, yet entry 4 is read below: it must exist and has level 0.
    ASSERT_GE(h->auction.size(), 5u);
    EXPECT_EQ(h->auction[0].GetInternalCode(), 44);
    EXPECT_EQ(h->auction[3].GetInternalCode(), 81);
    EXPECT_EQ(h->auction[4].level, 0);
    EXPECT_EQ(h->scoreStatus, 1);
    // This message ends with the score status and has no room field, so the room stays 0.
    EXPECT_EQ(h->closedRoom, 0);

    config->CurrentActivity.type = ACTIVITY_TEAMS; // a team match carries the room
    EXPECT_EQ(Reactions(std::string("41|1|40|4") + kResult + "|1"), (Log{"OnHistoryResult|40|4|1"}));
    EXPECT_EQ(core.game.FindBoard(40)->FindHistory(4)->closedRoom, 1);
    config->CurrentActivity.type = ACTIVITY_VUGRAPH;
    Receive(std::string("41|1|40|5") + kResult + "|1");
    EXPECT_EQ(core.game.FindBoard(40)->FindHistory(5)->closedRoom, 1);
}

TEST_F(ResultMessagesTest, TheLiveBoardIsNeverOverwritten)
{
    std::string deal;
    for (int i = 1; i <= 52; ++i)
        deal += static_cast<char>('A' + i);
    Receive("10|2|40|1|7|" + deal + "|0|1");
    // Board 40 is the one being played, so a result for it is dropped without a notification.
    EXPECT_TRUE(Reactions(std::string("41|0|40|3") + kResult).empty());
    EXPECT_TRUE(Reactions("1001|40|0|1|7|0|1|" + deal + "|1|0").empty());
    // The single history is that of the live board; result 3 was not added next to it.
    EXPECT_EQ(core.game.currentBoard->histories.size(), 1u);
}

TEST_F(ResultMessagesTest, BoardResults)
{
    std::string deal;
    for (int i = 1; i <= 52; ++i)
        deal += static_cast<char>('A' + i);
    // The 3 after the board id is the user's own result. After the datum score 130 each result
    // takes eleven fields, the first from 2 to 1 and the second from 3 to 2.
    EXPECT_EQ(Reactions("1001|40|3|1|7|0|1|" + deal + "|1|130|2|nn|441|1|0|10|420|60|40|O|1|3|ee|0|1|-1|0|0|0|0||2"),
              (Log{"OnBoardResult|40"}));
    CBoard* board = core.game.FindBoard(40);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->number, 7);
    EXPECT_EQ(board->datumScore, 130);
    EXPECT_EQ(board->hands[0][0].GetIndex(), 1);
    History* two = board->FindHistory(2);
    History* three = board->FindHistory(3);
    ASSERT_TRUE(two && three);
    EXPECT_EQ(board->liveHistory, three) << "the user's own result";
    EXPECT_EQ(two->declarerName, "nn");
    EXPECT_EQ(two->tricksNS, 10);
    // The lead is the letter O, and 'O' - 'A' is 14.
    EXPECT_EQ(two->GetOpeningLead().GetIndex(), 14);
    EXPECT_EQ(three->GetOpeningLead().GetIndex(), 0) << "an empty lead leaves the first trick empty";
    EXPECT_EQ(three->scoreStatus, 2);

    // A deal of the wrong length is refused and reported; the results are still read.
    Sent();
    // Three letters are no deal, but reading goes on behind that field, so result 5 is still
    // stored.
    EXPECT_EQ(Reactions("1001|41|0|1|8|0|1|ABC|1|0|5|nn|441|1|0|10|420|60|40||1"), (Log{"OnBoardResult|41"}));
    EXPECT_TRUE(SentContains("The client received unexpected data."));
    EXPECT_TRUE(core.game.FindBoard(41)->FindHistory(5));
    // A separator right before the end makes no result 0.
    Receive("1001|42|0|1|8|0|1|" + deal + "|1|0|5|nn|441|1|0|10|420|60|40||1|");
    EXPECT_TRUE(core.game.FindBoard(42)->FindHistory(5));
    // Reading goes on while fields remain, so the empty field after the last separator could
    // otherwise be taken for a result with id 0.
    EXPECT_FALSE(core.game.FindBoard(42)->FindHistory(0));
}

TEST_F(ResultMessagesTest, ErasingAndSearching)
{
    core.game.NewHistoryBoard(40)->GetHistory(3);
    // The misses come first, a wrong result on the right board and then a wrong board, while there
    // is still something to erase.
    EXPECT_TRUE(Reactions("1011|40|4").empty());
    EXPECT_TRUE(Reactions("1011|41|3").empty());
    EXPECT_EQ(Reactions("1011|40|3"), (Log{"OnHistoryErase|40|3"}));
    EXPECT_TRUE(Reactions("1010|41").empty());
    // Erasing its only result has left the board itself in place, so this message still finds it.
    EXPECT_EQ(Reactions("1010|40"), (Log{"OnBoardErase|40"}));
    // Passed on even after the erase message for board 40: the fields go to the frame without
    // needing the board.
    EXPECT_EQ(Reactions("1031|40|bert|-2"), (Log{"OnHistoryByPlayerName|40|bert|-2"}));
}

TEST_F(ResultMessagesTest, CompetitionPeriodsAndRows)
{
    // Each record after a # starts with the competition kind and the period id. The date "-" does
    // not parse, but its period is kept.
    Receive("1027#1|10|1|4|2026-12-16 20:00:00#2|11|0|3|-#3|12|0|1|x");
    Competition& pairs = request.GetCompetition(1);
    Competition& butler = request.GetCompetition(2);
    // Asserted before the subscript, because operator[] on a missing key would insert an empty
    // entry and the next line would dereference it.
    ASSERT_EQ(pairs.evaluations.count(10), 1u);
    EXPECT_EQ(pairs.evaluations[10]->outcome, 1);
    EXPECT_TRUE(pairs.evaluations[10]->date.IsValid());
    ASSERT_EQ(butler.evaluations.count(11), 1u);
    EXPECT_FALSE(butler.evaluations[11]->date.IsValid());
    EXPECT_EQ(pairs.evaluations.size() + butler.evaluations.size(), 2u) << "kind 3 is ignored";

    // Only the first of the three rows has a home: the second is of kind 3 and the third names
    // period 99, which was never sent.
    Receive("1026#1|10|0|77|7|0|441|1|10|5432|0|1|0|1#3|10|0|78|7|0|441|1|10|5432|0|1|0|1#2|99|0|79|7|0|441|1|10|5432|"
            "0|1|0|1");
    ASSERT_EQ(pairs.evaluations[10]->entries.size(), 1u);
    CompetitionResultEntry* row = pairs.evaluations[10]->entries.begin()->second;
    EXPECT_EQ(row->resultId, 77);
    EXPECT_EQ(row->score, 5432);
    EXPECT_EQ(row->contract.GetInternalCode(), 44);
    EXPECT_TRUE(row->reviewable);
    EXPECT_TRUE(row->counted);
    // No field of this row is 2, so the value is not a plain copy of one.
    EXPECT_EQ(row->automatic, 2);
    EXPECT_TRUE(butler.evaluations[11]->entries.empty()) << "a row for a period that is not there is dropped";
}

} // namespace
