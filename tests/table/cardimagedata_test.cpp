// The built-in pictures have the sizes the card image store cuts them by.
#include <gtest/gtest.h>

#include "table/cardimagedata.h"

#include <wx/image.h>

using namespace cardimagedata;

TEST(CardImageData, PicturesHaveTheirFixedSizes)
{
    struct Case
    {
        Xpm data;
        int width, height;
    } cases[] = {
        {kSymbolStrips[0], 78, 15},  {kSymbolStrips[1], 90, 18},   {kSymbolStrips[2], 102, 20},
        {kSymbolStrips[3], 126, 25}, {kSymbolStrips[4], 150, 29},  {kSymbolStrips[5], 174, 34},
        {kSymbolStrips[6], 180, 40}, {kFaceAtlases[0], 325, 330},  {kFaceAtlases[1], 494, 462},
        {kFaceAtlases[2], 650, 558}, {kIndexEnglish[0], 156, 144}, {kIndexEnglish[1], 208, 198},
        {kIndexEnglish[2], 260, 300}, {kIndexDutch[0], 156, 144},  {kIndexDutch[1], 208, 198},
        {kIndexDutch[2], 260, 300},  {kBackEmblems[0], 90, 90},    {kBackEmblems[1], 120, 120},
        {kBackEmblems[2], 150, 150}, {kLinkIcons[0], 18, 7},       {kLinkIcons[1], 21, 8},
        {kLinkIcons[2], 36, 14},     {kLinkIcons[3], 42, 16},
    };
    for (const Case& c : cases) {
        const wxImage image(c.data);
        ASSERT_TRUE(image.IsOk()) << c.width << "x" << c.height;
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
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
                if (y > base[level])
                    EXPECT_LT(strip.GetRed(x, y), 8) << level << " " << x << "," << y;
                if (y == base[level])
                    inkOnBase += strip.GetRed(x, y) > 128;
            }
        EXPECT_GT(inkOnBase, 2) << level;
    }
}
