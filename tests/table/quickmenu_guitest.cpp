// The quick menu in the table panel: its four buttons and their sizes, which of them a seated
// player sees during a board, how the quick-match requests show, and what a click sends.
#include <gtest/gtest.h>

#include <wx/button.h>

#include "model/carousel.h"
#include "model/game.h"
#include "model/history.h"
#include "protocol/fakes.h"
#include "protocol/messages.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "table/quickmenupanel.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "tablefakes.h"
#include "tableobjects.h"
#include "widgets/buttonpanel.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

namespace kestro::test {
namespace {

const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

class ClaimHost : public FakeTableHost
{
public:
    void OfferClaim() override { ++claims; }
    int claims = 0;
};

class QuickMenuTest : public ::testing::Test
{
protected:
    QuickMenuTest()
    {
        config->SizeIndex = 2;
        previousCommand = SetServerCommand(&command);
        own.user.loginName = "anna";
        own.user.seat = CHAIR_SOUTH;
        controller.SetHost(&host);
        controller.id = 27;
        controller.SetCarousel(&carousel);
        frame.table = &controller;
        window = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxDefaultPosition, wxSize(1000, 700));
        splitter = new wxSplitterWindow(window, wxID_ANY);
        controller.CreateTablePanel(splitter);
        panel = controller.GetPanel();
        splitter->Initialize(panel);
        panel->Show();
        panel->UpdateFontsAndSizes();
        menu = panel->quickMenu;
        window->Show();
        Pump(50);
    }
    ~QuickMenuTest() override
    {
        DestroyNow(window);
        SetServerCommand(previousCommand);
    }

    // A board dealt by north; north opens one heart and the others pass when `closed`.
    void StartBoard(int id, bool closed)
    {
        ASSERT_TRUE(game.StartBoard(id, 1, 3, CHAIR_NORTH, 1, kDeal));
        game.NotifyBoardChanged();
        if (closed) {
            for (int code : {14, 81, 81, 81})
                ASSERT_TRUE(game.AcceptBid(Bid(code), game.nextToBid));
        }
    }
    // The quick-match state after a change, told to its observers.
    void Notify() { carousel.SetUserSetting(3, false); }
    std::vector<std::vector<wxString>> Sent()
    {
        std::vector<std::vector<wxString>> out;
        for (const wxString& message : frame.sent) {
            wxString text = message;
            text.Replace(wxString(wxUniChar(6)), wxString());
            std::vector<wxString> fields;
            wxString field;
            for (wxUniChar c : text) {
                if (c == wxUniChar(2)) {
                    fields.push_back(field);
                    field.clear();
                } else {
                    field += c;
                }
            }
            fields.push_back(field);
            // Without the sequence number.
            out.emplace_back(fields.begin() + 1, fields.end());
        }
        frame.sent.clear();
        return out;
    }
    static wxString Code(long code) { return wxString::Format("%ld", code); }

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
    Carousel carousel;
    TableController controller{game};
    ClaimHost host;
    wxFrame* window = nullptr;
    wxSplitterWindow* splitter = nullptr;
    TablePanel* panel = nullptr;
    QuickMenuPanel* menu = nullptr;
};
TableObjects* QuickMenuTest::objects = nullptr;

TEST_F(QuickMenuTest, FourButtonsHiddenUntilTheTableShowsThemAndTheTwoRequestsToggle)
{
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetParent(), panel);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(menu->controller, &controller);
    struct Case {
        ButtonPanel* button;
        const char* label;
        bool toggle;
    };
    const std::vector<Case> cases = {
        {menu->undoButton, "Undo", false},
        {menu->claimButton, "Claim...", false},
        {menu->keepPartnerButton, "Continue with this partner", true},
        {menu->keepTableButton, "Keep opponents", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.button);
        EXPECT_EQ(c.button->GetLabel(), c.label);
        EXPECT_EQ(c.button->m_toggle, c.toggle);
        if (c.toggle) {
            EXPECT_EQ(c.button->m_checkedColour, wxColour(140, 187, 255));
            EXPECT_EQ(c.button->m_toggledColour, wxColour(136, 136, 136));
        }
    }
    // Registered with the quick-match state by the table controller.
    carousel.registrationState = 2;
    carousel.playState = 2;
    Notify();
    EXPECT_EQ(menu->carousel, &carousel);
    EXPECT_TRUE(menu->keepPartnerButton->IsShown());
}

TEST_F(QuickMenuTest, ButtonSizesFollowTheSizeIndex)
{
    menu->Show();
    for (ButtonPanel* button : {menu->undoButton, menu->claimButton, menu->keepPartnerButton, menu->keepTableButton})
        button->Show();
    struct Case {
        int sizeIndex;
        wxSize size;
        int border;
    };
    // The smallest index takes the toolkit's default button size.
    const std::vector<Case> cases = {
        {2, wxSize(200, 30), 5}, {1, wxSize(180, 22), 3}, {0, wxButton::GetDefaultSize(menu), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeIndex);
        config->SizeIndex = c.sizeIndex;
        menu->UpdateGUI();
        menu->SetSize(wxSize(260, 200));
        menu->Layout();
        Pump(20);
        int bottom = 0;
        for (ButtonPanel* button :
             {menu->undoButton, menu->claimButton, menu->keepPartnerButton, menu->keepTableButton}) {
            // The size of the index, wider where the caption needs it on one line.
            const wxSize text = button->GetTextExtent(button->GetLabel());
            EXPECT_EQ(menu->GetSizer()->GetItem(button)->GetBorder(), c.border);
            const wxRect rect = button->GetRect();
            EXPECT_GE(button->GetMinSize().y, c.size.y);
            EXPECT_GE(button->GetMinSize().x, c.size.x);
            EXPECT_EQ(rect.GetSize(), button->GetMinSize());
            // A sent request draws a tick as wide as the button is high before its caption.
            const bool request = button == menu->keepPartnerButton || button == menu->keepTableButton;
            EXPECT_GE(rect.width, text.x + 20 + (request ? rect.height : 0)) << button->GetLabel();
            EXPECT_GE(rect.height, text.y) << button->GetLabel();
            // A border of -1 at index 0 overlaps the next button by at most a pixel, nothing worse.
            EXPECT_GT(rect.width, 0);
            EXPECT_GT(rect.height, 0);
            EXPECT_GE(rect.y, bottom - 1);
            EXPECT_GE(rect.x, 0);
            bottom = rect.GetBottom() + 1;
        }
        EXPECT_LE(bottom, 200);
        if (c.sizeIndex == 2)
            SaveScreenshot(menu, "quick_menu");
    }
}

// A column narrower than a request's caption on one line (Dutch at the smallest size): the button
// takes the column's width and its caption two lines, nothing outside the panel or the face.
TEST_F(QuickMenuTest, InANarrowPanelARequestTakesThePanelsWidthAndItsCaptionTwoLines)
{
    menu->Show();
    menu->keepPartnerButton->Show();
    menu->keepPartnerButton->SetLabel("Doorgaan met deze partner");
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        config->SizeIndex = index;
        menu->SetSize(wxSize(600, 300));
        menu->UpdateGUI();
        Pump(20);
        ButtonPanel* button = menu->keepPartnerButton;
        const int oneLine = button->GetSize().x;
        const int base = index == 0 ? wxButton::GetDefaultSize(menu).x : 200;
        // A little narrower than the caption on one line, wider than the index's button.
        const int narrow = oneLine - 40;
        ASSERT_GT(narrow, base);
        menu->SetSize(wxSize(narrow, 300));
        menu->Layout();
        Pump(20);
        const wxRect rect = button->GetRect();
        EXPECT_EQ(rect.width, menu->GetClientSize().x);
        EXPECT_GE(rect.x, 0);
        // Once sent, beside its tick.
        const wxSize label = button->LabelExtent(wxSize(rect.width - rect.height, rect.height));
        const wxSize inside = ButtonPanel::LabelRoom(rect.GetSize(), true);
        EXPECT_LE(label.x, inside.x);
        EXPECT_LE(label.y, inside.y) << "the caption's lines fit the face";
        EXPECT_GT(label.y, button->GetTextExtent("Hj").y) << "two lines";
    }
}

TEST_F(QuickMenuTest, ClaimForTheDeclarerOnceTheAuctionIsClosedUndoAfterTheOwnFirstCall)
{
    controller.undoAllowed = true;
    struct Case {
        int seat;
        bool closed;
        bool claim;
        bool undo;
    };
    const std::vector<Case> cases = {
        // During the auction nobody claims; before the own first call there is no undo.
        {CHAIR_SOUTH, false, false, false},
        // North declares after one heart and three passes.
        {CHAIR_NORTH, true, true, true},
        {CHAIR_EAST, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        own.user.seat = Chair(c.seat);
        StartBoard(11 + c.seat, c.closed);
        controller.RefreshTable();
        EXPECT_TRUE(menu->IsShown()) << "a seated user at a board";
        EXPECT_EQ(menu->claimButton->IsShown(), c.claim);
        EXPECT_EQ(menu->undoButton->IsShown(), c.undo);
    }
}

TEST_F(QuickMenuTest, QuickMatchRequestsShowAsTheServerConfirmsThem)
{
    struct Case {
        const char* name;
        int registration;
        int playState;
        bool bothSides;
        bool keepPartnerBefore; // the button's visibility before the notification
        bool settingPartner, settingTable;
        bool partnerShown, partnerChecked, partnerEnabled;
        bool tableShown, tableEnabled;
    };
    const std::vector<Case> cases = {
        {"not registered", 0, 2, false, true, false, false, false, false, true, false, true},
        {"alone, new round", 2, 2, false, false, false, false, true, false, true, false, true},
        {"with partner, new round", 3, 2, false, true, false, false, false, true, true, false, true},
        {"waiting partner, new round", 1, 2, false, true, false, false, false, true, true, false, true},
        {"partner left, new round", 4, 2, false, true, false, false, false, true, true, false, true},
        // In play the keep-partner button keeps its visibility.
        {"alone, in play, shown", 2, 3, false, true, false, false, true, false, true, false, true},
        {"alone, in play, hidden", 2, 3, false, false, false, false, false, false, true, false, true},
        {"with partner, in play, shown", 3, 3, false, true, false, false, true, true, true, false, true},
        // Confirmed keep partner: pressed and no longer clickable.
        {"keep partner confirmed", 2, 2, false, false, true, false, true, false, false, false, true},
        // Both sides asked to play on: only keep opponents.
        {"both sides", 2, 3, true, true, false, true, false, false, true, true, false},
    };
    menu->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->keepPartnerButton->Show(c.keepPartnerBefore);
        carousel.registrationState = c.registration;
        carousel.playState = c.playState;
        carousel.nsFlag = carousel.ewFlag = c.bothSides;
        carousel.userSettings[0] = c.settingPartner;
        carousel.userSettings[1] = c.settingTable;
        Notify();
        EXPECT_EQ(menu->keepPartnerButton->IsShown(), c.partnerShown);
        EXPECT_EQ(menu->keepTableButton->IsShown(), c.tableShown);
        if (c.registration != 0) {
            EXPECT_EQ(menu->keepPartnerButton->m_checked, c.partnerChecked);
            EXPECT_EQ(menu->keepPartnerButton->IsEnabled(), c.partnerEnabled);
            EXPECT_EQ(menu->keepPartnerButton->m_toggled, c.settingPartner);
            EXPECT_EQ(menu->keepTableButton->IsEnabled(), c.tableEnabled);
            EXPECT_EQ(menu->keepTableButton->m_toggled, c.settingTable);
        }
    }
    // Hidden, the panel offers keep partner to a user who came alone whatever the play state.
    menu->Hide();
    menu->keepPartnerButton->Hide();
    carousel.registrationState = 2;
    carousel.playState = 3;
    carousel.nsFlag = carousel.ewFlag = false;
    carousel.userSettings[0] = false;
    Notify();
    EXPECT_TRUE(menu->keepPartnerButton->IsShown());
}

TEST_F(QuickMenuTest, ClicksSendTheirRequestOnlyWhenNoOtherCommandAwaitsItsReply)
{
    auto click = [](ButtonPanel* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    struct Case {
        ButtonPanel* button;
        std::vector<wxString> message;
    };
    const std::vector<Case> cases = {
        {menu->undoButton, {Code(CMD_UNDO), "27"}},
        {menu->keepPartnerButton, {Code(CLI_CAROUSEL_USER_SETTINGS), "1", "1"}},
        {menu->keepTableButton, {Code(CLI_CAROUSEL_USER_SETTINGS), "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message[0].ToStdString());
        frame.busy = false;
        click(c.button);
        EXPECT_EQ(Sent(), (std::vector<std::vector<wxString>>{c.message}));
        EXPECT_TRUE(frame.busy) << "awaits the reply";
        // While it waits, another click sends nothing.
        click(c.button);
        EXPECT_TRUE(Sent().empty());
    }
    // The claim goes to the main window's dialog, which makes its own checks.
    frame.busy = true;
    click(menu->claimButton);
    EXPECT_EQ(host.claims, 1);
}

} // namespace
} // namespace kestro::test
