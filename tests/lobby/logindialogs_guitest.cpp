// The login, account and password dialogs: saved accounts and their passwords, the name rules, the
// forgotten-password page, and the captions.
#include <gtest/gtest.h>

#include <libsecret/secret.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/hyperlink.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "lobby/accountdialog.h"
#include "lobby/logindialog.h"
#include "lobby/passworddialog.h"
#include "widgets/messagedialog.h"
#include "platform/browser.h"
#include "platform/secretservicestore.h"
#include "support/guitest.h"
#include "support/settingsenv.h"

using kestro::test::ModalAnswerer;
using kestro::test::PressButton;
using kestro::test::Pump;
using kestro::test::ScopedConfig;
using kestro::test::ScopedLanguage;

namespace {

// Fills the account dialog and presses OK.
ModalAnswerer::Answer FillAccount(const wxString& name, const wxString& password, bool remember = true)
{
    // The answer captures its arguments by value, because it is queued first and runs later, from
    // inside the modal loop, when the caller's temporaries are gone.
    return [=](wxDialog* d) {
        auto* dialog = static_cast<AccountDialog*>(d);
        // ChangeValue puts the text in without sending a text event, unlike SetValue, so no key or
        // text handler has a say in what arrives here.
        dialog->m_name->ChangeValue(name);
        // SetValue on a checkbox changes the tick but sends no event, so the click is built by
        // hand to let the dialog's own handler run. Nothing is sent when the box already stands as
        // wanted, as a real user would not click then either.
        if (dialog->m_remember->GetValue() != remember) {
            dialog->m_remember->SetValue(remember);
            wxCommandEvent click(wxEVT_CHECKBOX, AccountDialog::ID_REMEMBER);
            click.SetInt(remember);
            dialog->GetEventHandler()->ProcessEvent(click);
        }
        // With the box unticked the password argument is ignored and the field is left as the
        // dialog's handler made it.
        if (remember)
            dialog->m_password->ChangeValue(password);
        PressButton(dialog, AccountDialog::ID_OK);
    };
}

// Presses a button of a dialog that need not be shown modally. The function returns void because
// ASSERT_TRUE leaves the enclosing function with a plain return; a failure therefore ends Click
// and marks the test as failed, but the test body goes on. The id is printed to tell which button
// was meant.
void Click(wxDialog* dialog, int id)
{
    ASSERT_TRUE(PressButton(dialog, id)) << id;
}

wxArrayString Entries(LoginDialog& dialog)
{
    return dialog.m_accounts->GetStrings();
}

// Shared ground for the dialog tests: a scoped configuration with just the Dutch club offered, and
// English texts. Tests that need another club switch it on themselves before they build the
// dialog, as the label test does with ClubAU.
class LoginDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // With ClubNL alone set, an account added through the dialog gets club 2, which is why the
        // tests look accounts up with a 2 as the last argument.
        config->ClubNL = 1;
        config->ClubAU = 0;
        config->ClubTS = 0;
        config->ClubBETA = 0;
        config->Language = 1;
    }
    ScopedConfig config;
    ScopedLanguage english{1};
};

TEST_F(LoginDialogTest, AddedAccountIsStoredAndSavedWithoutItsPasswordAndListedAfterARestart)
{
    {
        // The inner block destroys this dialog before the restart further down, so the second
        // dialog can take its list only from what was saved.
        LoginDialog dialog(nullptr);
        EXPECT_EQ(dialog.m_accounts->GetCount(), 0u);
        EXPECT_EQ(dialog.m_accounts->GetSelection(), wxNOT_FOUND);
        ModalAnswerer answers;
        // The answer has to be queued before the click: Add runs the account dialog modally, so
        // Click does not return until that dialog has been answered.
        answers.Then(FillAccount("alice", "s3cret"));
        Click(&dialog, LoginDialog::ID_ADD);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(dialog.m_accounts->GetCount(), 1u);
        EXPECT_EQ(dialog.m_accounts->GetStringSelection(), "alice");
        ASSERT_NE(dialog.GetSelectedAccount(), nullptr);
        EXPECT_EQ(dialog.GetSelectedAccount()->password, "s3cret");
        // This second answer is for the login dialog itself, which ShowModal opens below. It ends
        // the dialog with wxCANCEL, so the account must already be saved by Add and not by a later
        // login.
        answers.Then([](wxDialog* d) {
            Pump(100);
            kestro::test::SaveScreenshot(d, "login_dialog");
            d->EndModal(wxCANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), wxCANCEL);
    }
    // The settings are flushed first, so that the search for the password runs over text that
    // includes the new account.
    config->Flush();
    EXPECT_EQ(config.FileText().find("s3cret"), std::string::npos);
    wxString stored;
    // The key is made from an account with an empty password and still finds the entry, so name
    // and club identify an account and the password plays no part.
    EXPECT_EQ(config.Credentials().Lookup(CConfig::AccountKey(Account("alice", "", 2)), stored),
              CredentialStore::Result::Ok);
    EXPECT_EQ(stored, "s3cret");

    config.Restart();
    LoginDialog again(nullptr);
    ASSERT_EQ(again.m_accounts->GetCount(), 1u);
    EXPECT_EQ(again.m_accounts->GetString(0), "alice");
    // No account was made current in this test, yet the first entry is selected, so Login has
    // something to work on right after a start.
    EXPECT_EQ(again.m_accounts->GetSelection(), 0);
    ASSERT_NE(again.GetSelectedAccount(), nullptr);
    EXPECT_EQ(again.GetSelectedAccount()->password, "s3cret");
}

TEST_F(LoginDialogTest, LoginMakesTheSelectedAccountCurrentAndKeepsTheAutoLoginBox)
{
    config->AddAccount(Account("alice", "pa", 2));
    config->AddAccount(Account("bob", "pb", 2));
    config->SetCurrentAccount(Account("BOB", "", 2)); // matched without regard to case
    LoginDialog dialog(nullptr);
    EXPECT_EQ(dialog.m_accounts->GetStringSelection(), "bob");
    EXPECT_FALSE(dialog.m_autoLogin->GetValue());
    dialog.m_autoLogin->SetValue(true);
    ModalAnswerer answers;
    // The answer gets the login dialog itself here, as that is the dialog ShowModal opens, and
    // presses Login from inside its modal loop.
    answers.Then([](wxDialog* d) { Click(d, LoginDialog::ID_LOGIN); });
    EXPECT_EQ(dialog.ShowModal(), wxOK);
    // The current account was set as "BOB" with no password. After login it is the saved one, with
    // its own spelling and the password "pb", so login takes over the selected stored account and
    // not the name that was there before.
    EXPECT_EQ(config->GetCurrentAccount().username, "bob");
    EXPECT_EQ(config->GetCurrentAccount().password, "pb");
    EXPECT_TRUE(config->AutoLogin);

    // A login account that is no longer saved: the first entry.
    config->SetCurrentAccount(Account("carol", "", 2));
    LoginDialog other(nullptr);
    EXPECT_EQ(other.m_accounts->GetSelection(), 0);
    // The tick set in the first dialog went into config->AutoLogin at login, and a dialog built
    // afterwards starts from that value.
    EXPECT_TRUE(other.m_autoLogin->GetValue());
}

TEST_F(LoginDialogTest, WithoutAccountsEditDeleteAndLoginDoNothing)
{
    LoginDialog dialog(nullptr);
    ModalAnswerer answers; // any dialog opening fails the test
    Click(&dialog, LoginDialog::ID_EDIT);
    Click(&dialog, LoginDialog::ID_DELETE);
    Click(&dialog, LoginDialog::ID_LOGIN);
    // Runs what the three clicks may have queued, so that a dialog opened with a delay would be
    // seen before the list of seen dialogs is checked.
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_FALSE(dialog.IsModal());
}

TEST_F(LoginDialogTest, DeleteAsksAndSelectsTheNeighbour)
{
    config->AddAccount(Account("alice", "pa", 2));
    config->AddAccount(Account("bob", "pb", 2));
    config->AddAccount(Account("carol", "", 2));
    config->SetCurrentAccount(Account("carol", "", 2));
    LoginDialog dialog(nullptr);
    ASSERT_EQ(dialog.m_accounts->GetStringSelection(), "carol");

    ModalAnswerer answers;
    // Both replies are queued up front and used in order, one for each question: No for the first
    // Delete, Yes for the second.
    answers.ThenPress(MessageDialog::ID_NO).ThenPress(MessageDialog::ID_YES);
    Click(&dialog, LoginDialog::ID_DELETE); // No: nothing changes
    EXPECT_EQ(dialog.m_accounts->GetCount(), 3u);
    Click(&dialog, LoginDialog::ID_DELETE);
    EXPECT_TRUE(answers.WaitDone());
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[0].text.Contains("Delete account?"));
    EXPECT_EQ(dialog.m_accounts->GetCount(), 2u);
    EXPECT_EQ(dialog.m_accounts->GetStringSelection(), "bob"); // the new last entry
    // The deleted account was also the current one, so the current account is cleared instead of
    // naming an account that no longer exists.
    EXPECT_TRUE(config->GetCurrentAccount().username.empty());
    EXPECT_EQ(config->SavedAccounts.size(), 2u);

    // Deleting a remembered account removes its password from the store too.
    dialog.m_accounts->SetSelection(0);
    answers.ThenPress(MessageDialog::ID_YES);
    Click(&dialog, LoginDialog::ID_DELETE);
    EXPECT_TRUE(answers.WaitDone());
    wxString secret;
    EXPECT_NE(config.Credentials().Lookup(CConfig::AccountKey(Account("alice", "", 2)), secret),
              CredentialStore::Result::Ok);
    // Deleting the first row leaves bob as the single entry, and the selection goes to him
    // although no entry lies before the deleted one.
    EXPECT_EQ(dialog.m_accounts->GetStringSelection(), "bob");
}

// Adding onto the key of a saved account, and editing onto another one, replace the stored account;
// the list never keeps an entry whose account is gone.
TEST_F(LoginDialogTest, AddOrEditOntoAnExistingKeyLeavesNoStaleEntry)
{
    config->AddAccount(Account("alice", "pa", 2));
    config->AddAccount(Account("bob", "pb", 2));
    LoginDialog dialog(nullptr);
    ModalAnswerer answers;
    // Same name and same club give the same key as the saved alice, so Add replaces her account:
    // the count stays 2 and the password changes from "pa" to "new".
    answers.Then(FillAccount("alice", "new"));
    Click(&dialog, LoginDialog::ID_ADD);
    EXPECT_TRUE(answers.WaitDone());
    ASSERT_EQ(dialog.m_accounts->GetCount(), 2u);
    EXPECT_EQ(dialog.m_accounts->GetStringSelection(), "alice");
    EXPECT_EQ(dialog.GetSelectedAccount()->password, "new");

    // Edit bob onto alice: one entry is left, and it is the stored account.
    dialog.m_accounts->SetSelection(1);
    answers.Then(FillAccount("alice", "fromb"));
    Click(&dialog, LoginDialog::ID_EDIT);
    EXPECT_TRUE(answers.WaitDone());
    ASSERT_EQ(dialog.m_accounts->GetCount(), 1u);
    ASSERT_EQ(config->SavedAccounts.size(), 1u);
    // Compares addresses, not contents: the list must hand out the account object that the
    // configuration holds now. A pointer kept from before the replacement would refer to an
    // account that has been destroyed or dropped.
    EXPECT_EQ(dialog.GetSelectedAccount(), config->SavedAccounts.begin()->second.get());
    EXPECT_EQ(dialog.GetSelectedAccount()->password, "fromb");

    // Log in with it: the current account is the edited one.
    answers.Then([](wxDialog* d) { Click(d, LoginDialog::ID_LOGIN); });
    EXPECT_EQ(dialog.ShowModal(), wxOK);
    EXPECT_EQ(config->GetCurrentAccount().password, "fromb");
}

TEST_F(LoginDialogTest, UntickingRememberForgetsTheStoredPassword)
{
    config->AddAccount(Account("alice", "pa", 2));
    // Saves before the edit, so the starting point is an account with a remembered password.
    config->SaveAccounts();
    LoginDialog dialog(nullptr);
    ModalAnswerer answers;
    bool enabledAtStart = false;
    // The answer first notes the state the dialog opened in and then calls the one FillAccount
    // returns directly, with the same dialog. The state has to be read before that call, since
    // unticking changes the field.
    answers.Then([&](wxDialog* d) {
        auto* account = static_cast<AccountDialog*>(d);
        enabledAtStart = account->m_password->IsEnabled();
        FillAccount("alice", "", false)(d);
    });
    Click(&dialog, LoginDialog::ID_EDIT);
    EXPECT_TRUE(answers.WaitDone());
    EXPECT_TRUE(enabledAtStart);
    EXPECT_TRUE(dialog.GetSelectedAccount()->password.empty());
    wxString secret;
    // Any result other than Ok will do: what matters is that the store no longer yields a password
    // under alice's key.
    EXPECT_NE(config.Credentials().Lookup(CConfig::AccountKey(Account("alice", "", 2)), secret),
              CredentialStore::Result::Ok);
    config.Restart();
    // The account itself outlives the restart; just the password is gone.
    ASSERT_EQ(config->SavedAccounts.size(), 1u);
    EXPECT_TRUE(config->SavedAccounts.begin()->second->password.empty());
}

TEST_F(LoginDialogTest, LabelsShowTheClubOnlyWithSeveralClubsOffered)
{
    // Alice belongs to club 1, which is not offered while ClubNL alone is set. She is listed all
    // the same, and without a club name, since one offered club leaves nothing to tell apart.
    config->AddAccount(Account("alice", "", 1));
    config->AddAccount(Account("bob", "", 2));
    {
        LoginDialog dialog(nullptr);
        EXPECT_EQ(Entries(dialog), wxArrayString(2, std::vector<wxString>{"alice", "bob"}.data()));
    }
    // Switched on before the second dialog is built; the first one is already gone at the end of
    // its block.
    config->ClubAU = 1;
    LoginDialog dialog(nullptr);
    EXPECT_EQ(dialog.m_accounts->GetString(0), "alice - Australian club");
    EXPECT_EQ(dialog.m_accounts->GetString(1), "bob - Dutch club");

    // Add preselects the club by language: English the Australian club.
    int club = -1;
    ModalAnswerer answers;
    answers.Then([&](wxDialog* d) {
        auto* account = static_cast<AccountDialog*>(d);
        // The choice stores the club number itself in the client data pointer. It goes through
        // intptr_t, an integer as wide as a pointer, before it is narrowed to int; a direct cast
        // from pointer to int does not compile where pointers are wider.
        club = static_cast<int>(reinterpret_cast<intptr_t>(
            account->m_club->GetClientData(static_cast<unsigned int>(account->m_club->GetSelection()))));
        PressButton(d, AccountDialog::ID_CANCEL);
    });
    Click(&dialog, LoginDialog::ID_ADD);
    EXPECT_TRUE(answers.WaitDone());
    EXPECT_EQ(club, 1);
    // Cancel leaves the saved accounts as they were, alice and bob.
    EXPECT_EQ(config->SavedAccounts.size(), 2u);
}

// ---- account dialog ----

class AccountDialogTest : public LoginDialogTest
{
};

// Names must be at least 3 characters and hold no ':', ';' or control characters; the key filter
// stops typed ones, and OK refuses pasted or set ones with "Illegal input.".
TEST_F(AccountDialogTest, NameRulesAreCheckedAtOK)
{
    struct Case {
        wxString name;
        bool accepted;
    };
    // Length is counted without trimming, so three spaces pass while "ab" is one character short.
    // The literal with the control character is written in two pieces because c and d are hex
    // digits: in one piece the escape would run on and take them in.
    const Case cases[] = {
        {"abc", true},
        {"   ", true},
        {"ab", false},
        {"", false},
        {"ab:cd", false},
        {"ab;cd", false},
        {"ab\tcd", false},
        {wxString("ab\x02"
                  "cd"),
         false},
        {"abcdefgh", true},
    };
    // Each case gets a new dialog and a new answerer, so no name, result or seen dialog carries
    // over from the case before.
    for (const Case& c : cases) {
        AccountDialog dialog(nullptr);
        ModalAnswerer answers;
        // For a refused name OK opens the message box from within this PressButton call, and the
        // next queued answer closes it. Control then comes back here with the account dialog still
        // open, and Cancel ends it; without that, ShowModal would not return.
        answers.Then([&](wxDialog* d) {
            static_cast<AccountDialog*>(d)->m_name->ChangeValue(c.name);
            PressButton(d, AccountDialog::ID_OK);
            if (!c.accepted)
                PressButton(d, AccountDialog::ID_CANCEL);
        });
        // Queued for refused names alone, because WaitDone expects every queued answer to be used,
        // and an accepted name opens no message.
        if (!c.accepted)
            answers.ThenPress(MessageDialog::ID_OK);
        const int result = dialog.ShowModal();
        EXPECT_TRUE(answers.WaitDone()) << c.name;
        EXPECT_EQ(result, c.accepted ? wxOK : wxCANCEL) << c.name;
        if (c.accepted)
            EXPECT_EQ(dialog.GetAccount().username, c.name);
        else {
            // Two dialogs were seen: the account dialog at index 0 and the message at index 1.
            ASSERT_EQ(answers.Seen().size(), 2u) << c.name;
            EXPECT_TRUE(answers.Seen()[1].text.Contains("Illegal input.")) << c.name;
            EXPECT_TRUE(dialog.GetAccount().username.empty());
        }
    }
}

TEST_F(AccountDialogTest, TypedColonsAndSemicolonsAreSwallowedAndNineCharactersRefused)
{
    AccountDialog dialog(nullptr);
    wxString name;
    wxString password;
    ModalAnswerer answers;
    answers.Then([&](wxDialog* d) {
        auto* account = static_cast<AccountDialog*>(d);
        // The simulator produces real key presses, which go to the window with the focus. Hence
        // the focus is set and events are pumped before typing, and pumped again afterwards so the
        // keys have arrived before the field is read.
        wxUIActionSimulator sim;
        account->m_name->SetFocus();
        Pump(50);
        sim.Text("ab:c;defghij");
        Pump(200);
        name = account->m_name->GetValue();
        account->m_password->SetFocus();
        Pump(50);
        sim.Text("p;w:123456789");
        Pump(200);
        password = account->m_password->GetValue();
        kestro::test::SaveScreenshot(d, "account_dialog");
        PressButton(d, AccountDialog::ID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxOK);
    // Dropping ':' and ';' from "ab:c;defghij" leaves "abcdefghij", of which the first 8
    // characters fit: "abcdefgh". The password goes the same way, from "p;w:123456789" over
    // "pw123456789" to "pw123456". Swallowed characters do not use up any of the 8 places.
    EXPECT_EQ(name, "abcdefgh");
    EXPECT_EQ(password, "pw123456");
    EXPECT_EQ(dialog.GetAccount().password, "pw123456");
}

TEST_F(AccountDialogTest, PastedNameWithASeparatorIsRefused)
{
    AccountDialog dialog(nullptr);
    wxString pasted;
    ModalAnswerer answers;
    answers.Then([&](wxDialog* d) {
        auto* account = static_cast<AccountDialog*>(d);
        if (wxTheClipboard->Open()) {
            // The clipboard takes ownership of the data object, so it is not deleted here.
            wxTheClipboard->SetData(new wxTextDataObject("ev:l;x"));
            wxTheClipboard->Close();
        }
        account->m_name->SetFocus();
        account->m_name->Paste();
        Pump(100);
        pasted = account->m_name->GetValue();
        if (pasted.empty()) // no clipboard on this display: the same text as a paste leaves it
            account->m_name->ChangeValue(pasted = "ev:l;x");
        // OK is refused and its message answered by the second queued answer; Cancel then closes
        // the account dialog that stayed open.
        PressButton(d, AccountDialog::ID_OK);
        PressButton(d, AccountDialog::ID_CANCEL);
    });
    answers.ThenPress(MessageDialog::ID_OK);
    EXPECT_EQ(dialog.ShowModal(), wxCANCEL);
    EXPECT_TRUE(answers.WaitDone());
    EXPECT_TRUE(pasted.Contains(":"));
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].text.Contains("Illegal input."));
}

TEST_F(AccountDialogTest, RememberBoxAndClubFollowTheAccount)
{
    AccountDialog fresh(nullptr);
    // A dialog that was given no account starts with the box ticked and the password field open
    // for input.
    EXPECT_TRUE(fresh.m_remember->GetValue());
    EXPECT_TRUE(fresh.m_password->IsEnabled());
    EXPECT_EQ(fresh.m_club->GetCount(), 1u);
    EXPECT_EQ(fresh.m_club->GetString(0), "Dutch club");
    EXPECT_EQ(fresh.m_ok->GetLabel(), "OK");
    EXPECT_EQ(fresh.m_cancel->GetLabel(), "Cancel");
    EXPECT_EQ(fresh.GetTitle(), "Account");

    AccountDialog dialog(nullptr);
    dialog.SetAccount(Account("alice", "", 1)); // club 1 not offered: the first offered club stays
    // An account without a password counts as one not to be remembered, so the box is cleared and
    // the field disabled.
    EXPECT_FALSE(dialog.m_remember->GetValue());
    EXPECT_FALSE(dialog.m_password->IsEnabled());
    dialog.m_remember->SetValue(true);
    // The event carries no checked state; its int stays 0. The same object can therefore serve for
    // ticking and unticking below, and the field follows the box's own value.
    wxCommandEvent tick(wxEVT_CHECKBOX, AccountDialog::ID_REMEMBER);
    dialog.GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(dialog.m_password->IsEnabled());
    EXPECT_TRUE(dialog.m_password->GetValue().empty());

    dialog.SetAccount(Account("alice", "pw", 2));
    dialog.m_remember->SetValue(false);
    dialog.GetEventHandler()->ProcessEvent(tick);
    dialog.m_remember->SetValue(true);
    dialog.GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(dialog.m_password->GetValue().empty()); // the old password does not come back

    // The account asks for club 1, but OK returns the club chosen in the dialog, which is 2
    // because no other is offered. Editing such an account thus moves it to the offered club.
    dialog.SetAccount(Account("alice", "pw", 1));
    ModalAnswerer answers;
    answers.ThenPress(AccountDialog::ID_OK);
    EXPECT_EQ(dialog.ShowModal(), wxOK);
    EXPECT_EQ(dialog.GetAccount().club, 2);
}

// The forgotten-password link opens the club's page in the browser; the dialogs stay open.
TEST_F(AccountDialogTest, ForgotPasswordOpensTheClubPage)
{
    config->WebBase = "https://www.example.org/";
    RecordingBrowserLauncher launcher;
    // SetBrowserLauncher returns the launcher it replaces. That one is put back before the first
    // ASSERT, since a failing ASSERT returns at once and would leave the program pointing at a
    // local object that is gone.
    BrowserLauncher* old = SetBrowserLauncher(&launcher);
    AccountDialog account(nullptr);
    PasswordDialog password(nullptr);
    password.m_password->ChangeValue("typed");
    // Both links are cast to wxWindow* so that the braced list has a single element type. Two
    // links clicked twice each give the 4 launches expected below; the second click shows that a
    // link keeps working after its first use.
    for (wxWindow* link : {static_cast<wxWindow*>(account.m_forgot), static_cast<wxWindow*>(password.m_forgot)})
        for (int i = 0; i < 2; ++i) {
            // The event carries an empty URL, so the page can come only from WebBase and the
            // dialog's own code.
            wxHyperlinkEvent click(link, link->GetId(), wxString());
            link->GetEventHandler()->ProcessEvent(click);
        }
    SetBrowserLauncher(old);
    ASSERT_EQ(launcher.launched.size(), 4u);
    for (const wxString& page : launcher.launched)
        EXPECT_EQ(page, "https://www.example.org/show.php?page=password");
    // Following the link leaves the typed password in place.
    EXPECT_EQ(password.GetPassword(), "typed");
}

// ---- password dialog ----

TEST_F(LoginDialogTest, PasswordDialogGivesTheTypedTextOnOK)
{
    {
        PasswordDialog dialog(nullptr);
        EXPECT_EQ(dialog.GetTitle(), "Enter password");
        EXPECT_TRUE(dialog.m_password->HasFlag(wxTE_PASSWORD));
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            // These 14 characters include ':' and ';' and come back unchanged, so OK neither
            // shortens nor refuses a password here, unlike the name check of the account dialog.
            static_cast<PasswordDialog*>(d)->m_password->ChangeValue("abc:;123456789");
            kestro::test::SaveScreenshot(d, "password_dialog");
            PressButton(d, PasswordDialog::ID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxOK);
        EXPECT_EQ(dialog.GetPassword(), "abc:;123456789");
    }
    {
        // An empty password is accepted by OK with no message; a caller has to tell it from Cancel
        // by the result and not by the text.
        PasswordDialog dialog(nullptr);
        ModalAnswerer answers;
        answers.ThenPress(PasswordDialog::ID_OK);
        EXPECT_EQ(dialog.ShowModal(), wxOK);
        EXPECT_TRUE(dialog.GetPassword().empty());
    }
    {
        PasswordDialog dialog(nullptr);
        ModalAnswerer answers;
        answers.ThenPress(PasswordDialog::ID_CANCEL);
        EXPECT_EQ(dialog.ShowModal(), wxCANCEL);
    }
}

TEST_F(LoginDialogTest, DutchCaptions)
{
    // Set on top of the fixture's English until the end of this test. The dialogs are built after
    // it, as their captions are in place once they are constructed.
    ScopedLanguage dutch(2);
    PasswordDialog password(nullptr);
    EXPECT_EQ(password.GetTitle(), "Geef uw wachtwoord");
    // GetLabel keeps the '&' that marks the access key, so the password dialog's Cancel has one
    // and the account dialog's has none.
    EXPECT_EQ(password.m_cancel->GetLabel(), "&Annuleren");
    AccountDialog account(nullptr);
    EXPECT_EQ(account.m_cancel->GetLabel(), "Annuleren");
    EXPECT_EQ(account.m_club->GetString(0), "Nederlandse club");
}

// ---- the desktop's credential store ----

// A saved password reaches the Secret Service and the preferences file never holds it.
TEST(LoginDialogSecretService, PasswordOfAnAddedAccountIsInTheKeyring)
{
    // This test stands outside the fixture because it works with a real preferences file and the
    // desktop's Secret Service, which has to be running. The file lives in a temporary folder.
    kestro::test::TempFolder folder;
    const wxString path = folder.File("Kestrovane.conf");
    // One store is shared by both configurations, the one that saves the account and the one that
    // reads it back.
    auto store = std::make_shared<SecretServiceCredentialStore>();
    ScopedLanguage english(1);
    {
        CConfig config(path, 1600, store);
        config.ClubNL = 1;
        // The dialogs use the global configuration, so the local one is installed for the time of
        // the test and the old one put back before the block ends and destroys it.
        CConfig* old = SetConfig(&config);
        LoginDialog dialog(nullptr);
        ModalAnswerer answers;
        answers.Then(FillAccount("kestrel", "k3yring"));
        Click(&dialog, LoginDialog::ID_ADD);
        EXPECT_TRUE(answers.WaitDone());
        SetConfig(old);
    }
    std::ifstream in(std::string(path.utf8_str()));
    std::stringstream text;
    text << in.rdbuf();
    // Finding the name proves that the account was written at all; otherwise the missing password
    // on the next line would prove nothing.
    EXPECT_NE(text.str().find("kestrel"), std::string::npos);
    EXPECT_EQ(text.str().find("k3yring"), std::string::npos);

    // Straight through libsecret, with the program's schema and attribute.
    SecretSchema schema;
    // The zero bytes matter: libsecret reads the attribute list up to the first entry without a
    // name, and just entry 0 is filled in below.
    std::memset(&schema, 0, sizeof schema);
    schema.name = SecretServiceCredentialStore::SchemaName();
    // With no flags set, the schema name takes part in the match as well as the attribute, so an
    // entry stored under another schema would not be found.
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0].name = "account";
    schema.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    const wxString key = CConfig::AccountKey(Account("kestrel", "", 2));
    GError* error = nullptr;
    // The attribute pairs form a variable argument list that the last nullptr ends. When nothing
    // matches, the call returns null without setting an error, so the two are checked separately.
    gchar* secret = secret_password_lookup_sync(&schema, nullptr, &error, "account", key.utf8_str().data(), nullptr);
    ASSERT_EQ(error, nullptr) << (error ? error->message : "");
    ASSERT_NE(secret, nullptr) << "no keyring entry for " << key.utf8_str();
    EXPECT_STREQ(secret, "k3yring");
    // Memory from a libsecret lookup goes back through its own free function, which also wipes the
    // password.
    secret_password_free(secret);

    CConfig again(path, 1600, store);
    ASSERT_EQ(again.SavedAccounts.size(), 1u);
    // The file does not hold the password, as checked above, so this value was fetched from the
    // store while the accounts were loaded.
    EXPECT_EQ(again.SavedAccounts.begin()->second->password, "k3yring");
    // Deleting the account also takes its password out of the store, so the keyring of the desktop
    // is not left with an entry from this test.
    again.DeleteAccount(*again.SavedAccounts.begin()->second);
}

} // namespace
