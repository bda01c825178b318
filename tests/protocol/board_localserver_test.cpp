// A board played end to end against the stand-in server: the connection, the commands and the
// incoming handlers are the program's own; the windows are recording fakes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "localserver/bridge.h"
#include "localserver/localserver.h"
#include "model/bid.h"
#include "model/card.h"
#include "model/cboard.h"
#include "model/gameobserver.h"
#include "model/history.h"
#include "model/tournament.h"
#include "protocol/connection.h"
#include "protocol/connectionfakes.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "protocol/wxserversocket.h"
#include "localserver/rawplayer.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "support/deals.h"

namespace {

using Log = std::vector<std::string>;

// Runs the event loop until `done` holds and returns false after ten seconds without that. `done`
// is asked before the first dispatch, so a condition that already holds returns at once.
bool PumpUntil(wxEventLoop& loop, const std::function<bool()>& done)
{
    // Real time from wxWidgets. The fixture's ManualClock cannot serve as the limit, because it
    // moves only when a test advances it.
    const wxLongLong deadline = wxGetLocalTimeMillis() + 10000;
    while (!done()) {
        if (wxGetLocalTimeMillis() > deadline)
            return false;
        // Waits at most 5 ms for an event, so `done` is asked again even when nothing arrives.
        loop.DispatchTimeout(5);
        // This loop is pumped by hand, so queued events and idle work are pushed through
        // explicitly in each round. The check covers a run without an application object.
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    return true;
}

using kestro::test::RoundRobinDeal;

// The main window as far as a board needs it: joining a table resets the table view and seats the
// user as a visitor, as the real window does.
class BoardFrame : public ConnectionFrame
{
public:
    // The base call comes first, so the log line is written before the seat and the table change.
    // `ownUser` and `table` are used unchecked; the fixture's constructor sets both before a
    // connection exists.
    void OnJoinedTable() override
    {
        FakeFrame::OnJoinedTable();
        ownUser->seat = CHAIR_VISITOR;
        table->Reset();
    }
    // Not owned: the fixture points it at the user inside its FakeCore.
    User* ownUser = nullptr;
};

// Records the game's notifications into the frame's log, and the live play as the board ends.
class GameRecorder : public GameObserver
{
public:
    // Keeps references to both arguments, so the game and the log must outlive the recorder.
    GameRecorder(Game& game, Log& log) : m_game(game), m_log(log) {}
    void OnBoardChanged() override { m_log.push_back("Game:BoardChanged"); }
    void OnBid(const Bid& bid, const Chair& chair) override
    {
        // Logs the bid code and the chair number. South's one no trump becomes "Game:Bid|151|2",
        // and a pass by north "Game:Bid|811|0".
        m_log.push_back(Call("Game:Bid", {Num(bid.GetCode()), Num(chair.value)}));
    }
    void OnCardPlayed(const Card& card, const Chair& chair) override
    {
        m_log.push_back(Call("Game:Card", {Num(card.GetIndex()), Num(chair.value)}));
    }
    void OnUndo() override { m_log.push_back("Game:Undo"); }
    // Copies the figures of the live history while the game still has one, because
    // `currentHistory` may be null once the board is over. The score is calculated first, so that
    // the copied value belongs to the final trick count. Without a history only the log line is
    // written.
    void OnBoardEnding() override
    {
        m_log.push_back("Game:BoardEnding");
        if (History* h = m_game.currentHistory) {
            h->CalculateScore();
            ended.push_back({h->contract.GetCode(), h->declarer.value, h->penalty, h->tricksNS, h->tricksEW,
                             h->cardsPlayed, h->score});
        }
    }
    void OnBoardEnded() override { m_log.push_back("Game:BoardEnded"); }
    void OnPaused() override { m_log.push_back("Game:Paused"); }
    void OnResumed() override { m_log.push_back("Game:Resumed"); }

    // Plain copies, valid after the history has gone. OnBoardEnding fills them by position, so the
    // order of these fields must match its braces.
    struct Ended {
        int contract, declarer, penalty, tricksNS, tricksEW, cardsPlayed, score;
    };
    std::vector<Ended> ended;

private:
    Game& m_game;
    Log& m_log;
};

// True when `wanted` appears in `log` in this order (other lines may come between).
::testing::AssertionResult InOrder(const Log& log, const Log& wanted)
{
    // Number of wanted lines matched so far, and thus the index of the next one to look for. Each
    // log line can satisfy one wanted line at most, so an entry wanted twice must also be logged
    // twice. With wanted A, B and log B, A, C, B, the count becomes 1 at the second line and 2 at
    // the fourth.
    size_t at = 0;
    for (const std::string& line : log)
        if (at < wanted.size() && line == wanted[at])
            ++at;
    // Returning here keeps `wanted[at]` below within range: past this point `at` is smaller than
    // the size.
    if (at == wanted.size())
        return ::testing::AssertionSuccess();
    std::string text;
    for (const std::string& line : log)
        text += "  " + line + "\n";
    return ::testing::AssertionFailure() << "missing in order: " << wanted[at] << "\nlog:\n" << text;
}

// Joins a real client connection to a server running inside the test. The constructor wires the
// objects and replaces the global settings, texts and command object; SetUp starts the server and
// logs in; the destructor undoes the wiring. Each test therefore starts in the lobby as "ann",
// with no table joined.
class BoardWithLocalServer : public ::testing::Test
{
protected:
    BoardWithLocalServer()
    {
        localserver::ServerOptions options;
        options.seed = 3;
        options.dealNextBoard = false;
        server.SetOptions(options);
        // The setters return the object that was installed before. It is kept so that the
        // destructor can put it back for later tests.
        previousConfig = SetConfig(&config);
        previousTexts = SetStringTable(&texts);
        frame.connection = &connection;
        frame.table = &table;
        frame.ownUser = &core.user;
        core.debug = false;
        // From here on the game's notifications reach the frame's log. The game holds a pointer to
        // the recorder, so the destructor has to remove it again.
        core.game.observers->Add(&recorder);
        previousCommand = SetServerCommand(&command);
        previousSink = SetSystemMessageSink(&command);
    }
    ~BoardWithLocalServer() override
    {
        // Disconnecting comes first, while the frame, the recorder and the replaced globals are
        // still in place for whatever going offline calls. The observer and the globals follow,
        // and the server stops last. The members themselves are destroyed only after this body has
        // run.
        connection.SetConnected(false);
        core.game.observers->Remove(&recorder);
        SetSystemMessageSink(previousSink);
        SetServerCommand(previousCommand);
        SetStringTable(previousTexts);
        SetConfig(previousConfig);
        server.Stop();
    }

    // Start-up and log-in stand here and not in the constructor, because a gtest ASSERT returns
    // from its function and a constructor cannot use it. When one of them fails, the test body is
    // skipped.
    void SetUp() override
    {
        ASSERT_TRUE(init.IsOk());
        ASSERT_TRUE(server.Start());
        config.ServerHost0 = "127.0.0.1";
        // The port is known once the server has started, and must be in the settings before the
        // connection starts and reads them.
        config.ServerPort = server.Port();
        config.CurrentAccount = Account("ann", "pw", 0);
        config.CommandLineLogin = true;
        // The command and request objects are attached and the timer callback is set before Start,
        // so that the first socket or timer event finds its receivers.
        connection.Attach(&command, &request);
        timers.onTimer = [&](int id) { connection.OnTimer(id); };
        connection.Start();
        ASSERT_TRUE(Pump([&] { return core.user.locationState == LOCATION_LOBBY; })) << "logged in";
    }

    bool Pump(const std::function<bool()>& done) { return PumpUntil(loop, done); }
    // A notice as the fake records it: the key's text and the arguments.
    std::string N(const char* key, std::vector<wxString> args = {}) const
    {
        // The translated text goes in front of the arguments, so N("MSG_SIT_OK", {"south"}) gives
        // "Message5|", the text for that key, then "|south". Expectations follow the string table
        // and do not repeat its wording.
        args.insert(args.begin(), texts.Translate(key));
        return Call("Message5", args);
    }
    size_t LoggedCount(const std::string& line) const
    {
        // Counts lines that equal `line` completely, since the log was last cleared. A prefix does
        // not count.
        return static_cast<size_t>(std::count(frame.log.begin(), frame.log.end(), line));
    }
    // Serves a table and sits south; the stand-ins take the other seats and the board is dealt.
    void ServeAndSit()
    {
        Table served;
        served.scoring = 1;
        served.mode = 1;
        served.ccClass = 1;
        served.levelTo = 12;
        served.boards = 8;
        served.label = "Evening";
        ASSERT_TRUE(command.ServeTable(served));
        // Sitting needs the host's name, so the table has to be known first. The count of exactly
        // one suits the first table of a log; a second call would need a cleared log.
        ASSERT_TRUE(Pump([&] { return table.host == "ann" && LoggedCount("OnTableParameters") == 1; }));
        ASSERT_TRUE(command.Sit(table.host, CHAIR_SOUTH));
        // North calls first on this board, so when south is to call the auction already holds two
        // calls, those of north and east. The history is checked first, because it is null until a
        // board has been dealt.
        ASSERT_TRUE(Pump([&] { return core.game.currentHistory && core.game.nextToBid == CHAIR_SOUTH; }));
    }
    std::vector<std::string> ServerLinesWith(const std::string& part) const
    {
        // Returns copies, so a later server line does not change the list a test is looking at.
        std::vector<std::string> out;
        for (const std::string& line : server.LogLines())
            if (line.find(part) != std::string::npos)
                out.push_back(line);
        return out;
    }

    // One letter per card, 13 per hand, north's hand first. The cards go round the table: index 1
    // to north, 2 to east, 3 to south, 4 to west, 5 to north again.
    const std::string deal = RoundRobinDeal();
    localserver::LocalServer server;
    // The order of the members matters from here on: wxWidgets must be initialized before the
    // event loop is built, and reverse destruction takes the loop down before the library.
    wxInitializer init;
    wxEventLoop loop;
    wxEventLoopActivator activate{&loop};
    // Declared before the scoped clock and the timers, which both refer to it. No test of this
    // fixture advances it, so timer intervals do not run out while real sockets are waited for.
    ManualClock clock;
    ScopedClock scopedClock{clock};
    ManualTimers timers{clock};
    // Comes before the settings, whose constructor takes this file's path.
    TempFile file;
    CConfig config{file.path};
    CConfig* previousConfig = nullptr;
    StringTable texts{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    StringTable* previousTexts = nullptr;
    FakeCore core;
    BoardFrame frame;
    Table table;
    WxSocketFactory sockets;
    // Built from the core, frame, timers and sockets above, so it is destroyed before them. The
    // one frame serves for two parameters.
    Connection connection{core, frame, frame, timers, sockets};
    ServerCommand command{core, frame};
    ServerRequest request{core, frame, nullptr};
    ServerCommand* previousCommand = nullptr;
    SystemMessageSink* previousSink = nullptr;
    // Writes into the frame's own log. Game notifications and window calls thereby share one
    // sequence, which lets InOrder check how they interleave.
    GameRecorder recorder{core.game, frame.log};
};

} // namespace

// Follows one board from the lobby to the stored result. The same play is then compared in three
// places: the client's copy taken as the board ended, the server's record, and the result the
// server sent back. The deal is queued before anyone sits, so its cards are known in advance.
TEST_F(BoardWithLocalServer, ListsServesSitsAndPlaysAWholeBoard)
{
    ASSERT_TRUE(server.QueueDeal(deal));
    // The lobby: the activities, the tables of the current one and the users at a table.
    ASSERT_TRUE(command.ActivityList());
    ASSERT_TRUE(Pump([&] { return LoggedCount("UpdateActivities") == 1; }));
    EXPECT_EQ(core.activities.records.size(), 12u);
    ASSERT_TRUE(core.tournaments.FindByName("Daily tournament")) << "a tournament activity makes its record";
    ASSERT_TRUE(command.ViewTables(1));
    ASSERT_TRUE(Pump([&] { return frame.tableUpdates.size() == 1; }));
    EXPECT_EQ(frame.tableUpdates[0], 1);
    ASSERT_TRUE(command.ViewTableUsers(1, 101, 7));
    // rfind with position 0 tests for a prefix without searching further. The log must not be
    // empty before back() is used.
    ASSERT_TRUE(Pump([&] { return !frame.log.empty() && frame.log.back().rfind("UpdateTableUsers|101|", 0) == 0; }));

    ServeAndSit();
    EXPECT_EQ(table.id, 103);
    EXPECT_EQ(table.label, "Evening");
    EXPECT_EQ(core.user.seat, CHAIR_SOUTH);
    // Hands are indexed by chair: 0 north, 1 east, 2 south, 3 west. Index 0 of a card marks one
    // the client does not know, while real cards start at 1.
    CBoard* board = core.game.currentBoard;
    EXPECT_EQ(board->number, 1);
    EXPECT_EQ(board->hands[2][0].GetIndex(), 3) << "south's own hand";
    EXPECT_EQ(board->hands[0][0].GetIndex(), 0) << "north's hand is hidden";

    // South opens one no trump; the stand-ins pass, west leads and the dummy goes face up.
    ASSERT_TRUE(command.Bid(Bid(1, 5)));
    // The lead and the dummy's hand are separate messages, so both are awaited. Stopping at the
    // lead alone could leave north's cards unknown when the play loop looks for a legal one.
    ASSERT_TRUE(Pump([&] {
        return core.game.currentHistory->cardsPlayed == 1 && LoggedCount("ShowHand|0|" + deal.substr(0, 13)) == 1;
    }));
    History* live = core.game.currentHistory;
    EXPECT_TRUE(live->auctionClosed);
    EXPECT_EQ(live->declarer, CHAIR_SOUTH);
    // The internal code joins level 1 and suit 5 into 15. GetCode adds one more digit, which is
    // why the same contract is compared with 151 further down.
    EXPECT_EQ(live->contract.GetInternalCode(), 15);
    EXPECT_EQ(core.game.dummy, CHAIR_NORTH);

    // South plays its own cards and the dummy's, the first legal card each time.
    int sent = 0;
    // `currentHistory` is read afresh in every round, because the last card can end the board and
    // leave it null.
    while (core.game.currentHistory && core.game.currentHistory->cardsPlayed < 52) {
        const int played = core.game.currentHistory->cardsPlayed;
        const Chair seat = core.game.nextToPlay;
        // South is declarer and plays for north too. When east or west is to play, nothing is sent
        // and the round just waits.
        if (seat == CHAIR_SOUTH || seat == CHAIR_NORTH) {
            const Card* hand = core.game.currentBoard->hands[seat.value];
            const Card* card =
                std::find_if(hand, hand + 13, [&](const Card& c) { return core.game.IsPlayLegal(c, seat); });
            // The end of the range means that no legal card was found. The check must stand before
            // the card is dereferenced.
            ASSERT_NE(card, hand + 13);
            ASSERT_TRUE(command.PlayCard(table.host, seat.value, *card));
            ++sent;
        }
        // A missing history counts as progress, since the final card may already have closed the
        // board.
        ASSERT_TRUE(Pump([&] { return !core.game.currentHistory || core.game.currentHistory->cardsPlayed > played; }))
            << "card " << played + 1;
    }
    // Two hands of 13 cards each were played from this side.
    EXPECT_EQ(sent, 26);
    ASSERT_TRUE(Pump([&] { return LoggedCount("OnHistoryResult|1|1|0") == 1; }));

    // The board as the client saw it end, the server's record and the result it sent agree.
    ASSERT_EQ(recorder.ended.size(), 1u);
    // A reference into the recorder's vector, valid because the size was asserted just above and
    // no further board ends in this test.
    const GameRecorder::Ended& end = recorder.ended[0];
    auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(end.cardsPlayed, 52);
    EXPECT_EQ(end.contract, 151);
    EXPECT_EQ(end.declarer, 2);
    EXPECT_EQ(end.penalty, PENALTY_NONE);
    EXPECT_EQ(end.tricksNS + end.tricksEW, 13);
    // South declares, so the tricks of north and south are the declarer's tricks. The same fact
    // lets the north-south score be compared without changing its sign.
    EXPECT_EQ(end.tricksNS, boards[0].declarerTricks);
    const int tricks = end.tricksNS;
    // One no trump, undoubled and not vulnerable: seven tricks score 90, each further one 30, each
    // missing one costs 50. Nine tricks give 90 + 60 = 150, five give -100.
    const int score = tricks >= 7 ? 90 + 30 * (tricks - 7) : -50 * (7 - tricks);
    EXPECT_EQ(end.score, score);
    EXPECT_EQ(boards[0].scoreNS, score);
    CBoard* result = core.game.FindBoard(1);
    ASSERT_TRUE(result);
    History* h = result->FindHistory(1);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->contract.GetInternalCode(), 15);
    EXPECT_EQ(h->declarer, CHAIR_SOUTH);
    EXPECT_EQ(h->declarerName, "ann");
    EXPECT_EQ(h->tricksNS, tricks);
    EXPECT_EQ(h->score, score);
    // Guards the two indexes below. North and east pass at 0 and 1, south bids at 2, and the three
    // passes after it fill 3 to 5.
    ASSERT_GE(h->auction.size(), 7u);
    EXPECT_EQ(h->auction[2].GetCode(), 151) << "the auction came along";
    EXPECT_EQ(h->auction[5].GetCode(), 811);
    // Compares pointers: the result found by number must be the very object the board keeps as its
    // live history, not an equal copy.
    EXPECT_EQ(result->liveHistory, h) << "the user's own result";
    EXPECT_EQ(h->ScoreForTricks(tricks), score) << "the model scores it the same";

    // What the windows were told, step by step.
    const std::string lead = Call("Game:Card", {Num(boards[0].play[0] - 'A'), "3"});
    // The repeated passes of north and east each need a line of their own, so the list also proves
    // that the auction went round before the lead.
    EXPECT_TRUE(InOrder(frame.log, {"UpdateActivities",
                                    "OnJoinedTable",
                                    N("MSG_SERVED_OK"),
                                    "SetConnectionState|3",
                                    "OnUserParameters",
                                    "OnTableParameters",
                                    "AddOwnUser",
                                    "AddUser|ann|5|1",
                                    "RefreshUserList",
                                    "AddUser|ann|2|1",
                                    N("MSG_SIT_OK", {"south"}),
                                    "OnSeatTaken",
                                    "AddUser|Nora|0|1",
                                    "AddUser|Elias|1|1",
                                    "AddUser|Wout|3|1",
                                    "Game:BoardChanged",
                                    "Game:Bid|811|0",
                                    "Game:Bid|811|1",
                                    "Game:Bid|151|2",
                                    "Game:Bid|811|3",
                                    "Game:Bid|811|0",
                                    "Game:Bid|811|1",
                                    lead,
                                    "ShowHand|0|" + deal.substr(0, 13)}));
    // Every card in the order the server took them.
    std::string cards;
    // The prefix "Game:Card|" is ten characters long and stoi stops at the next bar, so
    // "Game:Card|49|0" yields 49. The index becomes a card letter again and is joined to the
    // others, which makes one string comparison cover all 52 cards and their order.
    for (const std::string& line : frame.log)
        if (line.rfind("Game:Card|", 0) == 0)
            cards += localserver::CardCode(std::stoi(line.substr(10)));
    EXPECT_EQ(cards, boards[0].play);
    EXPECT_TRUE(
        InOrder(frame.log, {"Game:BoardEnding", "Game:BoardEnded", "OnBoardResult|1", "OnHistoryResult|1|1|0"}));
    EXPECT_TRUE(ServerLinesWith("ERROR:").empty()) << "the client agreed with every echo";
}

// Sends the client messages as if the server had accepted something else. Messages that break the
// rules at the user's own table must produce an error report; those for another host name must
// produce none. In both cases the board, the auction and the trick must stay as they were.
TEST_F(BoardWithLocalServer, RuleBreakingEchoesAreReportedStrayOnesChangeNothing)
{
    ASSERT_TRUE(server.QueueDeal(deal));
    ServeAndSit();
    // Each write ends with a clock message, so the test knows the ones before it were handled.
    size_t marks = 0;
    // The lambda returns once the number of clock lines in the log equals the number sent. That
    // works because messages are handled in order, and because the log is not cleared during this
    // test.
    auto deliver = [&](const std::string& readable) {
        // Message and marker go out in one write. The end byte 6 is appended to each by hand, as
        // Bytes receives the text without it.
        server.Send(RawPlayer::Bytes(readable) + '\x06' + RawPlayer::Bytes("45|3|20") + '\x06');
        ++marks;
        return Pump([&] { return frame.CountCalls("TimerLabels 3 20") == marks; });
    };
    auto reports = [&] { return ServerLinesWith("|19|ERROR: "); };
    // A report holding `text` arrived after the first `before` ones.
    auto reported = [&](size_t before, const std::string& text) {
        // Old reports are skipped, so an earlier case cannot satisfy a later one. Taking the
        // smaller of the two numbers keeps the start iterator within the list.
        const std::vector<std::string> lines = reports();
        return std::any_of(lines.begin() + std::min(before, lines.size()), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    struct Case {
        std::string message;
        std::string report; // empty: ignored without a report
    } cases[] = {
        {"1|ann|0|1|111", "ERROR: Bid rule violation at client [table:ann chair:E bid:1C]"}, // east is not to call
        {"1|Robin|0|2|111", ""},                                                             // another table
        {"1|ANN|0|2|111", ""},
        {"10|2|9|1|5|" + deal.substr(1) + "|0|1", "ERROR: "}, // a deal one card short
        {"16|2|9|1|5|" + deal + "B|0|1||", "ERROR: "},
    };
    for (const auto& c : cases) {
        // The count is taken before sending, so that only reports caused by this message are
        // considered.
        const size_t before = reports().size();
        ASSERT_TRUE(deliver(c.message)) << c.message;
        if (!c.report.empty())
            EXPECT_TRUE(Pump([&] { return reported(before, c.report); })) << c.message;
        else
            EXPECT_EQ(reports().size(), before) << c.message;
        ASSERT_TRUE(core.game.currentBoard) << c.message;
        EXPECT_EQ(core.game.currentBoard->id, 1) << c.message;
        // The two passes made before south's turn are the whole auction so far; none of the
        // messages may add to it.
        EXPECT_EQ(core.game.currentHistory->auction.size(), 2u) << c.message;
    }

    ASSERT_TRUE(command.Bid(Bid(1, 5)));
    ASSERT_TRUE(Pump([&] { return core.game.currentHistory->cardsPlayed == 1; }));
    // A copy of the card, so the comparison after the loop would notice if one of the messages
    // replaced the lead in the history.
    const Card lead = core.game.currentHistory->tricks[0].cards[0];
    struct CardCase {
        std::string message;
        std::string report;
    } cards[] = {
        // East plays the spade king while the dummy is to play.
        {"11|ann|1|2", "ERROR: Play rule violation at client [table:ann chair:E card:C]"},
        {"11|Robin|0|1", ""},
        {"11|ann|0|53", "ERROR: Play rule violation at client [table:ann chair:N card:"},
        {"11|ann|0|0", "ERROR: Play rule violation at client [table:ann chair:N card:"},
    };
    // West has led, so north, the dummy, is to play throughout. Card 2 from east is out of turn,
    // and 53 and 0 lie just outside the range 1 to 52.
    for (const auto& c : cards) {
        const size_t before = reports().size();
        ASSERT_TRUE(deliver(c.message)) << c.message;
        if (!c.report.empty())
            EXPECT_TRUE(Pump([&] { return reported(before, c.report); })) << c.message;
        else
            EXPECT_EQ(reports().size(), before) << c.message;
        EXPECT_EQ(core.game.currentHistory->cardsPlayed, 1) << c.message;
        EXPECT_EQ(core.game.nextToPlay, CHAIR_NORTH) << c.message;
    }
    EXPECT_EQ(core.game.currentHistory->tricks[0].cards[0].GetIndex(), lead.GetIndex());

    // The server's own rules agree: the client's card for the dummy still counts.
    const Card* hand = core.game.currentBoard->hands[0];
    const Card* card =
        std::find_if(hand, hand + 13, [&](const Card& c) { return core.game.IsPlayLegal(c, CHAIR_NORTH); });
    ASSERT_NE(card, hand + 13);
    ASSERT_TRUE(command.PlayCard(table.host, CHAIR_NORTH, *card));
    EXPECT_TRUE(Pump([&] { return core.game.currentHistory->cardsPlayed >= 2; }));
}

// Uses a second player on a raw connection to bring a board to its first card, then lets the
// client enter it twice: as a visitor, and again from a seat. Each entry rebuilds the board, and
// what is visible must fit the new place at the table.
TEST_F(BoardWithLocalServer, JoinsABoardUnderWayAndTakesAStandInsSeat)
{
    // Bob serves a table, sits south, opens one no trump; west leads.
    ASSERT_TRUE(server.QueueDeal(deal));
    RawPlayer bob;
    ASSERT_TRUE(bob.LogIn(server.Port(), "bob"));
    // Message 12 serves the table and message 14 takes chair 2, south: the wire form of what
    // ServeAndSit does through the command object.
    bob.Send(12, "0|1|1|1|0|12|8|0|0|Late|0");
    bob.Send(14, "bob|2");
    // Reads on to the next message of type 1 and skips the others. The passes of north and east
    // are awaited, because south may bid only after them.
    ASSERT_EQ(bob.Until(1).text, "1|bob|0|0|811");
    ASSERT_EQ(bob.Until(1).text, "1|bob|0|1|811");
    bob.Send(1, "bob|2|151");
    // `fields` leaves out the message type: 0 is the host and 1 the chair, so "3" says that west
    // made the lead.
    ASSERT_EQ(bob.Until(11).fields[1], "3");

    // Ann joins as a visitor: the board is rebuilt with every hand, the auction and the lead.
    frame.log.clear();
    ASSERT_TRUE(command.JoinTableByName("bob"));
    // The visitor's board arrives with its history filled in, so one played card shows that the
    // rebuild has got as far as the lead.
    ASSERT_TRUE(Pump([&] { return core.game.currentHistory && core.game.currentHistory->cardsPlayed == 1; }));
    EXPECT_EQ(table.host, "bob");
    EXPECT_EQ(core.user.seat, CHAIR_VISITOR);
    EXPECT_EQ(core.game.currentBoard->id, 1);
    // Two passes, the bid and three more passes.
    EXPECT_EQ(core.game.currentHistory->auction.size(), 6u);
    EXPECT_EQ(core.game.currentHistory->declarer, CHAIR_SOUTH);
    EXPECT_EQ(core.game.currentBoard->hands[1][0].GetIndex(), 2) << "a visitor sees every hand";
    EXPECT_EQ(core.game.nextToPlay, CHAIR_NORTH);
    EXPECT_TRUE(InOrder(frame.log, {"OnJoinedTable", N("MSG_JOIN_OK", {"bob"}), "SetConnectionState|4",
                                    "OnTableParameters", "AddUser|ann|5|1", "Game:BoardChanged"}));

    // She takes west from its stand-in: the board is rebuilt for her seat, the dummy face up.
    frame.log.clear();
    ASSERT_TRUE(command.Sit(table.host, CHAIR_WEST));
    // The seat changes and the board is rebuilt by separate messages. Waiting for the seat alone
    // could read the hands while no board is there.
    ASSERT_TRUE(Pump([&] { return core.user.seat == CHAIR_WEST && core.game.currentHistory; }));
    EXPECT_TRUE(InOrder(
        frame.log, {"RemoveUser|Wout", "AddUser|ann|3|1", "Game:BoardEnding", "Game:BoardEnded", "Game:BoardChanged"}));
    EXPECT_EQ(core.game.currentHistory->cardsPlayed, 1);
    EXPECT_EQ(core.game.currentBoard->hands[3][0].GetIndex(), 4) << "her own hand";
    EXPECT_EQ(core.game.currentBoard->hands[0][0].GetIndex(), 1) << "the dummy";
    // East's first card was 2 while she was a visitor. As west she must not keep it, so the hand
    // is back to unknown cards.
    EXPECT_EQ(core.game.currentBoard->hands[1][0].GetIndex(), 0) << "east is hidden";

    // Bob plays the dummy's lowest club on west's club two; the client follows on the echo.
    bob.Send(11, "bob|0|49");
    EXPECT_TRUE(Pump([&] { return core.game.currentHistory->cardsPlayed >= 2; }));
    EXPECT_TRUE(InOrder(frame.log, {"Game:Card|49|0"}));
}
