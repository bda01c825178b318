/*
 * Checks the values the settings object derives for drawing: card spacing, panel sizes, suit
 * colours and background shades, and the text form of colours. The tests set public fields such as
 * SizeIndex, ViewMode and FourColourDeck, then call getters that work out their result from them.
 * Card images are replaced by fixed sizes, so the expected pixels can be calculated by hand.
 * Fields keep their values within a test, so the order of the assignments matters.
 */
#include "settingsfixture.h"

#include "model/userstates.h"

namespace {

// Card images of a known size per size index.
class FixedCards : public CardImageSizes
{
public:
    PixelSize GetCardSize(int sizeIndex) const override
    {
        switch (sizeIndex) {
        case 0:
            return {50, 70};
        case 1:
            return {60, 84};
        default:
            return {73, 97};
        }
    }
};

class SizesTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        // The base step creates the path and the store that Open uses, so it has to run first.
        SettingsTest::SetUp();
        // The settings object gets the address of a member. That holds because TearDown destroys
        // the settings before this fixture's members go.
        Open().SetCardImageSizes(&cards);
    }
    FixedCards cards;
};

TEST_F(SizesTest, CardSpacingIn66thsOfACardWidth)
{
    CConfig& c = *config;
    c.SizeIndex = 2;
    c.CardSpacing = 15;
    EXPECT_EQ(c.GetCardSpacingPixels(), 16); // 73 * 15 / 66 = 16.6, truncated
    // A hand has 13 cards: twelve show a strip of 16 pixels and the last shows its full width, so
    // 73 + 192 = 265.
    EXPECT_EQ(c.GetHandPanelSize(), (PixelSize{73 + 12 * 16, 97}));
    EXPECT_EQ(c.GetCardSize(), (PixelSize{73, 97}));
    EXPECT_EQ(c.GetPlayPanelSize(), (PixelSize{153, 203})); // 73 * 2.1, 97 * 2.1 truncated
    c.CardSpacing = 0;
    // With no spacing the cards lie exactly on top of each other, leaving the width of one.
    EXPECT_EQ(c.GetHandPanelSize(), (PixelSize{73, 97}));
    c.CardSpacing = 66;
    // 66 is the full scale, so the spacing equals one card width and the cards lie side by side.
    EXPECT_EQ(c.GetCardSpacingPixels(), 73);
    c.SizeIndex = 1;
    c.CardSpacing = 15;
    // The card at this size index is 60 wide: 60 * 15 = 900, and 900 / 66 = 13.6 is cut to 13.
    EXPECT_EQ(c.GetCardSpacingPixels(), 13); // 900 / 66
}

TEST_F(SizesTest, TablesBySizeIndexAndLayout)
{
    CConfig& c = *config;
    struct Row {
        const char* name;
        // A pointer to a const getter, which lets one loop check many different size methods.
        PixelSize (CConfig::*get)() const;
        int viewMode;
        int activityType;
        // The expected sizes for SizeIndex 0, 1 and 2. A -1 is an expected result like the others,
        // not a mark for a skipped check.
        PixelSize s0, s1, s2;
    };
    // clang-format off
    const Row rows[] = {
        {"hand diagram", &CConfig::GetHandPanelSize, 1, ACTIVITY_NONE, {136, 85}, {176, 110}, {240, 150}},
        {"play diagram", &CConfig::GetPlayPanelSize, 1, ACTIVITY_NONE, {136, 85}, {176, 110}, {240, 150}},
        {"lobby none", &CConfig::GetLobbyPanelSize, 0, ACTIVITY_NONE, {-1, -1}, {530, 60}, {550, 80}},
        {"lobby tournament", &CConfig::GetLobbyPanelSize, 0, ACTIVITY_TOURNAMENT, {-1, -1}, {530, 180}, {550, 200}},
        {"lobby other", &CConfig::GetLobbyPanelSize, 0, ACTIVITY_VUGRAPH, {-1, -1}, {530, 130}, {550, 150}},
        {"carousel", &CConfig::GetLobbyCarouselPanelSize, 0, ACTIVITY_NONE, {-1, -1}, {530, 270}, {550, 340}},
        {"info", &CConfig::GetInfoPanelSize, 0, ACTIVITY_NONE, {200, -1}, {220, -1}, {280, -1}},
        {"end round", &CConfig::GetEndRoundPanelSize, 0, ACTIVITY_NONE, {-1, -1}, {280, 170}, {320, 200}},
        {"review", &CConfig::GetReviewPanelSize, 0, ACTIVITY_NONE, {260, -1}, {385, -1}, {468, -1}},
        {"client card", &CConfig::GetClientSize, 0, ACTIVITY_NONE, {640, 400}, {800, 600}, {960, 740}},
        {"client diagram", &CConfig::GetClientSize, 1, ACTIVITY_NONE, {640, 400}, {800, 600}, {800, 740}},
        {"table card", &CConfig::GetTableSize, 0, ACTIVITY_NONE, {640, 280}, {800, 425}, {960, 520}},
        {"table diagram", &CConfig::GetTableSize, 1, ACTIVITY_NONE, {600, 280}, {800, 425}, {890, 570}},
        {"table mode 2", &CConfig::GetTableSize, 2, ACTIVITY_NONE, {600, 280}, {800, 425}, {890, 570}},
        {"bidding box", &CConfig::GetBiddingBoxSize, 0, ACTIVITY_NONE, {130, 220}, {210, 280}, {250, 350}},
        {"communication", &CConfig::GetCommunicationSize, 0, ACTIVITY_NONE, {384, 120}, {480, 175}, {576, 220}},
        {"communication diagram", &CConfig::GetCommunicationSize, 1, ACTIVITY_NONE, {384, 120}, {480, 175}, {480, 170}},
        {"minimum communication", &CConfig::GetMinimumCommunicationSize, 0, ACTIVITY_NONE, {320, 90}, {400, 100}, {480, 100}},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Both fields are set for every row, since a value left from the previous row would select
        // the wrong layout.
        c.ViewMode = r.viewMode;
        c.CurrentActivity.type = r.activityType;
        const PixelSize expected[] = {r.s0, r.s1, r.s2};
        for (int i = 0; i < 3; ++i) {
            c.SizeIndex = i;
            // The parentheses are required, because a function call binds tighter than the .*
            // operator.
            const PixelSize got = (c.*r.get)();
            EXPECT_EQ(got, expected[i]) << r.name << " at " << i << ": " << got.width << "x" << got.height;
        }
    }
}

TEST_F(SizesTest, SuitColoursInTwoAndFourColours)
{
    CConfig& c = *config;
    const RgbColour black(0, 0, 0), red(255, 0, 0), blue(0, 0, 255), green(0, 150, 0);
    // The position in these lists is the type passed to GetSuitColour. Four colours change only
    // types 1 and 2, from black to green and from red to blue; types 4 to 8 are the same in both
    // modes.
    const RgbColour normal[] = {black, black, red, red, black, black, green, blue, black};
    const RgbColour four[] = {black, green, blue, red, black, black, green, blue, black};
    for (int type = 0; type <= 8; ++type) {
        c.FourColourDeck = false;
        EXPECT_EQ(c.GetSuitColour(type), normal[type]) << type;
        c.FourColourDeck = true;
        EXPECT_EQ(c.GetSuitColour(type), four[type]) << type;
    }
    // Filled club, diamond and heart symbols have fixed colours. The filled spade, the outlined
    // suits and ordinary letters such as "A" come out black.
    EXPECT_EQ(c.GetSuitSymbolColour(wxUniChar(0x2663)), green);
    EXPECT_EQ(c.GetSuitSymbolColour(wxUniChar(0x2666)), blue);
    EXPECT_EQ(c.GetSuitSymbolColour(wxUniChar(0x2665)), red);
    for (unsigned code : {0x2660u, 0x2661u, 0x2662u, 0x2664u, unsigned('A')})
        EXPECT_EQ(c.GetSuitSymbolColour(wxUniChar(code)), black) << code;
}

TEST_F(SizesTest, BackgroundAndPanelColours)
{
    CConfig& c = *config;
    c.CCBackgroundColour = RgbColour(0, 128, 0);
    c.DGBackgroundColour = RgbColour(185, 215, 236);

    c.ViewMode = 0;
    EXPECT_EQ(c.GetBackgroundColour(), RgbColour(0, 128, 0));
    // Luminance runs from 0 to 1 and green weighs heavily in it: 128 / 255 at a weight of about
    // 0.59 gives 0.296.
    EXPECT_NEAR(CConfig::GetLuminance(c.GetBackgroundColour()), 0.296, 0.001);
    EXPECT_EQ(c.GetPanelColour(), RgbColour(255, 255, 255));
    EXPECT_EQ(c.GetPanelTextColour(), RgbColour(0, 0, 0));
    EXPECT_EQ(c.GetBorderColour(), RgbColour(0, 128, 0));
    // The tint lies halfway to white, rounded down: (0 + 255) / 2 = 127 and (128 + 255) / 2 = 191.
    // The panel colour for this same green is plain white instead.
    EXPECT_EQ(c.GetTintedBackgroundColour(), RgbColour(127, 191, 127));
    const RgbColour light = c.GetLightBackgroundColour();
    // 0.296 is below the required 0.6, so this background has to be lightened.
    EXPECT_GE(CConfig::GetLuminance(light), 0.6);
    // Lightened step by step: one step less would still be too dark.
    EXPECT_NE(light, c.GetBackgroundColour());

    c.ViewMode = 1;
    EXPECT_EQ(c.GetBackgroundColour(), RgbColour(185, 215, 236));
    EXPECT_NEAR(CConfig::GetLuminance(c.GetBackgroundColour()), 0.81, 0.01);
    // At about 0.81 the colour is already light enough and comes back unchanged.
    EXPECT_EQ(c.GetLightBackgroundColour(), RgbColour(185, 215, 236));
    // Here the panel is the halfway mix: (185 + 255) / 2 = 220, (215 + 255) / 2 = 235 and (236 +
    // 255) / 2 = 245.
    EXPECT_EQ(c.GetPanelColour(), RgbColour(220, 235, 245));
    EXPECT_EQ(c.GetPanelTextColour(), RgbColour(0, 0, 0));

    // View mode 2: diagram sizes, card-view background.
    c.ViewMode = 2;
    EXPECT_EQ(c.GetBackgroundColour(), RgbColour(0, 128, 0));

    // A dark panel takes white text.
    c.ViewMode = 0;
    c.CCBackgroundColour = RgbColour(0, 0, 60);
    // Again halfway to white, as (60 + 255) / 2 = 157. The result has a luminance of about 0.51,
    // which still counts as dark when the text colour is chosen.
    EXPECT_EQ(c.GetPanelColour(), RgbColour(127, 127, 157));
    EXPECT_EQ(c.GetPanelTextColour(), RgbColour(255, 255, 255));
}

TEST(Colour, TextRoundTrip)
{
    // Black, white, red and blue are written by name, the other two as rgb() with a space after
    // each comma. Reading that text back must give the same colour.
    const std::pair<RgbColour, const char*> cases[] = {
        {{0, 0, 0}, "black"},  {{255, 255, 255}, "white"},      {{255, 0, 0}, "red"},
        {{0, 0, 255}, "blue"}, {{0, 128, 0}, "rgb(0, 128, 0)"}, {{185, 215, 236}, "rgb(185, 215, 236)"},
    };
    for (const auto& [colour, text] : cases) {
        EXPECT_EQ(ColourToText(colour), text);
        // Starts at a colour that is not in the list, so a parser that reports success without
        // setting it would be noticed.
        RgbColour back(1, 1, 1);
        EXPECT_TRUE(ColourFromText(text, back)) << text;
        EXPECT_EQ(back, colour) << text;
    }
    RgbColour c(9, 9, 9);
    // Hex digits may mix upper and lower case: 0a, 0B and 0c are 10, 11 and 12.
    EXPECT_TRUE(ColourFromText("#0a0B0c", c));
    EXPECT_EQ(c, RgbColour(10, 11, 12));
    // Covers a missing part, a value above 255, letters for numbers, five hex digits, an unknown
    // name and a missing closing bracket. Each must be refused with the caller's colour untouched,
    // so a default set beforehand survives bad text.
    for (const char* bad : {"", "rgb(1,2)", "rgb(1,2,256)", "rgb(a,b,c)", "#12345", "nocolour", "rgb(1,2,3"}) {
        RgbColour keep(7, 7, 7);
        EXPECT_FALSE(ColourFromText(bad, keep)) << bad;
        EXPECT_EQ(keep, RgbColour(7, 7, 7));
    }
}

} // namespace
