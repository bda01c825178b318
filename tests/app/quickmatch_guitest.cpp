// The quick match in the program's main window against the stand-in server: registering from the
// lobby alone and with a partner, a round of three boards, the end-of-round choice of a new round
// (and its first board) or stopping, the registration dialog's refusals, a partner who leaves, and
// a spectator at a quick-match table, who gets no end-of-round panel; keeping the partner from the
// quick menu.
#include "appfixture.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "competitions/carouselpanels.h"
#include "competitions/carouselsetupdialog.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "localserver/rawplayer.h"
#include "model/bid.h"
#include "model/carousel.h"
#include "model/cboard.h"
#include "protocol/serverrequest.h"
#include "table/handpanel.h"
#include "table/quickmenupanel.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "widgets/buttonpanel.h"
#include "widgets/labelctrl.h"

namespace {

using apptest::ServerAppTest;
using kestro::test::ClickWithMouse;
using kestro::test::Pump;
using kestro::test::PumpUntil;

// The main window with its real moves.
class QuickMatchFrame : public apptest::RecordingFrame
{
public:
    bool JoinTable(int id) override { return ClientFrame::JoinTable(id); }
};

class QuickMatchWindow : public ServerAppTest
{
protected:
    // Logged in as "demo" in the club competition, where the quick match is available with Butler.
    void LogIn()
    {
        localserver::ServerOptions options;
        options.seed = 3;
        options.activityId = 3;
        options.activityType = ACTIVITY_COMPETITION;
        options.activityName = "Club competition";
        options.quickMatch = 2;
        server.SetOptions(options);
        ASSERT_TRUE(StartServer());
        config->SetCommandLineAccount(Account("demo", "demo", 0));
        StartFrame(new QuickMatchFrame(), true);
        frame->SetSize(0, 0, 1200, 900);
        ASSERT_TRUE(PumpUntil([&] { return me().locationState == LOCATION_LOBBY && !frame->IsBusy(); }, 10000))
            << "logged in";
        ASSERT_TRUE(PumpUntil([&] { return Front()->IsShownOnScreen(); }, 5000)) << "the quick match in the lobby";
        frame->GetTablesFrame()->Hide();
        Pump(100);
    }

    // Registers with a press on a front-panel button and OK in the dialog, after filling in.
    void Register(bool withPartner, const wxString& partner)
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            auto* setup = static_cast<CarouselSetupDialog*>(dialog);
            if (withPartner)
                setup->m_form->m_partner->ChangeValue(partner);
            kestro::test::PressButton(setup, CarouselSetupDialog::ID_OK);
        });
        ClickWithMouse(withPartner ? Front()->m_withPartner : Front()->m_withoutPartner);
        ASSERT_TRUE(answers.WaitDone(5000)) << "the registration dialog";
    }

    // Passes at the user's turns until the quick match's play state is `until`.
    void PassUntilPlayState(int until)
    {
        const bool reached = PumpUntil(
            [&] {
                if (carousel().GetPlayState() == until)
                    return true;
                Game& game = *core->game;
                if (game.currentBoard && game.currentHistory && controller()->IsBiddingPhase() &&
                    game.nextToBid == me().seat && passedBoard != game.currentBoard->id) {
                    passedBoard = game.currentBoard->id;
                    g_serverCommand->Bid(Bid(8, 1));
                }
                return false;
            },
            20000);
        ASSERT_TRUE(reached) << "play state " << until << "\n" << ServerLog();
    }

    bool AtQuickMatchTable()
    {
        return PumpUntil(
            [&] {
                return me().locationState == LOCATION_TABLE_GUEST && controller()->isCarousel &&
                       me().seat == CHAIR_SOUTH && core->game->currentBoard && panel()->IsShownOnScreen();
            },
            8000);
    }

    std::string ServerLog() const
    {
        std::string text;
        const auto lines = server.LogLines();
        for (size_t i = lines.size() > 25 ? lines.size() - 25 : 0; i < lines.size(); ++i)
            text += lines[i] + "\n";
        return text;
    }

    CarouselFrontPanel* Front() const { return frame->GetLobbyPanel()->GetCarouselPanel(); }
    Carousel& carousel() const { return frame->GetServerRequest()->GetCarousel(); }
    TableController* controller() const { return frame->GetController(); }
    TablePanel* panel() const { return frame->GetTablePanel(); }
    CarouselEndRoundPanel* endRound() const { return dynamic_cast<CarouselEndRoundPanel*>(panel()->endRoundPanel); }
    User& me() { return core->GetOwnUser(); }
    size_t Registrations() const { return server.FramesWithCode(2023).size(); }

    apptest::ScopedSound sound;
    int passedBoard = -1;
};

TEST_F(QuickMatchWindow, AloneARoundANewRoundAndItsFirstBoardThenStop)
{
    LogIn();
    Register(false, "");
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetRegistrationState() == 2; }, 5000)) << ServerLog();
    ASSERT_TRUE(AtQuickMatchTable()) << ServerLog();
    EXPECT_EQ(server.FramesWithCode(2023).back().fields, (std::vector<std::string>{"-1", "", "0"}));
    EXPECT_FALSE(endRound()->IsShown()) << "a round in play";
    EXPECT_FALSE(panel()->carouselStatus->IsShown());
    const int firstTable = controller()->id;

    // Registered: the dialog does not open again and nothing is sent.
    {
        kestro::test::ModalAnswerer none;
        frame->ShowCarouselSetup(false);
        frame->ShowCarouselSetup(true);
        EXPECT_TRUE(none.Seen().empty());
    }
    ASSERT_TRUE(apptest::RoundTrip(*frame));
    EXPECT_EQ(Registrations(), 1u);

    // Three boards, then the choice.
    PassUntilPlayState(1);
    ASSERT_TRUE(PumpUntil([&] { return endRound()->IsShownOnScreen(); }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetPartnerSeatFlag(); }, 5000)) << "the stand-ins chose";
    EXPECT_EQ(server.FinishedBoards().size(), 3u);
    EXPECT_EQ(endRound()->m_message->GetLabel(), "The Pellquist round has finished.");
    EXPECT_EQ(endRound()->m_status->GetLabel(), "Waiting for your choice.");
    EXPECT_TRUE(endRound()->m_newRound->IsShown());
    EXPECT_FALSE(endRound()->m_newRound->IsHighlighted());

    // A new round at another table, its first board dealt and played.
    ClickWithMouse(endRound()->m_newRound);
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetPlayState() == 3 && controller()->id != firstTable; }, 8000))
        << ServerLog();
    EXPECT_EQ(server.FramesWithCode(2024).back().fields, (std::vector<std::string>{"4", "1"}));
    ASSERT_TRUE(AtQuickMatchTable());
    EXPECT_FALSE(endRound()->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return core->game->currentBoard && core->game->currentBoard->number == 1; }, 5000));
    const size_t before = server.FinishedBoards().size();
    const int firstBoard = core->game->currentBoard->id;
    ASSERT_TRUE(PumpUntil(
        [&] {
            Game& game = *core->game;
            if (game.currentBoard && game.currentBoard->id == firstBoard && controller()->IsBiddingPhase() &&
                game.nextToBid == me().seat && passedBoard != firstBoard) {
                passedBoard = firstBoard;
                g_serverCommand->Bid(Bid(8, 1));
            }
            return server.FinishedBoards().size() > before;
        },
        8000))
        << "the new round's first board\n"
        << ServerLog();

    // The rest of the round, then stop: the registration ends and the panel goes.
    PassUntilPlayState(1);
    ASSERT_TRUE(PumpUntil([&] { return endRound()->IsShownOnScreen(); }, 5000));
    ClickWithMouse(endRound()->m_quit);
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetRegistrationState() == 0; }, 5000)) << ServerLog();
    EXPECT_EQ(server.FramesWithCode(2024).back().fields, (std::vector<std::string>{"3", "1"}));
    EXPECT_TRUE(PumpUntil([&] { return !endRound()->IsShown(); }, 2000));
}

TEST_F(QuickMatchWindow, WithAPartnerWhoKeepsTheSeatAndThenLeaves)
{
    LogIn();
    config->PellquistPartner = "Ann";
    Register(true, "Bob");
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetRegistrationState() == 3; }, 5000)) << ServerLog();
    EXPECT_EQ(carousel().GetPartnerName(), "Bob");
    EXPECT_EQ(config->PellquistPartner, "Bob");
    EXPECT_TRUE(carousel().GetUserSetting(1)) << "keep partner";
    ASSERT_TRUE(AtQuickMatchTable()) << ServerLog();
    // The partner, played by a stand-in, sits north; the pair's seats are marked as staying.
    ASSERT_TRUE(PumpUntil([&] { return controller()->GetPlayerName(CHAIR_NORTH) == "Bob"; }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return panel()->hand[CHAIR_NORTH]->KeepsSeat(); }, 5000));
    EXPECT_TRUE(panel()->hand[CHAIR_SOUTH]->KeepsSeat());
    EXPECT_FALSE(panel()->hand[CHAIR_EAST]->KeepsSeat());
    Pump(200);
    kestro::test::SaveScreenshot(frame, "quickmatch_table_with_partner");

    PassUntilPlayState(1);
    ASSERT_TRUE(PumpUntil([&] { return endRound()->IsShownOnScreen() && carousel().GetPartnerSeatFlag(); }, 5000));
    EXPECT_EQ(endRound()->m_status->GetLabel(), "Waiting for your choice.");

    // The partner leaves: said so; no new round to choose, stopping stays possible.
    ASSERT_TRUE(server.QuickMatchPartnerLeaves("demo"));
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetRegistrationState() == 4; }, 5000));
    EXPECT_EQ(endRound()->m_status->GetLabel(), "Your partner has left the table.");
    EXPECT_EQ(endRound()->m_message->GetLabel(), "");
    EXPECT_FALSE(endRound()->m_newRound->IsShown());
    EXPECT_TRUE(endRound()->m_quit->IsShown());
    ClickWithMouse(endRound()->m_quit);
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetRegistrationState() == 0; }, 5000)) << ServerLog();
}

// Registered alone, the user asks from the quick menu to go on with the partner: the stand-in
// partner agrees, and the two are a pair from then on.
TEST_F(QuickMatchWindow, KeepsTheStandInPartnerFromTheQuickMenu)
{
    LogIn();
    Register(false, "");
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetRegistrationState() == 2; }, 5000)) << ServerLog();
    ASSERT_TRUE(AtQuickMatchTable()) << ServerLog();
    QuickMenuPanel* menu = panel()->quickMenu;
    ASSERT_TRUE(menu);
    ASSERT_TRUE(PumpUntil([&] { return menu->keepPartnerButton->IsShownOnScreen(); }, 5000)) << "the quick menu";
    ASSERT_TRUE(PumpUntil([&] { return !controller()->GetPlayerName(CHAIR_NORTH).empty(); }, 5000));
    const wxString partner = controller()->GetPlayerName(CHAIR_NORTH);
    EXPECT_TRUE(menu->keepPartnerButton->IsEnabled());
    EXPECT_FALSE(carousel().GetUserSetting(1));

    ClickWithMouse(menu->keepPartnerButton);
    const auto messages = [&] { return frame->GetCommunicationPanel()->GetHistory()->GetValue(); };
    ASSERT_TRUE(PumpUntil([&] { return messages().Find("You are now a fixed partnership") != wxNOT_FOUND; }, 5000))
        << messages() << ServerLog();
    EXPECT_NE(messages().Find("You have requested your partner to continue playing together."), wxNOT_FOUND);
    EXPECT_NE(messages().Find("Your partner has accepted your request to continue playing together. You are now a "
                              "fixed partnership until your Pellquist session ends."),
              wxNOT_FOUND);
    EXPECT_EQ(server.FramesWithCode(2024).back().fields, (std::vector<std::string>{"1", "1"}));
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetRegistrationState() == 3; }, 5000)) << ServerLog();
    EXPECT_EQ(carousel().GetPartnerName(), partner);
    EXPECT_TRUE(carousel().GetUserSetting(1));
    EXPECT_FALSE(menu->keepPartnerButton->IsEnabled()) << "asked once";
    EXPECT_TRUE(PumpUntil([&] { return panel()->hand[CHAIR_NORTH]->KeepsSeat(); }, 5000));
    Pump(200);
    kestro::test::SaveScreenshot(frame, "quickmatch_partner_kept");
}

TEST_F(QuickMatchWindow, ASpectatorAtAQuickMatchTableSeesNoEndOfRoundPanel)
{
    LogIn();
    // Rosa registers alone and gets a table of her own.
    RawPlayer rosa;
    ASSERT_TRUE(rosa.LogIn(server.Port(), "rosa"));
    rosa.Send(2023, "-1||0");
    ServerMessage parameters = rosa.Until(44);
    ASSERT_EQ(parameters.code, 44);
    const std::string tableName = parameters.fields[1];
    const int table = server.QuickMatchTableOf("rosa");
    ASSERT_NE(table, 0);

    // The user watches it.
    ASSERT_TRUE(frame->JoinTable(table));
    ASSERT_TRUE(
        PumpUntil([&] { return me().locationState == LOCATION_TABLE_GUEST && controller()->id == table; }, 5000));
    EXPECT_FALSE(me().seat.isPlayer());
    ASSERT_TRUE(PumpUntil([&] { return controller()->isCarousel && panel()->IsShownOnScreen(); }, 5000));

    // Rosa passes three boards; the round ends at the table.
    for (int board = 0; board < 3; ++board) {
        ServerMessage deal = rosa.Until(10);
        ASSERT_EQ(deal.code, 10);
        rosa.Send(1, tableName + "|" + deal.fields[0] + "|811");
        ASSERT_EQ(rosa.Until(23).code, 23);
    }
    ASSERT_TRUE(PumpUntil([&] { return carousel().GetSeatFlag(CHAIR_NORTH); }, 5000)) << "the table's choices arrived";
    ASSERT_TRUE(apptest::RoundTrip(*frame));
    EXPECT_FALSE(endRound()->IsShown());
    EXPECT_EQ(endRound()->m_status->GetLabel(), "") << "not updated";
    EXPECT_EQ(carousel().GetRegistrationState(), 0);
}

// The front panel in the lobby and the registration dialog, in both languages at the smallest and
// the largest size.
class QuickMatchPictures : public apptest::AppTest
{
};

// The registration dialog is given its final size before it is shown: a window manager places it at
// the size asked first, and a dialog that grows once it is on the screen can stay cut (its partner
// field measured short until the dialog's window was made).
TEST_F(QuickMatchPictures, RegistrationDialogIsSizedForItsControlsBeforeItShows)
{
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        config->SizeIndex = index;
        MakeFrame();
        Carousel& carousel = frame->GetServerRequest()->GetCarousel();
        carousel.SetAvailability(2, false);
        auto* dialog = new CarouselSetupDialog(frame, CarouselSetupDialog::ID_DIALOG, "CarouselSetupDialog",
                                               wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxTAB_TRAVERSAL);
        dialog->SetSize(-1, -1, 400, -1, wxSIZE_USE_EXISTING);
        dialog->SetCarousel(&carousel, true, -1, "Partner", false);
        const wxSize asked = dialog->GetClientSize();
        dialog->Show();
        ASSERT_TRUE(kestro::test::WaitUntilOnScreen(dialog));
        const wxSize need = dialog->GetSizer()->GetMinSize();
        EXPECT_GE(asked.x, need.x);
        EXPECT_GE(asked.y, need.y);
        kestro::test::DestroyNow(dialog);
        DestroyFrame();
    }
}

TEST_F(QuickMatchPictures, FrontPanelAndRegistrationDialog)
{
    for (int language : {StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_DUTCH}) {
        StringTable table(language, language);
        StringTable* previous = SetStringTable(&table);
        config->Language = language;
        const wxString suffix = language == StringTable::LANGUAGE_DUTCH ? "_nl" : "";
        for (int index : {0, 2}) {
            config->SizeIndex = index;
            MakeFrame();
            frame->SetSize(0, 0, 1100, 900);
            // The lobby pane made tall enough for both front panels, as a member would drag it.
            frame->GetUpperSplitter()->SetSashPosition(640);
            Carousel& carousel = frame->GetServerRequest()->GetCarousel();
            carousel.SetAvailability(2, false);
            CarouselFrontPanel* front = frame->GetLobbyPanel()->GetCarouselPanel();
            ASSERT_TRUE(PumpUntil([&] { return front->IsShownOnScreen(); }, 3000));
            if (frame->GetTablesFrame())
                frame->GetTablesFrame()->Hide();
            Pump(300);
            // The buttons' texts fit: two lines, no "&".
            EXPECT_EQ(front->m_withPartner->GetLabel().Find('&'), wxNOT_FOUND);
            kestro::test::SaveScreenshot(front, wxString::Format("quickmatch_front_panel_size%d%s", index, suffix));
            {
                kestro::test::ModalAnswerer answers;
                answers.Then([&](wxDialog* dialog) {
                    Pump(300);
                    kestro::test::SaveScreenshot(
                        dialog, wxString::Format("quickmatch_registration_dialog_size%d%s", index, suffix));
                    kestro::test::PressButton(dialog, CarouselSetupDialog::ID_CANCEL);
                });
                frame->ShowCarouselSetup(true);
                EXPECT_TRUE(answers.WaitDone(5000));
            }
            DestroyFrame();
        }
        SetStringTable(previous);
    }
}

} // namespace
