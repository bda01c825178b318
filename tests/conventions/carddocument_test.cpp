/*
 * Checks how a convention card's JSON text is read, written, measured and judged empty, and which
 * opening bids the rows of a card may offer. The JSON tests go from text to value and back,
 * counting errors and warnings apart, and the emptiness test builds on that tolerant reading. The
 * bid tests start from the fixed list of choices, parse texts into them, and then use order and
 * overlap to work out the offers of a whole set of rows.
 */
#include <gtest/gtest.h>

#include "conventions/carddocument.h"
#include "conventions/conventioncard.h"
#include "conventions/openingbid.h"

namespace {

const wxString Clubs(L"\u2663");

// Joins the choices with single blanks, so that a row's offers and their order can be compared as
// one string, such as "1NT 2X".
wxString Texts(const std::vector<OpeningBidChoice>& choices)
{
    wxString out;
    for (const OpeningBidChoice& c : choices)
        out += (out.empty() ? "" : " ") + c.GetText();
    return out;
}

ConventionCard WithDocument(const wxString& json)
{
    ConventionCard card("anna", "Card", false, 5);
    card.json = json;
    return card;
}

// Slips with an obvious meaning cost a warning each. The fourth case has three: the comment, TRUE
// and Null. The unfinished array has two, one for each missing bracket. Text that allows no such
// repair, such as an open string or a missing colon, is an error.
TEST(CardJsonTest, TolerantReadingGivesWarningsNotErrors)
{
    struct Case {
        const char* text;
        int errors;
        int warnings;
    } cases[] = {
        {"{}", 0, 0},
        {"[1, 2]", 0, 0},
        {"{\"a\": 1 // note\n}", 0, 1},
        {"{/* note */ \"a\": TRUE, \"b\": Null}", 0, 3},
        {"{\"a\": [1, 2", 0, 2},
        {"{\"a\": \"one \"\n \"two\"}", 0, 1},
        {"", 1, 0},
        {"\"just a string\"", 1, 0},
        {"{\"a\" 1}", 1, 0},
        {"{\"a\": yes}", 1, 0},
        {"{\"a\": 1} x", 1, 0},
        {"{\"a\": \"open", 1, 0},
        {"{\"a\": 01.}", 1, 0},
    };
    for (const Case& c : cases) {
        // New for each case, so that counts do not add up from one to the next.
        JsonValue value;
        JsonReadReport report;
        EXPECT_EQ(ReadJson(wxString::FromUTF8(c.text), value, &report), c.errors) << c.text;
        EXPECT_EQ(static_cast<int>(report.errors.size()), c.errors) << c.text;
        EXPECT_EQ(static_cast<int>(report.warnings.size()), c.warnings) << c.text;
    }
    JsonValue joined;
    ReadJson("{\"a\": \"one \"\n \"two\"}", joined);
    EXPECT_EQ(joined["a"].AsString(), "one two");
}

TEST(CardJsonTest, ValuesReadAsTextAndWriteBack)
{
    JsonValue value;
    ASSERT_EQ(ReadJson(wxString::FromUTF8("{\"s\":\"a\\n\\\"b\\u00e9\",\"n\":12,\"d\":1.5,\"t\":true,"
                                          "\"z\":null,\"a\":[1,2,3],\"o\":{\"x\":1}}"),
                       value),
              0);
    EXPECT_EQ(value["s"].AsString(), wxString::FromUTF8("a\n\"b\xc3\xa9"));
    EXPECT_EQ(value["n"].AsString(), "12");
    EXPECT_EQ(value["d"].AsString(), "1.5");
    EXPECT_EQ(value["t"].AsString(), "true");
    EXPECT_EQ(value["z"].AsString(), "");
    EXPECT_EQ(value["missing"].AsString(), "");
    // Arrays and objects read as their number of members in brackets: three elements give "[3]",
    // one member gives "{1}".
    EXPECT_EQ(value["a"].AsString(), "[3]");
    EXPECT_EQ(value["o"].AsString(), "{1}");

    const wxString compact = WriteJson(value);
    // Members keep the order in which they were read, the accented letter is written as itself and
    // not as an escape, and the lookup of "missing" above has added no member.
    EXPECT_EQ(compact, wxString::FromUTF8("{\"s\":\"a\\n\\\"b\xc3\xa9\",\"n\":12,\"d\":1.5,\"t\":true,"
                                          "\"z\":null,\"a\":[1,2,3],\"o\":{\"x\":1}}"));
    JsonValue again;
    ASSERT_EQ(ReadJson(WriteJson(value, true), again), 0);
    // The indented form carries the same content: read again and written compactly, it gives the
    // same text.
    EXPECT_EQ(WriteJson(again), compact);
    EXPECT_TRUE(WriteJson(value, true).Contains("\n   \"s\" : "));
}

// Blank text counts as no content, and so does an opening list whose fields are all blank or that
// is no array. The last case lacks its closing brace but is still read, so its description makes
// the card non-empty.
TEST(CardDocumentTest, EmptinessFollowsTheContent)
{
    struct Case {
        const char* json;
        bool empty;
    } cases[] = {
        {"", true},
        {"{}", true},
        {"not json", true},
        {"{\"description\": \"  \\n\\t\"}", true},
        {"{\"description\": \"Acol\"}", false},
        {"{\"leads\": \"x\"}", false},
        {"{\"opening\": [{\"bid\": \"\", \"_\": \" \", \"answer\": \"\"}]}", true},
        {"{\"opening\": [{\"bid\": \"1NT\"}]}", false},
        {"{\"opening\": \"1NT\"}", true},
        {"{\"description\": \"Acol\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDocument(wxString::FromUTF8(c.json)).IsEmpty(), c.empty) << c.json;
}

TEST(CardDocumentTest, SizeCountsUtf8Bytes)
{
    // One byte for the digit and three for the suit sign.
    EXPECT_EQ(Utf8Length(wxString(L"1\u2663")), 4u);
    EXPECT_EQ(Utf8Length(wxString('a', MaxCardDocumentBytes)), 15360u);
}

TEST(OpeningBidTest, TheFortyFiveChoices)
{
    const auto& choices = GetOpeningBidChoices();
    // Five levels of nine choices each, so index 9 is the first of level 2.
    ASSERT_EQ(choices.size(), 45u);
    EXPECT_EQ(choices.front().GetText(), "1" + Clubs);
    EXPECT_EQ(choices[2].GetText(), "1X");
    EXPECT_EQ(choices[9].GetText(), "2" + Clubs);
    EXPECT_EQ(choices.back().GetText(), "5NT");
    // The X choice spans strains 1 to 4, the four suits without no-trump.
    EXPECT_EQ(choices[2].firstStrain, 1);
    EXPECT_EQ(choices[2].lastStrain, 4);
}

TEST(OpeningBidTest, ParsingTakesExactTextsOnly)
{
    EXPECT_EQ(ParseOpeningBid(wxString(L"1\u2663/\u2666/\u2665/\u2660")).GetText(), "1X");
    EXPECT_EQ(ParseOpeningBid(wxString(L"2\u2665/\u2660")).GetText(), wxString(L"2\u2665/\u2660"));
    EXPECT_EQ(ParseOpeningBid("3NT").level, 3);
    // Case, a trailing blank and a level above 5 each make the text invalid.
    for (const wxString& bad : {wxString("1SA"), wxString(L"6\u2663"), wxString(), wxString("1nt"), wxString("1NT ")})
        EXPECT_FALSE(ParseOpeningBid(bad).IsValid()) << bad;
}

TEST(OpeningBidTest, RowOrderAndOverlap)
{
    const OpeningBidChoice c1 = ParseOpeningBid("1" + Clubs), x1 = ParseOpeningBid("1X"), nt1 = ParseOpeningBid("1NT"),
                           c2 = ParseOpeningBid("2" + Clubs), none;
    EXPECT_TRUE(CompareOpeningRows(c1, nt1));
    EXPECT_TRUE(CompareOpeningRows(nt1, c2));
    EXPECT_TRUE(CompareOpeningRows(c2, none));
    EXPECT_FALSE(CompareOpeningRows(none, c1));
    // An unset row sorts last but not before itself, as a sort's comparison requires.
    EXPECT_FALSE(CompareOpeningRows(none, none));
    // Bids overlap when they share both level and a strain: 1X includes clubs, but neither
    // no-trump nor anything of level 2.
    EXPECT_TRUE(c1.Overlaps(x1));
    EXPECT_FALSE(c1.Overlaps(nt1));
    EXPECT_FALSE(c1.Overlaps(c2));
}

TEST(OpeningBidTest, WhatEachRowOffers)
{
    const wxString d(L"\u2666"), h(L"\u2665"), s(L"\u2660");
    const wxString level2 = "2" + Clubs + " 2" + Clubs + "/" + d + " 2X 2" + d + " 2" + d + "/" + h + "/" + s + " 2" +
                            h + " 2" + h + "/" + s + " 2" + s + " 2NT";
    const wxString level1Above =
        "1" + d + " 1" + d + "/" + h + "/" + s + " 1" + h + " 1" + h + "/" + s + " 1" + s + " 1NT";
    struct Case {
        std::vector<wxString> rows;
        std::vector<wxString> offers;
    } cases[] = {
        {{""}, {"1" + Clubs + " 1" + Clubs + "/" + d + " 1X " + level1Above + " " + level2}},
        {{"1" + Clubs, ""}, {"1" + Clubs + " 1" + Clubs + "/" + d + " 1X " + level1Above, level1Above + " " + level2}},
        {{"1" + Clubs, "1" + h, ""}, {"1" + Clubs + " 1" + Clubs + "/" + d + " 1" + d, "", ""}},
        {{"1" + Clubs, "2" + Clubs, ""}, {"", level1Above, ""}},
        {{"1" + Clubs, "1" + Clubs, ""}, {"", level1Above, ""}},
    };
    for (const Case& c : cases) {
        std::vector<OpeningBidChoice> rows;
        for (const wxString& r : c.rows)
            rows.push_back(ParseOpeningBid(r));
        const auto offers = OpeningRowOffers(rows);
        ASSERT_EQ(offers.size(), rows.size());
        // An empty expectation: that row is checked below.
        for (size_t i = 0; i < c.offers.size(); ++i) {
            if (!c.offers[i].empty()) {
                EXPECT_EQ(Texts(offers[i]), c.offers[i]) << "row " << i << " of " << c.rows.size();
            }
        }
    }
    // The free row: nothing overlapping a chosen row, up to the no-trump contract of the bound.
    const auto offers = OpeningRowOffers({ParseOpeningBid("1NT"), ParseOpeningBid("2" + Clubs), OpeningBidChoice()});
    // level 1 without 1NT, level 2 without the groups overlapping 2♣, all of level 3
    EXPECT_EQ(offers[2].size(), 8u + 6u + 9u);
    EXPECT_EQ(offers[2].back().GetText(), "3NT");
    const auto lower =
        OpeningRowOffers({ParseOpeningBid("1" + Clubs), ParseOpeningBid("2" + Clubs), OpeningBidChoice()});
    EXPECT_EQ(lower[2].back().GetText(), "2NT");
    const auto twice =
        OpeningRowOffers({ParseOpeningBid("1" + Clubs), ParseOpeningBid("1" + Clubs), OpeningBidChoice()});
    EXPECT_TRUE(twice[0].empty());
}

} // namespace
