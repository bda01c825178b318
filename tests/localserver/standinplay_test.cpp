// The stand-ins at a member's table, over raw sockets: claims judged by the cards, play that keeps
// what the cards are worth at the table and in the field, and calls and cards at a pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "handtext.h"
#include "localserver/localserver.h"
#include "localserver/rawplayer.h"
#include "localserver/standin.h"

using namespace localserver;

namespace {

// A heart slam for south: AKQJ85 opposite 97 with the suit 4-1 (east T643), and the other
// suits' aces and kings: twelve tricks as the cards lie, the spade two the only loser, but eleven
// when the hearts break 5-0.
const Deal kLongSuit = handtext::DealOf("543.97.5432.5432", "QJT9.T643.QJT.QJ", "AK2.AKQJ85.AK.AK", "876.2.9876.T9876");
// Four spades for south with 25 points and nine trumps; double dummy ten tricks, where the plain
// rule takes eight.
const Deal kFourSpades =
    handtext::DealOf("AJ8632.AJ.7.Q862", "Q94.KQ.AQT985.97", "K75.7653.K64.AK4", "T.T9842.J32.JT53");

std::string DealString(const Deal& deal)
{
    return DealText(deal, {true, true, true, true});
}

class StandInTable : public ::testing::Test
{
protected:
    void Start(ServerOptions options)
    {
        options.seed = 5;
        server.SetOptions(options);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(ann.LogIn(server.Port(), "ann"));
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& line : server.LogLines())
                std::printf("%s\n", line.c_str());
    }
    // Ann serves a table with this deal and sits at `seat`; the stand-ins take the other seats and
    // the board is dealt.
    void ServeAndSit(const Deal& deal, int seat)
    {
        ASSERT_TRUE(server.QueueDeal(DealString(deal)));
        ann.Send(12, "0|1|1|1|0|12|8|0|0|Evening|0");
        ASSERT_EQ(ann.Until(17).code, 17);
        ann.Send(14, "ann|" + std::to_string(seat));
        ASSERT_EQ(ann.Until(10).code, 10) << "the board is dealt";
    }
    // The next message that is neither an ACK nor a hand shown.
    ServerMessage NextEvent()
    {
        for (;;) {
            ServerMessage m = ann.NextReply();
            if (m.code != 13)
                return m;
        }
    }
    LocalServer server;
    RawPlayer ann;
};

// The declarer claims after the opening lead, with the lead still on the table: the stand-in
// defenders judge from the declarer's seat, so they decline twelve, which makes as the cards lie
// but not on a 5-0 heart break, and accept eleven (the old count of cards that beat every
// outstanding card saw ten tricks and declined it).
TEST_F(StandInTable, ClaimsAreJudgedOnEveryLieTheDeclarerCannotSee)
{
    Start(ServerOptions());
    ServeAndSit(kLongSuit, 2);
    // North and east pass (the stand-ins without their system pass); south bids six no trump.
    ann.Send(1, "ann|2|651");
    ServerMessage lead;
    while ((lead = NextEvent()).code == 1) {
    }
    ASSERT_EQ(lead.code, 11) << lead.text;
    ASSERT_EQ(lead.fields[1], "3") << "west leads";

    ann.Send(20, "ann|13|41");
    EXPECT_EQ(ann.Until(21).text, "21|41|2|3") << "west declines thirteen";
    ann.Send(20, "ann|12|42");
    EXPECT_EQ(ann.Until(21).text, "21|42|2|3") << "west declines twelve";
    // The worker judges the claim: a keep-alive sent after it is answered first.
    ann.Send(20, "ann|11|43");
    const int keepAlive = ann.Send(4, "0|0");
    EXPECT_EQ(ann.Until(21).text, "21|43|1|3");
    EXPECT_NE(std::find(ann.Skipped().begin(), ann.Skipped().end(), "0|" + std::to_string(keepAlive)),
              ann.Skipped().end())
        << "the keep-alive's answer came before the claim's";
    EXPECT_EQ(ann.NextReply().text, "21|43|1|1") << "east accepts eleven too";
    EXPECT_EQ(ann.NextReply().text, "23") << "the board ends";
    const auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].declarerTricks, 11);
    EXPECT_EQ(boards[0].scoreNS, -50);
}

// Ann is north, the dummy; south declares four spades and every card is a stand-in's. The
// contract makes, and every table of the field plays the board out and is scored by its contract
// and its tricks.
TEST_F(StandInTable, TheStandInsMakeWhatTheCardsAreWorthAtTheTableAndInTheField)
{
    ServerOptions options;
    options.naturalStandIns = true;
    Start(options);
    // East passes, south opens a spade, west passes; ann raises to game; all pass.
    server.ScriptRobotCalls({kPass, 141, kPass, kPass, kPass, kPass});
    ServeAndSit(kFourSpades, 0);
    ann.Send(1, "ann|0|811");
    ASSERT_EQ(ann.Until(1).text, "1|ann|0|0|811");
    ASSERT_EQ(ann.Until(1).text, "1|ann|0|1|811");
    ASSERT_EQ(ann.Until(1).text, "1|ann|0|2|141");
    ASSERT_EQ(ann.Until(1).text, "1|ann|0|3|811");
    ann.Send(1, "ann|0|441");
    const ServerMessage result = ann.Until(1001);
    ASSERT_EQ(result.code, 1001);
    const auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].contract, 441);
    EXPECT_EQ(boards[0].declarer, 2);
    EXPECT_EQ(boards[0].declarerTricks, 10) << "four spades makes";

    // The results: nine fields of the board, then eleven of each table's result.
    ASSERT_EQ(result.fields.size(), 9u + 4 * 11) << result.text;
    for (size_t at = 9 + 11; at + 11 <= result.fields.size(); at += 11) {
        const int contract = std::stoi(result.fields[at + 2]), penalty = std::stoi(result.fields[at + 3]);
        const int declarer = std::stoi(result.fields[at + 4]), tricks = std::stoi(result.fields[at + 5]);
        if (contract == kPass)
            continue;
        // The contract's auction: the declarer names it, doubled as it was.
        Auction auction(declarer);
        auction.Add(contract);
        if (penalty >= 2)
            auction.Add(kDouble);
        if (penalty == 3)
            auction.Add(kRedouble);
        EXPECT_EQ(std::stoi(result.fields[at + 6]), NorthSouthScore(auction, tricks, 1))
            << "contract " << contract << " by seat " << declarer << ", " << tricks << " tricks";
        EXPECT_NE(result.fields[at + 9], "") << "the lead";
    }
}

// With a pace, ann as the dummy sees the stand-ins' calls and cards one at a time: a message of
// her own is answered before the next card comes. By the server's clock every call and card
// comes at least the pace after the table's last move, and the lead to a new trick at least the
// pause after a complete trick.
TEST_F(StandInTable, AtAPaceTheDummySeesTheCardsComeOneByOne)
{
    ServerOptions options;
    options.standInPace = std::chrono::milliseconds(100);
    options.trickPause = std::chrono::milliseconds(250);
    Start(options);
    server.ScriptRobotCalls({kPass, 141, kPass, kPass, kPass, kPass});
    ServeAndSit(kFourSpades, 0);
    ann.Send(1, "ann|0|811");
    for (int call = 0; call < 4; ++call)
        ASSERT_EQ(ann.Until(1).code, 1);
    ann.Send(1, "ann|0|441");
    ASSERT_EQ(ann.Until(1).code, 1) << "ann's own call";

    std::vector<int> seats;
    for (int card = 0; card < 6; ++card) {
        ServerMessage m;
        while ((m = NextEvent()).code == 1) {
        }
        ASSERT_EQ(m.code, 11) << m.text;
        seats.push_back(std::stoi(m.fields[1]));
        const int sequence = ann.Send(4, "0|0");
        ServerMessage answer;
        while ((answer = ann.Next()).code == 13) {
        }
        ASSERT_EQ(answer.text, "0|" + std::to_string(sequence)) << "card " << card << " came alone";
    }
    EXPECT_EQ(std::vector<int>(seats.begin(), seats.begin() + 4), (std::vector<int>{3, 0, 1, 2}))
        << "west leads, then the dummy's card, east's and south's";

    // The waits the server logged, call by call and card by card.
    std::vector<long> calls, cards;
    for (const std::string& line : server.LogLines())
        for (auto* waits : {&calls, &cards}) {
            const std::string marker = waits == &calls ? "the stand-in call of seat " : "the stand-in card of seat ";
            const size_t at = line.find(marker);
            if (at != std::string::npos)
                waits->push_back(std::stol(line.substr(line.find(' ', at + marker.size()) + 1)));
        }
    ASSERT_EQ(calls.size(), 6u);
    ASSERT_GE(cards.size(), 5u);
    for (long waited : calls)
        EXPECT_GE(waited, 100);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_GE(cards[i], 100) << "card " << i;
    EXPECT_GE(cards[4], 250) << "the lead to the second trick waits the pause";
}

// A stand-in's conventional call reaches the member as an alert does from a member: the
// explanation first (chat of kind 5 from the stand-in), then the call with its alert digit.
TEST_F(StandInTable, TheStandInsAlertTheirConventionalCalls)
{
    ServerOptions options;
    options.naturalStandIns = true;
    Start(options);
    // Ann deals and passes; east, with 27 points, opens two clubs.
    const Deal strong =
        handtext::DealOf("J92.Q85.J753.873", "AKQ.AKJ4.KQ2.AQ2", "T8543.T9.T64.J54", "76.7632.A98.KT96");
    ServeAndSit(strong, 0);
    ann.Send(1, "ann|0|811");
    ASSERT_EQ(ann.Until(1).text, "1|ann|0|0|811");
    const ServerMessage m = NextEvent();
    ASSERT_EQ(m.code, 2) << "the explanation comes before the call: " << m.text;
    EXPECT_EQ(m.fields[3], "Strong and artificial: 22 or more HCP, forcing") << m.text;
    EXPECT_EQ(m.fields[4], "5") << m.text;
    const ServerMessage call = ann.Until(1);
    EXPECT_EQ(call.fields[2], "1") << "east's call";
    EXPECT_EQ(call.fields[3], "212") << "two clubs, alerted";
}

} // namespace
