// The keys of the program's dialogs, pressed for real: Escape ends each dialog as its Cancel (or
// Close) button does, Enter presses its default button, and the field a member fills first has the
// keyboard when it opens. Windows that work as dialogs (the identity and tournament information
// windows) close with Escape.
#include "appfixture.h"

#include <wx/hyperlink.h>
#include <wx/textctrl.h>

#include <functional>

#include "app/aboutdialog.h"
#include "bidding/claimdialog.h"
#include "competitions/carouselsetupdialog.h"
#include "competitions/tournamentinfoframe.h"
#include "competitions/viewplayedgamedialog.h"
#include "lobby/accountdialog.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"
#include "lobby/logindialog.h"
#include "lobby/passworddialog.h"
#include "lobby/servetabledialog.h"
#include "model/tournament.h"
#include "protocol/serverrequest.h"
#include "options/optionsdialog.h"
#include "widgets/inputdialog.h"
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
