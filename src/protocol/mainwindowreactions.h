// The main window's operations that the protocol calls: socket writes, the busy state, the input
// hold, the message area and the reactions to server messages. ClientFrame implements it; tests
// use a recording fake.
#pragma once

#include <wx/string.h>

#include "protocol/messagemode.h"

class MessageTokenizer;
class Table;

class MainWindowReactions {
public:
    virtual ~MainWindowReactions() = default;

    // Writes one message text to socket 1 (first) or socket 2; true when written.
    virtual bool SendToServer(const wxString &text, bool first) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsBusy() const = 0;
    // Ends an input hold; with process the held bytes are processed at once.
    virtual void ReleaseInputHold(bool process) = 0;
    virtual bool IsInputHeld() const = 0;
    // Runs ServerRequest::HandleData without a socket from the event loop, after the current
    // event (stored messages that no socket event will bring up again).
    virtual void ScheduleHandleData() = 0;

    virtual void DisplayMessage(MessageModeEnum mode, const wxString &text, const wxString &a1 = wxString(),
                                const wxString &a2 = wxString(), const wxString &a3 = wxString(),
                                const wxString &a4 = wxString(), const wxString &a5 = wxString()) = 0;

    // The table view's controller as the table record it holds; null when there is none.
    virtual Table *GetTableController() = 0;

    // Reactions reached by the dispatcher.
    virtual void UpdateTables(MessageTokenizer &tokenizer) = 0;
    virtual void UpdateTablesSrv(MessageTokenizer &tokenizer) = 0;
    virtual void EndRecovery() = 0;
    virtual void OnLogin(int result, const wxString &text) = 0;
    virtual void OnLoginRefused(int result, const wxString &text) = 0;
    // The reconnect-allowed flag of the connection.
    virtual void SetReconnectAllowed(bool allowed) = 0;
};
