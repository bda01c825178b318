#pragma once
// CommunicationPanel: the main window's message area. One history shows every line the main
// window has to tell (chat, notices, server messages, errors); the input line above it takes
// chat, slash commands and, with keyboard play, calls and cards; the target box says to whom a
// typed line goes.
#include <wx/panel.h>

#include "protocol/messagemode.h"

class ChatMainWindow;
class ChatTextCtrl;
class RichTextCtrl;
class wxComboBox;
class wxItemContainer;
class wxKeyEvent;
class wxStaticText;
class wxTextUrlEvent;
class wxFocusEvent;
class wxSizeEvent;

class CommunicationPanel : public wxPanel
{
public:
    enum { ID_PANEL = 10018, ID_TARGETS = 10020, MAX_LINE = 255, MAX_LINE_PRIVILEGED = 2048 };

    CommunicationPanel() = default;
    CommunicationPanel(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    void LoadCaptions();
    void UpdateSize();
    // Refills the target box for the own user's seat and rights.
    void UpdateTargets();
    void EnableChat(bool enable);
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& prefix);
    // Sends what the input line holds (key 13 or the keypad's Enter 370).
    void SendInput(int key);
    // The shortcut keys of the chat area; true when the key was consumed.
    bool HandleKey(wxKeyEvent& event);
    void ShowSymbolTest();
    void FocusInput();

    ChatTextCtrl* GetInput() const { return input; }
    // The history, made now when it has not come yet.
    RichTextCtrl* GetHistory() { return History(); }
    wxComboBox* GetTargets() const { return targets; }
    // The chat kind of the target entry; -1 when there is none.
    int GetTargetKind(int index) const;

private:
    // Makes the history in the place kept for it, when it is not there yet.
    void MakeHistory();
    RichTextCtrl* History();
    void AddTarget(const wxString& text, int kind);
    void SelectTarget(int index);
    void SelectTargetKind(int kind);
    void SelectDefaultTarget();
    void ClearTargetText();
    bool IsSpectatingDirector() const;

    void OnPanelFocus(wxFocusEvent& event);
    void OnText(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnLink(wxTextUrlEvent& event);
    void OnInputChar(wxKeyEvent& event);
    void OnChildKeyDown(wxKeyEvent& event);
    void OnChildFocus(wxFocusEvent& event);
    void OnPanelKeyDown(wxKeyEvent& event);
    void OnPanelChar(wxKeyEvent& event);
    void OnHistorySize(wxSizeEvent& event);
    void OnPanelSize(wxSizeEvent& event);
    // Gives the target box its width in a panel this wide: room for its longest target where the
    // message field keeps room for a line, less where it would not, but never less than the target
    // it shows needs. True when the row changed.
    bool FitTargets(int width);
    // The target box's text changed (a target picked, a name typed): its width follows.
    void OnTargetChange(wxCommandEvent& event);
    void OnHistoryChar(wxKeyEvent& event);

    wxStaticText* messageLabel = nullptr;
    ChatTextCtrl* input = nullptr;
    wxStaticText* targetLabel = nullptr;
    wxComboBox* targets = nullptr;
    // Null until made (MakeHistory); historySpace keeps its place until then.
    RichTextCtrl* history = nullptr;
    wxWindow* historySpace = nullptr;
    bool historyEnabled = true;
    wxItemContainer* targetItems = nullptr;
    bool keyDownHandled = false;
    // The target box's width where there is room (at least its longest target's).
    int targetsWidth = 0;
};
