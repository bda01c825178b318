// The font service on the real toolkit: the face found on this machine, and fonts relative to a
// window's own font.
#include "settingsui/fonts.h"
#include "support/guitest.h"
#include "support/settingsenv.h"

#include <gtest/gtest.h>
#include <wx/fontenum.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace {

// Runs the font service against the fonts and windows of the running toolkit, so the first test
// works out its expected face from what wxWidgets reports as installed. The RelativeFontTest cases
// put a known font on a frame, then ask the service for a font a number of levels away and compare
// size, weight and face. The last test holds IsSameFont against wxFont's own equality operator,
// one changed attribute at a time.
TEST(FontsOnThisMachine, DefaultFaceOrItsLinuxStandIn)
{
    kestro::test::ScopedConfig config;
    ASSERT_EQ(config->Font, "Lucida Grande");
    Fonts fonts;
    if (wxFontEnumerator::IsValidFacename("Lucida Grande")) {
        EXPECT_TRUE(fonts.IsFaceInstalled());
        EXPECT_EQ(fonts.GetBaseFont().GetFaceName(), "Lucida Grande");
    } else {
        EXPECT_FALSE(fonts.IsFaceInstalled());
        // The expected replacement follows a fixed order: DejaVu Sans if present, else the face of
        // the toolkit's default GUI font.
        const wxString expected = wxFontEnumerator::IsValidFacename("DejaVu Sans")
                                      ? wxString("DejaVu Sans")
                                      : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName();
        EXPECT_EQ(fonts.GetBaseFont().GetFaceName(), expected);
    }
    EXPECT_TRUE(fonts.GetFont(Fonts::WEIGHT_NORMAL).IsOk());
    // The setting itself keeps its value.
    EXPECT_EQ(config->Font, "Lucida Grande");
}

// GoogleTest builds this fixture anew for each test, so a font or setting changed in one does not
// reach the next. The frame is created in SetUp, after the settings and the font service exist,
// and is destroyed in TearDown before they go.
class RelativeFontTest : public ::testing::Test
{
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "Fonts"); }
    void TearDown() override { kestro::test::DestroyNow(frame); }

    // Gives the frame its starting font and returns a copy, so that a test can compare the
    // service's answer with the face it set.
    wxFont WindowFont(int points, wxFontWeight weight)
    {
        wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).FaceName("DejaVu Serif"));
        font.SetWeight(weight);
        frame->SetFont(font);
        return font;
    }

    kestro::test::ScopedConfig config;
    Fonts fonts;
    wxFrame* frame = nullptr;
};

TEST_F(RelativeFontTest, SizeCountsLevelsFromTheWindowsFont)
{
    // The sizes run 12, 13, 14, 17, 20, 24, 28 and the result stays within them. 20 is level 4, so
    // delta 4 would be level 8 and ends at 28, while delta -9 ends at 12. 16 lies between two
    // sizes and counts as 14.
    const struct {
        int points, delta, expected;
    } cases[] = {{11, 0, 12}, {20, 4, 28}, {20, -9, 12}, {14, 1, 17}, {16, 0, 14}};
    for (const auto& c : cases) {
        WindowFont(c.points, wxFONTWEIGHT_NORMAL);
        EXPECT_EQ(fonts.GetRelativeFontSize(frame, c.delta), c.expected) << c.points << " " << c.delta;
        EXPECT_EQ(fonts.GetRelativeFont(frame, c.delta, Fonts::WEIGHT_BOLD).GetPointSize(), c.expected);
    }
}

TEST_F(RelativeFontTest, KeepsTheWindowsFaceStyleAndOwnWeight)
{
    const struct {
        wxFontWeight windowWeight;
        bool bold;
        int asked;
        wxFontWeight expected;
    } cases[] = {
        // A light window font keeps the everyday weight, whatever Bold says now.
        {wxFONTWEIGHT_LIGHT, true, Fonts::WEIGHT_NORMAL, wxFONTWEIGHT_NORMAL},
        {wxFONTWEIGHT_BOLD, false, Fonts::WEIGHT_NORMAL, wxFONTWEIGHT_BOLD},
        // A toolkit-normal font gets the user's weight.
        {wxFONTWEIGHT_NORMAL, false, Fonts::WEIGHT_NORMAL, wxFONTWEIGHT_NORMAL},
        {wxFONTWEIGHT_NORMAL, true, Fonts::WEIGHT_NORMAL, wxFONTWEIGHT_BOLD},
        // An explicit weight is used as asked.
        {wxFONTWEIGHT_LIGHT, false, Fonts::WEIGHT_BOLD, wxFONTWEIGHT_BOLD},
    };
    // One service object goes through all the rows, so a change of Bold has to take effect without
    // building it again.
    for (const auto& c : cases) {
        config->Bold = c.bold;
        const wxFont own = WindowFont(13, c.windowWeight);
        const wxFont font = fonts.GetRelativeFont(frame, 1, c.asked);
        EXPECT_EQ(font.GetWeight(), c.expected) << c.windowWeight << " " << c.bold;
        EXPECT_EQ(font.GetFaceName(), own.GetFaceName());
        // 13 points is level 1, and one level up is 14.
        EXPECT_EQ(font.GetPointSize(), 14);
    }
}

// IsSameFont agrees with wxFont's own comparison for every attribute a window's font may differ in.
TEST(IsSameFont, AgreesWithTheToolkitsComparison)
{
    const wxFont base(wxFontInfo(13).FaceName("DejaVu Sans"));
    struct Case {
        const char* name;
        wxFont other;
    };
    // Copies of a wxFont share their data until one is changed, so each setter below alters its
    // own copy and leaves base as it was.
    wxFont bigger = base, bold = base, italic = base, underlined = base, struck = base, face = base;
    bigger.SetPointSize(14);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    italic.SetStyle(wxFONTSTYLE_ITALIC);
    underlined.SetUnderlined(true);
    struck.SetStrikethrough(true);
    face.SetFaceName("DejaVu Serif");
    const Case cases[] = {
        {"the same object", base},  {"made alike", wxFont(wxFontInfo(13).FaceName("DejaVu Sans"))},
        {"bigger", bigger},         {"bold", bold},
        {"italic", italic},         {"underlined", underlined},
        {"struck through", struck}, {"another face", face},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameFont(base, c.other), base == c.other) << c.name;
    // Agreement alone would also hold if both comparisons gave the same wrong answer, so one equal
    // and one unequal pair are fixed here.
    EXPECT_TRUE(IsSameFont(base, cases[1].other));
    EXPECT_FALSE(IsSameFont(base, bold));
    // No font is the same as any other.
    EXPECT_FALSE(IsSameFont(wxNullFont, wxNullFont));
    EXPECT_FALSE(IsSameFont(wxNullFont, base));
    EXPECT_FALSE(IsSameFont(base, wxNullFont));
}

} // namespace
