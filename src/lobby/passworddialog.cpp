/*
 * Asks for a password and hands it over through the dialog's result and GetPassword.
 * CreateControls builds the field, the forgotten-password link and the buttons and sets their
 * texts; the buttons only end the modal loop, so the field still holds the text for the opener to
 * read until it destroys the dialog.
 */
#include "lobby/passworddialog.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lobby/accountdialog.h"
#include "widgets/services.h"

using kestro::widgets::TranslateText;

wxIMPLEMENT_DYNAMIC_CLASS(PasswordDialog, kestro::widgets::DialogBase);

wxBEGIN_EVENT_TABLE(PasswordDialog, kestro::widgets::DialogBase)
    EVT_HYPERLINK(PasswordDialog::ID_FORGOT, PasswordDialog::OnForgotPassword)
    EVT_BUTTON(PasswordDialog::ID_OK, PasswordDialog::OnOK)
    EVT_BUTTON(PasswordDialog::ID_CANCEL, PasswordDialog::OnCancel)
wxEND_EVENT_TABLE()

PasswordDialog::PasswordDialog() = default;

PasswordDialog::PasswordDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool PasswordDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    // Closed, it ends with the toolkit's cancel code: its opener connects only after OK.
    SetDialogKeys(ID_CANCEL, ID_OK, m_password, CloseBox::ToolkitCancel);
    return true;
}

void PasswordDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(5, 5, 0, wxEXPAND, 5);

    auto* entry = new wxBoxSizer(wxHORIZONTAL);
    top->Add(entry, 0, wxEXPAND | wxALL, 5);
    m_prompt = new wxStaticText(this, wxID_STATIC, "Password:");
    entry->Add(m_prompt, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_password = new wxTextCtrl(this, ID_PASSWORD, wxString(), wxDefaultPosition, wxSize(200, -1), wxTE_PASSWORD);
    // The field has the row's only share, so it takes the spare width.
    entry->Add(m_password, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    top->Add(5, 5, 0, wxEXPAND, 5);
    m_forgot = new wxHyperlinkCtrl(this, ID_FORGOT, "Forgot you password?", wxString());
    top->Add(m_forgot, 0, wxALIGN_RIGHT | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    // Pushes both buttons to the right edge.
    buttons->AddStretchSpacer(1);
    m_ok = new wxButton(this, ID_OK, "OK");
    m_ok->SetDefault();
    buttons->Add(m_ok, 0, wxALL, 4);
    m_cancel = new wxButton(this, ID_CANCEL, "Cancel");
    buttons->Add(m_cancel, 0, wxALL, 4);

    // Comes last, because LoadCaptions sets labels on the controls made above and then fits the
    // window to them.
    LoadCaptions();
}

void PasswordDialog::LoadCaptions()
{
    SetTitle(TranslateText("FDIALOGINPUT_PASSWORD_TITLE"));
    m_prompt->SetLabel(TranslateText("FDIALOGINPUT_PASSWORD_PROMPT"));
    m_forgot->SetLabel(TranslateText("FDIALOGLOGIN_FORGOTPW"));
    m_ok->SetLabel(TranslateText("BUTTON_OK"));
    m_cancel->SetLabel(TranslateText("BUTTON_CANCEL"));
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// Reads the live control, so call it after OK and before the dialog is destroyed.
wxString PasswordDialog::GetPassword() const
{
    return m_password->GetValue();
}

// The event is not skipped, so the link control does not go on to open an address of its own.
void PasswordDialog::OnForgotPassword(wxHyperlinkEvent&)
{
    OpenForgotPasswordPage();
}

void PasswordDialog::OnOK(wxCommandEvent&)
{
    EndModal(wxOK);
}

// Ends with wxCANCEL, while the close box gives the toolkit's code: an opener should test for
// wxOK, not for one cancel value.
void PasswordDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}
