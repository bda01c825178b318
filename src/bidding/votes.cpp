/*
 * Puts the table's votes to the user and reports how they end. AddVote records each new vote as
 * open; the member's own votes bring a notice, while others that need an answer join a queue.
 * ShowNextVote turns the front of that queue into a VoteFrame, one at a time, and its buttons send
 * the answer to the server through the controller. When that window is destroyed, the next
 * question opens. Verdict looks up the open vote to choose its notice and then removes all trace
 * of it through CancelVote.
 */
#include "bidding/votes.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <algorithm>

#include "model/modelapplication.h"
#include "model/user.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/servercommand.h"
#include "settings/appservices.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"
#include "widgets/toplevelstyle.h"

using kestro::widgets::TranslateText;

namespace {

// The decline reasons of a partnership vote by answer code (1 is the accept).
const char* const kDeclineReasons[5] = {"VOTE_PARTNERSHIP_DECLINE_ALT1", "", "VOTE_PARTNERSHIP_DECLINE_ALT2",
                                        "VOTE_PARTNERSHIP_DECLINE_ALT3", "VOTE_PARTNERSHIP_DECLINE_ALT4"};

} // namespace

// ---- the question window ----

wxIMPLEMENT_DYNAMIC_CLASS(VoteFrame, wxFrame);

VoteFrame::VoteFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
{
    Create(parent, id, title, pos, size, style);
}

bool VoteFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    CentreOnParent(wxBOTH);
    LoadCaptions();
    return true;
}

// Before a question is set, the window offers just a disabled OK button. SetQuestion changes that
// to Yes and No, and AddAlternative changes it back to OK with a list of choices.
void VoteFrame::CreateControls()
{
    auto* frameSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(frameSizer);
    panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    frameSizer->Add(panel, 0, wxALIGN_CENTER_VERTICAL, 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(top);
    message = new LabelCtrl(panel, ID_MESSAGE, wxEmptyString, wxDefaultPosition, wxSize(450, -1));
    message->SetWrap(true);
    top->Add(message, 1, wxEXPAND | wxALL, 5);
    alternatives = new wxBoxSizer(wxVERTICAL);
    top->Add(alternatives, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL, 0);
    yes = new wxButton(panel, ID_YES, "Yes");
    buttons->Add(yes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    no = new wxButton(panel, ID_NO, "No");
    buttons->Add(no, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ok = new wxButton(panel, ID_OK, "Ok");
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    ok->SetDefault();
    yes->Hide();
    no->Hide();
    ok->Disable();
    for (wxButton* button : {yes, no, ok})
        button->Bind(wxEVT_BUTTON, &VoteFrame::OnButton, this);
}

void VoteFrame::LoadCaptions()
{
    message->SetLabel(wxString());
    ok->SetLabel(TranslateText("BUTTON_OK"));
    yes->SetLabel(TranslateText("BUTTON_YES"));
    no->SetLabel(TranslateText("BUTTON_NO"));
    SetTitle(TranslateText("VOTE_TITLE"));
}

// For a vote with alternatives this must come before the first AddAlternative, since it hides the
// OK button that they need.
void VoteFrame::SetQuestion(const wxString& text)
{
    message->SetLabel(text);
    ok->Hide();
    yes->Show();
    no->Show();
    Refit();
}

void VoteFrame::AddAlternative(int code, const wxString& text)
{
    ok->Show();
    yes->Hide();
    no->Hide();
    // A group always has a chosen button: a hidden first one holds the choice until the user
    // picks an alternative.
    if (!noChoice) {
        noChoice = new wxRadioButton(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        noChoice->SetValue(true);
        noChoice->Hide();
    }
    // The window id carries the answer code: code 3 gets ID_ALTERNATIVE + 3, and OnRadio subtracts
    // the base again. Without wxRB_GROUP the button joins the group opened by the hidden one.
    auto* radio = new wxRadioButton(panel, ID_ALTERNATIVE + code, text);
    alternatives->Add(radio, 0, wxALL, 5);
    radio->Bind(wxEVT_RADIOBUTTON, &VoteFrame::OnRadio, this);
    Refit();
}

// The frame's minimum size is taken anew from its contents, because texts and alternatives are
// added after Create has set the first size hints.
void VoteFrame::Refit()
{
    panel->Layout();
    Layout();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Fit();
}

// OK becomes available with the first real choice, so a list of alternatives cannot be answered
// before one is picked.
void VoteFrame::OnRadio(wxCommandEvent& event)
{
    auto* radio = dynamic_cast<wxRadioButton*>(event.GetEventObject());
    if (!radio || !radio->GetValue())
        return;
    answer = radio->GetId() - ID_ALTERNATIVE;
    ok->Enable();
}

void VoteFrame::OnButton(wxCommandEvent& event)
{
    // The answer goes out before Close, while the window and its vote still exist. Without a
    // delegate the buttons merely close the window.
    if (delegate) {
        if (event.GetId() == ID_YES) {
            answer = 1;
            delegate->Answer(vote, 1);
        } else if (event.GetId() == ID_NO) {
            answer = 0;
            delegate->Answer(vote, 0);
        } else if (event.GetId() == ID_OK) {
            delegate->Answer(vote, answer);
        }
    }
    Close();
}

// ---- the vote controller ----

TableVoteController::TableVoteController(wxWindow* parent, MainWindowReactions& frame) : parent(parent), frame(frame) {}

TableVoteController::~TableVoteController()
{
    // Emptied first, so that no waiting question can open while the controller goes away.
    queue.clear();
    open.clear();
    if (VoteFrame* window = shown) {
        shown = nullptr;
        // The window may outlive the controller for a moment: it must not report back.
        window->Unbind(wxEVT_DESTROY, &TableVoteController::OnVoteFrameDestroyed, this);
        window->Destroy();
    }
}

// The range check matters because a member without a seat could otherwise match a vote whose
// requester seat is CHAIR_NONE.
bool TableVoteController::IsOwn(const Vote& vote) const
{
    // Only a member in a seat has asked anything: after leaving the table (no seat) no vote is his.
    const User* me = ModelOwnUser();
    return me && me->seat.value >= 0 && me->seat.value <= 3 && vote.requesterSeat == me->seat;
}

void TableVoteController::Notice(const char* key, const wxString& argument)
{
    frame.DisplayMessage(MESSAGE_MODE_NOTICE, TranslateText(key), argument);
}

void TableVoteController::AddVote(const Vote& vote)
{
    // One vote per id: a repeat takes the place of the one open, and of its question waiting; a
    // question shown already is not asked again.
    const auto same = [&](const Vote& v) { return v.id == vote.id; };
    const auto known = std::find_if(open.begin(), open.end(), same);
    if (known != open.end()) {
        *known = vote;
        const auto waiting = std::find_if(queue.begin(), queue.end(), same);
        if (waiting != queue.end())
            *waiting = vote;
        CorePrint(wxString::Format("Vote %d repeated: folded into the one open", vote.id));
        return;
    }
    // The votes of a table are few; a server that opens many has the oldest forgotten.
    if (open.size() >= MAX_OPEN_VOTES)
        open.pop_front();
    // Own votes and those without a question are stored too, since Verdict needs the requester and
    // the detail.
    open.push_back(vote);
    if (IsOwn(vote)) {
        switch (vote.type) {
        case VOTE_PARTNERSHIP:
            Notice("VOTE_SENT_PARTNERSHIP");
            break;
        case VOTE_KEEP_TABLE_BY_PARTNER:
            Notice("VOTE_SENT_KEEPTABLE");
            break;
        case VOTE_UNDO:
            Notice("VOTE_UNDO_MSG_BY_ME");
            break;
        default:
            break;
        }
        // The member's own vote is never put to him as a question, whatever its needsAnswer says.
        return;
    }
    if (vote.type == VOTE_UNDO)
        Notice("VOTE_UNDO_MSG", vote.requesterName);
    if (vote.needsAnswer) {
        // One question shown, a few waiting: as many as the server's boxes.
        if (queue.size() >= ServerBoxQueue::MAX_WAITING) {
            CorePrint(wxString::Format("Too many vote questions waiting; vote %d not asked", vote.id));
            return;
        }
        queue.push_back(vote);
        ShowNextVote();
    }
}

// Does nothing while a question is on screen, so it can be called whenever one may be due. The
// vote leaves the queue here but stays open until its verdict or cancellation.
void TableVoteController::ShowNextVote()
{
    if (queue.empty() || shown)
        return;
    const Vote vote = queue.front();
    queue.pop_front();
    auto* window =
        new VoteFrame(parent, VoteFrame::ID_FRAME, "VoteFrame", wxDefaultPosition, wxSize(400, -1), VoteFrame::STYLE);
    shown = window;
    switch (vote.type) {
    case VOTE_PARTNERSHIP:
        window->SetQuestion(TranslateText("VOTE_PARTNERSHIP"));
        window->AddAlternative(1, TranslateText("VOTE_PARTNERSHIP_ACCEPT"));
        // Code 1 is left out because it is the accept, added just above. The codes are the answers
        // sent to the server, so they must match the order of kDeclineReasons.
        for (int code : {0, 2, 3, 4})
            window->AddAlternative(code,
                                   TranslateText("BUTTON_NO") + ", " + TranslateText(kDeclineReasons[code]) + ".");
        break;
    case VOTE_KEEP_TABLE_BY_PARTNER:
        window->SetQuestion(TranslateText("VOTE_KEEPTABLE_PARTNER"));
        break;
    case VOTE_KEEP_TABLE_BY_OPPONENTS:
        window->SetQuestion(TranslateText("VOTE_KEEPTABLE_OPPONENTS"));
        break;
    case VOTE_UNDO: {
        window->SetTitle(TranslateText("VOTE_UNDO_TITLE"));
        wxString text = TranslateText(vote.detail == "b" ? "VOTE_UNDO_BID" : "VOTE_UNDO_PLAY");
        // The translated text holds a backslash and a 1 where the requester's name belongs.
        text.Replace("\\1", vote.requesterName);
        window->SetQuestion(text);
        break;
    }
    default:
        break;
    }
    // The delegate and the vote are set before the window is shown, so that a button press finds
    // both.
    window->delegate = this;
    window->vote = vote;
    window->Bind(wxEVT_DESTROY, &TableVoteController::OnVoteFrameDestroyed, this);
    kestro::widgets::ShowTopLevel(window);
}

void TableVoteController::OnVoteFrameDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events of child windows also travel up to the frame, so the event's object is
    // compared with the frame itself. Otherwise the loss of a button would count as the end of the
    // question.
    if (!shown || event.GetEventObject() != static_cast<wxObject*>(static_cast<wxWindow*>(shown)))
        return;
    shown = nullptr;
    // The next question opens once the destruction is over.
    CallAfter([this] { ShowNextVote(); });
}

void TableVoteController::Verdict(const VoteVerdict& verdict)
{
    // Works on a copy of the open vote.
    Vote vote;
    vote.requesterSeat = CHAIR_NONE;
    const auto found = std::find_if(open.begin(), open.end(), [&](const Vote& v) { return v.id == verdict.id; });
    if (found != open.end())
        vote = *found;
    // A verdict on a vote that is not open (the member left the table meanwhile) is nobody's own.
    const bool own = found != open.end() && IsOwn(vote);
    const int answer = verdict.verdict;
    switch (verdict.type) {
    case 0:
        // The requester learns of an acceptance or the reason for a refusal; the others get a
        // notice just for an acceptance. The range test keeps the index inside the five reasons:
        // answer 3 picks the fourth entry, answer 5 shows nothing.
        if (own && answer == 1)
            Notice("VOTE_RESPONSE_PARTNERSHIP_ACCEPT_BY_PARTNER");
        else if (own && (answer == 0 || (answer >= 2 && answer <= 4)))
            Notice("VOTE_RESPONSE_PARTNERSHIP_DECLINE", TranslateText(kDeclineReasons[answer]));
        else if (!own && answer == 1)
            Notice("VOTE_RESPONSE_PARTNERSHIP_ACCEPT_BY_ME");
        break;
    case 1:
        // An acceptance by the partner passes without a notice here.
        if (own && answer != 1)
            Notice("VOTE_RESPONSE_KEEPTABLE_DECLINE_BY_PARTNER");
        break;
    case 2:
        // Everyone is told when the opponents accept, but a refusal is told to the requester
        // alone.
        if (answer == 1)
            Notice("VOTE_RESPONSE_KEEPTABLE_ACCEPT");
        else if (own)
            Notice("VOTE_RESPONSE_KEEPTABLE_DECLINE_BY_OPPONENTS");
        break;
    case 3:
        if (answer == 1)
            Notice(vote.detail == "b" ? "VOTE_RESPONSE_UNDO_BID_ACCEPT" : "VOTE_RESPONSE_UNDO_PLAY_ACCEPT",
                   vote.requesterName);
        else
            Notice("VOTE_RESPONSE_UNDO_DECLINE");
        break;
    default:
        break;
    }
    // Comes last and for unknown types too, so that a decided vote leaves no question on screen or
    // in the queue.
    CancelVote(verdict.id);
}

// Removes a vote wherever it is: on screen, in the open list and in the queue. An unknown id
// changes nothing. Destroying its window lets the next waiting question open.
void TableVoteController::CancelVote(int voteId)
{
    if (shown && shown->vote.id == voteId && !shown->IsBeingDeleted())
        shown->Destroy();
    const auto inList = std::find_if(open.begin(), open.end(), [&](const Vote& v) { return v.id == voteId; });
    if (inList != open.end())
        open.erase(inList);
    const auto inQueue = std::find_if(queue.begin(), queue.end(), [&](const Vote& v) { return v.id == voteId; });
    if (inQueue != queue.end())
        queue.erase(inQueue);
}

void TableVoteController::Clear()
{
    // Both lists are emptied before the window goes, so the destroy handler finds no further
    // question to show.
    open.clear();
    queue.clear();
    if (shown && !shown->IsBeingDeleted())
        shown->Destroy();
}

// Sending an answer does not close the vote; it stays in the open list so that Verdict can still
// look it up. With no server command object the answer is dropped.
void TableVoteController::Answer(const Vote& vote, int answer)
{
    if (g_serverCommand)
        g_serverCommand->VoteResponse(vote, answer);
}
