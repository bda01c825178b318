/*
 * Asks for one line of text in a modal dialog. The constructors that take arguments go through
 * Create, which makes the window, then the controls, then the button captions. SetTexts and
 * SetInfoText write into those controls, so they need a Create that succeeded, and both finish
 * with Refit because new text changes the room needed. The button handlers end the modal loop,
 * after which the caller reads GetValue.
 */
#include "widgets/inputdialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/dialogkeys.h"
#include "widgets/dialogsetup.h"
#include "widgets/services.h"

using kestro::widgets::CreateDialogWindow;
using kestro::widgets::FitAndCentre;
using kestro::widgets::TranslateText;

wxIMPLEMENT_DYNAMIC_CLASS(InputDialog, wxDialog);

wxBEGIN_EVENT_TABLE(InputDialog, wxDialog)
    EVT_BUTTON(InputDialog::ID_OK, InputDialog::OnOk)
    EVT_BUTTON(InputDialog::ID_CANCEL, InputDialog::OnCancel)
wxEND_EVENT_TABLE()

InputDialog::InputDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

InputDialog::InputDialog(wxWindow* parent, const wxString& title, const wxString& prompt, const wxString& value,
                         int maxLength)
{
    Create(parent, ID_DIALOG, "InputDialog", wxDefaultPosition, wxSize(500, 400), wxDEFAULT_DIALOG_STYLE);
    SetTexts(title, prompt, value, maxLength);
}

bool InputDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    if (!CreateDialogWindow(*this, parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    FitAndCentre(*this);
    // Hidden until SetInfoText gets a text; sizers give a hidden window no room.
    m_info->Hide();
    LoadCaptions();
    // Has to follow CreateControls, since m_text is null before it.
    kestro::widgets::UseDialogKeys(*this, ID_CANCEL, ID_OK, m_text);
    return true;
}

void InputDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_info = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    top->Add(m_info, 0, wxEXPAND | wxALL, 5);
    top->Add(5, 5, 0, wxEXPAND, 5);

    auto* entry = new wxBoxSizer(wxHORIZONTAL);
    top->Add(entry, 0, wxEXPAND, 5);
    m_prompt = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    entry->Add(m_prompt, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_text =
        new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, wxDefaultValidator, "text");
    entry->Add(m_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The only item here with a proportion, so spare height goes into it and the buttons stay at
    // the bottom.
    top->Add(5, 5, 1, wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND, 5);
    // Takes the spare width, which pushes both buttons to the right.
    buttons->Add(5, 5, 1, wxEXPAND | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    m_ok->SetDefault();
    buttons->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_cancel =
        new wxButton(this, ID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    buttons->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
}

void InputDialog::LoadCaptions()
{
    wxString ok = TranslateText("BUTTON_OK");
    // An ampersand would mark a mnemonic in the label: "&OK" becomes "OK".
    ok.Replace("&", "");
    m_ok->SetLabel(ok);
    wxString cancel = TranslateText("BUTTON_CANCEL");
    cancel.Replace("&", "");
    m_cancel->SetLabel(cancel);
}

void InputDialog::SetTexts(const wxString& title, const wxString& prompt, const wxString& value, int maxLength)
{
    SetTitle(title);
    m_prompt->SetLabel(prompt);
    m_text->SetValue(value);
    // The toolkit reads 0 as no limit, so zero and negative lengths both leave the entry
    // unlimited.
    m_text->SetMaxLength(maxLength > 0 ? static_cast<unsigned long>(maxLength) : 0);
    Refit();
}

void InputDialog::SetInfoText(const wxString& text)
{
    m_info->SetLabel(text);
    m_info->Show(!text.empty());
    Refit();
}

void InputDialog::Refit()
{
    // Layout and fit again; the size hints follow, so that hiding the info line shrinks the dialog too.
    Layout();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    else
        Fit();
}

wxString InputDialog::GetValue() const
{
    wxString value = m_text->GetValue();
    // Trims the right end only: "  ab  " comes back as "  ab".
    value.Trim(true);
    return value;
}

wxBitmap InputDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon InputDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void InputDialog::OnOk(wxCommandEvent&)
{
    // The result is the flag wxOK, not the id wxID_OK, so a caller that compares with the id finds
    // no match.
    EndModal(wxOK);
}

void InputDialog::OnCancel(wxCommandEvent&)
{
    // The field keeps what was typed, so only the return code tells this from OK.
    EndModal(wxCANCEL);
}
