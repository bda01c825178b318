/*
 * Implements the private chat window: a frame that holds one panel with an input line and a
 * coloured history. A typed line goes to the server for the peer, and is not written to the
 * history at that point; lines appear there through DisplayMessage. The window title doubles as
 * the peer's name and as part of the window name under which the geometry is kept. Keys pressed in
 * either control pass through the panel, which moves the focus, reaches the main window or
 * redirects typing to the input.
 */
#include "chat/chatframe.h"

#include "chat/chathandler.h"
#include "chat/chatmainwindow.h"
#include "chat/chattextctrl.h"
#include "widgets/richtextctrl.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "settingsui/windowgeometry.h"
#include "widgets/toplevelstyle.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxColour MessageModeColour(int mode, const char* where)
{
    switch (mode) {
    case MESSAGE_MODE_PLAIN:
    case MESSAGE_MODE_CHAT:
        return wxColour(0, 0, 0);
    case MESSAGE_MODE_WARNING:
        return wxColour(192, 0, 0);
    case MESSAGE_MODE_SUCCESS:
        return wxColour(0, 80, 0);
    case MESSAGE_MODE_PRIVATE:
        return wxColour(128, 0, 128);
    case MESSAGE_MODE_NOTICE:
        return wxColour(0, 0, 240);
    case MESSAGE_MODE_TEACHER:
    case MESSAGE_MODE_DIRECTOR:
        return wxColour(128, 0, 0);
    default:
        Raise(where, ERROR_UNKNOWN_CASE, wxString::Format("Unknown mode in DisplayMessage (%d)", mode));
        return wxColour(0, 0, 0);
    }
}

// Printable characters are inserted with WriteText; other keys, such as Backspace or Delete, are
// replayed through EmulateKeyPress. An unshifted A key arrives as 'A' and is written as 'a'. A
// window that is not a text control is ignored.
void EmulateTyping(wxWindow* window, const wxKeyEvent& keyDown)
{
    auto* input = dynamic_cast<wxTextCtrl*>(window);
    if (!input)
        return;
    wxChar c = keyDown.GetUnicodeKey();
    if (c != WXK_NONE && c >= 32 && c != WXK_DELETE) {
        // A key-down event names letters in upper case.
        if (wxIsalpha(c) && !keyDown.ShiftDown())
            c = static_cast<wxChar>(wxTolower(c));
        input->WriteText(wxString(c));
        return;
    }
    wxKeyEvent copy(keyDown);
    input->EmulateKeyPress(copy);
}

namespace {

// Tells which keys stay with the history instead of being typed into the input: Tab, the arrows
// and paging keys, and also bare modifiers. Shift (306) falls in the first range, so holding it to
// extend a selection does not move the focus away.
bool IsHistoryNavigationKey(int code)
{
    if (code == WXK_TAB)
        return true;
    if (code >= WXK_START && code <= WXK_CONTROL) // 300..308
        return true;
    if (code >= WXK_END && code <= WXK_DOWN) // 312..317
        return true;
    if (code == WXK_PAGEUP || code == WXK_PAGEDOWN)
        return true;
    return code >= WXK_NUMPAD_HOME && code <= WXK_NUMPAD_END; // 375..382
}

} // namespace

// ---- ChatPanel ----

bool ChatPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The controls are made only once the panel itself exists, since they need it as their parent;
    // Fit then relies on the sizer that CreateControls has set.
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    GetSizer()->Fit(this);
    return true;
}

void ChatPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, 4);
    label = new wxStaticText(this, wxID_STATIC, "Bericht");
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // Without wxTE_PROCESS_ENTER the control would not send the wxEVT_TEXT_ENTER that OnEnter is
    // bound to.
    input = new ChatTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    row->Add(input, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);

    // wxWANTS_CHARS lets the history receive Tab itself, which OnChar needs to move the focus back
    // to the input.
    history = new RichTextCtrl();
    history->Create(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                    wxRE_MULTILINE | wxRE_READONLY | wxVSCROLL | wxWANTS_CHARS, wxDefaultValidator, "text");
    sizer->Add(history, 1, wxEXPAND);
    sizer->Add(5, 5, 0, wxEXPAND | wxALL, 4);

    input->Bind(wxEVT_TEXT_ENTER, &ChatPanel::OnEnter, this);
    input->Bind(wxEVT_CHAR, &ChatPanel::OnChar, this);
    history->Bind(wxEVT_CHAR, &ChatPanel::OnChar, this);
    input->Bind(wxEVT_KEY_DOWN, &ChatPanel::OnKeyDown, this);
    history->Bind(wxEVT_KEY_DOWN, &ChatPanel::OnKeyDown, this);

    // Replaces the placeholder given at creation with the text from the string table.
    label->SetLabel(TextOrKey("FMAIN_MESSAGE"));
}

void ChatPanel::SetPeer(const wxString& name)
{
    peer = name;
    if (g_serverCommand)
        g_serverCommand->SystemMessage(wxString::Format("opens private chat window to [%s]", name));
}

void ChatPanel::DisplayMessage(MessageModeEnum mode, const wxString& text)
{
    const wxColour colour = MessageModeColour(mode, "ChatPanel::DisplayMessage(MessageModeEnum, const wxString&)");
    history->AddLine(text, colour, wxString());
    history->Update();
}

void ChatPanel::OnEnter(wxCommandEvent&)
{
    wxString line = input->GetValue();
    // Only trailing blanks are removed: "  hi  " is sent as "  hi", and a line of blanks alone is
    // not sent.
    line.Trim(true);
    if (line.empty())
        return;
    if (g_serverCommand)
        g_serverCommand->Chat(0, line, peer);
    // The line enters the input's own history before the position is reset, so that recalling
    // starts afresh from the line just sent.
    input->AddToHistory(line);
    input->Clear();
    input->SetHistoryPosition(0);
    input->SetFocus();
    history->SetAutoScroll(true, -1);
}

void ChatPanel::OnChar(wxKeyEvent& event)
{
    // Shift is not in the mask, so Tab and Shift+Tab both switch between the two controls. The
    // event is not skipped, which keeps the default Tab handling from moving the focus again.
    if (event.GetKeyCode() == WXK_TAB &&
        (event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_RAW_CONTROL)) == 0) {
        if (event.GetEventObject() == input)
            history->SetFocus();
        else
            input->SetFocus();
        return;
    }
    event.Skip();
}

void ChatPanel::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // These shortcuts are consumed even when there is no main window to act on.
    if (modifiers & wxMOD_CONTROL) {
        if (code == 'Q') {
            if (mainWindow) {
                mainWindow->FocusOnChat();
                if (wxWindow* main = mainWindow->GetMainWindow())
                    main->Raise();
            }
            return;
        }
        if (code == WXK_TAB) {
            if (mainWindow && mainWindow->GetChatHandler())
                mainWindow->GetChatHandler()->ShowNextPartner(peer);
            return;
        }
    }
    // Typing while the history has the focus goes to the input. Combinations with Control or Alt
    // are left alone, so a copy shortcut still reaches the history.
    if (event.GetEventObject() == history && (modifiers & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_RAW_CONTROL)) == 0 &&
        !IsHistoryNavigationKey(code)) {
        input->SetFocus();
        EmulateTyping(input, event);
        return;
    }
    event.Skip();
}

// ---- ChatFrame ----

wxBEGIN_EVENT_TABLE(ChatFrame, wxFrame)
    EVT_CLOSE(ChatFrame::OnClose)
wxEND_EVENT_TABLE()

ChatFrame::ChatFrame(ChatMainWindow* window, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : mainWindow(window)
{
    // Create hands mainWindow to the panel, so the member has to be initialised before this call.
    Create(parent, id, title, pos, size, style);
}

bool ChatFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    if (const Fonts* fonts = GetFonts())
        SetFont(fonts->GetFont(Fonts::WEIGHT_NORMAL));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    panel = new ChatPanel();
    panel->SetMainWindow(mainWindow);
    panel->Create(this, ChatPanel::ID_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    sizer->Add(panel, 1, wxEXPAND);
    Centre(wxBOTH);
    SetTitle(title);
    panel->SetPeer(title);
    // The peer's name is part of a settings key: it may neither make nor walk groups.
    SetName("ChatFrame" + CConfig::EscapeKeyPart(title));
    // Comes after SetName because the saved geometry is looked up by the window's name.
    RestoreWindowGeometry(this);
    return true;
}

void ChatFrame::DisplayMessage(MessageModeEnum mode, const wxString& text)
{
    panel->DisplayMessage(mode, text);
}

wxString ChatFrame::GetPeer() const
{
    return panel->GetPeer();
}

void ChatFrame::OnClose(wxCloseEvent&)
{
    // The geometry is saved while the window still exists; Destroy then schedules its deletion.
    SaveWindowGeometry(this);
    Destroy();
}
