/*
 * Lets the user edit an account's name, password and club and keeps the result in m_account. An
 * opener fills the fields with SetAccount after Create, since LoadCaptions rebuilds the club list
 * and selects its first entry. The fields are copied back only in OnOK, after the name has passed
 * its check, so every other way out leaves the account as it was given. An empty password stands
 * for one that is not remembered, both when the account is loaded and when it is stored.
 */
#include "lobby/accountdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/browser.h"
#include "settings/config.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"

using kestro::widgets::TranslateText;

namespace {

// Removes every ampersand, so "&Cancel" becomes "Cancel".
wxString WithoutMnemonics(wxString text)
{
    text.Replace("&", wxString());
    return text;
}

} // namespace

void OpenForgotPasswordPage()
{
    const CConfig* config = GetConfig();
    // The page name is appended to WebBase without a separator, so WebBase has to end with its own
    // slash.
    GetBrowserLauncher().Open((config ? config->WebBase : wxString()) + "show.php?page=password");
}

// Only command events are listed here, because they travel up from the controls to the dialog. Key
// events do not, so CreateControls binds OnChar to the text fields directly.
wxBEGIN_EVENT_TABLE(AccountDialog, kestro::widgets::DialogBase)
    EVT_CHECKBOX(AccountDialog::ID_REMEMBER, AccountDialog::OnRemember)
    EVT_HYPERLINK(AccountDialog::ID_FORGOT, AccountDialog::OnForgotPassword)
    EVT_BUTTON(AccountDialog::ID_OK, AccountDialog::OnOK)
    EVT_BUTTON(AccountDialog::ID_CANCEL, AccountDialog::OnCancel)
wxEND_EVENT_TABLE()

AccountDialog::AccountDialog() = default;

AccountDialog::AccountDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool AccountDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    // Uses the controls without checking them, so it may run only after the dialog has been made
    // successfully.
    LoadCaptions();
    // Closed, it ends with the toolkit's cancel result, which its opener takes as no change.
    SetDialogKeys(ID_CANCEL, ID_OK, m_name, CloseBox::ToolkitCancel);
    return true;
}

void AccountDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxString()), wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    // Two columns filled from left to right: three rows of label and field, then the row with the
    // link. Only the field column grows.
    auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
    grid->AddGrowableCol(1);
    box->Add(grid, 1, wxEXPAND | wxALL, 5);

    m_nameLabel = new wxStaticText(this, wxID_STATIC, "Name:");
    grid->Add(m_nameLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_name = new wxTextCtrl(this, ID_NAME, wxString());
    m_name->SetMaxLength(MAX_LENGTH);
    grid->Add(m_name, 1, wxEXPAND | wxALL, 5);

    m_passwordLabel = new wxStaticText(this, wxID_STATIC, "Password:");
    grid->Add(m_passwordLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* passwordRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(passwordRow, 1, wxEXPAND, 0);
    m_password = new wxTextCtrl(this, ID_PASSWORD, wxString(), wxDefaultPosition, wxSize(130, -1), wxTE_PASSWORD);
    m_password->SetMaxLength(MAX_LENGTH);
    passwordRow->Add(m_password, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_remember = new wxCheckBox(this, ID_REMEMBER, "Remember");
    // Holds until SetAccount, which sets the box by whether the account has a password.
    m_remember->SetValue(true);
    passwordRow->Add(m_remember, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_clubLabel = new wxStaticText(this, wxID_STATIC, "Club:");
    grid->Add(m_clubLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_club = new wxComboBox(this, ID_CLUB, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    grid->Add(m_club, 1, wxEXPAND | wxALL, 5);

    // Takes the label cell of the last row; without it the link would move into the label column.
    grid->AddSpacer(5);
    m_forgot = new wxHyperlinkCtrl(this, ID_FORGOT, "Forgot your password?", wxString());
    grid->Add(m_forgot, 0, wxALIGN_LEFT | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    top->Add(buttons, 0, wxALIGN_TOP | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, "&OK");
    m_ok->SetDefault();
    buttons->Add(m_ok, 0, wxEXPAND | wxALL, 5);
    m_cancel = new wxButton(this, ID_CANCEL, "&Cancel");
    buttons->Add(m_cancel, 0, wxEXPAND | wxALL, 5);

    m_name->Bind(wxEVT_CHAR, &AccountDialog::OnChar, this);
    m_password->Bind(wxEVT_CHAR, &AccountDialog::OnChar, this);
}

void AccountDialog::LoadCaptions()
{
    SetTitle(TranslateText("FDIALOGACCOUNT"));
    m_ok->SetLabel(WithoutMnemonics(TranslateText("BUTTON_OK")));
    m_cancel->SetLabel(WithoutMnemonics(TranslateText("BUTTON_CANCEL")));
    m_nameLabel->SetLabel(TranslateText("FDIALOGACCOUNT_NAME"));
    m_passwordLabel->SetLabel(TranslateText("FDIALOGACCOUNT_PASSWORD"));
    m_remember->SetLabel(TranslateText("FDIALOGACCOUNT_REMEMBERPW"));
    m_clubLabel->SetLabel(TranslateText("FDIALOGACCOUNT_CLUB"));
    m_forgot->SetLabel(TranslateText("FDIALOGLOGIN_FORGOTPW"));

    m_club->Clear();
    const CConfig* config = GetConfig();
    struct ClubEntry {
        bool offered;
        const char* key;
        intptr_t code;
    };
    // The code, not the position in the list, identifies a club, as clubs not offered are left
    // out. With only the second and third offered, position 0 has code 2 and position 1 has code
    // 0. Without a configuration the list stays empty.
    const ClubEntry clubs[] = {
        {config && config->ClubAU, "STR_CLUB_AU", 1},
        {config && config->ClubNL, "STR_CLUB_NL", 2},
        {config && config->ClubTS, "STR_CLUB_TS", 0},
        {config && config->ClubBETA, "STR_CLUB_BETA", 3},
    };
    for (const ClubEntry& club : clubs)
        if (club.offered)
            m_club->Append(TranslateText(club.key), reinterpret_cast<void*>(club.code));
    if (m_club->GetCount() > 0)
        m_club->SetSelection(0);

    Layout();
    // The translated texts differ in length from the first labels, so the window is fitted to them
    // again.
    if (GetSizer())
        GetSizer()->Fit(this);
}

void AccountDialog::SetAccount(const Account& account)
{
    m_account = account;
    // ChangeValue, unlike SetValue, sends no text event.
    m_name->ChangeValue(account.username);
    m_password->ChangeValue(account.password);
    const bool remembered = !account.password.empty();
    m_remember->SetValue(remembered);
    // Setting the box from code does not call OnRemember, so the password field is switched here
    // as well.
    m_password->Enable(remembered);
    SelectClub(account.club);
}

// Looks for the entry whose stored code matches. If there is none, the current selection stays.
void AccountDialog::SelectClub(int club)
{
    for (unsigned int i = 0; i < m_club->GetCount(); ++i)
        if (reinterpret_cast<intptr_t>(m_club->GetClientData(i)) == club) {
            m_club->SetSelection(static_cast<int>(i));
            return;
        }
}

bool AccountDialog::IsAcceptableName(const wxString& name)
{
    // A name of exactly MIN_NAME_LENGTH characters is long enough, but it must also pass the
    // configuration's own check.
    return name.length() >= MIN_NAME_LENGTH && CConfig::IsValidAccountName(name);
}

void AccountDialog::OnRemember(wxCommandEvent&)
{
    const bool remember = m_remember->GetValue();
    // Clearing the field makes OnOK store an empty password, which SetAccount later reads as not
    // remembered.
    if (!remember)
        m_password->Clear();
    m_password->Enable(remember);
}

void AccountDialog::OnForgotPassword(wxHyperlinkEvent&)
{
    OpenForgotPasswordPage();
}

void AccountDialog::OnOK(wxCommandEvent&)
{
    // The key filter stops typed ':' and ';' only; a pasted name is checked here.
    if (!IsAcceptableName(m_name->GetValue())) {
        ShowMessage(TranslateText("MSG_ILLEGAL_INPUT"), "Kestrovane", wxOK, this, wxOK);
        // The dialog stays open with the user's input, and m_account has not been touched.
        return;
    }
    m_account.username = m_name->GetValue();
    m_account.password = m_password->GetValue();
    const int selection = m_club->GetSelection();
    // With no club selected, as when none is offered, the account keeps the club it came with.
    if (selection != wxNOT_FOUND)
        m_account.club = static_cast<int>(reinterpret_cast<intptr_t>(m_club->GetClientData(selection)));
    EndModal(wxOK);
}

void AccountDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}

void AccountDialog::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Returning without Skip swallows the key, in the password field as well as the name field.
    // All others, such as Backspace and the arrows, must be skipped or the field would not react
    // to them.
    if (code == ':' || code == ';')
        return;
    event.Skip();
}
