/*
 * Lets the user pick a saved account to log in with and keep the list of accounts up to date.
 * FillAccounts puts the configuration's saved accounts in a read-only list whose entries carry
 * pointers to the stored accounts, and the button handlers get back to an account through the
 * selected entry. Adding, editing and deleting change the configuration first, save it, and then
 * bring the list in line, so that its pointers match the store again. OnLogin records the chosen
 * account and the automatic log-in setting and ends the dialog; it makes no connection itself.
 */
#include "lobby/logindialog.h"
#include "widgets/modalguard.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lobby/accountdialog.h"
#include "settings/config.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"
#include "widgets/textroom.h"

using kestro::widgets::TranslateText;

wxIMPLEMENT_DYNAMIC_CLASS(LoginDialog, kestro::widgets::DialogBase);

wxBEGIN_EVENT_TABLE(LoginDialog, kestro::widgets::DialogBase)
    EVT_BUTTON(LoginDialog::ID_ADD, LoginDialog::OnAdd)
    EVT_BUTTON(LoginDialog::ID_EDIT, LoginDialog::OnEdit)
    EVT_BUTTON(LoginDialog::ID_DELETE, LoginDialog::OnDelete)
    EVT_BUTTON(LoginDialog::ID_LOGIN, LoginDialog::OnLogin)
wxEND_EVENT_TABLE()

LoginDialog::LoginDialog() = default;

LoginDialog::LoginDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool LoginDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    // The code from here on uses the controls without null checks, so it can run only once
    // CreateFittedDialog has succeeded.
    FillAccounts();
    const CConfig* config = GetConfig();
    if (config && config->AutoLogin)
        m_autoLogin->SetValue(true);
    LoadCaptions();
    // Shown, the labels measure in the fonts they are drawn with: room for them once more.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            kestro::widgets::MakeRoomForText(*this);
        event.Skip();
    });
    // Its Cancel stays hidden: Escape closes it as its close box does.
    SetDialogKeys(wxID_ANY, ID_LOGIN);
    return true;
}

void LoginDialog::CreateControls()
{
    auto* top = new wxFlexGridSizer(2, 2, 0, 0);
    SetSizer(top);

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxString()), wxVERTICAL);
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);

    m_accountLabel = new wxStaticText(this, wxID_STATIC, "Account:", wxDefaultPosition, wxSize(75, -1));
    grid->Add(m_accountLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_accounts =
        new wxComboBox(this, ID_ACCOUNT, wxString(), wxDefaultPosition, wxSize(230, -1), 0, nullptr, wxCB_READONLY);
    grid->Add(m_accounts, 0, wxEXPAND | wxALL, 5);

    // Takes the label's cell of the second row, so that the buttons line up under the account
    // list.
    grid->AddSpacer(5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(row, 0, wxALIGN_LEFT, 0);
    // These captions last until LoadCaptions sets the translated ones; the hidden Cancel button is
    // the one it leaves alone.
    m_add = new wxButton(this, ID_ADD, wxString::FromUTF8("Voeg &toe"));
    row->Add(m_add, 0, wxALL, 5);
    m_edit = new wxButton(this, ID_EDIT, "&Wijzig");
    row->Add(m_edit, 0, wxALL, 5);
    m_delete = new wxButton(this, ID_DELETE, "&Verwijder");
    row->Add(m_delete, 0, wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxALIGN_TOP | wxALL, 5);
    m_login = new wxButton(this, ID_LOGIN, "Login");
    m_login->SetDefault();
    column->Add(m_login, 0, wxEXPAND | wxALL, 5);
    m_cancel = new wxButton(this, ID_CANCEL, "&Annuleren");
    m_cancel->Hide();
    column->Add(m_cancel, 0, wxEXPAND | wxALL, 5);

    m_autoLogin = new wxCheckBox(this, ID_AUTO_LOGIN, "&Automatisch inloggen na opstarten programma");
    m_autoLogin->SetValue(false);
    top->Add(m_autoLogin, 0, wxALIGN_LEFT | wxALL, 5);
}

void LoginDialog::LoadCaptions()
{
    SetTitle(TranslateText("FDIALOGLOGIN"));
    m_accountLabel->SetLabel(TranslateText("FDIALOGLOGIN_ACCOUNT"));
    m_add->SetLabel(TranslateText("BUTTON_ADD"));
    m_edit->SetLabel(TranslateText("BUTTON_EDIT"));
    m_delete->SetLabel(TranslateText("BUTTON_DELETE"));
    m_login->SetLabel(TranslateText("BUTTON_LOGIN"));
    m_autoLogin->SetLabel(TranslateText("FDIALOGOPTIONS_AUTO_LOGIN"));
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
    // The account label's fixed width does not hold its text in the larger fonts.
    kestro::widgets::MakeRoomForText(*this);
}

// The club is added to the name only when two or more club flags are set. With ClubTS and ClubNL
// set and club 2, "anna" gets " - " and the text of STR_CLUB_NL; with ClubNL alone it stays
// "anna". Without a configuration the count is 0 and the bare name is returned.
wxString LoginDialog::AccountLabel(const Account& account)
{
    wxString label = account.username;
    const CConfig* config = GetConfig();
    const int flags =
        config ? (config->ClubTS != 0) + (config->ClubAU != 0) + (config->ClubNL != 0) + (config->ClubBETA != 0) : 0;
    static const char* const keys[] = {"STR_CLUB_TS", "STR_CLUB_AU", "STR_CLUB_NL", "STR_CLUB_BETA"};
    // The club number is the index into keys, so a number outside 0 to 3 must not get through.
    if (flags >= 2 && account.club >= 0 && account.club <= 3)
        label << " - " << TranslateText(keys[account.club]);
    return label;
}

// An entry borrows its account from SavedAccounts, which keeps ownership: after a stored account
// is replaced or deleted, the entry must be rebuilt or removed before it is used.
void LoginDialog::FillAccounts()
{
    m_accounts->Clear();
    CConfig* config = GetConfig();
    if (!config)
        return;
    for (const auto& entry : config->SavedAccounts)
        m_accounts->Append(AccountLabel(*entry.second), entry.second.get());
    // The current account is found by its label, ignoring case, and the first match wins; without
    // a match the first entry is selected.
    const wxString current = AccountLabel(config->GetCurrentAccount());
    for (unsigned int i = 0; i < m_accounts->GetCount(); ++i)
        if (m_accounts->GetString(i).IsSameAs(current, false)) {
            m_accounts->SetSelection(static_cast<int>(i));
            return;
        }
    if (m_accounts->GetCount() > 0)
        m_accounts->SetSelection(0);
}

// Compares addresses, not names, so it needs a pointer from the store as it is now, after the list
// was filled from it.
bool LoginDialog::SelectAccount(const Account* account)
{
    for (unsigned int i = 0; i < m_accounts->GetCount(); ++i)
        if (m_accounts->GetClientData(i) == account) {
            m_accounts->SetSelection(static_cast<int>(i));
            return true;
        }
    return false;
}

Account* LoginDialog::GetSelectedAccount() const
{
    const int selection = m_accounts->GetSelection();
    if (selection == wxNOT_FOUND)
        return nullptr;
    return static_cast<Account*>(m_accounts->GetClientData(static_cast<unsigned int>(selection)));
}

void LoginDialog::OnAdd(wxCommandEvent&)
{
    CConfig* config = GetConfig();
    auto* dialog = new AccountDialog(this, AccountDialog::ID_DIALOG, "Dialog", wxDefaultPosition, wxSize(400, 300),
                                     wxDEFAULT_DIALOG_STYLE);
    // Languages 1 and 2 preselect the club of the same number; for others the dialog keeps its own
    // choice.
    if (config && config->Language == 1)
        dialog->SelectClub(1);
    else if (config && config->Language == 2)
        dialog->SelectClub(2);
    // An OK with an empty user name adds nothing.
    if (kestro::widgets::RunModal(dialog) == wxOK && config && !dialog->GetAccount().username.empty()) {
        Account* added = config->AddAccount(dialog->GetAccount());
        config->SaveAccounts();
        // An account added onto the key of a saved one replaces it: the list is built again from
        // the store, so that no entry points at a replaced account.
        FillAccounts();
        SelectAccount(added);
    }
    dialog->Destroy();
    FocusLogin();
}

void LoginDialog::OnEdit(wxCommandEvent&)
{
    CConfig* config = GetConfig();
    auto* dialog = new AccountDialog(this, AccountDialog::ID_DIALOG, "Dialog", wxDefaultPosition, wxSize(400, 300),
                                     wxDEFAULT_DIALOG_STYLE);
    Account* selected = GetSelectedAccount();
    if (selected && config) {
        dialog->SetAccount(*selected);
        if (kestro::widgets::RunModal(dialog) == wxOK) {
            // Copied because selected points into the store, which UpdateAccount changes.
            const Account before = *selected;
            Account* edited = config->UpdateAccount(before, dialog->GetAccount());
            config->SaveAccounts();
            FillAccounts();
            SelectAccount(edited);
        }
    }
    dialog->Destroy();
    FocusLogin();
}

void LoginDialog::OnDelete(wxCommandEvent&)
{
    Account* selected = GetSelectedAccount();
    CConfig* config = GetConfig();
    if (!selected || !config)
        return;
    if (ShowMessage(TranslateText("MSG_CONFIRM_ACCOUNT_DELETE"), "Kestrovane", wxYES_NO, this, wxYES) != wxYES)
        return;
    // The position and a copy of the account are taken first: once DeleteAccount has run, selected
    // may no longer point at an account.
    const int position = m_accounts->GetSelection();
    const Account doomed = *selected;
    config->DeleteAccount(doomed);
    config->SaveAccounts();
    m_accounts->Delete(static_cast<unsigned int>(position));
    const int count = static_cast<int>(m_accounts->GetCount());
    // The entry that moved into the gap is selected, or else the new last one: of three entries,
    // deleting position 0 selects 0, while deleting position 2 leaves two and selects 1.
    if (count > 0)
        m_accounts->SetSelection(position < count ? position : count - 1);
    else
        m_accounts->SetSelection(wxNOT_FOUND);
    FocusLogin();
}

// After the accounts changed the next step is logging in: the keyboard goes to Log in, so that Enter
// does not open the dialog just closed again.
void LoginDialog::FocusLogin()
{
    if (m_login->IsEnabled())
        m_login->SetFocus();
}

void LoginDialog::OnLogin(wxCommandEvent&)
{
    Account* selected = GetSelectedAccount();
    CConfig* config = GetConfig();
    if (!selected || !config)
        return;
    // Stored before the dialog ends, so that the opener finds the chosen account in the
    // configuration when it sees wxOK.
    config->SetCurrentAccount(*selected);
    config->AutoLogin = m_autoLogin->GetValue();
    config->Save();
    EndModal(wxOK);
}
