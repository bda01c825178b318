#pragma once
// The competition results window: the member's own results in the club's competition, one page
// for pairs (kind 1) and one for Butler (kind 2). Each page shows one evaluation period at a time
// with its averages, date, outcome and board results; older periods are asked for as the member
// reaches the oldest known one.
#include <map>

#include <wx/panel.h>

#include "model/competition.h"
#include "model/competitionevaluation.h"
#include "model/competitionresultentry.h"
#include "widgets/framebase.h"
#include "widgets/panelbase.h"

class CompetitionResultListBox;
class wxButton;
class wxCloseEvent;
class wxMoveEvent;
class wxNotebook;
class wxSizeEvent;
class wxStaticText;

class CompetitionResultPanel : public kestro::widgets::PanelBase,
                               public CompetitionEvaluation::Observer,
                               public Competition::Observer
{
public:
    enum {
        ID_PREVIOUS = 10000,
        ID_NEXT = 10001,
        ID_LIST = 10135,
    };

    CompetitionResultPanel() = default;
    CompetitionResultPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CompetitionResultPanel() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;
    void UpdateGUI() override;

    void OnEvaluationChanged(Competition* competition, CompetitionEvaluation* evaluation) override;
    void OnCompetitionCleared(Competition* competition) override;
    void OnResultChanged(CompetitionEvaluation* evaluation, CompetitionResultEntry* entry) override;

    // Registers the page with the competition of its kind; null leaves the one it had (and all
    // the periods it knows) without telling them more.
    void Observe(Competition* competition);
    void Clear();

    int kind = 1;

    CompetitionEvaluation* GetShownEvaluation() const { return shownEvaluation; }
    CompetitionResultListBox* GetList() const { return list; }
    wxButton* GetPreviousButton() const { return previousButton; }
    wxButton* GetNextButton() const { return nextButton; }
    wxStaticText* GetHeader() const { return header; }
    wxStaticText* GetRealValue() const { return realValue; }
    wxStaticText* GetCompensatedValue() const { return compensatedValue; }
    wxStaticText* GetDateLine() const { return dateLine; }
    wxStaticText* GetOutcomeLine() const { return outcomeLine; }

    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnResultActivated(wxCommandEvent& event);

private:
    void OnPaint(wxPaintEvent& event);
    void ShowEvaluation(CompetitionEvaluation* evaluation);
    void ShowNoResults();
    void UpdateResults();
    void UpdateEvaluation(CompetitionEvaluation* evaluation);
    void UpdateButtons();
    void ShowTotals(bool show);
    static bool Decided(int outcome) { return outcome == -1 || outcome == 0 || outcome == 1; }

    wxStaticText* header = nullptr;
    wxButton* previousButton = nullptr;
    wxButton* nextButton = nullptr;
    wxStaticText* realCaption = nullptr;
    wxStaticText* realValue = nullptr;
    wxStaticText* compensatedCaption = nullptr;
    wxStaticText* compensatedValue = nullptr;
    wxStaticText* dateLine = nullptr;
    wxStaticText* outcomeLine = nullptr;
    CompetitionResultListBox* list = nullptr;
    CompetitionEvaluation* shownEvaluation = nullptr;
    std::map<int, CompetitionEvaluation*> evaluations;
    CompetitionResultEntry totals;
    Competition* competition = nullptr;
};

class CompetitionResultFrame : public kestro::widgets::FrameBase
{
public:
    enum {
        ID_PANEL = 10064,
        ID_NOTEBOOK = 10059,
        ID_PAIRS = 10061,
        ID_BUTLER = 10062,
        ID_CLOSE = 5001,
    };

    CompetitionResultFrame() = default;
    CompetitionResultFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_FRAME_STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;
    void UpdateGUI() override;

    // The two competitions (kind 1 and kind 2) that the pages follow for their whole life; the
    // pages let go of them when the frame is closed for good.
    void SetCompetitions(Competition* pairs, Competition* butler);

    wxNotebook* GetNotebook() const { return notebook; }
    CompetitionResultPanel* GetPairsPage() const { return pairsPage; }
    CompetitionResultPanel* GetButlerPage() const { return butlerPage; }

private:
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxNotebook* notebook = nullptr;
    CompetitionResultPanel* pairsPage = nullptr;
    CompetitionResultPanel* butlerPage = nullptr;
};
