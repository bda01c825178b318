// Under a real window manager (openbox) every top-level window and message box the program shows
// has a frame with a title bar: the window manager's _NET_FRAME_EXTENTS on the window gives a top
// edge as tall as a title bar.
#include "appfixture.h"

#include <signal.h>

#include <wx/utils.h>

#include "app/aboutdialog.h"
#include "app/debugframe.h"
#include "app/explorerdialog.h"
#include "app/updateframe.h"
#include "app/webframe.h"
#include "bidding/biddingboxframe.h"
#include "bidding/biddingframe.h"
#include "bidding/trickspanel.h"
#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "bidding/claimdialog.h"
#include "bidding/leavetabledialogs.h"
#include "bidding/votes.h"
#include "competitions/boardresultframe.h"
#include "competitions/carouselsetupdialog.h"
#include "competitions/scoreeditordialog.h"
#include "model/carousel.h"
#include "competitions/competitionresultframe.h"
#include "competitions/tournamentdirectorframe.h"
#include "competitions/viewplayedgamedialog.h"
#include "competitions/tournamentinfoframe.h"
#include "competitions/vugraphoperatorframe.h"
#include "lobby/accountdialog.h"
#include "lobby/contactdialog.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"
#include "lobby/contactsframe.h"
#include "lobby/logindialog.h"
#include "lobby/passworddialog.h"
#include "lobby/servetabledialog.h"
#include "lobby/tablesframe.h"
#include "model/tournament.h"
#include "protocol/serverrequest.h"
#include "options/optionsdialog.h"
#include "widgets/inputdialog.h"
#include "widgets/messagedialog.h"
#include "widgets/modal.h"

namespace {

using kestro::test::FrameTop;
using kestro::test::kTitleBarHeight;
using kestro::test::PumpUntil;
using kestro::test::WindowManagerRuns;

// Polls the frame's top edge, because the window manager adds its frame some time after the window
// is shown. A miss is an EXPECT failure, so the caller still goes on to its next window. The
// window must not be null, as a failure message reads its label.
void ExpectTitleBar(wxWindow* window, const char* what)
{
    // Keeps the last height the poll read, so that after a timeout the check below reports that
    // height and not just that time ran out.
    int top = -1;
    PumpUntil([&] { return (top = FrameTop(window)) >= kTitleBarHeight; }, 4000);
    EXPECT_GE(top, kTitleBarHeight) << what << " (\"" << window->GetLabel() << "\") has no title bar";
}

// A modal dialog opened by show has a title bar; it is ended with end.
template <class Dialog> void ExpectModalTitleBar(const char* what, int end, const std::function<void()>& show)
{
    // Set by the handler. If the expected dialog never opens, the checks inside the handler never
    // run, and without this flag the test would pass having tested nothing.
    bool checked = false;
    // Registered before show() is called, since show() does not return until the modal dialog has
    // ended. The handler writes to a local by reference, so it has to run while this function is
    // still active.
    kestro::test::WhenShown<Dialog>([&](Dialog* dialog) {
        ExpectTitleBar(dialog, what);
        checked = true;
        // Ends the modal loop that show() is waiting in. The callers pass the code the opened
        // dialog is to return, mostly its cancel result.
        dialog->EndModal(end);
    });
    show();
    EXPECT_TRUE(checked) << what << " was not shown";
}

// Makes sure a window manager is running for each test. It uses one that is already there, or else
// starts openbox and stops it again afterwards.
class WindowFrames : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (!WindowManagerRuns()) {
            // An asynchronous wxExecute returns the process id at once, before openbox manages any
            // window, hence the wait two lines below. If either assertion fails, GoogleTest skips
            // the test body but still calls TearDown, which then relies on this id.
            manager = wxExecute("openbox --sm-disable", wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
            ASSERT_GT(manager, 0) << "openbox could not be started";
            ASSERT_TRUE(PumpUntil([] { return WindowManagerRuns(); }, 5000)) << "openbox did not come up";
        }
    }
    // The base class tears down first, while the window manager is still running. A manager that
    // was already there before the test has left the id at 0 and is not killed.
    void TearDown() override
    {
        AppTest::TearDown();
        if (manager > 0) {
            kill(static_cast<pid_t>(manager), SIGTERM);
            // Waits until openbox is really gone. Otherwise the next SetUp could still see the
            // dying process as a running manager, start none of its own and then lose the frames
            // in mid-test.
            PumpUntil([] { return !WindowManagerRuns(); }, 3000);
        }
    }
    // Process id of the openbox started by this test, 0 when none was started. GoogleTest builds a
    // new fixture object for each test, so it starts at 0 every time.
    long manager = 0;
    Tournament tournament;
};

TEST_F(WindowFrames, EveryWindowAndMessageBoxHasATitleBar)
{
    MakeFrame();
    frame->SetSize(960, 740);
    ExpectTitleBar(frame, "the main window");

    struct Shown {
        wxWindow* window;
        const char* what;
    };
    auto* claim =
        new ClaimResponseFrame(frame, ClaimResponseFrame::ID_FRAME, "ClaimResponseFrame", wxDefaultPosition,
                               wxSize(400, 120), wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    // The id is also the key by which the list below finds this window again, so
    // ShowTournamentInfo has to run before that list is built.
    tournament.id = 40123;
    tournament.name = "Spring Cup";
    tournament.registrationOpen = true;
    frame->ShowTournamentInfo(tournament);
    auto* explorer = new JorvExplorerDialog(frame, wxID_ANY, "Explorer");
    auto* debug = new DebugFrame(frame, 10008, "Debug", wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                     wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    auto* account = new AccountDialog(frame, AccountDialog::ID_DIALOG, "Dialog", wxDefaultPosition, wxSize(400, 300),
                                      wxDEFAULT_DIALOG_STYLE);
    auto* opinion =
        new UserLeaveTableOpinionDialog(frame, UserLeaveTableOpinionDialog::ID_DIALOG, "UserLeaveTableOpinionDialog",
                                        wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    opinion->SetQuestion("Bertrand", 10);
    auto* vote =
        new VoteFrame(frame, VoteFrame::ID_FRAME, "VoteFrame", wxDefaultPosition, wxSize(400, -1), VoteFrame::STYLE);
    vote->SetQuestion("Your partner requests to continue playing with you.");
    // The list mixes windows the main frame hands out with those created above. The latter are
    // kept in their own variables as well, because the end of the test destroys them.
    const Shown windows[] = {
        {frame->GetTablesFrame(), "the tables window"},
        {frame->GetBoardResultFrame(), "the board results window"},
        {frame->GetCompetitionResultFrame(), "the competition results window"},
        {frame->GetContactsFrame(), "the contacts window"},
        {claim, "the claim response window"},
        {frame->GetVugraphOperatorFrame(), "the vugraph console"},
        {frame->GetTournamentDirectorFrame(), "the tournament director window"},
        {frame->FindTournamentInfoFrame(tournament.id), "the tournament information window"},
        {explorer, "the explorer"},
        {debug, "the debug window"},
        {account, "the account dialog"},
        {opinion, "the leave-table opinion"},
        {vote, "the vote"},
    };
    // The assertion stops the test at a missing window, before it is dereferenced. Each window is
    // shown first, since a window manager gives no frame to one that is not on the screen.
    for (const Shown& s : windows) {
        ASSERT_TRUE(s.window) << s.what;
        s.window->Show();
        ExpectTitleBar(s.window, s.what);
    }

    // A message box with the warning icon, as after a refused log-in, and a question.
    for (int buttons : {4 | wxICON_EXCLAMATION, 10 | wxICON_QUESTION}) {
        // Declared inside the loop, so each of the two boxes must set it anew; the first box
        // cannot vouch for the second.
        bool checked = false;
        kestro::test::WhenShown<MessageDialog>([&](MessageDialog* box) {
            ExpectTitleBar(box, "the message box");
            checked = true;
            box->EndModal(4);
        });
        ShowMessage("Wrong username or password", "Kestrovane", buttons, frame, 6);
        EXPECT_TRUE(checked);
    }
    // A dialog of the program's own: the leave-table warning.
    bool warned = false;
    kestro::test::WhenShown<LeaveTableWarningDialog>([&](LeaveTableWarningDialog* dialog) {
        ExpectTitleBar(dialog, "the leave-table warning");
        warned = true;
        dialog->EndModal(0);
    });
    // The qualified name calls ClientFrame's own version even if the class of frame overrides it,
    // so the real dialog opens. The calls below are written this way for the same reason.
    frame->ClientFrame::ShowLeaveTableWarning();
    EXPECT_TRUE(warned);
    // The quick-match registration dialog.
    bool registering = false;
    kestro::test::WhenShown<CarouselSetupDialog>([&](CarouselSetupDialog* dialog) {
        ExpectTitleBar(dialog, "the quick-match registration dialog");
        registering = true;
        dialog->EndModal(0);
    });
    frame->GetServerRequest()->GetCarousel().SetAvailability(2, false);
    frame->ClientFrame::ShowCarouselSetup(false);
    EXPECT_TRUE(registering);
    // The dialog type has to be spelled out, as no parameter mentions it. It selects which dialog
    // the handler waits for.
    ExpectModalTitleBar<AboutDialog>("the about box", wxOK, [&] { frame->ClientFrame::ShowAboutDialog(); });
    ExpectModalTitleBar<OptionsDialog>("the options dialog", OptionsDialog::RESULT_CANCEL,
                                       [&] { frame->ClientFrame::ShowOptionsDialog(); });
    ExpectModalTitleBar<ServeTableDialog>("the serve-table dialog", ServeTableDialog::RESULT_CANCEL,
                                          [&] { frame->ClientFrame::ShowServeTableDialog(); });
    ExpectModalTitleBar<ViewPlayedGameDialog>("the played-game dialog", 16,
                                              [&] { frame->ClientFrame::ShowViewPlayedGameDialog(); });
    ExpectModalTitleBar<LoginDialog>("the log-in dialog", wxID_CANCEL, [&] { frame->ClientFrame::ShowLoginDialog(); });
    wxString password;
    ExpectModalTitleBar<PasswordDialog>("the password dialog", wxID_CANCEL,
                                        [&] { frame->ClientFrame::ShowPasswordDialog(password); });
    // Destroys just the windows this test created itself. For top-level windows wxWidgets puts the
    // deletion off until the event loop is idle.
    claim->Destroy();
    explorer->Destroy();
    debug->Destroy();
    account->Destroy();
    opinion->Destroy();
    vote->Destroy();
}

TEST_F(WindowFrames, TheMembersChatWebUpdateAndTableWindowsHaveATitleBar)
{
    MakeFrame();
    // Set before ShowIdentity is called with the same name, which is what makes one identity
    // window the user's own and the one for Robin another member's.
    core->GetOwnUser().loginName = "me";
    ExpectTitleBar(frame, "the main window");

    frame->GetChatHandler()->OpenChat("Robin", true);
    struct Shown {
        wxWindow* window;
        const char* what;
    };
    // The order matters, because the cleanup goes by index: 0 and 1 are the identity windows, 2 is
    // the chat, and from 3 on come the windows created here. Add new ones after the chat.
    std::vector<Shown> windows = {
        {frame->GetIdentityController()->ShowIdentity("me"), "the own identity window"},
        {frame->GetIdentityController()->ShowIdentity("Robin"), "another member's identity window"},
        {frame->GetChatHandler()->FindChat("Robin"), "the private chat window"},
        {new ScoreEditorDialog(frame, 10000, "ScoreEditorDialog", wxDefaultPosition, wxSize(450, 300),
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL),
         "the score editor"},
        {new UpdateFrame(frame, UpdateFrame::ID_UPDATEFRAME, "Kestrovane Auto Update", wxDefaultPosition,
                         wxSize(500, 400),
                         wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
         "the update window"},
        {new ClaimDialog(frame, ClaimDialog::ID_DIALOG, "Claim", wxDefaultPosition, wxSize(400, 300),
                         wxDEFAULT_DIALOG_STYLE),
         "the claim dialog"},
        {new BiddingBoxFrame(frame), "the bidding box"},
        {new BiddingFrame(frame), "the floating auction"},
        {new TricksFrame(frame), "the floating tricks"},
    };
    // Appended last, so the indexes above stay the same with or without a web view. There are 9
    // entries without it, and the web window becomes index 9.
    if (WebFrame::IsAvailable())
        windows.push_back({new WebFrame(frame, WebFrame::ID_FRAME, "Kestrovane", wxDefaultPosition, wxSize(400, 300),
                                        wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER),
                           "the web window"});
    for (const Shown& s : windows) {
        ASSERT_TRUE(s.window) << s.what;
        s.window->Show();
        ExpectTitleBar(s.window, s.what);
    }

    ExpectModalTitleBar<ContactDialog>("the contact dialog", wxCANCEL,
                                       [&] { frame->GetContactsFrame()->AddContactDialog("Robin", true, nullptr); });
    ExpectModalTitleBar<InputDialog>("the add-contact question", wxCANCEL,
                                     [&] { frame->GetContactsFrame()->AddContactByName(); });
    // Windows 0 and 1 are closed through their controller and the chat by an ordinary Close. The
    // loop then destroys the rest, indexes 3 to 8, or 3 to 9 with the web window.
    frame->GetIdentityController()->CloseAll();
    windows[2].window->Close();
    for (size_t i = 3; i < windows.size(); ++i)
        windows[i].window->Destroy();
}

} // namespace

// ---- The convention-card windows, opened from the own identity window ----

#include "conventionsui/conventioncardeditdialog.h"
#include "conventionsui/conventioncardsaveasdialog.h"
#include "conventionsui/conventioncardtemplatedialog.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"

#include <wx/listbox.h>

namespace {

TEST_F(WindowFrames, TheConventionCardWindowsHaveATitleBar)
{
    MakeFrame();
    // The same name is the first argument of both cards and is passed to ShowIdentity, so the
    // window opened is the user's own and the cards are theirs.
    core->GetOwnUser().loginName = "anna";
    ConventionCardDefaults& cards = core->GetConventionCards();
    cards.UpdateCard(ConventionCard("anna", "Standard", true, 1, 101, "{\"leads\":\"Fourth best\"}"), false);
    cards.SetCard(ConventionCard("anna", "Mine", false, 2, 102, "{\"leads\":\"Fourth best\"}"), true);
    IdentityFrame* own = frame->GetIdentityController()->ShowIdentity("anna");
    ExpectTitleBar(own, "the own identity window");
    own->ShowCard(cards.GetCard(2));

    {
        // The block ends this answerer before the second one is created, so the two are never
        // active together.
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            // An EXPECT, so that a dialog of the wrong class is reported but still ended below,
            // and its modal loop does not keep the test waiting.
            EXPECT_TRUE(dynamic_cast<ConventionCardEditDialog*>(dialog)) << dialog->GetTitle();
            ExpectTitleBar(dialog, "the card editor");
            dialog->EndModal(16);
        });
        kestro::test::PressButton(own, IdentityFrame::ID_EDIT);
        EXPECT_TRUE(answers.WaitDone(8000));
    }
    // Choose..., and from the chooser's Copy... the save-as dialog.
    kestro::test::ModalAnswerer answers;
    // Both answers are queued before the button is pressed. The first presses Copy while the
    // chooser is still open, so the save-as dialog falls to the second.
    answers
        .Then([&](wxDialog* dialog) {
            auto* chooser = dynamic_cast<ConventionCardTemplateDialog*>(dialog);
            // The pointer is used just below, so a wrong class must stop here. The assertion
            // leaves this lambda, not the whole test.
            ASSERT_TRUE(chooser) << dialog->GetTitle();
            ExpectTitleBar(dialog, "the card chooser");
            wxListBox* list = chooser->GetNameList();
            list->SetSelection(list->FindString("Standard"));
            // SetSelection sends no event in wxWidgets, so the chooser would not hear of the
            // selection. The event a user's click would cause is built by hand and sent through
            // the list.
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetEventObject(list);
            list->ProcessWindowEvent(select);
            kestro::test::PressButton(dialog, ConventionCardTemplateDialog::ID_COPY);
            dialog->EndModal(16);
        })
        .Then([&](wxDialog* dialog) {
            EXPECT_TRUE(dynamic_cast<ConventionCardSaveAsDialog*>(dialog)) << dialog->GetTitle();
            ExpectTitleBar(dialog, "the save-as dialog");
            dialog->EndModal(16);
        });
    kestro::test::PressButton(own, IdentityFrame::ID_CHOOSE);
    // Fails unless both answers were used in time, which also catches a save-as dialog that never
    // opened.
    EXPECT_TRUE(answers.WaitDone(12000));
    own->Hide();
}

} // namespace
