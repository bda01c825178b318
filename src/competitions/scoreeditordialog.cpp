/*
 * Corrects one result of a board through choice lists and text boxes, with the input written to a
 * private copy. SetGame fills the controls and builds that copy on a small board of its own, so
 * Create must have run before it. ReadResult goes the other way and turns the open page back into
 * model values; both methods rely on the item order laid down in CreateControls, so the three have
 * to change together. OnUpdate asks for a motivation, calls ReadResult and ends the dialog with 4;
 * a cancel, or a result erased meanwhile, ends it with 16.
 */
#include "competitions/scoreeditordialog.h"

#include "competitions/resulttexts.h"
#include "model/cboard.h"
#include "model/history.h"
#include "settings/stringtable.h"
#include "widgets/dialogkeys.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"
#include "widgets/toplevelstyle.h"
#include "widgets/textroom.h"

#include <wx/panel.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <cmath>
#include <locale>
#include <sstream>

wxIMPLEMENT_DYNAMIC_CLASS(ScoreEditorDialog, wxDialog);

namespace {

// The order of both strings fixes the lead list: clubs first, spades last, and within a suit the
// deuce first and the ace last. SetGame and ReadResult count on it when they convert between list
// item and card index.
const char* const SUITS = "CDHS";
const char* const RANKS = "23456789TJQKA";

// The number a text begins with, "." as the decimal point; false when it begins with none.
bool LeadingNumber(const wxString& text, double& value)
{
    std::istringstream in(std::string(text.utf8_str()));
    // The stream would otherwise take the global locale, and where that has a decimal comma,
    // "55.25" would be read as 55.
    in.imbue(std::locale::classic());
    in >> value;
    // Text after the number does not matter, so "55 %" gives 55. An empty text fails.
    return !in.fail();
}

} // namespace

// The id and the board are left alone: SetGame sets the id itself, and the target keeps the board
// it was constructed with. The score is copied as it stands, not calculated again. A new field
// that ReadResult changes belongs here too.
void CopyResult(const History& from, History& to)
{
    for (int seat = 0; seat < 4; ++seat)
        to.players[seat] = from.players[seat];
    to.contract = from.contract;
    to.penalty = from.penalty;
    to.declarer = from.declarer;
    // Both sides' tricks are copied directly, so this does not depend on which side declares.
    to.tricksNS = from.tricksNS;
    to.tricksEW = from.tricksEW;
    to.SetOpeningLead(from.GetOpeningLead());
    to.score = from.score;
    to.resultNS = from.resultNS;
    to.resultEW = from.resultEW;
    to.scoreStatus = from.scoreStatus;
    to.declarerName = from.declarerName;
}

// The dynamic class macro needs this constructor. The control pointers stay null until Create has
// run.
ScoreEditorDialog::ScoreEditorDialog() = default;

ScoreEditorDialog::ScoreEditorDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

ScoreEditorDialog::~ScoreEditorDialog()
{
    // The working copy was constructed with a raw pointer to the dialog's own board, so it goes
    // before the board does.
    edited.reset();
}

bool ScoreEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Keeps command events of the controls, such as a choice or a button click, from travelling on
    // to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, kestro::widgets::TopLevelStyleForGtk(style)))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    CentreOnParent(wxBOTH);
    // The captions come before UpdateGUI, whose Fit measures the labels: with empty labels the
    // dialog would come out too small for its texts.
    LoadCaptions();
    UpdateControls();
    UpdateGUI();
    kestro::widgets::MakeRoomForText(*this);
    // Shown, the labels measure in the fonts they are drawn with: room for them once more, and
    // again once the toolkit has drawn them (and for a page when it comes on view).
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown()) {
            kestro::widgets::MakeRoomForText(*this);
            // Queued on the dialog itself, so a call still pending when the dialog is destroyed
            // goes with it.
            CallAfter([this] { kestro::widgets::MakeRoomForText(*this); });
        }
        event.Skip();
    });
    book->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // Deferred until the page change has been dealt with, so that GetCurrentPage gives the
        // page now on view.
        CallAfter([this] {
            kestro::widgets::MakeRoomForText(*this);
            // The page keeps its size: its labels get their room only from a layout of their own.
            if (wxWindow* page = book->GetCurrentPage())
                page->Layout();
        });
        event.Skip();
    });
    // The buttons have ids of their own instead of wxID_CANCEL and wxID_OK, so the keys have to be
    // told which buttons they stand for.
    kestro::widgets::UseDialogKeys(*this, ID_CANCEL, ID_UPDATE);
    return true;
}

// Builds the two pages, the motivation row and the buttons, and binds their events. The windows
// belong to their parents, so the member pointers are never deleted here. The English captions are
// placeholders until LoadCaptions replaces them.
void ScoreEditorDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    book = new wxChoicebook(this, ID_BOOK, wxDefaultPosition, wxDefaultSize, wxCHB_TOP);
    sizer->Add(book, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    // The replacement result.
    auto* replacement = new wxPanel(book, ID_REPLACEMENT_PAGE);
    auto* replacementSizer = new wxBoxSizer(wxVERTICAL);
    replacement->SetSizer(replacementSizer);
    auto* contractRow = new wxBoxSizer(wxHORIZONTAL);
    replacementSizer->Add(contractRow, 0, wxEXPAND | wxALL, 3);
    contractLabel = new wxStaticText(replacement, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    contractRow->Add(contractLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Item 0 is the pass; then come five strains for each level, 36 items in all. A contract
    // stands at 5 * (level - 1) + strain, with the strains counted from 1 for clubs to 5 for no
    // trump: 3NT is item 15.
    wxArrayString contracts;
    contracts.Add("PASS");
    // The suits as their symbols, as every other window shows a contract.
    const wxString strains[] = {wxString::FromUTF8("\xE2\x99\xA3"), wxString::FromUTF8("\xE2\x99\xA6"),
                                wxString::FromUTF8("\xE2\x99\xA5"), wxString::FromUTF8("\xE2\x99\xA0"), "NT"};
    for (int level = 1; level <= 7; ++level)
        for (const wxString& strain : strains)
            contracts.Add(wxString::Format("%d", level) + strain);
    contractChoice = new wxChoice(replacement, ID_CONTRACT, wxDefaultPosition, wxDefaultSize, contracts);
    contractRow->Add(contractChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The item number is the seat value itself, 0 for N to 3 for W, as ReadResult passes it
    // straight to Chair.
    declarerChoice = new wxChoice(replacement, ID_DECLARER, wxDefaultPosition, wxDefaultSize,
                                  wxArrayString(4, std::array<const char*, 4>{"N", "E", "S", "W"}.data()));
    contractRow->Add(declarerChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The item number is the penalty less one: "-" stands for penalty 1, "X" for 2 and "XX" for 3.
    doublingChoice = new wxChoice(replacement, ID_DOUBLING, wxDefaultPosition, wxDefaultSize,
                                  wxArrayString(3, std::array<const char*, 3>{"-", "X", "XX"}.data()));
    contractRow->Add(doublingChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Twenty items: +6 to +1 are items 0 to 5, "C" (just made) is item 6, and -1 to -13 are items
    // 7 to 19. The tricks follow as level + 12 - item.
    wxArrayString resultItems;
    for (int over = 6; over >= 1; --over)
        resultItems.Add(wxString::Format("+%d", over));
    resultItems.Add("C");
    for (int under = 1; under <= 13; ++under)
        resultItems.Add(wxString::Format("-%d", under));
    resultChoice = new wxChoice(replacement, ID_RESULT, wxDefaultPosition, wxDefaultSize, resultItems);
    contractRow->Add(resultChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* leadRow = new wxBoxSizer(wxHORIZONTAL);
    replacementSizer->Add(leadRow, 0, wxEXPAND | wxALL, 3);
    leadLabel = new wxStaticText(replacement, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    leadRow->Add(leadLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Item 0 means no lead. The cards follow as 1 + 13 * suit + rank, which makes the club deuce
    // item 1 and the spade ace item 52.
    wxArrayString leads;
    leads.Add("-");
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            leads.Add(wxString::Format("%c%c", SUITS[suit], RANKS[rank]));
    leadChoice = new wxChoice(replacement, ID_LEAD, wxDefaultPosition, wxDefaultSize, leads);
    leadRow->Add(leadChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The pages must be added in the order of PAGE_REPLACEMENT and PAGE_ARTIFICIAL, since those
    // values are used as page positions.
    book->AddPage(replacement, "Replacement score", true);

    // The artificial score.
    auto* artificial = new wxPanel(book, ID_ARTIFICIAL_PAGE);
    auto* artificialSizer = new wxBoxSizer(wxHORIZONTAL);
    artificial->SetSizer(artificialSizer);
    labelNS = new wxStaticText(artificial, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    artificialSizer->Add(labelNS, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scoreNS = new wxTextCtrl(artificial, ID_SCORE_NS);
    scoreNS->SetMaxLength(6);
    artificialSizer->Add(scoreNS, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Only a first text: SetGame puts in the unit that fits the board's scoring.
    unitNS = new wxStaticText(artificial, wxID_STATIC, "%");
    artificialSizer->Add(unitNS, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    artificialSizer->AddStretchSpacer(1);
    labelEW =
        new wxStaticText(artificial, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(60, -1), wxALIGN_RIGHT);
    artificialSizer->Add(labelEW, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scoreEW = new wxTextCtrl(artificial, ID_SCORE_EW);
    scoreEW->SetMaxLength(6);
    artificialSizer->Add(scoreEW, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    unitEW = new wxStaticText(artificial, wxID_STATIC, "%");
    artificialSizer->Add(unitEW, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    book->AddPage(artificial, "Artificial score", false);

    // The motivation.
    auto* reasonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(reasonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    reasonLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    reasonRow->Add(reasonLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    reasonText = new wxTextCtrl(this, ID_REASON);
    reasonText->SetMaxLength(512);
    reasonRow->Add(reasonText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    buttons->AddStretchSpacer(1);
    updateButton = new wxButton(this, ID_UPDATE, "Update");
    updateButton->SetDefault();
    buttons->Add(updateButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cancelButton = new wxButton(this, ID_CANCEL, "&Cancel");
    buttons->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // This event comes before the switch; the one bound in Create comes after it.
    book->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGING, &ScoreEditorDialog::OnPageChanging, this, ID_BOOK);
    contractChoice->Bind(wxEVT_CHOICE, &ScoreEditorDialog::OnContractSelected, this);
    updateButton->Bind(wxEVT_BUTTON, &ScoreEditorDialog::OnUpdate, this);
    cancelButton->Bind(wxEVT_BUTTON, &ScoreEditorDialog::OnCancel, this);
    // Focus events do not travel up to the parent, so each box needs a handler of its own.
    for (wxTextCtrl* box : {scoreNS, scoreEW, reasonText})
        box->Bind(wxEVT_SET_FOCUS, [box](wxFocusEvent& event) {
            // Selecting at once would be undone by the mouse click that brought the focus, as the
            // click then places the caret.
            box->CallAfter([box] { box->SelectAll(); });
            event.Skip();
        });
    // Only the two score boxes are tidied on leaving; the motivation is free text.
    scoreNS->Bind(wxEVT_KILL_FOCUS, &ScoreEditorDialog::OnScoreKillFocus, this);
    scoreEW->Bind(wxEVT_KILL_FOCUS, &ScoreEditorDialog::OnScoreKillFocus, this);
}

// The unit labels are missing here because they depend on the result and are set in SetGame.
void ScoreEditorDialog::LoadCaptions()
{
    SetTitle(results::Text("DLG_SCOREEDIT_TITLE"));
    book->SetPageText(PAGE_REPLACEMENT, results::Text("DLG_SCOREEDIT_REP_SCORE"));
    book->SetPageText(PAGE_ARTIFICIAL, results::Text("DLG_SCOREEDIT_ART_SCORE"));
    contractLabel->SetLabel(results::Text("DLG_SCOREEDIT_CONTRACT"));
    leadLabel->SetLabel(results::Text("DLG_SCOREEDIT_LEAD"));
    labelNS->SetLabel(results::Text("DLG_SCOREEDIT_SCORENS"));
    labelEW->SetLabel(results::Text("DLG_SCOREEDIT_SCOREEW"));
    reasonLabel->SetLabel(results::Text("DLG_SCOREEDIT_REASON"));
    updateButton->SetLabel(results::Text("BUTTON_UPDATE"));
    cancelButton->SetLabel(results::Text("BUTTON_CANCEL"));
}

// Item 0 is the pass and wxNOT_FOUND is -1, so only a real contract opens the declarer, doubling
// and result lists. The lead list is not touched. SetGame has to call this itself, because setting
// a selection from code sends no choice event.
void ScoreEditorDialog::UpdateControls()
{
    const bool contract = contractChoice->GetSelection() > 0;
    declarerChoice->Enable(contract);
    doublingChoice->Enable(contract);
    resultChoice->Enable(contract);
}

void ScoreEditorDialog::UpdateGUI()
{
    // The fonts go in before Layout and Fit, which size the dialog by the text as it will be
    // drawn.
    const wxFont font = kestro::widgets::BaseFont(90);
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{contractLabel, contractChoice, declarerChoice, doublingChoice, resultChoice,
                                          leadChoice, leadLabel, reasonLabel, book, labelNS, scoreNS, labelEW, scoreEW})
        window->SetFont(font);
    SetFont(font);
    Refresh();
    Layout();
    Fit();
}

// Reads the dialog's own board, so it is false before SetGame, after a null result and for a
// result without a board. Scores are then treated as whole numbers.
bool ScoreEditorDialog::IsMatchpoints() const
{
    return board && board->scoring == 1;
}

// Matchpoint results are kept in hundredths of a percent: 5525 is shown as 55.25, with the string
// table's decimal sign when there is a table. Other scores are shown as the whole number they are.
// ReadScore does the reverse.
wxString ScoreEditorDialog::ScoreText(int value) const
{
    if (IsMatchpoints()) {
        const StringTable* texts = results::Texts();
        return texts ? texts->DecimalText(static_cast<float>(value * 0.01), 2) : wxString::Format("%.2f", value * 0.01);
    }
    return wxString::Format("%d", value);
}

void ScoreEditorDialog::SetGame(History* result)
{
    // A weak reference, so it turns null when the result is erased, which OnUpdate and ReadResult
    // test.
    history = result;
    // The old working copy goes before the board it was constructed with.
    edited.reset();
    board.reset();
    if (!result) {
        for (wxChoice* choice : {contractChoice, declarerChoice, doublingChoice, resultChoice, leadChoice})
            choice->SetSelection(wxNOT_FOUND);
        scoreNS->ChangeValue(wxEmptyString);
        scoreEW->ChangeValue(wxEmptyString);
        // ChangeSelection sends no page events, so OnPageChanging does not run in the middle of
        // the filling.
        book->ChangeSelection(PAGE_REPLACEMENT);
        UpdateControls();
        return;
    }
    if (const CBoard* original = result->board) {
        // A board of the dialog's own keeps the working copy independent of the original board's
        // lifetime. Only the fields listed below are filled; if the score calculation comes to
        // need another one, it has to be copied here as well.
        board = std::make_unique<CBoard>(nullptr);
        board->id = original->id;
        board->number = original->number;
        board->scoring = original->scoring;
        board->vulnerability = original->vulnerability;
        board->dealer = original->dealer;
        board->datumScore = original->datumScore;
    }
    edited = std::make_unique<History>(board.get());
    edited->id = result->id;
    CopyResult(*result, *edited);
    // Kept apart from the working copy so that ResetScores can bring the original values back.
    // They must be set before it is called below.
    resultNS = result->resultNS;
    resultEW = result->resultEW;
    const wxString unit = IsMatchpoints() ? wxString("%") : results::Text("STR_IMPS");
    unitNS->SetLabel(unit);
    unitEW->SetLabel(unit);
    // Status 3 marks an artificial score, the same value ReadResult writes for that page.
    book->ChangeSelection(result->scoreStatus == 3 ? PAGE_ARTIFICIAL : PAGE_REPLACEMENT);
    // The kept results are shown for every result, with a contract or without.
    ResetScores();
    const History* shown = result;
    const Bid& contract = shown->contract;
    // Level and strain both 0 mean a passed-out board, which has no doubling or result to select.
    if (contract.level == 0 && contract.strain == 0) {
        contractChoice->SetSelection(0);
        declarerChoice->SetSelection(0);
        doublingChoice->SetSelection(wxNOT_FOUND);
        resultChoice->SetSelection(wxNOT_FOUND);
        leadChoice->SetSelection(0);
        UpdateControls();
        return;
    }
    // Anything outside the real contracts falls back to the pass item, so a contract item is
    // always selected here.
    if (contract.level >= 1 && contract.level <= 7 && contract.strain >= 1 && contract.strain <= 5)
        contractChoice->SetSelection(5 * (contract.level - 1) + contract.strain);
    else
        contractChoice->SetSelection(0);
    const int seat = shown->declarer.value;
    declarerChoice->SetSelection(seat >= 0 && seat <= 3 ? seat : wxNOT_FOUND);
    const int doubling = shown->penalty - 1;
    doublingChoice->SetSelection(doubling >= 0 && doubling <= 2 ? doubling : wxNOT_FOUND);
    // The reverse of the sum in ReadResult: ten tricks in a contract at level 4 give 12 - 10 + 4 =
    // 6, the item "C". A value outside the list leaves nothing selected.
    const int resultItem = 12 - shown->GetDeclarerSideTricks() + contract.level;
    resultChoice->SetSelection(resultItem >= 0 && resultItem < 20 ? resultItem : wxNOT_FOUND);
    // Card indexes run against the list: index 1 is the spade ace at item 52, index 52 the club
    // deuce at item 1. Any other index shows "-".
    const int lead = shown->GetOpeningLead().GetIndex();
    leadChoice->SetSelection(lead >= 1 && lead <= 52 ? 53 - lead : 0);
    UpdateControls();
}

// Puts the results SetGame stored back into the boxes, whatever has been typed since. ChangeValue
// sends no text event.
void ScoreEditorDialog::ResetScores()
{
    if (!edited)
        return;
    scoreNS->ChangeValue(ScoreText(resultNS));
    scoreEW->ChangeValue(ScoreText(resultEW));
}

wxString ScoreEditorDialog::GetReason() const
{
    return reasonText->GetValue();
}

void ScoreEditorDialog::OnPageChanging(wxBookCtrlEvent& event)
{
    UpdateControls();
    // GetSelection is the page being opened. Going back to the replacement page drops typed
    // artificial scores, so the boxes show the stored results again.
    if (event.GetSelection() == PAGE_REPLACEMENT)
        ResetScores();
    event.Skip();
}

void ScoreEditorDialog::OnContractSelected(wxCommandEvent& event)
{
    UpdateControls();
    event.Skip();
}

// Tidies a score box when it loses the focus: digits stay, a comma or point becomes the string
// table's separator, and other characters go. A minus counts only ahead of everything kept, so "-3
// IMP" becomes "-3" and "5-3" becomes "53".
void ScoreEditorDialog::OnScoreKillFocus(wxFocusEvent& event)
{
    auto* box = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (box) {
        const StringTable* texts = results::Texts();
        const wxString separator = texts ? texts->DecimalSeparator() : wxString(".");
        const wxString text = box->GetValue();
        wxString cleaned;
        for (size_t i = 0; i < text.length(); ++i) {
            const wxUniChar c = text[i];
            if (c >= '0' && c <= '9')
                cleaned += c;
            else if (c == ',' || c == '.')
                cleaned += separator;
            else if (c == '-' && cleaned.empty())
                cleaned += c; // negative IMP scores (an average minus) stay possible
        }
        box->ChangeValue(cleaned);
    }
    // The native control needs the focus event as well.
    event.Skip();
}

void ScoreEditorDialog::OnUpdate(wxCommandEvent&)
{
    // The result was erased meanwhile: there is nothing left to correct.
    if (!history) {
        // The same code as a cancel, so the caller sees no accepted correction.
        EndModal(16);
        return;
    }
    wxString reason = GetReason();
    // A motivation of blanks alone counts as empty. Only this local text is trimmed; GetReason
    // still gives it as typed.
    reason.Trim(true);
    if (reason.empty()) {
        ShowMessage(results::Text("DLG_SCOREEDIT_MANDATORY"), results::Text("DLG_SCOREEDIT_TITLE"), 4, this, 4);
        reasonText->SetFocus();
        return;
    }
    // When the input is refused the dialog stays open with what was typed.
    if (ReadResult())
        EndModal(4);
}

void ScoreEditorDialog::OnCancel(wxCommandEvent&)
{
    EndModal(16);
}

// Reads one score box into model units. On unusable input it names the box in a message, gives it
// the focus and leaves value as it was.
bool ScoreEditorDialog::ReadScore(wxTextCtrl* box, wxStaticText* label, int& value)
{
    wxString text = box->GetValue();
    // LeadingNumber knows only the point, while the box may hold a decimal comma.
    text.Replace(",", ".");
    double number = 0;
    if (!LeadingNumber(text, number) || !std::isfinite(number)) {
        wxString name = label->GetLabel();
        // Blanks go first so that a colon before them is found; the message then names the box
        // without it.
        name.Trim(true);
        if (name.EndsWith(":"))
            name.RemoveLast();
        const StringTable* texts = results::Texts();
        ShowMessage(texts ? texts->TranslateArgs("DLG_SCOREEDIT_BAD_SCORE", name) : wxString("DLG_SCOREEDIT_BAD_SCORE"),
                    results::Text("DLG_SCOREEDIT_TITLE"), 4, this, 4);
        box->SetFocus();
        return false;
    }
    // Rounding matters because decimals are not exact in binary: 0.29 * 100 comes out just below
    // 29 and a plain cast would give 28. Without matchpoints the fraction is cut off, so 2.7 gives
    // 2.
    value = IsMatchpoints() ? static_cast<int>(std::lround(number * 100.0)) : static_cast<int>(number);
    return true;
}

bool ScoreEditorDialog::ReadResult()
{
    if (!history || !edited)
        return false;
    if (book->GetSelection() == PAGE_ARTIFICIAL) {
        // Both scores are read into locals first, so a bad second box leaves the working copy
        // unchanged. Contract, tricks and lead keep the values copied from the result.
        int ns = 0;
        int ew = 0;
        if (!ReadScore(scoreNS, labelNS, ns) || !ReadScore(scoreEW, labelEW, ew))
            return false;
        edited->scoreStatus = 3;
        edited->resultNS = ns;
        edited->resultEW = ew;
        return true;
    }
    const int item = contractChoice->GetSelection();
    if (item == wxNOT_FOUND)
        return false;
    Bid contract(0, 0);
    // Undoes the list position: item 15 gives 14 / 5 + 1 = level 3 and 14 % 5 + 1 = strain 5,
    // which is 3NT.
    if (item > 0)
        contract = Bid((item - 1) / 5 + 1, (item - 1) % 5 + 1);
    int tricks = 0;
    if (item > 0) {
        // A contract needs a result that gives the declaring side 0 to 13 tricks.
        const int resultItem = resultChoice->GetSelection();
        // Level 4 with "C" (item 6) gives 10 tricks. Level 7 with "+1" (item 5) would give 14 and
        // level 1 with "-13" (item 19) would give -6, so the check below refuses both.
        tricks = contract.level + 12 - resultItem;
        if (resultItem == wxNOT_FOUND || tricks < 0 || tricks > 13) {
            ShowMessage(results::Text("DLG_SCOREEDIT_BAD_RESULT"), results::Text("DLG_SCOREEDIT_TITLE"), 4, this, 4);
            return false;
        }
    }
    const int doubling = doublingChoice->GetSelection();
    const int seat = declarerChoice->GetSelection();
    const int lead = leadChoice->GetSelection();
    // From here on nothing can fail, so the copy is changed completely or not at all. Status 4
    // marks a replacement result.
    edited->scoreStatus = 4;
    edited->contract.Assign(contract);
    edited->penalty = doubling == wxNOT_FOUND ? 1 : doubling + 1;
    edited->declarer = Chair(seat == wxNOT_FOUND ? 0 : seat);
    edited->SetDeclarerTricks(tricks);
    if (item == 0) {
        // A passed-out board: no tricks for either side.
        edited->tricksNS = 0;
        edited->tricksEW = 0;
    }
    edited->SetOpeningLead(lead >= 1 && lead <= 52 ? Card(53 - lead) : Card());
    // Comes after the contract, penalty, declarer and tricks are in place, since the score depends
    // on them.
    edited->CalculateScore();
    // The name follows the declarer chosen above, which may differ from the one copied from the
    // result.
    edited->declarerName = edited->players[edited->declarer.value];
    return true;
}
