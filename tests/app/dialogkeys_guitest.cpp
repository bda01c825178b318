// The keys of the program's dialogs, pressed for real: Escape ends each dialog as its Cancel (or
// Close) button does, Enter presses its default button, and the field a member fills first has the
// keyboard when it opens. Windows that work as dialogs (the identity and tournament information
// windows) close with Escape.
#include "appfixture.h"

#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/textctrl.h>

#include <functional>

#include "app/aboutdialog.h"
#include "bidding/claimdialog.h"
#include "bidding/leavetabledialogs.h"
#include "competitions/carouselsetupdialog.h"
#include "competitions/tournamentinfoframe.h"
#include "competitions/viewplayedgamedialog.h"
#include "lobby/accountdialog.h"
#include "lobby/contactdialog.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"
#include "lobby/logindialog.h"
#include "lobby/passworddialog.h"
#include "lobby/servetabledialog.h"
#include "model/tournament.h"
#include "protocol/serverrequest.h"
#include "options/optionsdialog.h"
#include "widgets/inputdialog.h"
#include "widgets/messagedialog.h"
#include "widgets/modal.h"
#include "widgets/modalguard.h"

namespace {

using kestro::test::Pump;
using kestro::test::PumpUntil;

class DialogKeys : public apptest::AppTest
{
protected:
    // Runs the dialog modally; once it shows, `act` runs on it. The dialog's result.
    int Run(wxDialog* dialog, const std::function<void(wxDialog*)>& act)
    {
        kestro::test::WhenShown<wxDialog>([&](wxDialog* shown) { act(shown); });
        const int result = kestro::widgets::RunModal(dialog);
        dialog->Destroy();
        return result;
    }
};

struct DialogCase {
    const char* name;
    std::function<wxDialog*(wxWindow*)> make;
    int cancelId; // the button Escape stands for; wxID_ANY: the close box
};

TEST_F(DialogKeys, EscapeEndsEveryDialogAsItsCancelButtonDoes)
{
    MakeFrame();
    frame->GetServerRequest()->GetCarousel().SetAvailability(2, false);
    const DialogCase cases[] = {
        {"serve table", [](wxWindow* p) { return new ServeTableDialog(p); }, ServeTableDialog::ID_CANCEL},
        {"claim",
         [](wxWindow* p) {
             return new ClaimDialog(p, ClaimDialog::ID_DIALOG, "Claim", wxDefaultPosition, wxSize(400, 300),
                                    wxDEFAULT_DIALOG_STYLE);
         },
         ClaimDialog::ID_CANCEL},
        {"about", [](wxWindow* p) { return new AboutDialog(p); }, AboutDialog::ID_OK},
        {"account",
         [](wxWindow* p) {
             return new AccountDialog(p, AccountDialog::ID_DIALOG, "Account", wxDefaultPosition, wxSize(400, 300),
                                      wxDEFAULT_DIALOG_STYLE);
         },
         AccountDialog::ID_CANCEL},
        {"log-in", [](wxWindow* p) { return new LoginDialog(p); }, wxID_ANY},
        {"password", [](wxWindow* p) { return new PasswordDialog(p); }, PasswordDialog::ID_CANCEL},
        {"played game", [](wxWindow* p) { return new ViewPlayedGameDialog(p, wxID_ANY, "Played game"); },
         ViewPlayedGameDialog::ID_CANCEL},
        {"quick-match setup",
         [this](wxWindow* p) {
             auto* dialog = new CarouselSetupDialog(p, CarouselSetupDialog::ID_DIALOG, "Quick match");
             dialog->SetCarousel(&frame->GetServerRequest()->GetCarousel(), false, 1, wxString(), false);
             return dialog;
         },
         CarouselSetupDialog::ID_CANCEL},
        {"one-line question", [](wxWindow* p) { return new InputDialog(p, "Transfer", "Name:", "", 20); },
         InputDialog::ID_CANCEL},
        {"options", [](wxWindow* p) { return new OptionsDialog(p); }, OptionsDialog::ID_CANCEL},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int byButton = Run(c.make(frame), [&](wxDialog* d) {
            if (c.cancelId == wxID_ANY)
                d->Close();
            else
                EXPECT_TRUE(kestro::test::PressButton(d, c.cancelId));
        });
        const int byEscape = Run(c.make(frame), [](wxDialog* d) { kestro::test::PressKey(d, WXK_ESCAPE); });
        EXPECT_EQ(byEscape, byButton);
    }
}

TEST_F(DialogKeys, EnterPressesTheDefaultButtonAndTheFirstFieldHasTheKeyboard)
{
    MakeFrame();
    // The about box opens with the keyboard on OK: Enter ends it and opens no link.
    int links = 0;
    const int byButton =
        Run(new AboutDialog(frame), [](wxDialog* d) { EXPECT_TRUE(kestro::test::PressButton(d, AboutDialog::ID_OK)); });
    const int byEnter = Run(new AboutDialog(frame), [&](wxDialog* d) {
        d->Bind(wxEVT_HYPERLINK, [&](wxHyperlinkEvent&) { ++links; });
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == d->FindWindow(AboutDialog::ID_OK); }));
        kestro::test::PressKey(d, WXK_RETURN);
    });
    EXPECT_EQ(byEnter, byButton);
    EXPECT_EQ(links, 0);

    // A new account starts at its name; the password dialog at the password.
    Run(new AccountDialog(frame, AccountDialog::ID_DIALOG, "Account", wxDefaultPosition, wxSize(400, 300),
                          wxDEFAULT_DIALOG_STYLE),
        [](wxDialog* d) {
            EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == d->FindWindow(AccountDialog::ID_NAME); }));
            d->EndModal(wxID_CANCEL);
        });
    Run(new PasswordDialog(frame), [](wxDialog* d) {
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == d->FindWindow(PasswordDialog::ID_PASSWORD); }));
        d->EndModal(wxID_CANCEL);
    });
}

// Every dialog with the keys pressed for real: where the keyboard is when it opens (a button, or the first
// field to fill), the button Enter presses and the one Escape presses. A button's click is recorded and
// ends the dialog with the button's id, so that no dialog acts on it. A dialog that costs the member
// something starts on its safe answer. The message box has no Escape: it ends only by its buttons.
struct KeyCase {
    const char* name;
    std::function<wxDialog*(wxWindow*)> make;
    int firstFocus; // the control with the keyboard once the dialog shows
    int enter;      // the button Enter presses
    int escape;     // the button Escape presses (wxID_ANY: it closes as by the close box; wxID_NONE: it stays open)
};

TEST_F(DialogKeys, EveryDialogOpensOnItsFirstFieldAndEnterAndEscapePressItsButtons)
{
    MakeFrame();
    frame->GetServerRequest()->GetCarousel().SetAvailability(2, false);
    const auto leaveWarning = [](wxWindow* p) {
        return new LeaveTableWarningDialog(p, LeaveTableWarningDialog::ID_DIALOG, "LeaveTableWarningDialog");
    };
    const KeyCase cases[] = {
        {"serve table", [](wxWindow* p) { return new ServeTableDialog(p); }, ServeTableDialog::ID_MATCHPOINTS,
         ServeTableDialog::ID_OK, ServeTableDialog::ID_CANCEL},
        {"claim",
         [](wxWindow* p) {
             return new ClaimDialog(p, ClaimDialog::ID_DIALOG, "Claim", wxDefaultPosition, wxSize(400, 300),
                                    wxDEFAULT_DIALOG_STYLE);
         },
         ClaimDialog::ID_OK, ClaimDialog::ID_OK, ClaimDialog::ID_CANCEL},
        {"about", [](wxWindow* p) { return new AboutDialog(p); }, AboutDialog::ID_OK, AboutDialog::ID_OK,
         AboutDialog::ID_OK},
        {"account",
         [](wxWindow* p) {
             return new AccountDialog(p, AccountDialog::ID_DIALOG, "Account", wxDefaultPosition, wxSize(400, 300),
                                      wxDEFAULT_DIALOG_STYLE);
         },
         AccountDialog::ID_NAME, AccountDialog::ID_OK, AccountDialog::ID_CANCEL},
        {"log-in", [](wxWindow* p) { return new LoginDialog(p); }, LoginDialog::ID_LOGIN, LoginDialog::ID_LOGIN,
         wxID_ANY},
        {"password", [](wxWindow* p) { return new PasswordDialog(p); }, PasswordDialog::ID_PASSWORD,
         PasswordDialog::ID_OK, PasswordDialog::ID_CANCEL},
        {"played game", [](wxWindow* p) { return new ViewPlayedGameDialog(p, wxID_ANY, "Played game"); },
         ViewPlayedGameDialog::ID_NUMBER, ViewPlayedGameDialog::ID_OK, ViewPlayedGameDialog::ID_CANCEL},
        {"quick-match setup",
         [this](wxWindow* p) {
             auto* dialog = new CarouselSetupDialog(p, CarouselSetupDialog::ID_DIALOG, "Quick match");
             dialog->SetCarousel(&frame->GetServerRequest()->GetCarousel(), false, 1, wxString(), false);
             return dialog;
         },
         CarouselSetupPanel::ID_MATCHPOINTS, CarouselSetupDialog::ID_OK, CarouselSetupDialog::ID_CANCEL},
        {"one-line question", [](wxWindow* p) { return new InputDialog(p, "Transfer", "Name:", "", 20); },
         InputDialog::ID_TEXT, InputDialog::ID_OK, InputDialog::ID_CANCEL},
        {"options", [](wxWindow* p) { return new OptionsDialog(p); }, OptionsDialog::ID_NOTEBOOK, OptionsDialog::ID_OK,
         OptionsDialog::ID_CANCEL},
        {"leave-table warning", leaveWarning, LeaveTableWarningDialog::ID_NO, LeaveTableWarningDialog::ID_NO,
         LeaveTableWarningDialog::ID_NO},
        {"report a player who left",
         [](wxWindow* p) {
             return new UserLeaveTableOpinionDialog(p, UserLeaveTableOpinionDialog::ID_DIALOG, "Opinion");
         },
         UserLeaveTableOpinionDialog::ID_NO_REPORT, UserLeaveTableOpinionDialog::ID_NO_REPORT,
         UserLeaveTableOpinionDialog::ID_NO_REPORT},
        {"contact", [](wxWindow* p) { return new ContactDialog(p); }, ContactDialog::ID_CODE, wxID_OK, wxID_CANCEL},
        {"message box, No the default",
         [](wxWindow* p) {
             auto* box = new MessageDialog(p, wxID_ANY, "Kestrovane");
             box->Prepare("Delete?", "Kestrovane", wxYES | wxNO, wxNO);
             return box;
         },
         MessageDialog::ID_NO, MessageDialog::ID_NO, wxID_NONE},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
            SCOPED_TRACE(key == WXK_RETURN ? "Enter" : "Escape");
            int pressed = wxID_NONE;
            Run(c.make(frame), [&](wxDialog* d) {
                d->Bind(wxEVT_BUTTON, [&pressed, d](wxCommandEvent& event) {
                    pressed = event.GetId();
                    if (d->IsModal())
                        d->EndModal(pressed);
                });
                wxWindow* first = d->FindWindow(c.firstFocus);
                ASSERT_TRUE(first);
                // Without a window manager the keyboard follows the pointer.
                wxUIActionSimulator().MouseMove(d->GetScreenRect().GetPosition() + wxPoint(5, 5));
                EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == first; }))
                    << "the keyboard is on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : wxID_NONE);
                kestro::test::PressKey(d, key);
                if (key == WXK_ESCAPE && c.escape == wxID_NONE) {
                    EXPECT_TRUE(d->IsModal()) << "Escape ended it";
                    d->EndModal(wxID_NONE);
                }
            });
            if (key == WXK_RETURN || c.escape != wxID_ANY) {
                EXPECT_EQ(pressed, key == WXK_RETURN ? c.enter : c.escape);
            }
        }
    }
}

// The close box (a close request, as the window manager sends it) ends each dialog with the answer its
// opener takes for a close: the toolkit's cancel code where the opener tells a close from Cancel, the
// Escape button's own answer where a close must mean the safe one (stay at the table, report no one).
struct CloseCase {
    const char* name;
    std::function<wxDialog*(wxWindow*)> make;
    int result; // what the dialog ends with when it is closed
};

TEST_F(DialogKeys, TheCloseBoxEndsEachDialogWithItsAnswerForAClose)
{
    MakeFrame();
    const CloseCase cases[] = {
        {"about", [](wxWindow* p) { return new AboutDialog(p); }, wxID_CANCEL},
        {"password", [](wxWindow* p) { return new PasswordDialog(p); }, wxID_CANCEL},
        {"account",
         [](wxWindow* p) {
             return new AccountDialog(p, AccountDialog::ID_DIALOG, "Account", wxDefaultPosition, wxSize(400, 300),
                                      wxDEFAULT_DIALOG_STYLE);
         },
         wxID_CANCEL},
        {"serve table", [](wxWindow* p) { return new ServeTableDialog(p); }, wxID_CANCEL},
        {"claim",
         [](wxWindow* p) {
             return new ClaimDialog(p, ClaimDialog::ID_DIALOG, "Claim", wxDefaultPosition, wxSize(400, 300),
                                    wxDEFAULT_DIALOG_STYLE);
         },
         wxID_CANCEL},
        {"played game", [](wxWindow* p) { return new ViewPlayedGameDialog(p, wxID_ANY, "Played game"); }, wxID_CANCEL},
        {"leave-table warning",
         [](wxWindow* p) {
             return new LeaveTableWarningDialog(p, LeaveTableWarningDialog::ID_DIALOG, "LeaveTableWarningDialog");
         },
         0},
        {"report a player who left",
         [](wxWindow* p) {
             return new UserLeaveTableOpinionDialog(p, UserLeaveTableOpinionDialog::ID_DIALOG, "Opinion");
         },
         0},
        {"contact", [](wxWindow* p) { return new ContactDialog(p); }, wxCANCEL},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.make(frame), [](wxDialog* d) { d->Close(); }), c.result);
    }
}

TEST_F(DialogKeys, EnterInTheLeaveTableWarningStaysAtTheTable)
{
    MakeFrame();
    bool ticked = true;
    const int result =
        Run(new LeaveTableWarningDialog(frame, LeaveTableWarningDialog::ID_DIALOG, "LeaveTableWarningDialog"),
            [&](wxDialog* d) {
                kestro::test::PressKey(d, WXK_RETURN);
                ticked = static_cast<LeaveTableWarningDialog*>(d)->GetReturnBox()->GetValue();
            });
    EXPECT_EQ(result, 0) << "stay";
    EXPECT_FALSE(ticked);
}

TEST_F(DialogKeys, AfterAddingAnAccountEnterLogsIn)
{
    MakeFrame();
    int pressed = wxID_NONE;
    int accountDialogs = 0;
    Run(new LoginDialog(frame), [&](wxDialog* d) {
        kestro::test::WhenShown<AccountDialog>([&](AccountDialog* account) {
            ++accountDialogs;
            account->EndModal(wxID_CANCEL);
        });
        wxWindow* add = d->FindWindow(LoginDialog::ID_ADD);
        add->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == add; }));
        kestro::test::PressKey(d, WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return accountDialogs == 1 && d->IsActive(); }));
        d->Bind(wxEVT_BUTTON, [&pressed, d](wxCommandEvent& event) {
            pressed = event.GetId();
            d->EndModal(pressed);
        });
        kestro::test::PressKey(d, WXK_RETURN);
    });
    EXPECT_EQ(accountDialogs, 1);
    EXPECT_EQ(pressed, LoginDialog::ID_LOGIN);
}

TEST_F(DialogKeys, EscapeClosesTheIdentityAndTheTournamentInformationWindows)
{
    MakeFrame();
    IdentityFrame* identity = frame->GetIdentityController()->ShowIdentity("Robin");
    ASSERT_TRUE(identity);
    wxWeakRef<wxWindow> alive(identity);
    ASSERT_TRUE(PumpUntil([&] { return identity->IsShownOnScreen(); }));
    kestro::test::PressKey(identity, WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !alive || !alive->IsShown(); }));

    Tournament tournament;
    tournament.id = 40123;
    tournament.name = "Spring Cup";
    tournament.start = wxDateTime(12, wxDateTime::May, 2014, 20, 0, 0);
    frame->ShowTournamentInfo(tournament);
    TournamentInfoFrame* info = frame->FindTournamentInfoFrame(tournament.id);
    ASSERT_TRUE(info);
    ASSERT_TRUE(PumpUntil([&] { return info->IsShownOnScreen(); }));
    wxWeakRef<wxWindow> infoAlive(info);
    kestro::test::PressKey(info, WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !infoAlive || !infoAlive->IsShown(); }));
}

} // namespace
