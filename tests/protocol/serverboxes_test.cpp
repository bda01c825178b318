// The server's message boxes: one open at a time, the others waiting in order; a repeat of a box
// open or waiting is folded into it; only a few may wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/serverboxes.h"

namespace {

ServerBox Box(const char* text, const char* key = "")
{
    ServerBox box;
    box.text = text;
    box.key = key;
    return box;
}

using Posted = ServerBoxQueue::Posted;

} // namespace

TEST(ServerBoxQueue, OneBoxAtATimeAndARepeatIsFoldedIntoTheOneOpenOrWaiting)
{
    ServerBoxQueue queue;
    ServerBox shown;
    EXPECT_FALSE(queue.Open(shown));

    EXPECT_EQ(queue.Post(Box("banned for 10 minutes", "ban")), Posted::Waiting);
    EXPECT_EQ(queue.Post(Box("banned for 9 minutes", "ban")), Posted::Folded);
    ASSERT_TRUE(queue.Open(shown));
    // The waiting one had taken the newer text.
    EXPECT_EQ(shown.text, "banned for 9 minutes");
    EXPECT_TRUE(queue.IsOpen());

    // While it is open: its repeat goes, a question waits, an exact repeat of that folds too.
    EXPECT_EQ(queue.Post(Box("banned for 8 minutes", "ban")), Posted::Folded);
    EXPECT_EQ(queue.Post(Box("To the lobby?")), Posted::Waiting);
    EXPECT_EQ(queue.Post(Box("To the lobby?")), Posted::Folded);
    EXPECT_EQ(queue.Post(Box("Undo at table 2")), Posted::Waiting);
    EXPECT_FALSE(queue.Open(shown)) << "never two at once";
    EXPECT_EQ(queue.Waiting(), 2u);

    // In order once the open one is answered; after that the same message is a new box.
    queue.Close();
    ASSERT_TRUE(queue.Open(shown));
    EXPECT_EQ(shown.text, "To the lobby?");
    EXPECT_EQ(queue.Post(Box("banned for 1 minute", "ban")), Posted::Waiting);
    queue.Close();
    std::vector<std::string> order;
    while (queue.Open(shown)) {
        order.push_back(std::string(shown.text.utf8_str()));
        queue.Close();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Undo at table 2", "banned for 1 minute"}));
}

TEST(ServerBoxQueue, OnlyAFewWaitAndGoingOfflineForgetsThem)
{
    ServerBoxQueue queue;
    int dropped = 0;
    for (int i = 0; i < 100; ++i)
        if (queue.Post(Box(("message " + std::to_string(i)).c_str())) == Posted::Dropped)
            ++dropped;
    EXPECT_EQ(queue.Waiting(), ServerBoxQueue::MAX_WAITING);
    EXPECT_EQ(dropped, 100 - int(ServerBoxQueue::MAX_WAITING));

    ServerBox shown;
    ASSERT_TRUE(queue.Open(shown));
    queue.ClearWaiting();
    EXPECT_EQ(queue.Waiting(), 0u);
    EXPECT_TRUE(queue.IsOpen()) << "the open box stays until it is answered";
    EXPECT_EQ(queue.Post(Box(shown.text.utf8_str())), Posted::Folded);
}
