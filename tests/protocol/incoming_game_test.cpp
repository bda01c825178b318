// The messages that drive the board at the user's table.
#include <gtest/gtest.h>

#include "incoming_fixture.h"
#include "model/bid.h"
#include "model/card.h"
#include "model/carousel.h"
#include "model/cboard.h"
#include "model/gameobserver.h"
#include "model/history.h"

namespace {

// Records the game's notifications into the frame's log, so that they line up with the rest.
class GameMessageRecorder : public GameObserver
{
public:
    explicit GameMessageRecorder(std::vector<std::string>& log) : m_log(log) {}
    void OnBoardChanged() override { m_log.push_back("Game:BoardChanged"); }
    void OnBid(const Bid& bid, const Chair& chair) override
    {
        m_log.push_back(Call("Game:Bid", {Num(bid.GetCode()), Num(chair.value)}));
    }
    void OnCardPlayed(const Card& card, const Chair& chair) override
    {
        m_log.push_back(Call("Game:Card", {Num(card.GetIndex()), Num(chair.value)}));
    }
    void OnUndo() override { m_log.push_back("Game:Undo"); }
    void OnBoardEnding() override { m_log.push_back("Game:BoardEnding"); }
    void OnBoardEnded() override { m_log.push_back("Game:BoardEnded"); }
    void OnPaused() override { m_log.push_back("Game:Paused"); }
    void OnResumed() override { m_log.push_back("Game:Resumed"); }

private:
    std::vector<std::string>& m_log;
};

// North holds the spades, east the hearts, south the diamonds, west the clubs.
std::string Deal(size_t length = 52)
{
    std::string deal;
    for (size_t i = 1; i <= length; ++i)
        deal += static_cast<char>('A' + (i - 1) % 52 + 1);
    return deal;
}

class GameMessagesTest : public IncomingTest
{
protected:
    GameMessagesTest()
    {
        config->ServerVersionNumber = 60330;
        core.game.observers->Add(&recorder);
    }
    ~GameMessagesTest() override { core.game.observers->Remove(&recorder); }

    // Board 5, number 7, north deals, nobody vulnerable, addressed to the own seat.
    void StartBoard() { Receive("10|2|5|1|7|" + Deal() + "|0|1"); }
    // One club by north and three passes: east leads.
    void StartPlay()
    {
        StartBoard();
        for (const char* call : {"1|bob|0|0|111", "1|bob|0|1|811", "1|bob|0|2|811", "1|bob|0|3|811"})
            Receive(call);
    }
    using Log = std::vector<std::string>;

    GameMessageRecorder recorder{frame.log};
};

TEST_F(GameMessagesTest, NewBoardForTheOwnSeatOnly)
{
    EXPECT_EQ(Reactions("10|2|5|1|7|" + Deal() + "|0|1"), (Log{"Game:BoardEnded", "Game:BoardChanged"}));
    ASSERT_TRUE(core.game.currentBoard);
    EXPECT_EQ(core.game.currentBoard->id, 5);
    EXPECT_EQ(core.game.currentBoard->number, 7);
    EXPECT_EQ(core.game.currentBoard->hands[1][0].GetIndex(), 14);

    EXPECT_TRUE(Reactions("10|1|6|1|8|" + Deal() + "|0|1").empty());
    EXPECT_EQ(core.game.currentBoard->id, 5);
}

TEST_F(GameMessagesTest, DealOfTheWrongLengthChangesNothing)
{
    StartBoard();
    Sent();
    for (size_t length : {0, 51, 53}) {
        EXPECT_TRUE(Reactions("10|2|6|1|8|" + Deal(length) + "|0|1").empty()) << length;
        EXPECT_TRUE(Reactions("16|2|6|1|8|" + Deal(length) + "|0|1||").empty()) << length;
        EXPECT_EQ(core.game.currentBoard->id, 5);
        EXPECT_TRUE(SentContains("The client received unexpected data."));
    }
}

TEST_F(GameMessagesTest, CallEchoes)
{
    StartBoard();
    Sent();
    const struct {
        std::string message;
        Log expected;
    } rows[] = {
        {"1|bob|0|0|111", {"Game:Bid|111|0"}},
        {"1|bob|2|1|121", {N("MSG_BID_RULE_VIOLATION"), "UpdateTurn", "InvalidateControls|0"}},
        {"1|bob|5|1|121", {"UpdateTurn", "InvalidateControls|0"}},
        {"1|BOB|0|1|121", {}}, // another table: ignored
        {"1|carl|0|1|121", {}},
        {"1|bob|0|1|122", {"Game:Bid|122|1"}}, // east's alerted one diamond
    };
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
    EXPECT_TRUE(Sent().empty());
    // East calls again out of turn: the client's own check refuses it and tells the server.
    EXPECT_TRUE(Reactions("1|bob|0|1|111").empty());
    EXPECT_TRUE(SentContains("ERROR: Bid rule violation at client [table:bob chair:E bid:1C]"));
}

TEST_F(GameMessagesTest, CardEchoes)
{
    StartPlay();
    Sent();
    EXPECT_EQ(Reactions("11|bob|1|14"), (Log{"Game:Card|14|1"}));
    EXPECT_TRUE(Reactions("11|Bob|3|40").empty()); // another table
    EXPECT_TRUE(Sent().empty());
    // West plays while south is to play: the check refuses the card and tells the server.
    EXPECT_TRUE(Reactions("11|bob|3|40").empty());
    EXPECT_TRUE(SentContains("Play rule violation at client [table:bob chair:W card:i]"));
    // Indexes outside 1..52 are refused as invalid cards.
    for (const char* message : {"11|bob|2|0", "11|bob|2|53", "11|bob|2|-1"}) {
        EXPECT_TRUE(Reactions(message).empty()) << message;
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 2u) << message;
        EXPECT_NE(sent[0].find("Invalid card."), std::string::npos) << sent[0];
        EXPECT_NE(sent[1].find("Play rule violation at client [table:bob chair:S card:"), std::string::npos) << sent[1];
    }
    EXPECT_EQ(core.game.currentHistory->cardsPlayed, 1);
}

TEST_F(GameMessagesTest, UpdateGameRebuildsABoardUnderWay)
{
    // A player who joins mid-board: the deal, four calls and the opening lead.
    EXPECT_EQ(Reactions("16|2|5|1|7|" + Deal() + "|0|1|111811811811|O"), (Log{"Game:BoardEnded", "Game:BoardChanged"}));
    History* h = core.game.currentHistory;
    ASSERT_TRUE(h);
    EXPECT_EQ(h->auction.size(), 4u);
    EXPECT_EQ(h->cardsPlayed, 1);
    EXPECT_EQ(h->declarer.value, 0);
    EXPECT_EQ(core.game.nextToPlay.value, 2);

    // The same for another seat changes nothing; an empty auction starts the board and notifies once.
    EXPECT_TRUE(Reactions("16|1|6|1|8|" + Deal() + "|0|1||").empty());
    EXPECT_EQ(Reactions("16|2|6|1|8|" + Deal() + "|0|1||"),
              (Log{"Game:BoardEnding", "Game:BoardEnded", "Game:BoardChanged"}));
}

TEST_F(GameMessagesTest, UpdateGameStopsAtARefusedCallOrCard)
{
    const struct {
        std::string auction;
        std::string play;
        size_t callsKept;
        const char* error;
    } rows[] = {
        {"111821821", "", 2, "The client received an illegal bid."},       // a second double
        {"111080811", "", 1, "The client received an illegal bid."},       // code 80 is no call
        {"111abc811", "", 1, "The client received an illegal bid."},       // an empty call
        {"111", "O", 1, "The client received an illegal play."},           // the auction is still open
        {"111811811811", "O!", 4, "The client received an illegal play."}, // no card at all
    };
    for (const auto& row : rows) {
        Sent();
        EXPECT_EQ(Reactions("16|2|5|1|7|" + Deal() + "|0|1|" + row.auction + "|" + row.play).back(), "Game:BoardEnded")
            << row.auction << " " << row.play;
        ASSERT_TRUE(core.game.currentHistory);
        EXPECT_EQ(core.game.currentHistory->auction.size(), row.callsKept) << row.auction;
        EXPECT_TRUE(SentContains(row.error)) << row.auction << " " << row.play;
        // The next message is handled normally.
        EXPECT_EQ(Reactions("45|3|20"), (Log{"UpdateTimerLabels|3|20"}));
    }
}

TEST_F(GameMessagesTest, ShowHandOnlyAtTheOwnTableWithABoard)
{
    const std::string hearts = Deal().substr(13, 13);
    EXPECT_TRUE(Reactions("13|bob|1|" + hearts).empty()) << "no board yet";
    StartBoard();
    EXPECT_EQ(Reactions("13|bob|1|" + hearts), (Log{"ShowHand|1|" + hearts}));
    EXPECT_TRUE(Reactions("13|Bob|1|" + hearts).empty());
    Sent();
    EXPECT_TRUE(Reactions("13|bob|1|BCD").empty()) << "a hand of three cards is refused";
    EXPECT_TRUE(SentContains("Deck string length must be 13 or 52!"));
    // A seat that holds no hand (a spectator's, none) is passed over quietly: no error is reported.
    for (const char* seat : {"4", "5", "-1"}) {
        Sent();
        EXPECT_TRUE(Reactions("13|bob|" + std::string(seat) + "|" + hearts).empty()) << seat;
        EXPECT_FALSE(SentContains("Deck string length")) << seat;
    }
}

TEST_F(GameMessagesTest, UndoByServerVersion)
{
    StartBoard();
    Receive("1|bob|0|0|111");
    config->ServerVersionNumber = 60329;
    EXPECT_EQ(Reactions("15|bob|1"), (Log{"Game:Undo", N("MSG_BID_UNDONE")}));
    EXPECT_TRUE(core.game.currentHistory->auction.empty());
    EXPECT_EQ(Reactions("15|bob|3"), (Log{N("MSG_UNDO_NO_BIDS")}));
    EXPECT_EQ(Reactions("15|bob|4"), (Log{N("MSG_UNDO_OUT_OF_TURN")}));
    Sent();
    EXPECT_TRUE(Reactions("15|bob|9").empty());
    EXPECT_TRUE(SentContains("Unknown case in construction."));

    config->ServerVersionNumber = 60330; // newer servers send SRV_UNDO; CMD_UNDO is ignored
    Receive("1|bob|0|0|111");
    EXPECT_TRUE(Reactions("15|bob|1").empty());
    EXPECT_EQ(Reactions("1045|1|1"), (Log{"Game:Undo", N("MSG_BID_UNDONE")}));
    EXPECT_TRUE(core.game.currentHistory->auction.empty());
    EXPECT_EQ(Reactions("1045|0|3"), (Log{"Game:Undo"}));
}

TEST_F(GameMessagesTest, ClaimsEndPauseScoreAndClocks)
{
    StartBoard();
    const struct {
        std::string message;
        Log expected;
    } rows[] = {
        {"20|bob|9|77", {"Claim|77|9"}},
        {"21|77|2|3", {"ClaimResponse|77|2|3"}},
        {"27", {"OnAbort"}},
        {"1044|1", {"Game:Paused"}},
        {"1044|1", {}},
        {"1044|0", {"Game:Resumed"}},
        {"30|-1|20|30|40|50", {"SetTableScore|-1|20|30|40|50"}},
        {"31", {"ResetScore", N("MSG_SCORE_RESET_BY_HOST")}},
        {"45|2|300", {"UpdateTimerLabels|2|300"}},
        {"23", {"Game:BoardEnding", "Game:BoardEnded"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
    EXPECT_FALSE(core.game.currentBoard);
}

TEST_F(GameMessagesTest, QuickMatchTableScore)
{
    table.isCarousel = true;
    Carousel& carousel = request.GetCarousel();
    EXPECT_EQ(Reactions("30|4|1|2|3|4"), (Log{"SetTableScore|4|1|2|3|4"}));
    EXPECT_EQ(carousel.tableScoreState, 4);
    EXPECT_EQ(Reactions("31"), (Log{"ResetScore"}));
    EXPECT_EQ(carousel.tableScoreState, 0);
}

} // namespace
