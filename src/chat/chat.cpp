/*
 * Builds the chat area, a read-only history above a one-line input. Text reaches the history
 * through DisplayMessage, which colours it by message mode, and UpdateSize passes the panel's font
 * on to both controls. The key, target and chat window functions here do nothing, and HandleKey
 * answers false.
 */
#include "chat/communicationpanel.h"

#include "settings/config.h"
#include "settings/errors.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

CommunicationPanel::CommunicationPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxPanel(parent, id, pos, size, style)
{
    history = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_AUTO_URL);
    input = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(history, 1, wxEXPAND);
    sizer->Add(input, 0, wxEXPAND | wxTOP, 2);
    SetSizer(sizer);
}

bool CommunicationPanel::HandleKey(wxKeyEvent&)
{
    return false;
}

void CommunicationPanel::FocusInput()
{
    input->SetFocus();
}

void CommunicationPanel::UpdateSize()
{
    // The font is copied to both controls before Layout, so that the input's row is measured with
    // the new font.
    history->SetFont(GetFont());
    input->SetFont(GetFont());
    Layout();
}

void CommunicationPanel::UpdateTargets() {}

void CommunicationPanel::DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& prefix)
{
    // Indexed by the mode's numeric value, so the entries must stay in the order of the enum.
    static const wxColour colours[] = {
        *wxBLACK,                // plain
        wxColour(192, 0, 0),     // warning
        wxColour(0, 128, 0),     // success
        wxColour(128, 0, 128),   // private
        *wxBLACK,                // chat
        wxColour(0, 0, 160),     // notice
        wxColour(160, 96, 0),    // teacher
        wxColour(0, 96, 160),    // director
    };
    // The check keeps the index inside the table. The global Raise needs its :: because wxWindow
    // has a Raise of its own.
    if (mode < MESSAGE_MODE_PLAIN || mode > MESSAGE_MODE_DIRECTOR) {
        ::Raise("CommunicationPanel::DisplayMessage", ERROR_UNKNOWN_CASE, wxString());
        return;
    }
    history->SetDefaultStyle(wxTextAttr(colours[mode]));
    // The break goes before a line, not after it, so the first line gets none.
    if (!history->IsEmpty())
        history->AppendText("\n");
    history->AppendText(prefix + text);
    history->ShowPosition(history->GetLastPosition());
}

void CommunicationPanel::ShowSymbolTest()
{
    DisplayMessage(MESSAGE_MODE_PLAIN, wxString::FromUTF8("\xE2\x99\xA3 \xE2\x99\xA6 \xE2\x99\xA5 \xE2\x99\xA0"),
                   wxString());
}

void ChatHandler::OpenChat(const wxString&, bool) {}

void ChatHandler::CloseAll() {}
