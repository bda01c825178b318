#pragma once
// ChatTextCtrl: the line in which the user types chat. It remembers the last ten lines sent
// (Up and Down walk them) and keeps its selection while the focus is elsewhere.
#include "widgets/textctrl.h"

#include <wx/arrstr.h>

class ChatTextCtrl : public TextCtrl
{
public:
    enum { HISTORY_SIZE = 10 };

    ChatTextCtrl() = default;
    ChatTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Records a sent line at the front; an entry equal without regard to case goes.
    void AddToHistory(const wxString& line);
    // -1: an older entry (Up); +1: a newer one (Down).
    void BrowseHistory(int direction);

    int GetHistoryPosition() const { return historyPosition; }
    void SetHistoryPosition(int position) { historyPosition = position; }
    const wxArrayString& GetHistory() const { return history; }

protected:
    void OnKeyDown(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);

private:
    int historyPosition = 0;
    wxArrayString history;
    wxString savedLine;
    long selectionStart = 0;
    long selectionEnd = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ChatTextCtrl);
    wxDECLARE_EVENT_TABLE();
};
