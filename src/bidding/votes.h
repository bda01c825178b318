#pragma once
// Votes at the table: the controller that tells the user about votes and their outcomes and puts
// the questions to the user one window at a time, and that question window.
#include <wx/event.h>
#include <wx/frame.h>

#include <deque>
#include <list>

#include "protocol/votes.h"

class LabelCtrl;
class MainWindowReactions;
class wxBoxSizer;
class wxButton;
class wxPanel;
class wxRadioButton;
class wxWindowDestroyEvent;

// What a question window hands its answer to.
class VoteDelegate
{
public:
    virtual ~VoteDelegate() = default;
    // The user answered the vote: 1 yes (or accepted), 0 no, 2 to 4 the other partnership declines.
    virtual void Answer(const Vote& vote, int answer) = 0;
};

// The vote a question window asks and where its answer goes.
class VoteHandler
{
public:
    VoteDelegate* delegate = nullptr;
    Vote vote;
};

// One question: a message with Yes and No, or radio-button alternatives with OK. It closes itself
// after the answer.
class VoteFrame : public wxFrame, public VoteHandler
{
public:
    enum {
        ID_FRAME = 10000,
        ID_PANEL = 10001,
        ID_MESSAGE = 5105,
        ID_YES = 10002,
        ID_NO = 10003,
        ID_OK = 10005,
        ID_ALTERNATIVE = 11000,
    };
    static constexpr long STYLE = wxCAPTION | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

    VoteFrame() = default;
    VoteFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(400, -1), long style = STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "VoteFrame",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, -1), long style = STYLE);
    void CreateControls();
    void LoadCaptions();

    // A yes-or-no question.
    void SetQuestion(const wxString& text);
    // One alternative (radio button) answering with this code.
    void AddAlternative(int answer, const wxString& text);

    int GetAnswer() const { return answer; }
    LabelCtrl* GetMessage() const { return message; }
    wxButton* GetYes() const { return yes; }
    wxButton* GetNo() const { return no; }
    wxButton* GetOk() const { return ok; }

    void OnRadio(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);

private:
    void Refit();

    wxPanel* panel = nullptr;
    LabelCtrl* message = nullptr;
    wxBoxSizer* alternatives = nullptr;
    wxRadioButton* noChoice = nullptr;
    wxButton* yes = nullptr;
    wxButton* no = nullptr;
    wxButton* ok = nullptr;
    int answer = 0;

    wxDECLARE_DYNAMIC_CLASS(VoteFrame);
};

// The table's vote controller: made with the table panel (the parent of the question windows) and
// owned by the table controller. It receives the votes of the server and sends the user's answers.
class TableVoteController : public wxEvtHandler, public VoteController, public VoteDelegate
{
public:
    TableVoteController(wxWindow* parent, MainWindowReactions& frame);
    ~TableVoteController() override;

    void AddVote(const Vote& vote) override;
    void CancelVote(int voteId) override;
    void Verdict(const VoteVerdict& verdict) override;
    void Clear() override;
    void Answer(const Vote& vote, int answer) override;

    VoteFrame* GetShownWindow() const { return shown; }
    size_t QueuedCount() const { return queue.size(); }
    size_t OpenCount() const { return open.size(); }

private:
    void ShowNextVote();
    void OnVoteFrameDestroyed(wxWindowDestroyEvent& event);
    bool IsOwn(const Vote& vote) const;
    void Notice(const char* key, const wxString& argument = wxString());

    wxWindow* parent;
    MainWindowReactions& frame;
    // The votes not yet decided, at most MAX_OPEN_VOTES; their questions waiting to be shown.
    static constexpr size_t MAX_OPEN_VOTES = 64;
    std::deque<Vote> queue;
    std::list<Vote> open;
    VoteFrame* shown = nullptr;
};
