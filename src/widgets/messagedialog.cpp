/*
 * Shows a modal message box and turns however it ends into one button bit such as wxYES or
 * wxCANCEL. ShowMessage builds the dialog on the stack, and Create makes the icon, the label and
 * all four buttons once. Prepare then picks the icon, shows the buttons asked for and fits the
 * height to the text, so it must run after Create and before the modal loop. Button presses and
 * outside closes both end the loop with a button bit, while an end forced by RunModal is
 * translated in ShowMessage.
 */
#include "widgets/messagedialog.h"
#include "widgets/modalguard.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>

#include "widgets/dialogsetup.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"

using kestro::widgets::CreateDialogWindow;
using kestro::widgets::TranslateText;

wxIMPLEMENT_DYNAMIC_CLASS(MessageDialog, wxDialog);

// These are the class's own identifiers, not wxID_OK and its kin, so wxDialog's built-in button
// handling does not end the box; a button without an entry here would do nothing.
wxBEGIN_EVENT_TABLE(MessageDialog, wxDialog)
    EVT_BUTTON(MessageDialog::ID_OK, MessageDialog::OnButton)
    EVT_BUTTON(MessageDialog::ID_YES, MessageDialog::OnButton)
    EVT_BUTTON(MessageDialog::ID_NO, MessageDialog::OnButton)
    EVT_BUTTON(MessageDialog::ID_CANCEL, MessageDialog::OnButton)
    EVT_CLOSE(MessageDialog::OnClose)
wxEND_EVENT_TABLE()

MessageDialog::MessageDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool MessageDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    if (!CreateDialogWindow(*this, parent, id, caption, pos, size, style))
        return false;
    // No button carries the toolkit's cancel identifier, and Escape must not end the box either.
    SetEscapeId(wxID_NONE);
    CreateControls();
    Layout();
    CentreOnParent(wxBOTH);
    LoadCaptions();
    return true;
}

void MessageDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(5, 5, 0, wxEXPAND, 5);

    auto* message = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives this row all the spare height, so a change in the client height goes to
    // the label. Prepare's resizing relies on that.
    top->Add(message, 1, wxEXPAND | wxALL, 10);
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    m_icon->Hide();
    message->Add(m_icon, 0, wxALIGN_TOP | wxRIGHT, 10);
    m_label = new LabelCtrl(this, ID_LABEL, "Message", wxDefaultPosition, wxDefaultSize, LABEL_WRAP, "label");
    message->Add(m_label, 1, wxEXPAND, 0);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 0);
    row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL, 5);
    // The stretching spacer takes the spare width and pushes the buttons to the right.
    row->Add(0, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_ok = new wxButton(this, ID_OK, "Ok");
    row->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_yes = new wxButton(this, ID_YES, "Yes");
    row->Add(m_yes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_no = new wxButton(this, ID_NO, "No");
    row->Add(m_no, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_cancel = new wxButton(this, ID_CANCEL, "Cancel");
    row->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL, 5);
}

void MessageDialog::LoadCaptions()
{
    m_ok->SetLabel(TranslateText("BUTTON_OK"));
    m_yes->SetLabel(TranslateText("BUTTON_YES"));
    m_no->SetLabel(TranslateText("BUTTON_NO"));
    m_cancel->SetLabel(TranslateText("BUTTON_CANCEL"));
}

wxBitmap MessageDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon MessageDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void MessageDialog::Prepare(const wxString& text, const wxString& caption, int buttons, int defaultButtons)
{
    SetTitle(caption);
    // Both sizes are taken before the text changes: their difference is the height needed around
    // the label.
    const wxSize client = GetClientSize();
    const int labelHeight = m_label->GetClientSize().y;

    m_label->SetLabel(text);
    m_label->SetWrap(true);

    wxArtID art;
    if (buttons & wxICON_EXCLAMATION)
        art = wxART_WARNING;
    else if (buttons & wxICON_HAND)
        art = wxART_ERROR;
    else if (buttons & wxICON_QUESTION)
        art = wxART_QUESTION;
    else if (buttons & wxICON_INFORMATION)
        art = wxART_INFORMATION;
    if (!art.empty())
        m_icon->SetBitmap(wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX));
    // The art test is needed as well as the bitmap test, because a bitmap set by an earlier call
    // stays in the control when no icon bit is given.
    m_icon->Show(!art.empty() && m_icon->GetBitmap().IsOk());
    m_label->Refresh();

    m_ok->Hide();
    m_yes->Hide();
    m_no->Hide();
    m_cancel->Hide();

    // A box without any button could never be closed: it gets the OK button.
    if ((buttons & (wxYES | wxOK | wxNO | wxCANCEL)) == 0)
        buttons |= wxOK;

    auto makeDefault = [this](wxButton* button) {
        button->SetDefault();
        button->SetFocus();
    };
    if (buttons & wxOK) {
        m_ok->Show();
        if (defaultButtons & wxOK)
            makeDefault(m_ok);
    } else if (buttons & (wxYES | wxNO)) {
        // Either bit shows both buttons: wxYES | wxCANCEL (18) gives Yes, No and Cancel.
        // LeastCommittal counts on Yes never standing without No.
        m_yes->Show();
        m_no->Show();
        if (defaultButtons & wxYES)
            makeDefault(m_yes);
        // The tests run in sequence, so the last match wins: wxYES | wxNO in defaultButtons ends
        // on No, and a shown Cancel would override both.
        if (defaultButtons & wxNO)
            makeDefault(m_no);
    }
    if (buttons & wxCANCEL) {
        m_cancel->Show();
        if (defaultButtons & wxCANCEL)
            makeDefault(m_cancel);
    }

    // The label needs its final width before its wrapped height is asked for, and the cached best
    // size must be dropped first.
    Layout();
    m_label->InvalidateBestSize();
    int best = m_label->GetBestSize().y;
    if (m_icon->IsShown())
        best = std::max(best, m_icon->GetBestSize().y);
    // The width stays and only the label's share of the height is replaced: client height 120,
    // label 60 and best height 90 give 150.
    SetClientSize(client.x, client.y - labelHeight + best);
    CentreOnParent(wxBOTH);
}

void MessageDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_YES:
        EndModal(wxYES);
        break;
    case ID_NO:
        EndModal(wxNO);
        break;
    case ID_OK:
        EndModal(wxOK);
        break;
    default:
        EndModal(wxCANCEL);
        break;
    }
}

namespace {

// The answer of a box closed from outside: the least committal button shown.
int LeastCommittal(const MessageDialog& box)
{
    // Yes and No answers wxNO, OK with Cancel answers wxCANCEL, and OK alone answers wxOK.
    if (box.m_cancel->IsShown())
        return wxCANCEL;
    if (box.m_no->IsShown())
        return wxNO;
    return wxOK;
}

} // namespace

void MessageDialog::OnClose(wxCloseEvent& event)
{
    // A close from outside (the window manager) answers with the least committal button shown.
    if (!IsModal()) {
        // Outside a modal loop EndModal would be invalid, so the event goes on to the default
        // close handling.
        event.Skip();
        return;
    }
    EndModal(LeastCommittal(*this));
}

int ShowMessage(const wxString& text, const wxString& caption, int buttons, wxWindow* parent, int defaultButtons)
{
    bool clearedFloat = false;
    if (parent && parent->HasFlag(wxFRAME_FLOAT_ON_PARENT)) {
        parent->SetWindowStyleFlag(parent->GetWindowStyleFlag() & ~wxFRAME_FLOAT_ON_PARENT);
        clearedFloat = true;
    }
    // The parent may be destroyed while the modal loop runs; the weak reference then turns null
    // and the style is not restored on a dead window.
    wxWeakRef<wxWindow> parentRef(parent);
    int result;
    {
        MessageDialog box(parent, wxID_ANY, caption, wxDefaultPosition, wxSize(400, 150), wxCAPTION | wxBORDER_SIMPLE);
        box.Prepare(text, caption, buttons, defaultButtons);
        // A box ended because its window went (going offline) answers as a close does.
        result = kestro::widgets::RunModal(&box);
        // RunModal's wxID_CANCEL is not a button bit. The translation reads the buttons' shown
        // state, so it must happen while the box still exists; it also covers a box never run
        // because its owner was already gone.
        if (result == wxID_CANCEL)
            result = LeastCommittal(box);
    }
    if (clearedFloat && parentRef)
        parentRef->SetWindowStyleFlag(parentRef->GetWindowStyleFlag() | wxFRAME_FLOAT_ON_PARENT);
    return result;
}
