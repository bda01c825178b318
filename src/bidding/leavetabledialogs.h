#pragma once
// Leaving a table early: the warning to a user who quits during a game, and the question to the
// players who stay whether to report a player who left.
#include "widgets/dialogbase.h"
#include <wx/event.h>

#include <deque>
#include <memory>
#include <utility>

#include "protocol/votes.h"

class LabelCtrl;
class MainWindowReactions;
class wxButton;
class wxCheckBox;
class wxTimer;
class wxTimerEvent;

// Modal: ends with 0 (stay; No or closing the dialog), 1 (leave) or 2 (leave and be back within
// two minutes: Yes with the check box set).
class LeaveTableWarningDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10000,
        ID_TEXT = 5105,
        ID_RETURN = 10001,
        ID_YES = 5100,
        ID_NO = 5101,
    };

    LeaveTableWarningDialog() = default;
    LeaveTableWarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "LeaveTableWarningDialog",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;
    void UpdateGUI() override;

    wxCheckBox* GetReturnBox() const { return returnBox; }
    LabelCtrl* GetWarning() const { return warning; }
    LabelCtrl* GetQuestion() const { return question; }

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    void Finish(int result);

    LabelCtrl* warning = nullptr;
    LabelCtrl* question = nullptr;
    wxCheckBox* returnBox = nullptr;
    wxButton* yes = nullptr;
    wxButton* no = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LeaveTableWarningDialog);
    wxDECLARE_EVENT_TABLE();
};

// Modal: ends with 1 (send a report) or 0 (don't send, also when closed with its close box). The
// report button can be pressed only once its countdown has run out.
class UserLeaveTableOpinionDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10000,
        ID_TEXT = 5105,
        ID_REPORT = 10002,
        ID_NO_REPORT = 10003,
    };

    UserLeaveTableOpinionDialog() = default;
    UserLeaveTableOpinionDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                long style = wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~UserLeaveTableOpinionDialog() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "UserLeaveTableOpinionDialog",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls() override;
    void LoadCaptions() override;
    void UpdateGUI() override;

    // The question about this player; the report button waits for the seconds given.
    void SetQuestion(const wxString& playerName, int seconds);
    void StartCountdown(int seconds);
    void OnTimer(wxTimerEvent& event);

    int GetCountdown() const { return countdown; }
    wxButton* GetReportButton() const { return report; }
    wxButton* GetNoReportButton() const { return noReport; }
    LabelCtrl* GetQuestion() const { return question; }

private:
    void OnReport(wxCommandEvent& event);
    void OnNoReport(wxCommandEvent& event);
    void ShowCountdown();

    LabelCtrl* question = nullptr;
    LabelCtrl* explanation = nullptr;
    wxButton* report = nullptr;
    wxButton* noReport = nullptr;
    int countdown = -1;
    std::unique_ptr<wxTimer> timer;

    wxDECLARE_DYNAMIC_CLASS(UserLeaveTableOpinionDialog);
    wxDECLARE_EVENT_TABLE();
};

// The server request's opinion handler in the program: asks the question in the dialog above and
// sends the answer. The dialog opens once the server message that asked has been handled, so that
// later messages are not held up while the user thinks.
class UserLeaveOpinionDialogHandler : public wxEvtHandler, public UserLeaveOpinionHandler
{
public:
    UserLeaveOpinionDialogHandler(wxWindow* mainWindow, MainWindowReactions& frame);

    // Queues the question; the seat and the two further values are not used.
    void AskOpinion(int requestId, const wxString& playerName, Chair seat, int a, int b) override;
    // Asks at once (modally) and sends the answer.
    void Ask(int requestId, const wxString& playerName);

    // The seconds the report button waits.
    int countdownSeconds = 10;
    // Questions that wait while one is open; one more is answered at once as not reported.
    static constexpr size_t kMaxWaiting = 8;

private:
    wxWindow* mainWindow;
    MainWindowReactions& frame;
    bool asking = false;
    std::deque<std::pair<int, wxString>> waiting;
};
