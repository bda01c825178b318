/*
 * Gives the chat input a history of sent lines and a selection that survives the loss of focus.
 * The key handler turns Up and Down into steps through the history, where position 0 is the line
 * being typed and 1 the newest entry. Both focus handlers share the saved selection: losing the
 * focus stores it, gaining it puts it back.
 */
#include "chat/chattextctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChatTextCtrl, TextCtrl);

wxBEGIN_EVENT_TABLE(ChatTextCtrl, TextCtrl)
    EVT_KEY_DOWN(ChatTextCtrl::OnKeyDown)
    EVT_SET_FOCUS(ChatTextCtrl::OnSetFocus)
    EVT_KILL_FOCUS(ChatTextCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

ChatTextCtrl::ChatTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, value, pos, size, style);
}

bool ChatTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                          const wxSize& size, long style)
{
    return TextCtrl::Create(parent, id, value, pos, size, style, wxDefaultValidator, "text");
}

void ChatTextCtrl::AddToHistory(const wxString& line)
{
    // One removal is enough: each line added drops its equal first, so no two entries match
    // without regard to case.
    for (size_t i = 0; i < history.size(); ++i) {
        if (history[i].IsSameAs(line, false)) {
            history.RemoveAt(i);
            break;
        }
    }
    history.Insert(line, 0);
    if (history.size() > HISTORY_SIZE)
        history.RemoveAt(HISTORY_SIZE);
}

// With the history "b", "a" and position 0, Up shows "b", then "a", and then stays there; Down
// shows "b", then the unsent line kept in savedLine.
void ChatTextCtrl::BrowseHistory(int direction)
{
    if (historyPosition == 0)
        savedLine = GetValue();
    const int count = static_cast<int>(history.size());
    if (direction < 0) {
        if (historyPosition < count) {
            ++historyPosition;
            SetValue(history[historyPosition - 1]);
        }
    } else {
        if (historyPosition <= 1) {
            historyPosition = 0;
            SetValue(savedLine);
        } else {
            --historyPosition;
            SetValue(history[historyPosition - 1]);
        }
    }
    SetInsertionPointEnd();
}

void ChatTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    if ((modifiers & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_RAW_CONTROL)) == 0) {
        switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            BrowseHistory(-1);
            return;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            BrowseHistory(+1);
            return;
        default:
            break;
        }
    }
    event.Skip();
}

void ChatTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    SetSelection(selectionStart, selectionEnd);
    // The toolkit's single-line field selects all of its text once it has the focus: put the
    // saved selection back after that.
    // Text typed in the meantime (a key that moved the focus here) keeps its caret.
    const long from = selectionStart;
    const long to = selectionEnd;
    const wxString value = GetValue();
    // The values are copied into the deferred call because a loss of focus before it runs would
    // overwrite the members.
    CallAfter([this, from, to, value] {
        if (HasFocus() && GetValue() == value)
            SetSelection(from, to);
    });
    event.Skip();
}

void ChatTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    GetSelection(&selectionStart, &selectionEnd);
    event.Skip();
}
