// A whole board through the real client protocol against the stand-in server: log in, list the
// activities and tables, serve a table, sit, receive the deal, bid, see dummy, play all 52 cards
// and take the result, with the window interfaces recorded in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "localserver/localserver.h"
#include "model/bid.h"
#include "model/cboard.h"
#include "model/gameobserver.h"
#include "model/history.h"
#include "protocol/connection.h"
#include "protocol/connectionfakes.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "protocol/wxserversocket.h"
#include "settings/config.h"
#include "settings/stringtable.h"

namespace {

bool PumpUntil(wxEventLoop &loop, const std::function<bool()> &done)
{
    const wxLongLong deadline = wxGetLocalTimeMillis() + 15000;
    while (!done()) {
        if (wxGetLocalTimeMillis() > deadline)
            return false;
        loop.DispatchTimeout(10);
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
    }
    return true;
}

// The main window as far as this test needs it: the location state goes through the connection.
class BoardFrame : public ConnectionFrame {
public:
    void SetConnectionState(int state) override
    {
        ConnectionFrame::SetConnectionState(state);
        connection->SetConnectionState(state);
    }
};

class GameSteps : public GameObserver {
public:
    explicit GameSteps(std::vector<std::string> &log) : m_log(log) {}
    void OnBoardChanged() override { m_log.push_back("Game:BoardChanged"); }
    void OnBid(const Bid &bid, const Chair &chair) override
    {
        m_log.push_back(Call("Game:Bid", {Num(bid.GetCode()), Num(chair.value)}));
    }
    void OnCardPlayed(const Card &, const Chair &) override { m_log.push_back("Game:Card"); }
    void OnUndo() override {}
    void OnBoardEnding() override
    {
        m_log.push_back("Game:BoardEnding");
        // What the model made of the board, just before the board goes.
        if (game && game->currentHistory && endedTricksNS < 0) {
            endedTricksNS = game->currentHistory->tricksNS;
            endedCards = game->currentHistory->cardsPlayed;
            endedDeclarer = game->currentHistory->declarer.value;
        }
    }
    void OnBoardEnded() override { m_log.push_back("Game:BoardEnded"); }
    void OnPaused() override {}
    void OnResumed() override {}

    Game *game = nullptr;
    int endedTricksNS = -1;
    int endedCards = -1;
    int endedDeclarer = -1;

private:
    std::vector<std::string> &m_log;
};

// Card i goes to seat (i - 1) mod 4.
std::string RoundRobinDeal()
{
    std::string text(52, 'A');
    int next[4] = {0, 13, 26, 39};
    for (int i = 1; i <= 52; ++i)
        text[next[(i - 1) % 4]++] = static_cast<char>('A' + i);
    return text;
}

// Where each entry of wanted stands in the log, in order; -1 when it is missing.
std::vector<long> Positions(const std::vector<std::string> &log, const std::vector<std::string> &wanted)
{
    std::vector<long> at;
    size_t from = 0;
    for (const std::string &w : wanted) {
        auto it = std::find(log.begin() + static_cast<long>(from), log.end(), w);
        at.push_back(it == log.end() ? -1 : static_cast<long>(it - log.begin()));
        if (it != log.end())
            from = static_cast<size_t>(it - log.begin()) + 1;
    }
    return at;
}

}  // namespace

TEST(BoardWithLocalServer, PlaysAWholeBoardThroughTheProtocol)
{
    wxInitializer init;
    ASSERT_TRUE(init.IsOk());
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);

    localserver::LocalServer server;
    localserver::ServerOptions options;
    options.seed = 5;
    server.SetOptions(options);
    ASSERT_TRUE(server.QueueDeal(RoundRobinDeal()));
    ASSERT_TRUE(server.Start());

    ManualClock clock;
    ScopedClock scopedClock(clock);
    ManualTimers timers(clock);
    TempFile file;
    CConfig config(file.path);
    CConfig *previousConfig = SetConfig(&config);
    StringTable texts(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    StringTable *previousTexts = SetStringTable(&texts);
    config.ServerHost0 = "127.0.0.1";
    config.ServerPort = server.Port();
    config.CurrentAccount = Account("ann", "pw", 0);
    config.CommandLineLogin = true;

    FakeCore core;
    core.debug = false;
    BoardFrame frame;
    Table table;
    frame.table = &table;
    GameSteps steps(frame.log);
    steps.game = &core.game;
    core.game.observers->Add(&steps);
    WxSocketFactory sockets;
    {
        Connection connection(core, frame, frame, timers, sockets);
        ServerCommand command(core, frame);
        ServerRequest request(core, frame, nullptr);
        ServerCommand *previousCommand = g_serverCommand;
        g_serverCommand = &command;
        SystemMessageSink *previousSink = SetSystemMessageSink(&command);
        frame.connection = &connection;
        connection.Attach(&command, &request);
        timers.onTimer = [&](int id) { connection.OnTimer(id); };

        connection.Start();
        ASSERT_TRUE(PumpUntil(loop, [&] { return core.user.locationState == 2; }));

        command.ActivityList();
        ASSERT_TRUE(PumpUntil(loop, [&] { return core.activities.records.size() == 12; }));
        command.ViewTables(1);
        ASSERT_TRUE(PumpUntil(loop, [&] { return frame.tableUpdates.size() == 1; }));
        EXPECT_EQ(frame.tableUpdates[0], 1);

        // Serve a table and sit south: the stand-ins take the other seats and the board is dealt.
        Table serve;
        serve.scoring = 1;
        serve.mode = 1;
        serve.ccClass = 1;
        serve.levelTo = 12;
        serve.boards = 8;
        serve.label = "Evening";
        command.ServeTable(serve);
        ASSERT_TRUE(PumpUntil(loop, [&] { return table.host == "ann" && core.user.locationState == 3; }));
        EXPECT_EQ(table.label, "Evening");
        command.Sit(table.host, 2);
        ASSERT_TRUE(PumpUntil(loop, [&] { return core.game.currentHistory && core.game.nextToBid.value == 2; }));
        EXPECT_EQ(core.user.seat.value, 2);

        // One no trump, passed out by the stand-ins: south declares, west leads, north is dummy.
        command.Bid(Bid(1, 5));
        ASSERT_TRUE(PumpUntil(loop, [&] {
            return core.game.currentHistory && core.game.currentHistory->cardsPlayed == 1 &&
                   core.game.currentBoard->hands[0][0].GetIndex() != 0;
        }));
        History *live = core.game.currentHistory;
        EXPECT_EQ(live->declarer.value, 2);
        EXPECT_EQ(live->contract.GetInternalCode(), 15);
        EXPECT_EQ(core.game.dummy.value, 0);

        // South plays its own cards and the dummy's, each the first legal one; every card counts
        // only when its echo arrives.
        const int boardId = core.game.currentBoard->id;
        auto onBoard = [&] { return core.game.currentBoard && core.game.currentBoard->id == boardId; };
        while (onBoard() && core.game.currentHistory->cardsPlayed < 52) {
            const int played = core.game.currentHistory->cardsPlayed;
            const Chair seat = core.game.nextToPlay;
            if (seat.value == 0 || seat.value == 2) {
                const Card *hand = core.game.currentBoard->hands[seat.value];
                for (int i = 0; i < 13; ++i)
                    if (!hand[i].played && hand[i].GetIndex() != 0 && core.game.IsPlayLegal(hand[i], seat)) {
                        command.PlayCard(table.host, seat.value, hand[i]);
                        break;
                    }
            }
            ASSERT_TRUE(PumpUntil(loop, [&] { return !onBoard() || core.game.currentHistory->cardsPlayed > played; }))
                << "card " << played + 1;
        }
        // The end of the board and its result.
        ASSERT_TRUE(PumpUntil(loop, [&] {
            return std::find(frame.log.begin(), frame.log.end(), "OnHistoryResult|1|1|0") != frame.log.end();
        }));
        const auto boards = server.FinishedBoards();
        ASSERT_EQ(boards.size(), 1u);
        EXPECT_EQ(boards[0].declarer, 2);
        EXPECT_EQ(boards[0].contract, 151);
        EXPECT_EQ(steps.endedCards, 52);
        EXPECT_EQ(steps.endedDeclarer, 2);
        const int tricksNS = steps.endedTricksNS;
        EXPECT_EQ(boards[0].declarerTricks, tricksNS);
        CBoard *result = core.game.FindBoard(1);
        ASSERT_TRUE(result && result->FindHistory(1));
        History *h = result->FindHistory(1);
        EXPECT_EQ(h->declarer.value, 2);
        EXPECT_EQ(h->tricksNS, tricksNS);
        EXPECT_EQ(h->score, boards[0].scoreNS);
        EXPECT_EQ(h->declarerName, "ann");

        // The windows were told each step in order.
        const std::vector<std::string> wanted = {
            "UpdateActivities", "OnJoinedTable", "SetConnectionState|3", "OnTableParameters", "AddUser|ann|2|1",
            "Game:BoardChanged", "Game:Bid|811|0", "Game:Bid|811|1", "Game:Bid|151|2", "Game:Bid|811|3",
            "Game:Card", "ShowHand|0|" + RoundRobinDeal().substr(0, 13), "Game:BoardEnding", "Game:BoardEnded",
            "OnBoardResult|1", "OnHistoryResult|1|1|0"};
        const std::vector<long> at = Positions(frame.log, wanted);
        for (size_t i = 0; i < wanted.size(); ++i)
            EXPECT_GE(at[i], 0) << wanted[i] << " missing or out of order";
        EXPECT_EQ(std::count(frame.log.begin(), frame.log.end(), "Game:Card"), 52);

        connection.SetConnected(false);
        SetSystemMessageSink(previousSink);
        g_serverCommand = previousCommand;
    }
    core.game.observers->Remove(&steps);
    SetStringTable(previousTexts);
    SetConfig(previousConfig);
    server.Stop();
}
