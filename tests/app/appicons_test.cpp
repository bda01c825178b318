// The window icons' own XPM reader gives the pictures of the toolkit's general reader.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/image.h>
#include <wx/init.h>

#include "app/appicons.h"

#include "resources/kestrovane_icon_16.xpm"
#include "resources/kestrovane_icon_32.xpm"
#include "resources/kestrovane_icon_48.xpm"

namespace {

// One character a pixel, two digits a channel and a clear pixel; the black fixture below has the
// mask's first choice taken by a pixel.
// clang-format off
const char* const kSmall[] = {
    "3 2 4 1",
    "a c #FF00FF",
    "b c None",
    "c c #102030",
    "d c #00ff7f",
    "abc",
    "dcb",
};
// clang-format on

void ExpectSamePicture(const char* const* xpm, const char* name)
{
    // A failed ASSERT returns from this helper alone, so the calling test still compares its
    // remaining pictures; the trace tells which one failed.
    SCOPED_TRACE(name);
    const wxImage expected(xpm);
    const wxImage image = DecodeIconImage(xpm);
    ASSERT_TRUE(expected.IsOk());
    ASSERT_TRUE(image.IsOk());
    // Equal sizes are required before the pixel loop, because it takes its bounds from one image
    // and reads both at the same coordinates.
    ASSERT_EQ(image.GetSize(), expected.GetSize());
    ASSERT_EQ(image.HasMask(), expected.HasMask());
    if (image.HasMask()) {
        EXPECT_EQ(
            wxColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()).GetAsString(wxC2S_HTML_SYNTAX),
            wxColour(expected.GetMaskRed(), expected.GetMaskGreen(), expected.GetMaskBlue())
                .GetAsString(wxC2S_HTML_SYNTAX));
    }
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Clear pixels must fall in the same places, but their colour is skipped: only opaque
            // pixels are compared channel by channel.
            const bool clear = expected.HasMask() && expected.IsTransparent(x, y);
            ASSERT_EQ(image.HasMask() && image.IsTransparent(x, y), clear) << x << "," << y;
            if (clear)
                continue;
            ASSERT_EQ(image.GetRed(x, y), expected.GetRed(x, y)) << x << "," << y;
            ASSERT_EQ(image.GetGreen(x, y), expected.GetGreen(x, y)) << x << "," << y;
            ASSERT_EQ(image.GetBlue(x, y), expected.GetBlue(x, y)) << x << "," << y;
        }
}

TEST(WindowIcons, OwnReaderGivesTheToolkitReadersPictures)
{
    // Keeps wxWidgets initialised until the test ends, since both readers build toolkit images.
    wxInitializer initializer;
    ExpectSamePicture(kestrovane_icon_48, "48");
    ExpectSamePicture(kestrovane_icon_32, "32");
    ExpectSamePicture(kestrovane_icon_16, "16");
    ExpectSamePicture(kSmall, "small");
    // The header gives width 2, height 2, 4 colours and 2 characters a pixel, so "aabb" is one
    // row: an opaque black pixel, then a clear one. The last colour has four digits a channel.
    const char* const black[] = {"2 2 4 2", "aa c #000000", "bb c None", "cc c #000001", "dd c #0000FFFF0000",
                                 "aabb",    "ccdd"};
    ExpectSamePicture(black, "black");
}

TEST(WindowIcons, OwnReaderRefusesWhatItDoesNotRead)
{
    wxInitializer initializer;
    // The row's second pixel, x, has no entry in the colour table.
    const char* const unknownPixel[] = {"2 1 1 1", "a c #000000", "ax"};
    const char* const namedColour[] = {"1 1 1 1", "a c red", "a"};
    const char* const oneDigitChannels[] = {"1 1 1 1", "a c #123", "a"};
    const char* const threeCharacters[] = {"1 1 1 3", "abc c #000000", "abc"};
    // The header promises 3 pixels, but the row holds only 2 characters.
    const char* const shortRow[] = {"3 1 1 1", "a c #000000", "aa"};
    const char* const badHeader[] = {"two 1 1 1", "a c #000000", "aa"};
    // Each fixture breaks one thing, and a refusal is an image that is not Ok.
    for (const char* const* xpm : {unknownPixel, namedColour, oneDigitChannels, threeCharacters, shortRow, badHeader})
        EXPECT_FALSE(DecodeIconImage(xpm).IsOk()) << xpm[0] << " / " << xpm[1];
}

} // namespace
