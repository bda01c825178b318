/*
 * Checks how a TextBlock breaks a text into lines and where it draws them, on a surface with fixed
 * measures: 10 for each character and 16 for each line, so expected sizes can be counted by hand.
 * A table of cases goes through SetText and compares each line's text and width, then the block's
 * width (its widest line) and height (its lines added up). Separate tests cover aligned drawing
 * and setting a text twice.
 */
#include <gtest/gtest.h>

#include "widgets/fakesurface.h"
#include "widgets/textblock.h"

using kestro::test::FakeSurface;

namespace {

struct BlockCase {
    const char* name;
    wxString text;
    int maxWidth;
    std::vector<std::pair<std::string, int>> lines; // text, width
};

class TextBlockTest : public testing::TestWithParam<BlockCase>
{
};

TEST_P(TextBlockTest, SplitsAndWrapsLines)
{
    const BlockCase& c = GetParam();
    FakeSurface surface;
    TextBlock block(surface);
    // The one-argument SetText wraps to the limit already in m_maxWidth, so the limit is set
    // first.
    block.m_maxWidth = c.maxWidth;
    block.SetText(c.text);
    std::vector<std::pair<std::string, int>> lines;
    int widest = 0;
    for (const TextBlock::Line* line : block.GetLines()) {
        lines.emplace_back(line->text.utf8_string(), line->width);
        EXPECT_EQ(line->height, 16) << "every line has the height of \"Hj\"";
        widest = std::max(widest, line->width);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(block.m_width, widest);
    EXPECT_EQ(block.m_height, 16 * static_cast<int>(c.lines.size()));
}

// A line may fill the limit exactly: "one two" is 7 characters, 70 wide, and fits in 70. A limit
// of 0 means none. Within a text CR and LF each break a line, so CR LF leaves an empty one
// between; at the end they add none, though a text of breaks alone still has one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBlockTest,
    testing::Values(BlockCase{"empty", "", 100, {{"", 0}}}, BlockCase{"breaks_only", "\r\n", 100, {{"", 0}}},
                    BlockCase{"trailing_lf", "ab\ncd\n", 100, {{"ab", 20}, {"cd", 20}}},
                    BlockCase{"no_trailing_lf", "ab\ncd", 100, {{"ab", 20}, {"cd", 20}}},
                    BlockCase{"leading_lf", "\nab", 100, {{"", 0}, {"ab", 20}}},
                    BlockCase{"crlf_middle", "ab\r\ncd", 100, {{"ab", 20}, {"", 0}, {"cd", 20}}},
                    BlockCase{"trailing_blanks", "ab   \ncd", 100, {{"ab", 20}, {"cd", 20}}},
                    BlockCase{"leading_blanks_stay", "  ab", 100, {{"  ab", 40}}},
                    BlockCase{"no_max_width", "one two three four", 0, {{"one two three four", 180}}},
                    BlockCase{"blank_dropped", "one two three", 70, {{"one two", 70}, {"three", 50}}},
                    BlockCase{"comma_ends_line", "one,two three", 40, {{"one,", 40}, {"two", 30}, {"three", 50}}},
                    BlockCase{"hyphen_ends_line", "well-known", 60, {{"well-", 50}, {"known", 50}}},
                    // A word too wide with no fitting break before it stays whole, and the rest follows on its line.
                    BlockCase{"overflow", "abcdefghij klm", 50, {{"abcdefghij klm", 140}}}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(TextBlock, CentredLinesAreOffsetWithinTheBlockWidth)
{
    FakeSurface surface;
    TextBlock block(surface);
    block.AddLine(new TextBlock::Line{"abcdefgh", 80, 16});
    block.AddLine(new TextBlock::Line{"abcdef", 60, 16});
    block.Draw(5, 7, wxALIGN_CENTER);
    ASSERT_EQ(surface.drawn.size(), 2u);
    EXPECT_EQ(surface.drawn[0].x, 5);
    EXPECT_EQ(surface.drawn[1].x, 15);
    EXPECT_EQ(surface.drawn[1].y, 23);

    surface.drawn.clear();
    block.Draw(0, 0, wxALIGN_RIGHT);
    EXPECT_EQ(surface.drawn[1].x, 20);
    surface.drawn.clear();
    block.Draw(0, 0, 0);
    EXPECT_EQ(surface.drawn[1].x, 0);
}

TEST(TextBlock, SetTextStartsAfresh)
{
    FakeSurface surface;
    TextBlock block(surface);
    block.SetText("abcdefghij\nab");
    block.SetText("ab");
    EXPECT_EQ(block.GetLines().size(), 1u);
    EXPECT_EQ(block.m_width, 20);
    EXPECT_EQ(block.m_height, 16);

    // The two-argument form also stores its limit in m_maxWidth.
    block.SetText("one two three", 70);
    EXPECT_EQ(block.m_maxWidth, 70);
    EXPECT_EQ(block.GetLines().size(), 2u);
}

} // namespace
