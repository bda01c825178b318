#pragma once
// The private chat window: the conversation with one other user (the peer). The chat handler
// creates one per peer, writes the peer's lines and the echo of the user's own lines into it;
// what the user types goes to the peer alone.
#include <wx/frame.h>
#include <wx/panel.h>

#include "protocol/messagemode.h"

class ChatMainWindow;
class ChatTextCtrl;
class RichTextCtrl;
class wxStaticText;

class ChatPanel : public wxPanel
{
public:
    enum { ID_PANEL = 10246 };

    ChatPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Stores the peer and writes "opens private chat window to [peer]" to the server's log.
    void SetPeer(const wxString& peer);
    const wxString& GetPeer() const { return peer; }
    void DisplayMessage(MessageModeEnum mode, const wxString& text);

    // The main window the panel reaches (Control+Q, Control+Tab); set by the frame.
    void SetMainWindow(ChatMainWindow* window) { mainWindow = window; }

    ChatTextCtrl* GetInput() const { return input; }
    RichTextCtrl* GetHistory() const { return history; }

    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnEnter(wxCommandEvent& event);

private:
    wxStaticText* label = nullptr;
    ChatTextCtrl* input = nullptr;
    RichTextCtrl* history = nullptr;
    wxString peer;
    ChatMainWindow* mainWindow = nullptr;
};

class ChatFrame : public wxFrame
{
public:
    ChatFrame(ChatMainWindow* mainWindow, wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_FRAME_STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    void DisplayMessage(MessageModeEnum mode, const wxString& text);
    wxString GetPeer() const;
    ChatPanel* GetPanel() const { return panel; }

    void OnClose(wxCloseEvent& event);

private:
    ChatPanel* panel = nullptr;
    ChatMainWindow* mainWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The colour of a line of the mode; black (after error 2007 under `where`) for any other value.
wxColour MessageModeColour(int mode, const char* where);

// Types the key of a key-down event into the text control, as if it had been pressed there.
void EmulateTyping(wxWindow* input, const wxKeyEvent& keyDown);
