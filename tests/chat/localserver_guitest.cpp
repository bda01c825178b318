// The chat windows against the stand-in server: what the panel and a private window send is
// relayed to the other user, and the server's echo comes back through the chat handler.
#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "chat/chattextctrl.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "chatfixture.h"
#include "localserver/localserver.h"
#include "localserver/rawclient.h"
#include "localserver/wire.h"

#include <wx/combobox.h>
#include <wx/sizer.h>

using namespace chattest;
using kestro::test::Pump;

namespace {

std::string Wire(const std::string& readable)
{
    std::string out = readable;
    std::replace(out.begin(), out.end(), '|', '\x02');
    std::replace(out.begin(), out.end(), '~', '\x06');
    return out;
}

// Writes what the ServerCommand sends to the user's own connection as well.
class SocketFrame : public FakeFrame
{
public:
    bool SendToServer(const wxString& text, bool first) override
    {
        FakeFrame::SendToServer(text, first);
        return socket && socket->Write(std::string(text.utf8_str()));
    }
    RawClient* socket = nullptr;
};

// The fields of every CMD_CHAT in the bytes.
std::vector<std::vector<std::string>> ChatsIn(const std::string& bytes)
{
    std::vector<std::vector<std::string>> chats;
    size_t start = 0;
    for (size_t end = bytes.find('\x06'); end != std::string::npos; end = bytes.find('\x06', start)) {
        const std::string message = bytes.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> fields = localserver::SplitFields(message);
        if (!fields.empty() && fields[0] == "2")
            chats.emplace_back(fields.begin() + 1, fields.end());
    }
    return chats;
}

class AgainstServer : public ChatFixture
{
protected:
    AgainstServer() : socketCommand(core, socketFrame), handler(&main)
    {
        main.handler = &handler;
        g_serverCommand = &socketCommand;
        EXPECT_TRUE(server.Start());
        server.SetUserRights("me", 20, false);
        LogIn(own, "me");
        LogIn(bob, "bob");
        socketFrame.socket = &own;
        app.user.seat = CHAIR_NONE;
        app.user.locationState = LOCATION_LOBBY;
        panel = new CommunicationPanel(main.window, CommunicationPanel::ID_PANEL);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        main.window->SetSizer(sizer);
        main.window->Layout();
        panel->EnableChat(true);
        main.forward = [this](MessageModeEnum mode, const wxString& prefix, const wxString& text) {
            panel->DisplayMessage(mode, text, prefix);
        };
    }
    ~AgainstServer() override
    {
        handler.CloseAll();
        Pump();
        g_serverCommand = &command;
    }

    void LogIn(RawClient& client, const std::string& name)
    {
        ASSERT_TRUE(client.Connect(server.Port()));
        ASSERT_TRUE(client.Write(Wire("1|9|" + name + "|pw|600020062|1|Linux|0a1b2c3d4e5f~")));
        client.ReadMessages(7);
    }

    // Reads the next messages of the own connection and hands its chat lines to the handler, as
    // the receive routine does.
    void ReceiveOwn(int count)
    {
        for (const auto& f : ChatsIn(own.ReadMessages(count)))
            if (f.size() >= 6)
                handler.ReceiveChat(wxString::FromUTF8(f[3]), wxString::FromUTF8(f[0]), wxString::FromUTF8(f[2]),
                                    wxString::FromUTF8(f[1]), std::stoi(f[4]), std::stoi(f[5]));
    }

    localserver::LocalServer server;
    RawClient own, bob;
    SocketFrame socketFrame;
    ServerCommand socketCommand;
    ChatHandler handler;
    CommunicationPanel* panel = nullptr;
};

} // namespace

TEST_F(AgainstServer, ThePanelsPrivateLineReachesTheUserAndComesBack)
{
    panel->GetTargets()->Remove(0, panel->GetTargets()->GetLastPosition());
    panel->GetTargets()->WriteText("bob");
    panel->GetInput()->ChangeValue("4" + U8("\xE2\x99\xA5") + " tonight?");
    panel->SendInput(13);

    const auto atBob = ChatsIn(bob.ReadMessages(1));
    ASSERT_EQ(atBob.size(), 1u);
    EXPECT_EQ(atBob[0], (std::vector<std::string>{"me", "#LOBBY#", "bob", "4\xE2\x99\xA5 tonight?", "0", "0"}));

    ReceiveOwn(2); // the ACK and the echo
    EXPECT_TRUE(panel->GetHistory()->GetValue().EndsWith("Private to bob> 4" + U8("\xE2\x99\xA5") + " tonight?"));
}

TEST_F(AgainstServer, APrivateWindowTalksToItsPeer)
{
    config->AutoShowChat = true;
    ASSERT_TRUE(bob.Write(Wire("2|2|0|fancy a game?|me~")));
    ReceiveOwn(1);
    ChatFrame* frame = handler.FindChat("bob");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "bob> fancy a game?");

    ChatTextCtrl* input = frame->GetPanel()->GetInput();
    input->ChangeValue("sure");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, input->GetId());
    enter.SetEventObject(input);
    input->GetEventHandler()->ProcessEvent(enter);

    // bob hears the ACK and the echo of his own line, then the answer.
    const auto atBob = ChatsIn(bob.ReadMessages(3));
    ASSERT_EQ(atBob.size(), 2u);
    EXPECT_EQ(atBob[1], (std::vector<std::string>{"me", "#LOBBY#", "bob", "sure", "0", "0"}));
    ReceiveOwn(3); // the ACKs of the log line and the chat line, and the echo
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "bob> fancy a game?\nme> sure");
}

TEST_F(AgainstServer, PrivilegedLinesAreRefusedByTheServerToo)
{
    // A level-20 user's slash command goes out as ordinary chat; a forged line to everybody and a
    // label change are refused by the server.
    panel->GetInput()->ChangeValue("/label Friday");
    panel->SendInput(13);
    const auto atBob = ChatsIn(bob.ReadMessages(1));
    ASSERT_EQ(atBob.size(), 1u);
    EXPECT_EQ(atBob[0][3], "/label Friday");

    socketCommand.Chat(8, "to all", wxString());
    socketCommand.ChangeLabel("Friday");
    ASSERT_TRUE(server.WaitForCode(28, 1));
    bool refusedChat = false, refusedLabel = false;
    for (const std::string& line : server.LogLines()) {
        refusedChat |= line.find("chat kind 8 from 'me' refused: no right") != std::string::npos;
        refusedLabel |= line.find("label change from 'me' refused: no right") != std::string::npos;
    }
    EXPECT_TRUE(refusedChat);
    EXPECT_TRUE(refusedLabel);
}
