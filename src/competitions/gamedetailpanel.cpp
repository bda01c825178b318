/*
 * Shows one played board in a scrolling page: the four hands, the auction, the result and score,
 * and the tricks. ShowHistory fills the controls that CreateControls built, turned so that the
 * viewing seat is at the bottom, and remembers the history in shownHistory. OnChangeResult works
 * on that remembered history: it runs the score editor, sends the correction to the server and
 * copies it into the model once sent. The change button follows the user's rights, which are
 * tested again when it is pressed. After filling the page, the panel may enlarge its top-level
 * window to fit.
 */
#include "competitions/gamedetailpanel.h"
#include "model/userstates.h"
#include "widgets/modalguard.h"

#include <algorithm>
#include <wx/toplevel.h>

#include "bidding/biddingframe.h"
#include "bidding/trickspanel.h"
#include "competitions/boardresultframe.h"
#include "competitions/resulttexts.h"
#include "competitions/scoreeditordialog.h"
#include "model/cboard.h"
#include "model/history.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "table/dghandpanel.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"

#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

namespace {

// Who may correct a result.
const int CHANGE_LEVEL = PRIVILEGE_SUPERVISOR;

} // namespace

GameDetailPanel::GameDetailPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool GameDetailPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CreatePanel(parent, id, pos, size, style))
        return false;
    // LoadCaptions writes to the labels and the button without null checks, so the controls must
    // exist by now.
    LoadCaptions();
    UpdateChangeButton();
    return true;
}

// Builds the page from top to bottom inside one scrolled window. The hands, lists and labels are
// children of the scrolled content, not of the panel, so hiding the content blanks the whole page
// at once.
void GameDetailPanel::CreateControls()
{
    const wxColour white(255, 255, 255);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(pageSizer);
    // Made at its smallest size: smaller, the toolkit would be asked to fit the scroll bars into
    // less than nothing before the first layout.
    content = new wxScrolledWindow(this, ID_CONTENT, wxDefaultPosition, wxSize(300, 400),
                                   wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    pageSizer->Add(content, 1, wxEXPAND);
    content->SetBackgroundColour(white);
    content->SetMinSize(wxSize(300, 400));
    content->SetScrollRate(50, 50);
    contentSizer = new wxBoxSizer(wxVERTICAL);
    content->SetSizer(contentSizer);

    // 1: board title and dealer, the top hand.
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    contentSizer->Add(topRow, 0, wxEXPAND);
    auto* titlePanel =
        new wxPanel(content, ID_TITLE_PANEL, wxDefaultPosition, wxSize(100, -1), wxTAB_TRAVERSAL | wxBORDER_NONE);
    titlePanel->SetBackgroundColour(white);
    auto* titleSizer = new wxBoxSizer(wxVERTICAL);
    titlePanel->SetSizer(titleSizer);
    boardTitle = new wxStaticText(titlePanel, ID_LABEL, wxEmptyString);
    titleSizer->Add(boardTitle, 0, wxALL, 2);
    dealerText = new wxStaticText(titlePanel, ID_LABEL, wxEmptyString);
    titleSizer->Add(dealerText, 0, wxALL, 2);
    topRow->Add(titlePanel, 0, wxEXPAND | wxALL, 5);
    topHand = new DGHandPanel(content, ID_TOP, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    topHand->SetBackgroundColour(wxColour(192, 192, 192));
    topRow->Add(topHand, 0, wxALIGN_BOTTOM | wxALL, 5);
    auto* topSpace = new wxPanel(content, ID_TOP_SPACE, wxDefaultPosition, wxSize(40, -1), wxBORDER_NONE);
    topSpace->SetBackgroundColour(white);
    topRow->Add(topSpace, 1, wxEXPAND | wxALL, 5);

    // 2: left hand, a gap, right hand.
    auto* middleRow = new wxBoxSizer(wxHORIZONTAL);
    contentSizer->Add(middleRow, 0, wxEXPAND);
    leftHand = new DGHandPanel(content, ID_LEFT, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    leftHand->SetBackgroundColour(white);
    middleRow->Add(leftHand, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* middle = new wxPanel(content, ID_MIDDLE, wxDefaultPosition, wxSize(30, 30), wxBORDER_NONE);
    middle->SetBackgroundColour(white);
    middleRow->Add(middle, 1, wxEXPAND | wxALL, 5);
    rightHand = new DGHandPanel(content, ID_RIGHT, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    rightHand->SetBackgroundColour(white);
    middleRow->Add(rightHand, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // 3: the bottom hand between two gaps.
    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    contentSizer->Add(bottomRow, 0, wxEXPAND);
    auto* bottomLeft = new wxPanel(content, ID_BOTTOM_LEFT, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    bottomLeft->SetBackgroundColour(white);
    bottomRow->Add(bottomLeft, 1, wxEXPAND | wxALL, 5);
    bottomHand = new DGHandPanel(content, ID_BOTTOM, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    bottomHand->SetBackgroundColour(white);
    bottomRow->Add(bottomHand, 0, wxALL, 5);
    auto* bottomRight = new wxPanel(content, ID_BOTTOM_RIGHT, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    bottomRight->SetBackgroundColour(white);
    bottomRow->Add(bottomRight, 1, wxEXPAND | wxALL, 5);

    // 4: the auction.
    // The lists are white before their cells exist, so that each cell is coloured once.
    auction = new BiddingPanel;
    auction->SetBackgroundColour(white);
    auction->Create(content, ID_AUCTION, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "BTBasePanel");
    contentSizer->Add(auction, 0, wxEXPAND);

    // 5: result and score.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // The value column takes the spare width, while the captions keep their own.
    grid->AddGrowableCol(1);
    contentSizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    resultLabel = new LabelCtrl(content, ID_LABEL, "Result:");
    grid->Add(resultLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    resultText = new LabelCtrl(content, ID_RESULT, wxEmptyString);
    grid->Add(resultText, 1, wxEXPAND | wxALL, 3);
    scoreLabel = new LabelCtrl(content, ID_LABEL, "Score:");
    grid->Add(scoreLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    scoreText = new LabelCtrl(content, ID_LABEL, wxEmptyString);
    grid->Add(scoreText, 1, wxEXPAND | wxALL, 3);

    // 6: the change button at the right.
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    contentSizer->Add(buttonRow, 0, wxEXPAND);
    // The stretching spacer pushes the button to the right edge and leaves at least 150 px before
    // it.
    buttonRow->Add(150, 5, 1);
    changeButton = new wxButton(content, ID_CHANGE, "Change result");
    buttonRow->Add(changeButton, 0, wxALL, 5);
    changeButton->Bind(wxEVT_BUTTON, &GameDetailPanel::OnChangeResult, this);

    // 7: the tricks.
    trickList = new TricksPanel;
    trickList->SetBackgroundColour(white);
    trickList->Create(content, ID_TRICKS, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "BTBasePanel");
    contentSizer->Add(trickList, 0, wxEXPAND);

    contentSizer->AddStretchSpacer(1);

    // ShowHistory fills this array from index 0 with successive chairs, starting with the top one,
    // so the POS_ values have to run around the table in that same order.
    hands[POS_TOP] = topHand;
    hands[POS_RIGHT] = rightHand;
    hands[POS_BOTTOM] = bottomHand;
    hands[POS_LEFT] = leftHand;
}

// Replaces the English texts given at creation with those of the string table.
void GameDetailPanel::LoadCaptions()
{
    resultLabel->SetLabel(results::Text("STR_RESULT") + ": ");
    scoreLabel->SetLabel(results::Text("STR_SCORE") + ": ");
    changeButton->SetLabel(results::Text("DLG_SCOREEDIT_TITLE"));
}

void GameDetailPanel::UpdateChangeButton()
{
    if (!changeButton)
        return;
    changeButton->Show(results::OwnUserHasRight(CHANGE_LEVEL));
    // Showing or hiding the button changes the space the rows need, so the panel is laid out
    // again.
    Layout();
}

// The null tests let this run before the controls exist. The hands are resized before the final
// layout so that the layout uses their new minimum sizes.
void GameDetailPanel::UpdateGUI()
{
    const wxFont font = kestro::widgets::BaseFont(90);
    for (wxWindow* window : std::initializer_list<wxWindow*>{changeButton, boardTitle, dealerText, resultLabel,
                                                             resultText, scoreLabel, scoreText, content})
        if (window)
            window->SetFont(font);
    SetFont(font);
    if (trickList)
        trickList->ApplyColoursAndFonts();
    if (auction)
        auction->ApplyColoursAndFonts();
    SizeHands();
    Refresh(false);
    Layout();
}

void GameDetailPanel::SizeHands()
{
    if (!topHand)
        return;
    const CConfig* config = GetConfig();
    // Without a configuration the smaller hands are used, as for size indexes below 2.
    const int sizeIndex = config ? config->SizeIndex : 1;
    const wxSize size = sizeIndex >= 2 ? wxSize(176, 110) : wxSize(136, 85);
    const wxFont font = kestro::widgets::BaseFont(90);
    for (DGHandPanel* hand : hands) {
        // The minimum size is what the sizers respect in later layouts; SetSize applies the change
        // at once.
        hand->SetMinSize(size);
        hand->SetSize(size);
        hand->SetFont(font);
        hand->Layout();
    }
}

void GameDetailPanel::Clear()
{
    UpdateChangeButton();
    content->Show();
    for (DGHandPanel* hand : hands)
        hand->ClearHand();
    auction->ClearHistory();
    trickList->ClearHistory();
    // Forgetting the history makes the next ShowHistory fill the page even for the same result,
    // and leaves OnChangeResult nothing to edit.
    shownHistory = nullptr;
    content->Layout();
    content->FitInside();
    UpdateChangeButton();
    Refresh(false);
}

// A null history, a history without a board or a missing string table hides the content. Otherwise
// the page is filled, unless the same history is already shown and force is false.
void GameDetailPanel::ShowHistory(History* history, bool force)
{
    // Holds back repainting until the method returns, so that the many changes below appear
    // together.
    wxWindowUpdateLocker freeze(this);
    const StringTable* texts = results::Texts();
    if (!history || !history->board || !texts) {
        content->Hide();
        for (DGHandPanel* hand : hands)
            hand->ClearHand();
        auction->ClearHistory();
        trickList->ClearHistory();
    } else {
        if (!content->IsShown())
            content->Show();
        // The pointer cannot tell that the same result has changed, so callers pass force for
        // that. A history with an empty North name is filled again on every call.
        if (force || history != shownHistory || history->players[CHAIR_NORTH].empty()) {
            shownHistory = history;
            CBoard& board = *history->board;
            board.ClearCardFlags();
            const Chair seat = results::ViewingSeat(board);
            // The viewer's partner sits at the top, which puts the viewing seat itself at the
            // bottom.
            const Chair top = seat.Partner();

            dealerText->SetLabel(results::FirstLetter(texts->ChairText(board.dealer)) + " / " +
                                 texts->VulnerabilityShortText(board.vulnerability));
            boardTitle->SetLabel(
                wxString::Format("%s %d", results::FirstLetter(texts->ScoringTypeText(board.scoring)), board.number));

            auction->ClearHistory();
            auction->SetBottomChair(top);
            auction->SetHistory(history);
            // Contract 0 leaves the trick list hidden.
            const bool withTricks = history->contract != 0;
            trickList->Show(withTricks);
            if (withTricks) {
                trickList->ClearHistory();
                trickList->SetBottomChair(top);
                trickList->SetHistory(history);
                trickList->SetSize(trickList->GetBestSize());
            }
            Chair handSeat = top;
            // The index has two meanings here. For the hands it is a place on the screen, starting
            // at the top with the viewer's partner; for the names it is the chair number itself,
            // whatever the viewing seat.
            for (int i = 0; i < 4; ++i) {
                hands[i]->SetChair(handSeat);
                hands[i]->SetHistory(history);
                handSeat = handSeat.Next();
                auction->SetPlayerName(history->players[i], Chair(i));
                trickList->SetPlayerName(history->players[i], Chair(i));
            }

            const int status = history->scoreStatus;
            // Status 0 shows no result. Status 3 shows the contract and the declarer's initial in
            // upper case; other values show the board result as seen from the viewing seat.
            if (status != 0) {
                resultLabel->Show();
                if (status == 3)
                    resultText->SetLabel(texts->ContractText(*history, false) + " " + results::Text("STR_BY") + " " +
                                         results::FirstLetter(texts->ChairText(history->declarer)).Upper());
                else
                    resultText->SetLabel(texts->BoardResultText(*history, seat.value, false));
            } else {
                resultLabel->Hide();
                resultText->SetLabel(wxEmptyString);
            }
            if (results::ShowsComparison(board, status)) {
                // The comparison score is that of the viewing seat's side. Status 3 adds its
                // status text in brackets, and scoring 2 adds the board's datum score.
                wxString score = texts->ImpText(
                    board.scoring, results::IsNorthSouth(seat) ? history->resultNS : history->resultEW, false);
                if (status == 3)
                    score += " (" + texts->ScoreStatusText(3, false) + ")";
                if (board.scoring == 2)
                    score += wxString::Format(" (datum score = %d)", board.datumScore);
                scoreText->SetLabel(score);
                scoreLabel->Show();
            } else {
                scoreLabel->Hide();
                scoreText->SetLabel(wxEmptyString);
            }
            content->Layout();
            // Recomputes the scrollable area from the sizer, since rows may have been shown,
            // hidden or changed in size.
            content->FitInside();
        }
    }
    // Done on both paths and also when the fill was skipped, because the user's rights may have
    // changed since the last call.
    UpdateChangeButton();
    Layout();
    GrowWindowForContent();
    Refresh(false);
}

void GameDetailPanel::GrowWindowForContent()
{
    // The window's fixed size cannot hold the four hands and the Edit score button in every font:
    // the window grows (never shrinks) towards the size they need, as far as it stays whole on the
    // screen where it is; what it cannot show then, the content scrolls to.
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    // A window that is not on screen is left alone.
    if (!top || !content || !content->GetSizer() || !IsShownOnScreen())
        return;
    const wxSize need = content->GetSizer()->GetMinSize();
    const wxSize has = content->GetClientSize();
    // Each direction counts just its shortage: needing 500 x 600 with 450 x 620 available gives 50
    // x 0.
    const wxSize more(std::max(0, need.x - has.x), std::max(0, need.y - has.y));
    if (more.x == 0 && more.y == 0)
        return;
    const int display = wxDisplay::GetFromWindow(top);
    // A window that lies on no display is measured against the first one.
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxRect rect = top->GetRect();
    // GetRight is the last pixel inside the screen, hence the + 1. With a right edge of 1279, a
    // window 450 wide at x 100 that lacks 50 has 1180 px of room and grows to 500. At x 900 the
    // room is 380, so the inner maximum keeps the limit at 450 and the window stays as it is
    // instead of shrinking.
    const wxSize size(std::min(rect.width + more.x, std::max(rect.width, screen.GetRight() + 1 - rect.x)),
                      std::min(rect.height + more.y, std::max(rect.height, screen.GetBottom() + 1 - rect.y)));
    if (size != rect.GetSize())
        top->SetSize(size);
    top->Layout();
}

// Edits the shown result in a modal dialog. Each way out destroys the dialog, and the model is
// changed only after the correction has been sent.
void GameDetailPanel::OnChangeResult(wxCommandEvent&)
{
    // The button may be left over from rights the user has lost since.
    if (!shownHistory || !results::OwnUserHasRight(CHANGE_LEVEL)) {
        UpdateChangeButton();
        return;
    }
    // The server may erase the result (or its board) while the dialog is open.
    wxWeakRef<History> result(shownHistory);
    auto* dialog = new ScoreEditorDialog(this, 10000, "ScoreEditorDialog", wxDefaultPosition, wxSize(450, 300),
                                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog->SetGame(result.get());
    // Any return value but 4 drops the edit without touching the result.
    if (kestro::widgets::RunModal(dialog) != 4) {
        dialog->Destroy();
        return;
    }
    const History* edited = dialog->GetEditedResult();
    // Events keep running while the dialog is open, so everything is tested again: the result may
    // be gone, have lost its board or no longer be the one shown, and the user may have lost the
    // right.
    if (!edited || !result || result.get() != shownHistory || !result->board ||
        !results::OwnUserHasRight(CHANGE_LEVEL)) {
        dialog->Destroy();
        return;
    }
    // The ids come from the live result and the new values from the edited one. Without a server
    // command object nothing is sent and this is false.
    const bool sent =
        g_serverCommand && g_serverCommand->HistoryResultSet(
                               result->board->id, result->id, edited->contract, edited->penalty, edited->declarer.value,
                               edited->GetDeclarerSideTricks(), edited->GetOpeningLead(), edited->score,
                               edited->scoreStatus, edited->resultNS, edited->resultEW, dialog->GetReason());
    // The model takes the correction only once it went out; the server's echo confirms it.
    if (sent)
        CopyResult(*edited, *result);
    // The dialog is kept until here because the edited result is obtained from it and is read by
    // both the request and the copy.
    dialog->Destroy();
    // The result still has its old values here, so the user gets a message and the frame is not
    // told of a change.
    if (!sent) {
        ShowMessage(results::Text("DLG_SCOREEDIT_NOT_SENT"), results::Text("DLG_SCOREEDIT_TITLE"), 4, this, 4);
        return;
    }
    // The panel may have no frame; when there is one, it is told after the copy, so that it sees
    // the corrected values.
    if (frame)
        frame->OnHistoryChanged(result.get(), true);
}
