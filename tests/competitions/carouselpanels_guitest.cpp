// The quick-match panels of the table view: the end-of-round panel (what it says in each state,
// the new-round button that toggles, stop, nothing for spectators), the hidden status strip, when
// the table controller shows them, the keep-seat mark of the hands, and the shut-down order.
#include <gtest/gtest.h>

#include "competitions/carouselpanels.h"
#include "model/carousel.h"
#include "model/game.h"
#include "protocol/fakes.h"
#include "protocol/messages.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "table/handpanel.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "../table/tablefakes.h"
#include "../table/tableobjects.h"
#include "widgets/buttonpanel.h"
#include "widgets/labelctrl.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

namespace kestro::test {
namespace {

// Runs the quick-match panels inside a real table view and checks their texts, buttons, sizes and
// observer order. The fixture builds a frame, a splitter and a table panel around one controller
// and one quick-match state, with the own user seated south. Tests push server values into that
// state through State, which reaches the panels as observers, and then read the labels and
// visibility. Button presses travel the other way: Click raises the event, and Sent returns what
// arrived at the fake frame. Build can be called again for another size and replaces the window
// and the panel pointers.
class CarouselPanelsTest : public ::testing::Test
{
protected:
    CarouselPanelsTest() { Build(1); }
    ~CarouselPanelsTest() override
    {
        // The window goes in the destructor body, before the members are destroyed, so its panels
        // can still leave the quick-match state and the controller that they refer to.
        DestroyNow(window);
        SetServerCommand(previousCommand);
    }

    // The table view at a size index, with the quick-match panels the main window's maker makes.
    void Build(int sizeIndex)
    {
        // Null on the first call, from the constructor. A later call drops the old window with its
        // panels, so pointers a test took from them before are no longer valid.
        if (window)
            DestroyNow(window);
        config->SizeIndex = sizeIndex;
        previousCommand = SetServerCommand(&command);
        own.user.loginName = "anna";
        own.user.seat = CHAIR_SOUTH;
        controller.SetHost(&host);
        controller.SetCarousel(&carousel);
        controller.isCarousel = true;
        window = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxDefaultPosition, wxSize(1000, 700));
        splitter = new wxSplitterWindow(window, wxID_ANY);
        // The maker is installed only around the creation of the table panel and the earlier one
        // is put back at once, so no other table view picks it up.
        CarouselPanelMaker* previous = SetCarouselPanelMaker(&maker);
        controller.CreateTablePanel(splitter);
        SetCarouselPanelMaker(previous);
        panel = controller.GetPanel();
        splitter->Initialize(panel);
        panel->Show();
        panel->UpdateFontsAndSizes();
        // The table panel holds these by a more general type. The cast gives null if another kind
        // of panel was made, which the first test checks before it uses them.
        endRound = dynamic_cast<CarouselEndRoundPanel*>(panel->endRoundPanel);
        strip = dynamic_cast<CarouselStatusPanel*>(panel->carouselStatus);
        window->Show();
        Pump(50);
    }

    // Returns the messages sent since the last call as lists of fields and empties the fake frame,
    // so that each check sees only its own traffic. Character 6 is removed, character 2 separates
    // the fields, and the 0 turns off escaping in wxSplit. The first field is dropped, so the
    // expected lists start at the second one.
    std::vector<std::vector<wxString>> Sent()
    {
        std::vector<std::vector<wxString>> out;
        for (const wxString& message : frame.sent) {
            wxString text = message;
            text.Replace(wxString(wxUniChar(6)), wxString());
            const wxArrayString parts = wxSplit(text, wxUniChar(2), 0);
            out.emplace_back(parts.begin() + 1, parts.end());
        }
        frame.sent.clear();
        return out;
    }
    // Raises the button event directly and handles it before returning, so the result can be
    // checked on the next line without pumping events or moving a mouse.
    void Click(ButtonPanel* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    // The quick-match state as the server's messages set it.
    void State(int registration, const wxString& partner, int play, bool flag, int own, int partnerFlag)
    {
        carousel.SetRegistrationState(registration, 0, partner);
        carousel.SetPlayState(play, flag);
        // The own user sits south, so the partner is north; east and west stay 0. With own 0 and
        // partnerFlag 1, north gets 2 and south 0. The parameter own hides the fixture's member of
        // the same name here.
        int seats[4] = {0, 0, 0, 0};
        seats[CHAIR_SOUTH] = own ? 2 : 0;
        seats[CHAIR_NORTH] = partnerFlag ? 2 : 0;
        carousel.SetTablePlayers(seats[0], seats[1], seats[2], seats[3]);
    }

    // Shared by the whole suite: made before its first test and deleted after its last, not once
    // per test.
    static TableObjects* objects;
    static void SetUpTestSuite() { objects = new TableObjects; }
    static void TearDownTestSuite()
    {
        delete objects;
        objects = nullptr;
    }

    ScopedConfig config;
    OwnUser own;
    FakeCore core;
    FakeFrame frame;
    ServerCommand command{core, frame};
    ServerCommand* previousCommand = nullptr;
    Game& game = core.game;
    // Declared before the controller and therefore destroyed after it, so the controller can still
    // take itself off the observer list.
    Carousel carousel;
    TableController controller{game};
    FakeTableHost host;
    CarouselTablePanelMaker maker;
    wxFrame* window = nullptr;
    wxSplitterWindow* splitter = nullptr;
    TablePanel* panel = nullptr;
    CarouselEndRoundPanel* endRound = nullptr;
    CarouselStatusPanel* strip = nullptr;
};
TableObjects* CarouselPanelsTest::objects = nullptr;

TEST_F(CarouselPanelsTest, AreCreatedHiddenAndWatchTheQuickMatchAfterTheController)
{
    ASSERT_TRUE(endRound);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(endRound->IsShown());
    EXPECT_FALSE(strip->IsShown());
    EXPECT_EQ(endRound->m_delegate, &controller);
    EXPECT_EQ(endRound->m_status->GetLabel(), "");
    EXPECT_EQ(endRound->m_message->GetLabel(), "");
    // The controller first, then the strip, the quick menu, the four hands and the end-of-round panel.
    ASSERT_EQ(carousel.observers.size(), 8u);
    // The list holds Observer pointers, so each object is cast to that base before the addresses
    // are compared. Places 2 to 6, the quick menu and the hands, are covered by the count only.
    EXPECT_EQ(carousel.observers[0], static_cast<Carousel::Observer*>(&controller));
    EXPECT_EQ(carousel.observers[1], static_cast<Carousel::Observer*>(strip));
    EXPECT_EQ(carousel.observers[7], static_cast<Carousel::Observer*>(endRound));
}

TEST_F(CarouselPanelsTest, EndOfRoundPanelSaysWhereTheQuickMatchStands)
{
    const wxString finished = "The Pellquist round has finished.";
    const wxString alone = "You registered individually.";
    const wxString withBob = "You registered with Bob as your partner.";
    // The message field is a key that the loop turns into the full sentence, while status is the
    // literal label text.
    struct Case {
        int reg;
        int play;
        bool flag;
        int own, partner;
        const char* message;
        const char* status;
        bool newRound; // the new-round button shown
        bool shown;    // the panel shown
    };
    // The rows run in order on one panel without a reset, so each also tests the change from the
    // row before. The last row must stay last: the strip's text is checked after the loop against
    // the state it leaves.
    const Case cases[] = {
        {2, 1, true, 0, 0, "finished", "Waiting for your choice.", true, true},
        {2, 1, true, 1, 0, "alone", "", true, true},
        {3, 1, true, 1, 0, "withBob", "Waiting for your partner's choice.", true, true},
        {3, 1, true, 1, 1, "withBob", "", true, true},
        {3, 1, true, 0, 1, "finished", "Waiting for your choice.", true, true},
        {4, 1, true, 0, 0, "", "Your partner has left the table.", false, true},
        {2, 2, true, 1, 0, "alone", "Searching for new arrangement.", true, true},
        {4, 2, true, 0, 0, "", "Your partner has left the table.", false, true},
        {1, 2, true, 0, 0, "finished", "You get notified as soon as your partner has subscribed as well.", true, true},
        {1, 0, false, 0, 0, "pending", "You get notified as soon as your partner has subscribed as well.", false, true},
        {2, 3, true, 0, 0, "alone", "Waiting for your choice.", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("reg %d play %d own %d partner %d", c.reg, c.play, c.own, c.partner));
        State(c.reg, "Bob", c.play, c.flag, c.own, c.partner);
        // The empty key falls through to an empty string, which is what the rows with registration
        // 4 expect.
        const wxString message = wxString(c.message) == "finished"  ? finished
                                 : wxString(c.message) == "alone"   ? alone
                                 : wxString(c.message) == "withBob" ? withBob
                                 : wxString(c.message) == "pending" ? wxString("You have subscribed with partner Bob.")
                                                                    : wxString();
        EXPECT_EQ(endRound->m_message->GetLabel(), message);
        EXPECT_EQ(endRound->m_status->GetLabel(), c.status);
        EXPECT_EQ(endRound->m_newRound->IsShown(), c.newRound);
        EXPECT_TRUE(endRound->m_quit->IsShown());
        // The highlight follows the own seat alone. In the row with registration 3, own 0 and
        // partner 1 the partner has chosen, yet the button stays plain and the status still waits
        // for the own choice.
        EXPECT_EQ(endRound->m_newRound->IsHighlighted(), c.own != 0);
        EXPECT_EQ(endRound->IsShown(), c.shown);
        EXPECT_FALSE(strip->IsShown()) << "the strip is never shown";
    }
    // Registered alone with a round in play: the strip's two lines.
    EXPECT_EQ(strip->GetShownText(), alone + "\nDe Pellquist round is in play.");
    // With everything cleared, both lines of the strip are empty and only the line break between
    // them is left.
    State(0, "", 0, false, 0, 0);
    EXPECT_FALSE(endRound->IsShown());
    EXPECT_EQ(strip->GetShownText(), "\n");
}

TEST_F(CarouselPanelsTest, NewRoundButtonTogglesTheRequestAndStopIsSentAtOnce)
{
    // The own seat holds 0 here, so the press below must ask for a new round with the value 1;
    // once the seat is marked, the same button sends 0.
    State(2, "", 1, true, 0, 0);
    Click(endRound->m_newRound);
    const wxString settings = wxString::Format("%d", CLI_CAROUSEL_USER_SETTINGS);
    EXPECT_EQ(Sent(), (std::vector<std::vector<wxString>>{{settings, "4", "1"}}));
    // The server's answer marks the own seat: the button turns green; a second press withdraws.
    State(2, "", 1, true, 1, 0);
    EXPECT_TRUE(endRound->m_newRound->IsHighlighted());
    Click(endRound->m_newRound);
    EXPECT_EQ(Sent(), (std::vector<std::vector<wxString>>{{settings, "4", "0"}}));
    Click(endRound->m_quit);
    EXPECT_EQ(Sent(), (std::vector<std::vector<wxString>>{{settings, "3", "1"}}));
    // Without a delegate the buttons do nothing.
    endRound->SetDelegate(nullptr);
    Click(endRound->m_quit);
    // The check above already emptied the frame, so anything found here would come from the last
    // press.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CarouselPanelsTest, ASpectatorsPanelIsNotUpdated)
{
    // The seats and play state set next would give a seated player something to read, so the
    // labels can stay empty only if the panel leaves a user without a seat alone.
    own.user.seat = CHAIR_NONE;
    carousel.SetTablePlayers(2, 2, 2, 2);
    carousel.SetPlayState(1, true);
    EXPECT_EQ(endRound->m_status->GetLabel(), "");
    EXPECT_EQ(endRound->m_message->GetLabel(), "");
    EXPECT_FALSE(endRound->IsShown()) << "not registered";
    // A notification without a change mask changes nothing either.
    own.user.seat = CHAIR_SOUTH;
    // The user is seated again first, so that being a spectator can't be the reason why the label
    // stays empty.
    endRound->CarouselChanged(&carousel);
    EXPECT_EQ(endRound->m_status->GetLabel(), "");
}

TEST_F(CarouselPanelsTest, HandsMarkTheSeatsThatStayAtAQuickMatchTable)
{
    // North and south both get 1 and are marked. Of east and west one gets 1 and the other 0, and
    // that single 0 keeps the mark off both.
    carousel.SetTablePlayers(1, 0, 1, 1);
    EXPECT_TRUE(panel->hand[CHAIR_NORTH]->KeepsSeat());
    EXPECT_TRUE(panel->hand[CHAIR_SOUTH]->KeepsSeat());
    EXPECT_FALSE(panel->hand[CHAIR_EAST]->KeepsSeat()) << "east-west stay only together";
    EXPECT_FALSE(panel->hand[CHAIR_WEST]->KeepsSeat());
}

TEST_F(CarouselPanelsTest, ButtonSizesFollowTheSizeIndex)
{
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        // Each pass makes a new window, so endRound has to be read again after this call.
        Build(index);
        // The settings' size, grown where a label would not fit on one line.
        const wxSize least = index == 0 ? wxSize(40, 40) : index == 1 ? wxSize(200, 30) : wxSize(250, 36);
        const wxSize size = endRound->m_newRound->GetSize();
        EXPECT_GE(size.x, least.x);
        EXPECT_GE(size.y, least.y);
        EXPECT_EQ(endRound->m_quit->GetSize(), size) << "both alike";
        // Each label needs its text width plus 20 pixels. A label 60 wide asks for 80, more than
        // the least width of 40 at index 0, and since both buttons are alike the wider label sets
        // the size of the two.
        for (ButtonPanel* button : {endRound->m_newRound, endRound->m_quit})
            EXPECT_GE(size.x, button->GetTextExtent(button->GetLabel()).x + 20) << button->GetLabel();
        // The panel takes at least the settings' size and always holds its buttons.
        const wxSize panelSize = endRound->GetSize();
        EXPECT_GE(panelSize.x, size.x);
        if (index == 2) {
            EXPECT_GE(panelSize.x, 320);
        }
    }
}

TEST_F(CarouselPanelsTest, ThePanelsLeaveTheQuickMatchBeforeItGoes)
{
    // The main window's order: the table panel goes, then the controller; the quick-match state
    // goes last and nothing of the table stays in its list.
    Carousel other;
    // Made on the heap so that it can be deleted between the checks, while the quick-match state
    // it watches is still alive.
    auto* second = new TableController(game);
    second->SetCarousel(&other);
    auto* otherWindow = new wxFrame(nullptr, wxID_ANY, "Kestrovane");
    auto* split = new wxSplitterWindow(otherWindow, wxID_ANY);
    CarouselPanelMaker* previous = SetCarouselPanelMaker(&maker);
    second->CreateTablePanel(split);
    SetCarouselPanelMaker(previous);
    EXPECT_EQ(other.observers.size(), 8u);
    // Destroy deletes a child window at once, unlike a frame, so the list can be counted on the
    // next line: seven observers leave and one of the eight stays.
    second->GetPanel()->Destroy();
    EXPECT_EQ(other.observers.size(), 1u) << "the controller alone";
    delete second;
    EXPECT_TRUE(other.observers.empty());
    DestroyNow(otherWindow);
}

TEST_F(CarouselPanelsTest, PicturesInBothLanguagesAtTheSmallestAndLargestSize)
{
    for (int language : {StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_DUTCH}) {
        StringTable texts(language, language);
        // The language is set before Build, so the panels are created with its texts.
        StringTable* previous = SetStringTable(&texts);
        const wxString suffix = language == StringTable::LANGUAGE_DUTCH ? "_nl" : "";
        for (int index : {0, 2}) {
            Build(index);
            window->SetSize(1100, 800);
            Pump(50);
            // The end of a round with a partner who has chosen already.
            carousel.SetRegistrationState(0, 0, "");
            State(3, "Bob", 1, true, 0, 1);
            ASSERT_TRUE(endRound->IsShown());
            // Gives the panel time to lay out and paint before its picture is taken.
            Pump(200);
            SaveScreenshot(endRound, wxString::Format("quickmatch_end_of_round_size%d%s", index, suffix));
            // The strip is never shown to the member; shown here for its picture only.
            State(3, "Bob", 3, true, 0, 0);
            strip->Show();
            strip->SetSize(320, 120);
            Pump(200);
            SaveScreenshot(strip, wxString::Format("quickmatch_status_strip_size%d%s", index, suffix));
            // Hidden again after the picture, since the strip was shown by hand and not by the
            // controller.
            strip->Hide();
        }
        SetStringTable(previous);
    }
}

} // namespace
} // namespace kestro::test
