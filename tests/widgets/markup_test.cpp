#include <gtest/gtest.h>

#include "widgets/fakesurface.h"
#include "widgets/markup.h"
#include "widgets/textblock.h"

using kestro::test::DrawnText;
using kestro::test::FakeSurface;
using kestro::widgets::kColumnAtPreviousStop;
using kestro::widgets::LabelLayout;

namespace {

const wxString kSpadeText = wxString(wchar_t(0x2660));
const wxString kHeartText = wxString(wchar_t(0x2665));

// The drawn lines as "text@x,y" (bold text in brackets, suit symbols as S/H/D/C).
std::vector<std::string> Render(const std::vector<DrawnText>& drawn)
{
    std::vector<std::string> out;
    for (const DrawnText& d : drawn) {
        std::string text;
        if (d.suit)
            text = d.text == kSpadeText ? "S" : d.text == kHeartText ? "H" : "?";
        else
            text = d.text.utf8_string();
        if (d.bold && !d.suit)
            text = "[" + text + "]";
        out.push_back(text + "@" + std::to_string(d.x) + "," + std::to_string(d.y));
    }
    return out;
}

struct LabelCase {
    const char* name;
    wxString text;
    bool wrap;
    long style;
    int width;
    std::vector<std::string> expected;
    wxSize size; // (widest line, total height + 1)
};

class LabelTextTest : public testing::TestWithParam<LabelCase>
{
};

TEST_P(LabelTextTest, LaysOutParagraphsAndWraps)
{
    const LabelCase& c = GetParam();
    FakeSurface surface;
    const wxSize size = LabelLayout(surface, c.wrap, c.style).DrawLabelText(c.text, c.width);
    EXPECT_EQ(Render(surface.drawn), c.expected);
    EXPECT_EQ(size, c.size);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelTextTest,
    testing::Values(
        // Line breaks: LF, CR LF (an empty middle line of "Hj" height 16), a trailing LF, a leading LF.
        LabelCase{"lf", "ab\ncd", false, 0, 100, {"ab@0,0", "cd@0,14"}, {20, 29}},
        LabelCase{"crlf", "ab\r\ncd", false, 0, 100, {"ab@0,0", "cd@0,30"}, {20, 45}},
        LabelCase{"trailing_lf", "ab\n", false, 0, 100, {"ab@0,0"}, {20, 15}},
        LabelCase{"leading_lf", "\nab", false, 0, 100, {"ab@0,16"}, {20, 31}},
        // Wrapping at the last blank that fits; the blank is drawn at neither end.
        LabelCase{"wrap_blank", "one two three", true, 0, 70, {"one two@0,0", "three@0,14"}, {70, 29}},
        // At a hyphen the hyphen stays on the upper line.
        LabelCase{"wrap_hyphen", "well-known fact", true, 0, 60, {"well-@0,0", "known@0,14", "fact@0,28"}, {50, 43}},
        // A group in brackets that fits a line of its own goes there whole (a table's name and kind);
        // a longer one breaks inside as any text, and so does one left open.
        LabelCase{"group_whole", "ab (cd ef-gh)", true, 0, 100, {"ab@0,0", "(cd ef-gh)@0,14"}, {100, 29}},
        LabelCase{"group_nested", "ab (c (d) e) f", true, 0, 110, {"ab@0,0", "(c (d) e) f@0,14"}, {110, 29}},
        LabelCase{
            "group_too_long", "ab (cd ef gh ij)", true, 0, 60, {"ab (cd@0,0", "ef gh@0,14", "ij)@0,28"}, {60, 43}},
        LabelCase{"group_open", "ab (cd ef gh", true, 0, 60, {"ab (cd@0,0", "ef gh@0,14"}, {60, 29}},
        // A last line of one word takes the word before it along when the line above keeps two or more
        // and the two fit; a line of two words keeps both, and a word that cannot go along stays.
        LabelCase{"last_word_company", "0 (NZ: 0 OW: 0)", true, 0, 120, {"0 (NZ: 0@0,0", "OW: 0)@0,14"}, {80, 29}},
        LabelCase{"last_word_pair_above", "ab cd ef", true, 0, 60, {"ab cd@0,0", "ef@0,14"}, {50, 29}},
        LabelCase{"last_word_along", "ab cd ef ghij", true, 0, 80, {"ab cd@0,0", "ef ghij@0,14"}, {70, 29}},
        LabelCase{"last_word_too_wide", "ab cd ef ghijkl", true, 0, 80, {"ab cd ef@0,0", "ghijkl@0,14"}, {80, 29}},
        // A word that cannot be broken makes the rest one overflowing line; the next paragraph wraps again.
        LabelCase{
            "overflow", "abcdefghij klm\nab cd", true, 0, 40, {"abcdefghij klm@0,0", "ab@0,14", "cd@0,28"}, {140, 43}},
        // Without the wrap flag, or with a negative width, no wrapping.
        LabelCase{"no_wrap_flag", "one two three", false, 0, 70, {"one two three@0,0"}, {130, 15}},
        LabelCase{"negative_width", "one two three", true, 0, -1, {"one two three@0,0"}, {130, 15}},
        // A single character wider than the control is drawn all the same.
        LabelCase{"one_char", "x", true, 0, 5, {"x@0,0"}, {10, 15}},
        // Alignment: centre, right; vertical centre alone centres too, and wins over right.
        LabelCase{"centre", "abc", false, wxALIGN_CENTRE_HORIZONTAL, 100, {"abc@35,0"}, {30, 15}},
        LabelCase{"right", "abc", false, wxALIGN_RIGHT, 100, {"abc@70,0"}, {30, 15}},
        LabelCase{"vcentre", "abc", false, wxALIGN_CENTRE_VERTICAL, 100, {"abc@35,0"}, {30, 15}},
        LabelCase{"right_vcentre", "abc", false, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL, 100, {"abc@35,0"}, {30, 15}},
        LabelCase{"centre_wrapped", "one two three", true, wxALIGN_CENTRE, 70, {"one two@0,0", "three@10,14"}, {70, 29}},
        // Bold switches: a span, and a single switch that runs on into the next line.
        LabelCase{"bold_span", "a\bbold\b c", false, 0, 200, {"a@0,0", "[bold]@10,0", " c@58,0"}, {78, 15}},
        LabelCase{"bold_runs_on", "a\bb\nc", false, 0, 200, {"a@0,0", "[b]@10,0", "[c]@0,14"}, {22, 29}},
        // A switch on an upper line is in force when the lines below it are measured: "a ab" is 48 wide
        // in bold and does not fit 40 (it would at the normal weight).
        LabelCase{"bold_measured_below", " \b a ab", true, 0, 40, {" @0,0", "[a]@0,14", "[ab]@0,28"}, {24, 43}},
        // Tabs go to the next multiple of 8 widths of "H" (64), a full stop when already on one.
        LabelCase{"tab_from_zero", "\tX", false, 0, 200, {"X@64,0"}, {74, 15}},
        LabelCase{"tab_on_stop", "\t\tX", false, 0, 200, {"X@128,0"}, {138, 15}},
        LabelCase{"tab_mid", "ab\tX", false, 0, 200, {"ab@0,0", "X@64,0"}, {74, 15}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(LabelMarkup, SuitSymbolsAreDrawnApartAndTheTextGoesOnAfterThem)
{
    FakeSurface surface;
    const wxString text = wxString::FromUTF8("4\xE2\x99\xA0 x 3\xE2\x99\xA5");
    const wxSize size = LabelLayout(surface, false, 0).DrawMarkup(text, 0, 0);
    EXPECT_EQ(Render(surface.drawn), (std::vector<std::string>{"4@0,0", "S@10,0", " x 3@19,0", "H@59,0"}));
    EXPECT_EQ(size, wxSize(68, 14));
}

TEST(LabelMarkup, CopyrightSignIsAnOrdinaryLetter)
{
    FakeSurface surface;
    LabelLayout(surface, false, 0).DrawMarkup(wxString::FromUTF8("\xC2\xA9 K"), 0, 0);
    ASSERT_EQ(surface.drawn.size(), 1u);
    EXPECT_FALSE(surface.drawn[0].suit);
}

TEST(LabelMarkup, CarriageReturnRightAlignsThePieceAtTheNextStop)
{
    FakeSurface surface;
    // After "ab" (x 20) the stop is the smallest multiple of 64 at least 20 + 64: 128; "12" ends there.
    const wxSize size = LabelLayout(surface, false, 0).DrawMarkup("ab\r12\tZ", 0, 0);
    EXPECT_EQ(Render(surface.drawn), (std::vector<std::string>{"ab@0,0", "12@108,0", "Z@192,0"}));
    EXPECT_EQ(size.x, 202);
}

TEST(LabelMarkup, MeasuringLeavesTheBoldStateAsItWas)
{
    FakeSurface surface;
    LabelLayout layout(surface, true, 0);
    // Measuring a text with one switch must not flip the font that the drawing then starts with.
    EXPECT_EQ(layout.Measure("\bab"), 24);
    EXPECT_FALSE(surface.IsBold());
    EXPECT_TRUE(surface.drawn.empty());
}

struct ColumnCase {
    const char* name;
    wxString text;
    ColumnSpecs columns;
    std::vector<std::string> expected;
};

class ColumnsTest : public testing::TestWithParam<ColumnCase>
{
};

TEST_P(ColumnsTest, PlacesCellsAtTheirStops)
{
    const ColumnCase& c = GetParam();
    FakeSurface surface;
    LabelLayout::DrawColumns(surface, c.text, &c.columns, 2, 0);
    EXPECT_EQ(Render(surface.drawn), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsTest,
    testing::Values(
        // "H" is 8 wide: the board number begins at 2, the score ends at 74, the contract begins at 82.
        ColumnCase{
            "result_row", "12\t+230\t3NT", {{0, 0}, {9, wxALIGN_RIGHT}, {1, 0}}, {"12@2,0", "+230@34,0", "3NT@82,0"}},
        // Competition results: "+" at 8 H, contract at 10 H, score ending at 25 H, compensated at 34 H.
        ColumnCase{"competition_row",
                   "Pairs\t7\t+\t4S=N\t55.23%\t-0.50",
                   {{0, 0}, {8, wxALIGN_RIGHT}, {0, 0}, {2, 0}, {15, wxALIGN_RIGHT}, {9, wxALIGN_RIGHT}},
                   {"Pairs@2,0", "7@56,0", "+@66,0", "4S=N@82,0", "55.23%@142,0", "-0.50@224,0"}},
        // Played boards: type from the start, board right at 9 H, contract from 10 H, tricks right at
        // 16 H, declarer centred on 17 H, scores right at 25 H and 33 H.
        ColumnCase{"played_boards",
                   "Pairs\t12\t4S\t+1\tS\t+450\t+5",
                   {{0, 0},
                    {9, wxALIGN_RIGHT},
                    {1, 0},
                    {6, wxALIGN_RIGHT},
                    {1, wxALIGN_CENTRE},
                    {8, wxALIGN_RIGHT},
                    {8, wxALIGN_RIGHT}},
                   {"Pairs@2,0", "12@54,0", "4S@82,0", "+1@110,0", "S@133,0", "+450@162,0", "+5@246,0"}},
        // Participants: the second name ten widths of "H" after the first.
        ColumnCase{"participants", "anna\tbert", {{0, 0}, {10, 0}}, {"anna@2,0", "bert@82,0"}},
        // Centred on the stop; at the previous stop (kColumnAtPreviousStop and -1) whatever the advance.
        ColumnCase{"centred_and_previous",
                   "a\tbb\tc\td",
                   {{0, 0}, {4, wxALIGN_CENTRE}, {3, -1}, {2, kColumnAtPreviousStop}},
                   {"a@2,0", "bb@24,0", "c@34,0", "d@58,0"}},
        // An empty cell between tabs keeps its column; a trailing tab adds no cell.
        ColumnCase{"empty_cell", "a\t\tc\t", {{0, 0}, {2, 0}, {2, 0}}, {"a@2,0", "c@34,0"}},
        // A leading tab gives an empty first cell.
        ColumnCase{"leading_tab", "\tb", {{1, 0}, {2, 0}}, {"b@26,0"}},
        // Cells beyond the columns are drawn left-aligned at the last stop.
        ColumnCase{"extra_cells", "a\tb\tc\td", {{0, 0}, {3, 0}}, {"a@2,0", "b@26,0", "c@26,0", "d@26,0"}}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(LabelColumns, CellSplitting)
{
    using kestro::widgets::SplitCells;
    EXPECT_TRUE(SplitCells("").empty());
    EXPECT_EQ(SplitCells("a\t\tb"), (std::vector<wxString>{"a", "", "b"}));
    EXPECT_EQ(SplitCells("\ta"), (std::vector<wxString>{"", "a"}));
    EXPECT_EQ(SplitCells("a\t\t"), (std::vector<wxString>{"a"}));
    EXPECT_EQ(SplitCells("\t\t"), (std::vector<wxString>{""}));
}

TEST(LabelColumns, NoColumnListDrawsEveryCellAtTheStart)
{
    FakeSurface surface;
    LabelLayout::DrawColumns(surface, "a\tb", nullptr, 5, 3);
    EXPECT_EQ(Render(surface.drawn), (std::vector<std::string>{"a@5,3", "b@5,3"}));
}

// A long text from the server made of break characters (found by fuzzing: 400 characters took
// seconds): a line is found with a few measurements, not one per character of the whole text, and it
// is still the longest line that fits.
TEST(LabelWrap, ALongTextOfBreakCharactersIsBrokenWithAFewMeasurements)
{
    wxString rest;
    for (int i = 0; i < 1000; ++i)
        rest += "a.";
    struct Counted : kestro::widgets::LineBreakText {
        using LineBreakText::LineBreakText;
        int Width(int begin, int end, int) override
        {
            ++measured;
            return (end - begin) * 10;
        }
        int measured = 0;
    } paragraph(rest);
    int lineEnd = 0;
    int lineWidth = 0;
    EXPECT_EQ(kestro::widgets::FindLineBreak(paragraph, 0, 100, &lineEnd, &lineWidth), 9);
    EXPECT_EQ(rest.Left(lineEnd), "a.a.a.a.a.");
    EXPECT_EQ(lineWidth, 100);
    EXPECT_LT(paragraph.measured, 20);

    FakeSurface surface;
    const wxSize size = LabelLayout(surface, true, 0).DrawLabelText(rest, 100);
    EXPECT_EQ(surface.drawn.size(), 200u);
    EXPECT_EQ(size.x, 100);
}

// A long card section (a card from the wire holds about 120 KB): wrapping it measures each character a
// few times, not the whole rest of the text again for every line; every line still fits.
TEST(LabelWrap, ALongTextIsMeasuredAFewTimesACharacter)
{
    const wxString words[] = {"1",         "opening", "(not",     "vulnerable)",
                              "shows",     "11-15",   "points,",  "a",
                              "five-card", "major;",  "\bbold\b", wxString::FromUTF8("4\xE2\x99\xA0"),
                              "support.",  "\tand"};
    wxString text;
    for (unsigned k = 1; text.length() < 20000; k = k * 1103515245u + 12345u)
        text += words[(k >> 16) % std::size(words)] + " ";

    FakeSurface surface;
    const wxSize size = LabelLayout(surface, true, 0).DrawLabelText(text, 290);
    EXPECT_LT(surface.measuredChars, 5 * text.length());
    EXPECT_GT(size.y, 14 * 500);
    EXPECT_LE(size.x, 290);

    FakeSurface plain;
    TextBlock block(plain);
    block.SetText(text, 290);
    EXPECT_LT(plain.measuredChars, 5 * text.length());
    EXPECT_GT(block.GetLines().size(), 500u);
    EXPECT_LE(block.m_width, 290);
}

} // namespace
