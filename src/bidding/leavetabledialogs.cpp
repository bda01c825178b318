/*
 * Asks a member to confirm leaving a table during a game, and asks the remaining players whether
 * to report someone who left. The warning ends with 0 for staying, 1 for leaving and 2 for leaving
 * with the return box ticked. The opinion dialog ends with 1 for a report and 0 for none, and
 * keeps its report button disabled until a countdown has run out. The handler takes each request
 * from AskOpinion through the event loop to Ask, which shows one dialog at a time, queues the
 * others and sends the answers to the server.
 */
#include "bidding/leavetabledialogs.h"
#include "widgets/modalguard.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "protocol/mainwindowreactions.h"
#include "protocol/servercommand.h"
#include "settings/appservices.h"
#include "settings/stringtable.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"
#include "widgets/textroom.h"

using kestro::widgets::BaseFont;
using kestro::widgets::TranslateText;

// ---- the leave-table warning ----

wxIMPLEMENT_DYNAMIC_CLASS(LeaveTableWarningDialog, kestro::widgets::DialogBase);

wxBEGIN_EVENT_TABLE(LeaveTableWarningDialog, kestro::widgets::DialogBase)
    EVT_BUTTON(LeaveTableWarningDialog::ID_YES, LeaveTableWarningDialog::OnOk)
    EVT_BUTTON(LeaveTableWarningDialog::ID_NO, LeaveTableWarningDialog::OnCancel)
wxEND_EVENT_TABLE()

LeaveTableWarningDialog::LeaveTableWarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool LeaveTableWarningDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // CreateDialog has to have built the controls when it succeeds, because the member no is
    // passed by value just below.
    if (!CreateDialog(parent, id, caption, pos, size, style))
        return false;
    // Leaving costs the member the game: Enter and Escape stay, and the keyboard starts on No, not on
    // the check box that Enter would tick.
    SetDialogKeys(ID_NO, ID_NO, no);
    return true;
}

void LeaveTableWarningDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The fixed width of 460 gives the wrapping text a line length. The height is left open and
    // follows from the text.
    warning = new LabelCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(460, -1), LABEL_WRAP);
    top->Add(warning, 0, wxEXPAND | wxALL, 10);
    question = new LabelCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, LABEL_WRAP);
    top->Add(question, 0, wxEXPAND | wxALL, 10);
    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    returnBox = new wxCheckBox(this, ID_RETURN, "I'll be back");
    returnBox->SetValue(false);
    top->Add(returnBox, 0, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    yes = new wxButton(this, ID_YES, "OK");
    buttons->Add(yes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    no = new wxButton(this, ID_NO, "Cancel");
    buttons->Add(no, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void LeaveTableWarningDialog::LoadCaptions()
{
    SetTitle("Kestrovane");
    no->SetLabel(TranslateText("BUTTON_NO"));
    yes->SetLabel(TranslateText("BUTTON_YES"));
    warning->SetLabel(TranslateText("MSG_GAME_IN_PROGRESS"));
    question->SetLabel(TranslateText("MSG_CONFIRM_EXIT"));
    returnBox->SetLabel(TranslateText("DLG_LEAVE_TABLE_OPTION"));
    // One question for the one Yes and No: a warning that ends in its own question needs no second.
    wxString asked = warning->GetLabel();
    // Trailing blanks are trimmed so that they can't hide the question mark. A warning such as "A
    // game is in progress. Leave anyway? " hides the second question, while "A game is in
    // progress." keeps it.
    asked.Trim(true);
    question->Show(!asked.EndsWith("?"));
}

// The fonts are set before Layout and Fit, because both measure the controls with them. In the
// other order the dialog would keep the size of the old font.
void LeaveTableWarningDialog::UpdateGUI()
{
    const wxFont font = BaseFont(90);
    warning->SetFont(font);
    question->SetFont(font);
    returnBox->SetFont(font);
    yes->SetFont(font);
    no->SetFont(font);
    SetFont(font);
    Refresh();
    Layout();
    Fit();
}

void LeaveTableWarningDialog::OnOk(wxCommandEvent&)
{
    // The box matters only on this path: answering No gives 0 whether it is ticked or not.
    Finish(returnBox->GetValue() ? 2 : 1);
}

// Closing the dialog comes here too: the toolkit turns a close into a click on the Cancel id.
void LeaveTableWarningDialog::OnCancel(wxCommandEvent&)
{
    Finish(0);
}

// EndModal is valid only while a modal loop runs. Shown without one, the dialog stores the code
// and hides, so its owner can still read the result and remains responsible for destroying it.
void LeaveTableWarningDialog::Finish(int result)
{
    if (IsModal()) {
        EndModal(result);
    } else {
        SetReturnCode(result);
        Hide();
    }
}

// ---- the leave-table opinion ----

wxIMPLEMENT_DYNAMIC_CLASS(UserLeaveTableOpinionDialog, kestro::widgets::DialogBase);

wxBEGIN_EVENT_TABLE(UserLeaveTableOpinionDialog, kestro::widgets::DialogBase)
    EVT_BUTTON(UserLeaveTableOpinionDialog::ID_REPORT, UserLeaveTableOpinionDialog::OnReport)
    EVT_BUTTON(UserLeaveTableOpinionDialog::ID_NO_REPORT, UserLeaveTableOpinionDialog::OnNoReport)
wxEND_EVENT_TABLE()

UserLeaveTableOpinionDialog::UserLeaveTableOpinionDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                         const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

UserLeaveTableOpinionDialog::~UserLeaveTableOpinionDialog()
{
    // No timer exists until StartCountdown has run, hence the test.
    if (timer)
        timer->Stop();
}

bool UserLeaveTableOpinionDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    if (!CreateDialog(parent, id, caption, pos, size, style))
        return false;
    // Reporting a player is the step that needs a decision: Enter and Escape send no report.
    SetDialogKeys(ID_NO_REPORT, ID_NO_REPORT, noReport);
    return true;
}

void UserLeaveTableOpinionDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Two lines stand in for the question while the dialog is fitted: its text comes later, without a new fit.
    question = new LabelCtrl(this, ID_TEXT, "1\n2", wxDefaultPosition, wxDefaultSize, LABEL_WRAP | wxALIGN_CENTER);
    top->Add(question, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    explanation = new LabelCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, LABEL_WRAP);
    // The explanation alone has a stretch factor, so it takes up any spare height.
    top->Add(explanation, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND, 0);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The button starts wider than its caption needs, since the seconds left are shown beside it
    // during the countdown.
    report = new wxButton(this, ID_REPORT, "&Yes", wxDefaultPosition, wxSize(130, -1));
    buttons->Add(report, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    noReport = new wxButton(this, ID_NO_REPORT, "&No");
    buttons->Add(noReport, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void UserLeaveTableOpinionDialog::LoadCaptions()
{
    SetTitle(TranslateText("DIALOG_USER_LEAVE_TABLE_OPINION_TITLE"));
    noReport->SetLabel(TranslateText("DIALOG_USER_LEAVE_TABLE_OPINION_BUTTON_NO"));
    report->SetLabel(TranslateText("DIALOG_USER_LEAVE_TABLE_OPINION_BUTTON_YES"));
    explanation->SetLabel(TranslateText("DIALOG_USER_LEAVE_TABLE_OPINION_EXPLAIN"));
}

void UserLeaveTableOpinionDialog::UpdateGUI()
{
    // The size is set before wrapping is switched on, so that the texts have a width to wrap in.
    // Fit comes last, when the fonts are known.
    SetClientSize(520, 270);
    question->SetWrap(true);
    explanation->SetWrap(true);
    question->Refresh();
    explanation->Refresh();
    const wxFont font = BaseFont(90);
    SetFont(font);
    explanation->SetFont(font);
    report->SetFont(font);
    noReport->SetFont(font);
    // Bold() returns a new font and leaves the shared one as it is, so only the question is bold.
    question->SetFont(font.Bold());
    Fit();
}

// Prepares a created dialog for one question and is called before the modal loop. The name takes
// the place of \1, through the string table or, without one, by a plain replacement. The return
// code starts at 0, which means no report.
void UserLeaveTableOpinionDialog::SetQuestion(const wxString& playerName, int seconds)
{
    wxString text = TranslateText("DIALOG_USER_LEAVE_TABLE_OPINION_QUESTION");
    if (g_stringTable)
        text = g_stringTable->TranslateArgs("DIALOG_USER_LEAVE_TABLE_OPINION_QUESTION", playerName);
    else
        text.Replace("\\1", playerName);
    question->SetLabel(text);
    noReport->SetDefault();
    SetReturnCode(0);
    StartCountdown(seconds);
}

void UserLeaveTableOpinionDialog::StartCountdown(int seconds)
{
    countdown = seconds;
    if (!timer) {
        // The dialog owns the timer's events, and binding by the timer's id keeps other timers'
        // events out of OnTimer.
        timer = std::make_unique<wxTimer>(this);
        Bind(wxEVT_TIMER, &UserLeaveTableOpinionDialog::OnTimer, this, timer->GetId());
        timer->Start(1000);
    }
    // Only the report button waits for the countdown. The No button can be used at once.
    report->Disable();
    ShowCountdown();
}

// Runs once a second. Starting from 3, the button shows 3, 2 and 1, and the third tick enables it
// with its plain caption. The test also covers a start of zero or less, where the first tick
// enables the button. Reaching the end sends nothing: the player still has to click.
void UserLeaveTableOpinionDialog::OnTimer(wxTimerEvent&)
{
    --countdown;
    if (countdown <= 0) {
        if (timer)
            timer->Stop();
        report->SetLabel(wxString::Format("%s", TranslateText("DIALOG_USER_LEAVE_TABLE_OPINION_BUTTON_YES")));
        report->Enable();
    } else {
        ShowCountdown();
    }
}

void UserLeaveTableOpinionDialog::ShowCountdown()
{
    report->SetLabel(
        wxString::Format("%s (%d)", TranslateText("DIALOG_USER_LEAVE_TABLE_OPINION_BUTTON_YES"), countdown));
    // The count beside the caption needs room of its own.
    kestro::widgets::MakeRoomForText(*this);
}

void UserLeaveTableOpinionDialog::OnReport(wxCommandEvent&)
{
    // Both button handlers call EndModal directly, so this dialog has to be run modally, as Ask
    // does.
    EndModal(1);
}

void UserLeaveTableOpinionDialog::OnNoReport(wxCommandEvent&)
{
    EndModal(0);
}

// ---- the opinion handler ----

UserLeaveOpinionDialogHandler::UserLeaveOpinionDialogHandler(wxWindow* mainWindow, MainWindowReactions& frame)
    : mainWindow(mainWindow), frame(frame)
{
}

void UserLeaveOpinionDialogHandler::AskOpinion(int requestId, const wxString& playerName, Chair, int, int)
{
    // The question is put off to the event loop, so the caller returns before a modal dialog
    // opens. The name is captured by value because the reference may no longer be valid when the
    // call runs. The chair and the two numbers are not used.
    CallAfter([this, requestId, playerName] { Ask(requestId, playerName); });
}

// Events are still handled while a dialog's modal loop runs, so this method can be entered again
// before the first call has finished. The asking flag catches that case.
void UserLeaveOpinionDialogHandler::Ask(int requestId, const wxString& playerName)
{
    // One question at a time: the others wait their turn instead of stacking boxes.
    if (asking) {
        if (waiting.size() < kMaxWaiting) {
            waiting.emplace_back(requestId, playerName);
            return;
        }
        // With one dialog open and kMaxWaiting questions queued, a further one is not shown. It is
        // answered with 0 at once and the player gets the same notice as after a No, so the
        // request does not stay open.
        CorePrint(wxString::Format("Too many open questions about players who left: %s not asked", playerName));
        frame.DisplayMessage(MESSAGE_MODE_NOTICE, TranslateText("MSG_USER_LEAVE_OPINION_DIDNT_REPORT"), playerName);
        if (g_serverCommand)
            g_serverCommand->UserLeaveOpinion(requestId, 0);
        return;
    }
    // The flag must be set before the modal loop starts, or a question arriving during it would
    // open a second dialog on top.
    asking = true;
    auto* dialog = new UserLeaveTableOpinionDialog(mainWindow, UserLeaveTableOpinionDialog::ID_DIALOG,
                                                   "UserLeaveTableOpinionDialog", wxDefaultPosition, wxSize(400, 300),
                                                   wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog->SetQuestion(playerName, countdownSeconds);
    const int result = kestro::widgets::RunModal(dialog);
    // Destroy is safe to call here because the result has already been copied.
    dialog->Destroy();
    // Closing the box can end the loop with the toolkit's cancel code, which is not an answer the
    // code sends. It counts as no report, like 0.
    const int answer = result == wxID_CANCEL ? 0 : result;
    if (answer == 0)
        frame.DisplayMessage(MESSAGE_MODE_NOTICE, TranslateText("MSG_USER_LEAVE_OPINION_DIDNT_REPORT"), playerName);
    if (g_serverCommand)
        g_serverCommand->UserLeaveOpinion(requestId, answer);
    // The flag is cleared before the next question is posted, otherwise that question would only
    // go back into the queue.
    asking = false;
    if (!waiting.empty()) {
        const auto next = waiting.front();
        waiting.pop_front();
        // Posting the next question lets this call return first, so a long queue does not nest one
        // call inside another. The pair is copied before pop_front removes it, and the lambda
        // keeps its own copy.
        CallAfter([this, next] { Ask(next.first, next.second); });
    }
}
