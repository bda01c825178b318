/*
 * Shows competition results in a frame with two notebook pages, pairs and Butler, each of them
 * following one Competition. A page keeps the evaluation periods it has been told of in a map
 * ordered by id, observes them, and shows one at a time with its board rows, averages, date and
 * outcome. New periods and results arrive through the observer methods, which either refresh the
 * shown period, extend the map or switch to another period. SetCompetitions connects the pages
 * and, given null, disconnects them. An ordinary close only hides the frame, so the pages keep
 * following their data until the final close.
 */
#include "competitions/competitionresultframe.h"

#include "competitions/competitionresultlistbox.h"
#include "competitions/resulttexts.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/windowgeometry.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"
#include "widgets/textroom.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <exception>

// ---- one page ----

CompetitionResultPanel::CompetitionResultPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                               long style)
{
    Create(parent, id, pos, size, style);
}

CompetitionResultPanel::~CompetitionResultPanel()
{
    // The models may be gone already at shut-down; the frame's final close has let go of them.
}

bool CompetitionResultPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CreatePanel(parent, id, pos, size, style))
        return false;
    // Puts the page in its empty state: no rows, totals hidden and both buttons disabled. It works
    // on the controls, so they must exist by then.
    Clear();
    return true;
}

void CompetitionResultPanel::CreateControls()
{
    SetBackgroundColour(*wxWHITE);
    SetForegroundColour(*wxBLACK);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxEXPAND);
    header = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    header->SetForegroundColour(*wxBLACK);
    top->Add(header, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The buttons' sizer takes the remaining width and starts with a stretching spacer, which
    // pushes both buttons to the right edge.
    top->Add(buttons, 1, wxALIGN_CENTER_VERTICAL);
    buttons->Add(5, 5, 1, wxEXPAND);
    previousButton = new wxButton(this, ID_PREVIOUS, "&<<", wxDefaultPosition, wxSize(40, -1));
    buttons->Add(previousButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    nextButton = new wxButton(this, ID_NEXT, "&>>", wxDefaultPosition, wxSize(40, -1));
    buttons->Add(nextButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    previousButton->SetDefault();

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(1);
    sizer->Add(grid, 0, wxEXPAND | wxBOTTOM, 8);
    // The two captions are placeholders; UpdateResults replaces them with texts from the string
    // table when there are rows to total.
    realCaption = new wxStaticText(this, wxID_STATIC, "Real:");
    grid->Add(realCaption, 0, wxLEFT | wxRIGHT, 4);
    realValue = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(realValue, 0, wxLEFT | wxRIGHT, 2);
    compensatedCaption = new wxStaticText(this, wxID_STATIC, "Compensated:");
    grid->Add(compensatedCaption, 0, wxLEFT | wxRIGHT, 4);
    compensatedValue = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(compensatedValue, 0, wxLEFT | wxRIGHT, 2);

    dateLine = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    sizer->Add(dateLine, 0, wxALIGN_CENTER_HORIZONTAL);
    outcomeLine = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    sizer->Add(outcomeLine, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    sizer->Add(5, 5, 0, wxEXPAND);

    list = new CompetitionResultListBox(this, ID_LIST, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxLB_SINGLE);
    list->SetSelectionBackground(wxColour(0, 255, 255));
    sizer->Add(list, 1, wxEXPAND);

    Bind(wxEVT_BUTTON, &CompetitionResultPanel::OnPrevious, this, ID_PREVIOUS);
    Bind(wxEVT_BUTTON, &CompetitionResultPanel::OnNext, this, ID_NEXT);
    // Bound on the list itself, while the handler runs on the page.
    list->Bind(wxEVT_LISTBOX_DCLICK, &CompetitionResultPanel::OnResultActivated, this);
    Bind(wxEVT_PAINT, &CompetitionResultPanel::OnPaint, this);
}

void CompetitionResultPanel::UpdateGUI()
{
    const wxFont font = kestro::widgets::BaseFont(90);
    for (wxWindow* window : std::initializer_list<wxWindow*>{header, realCaption, realValue, compensatedCaption,
                                                             compensatedValue, list, outcomeLine})
        window->SetFont(font);
    SetFont(font);
    Refresh(true);
    Layout();
}

// Switches the page to another competition, or to none when given null. Setting the same one again
// changes nothing, so the shown period is kept.
void CompetitionResultPanel::Observe(Competition* model)
{
    if (model == competition)
        return;
    if (competition)
        competition->RemoveObserver(this);
    // Let go of the periods of the competition shown so far too, and of its rows: they belong to
    // it and may go with it.
    for (auto& known : evaluations)
        known.second->RemoveObserver(this);
    evaluations.clear();
    shownEvaluation = nullptr;
    list->Clear();
    competition = model;
    if (!competition)
        return;
    // Subscribed before the periods already held are replayed below through the same method that
    // handles later arrivals.
    competition->AddObserver(this);
    // A page made after results came in shows the periods the competition already holds.
    for (const auto& known : competition->evaluations)
        OnEvaluationChanged(competition, known.second);
}

// Forgets the periods but stays subscribed to the competition, so later periods fill the page
// again. The periods must still exist when this runs, because the page unsubscribes from them one
// by one.
void CompetitionResultPanel::Clear()
{
    for (auto& known : evaluations)
        known.second->RemoveObserver(this);
    evaluations.clear();
    shownEvaluation = nullptr;
    ShowNoResults();
    outcomeLine->SetLabel(wxEmptyString);
    UpdateButtons();
}

// Handles both news of a period and changes to it. The shown period is redrawn, a known one that
// is not shown is left alone, and a new one is stored and observed. The first to arrive is shown
// at once; later ones only affect the buttons, so the user is not moved away from what is being
// read.
void CompetitionResultPanel::OnEvaluationChanged(Competition*, CompetitionEvaluation* evaluation)
{
    if (!evaluation)
        return;
    if (evaluation == shownEvaluation) {
        UpdateEvaluation(evaluation);
        return;
    }
    // The id decides what counts as known, so a period is subscribed to once and a second object
    // with the same id is ignored.
    if (evaluations.count(evaluation->id))
        return;
    evaluations[evaluation->id] = evaluation;
    evaluation->AddObserver(this);
    if (shownEvaluation)
        UpdateButtons();
    else
        ShowEvaluation(evaluation);
}

void CompetitionResultPanel::OnCompetitionCleared(Competition*)
{
    Clear();
}

// A result for the shown period updates its row and the totals. A result for another period can
// make the page jump there, but only if it passes all the tests below; otherwise the display stays
// as it is.
void CompetitionResultPanel::OnResultChanged(CompetitionEvaluation* evaluation, CompetitionResultEntry* entry)
{
    if (!evaluation || !entry)
        return;
    if (evaluation == shownEvaluation) {
        list->AddOrUpdate(entry);
        UpdateResults();
        return;
    }
    // Results that do not count, and periods whose outcome is already decided, never move the
    // page.
    if (!entry->counted || Decided(evaluation->outcome))
        return;
    auto it = evaluations.find(evaluation->id);
    if (it == evaluations.end())
        return;
    const bool oldest = it == evaluations.begin();
    // The period before must be decided, so the page does not leave one still running. The oldest
    // has no predecessor and is let through first, which also keeps std::prev away from begin().
    if (!oldest && !Decided(std::prev(it)->second->outcome))
        return;
    if (evaluation->SumFlag() == 1)
        ShowEvaluation(evaluation);
}

// The single place where the shown period is set. The pointer changes before the parts are filled,
// because UpdateResults, UpdateEvaluation and UpdateButtons all work from shownEvaluation.
void CompetitionResultPanel::ShowEvaluation(CompetitionEvaluation* evaluation)
{
    if (evaluation != shownEvaluation) {
        shownEvaluation = evaluation;
        // Arriving at the oldest known period asks the server for the one before it, so history
        // loads one step at a time. With only period 12 known, showing it asks for its
        // predecessor; when 11 arrives the previous button is enabled, and going to 11 asks again.
        // Showing the same period again sends nothing.
        if (!evaluations.empty() && evaluations.begin()->second == evaluation && g_serverCommand)
            g_serverCommand->PreviousCompetitionEvaluation(kind, evaluation->id);
    }
    // Resets to the empty state first. If the period has no rows, UpdateResults returns early and
    // the text for no results stays.
    ShowNoResults();
    list->SetItems(evaluation->entries);
    UpdateResults();
    UpdateEvaluation(evaluation);
    UpdateButtons();
}

void CompetitionResultPanel::ShowTotals(bool show)
{
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{list, realCaption, realValue, compensatedCaption, compensatedValue})
        window->Show(show);
}

// Recomputes the totals from all entries of the period instead of adjusting them, so a corrected
// or changed row is not counted twice.
void CompetitionResultPanel::UpdateResults()
{
    if (list->GetCount() == 0 || !shownEvaluation)
        return;
    totals = CompetitionResultEntry();
    totals.kind = kind;
    totals.evaluationId = shownEvaluation->id;
    // In this summary entry the board field counts the boards included; it is not a board number.
    totals.board = 0;
    for (const auto& row : shownEvaluation->entries) {
        const CompetitionResultEntry* entry = row.second;
        // Rows that do not count stay in the list but are left out of the averages. Scores of 3
        // and 5 that count and a 10 that does not give 2 boards, a sum of 8 and an average of 4.
        if (!entry->counted)
            continue;
        totals.board += 1;
        totals.score += entry->score;
        totals.score2 += entry->score2;
    }
    wxString text = results::Text("FCOMPETITIONRESULT_RESULT");
    // The text holds a \1 mark where the number of counted boards goes.
    text.Replace("\\1", wxString::Format("%d", totals.board));
    header->SetLabel(text);
    realCaption->SetLabel(results::Text("FCOMPETITIONRESULT_AVERAGE_REAL"));
    compensatedCaption->SetLabel(results::Text("FCOMPETITIONRESULT_AVERAGE_COMPENSATED"));
    const StringTable* texts = results::Texts();
    // Rows may be present without any that count; the averages are then left blank, which also
    // avoids a division by zero.
    if (totals.board <= 0 || !texts) {
        realValue->SetLabel(wxEmptyString);
        compensatedValue->SetLabel(wxEmptyString);
    } else {
        realValue->SetLabel(texts->ImpText(kind, totals.score / totals.board, true));
        compensatedValue->SetLabel(texts->ImpText(kind, totals.score2 / totals.board, true));
    }
    ShowTotals(true);
    Layout();
    Refresh(false);
}

// Does not touch the outcome line or the buttons; Clear and ShowEvaluation take care of those
// themselves.
void CompetitionResultPanel::ShowNoResults()
{
    list->Clear();
    totals = CompetitionResultEntry();
    header->SetLabel(results::Text("FCOMPETITIONRESULT_NORESULTS"));
    ShowTotals(false);
    dateLine->SetLabel(wxEmptyString);
    Layout();
    Refresh(true);
}

// Fills the date and outcome lines. Null blanks both, and a period other than the shown one is
// ignored, so shownEvaluation has to be set before the call.
void CompetitionResultPanel::UpdateEvaluation(CompetitionEvaluation* evaluation)
{
    if (!evaluation) {
        dateLine->SetLabel(wxEmptyString);
        outcomeLine->SetLabel(wxEmptyString);
        return;
    }
    if (evaluation != shownEvaluation)
        return;
    wxString date;
    if (evaluation->date.IsValid()) {
        const CConfig* config = GetConfig();
        // Without a configuration a fixed day-month-year pattern is used. The string table then
        // gets the formatted date to put its own weekday text in.
        date = evaluation->date.Format(config ? config->DateFormat : wxString("%a %d-%m-%Y"));
        if (const StringTable* texts = results::Texts())
            date = texts->WeekdayText(date);
    }
    dateLine->SetLabel(date);

    // Stays null for outcomes without a text, which leaves the label empty further down.
    const char* key = nullptr;
    switch (evaluation->outcome) {
    case 1:
        outcomeLine->SetForegroundColour(wxColour(0, 128, 0));
        key = "COMP_EVALUATION_PROMOTION";
        break;
    case 0:
        outcomeLine->SetForegroundColour(*wxBLACK);
        key = "COMP_EVALUATION_NO_CHANGE";
        break;
    case -1:
        outcomeLine->SetForegroundColour(wxColour(255, 0, 0));
        key = "COMP_EVALUATION_DEGRADATION";
        break;
    case -99:
        break;
    default:
        // -2 and any value the program does not know: no line, so nothing of another period stays.
        outcomeLine->SetForegroundColour(*wxBLACK);
        break;
    }
    wxString outcome;
    if (key) {
        outcome = results::Text(key);
        // The outcome texts can hold a \1 mark for the level. With level 4, the mark becomes 4.
        outcome.Replace("\\1", wxString::Format("%d", evaluation->level));
    }
    outcomeLine->SetLabel(outcome);
    Layout();
}

// Has to run whenever the map or the shown period changes. The map is ordered by id, so its first
// and last entries are the two ends of the browsing range; with fewer than two periods there is
// nowhere to go.
void CompetitionResultPanel::UpdateButtons()
{
    if (evaluations.size() < 2 || !shownEvaluation) {
        previousButton->Enable(false);
        nextButton->Enable(false);
        return;
    }
    previousButton->Enable(evaluations.begin()->second != shownEvaluation);
    nextButton->Enable(evaluations.rbegin()->second != shownEvaluation);
}

void CompetitionResultPanel::OnPrevious(wxCommandEvent&)
{
    if (!shownEvaluation)
        return;
    auto it = evaluations.find(shownEvaluation->id);
    if (it == evaluations.end() || it == evaluations.begin())
        return;
    // Focus is set before the switch, because ShowEvaluation may disable this button on reaching
    // the oldest period.
    previousButton->SetFocus();
    ShowEvaluation(std::prev(it)->second);
}

void CompetitionResultPanel::OnNext(wxCommandEvent&)
{
    if (!shownEvaluation)
        return;
    // Finds the first id greater than the shown one, so gaps do not matter: with 3, 5 and 8 known
    // and 5 shown, the next is 8. At the newest there is none and nothing happens.
    auto it = evaluations.upper_bound(shownEvaluation->id);
    if (it == evaluations.end())
        return;
    nextButton->SetFocus();
    ShowEvaluation(it->second);
}

// The event carries the index of the row double-clicked. A reviewable row asks the server for that
// board, provided a reply may be awaited now; any other row brings up a help message.
void CompetitionResultPanel::OnResultActivated(wxCommandEvent& event)
{
    const CompetitionResultEntry* entry = list->GetItem(event.GetInt());
    if (!entry)
        return;
    if (entry->reviewable) {
        if (g_serverCommand && g_serverCommand->ExpectReply())
            g_serverCommand->BoardResultGetByNr(entry->kind, entry->board, false);
        return;
    }
    ShowMessage(results::Text("FCOMPETITIONRESULT_HELP"), "Kestrovane", 4, this, 6);
}

void CompetitionResultPanel::OnPaint(wxPaintEvent& event)
{
    if (list && list->IsShown()) {
        wxPaintDC dc(this);
        dc.SetPen(*wxBLACK_PEN);
        // The line lies one pixel above the list, outside its window, so the page has to draw it.
        // A list starting at 90 gives a line at 89.
        const int y = list->GetPosition().y - 1;
        dc.DrawLine(0, y, GetClientSize().GetWidth(), y);
    }
    event.Skip();
}

// ---- the frame ----

CompetitionResultFrame::CompetitionResultFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool CompetitionResultFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    if (!CreateFittedFrame(parent, id, title, pos, size, style))
        return false;
    Centre(wxBOTH);
    LoadCaptions();
    SetName("CompetitionResultFrame");
    // Comes after centring, so a stored position takes precedence over the centre of the screen.
    RestoreWindowGeometry(this);
    SetMinSize(wxSize(380, 200));
    // A stored width may be below the minimum: 300 is raised to 380 while the height is kept.
    if (GetSize().GetWidth() < 380)
        SetSize(wxSize(380, GetSize().GetHeight()));
    kestro::widgets::MakeRoomForText(*this);
    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_NORMAL, WXK_F8, ID_CLOSE);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));

    // Bound after the frame has been centred, restored and widened, so events sent during those
    // steps do not reach the geometry handlers.
    Bind(wxEVT_MOVE, &CompetitionResultFrame::OnMove, this);
    Bind(wxEVT_SIZE, &CompetitionResultFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CompetitionResultFrame::OnCloseWindow, this);
    Bind(wxEVT_BUTTON, &CompetitionResultFrame::OnCloseCommand, this, ID_CLOSE);
    // The F8 accelerator arrives as a menu command with the same id as the button, so both kinds
    // of event lead to one handler.
    Bind(wxEVT_MENU, &CompetitionResultFrame::OnCloseCommand, this, ID_CLOSE);
    return true;
}

void CompetitionResultFrame::CreateControls()
{
    auto* panel =
        new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    notebook = new wxNotebook(panel, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "notebook");
    pairsPage = new CompetitionResultPanel(notebook, ID_PAIRS, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    notebook->AddPage(pairsPage, "&Pairs", false);
    butlerPage = new CompetitionResultPanel(notebook, ID_BUTLER, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    notebook->AddPage(butlerPage, "&Butler", false);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    auto* close =
        new wxButton(panel, ID_CLOSE, "&Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    // Hidden, so closing goes through F8 or the window's own controls.
    close->Show(false);
    sizer->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The kind goes into server requests and score texts, so it must be set before SetCompetitions
    // makes a page show anything.
    pairsPage->kind = 1;
    butlerPage->kind = 2;
}

void CompetitionResultFrame::SetCompetitions(Competition* pairs, Competition* butler)
{
    pairsPage->Observe(pairs);
    butlerPage->Observe(butler);
}

void CompetitionResultFrame::LoadCaptions()
{
    SetTitle(results::Text("FCOMPETITIONRESULT_TITLE"));
    // The toolkit's tabs here take no mnemonics: the "&" would be shown as it is.
    notebook->SetPageText(0, wxStripMenuCodes(results::Text("FCOMPETITIONRESULT_TAB1"), wxStrip_Mnemonics));
    // Page numbers follow the order of the AddPage calls in CreateControls: 0 is pairs and 1 is
    // Butler.
    notebook->SetPageText(1, wxStripMenuCodes(results::Text("FCOMPETITIONRESULT_TAB2"), wxStrip_Mnemonics));
}

void CompetitionResultFrame::UpdateGUI()
{
    try {
        pairsPage->UpdateGUI();
        butlerPage->UpdateGUI();
        const wxFont font = kestro::widgets::BaseFont(90);
        notebook->SetFont(font);
        SetFont(font);
        Refresh(true);
        Layout();
        // A larger size index needs a wider list.
        kestro::widgets::MakeRoomForText(*this);
    } catch (const std::exception& e) {
        ::Raise("CompetitionResultFrame::UpdateGUI()", e);
    }
}

void CompetitionResultFrame::OnMove(wxMoveEvent& event)
{
    StoreGeometryOnEvent(this, event, "CompetitionResultFrame::OnMove( wxMoveEvent& event )");
}

void CompetitionResultFrame::OnSize(wxSizeEvent& event)
{
    StoreGeometryOnEvent(this, event, "CompetitionResultFrame::OnSize( wxSizeEvent& event )");
}

void CompetitionResultFrame::OnCloseCommand(wxCommandEvent&)
{
    // Not forced, so OnCloseWindow can veto it and the frame is hidden instead of destroyed.
    Close(false);
}

void CompetitionResultFrame::OnCloseWindow(wxCloseEvent& event)
{
    // Done before the two ways of closing part, so the geometry is stored for a hidden frame as
    // well as for a destroyed one.
    SaveWindowGeometry(this);
    if (event.CanVeto()) {
        auto* main = dynamic_cast<wxTopLevelWindow*>(GetParent());
        // While the main window is minimised the frame is not hidden, but the close is still
        // vetoed.
        if (!main || !main->IsIconized())
            Hide();
        event.Veto();
        return;
    }
    // Closed for good: the competitions outlive the frame only until shut-down ends.
    SetCompetitions(nullptr, nullptr);
    // By now the pages no longer observe anything. That order matters because their destructor
    // does not unsubscribe, and a model would otherwise keep a pointer to a destroyed page.
    Destroy();
}
