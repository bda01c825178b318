/*
 * Follows what ServerCommand writes and what it waits for, with a fake frame that records the
 * messages and a clock that is moved by hand. A message gets the next sequence number, then its
 * code and body. ExpectReply comes before the command it guards, and the acknowledgement with that
 * command's number ends the wait. The same numbers tie a measured response time to its command, so
 * tests reset or place the counter to know them beforehand. The last test shows how CommandBody
 * cleans the texts that go into a body.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "protocol/clock.h"
#include "protocol/messages.h"
#include "protocol/servercommand.h"

namespace {

// A ServerCommand whose counter can be placed near the wrap.
class TestServerCommand : public ServerCommand
{
public:
    using ServerCommand::ServerCommand;
    // Sets the last number used, not the next one: after PlaceCounter(2147483646) the next message
    // carries 2147483647.
    void PlaceCounter(uint32_t last) { SetLastSequenceForTest(last); }
};

class ServerCommandTest : public ::testing::Test
{
protected:
    // The order of these members matters. useClock is built from clock, and command from core and
    // frame, so those must exist first; destruction runs in reverse, so the users go before what
    // they use.
    ManualClock clock;
    ScopedClock useClock{clock};
    FakeLog log;
    FakeCore core;
    FakeFrame frame;
    TestServerCommand command{core, frame};
};

} // namespace

TEST_F(ServerCommandTest, FramesSequenceCodeBodyAndEnd)
{
    EXPECT_TRUE(command.Logout());
    EXPECT_TRUE(command.Send(CMD_CHAT, "0\x02hi\x02"));
    ASSERT_EQ(frame.sent.size(), 2u);
    // The separator after the code is there even when the body is empty.
    EXPECT_EQ(Bytes(frame.sent[0]), std::string("1\x02"
                                                "25\x02\x06"));
    // Send adds nothing behind the given body but the end byte, so the separator that closes this
    // body stays.
    EXPECT_EQ(Bytes(frame.sent[1]), std::string("2\x02"
                                                "2\x02"
                                                "0\x02hi\x02\x06"));
    EXPECT_TRUE(frame.sentOnFirst[0]);
    // A reset starts the numbering again, so the next message is number 1.
    command.Reset();
    command.ActivityList();
    EXPECT_EQ(Bytes(frame.sent.back()), std::string("1\x02"
                                                    "63\x02\x06"));
}

TEST_F(ServerCommandTest, SequenceWrapsThroughTheSignedRangeAndSkipsZero)
{
    // The counter is unsigned but is written as a signed number. After 2147483647 comes
    // 2147483648, which goes out as -2147483648. After 4294967295, written as -1, the counter
    // would be 0; that value is skipped and 1 follows.
    command.PlaceCounter(2147483646u);
    command.Logout();
    command.Logout();
    command.PlaceCounter(0xFFFFFFFEu); // -2
    command.Logout();
    command.Logout();
    ASSERT_EQ(frame.sent.size(), 4u);
    EXPECT_EQ(Bytes(frame.sent[0]), std::string("2147483647\x02"
                                                "25\x02\x06"));
    EXPECT_EQ(Bytes(frame.sent[1]), std::string("-2147483648\x02"
                                                "25\x02\x06"));
    EXPECT_EQ(Bytes(frame.sent[2]), std::string("-1\x02"
                                                "25\x02\x06"));
    EXPECT_EQ(Bytes(frame.sent[3]), std::string("1\x02"
                                                "25\x02\x06"));
}

TEST_F(ServerCommandTest, SendEndsAnInputHoldWithoutProcessing)
{
    frame.held = true;
    command.Logout();
    EXPECT_FALSE(frame.held);
    ASSERT_EQ(frame.releases.size(), 1u);
    // The recorded false means that the held input is let go without being processed.
    EXPECT_FALSE(frame.releases[0]);
}

TEST_F(ServerCommandTest, ReplyGateAndBusyStateWithTheReleaseAfter2000ms)
{
    ASSERT_TRUE(command.ExpectReply());
    EXPECT_TRUE(frame.busy);
    EXPECT_FALSE(command.ExpectReply()); // one command at a time
    command.NewBoard(12, 0);             // sequence 1 is the awaited one
    clock.Advance(500);
    command.OnAck(7); // another number: still busy
    EXPECT_TRUE(frame.busy);
    // The clock stood still between ExpectReply and the command, so the wait is just the 500 ms
    // since then; the foreign acknowledgement did not stop it.
    EXPECT_EQ(command.GetWaitTime(), 500);

    // The main timer's tick opens the gate again once the wait reaches 2000 ms.
    auto mainTimerTick = [&] {
        // Stands in for the timer, because ServerCommand only reports the waiting time here and
        // the caller clears the busy state. At 500 + 1499 = 1999 ms the frame stays busy, one more
        // millisecond frees it.
        if (frame.IsBusy() && command.GetWaitTime() >= 2000)
            frame.SetBusy(false);
    };
    clock.Advance(1499);
    mainTimerTick();
    EXPECT_TRUE(frame.busy);
    clock.Advance(1);
    mainTimerTick();
    EXPECT_FALSE(frame.busy);

    // The late acknowledgement still stops the wait at its time.
    clock.Advance(1000);
    command.OnAck(1);
    clock.Advance(5000);
    // The wait was still being measured after the gate had opened: 2000 + 1000 = 3000 ms at the
    // acknowledgement. The 5000 ms after it no longer count.
    EXPECT_EQ(command.GetWaitTime(), 3000);

    // The gate is free for the next command.
    EXPECT_TRUE(command.ExpectReply());
    // A new expectation starts a new measurement, so the 3000 ms are gone.
    EXPECT_EQ(command.GetWaitTime(), 0);
}

TEST_F(ServerCommandTest, AcknowledgementEndsTheWaitAndClearExpectedReplyForgetsIt)
{
    ASSERT_TRUE(command.ExpectReply());
    command.ResetScore();
    clock.Advance(300);
    command.OnAck(1);
    EXPECT_FALSE(frame.busy);
    clock.Advance(900);
    // The time stays at the value it had on acknowledgement until it is cleared or a new wait
    // begins.
    EXPECT_EQ(command.GetWaitTime(), 300);
    command.ClearExpectedReply();
    EXPECT_EQ(command.GetWaitTime(), 0);
}

TEST_F(ServerCommandTest, FailedWriteClearsBusyAndUsesTheNumber)
{
    ASSERT_TRUE(command.ExpectReply());
    frame.writeSucceeds = false;
    EXPECT_FALSE(command.ResetScore());
    // No acknowledgement can come for a message that was not written, so the frame must not stay
    // busy for it.
    EXPECT_FALSE(frame.busy);
    frame.writeSucceeds = true;
    command.ResetScore();
    // The failed message used number 1, and the next one goes on with 2 instead of using it again.
    EXPECT_EQ(Bytes(frame.sent.back()), std::string("2\x02"
                                                    "31\x02\x06"));
}

TEST_F(ServerCommandTest, ResponseTimeRecordFollowsTheMeasuredCommand)
{
    core.user.measureResponseTimes = true;
    // Only one command is timed at once. Command 2 leaves while 1 is in flight, so it is not
    // timed; the acknowledgement of 1 after 40 ms completes the record, and the next message takes
    // it along.
    command.NewBoard(5, 0); // 1: timed, no record
    clock.Advance(40);
    command.ResetScore(); // 2: in flight, no record, not timed
    command.OnAck(1);
    command.OnAck(0); // never sent: changes nothing
    command.Logout(); // 3: carries the record of 1 and is timed itself
    ASSERT_EQ(frame.sent.size(), 3u);
    EXPECT_EQ(Bytes(frame.sent[0]), std::string("1\x02"
                                                "10\x02"
                                                "5\x02"
                                                "0\x06"));
    EXPECT_EQ(Bytes(frame.sent[1]), std::string("2\x02"
                                                "31\x02\x06"));
    // The record travels in the same write, behind the end byte of the command. It is a message of
    // its own with sequence 0, code 2008, the measured code 10 and its 40 ms.
    EXPECT_EQ(Bytes(frame.sent[2]), std::string("3\x02"
                                                "25\x02\x06"
                                                "0\x02"
                                                "2008\x02"
                                                "10\x02"
                                                "40\x06"));
    EXPECT_EQ(log.LinesStartingWith("Command ").size(), 1u);
    EXPECT_EQ(log.LinesStartingWith("Command ")[0], "Command 10 took 40 ms to execute (CommandCount = 1).");

    core.user.measureResponseTimes = false;
    command.Reset();
    command.Logout();
    command.Logout();
    // With measuring switched off no record is added to a later command.
    EXPECT_EQ(Bytes(frame.sent.back()), std::string("2\x02"
                                                    "25\x02\x06"));
}

TEST_F(ServerCommandTest, DebugLinesMaskTheLogInPassword)
{
    // Only the debug lines hide the password. It is the second field of the log-in body, behind
    // the name.
    command.Send(CMD_LOGIN, CommandBody().Name("anna").Text("geheim").Text("600020062").Number(1));
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_NE(Bytes(frame.sent[0]).find("geheim"), std::string::npos); // on the wire as typed
    auto sentLines = log.LinesStartingWith("S ");
    ASSERT_EQ(sentLines.size(), 1u);
    // The mask has eight stars for a password of six letters, so the line does not show its
    // length.
    EXPECT_EQ(sentLines[0], wxString("S CMD_LOGIN: \x02"
                                     "1\x02"
                                     "9\x02"
                                     "anna\x02"
                                     "********\x02"
                                     "600020062\x02"
                                     "1\x06"));

    frame.writeSucceeds = false;
    // Here the password is the last field, so the mask has to stop at the end byte instead of a
    // separator.
    command.Send(CMD_LOGIN, CommandBody().Name("anna").Text("geheim"));
    auto failedLines = log.LinesStartingWith("\nX ");
    ASSERT_EQ(failedLines.size(), 1u);
    EXPECT_EQ(failedLines[0], wxString("\nX CMD_LOGIN: \x02"
                                       "2\x02"
                                       "9\x02"
                                       "anna\x02"
                                       "********\x06\n"));
    // Covers the sent line and the failed line alike.
    for (const wxString& line : log.lines)
        EXPECT_EQ(line.Find("geheim"), wxNOT_FOUND) << line;
}

TEST_F(ServerCommandTest, KeepAliveWritesNoSentLineButAFailedOneIsLogged)
{
    command.ConnectionTest(true, 3);
    EXPECT_EQ(Bytes(frame.sent.back()), std::string("1\x02"
                                                    "4\x02"
                                                    "1\x02"
                                                    "3\x06"));
    EXPECT_TRUE(log.LinesStartingWith("S ").empty());
    frame.writeSucceeds = false;
    command.ConnectionTest(false, 0);
    EXPECT_EQ(log.LinesStartingWith("\nX CMD_CONNECTION_TEST").size(), 1u);

    // Without debug neither kind of line is written: the failed ResetScore adds nothing, so the
    // count below is still the one from ConnectionTest.
    core.debug = false;
    command.ResetScore();
    frame.writeSucceeds = true;
    command.ResetScore();
    EXPECT_TRUE(log.LinesStartingWith("S ").empty());
    EXPECT_EQ(log.LinesStartingWith("\nX ").size(), 1u);
}

TEST(CommandBody, CleansEveryTextAsItIsFramed)
{
    // The kind decides what is dropped. A text loses the characters below 32 but keeps 127; lines
    // also keep line feed and tab, though not carriage return; a name also loses 127 up to 159.
    // Letters and signs beyond that pass in all three.
    struct Case {
        CommandBody::FieldKind kind;
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {CommandBody::FIELD_TEXT,
         L"a\x02"
         L"b\x03"
         L"c\x06"
         L"d",
         L"abcd"},
        {CommandBody::FIELD_TEXT, L"line\none\ttab\rcr\x01\x1f", L"lineonetabcr"},
        {CommandBody::FIELD_LINES, L"line\none\ttab\r\x06\x02", L"line\none\ttab"},
        {CommandBody::FIELD_NAME, L"an\tna\x7f\x85\x9f\u00e9", L"anna\u00e9"},
        {CommandBody::FIELD_TEXT, L"\x7f\u00a0\u2660", L"\x7f\u00a0\u2660"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandBody::CleanField(c.in, c.kind), wxString(c.out)) << wxString(c.in);

    // A body is built from cleaned fields: a forged field or message cannot pass.
    wxString body = CommandBody()
                        .Number(5)
                        .Text("x\x02"
                              "99\x06"
                              "1\x02"
                              "25\x02")
                        .Name("\x03"
                              "bob")
                        .Flag(true);
    // The separators and the end byte inside the text are gone, so "x", "99", "1" and "25" run
    // together into the single field x99125. Separators stand between the fields only, with none
    // after the last.
    EXPECT_EQ(Bytes(body), std::string("5\x02x99125\x02"
                                       "bob\x02"
                                       "1"));
}
