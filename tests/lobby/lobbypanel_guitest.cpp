// The lobby page: the activity's title and buttons, the countdown, the quick-match panel.
#include "lobbyfixture.h"

#include "lobby/lobbypanel.h"
#include "protocol/clock.h"
#include "settingsui/fonts.h"
#include "widgets/buttonpanel.h"

#include "widgets/labelctrl.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>

namespace {

class LobbyPanelTest : public LobbyTest
{
protected:
    LobbyPanelTest()
    {
        window = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxDefaultPosition, wxSize(900, 600));
        lobby = new LobbyPanel(window, LobbyPanel::ID_LOBBY_PANEL);
        panel = lobby->GetActivityPanel();
        window->Show();
    }
    ~LobbyPanelTest() override { kestro::test::DestroyNow(window); }

    void Tick()
    {
        wxTimerEvent tick(*panel->m_timer);
        panel->OnTimer(tick);
    }

    ManualClock clock;
    ScopedClock useClock{clock};
    wxFrame* window = nullptr;
    LobbyPanel* lobby = nullptr;
    ActivityFrontPanel* panel = nullptr;
};

TEST_F(LobbyPanelTest, TheActivityChoosesTitleAndButtons)
{
    EXPECT_EQ(panel->m_title->GetLabel(), english.Text("STR_ACTIVITY_TYPE_NONE"));
    EXPECT_FALSE(panel->m_tablesButton && panel->m_tablesButton->IsShown());
    EXPECT_FALSE(panel->m_tournamentButton && panel->m_tournamentButton->IsShown());

    config->CurrentActivity = Activity{9, 0, ACTIVITY_TOURNAMENT, "Spring Cup", 0};
    lobby->SetActivity(config->CurrentActivity);
    EXPECT_EQ(panel->m_title->GetLabel(), "Tourney Spring Cup");
    EXPECT_TRUE(panel->m_tablesButton->IsShown());
    EXPECT_TRUE(panel->m_tournamentButton->IsShown());
    EXPECT_EQ(panel->m_tablesButton->GetLabel(), "Show Tables");
    EXPECT_EQ(panel->m_tournamentButton->GetLabel(), "Information and Registration");

    panel->StartCountdown(3725, "Round 2 ends in");
    kestro::test::Pump(200);
    window->Layout();
    kestro::test::SaveScreenshot(window, "lobby");

    lobby->SetActivity(Activity{7, 0, ACTIVITY_COMPETITION, "Spring", 0});
    EXPECT_TRUE(panel->m_tablesButton->IsShown());
    EXPECT_FALSE(panel->m_tournamentButton->IsShown());

    // The same title again is not laid out again.
    const int layouts = panel->m_titleLayouts;
    panel->SetTitle(panel->m_title->GetLabel());
    EXPECT_EQ(panel->m_titleLayouts, layouts);
    panel->SetTitle("Other");
    EXPECT_EQ(panel->m_titleLayouts, layouts + 1);
}

TEST_F(LobbyPanelTest, TheFrontPanelStaysWholeAndInTheMiddleOfThePage)
{
    // The panel is whole (its title fits in it) and centred across the page.
    const auto expectWholeAndCentred = [&](const char* step) {
        SCOPED_TRACE(step);
        kestro::test::Pump(50);
        const wxRect r = panel->GetRect();
        const int page = lobby->GetClientSize().x;
        EXPECT_GE(r.width, panel->m_title->GetBestSize().x + 20);
        EXPECT_LE(std::abs(r.x - (page - r.x - r.width)), 1) << r.x << " + " << r.width << " in " << page;
        EXPECT_GE(r.width, panel->m_clock && panel->m_clock->IsShown() ? panel->m_clock->GetBestSize().x : 0);
    };
    expectWholeAndCentred("at the start");
    // The welcome line of the club's free-play room is longer than the panel's size from the
    // settings; the countdown and a longer tournament title come later, outside the page's own
    // calls.
    config->CurrentActivity = Activity{1, 0, ACTIVITY_NONE, "Free play", 0};
    lobby->SetActivity(config->CurrentActivity);
    expectWholeAndCentred("a long welcome line");
    panel->StartCountdown(3725, "Round 2 ends in");
    expectWholeAndCentred("the countdown");
    panel->SetTitle("Finished: Tourney Spring Cup, second weekend");
    expectWholeAndCentred("a longer title");
    lobby->SetActivity(Activity{7, 0, ACTIVITY_COMPETITION, "Spring", 0});
    panel->StartCountdown(0, wxString());
    expectWholeAndCentred("a short title again");
}

// The buttons come with the first activity that shows one, below the title, in the font, colour,
// captions and size the panel gives them; an activity without buttons leaves the page as tall as at
// the start.
TEST_F(LobbyPanelTest, TheActivityButtonsComeWithTheFirstActivityThatShowsOne)
{
    kestro::test::Pump(50);
    const int startHeight = lobby->GetNeededHeight();
    const wxSize startSize = panel->GetMinSize();
    lobby->SetActivity(Activity{1, 0, ACTIVITY_NONE, "Free play", 0});
    lobby->SetActivity(Activity{});
    EXPECT_EQ(lobby->GetNeededHeight(), startHeight);

    ASSERT_EQ(config->SizeIndex, 2);
    lobby->UpdatePanels();
    // The page's font changed after the panel was made: the buttons take theirs from the page.
    lobby->SetFont(wxFontInfo(15));
    lobby->SetActivity(Activity{7, 0, ACTIVITY_COMPETITION, "Spring", 0});
    kestro::test::Pump(50);
    ASSERT_TRUE(panel->m_tablesButton && panel->m_tournamentButton);
    EXPECT_TRUE(panel->m_tablesButton->IsShown());
    EXPECT_FALSE(panel->m_tournamentButton->IsShown());
    const wxRect title = panel->m_title->GetRect();
    const wxRect tables = panel->m_tablesButton->GetRect();
    EXPECT_GE(tables.y, title.GetBottom());
    EXPECT_TRUE(wxRect(panel->GetClientSize()).Contains(tables));
    EXPECT_GE(tables.width, 160) << "the width of size index 2";
    EXPECT_GE(tables.height, 50);
    EXPECT_EQ(panel->m_tablesButton->GetLabel(), "Show Tables");
    // Made as the panel's own update would make them.
    for (ButtonPanel* button : {panel->m_tablesButton, panel->m_tournamentButton}) {
        const wxFont font = button->GetFont();
        const wxSize least = button->GetMinSize();
        const wxString label = button->GetLabel();
        panel->UpdateGUI();
        panel->LoadCaptions();
        EXPECT_TRUE(IsSameFont(button->GetFont(), font)) << label;
        EXPECT_EQ(button->GetMinSize(), least) << label;
        EXPECT_EQ(button->GetLabel(), label);
        EXPECT_EQ(button->GetBackgroundColour(), panel->GetBackgroundColour()) << label;
    }

    lobby->UpdatePanels();
    lobby->SetActivity(Activity{});
    kestro::test::RunQueued();
    EXPECT_FALSE(panel->m_tablesButton->IsShown());
    EXPECT_EQ(lobby->GetNeededHeight(), startHeight);
    EXPECT_EQ(panel->GetMinSize(), startSize);
}

TEST_F(LobbyPanelTest, CountdownCountsDownStopsAtZeroAndNeverGoesNegative)
{
    panel->StartCountdown(90, "Round ends in");
    EXPECT_TRUE(panel->m_clock->IsShown());
    EXPECT_TRUE(panel->m_info->IsShown());
    EXPECT_EQ(panel->m_clock->GetLabel(), english.Table().DurationText(90));
    EXPECT_EQ(panel->m_info->GetLabel(), "Round ends in");
    EXPECT_TRUE(panel->m_timer->IsRunning());

    clock.Advance(1000);
    Tick();
    EXPECT_EQ(panel->m_clock->GetLabel(), english.Table().DurationText(89));
    EXPECT_EQ(panel->GetRemainingSeconds(), 89);

    clock.Advance(89000);
    Tick();
    EXPECT_EQ(panel->m_clock->GetLabel(), english.Table().DurationText(0));
    EXPECT_FALSE(panel->m_timer->IsRunning());
    EXPECT_TRUE(panel->m_clock->IsShown());

    clock.Advance(5000); // 95 s after the start
    EXPECT_EQ(panel->GetRemainingSeconds(), 0);
    Tick(); // a late tick changes nothing
    EXPECT_EQ(panel->m_clock->GetLabel(), english.Table().DurationText(0));

    for (int stop : {0, -1}) {
        panel->StartCountdown(90, "x");
        panel->StartCountdown(stop, wxString());
        EXPECT_FALSE(panel->m_clock->IsShown());
        EXPECT_FALSE(panel->m_info->IsShown());
        EXPECT_FALSE(panel->m_timer->IsRunning());
        EXPECT_EQ(panel->GetRemainingSeconds(), 0);
    }
}

TEST_F(LobbyPanelTest, ButtonsAskTheMainWindow)
{
    lobby->SetActivity(Activity{9, 0, ACTIVITY_TOURNAMENT, "Cup", 0});
    wxCommandEvent click(wxEVT_BUTTON, ActivityFrontPanel::ID_TABLES_BUTTON);
    click.SetEventObject(panel->m_tablesButton);
    panel->m_tablesButton->GetEventHandler()->ProcessEvent(click);
    wxCommandEvent info(wxEVT_BUTTON, ActivityFrontPanel::ID_TOURNAMENT_BUTTON);
    info.SetEventObject(panel->m_tournamentButton);
    panel->m_tournamentButton->GetEventHandler()->ProcessEvent(info);
    EXPECT_EQ(host.showTables, (std::vector<bool>{true}));
    EXPECT_EQ(host.infoRequests, 1);
}

TEST_F(LobbyPanelTest, QuickMatchPanelFollowsAvailabilityAndThePageUnregistersWhenItGoes)
{
    Carousel carousel;
    lobby->SetCarousel(&carousel);
    EXPECT_FALSE(lobby->GetCarouselPanel()->IsShown());
    carousel.available = true;
    lobby->CarouselChanged(&carousel);
    EXPECT_TRUE(lobby->GetCarouselPanel()->IsShown());
    const wxString title = panel->m_title->GetLabel();
    carousel.available = false;
    lobby->CarouselChanged(&carousel);
    EXPECT_FALSE(lobby->GetCarouselPanel()->IsShown());
    EXPECT_EQ(panel->m_title->GetLabel(), title);

    ASSERT_EQ(carousel.observers.size(), 1u);
    kestro::test::DestroyNow(window);
    window = new wxFrame(nullptr, wxID_ANY, "next");
    EXPECT_TRUE(carousel.observers.empty());
}

TEST_F(LobbyPanelTest, QuickMatchPanelRegistersThroughTheMainWindowAndLinksToTheClubsManual)
{
    config->WebBase = "https://www.club.example/";
    CarouselFrontPanel* quick = lobby->GetCarouselPanel();
    quick->LoadCaptions();
    EXPECT_EQ(quick->m_title->GetLabel(), "Pellquist");
    EXPECT_TRUE(quick->m_description->GetLabel().StartsWith("Playing Pellquist means"));
    EXPECT_EQ(quick->m_link->GetLabel(), "For more information, click here.");
    EXPECT_EQ(quick->m_withPartner->GetLabel(), "Register\nwith partner") << "two lines, no & mark";

    // Each button asks the main window for the registration, saying which one was pressed.
    for (ButtonPanel* button : {quick->m_withPartner, quick->m_withoutPartner}) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_EQ(host.carouselSetups, (std::vector<bool>{true, false}));

    // The link opens the manual under the club's web address, through the main window, whatever
    // host the text table's own address names.
    wxHyperlinkEvent follow(quick->m_link, quick->m_link->GetId(), quick->m_link->GetURL());
    quick->m_link->GetEventHandler()->ProcessEvent(follow);
    ASSERT_EQ(host.links.size(), 1u);
    EXPECT_EQ(host.links[0], "https://www.club.example/content/handleiding-pellquist");
}

TEST_F(LobbyPanelTest, QuickMatchPanelIsMadeHiddenAndTakesItsWholeDescriptionWhenShown)
{
    CarouselFrontPanel* quick = lobby->GetCarouselPanel();
    EXPECT_FALSE(quick->IsShown());
    // A font change while hidden, then the panel shows: the description's height is its text's,
    // wrapped at the panel's width, in the font it has then.
    config->SizeIndex = 2;
    lobby->UpdatePanels();
    Carousel carousel;
    carousel.available = true;
    lobby->SetCarousel(&carousel);
    ASSERT_TRUE(quick->IsShown());
    wxBitmap scratch(10, 10);
    wxMemoryDC dc(scratch);
    dc.SetFont(quick->m_description->GetFont());
    const int height = quick->m_description->DrawLabelText(dc, 480).y;
    EXPECT_GT(height, 100) << "a description longer than the panel's least height";
    EXPECT_GE(quick->m_description->GetMinSize().y, height);
    EXPECT_GE(quick->m_description->GetSize().y, height);
    lobby->SetCarousel(nullptr);
}

TEST_F(LobbyPanelTest, QuickMatchButtonsTakeTheSizeIndexWidthAndHoldTheirTexts)
{
    CarouselFrontPanel* quick = lobby->GetCarouselPanel();
    for (int index : {0, 1, 2}) {
        config->SizeIndex = index;
        lobby->UpdatePanels();
        const int least = index == 2 ? 160 : 140;
        for (ButtonPanel* button : {quick->m_withPartner, quick->m_withoutPartner}) {
            SCOPED_TRACE(wxString::Format("size index %d, %s", index, button->GetLabel()));
            const wxSize size = button->GetMinSize();
            EXPECT_GE(size.x, least);
            EXPECT_GE(size.y, 50);
            // Each of the two lines fits beside the button's margins, so no line wraps.
            for (const wxString& line : wxSplit(button->GetLabel(), '\n', 0))
                EXPECT_GE(size.x - 20, button->GetTextExtent(line).x) << line;
        }
        EXPECT_EQ(quick->m_withPartner->GetMinSize(), quick->m_withoutPartner->GetMinSize());
    }
}

} // namespace
