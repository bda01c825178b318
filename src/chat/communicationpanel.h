#pragma once
// The main window's chat and message panel, and the controller of the private chat windows.
#include <wx/panel.h>

#include "protocol/messagemode.h"

class wxTextCtrl;
class wxKeyEvent;

class CommunicationPanel : public wxPanel
{
public:
    CommunicationPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    // False when the key was not handled.
    bool HandleKey(wxKeyEvent& event);
    void FocusInput();
    // Applies the chat font.
    void UpdateSize();
    // Refills the list of chat targets.
    void UpdateTargets();
    // Appends one line in the colour of the mode and scrolls to it.
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& prefix);
    void ShowSymbolTest();

    wxTextCtrl* GetHistory() const { return history; }
    wxTextCtrl* GetInput() const { return input; }

private:
    wxTextCtrl* history = nullptr;
    wxTextCtrl* input = nullptr;
};

class ChatHandler
{
public:
    explicit ChatHandler(wxWindow* mainWindow) : mainWindow(mainWindow) {}
    void OpenChat(const wxString& peer, bool raise);
    void CloseAll();

private:
    wxWindow* mainWindow;
};
