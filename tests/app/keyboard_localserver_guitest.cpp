// A whole board played only with the keyboard through the main window against the stand-in
// server: the calls and cards are typed in the chat line, some entered, some taken at the key
// press; the window swaps to the table, holds the input after the last card and shows the result.
#include "appfixture.h"

#include <wx/menu.h>
#include <wx/splitter.h>

#include "app/menuids.h"
#include "chat/chattextctrl.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "competitions/boardresultframe.h"
#include "lobby/lobbypanel.h"
#include "localserver/bridge.h"
#include "localserver/localserver.h"
#include "model/cboard.h"
#include "model/history.h"
#include "protocol/messages.h"
#include "table/tablecontroller.h"
#include "support/deals.h"

namespace {

using apptest::ServerAppTest;
using kestro::test::PumpUntil;
using kestro::test::RoundRobinDeal;

class KeyboardBoard : public ServerAppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        localserver::ServerOptions options;
        options.seed = 5;
        options.dealNextBoard = false;
        server.SetOptions(options);
        ASSERT_TRUE(StartServer());
        config->SetCommandLineAccount(Account("anna", "pw", 0));
        config->PlayByKeyboard = true;
        config->CardLanguage = 1;
    }

    // The text in the chat line, entered.
    void Enter(const wxString& text)
    {
        CommunicationPanel* panel = frame->GetCommunicationPanel();
        panel->GetInput()->ChangeValue(text);
        panel->SendInput(13);
    }
    // The keys pressed one by one in the chat line; a key not taken is typed into it.
    void Keys(const wxString& text)
    {
        CommunicationPanel* panel = frame->GetCommunicationPanel();
        ChatTextCtrl* input = panel->GetInput();
        for (wxUniChar c : text) {
            wxKeyEvent event(wxEVT_KEY_DOWN);
            event.m_keyCode = static_cast<int>(wxString(c).Upper()[0].GetValue());
            event.m_uniChar = static_cast<wxChar>(c.GetValue());
            event.SetEventObject(input);
            if (!panel->HandleKey(event))
                input->AppendText(wxString(c));
        }
    }
    wxString Messages() const { return frame->GetCommunicationPanel()->GetHistory()->GetValue(); }
};

TEST_F(KeyboardBoard, AWholeBoardTypedInTheChatLine)
{
    const std::string deal = RoundRobinDeal();
    ASSERT_TRUE(server.QueueDeal(deal));
    MakeFrame(true);
    Game& game = core->GetGame();
    User& me = core->GetOwnUser();
    TableController* table = frame->GetController();
    ASSERT_TRUE(PumpUntil([&] { return me.locationState == LOCATION_LOBBY; }, 10000)) << "logged in";
    EXPECT_EQ(frame->GetUpperSplitter()->GetWindow1(), frame->GetLobbyPanel());

    // Serve a table and sit south: the upper pane shows the table, the user list beside the chat.
    Table served;
    served.scoring = 1;
    served.mode = 1;
    served.ccClass = 1;
    served.levelTo = 12;
    served.boards = 8;
    served.label = "Keys";
    ASSERT_TRUE(g_serverCommand->ServeTable(served));
    ASSERT_TRUE(PumpUntil([&] { return table->host == "anna" && me.locationState == LOCATION_TABLE_HOST; }, 10000));
    EXPECT_EQ(frame->GetUpperSplitter()->GetWindow1(), table->GetTablePanel());
    EXPECT_TRUE(frame->GetCommunicationSplitter()->IsSplit());
    ASSERT_TRUE(g_serverCommand->Sit(table->host, CHAIR_SOUTH));
    ASSERT_TRUE(PumpUntil([&] { return game.currentHistory && game.nextToBid == CHAIR_SOUTH; }, 10000));
    EXPECT_EQ(me.seat, CHAIR_SOUTH);

    // A card typed before the auction is over is no call: it goes out as chat.
    Enter("sa");
    ASSERT_TRUE(server.WaitForCode(CMD_CHAT, 1));
    // South opens one no trump, alerted with an explanation; the stand-ins pass.
    Enter("1n*strong");
    ASSERT_TRUE(PumpUntil([&] { return game.currentHistory->auctionClosed; }, 10000));
    EXPECT_EQ(game.currentHistory->declarer, CHAIR_SOUTH);
    EXPECT_EQ(game.currentHistory->contract.GetInternalCode(), 15);
    EXPECT_TRUE(game.currentHistory->auction[2].alert) << "the echo kept the alert";

    // South plays its own cards and the dummy's: every other card at the key press.
    const char* suits = "*cdhs";
    const char* ranks = "*akqjt98765432";
    int typed = 0;
    bool heldAfterLast = false;
    while (game.currentHistory && game.currentHistory->cardsPlayed < 52) {
        const int played = game.currentHistory->cardsPlayed;
        const Chair seat = game.nextToPlay;
        if (seat == CHAIR_SOUTH || seat == CHAIR_NORTH) {
            const Card* hand = game.currentBoard->hands[seat.value];
            const Card* card = nullptr;
            for (int i = 12; i >= 0 && !card; --i)
                if (game.IsPlayLegal(hand[i], seat))
                    card = &hand[i];
            ASSERT_TRUE(card) << "card " << played + 1;
            wxString text;
            text << suits[card->suit] << ranks[card->rank];
            config->AutoEnterPBK = typed % 2 == 1;
            if (config->AutoEnterPBK)
                Keys(text);
            else
                Enter(text);
            EXPECT_EQ(frame->GetCommunicationPanel()->GetInput()->GetValue(), "") << text;
            ++typed;
        }
        ASSERT_TRUE(PumpUntil([&] { return !game.currentHistory || game.currentHistory->cardsPlayed > played; }, 10000))
            << "card " << played + 1;
        if (game.currentHistory && game.currentHistory->cardsPlayed == 52)
            heldAfterLast = frame->IsInputHeld();
    }
    EXPECT_EQ(typed, 26);
    EXPECT_TRUE(heldAfterLast) << "the last trick stays on view";

    // The result arrives after the hold and is noticed once.
    ASSERT_TRUE(PumpUntil([&] { return Messages().Find("Board 1, ") != wxNOT_FOUND; }, 10000))
        << Messages() << "\nawaited " << frame->GetBoardAwaitingResult() << "\n"
        << [&] {
               std::string all;
               for (const std::string& line : server.LogLines())
                   all += line + "\n";
               return all;
           }();
    EXPECT_EQ(frame->GetBoardAwaitingResult(), -1);
    EXPECT_NE(Messages().Find("[50.00%]"), wxNOT_FOUND) << Messages();
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_PLAYING_REVIEW_BIDDING));
    const auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].play.size(), 52u);
    EXPECT_EQ(boards[0].contract / 10, 15) << "one no trump";
    // Only the one line that was no call went out as chat; the explanation went to the opponents.
    const auto chats = server.FramesWithCode(CMD_CHAT);
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[0].fields[1], "sa");
    EXPECT_EQ(chats[1].fields[0], "5");
    EXPECT_EQ(chats[1].fields[1], "strong");
    for (const std::string& line : server.LogLines())
        EXPECT_EQ(line.find("ERROR:"), std::string::npos) << line;
    // The results window that opened over the table would cover part of the picture.
    if (BoardResultFrame* results = frame->GetBoardResultFrame())
        results->Hide();
    frame->Refresh();
    frame->Update();
    kestro::test::Pump(300);
    kestro::test::SaveScreenshot(frame, "main_window_keyboard_board");
}

} // namespace
