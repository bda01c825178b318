// The main window's part in the chat: an incoming chat line goes through the chat handler, which
// writes the main area, plays the attention sound and feeds the private windows.
#include "appfixture.h"

#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "protocol/mainwindowreactions.h"

using apptest::AppTest;
using apptest::ScopedSound;

namespace {

class MainWindowChat : public AppTest
{
protected:
    // The main window, offline, with the user's name as the log-in sets it (going offline clears
    // the own user).
    void MakeChatFrame()
    {
        MakeFrame();
        core->GetOwnUser().loginName = "me";
    }

    // What the main area shows.
    wxString MainArea() const { return frame->GetCommunicationPanel()->GetHistory()->GetValue(); }

    ScopedSound sound;
};

// A private line from another user, as the protocol hands it to the main window, with the
// setting that opens the private windows off and on.
TEST_F(MainWindowChat, PrivateLineFromAnotherUserGoesThroughTheChatHandler)
{
    for (bool autoShow : {false, true}) {
        SCOPED_TRACE(autoShow ? "AutoShowChat on" : "AutoShowChat off");
        config->AutoShowChat = autoShow;
        config->Beep2 = true;
        sound.played.clear();
        MakeChatFrame();
        MainWindowReactions& reactions = *frame;
        reactions.ReceiveChat("are you free?", "bob", "me", "", CHAT_PRIVATE, 0);
        kestro::test::Pump(50);

        // The handler's line, not the bare text: the private framing names the sender.
        EXPECT_EQ(MainArea(), "Private from bob> are you free?");
        ChatHandler* handler = frame->GetChatHandler();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetLastPrivateSender(), "bob");

        // The attention sound is the one lookup the main window uses as well.
        ASSERT_EQ(sound.played.size(), 1u);
        EXPECT_EQ(sound.played[0], AttentionSoundPath());
        EXPECT_TRUE(sound.played[0].EndsWith("/resources/ding.wav")) << sound.played[0];

        ChatFrame* window = handler->FindChat("bob");
        if (autoShow) {
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->IsShown());
            EXPECT_EQ(window->GetPanel()->GetHistory()->GetValue(), "bob> are you free?");
        } else {
            EXPECT_EQ(window, nullptr);
        }
        DestroyFrame();
    }
}

// The server's echo of the user's own private line, and a table line without sound.
TEST_F(MainWindowChat, OwnEchoAndTableLinesPlayNoSound)
{
    config->Beep2 = true;
    MakeChatFrame();
    MainWindowReactions& reactions = *frame;
    reactions.ReceiveChat("see you", "me", "bob", "", CHAT_PRIVATE, 0);
    reactions.ReceiveChat("good luck", "ann", "", "T12", CHAT_TABLE, 0);
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_EQ(MainArea(), "Private to bob> see you\nann> good luck");
    EXPECT_TRUE(sound.played.empty());
    EXPECT_TRUE(frame->GetChatHandler()->GetLastPrivateSender().empty());
}

} // namespace
