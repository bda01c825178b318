// The account of the command line logs in at once against the local server; closing in the lobby
// leaves and logs out.
#include "appfixture.h"

#include <chrono>

#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "localserver/localserver.h"
#include "protocol/connection.h"
#include "protocol/messages.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

namespace {

using apptest::ServerAppTest;

class Login : public ServerAppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(StartServer());
    }
};

TEST_F(Login, CommandLineAccountLogsInAtOnceAndClosingLogsOut)
{
    config->SetCommandLineAccount(Account("demo", "demo", 0));
    MakeFrame(true);
    EXPECT_FALSE(frame->HasAction("ShowLoginDialog"));
    ASSERT_TRUE(kestro::test::PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000));
    const auto logins = server.FramesWithCode(CMD_LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    ASSERT_GE(logins[0].fields.size(), 1u);
    EXPECT_EQ(logins[0].fields[0], "demo");
    // After the log-in the convention-card lists are asked for: the templates, then the own cards.
    ASSERT_TRUE(
        kestro::test::PumpUntil([&] { return server.FramesWithCode(CLI_CONVENTIONCARD_LIST).size() >= 2; }, 5000));
    const auto lists = server.FramesWithCode(CLI_CONVENTIONCARD_LIST);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[0].fields.empty() || lists[0].fields[0].empty());
    ASSERT_GE(lists[1].fields.size(), 1u);
    EXPECT_EQ(lists[1].fields[0], "demo");

    // Online in the lobby: the menus of the lobby after the socket events' update passes.
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_FALSE(bar->IsEnabled(6006));
    EXPECT_TRUE(bar->IsEnabled(6012));
    EXPECT_TRUE(bar->IsEnabled(6033));
    EXPECT_TRUE(bar->IsEnabled(6065));
    EXPECT_FALSE(bar->IsEnabled(6034));
    EXPECT_FALSE(frame->AreControlsDirty());
    kestro::test::PumpUntil([&] { return !frame->GetCommunicationPanel()->GetHistory()->IsEmpty(); }, 2000);
    kestro::test::Pump(300);
    // The tables window opened by itself (it has its picture of its own): the member brings the
    // main window to the front to see the lobby.
    frame->Raise();
    kestro::test::PumpUntil(
        [&] {
            const auto order = kestro::test::StackingOrder();
            return order.empty() || order.back() == kestro::test::XWindowOf(frame);
        },
        3000);
    kestro::test::SaveScreenshot(frame, "main_window_lobby");

    frame->Close();
    EXPECT_TRUE(FrameGone());
    EXPECT_TRUE(server.WaitForCode(CMD_LOGOUT, 1, std::chrono::seconds(5)));
    EXPECT_EQ(server.FramesWithCode(CMD_TABLE_JOIN_BY_ID).size(), 1u);
}

TEST_F(Login, WithoutAnAccountTheLoginDialogIsAsked)
{
    MakeFrame(true);
    EXPECT_TRUE(frame->HasAction("ShowLoginDialog"));
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_EQ(core->GetOwnUser().locationState, LOCATION_OFFLINE);
    EXPECT_EQ(server.AcceptedConnections(), 0);
}

} // namespace
