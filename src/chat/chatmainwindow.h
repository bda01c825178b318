#pragma once
// What the chat windows reach of the main window (ClientFrame) and of what it owns: the message
// area, frames, sound, the table controller, the identity windows and the table collection. The
// main window implements it; tests use a recording fake.
#include <wx/string.h>

#include "protocol/messagemode.h"

class ChatHandler;
class Table;
class wxWindow;

class ChatMainWindow
{
public:
    virtual ~ChatMainWindow();

    // The main window itself: the parent of the private chat windows.
    virtual wxWindow* GetMainWindow() = 0;
    // The one chat handler (null while there is none).
    virtual ChatHandler* GetChatHandler() = 0;
    // The program runs with -debug.
    virtual bool IsDebug() const = 0;

    // ClientFrame::DisplayMessage: "\1".."\5" in the text replaced by the arguments.
    virtual void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1 = wxString(),
                                const wxString& a2 = wxString(), const wxString& a3 = wxString(),
                                const wxString& a4 = wxString(), const wxString& a5 = wxString()) = 0;
    virtual void DisplayChatMessage(MessageModeEnum mode, const wxString& prefix, const wxString& text) = 0;
    virtual void FocusOnChat() = 0;
    virtual void ShowSymbolTest() = 0;
    virtual void ShowFrame(wxWindow* window, bool show, bool raise) = 0;
    virtual void PlaySound(const wxString& path) = 0;
    virtual void ShowJoinTableDialog(const wxString& place) = 0;

    // IdentityController::ShowIdentity.
    virtual void ShowIdentity(const wxString& userName) = 0;
    // TableController::ExecuteTypedCommand: true when the text was used as a call or a card.
    virtual bool ExecuteTypedCommand(const wxString& text) = 0;
    // TableController::GetPlayerName: empty when the seat is free.
    virtual wxString GetPlayerName(int chair) = 0;
    // Collection<Table>::FindByName of the application's tables; null when there is none.
    virtual const Table* FindTableByName(const wxString& name) = 0;
};

// ClientFrame::DisplayNotice: DisplayMessage in mode 5.
void DisplayNotice(ChatMainWindow& window, const wxString& text, const wxString& a1 = wxString());

// The main window while it exists (installed by it; tests install a fake); null otherwise.
ChatMainWindow* GetChatMainWindow();
// Installs window and returns the one installed before.
ChatMainWindow* SetChatMainWindow(ChatMainWindow* window);
