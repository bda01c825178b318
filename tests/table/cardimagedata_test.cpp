// The built-in pictures have the sizes the card image store cuts them by.
#include <gtest/gtest.h>

#include "widgets/cardimagedata.h"

#include <wx/image.h>

#include <cstring>

using namespace cardimagedata;

// Sizes are written out as literals instead of being computed, so a regenerated picture with other
// dimensions fails here before code that cuts it by fixed offsets goes wrong.
TEST(CardImageData, PicturesHaveTheirFixedSizes)
{
    struct Case {
        Xpm data;
        int width, height;
    } cases[] = {
        {kSymbolStrips[0], 78, 15},   {kSymbolStrips[1], 90, 18},   {kSymbolStrips[2], 102, 20},
        {kSymbolStrips[3], 126, 25},  {kSymbolStrips[4], 150, 29},  {kSymbolStrips[5], 174, 34},
        {kSymbolStrips[6], 180, 40},  {kFaceAtlases[0], 325, 330},  {kFaceAtlases[1], 494, 462},
        {kFaceAtlases[2], 650, 558},  {kIndexEnglish[0], 156, 144}, {kIndexEnglish[1], 208, 198},
        {kIndexEnglish[2], 260, 300}, {kIndexDutch[0], 156, 144},   {kIndexDutch[1], 208, 198},
        {kIndexDutch[2], 260, 300},   {kBackEmblems[0], 90, 90},    {kBackEmblems[1], 120, 120},
        {kBackEmblems[2], 150, 150},  {kLinkIcons[0], 18, 7},       {kLinkIcons[1], 21, 8},
        {kLinkIcons[2], 36, 14},      {kLinkIcons[3], 42, 16},
    };
    for (const Case& c : cases) {
        const wxImage image(c.data);
        ASSERT_TRUE(image.IsOk()) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
    }
}

// Uses the toolkit's own XPM reader as the reference for Decode: size, mask, alpha and every
// colour byte must agree.
TEST(CardImageData, DirectReadingGivesTheToolkitsPictures)
{
    const Xpm all[] = {kSymbolStrips[0], kSymbolStrips[3], kSymbolStrips[6], kFaceAtlases[0], kFaceAtlases[1],
                       kFaceAtlases[2],  kIndexEnglish[0], kIndexEnglish[2], kIndexDutch[1],  kBackEmblems[0],
                       kBackEmblems[2],  kLinkIcons[0],    kLinkIcons[3]};
    for (Xpm data : all) {
        const wxImage expected(data);
        const wxImage read = Decode(data);
        ASSERT_TRUE(read.IsOk()) << data[0];
        ASSERT_EQ(read.GetSize(), expected.GetSize()) << data[0];
        EXPECT_EQ(read.HasMask(), expected.HasMask()) << data[0];
        EXPECT_EQ(read.HasAlpha(), expected.HasAlpha()) << data[0];
        // Three bytes a pixel. The size assertion above guarantees that both buffers are this
        // long.
        EXPECT_EQ(std::memcmp(read.GetData(), expected.GetData(), size_t(read.GetWidth()) * read.GetHeight() * 3), 0)
            << data[0];
    }
    // Data the direct reading does not take (two characters a pixel, a named colour) goes to the
    // toolkit.
    static const char* const twoChars[] = {"2 1 2 2", "aa c #FF0000", "bb c #0000FF", "aabb"};
    static const char* const named[] = {"2 1 2 1", "a c red", "b c #0000FF", "ab"};
    for (Xpm data : {static_cast<Xpm>(twoChars), static_cast<Xpm>(named)}) {
        const wxImage read = Decode(data);
        ASSERT_TRUE(read.IsOk()) << data[0];
        EXPECT_EQ(read.GetRed(0, 0), 255);
        EXPECT_EQ(read.GetBlue(1, 0), 255);
    }
}

TEST(CardImageData, StripsAreGreyMasksWithSymbolsOnTheBaseRow)
{
    // Base row c and the stride of each level: the rows below c are empty, row c holds ink.
    const int base[7] = {10, 12, 14, 17, 20, 25, 28};
    const int stride[7] = {13, 15, 17, 21, 25, 29, 34};
    for (int level = 0; level < 7; ++level) {
        const wxImage strip(kSymbolStrips[level]);
        int inkOnBase = 0;
        for (int y = 0; y < strip.GetHeight(); ++y)
            for (int x = 0; x < 4 * stride[level]; ++x) {
                EXPECT_EQ(strip.GetRed(x, y), strip.GetGreen(x, y));
                // At level 0 the base row is 10, so rows 11 to 14 must stay nearly black.
                if (y > base[level]) {
                    EXPECT_LT(strip.GetRed(x, y), 8) << level << " " << x << "," << y;
                }
                if (y == base[level])
                    inkOnBase += strip.GetRed(x, y) > 128;
            }
        // Counted over all four cells together, so at least three bright pixels are needed per
        // strip, not per symbol.
        EXPECT_GT(inkOnBase, 2) << level;
    }
}
