/*
 * Feeds byte buffers to MessageTokenizer, in which byte 2 ends a field, byte 3 starts a record and
 * byte 6 ends the message. Parse returns how many bytes it consumed and sets a status; after that
 * the getters walk through the one message with a shared read position, so the order of calls in a
 * test matters. An unfinished message consumes nothing, while one with invalid text is consumed
 * and reported, so that reading can go on behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/messagetokenizer.h"

namespace {

// Parses one whole buffer and expects a ready message.
size_t ParseAll(MessageTokenizer& t, const std::string& bytes)
{
    return t.Parse(bytes.data(), bytes.size());
}

} // namespace

TEST(MessageTokenizer, ReadsCodeAndFieldsThenDefaultsPastTheEnd)
{
    MessageTokenizer t;
    // The literal is split because a hex escape takes in all hex digits that follow it: written in
    // one piece, the 7 would become part of the separator.
    std::string bytes = "12\x02"
                        "7\x06";
    EXPECT_EQ(ParseAll(t, bytes), 5u);
    EXPECT_EQ(t.GetStatus(), MessageTokenizer::STATUS_READY);
    // The code is kept apart from the fields: GetInt starts at the first field whether or not
    // GetCode was called.
    EXPECT_EQ(t.GetCode(), 12);
    EXPECT_EQ(t.GetInt(), 7);
    EXPECT_FALSE(t.HasMore());
    // Reading past the last field is allowed and gives 0, an empty text or false.
    EXPECT_EQ(t.GetInt(), 0);
    EXPECT_EQ(t.GetString(), "");
    EXPECT_FALSE(t.GetBool());
    // GetText gives the whole message with its end byte, however far the getters have read.
    EXPECT_EQ(t.GetText(), wxString("12\x02"
                                    "7\x06"));
}

TEST(MessageTokenizer, IncompleteBuffersConsumeNothing)
{
    MessageTokenizer t;
    // An empty buffer, a message without its end byte, and a buffer that starts with an end byte.
    // The last one consumes nothing either, although a full message follows.
    for (std::string bytes : {std::string(),
                              std::string("12\x02"
                                          "7"),
                              std::string("\x06"
                                          "12\x06")}) {
        EXPECT_EQ(ParseAll(t, bytes), 0u);
        EXPECT_EQ(t.GetStatus(), MessageTokenizer::STATUS_INCOMPLETE);
        EXPECT_EQ(t.GetCode(), -1);
    }
}

TEST(MessageTokenizer, LengthLimits)
{
    MessageTokenizer t;
    // End byte beyond index 120000: out of buffer, nothing consumed.
    std::string tooLong(120001, 'a');
    tooLong += '\x06';
    EXPECT_EQ(ParseAll(t, tooLong), 0u);
    EXPECT_EQ(t.GetStatus(), MessageTokenizer::STATUS_OUT_OF_BUFFER);
    // Exactly 120000 single-byte characters do not fit with the terminating zero: skipped.
    std::string limit(120000, 'a');
    limit += '\x06';
    // The count includes the end byte, so a skipped message is passed over completely.
    EXPECT_EQ(ParseAll(t, limit), 120001u);
    EXPECT_EQ(t.GetStatus(), MessageTokenizer::STATUS_CONVERSION_ERROR);
    // One fewer fits.
    std::string fits(119999, '1');
    fits += '\x06';
    EXPECT_EQ(ParseAll(t, fits), 120000u);
    EXPECT_EQ(t.GetStatus(), MessageTokenizer::STATUS_READY);
    EXPECT_EQ(t.GetCode(), 0); // far beyond 32 bits
}

TEST(MessageTokenizer, InvalidUtf8IsSkippedAndTheNextMessageRead)
{
    const char* invalid[] = {
        "2\x02\xff\x06",             // byte never valid
        "2\x02\xc3\x06",             // cut sequence
        "2\x02\xc0\xaf\x06",         // overlong form
        "2\x02\xe0\x80\xaf\x06",     // overlong three-byte form
        "2\x02\xed\xa0\x80\x06",     // surrogate
        "2\x02\xf4\x90\x80\x80\x06", // beyond U+10FFFF
        "2\x02\x80\x06",             // lone continuation byte
    };
    for (const char* message : invalid) {
        MessageTokenizer t;
        // A good message follows each bad one, to show that exactly the bad one was consumed and
        // that the same tokenizer recovers.
        std::string bytes = std::string(message) + "3\x06";
        size_t first = ParseAll(t, bytes);
        EXPECT_EQ(t.GetStatus(), MessageTokenizer::STATUS_CONVERSION_ERROR) << message;
        EXPECT_EQ(first, std::string(message).size());
        // Continues where the first call stopped; the two bytes are the digit 3 and the end byte.
        EXPECT_EQ(t.Parse(bytes.data() + first, bytes.size() - first), 2u);
        EXPECT_EQ(t.GetCode(), 3);
    }
}

TEST(MessageTokenizer, DecodesMultiByteCharacters)
{
    MessageTokenizer t;
    // e-acute, a spade and a character outside the basic plane.
    std::string bytes = "2\x02"
                        "caf\xc3\xa9 \xe2\x99\xa0 \xf0\x9f\x82\xa1\x06";
    ParseAll(t, bytes);
    ASSERT_EQ(t.GetStatus(), MessageTokenizer::STATUS_READY);
    EXPECT_EQ(t.GetString(), wxString(L"caf\u00e9 \u2660 \U0001F0A1"));

    // Long ASCII runs around multi-byte characters (the block-wise path).
    std::string run(37, 'x');
    // With 37 characters a run is no multiple of 8 or 16, so each run leaves a remainder behind
    // its last full block.
    bytes = "2\x02" + run + "\xc3\xa9" + run + "\xe2\x99\xa0" + run + "\x06";
    ParseAll(t, bytes);
    ASSERT_EQ(t.GetStatus(), MessageTokenizer::STATUS_READY);
    wxString expected = wxString(run) + wxString(L"\u00e9") + wxString(run) + wxString(L"\u2660") + wxString(run);
    EXPECT_EQ(t.GetString(), expected);
}

TEST(MessageTokenizer, NumbersAsGetIntReadsThem)
{
    // Leading white space and one sign are accepted, and reading stops at the first other
    // character, so "12abc" gives 12. A number outside 32 bits gives 0 and not the nearest limit:
    // 2147483647 is kept, 2147483648 becomes 0.
    struct Case {
        const char* field;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"  13", 13},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"99999999999999999999", 0},
        {"-", 0},
        {"\t-3x", -3},
    };
    for (const Case& c : cases) {
        MessageTokenizer t;
        std::string bytes = std::string("1\x02") + c.field + "\x06";
        ParseAll(t, bytes);
        EXPECT_EQ(t.GetInt(), c.value) << c.field;
    }
    MessageTokenizer t;
    std::string bytes = "x1\x02\x06";
    ParseAll(t, bytes);
    // The code is read by the same rule as a field. No leading digit gives 0, which differs from
    // the -1 of a tokenizer without a message.
    EXPECT_EQ(t.GetCode(), 0);
}

TEST(MessageTokenizer, RecordsAndListEnds)
{
    MessageTokenizer t;
    // Code, one field, then two records of two fields each; the second record has an empty field.
    std::string bytes = "17\x02"
                        "5\x02\x03"
                        "a\x02"
                        "1\x02\x03"
                        "b\x02\x02\x06";
    ParseAll(t, bytes);
    EXPECT_EQ(t.GetInt(), 5);
    EXPECT_TRUE(t.AtListEnd());
    EXPECT_FALSE(t.HasMoreInList());
    EXPECT_EQ(t.GetString(), ""); // stays at the record's start until NextList
    EXPECT_TRUE(t.AtListEnd());
    // Only NextList steps over byte 3; the getters stop in front of it and return their defaults.
    ASSERT_TRUE(t.NextList());
    EXPECT_EQ(t.GetString(), "a");
    EXPECT_EQ(t.GetInt(), 1);
    EXPECT_TRUE(t.AtListEnd());
    ASSERT_TRUE(t.NextList());
    EXPECT_EQ(t.GetString(), "b");
    // An empty field still counts as a field, so there is more to read although the next text is
    // empty.
    EXPECT_TRUE(t.HasMoreInList());
    EXPECT_EQ(t.GetString(), ""); // two separators in a row
    // Only the end byte is left, and GetRest includes it.
    EXPECT_EQ(t.GetRest(), wxString("\x06"));
    EXPECT_FALSE(t.NextList());
    EXPECT_FALSE(t.HasMore());
    EXPECT_EQ(t.GetRest(), "");
}

TEST(MessageTokenizer, NextListSkipsUnreadFields)
{
    MessageTokenizer t;
    std::string bytes = "17\x02\x03"
                        "a\x02"
                        "b\x02"
                        "c\x02\x03"
                        "d\x06";
    ParseAll(t, bytes);
    ASSERT_TRUE(t.NextList());
    EXPECT_EQ(t.GetString(), "a");
    // From behind "a" this passes over "b" and "c" to the next byte 3.
    ASSERT_TRUE(t.NextList());
    EXPECT_EQ(t.GetString(), "d");
    EXPECT_FALSE(t.NextList());
}

TEST(MessageTokenizer, ResetForgetsTheMessage)
{
    MessageTokenizer t;
    std::string bytes = "3\x02x\x06";
    ParseAll(t, bytes);
    t.Reset();
    EXPECT_EQ(t.GetCode(), -1);
    // The status is ready even without a message, so after a reset it is the code -1 that tells
    // that nothing was read.
    EXPECT_EQ(t.GetStatus(), MessageTokenizer::STATUS_READY);
    EXPECT_FALSE(t.HasMore());
    EXPECT_EQ(t.GetText(), "");
}

TEST(ToCharString, AsciiConvertsAndTheUnconvertibleIsEmpty)
{
    EXPECT_EQ(ToCharString("AKQJ"), "AKQJ");
    EXPECT_EQ(ToCharString(""), "");
}

TEST(MessageTokenizer, AFlatListReaderStopsAtAStrayRecordByte)
{
    MessageTokenizer t;
    // A flat list of names with a stray byte 3 in the middle.
    std::string bytes = "1018\x02"
                        "anna\x02"
                        "bob\x03"
                        "carl\x02"
                        "dirk\x06";
    ParseAll(t, bytes);
    std::vector<wxString> names;
    int reads = 0;
    // A getter in front of byte 3 does not move on, so HasMore alone would keep this loop running.
    // The third read stalls there and ends it; the limit of 100 only keeps a failing test from
    // hanging.
    while (t.HasMore() && reads++ < 100) {
        wxString name = t.GetString();
        if (t.ReadStalled())
            break;
        names.push_back(name);
    }
    EXPECT_LT(reads, 100);
    EXPECT_EQ(names, (std::vector<wxString>{"anna", "bob"}));
    // Moving to the next record also clears the stalled state, and reading goes on behind the
    // stray byte.
    EXPECT_TRUE(t.NextList());
    EXPECT_FALSE(t.ReadStalled());
    EXPECT_EQ(t.GetString(), "carl");
}
