/*
 * Shows a small framed grid of captions and values under a header line, once for the current board
 * and once for the running score or competition. The base class builds the labels, paints a
 * rounded box behind them from a kept picture and can run a countdown in the third row. The two
 * derived classes fill in captions and turn the controller's game, table and score numbers into
 * text. New header and value texts go through MakeRoomForRows, which lets the table place its
 * panels again when wrapped text needs more height. CreateControls has to run before texts are set
 * or a countdown starts.
 */
#include "table/infopanel.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/tournament.h"
#include "model/user.h"
#include "model/userstates.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"

// These entries let wxWidgets create the panels by class name, which requires a default
// constructor in each class.
wxIMPLEMENT_DYNAMIC_CLASS(InfoPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(GameInfoPanel, InfoPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ScoreInfoPanel, InfoPanel);

namespace {

const int ID_CELL_FIRST = 10011;

using kestro::widgets::ToColour;

// Gives the program's texts, or an English table while none is installed. The fallback is built at
// the first need and kept for good, so the returned reference stays valid; an installed table is
// used from the next call on.
const StringTable& Texts()
{
    static StringTable* fallback = nullptr;
    if (g_stringTable)
        return *g_stringTable;
    if (!fallback)
        fallback = new StringTable(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    return *fallback;
}

wxString Tr(const char* key)
{
    return Texts().Translate(key);
}

// Without the Fonts object the window's own font, or the system's normal one, is used with just
// the weight changed.
wxFont RelativeFont(wxWindow* window, int weight)
{
    if (const Fonts* fonts = GetFonts())
        if (window)
            return fonts->GetRelativeFont(window, 0, weight);
    wxFont font = window ? window->GetFont() : *wxNORMAL_FONT;
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetWeight(weight == Fonts::WEIGHT_BOLD ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    return font;
}

int CurrentActivityType()
{
    const CConfig* config = GetConfig();
    return config ? config->CurrentActivity.type : ACTIVITY_NONE;
}

// A label in a child panel of its own; the child goes into sizer.
LabelCtrl* AddCell(wxWindow* parent, wxSizer* sizer, wxWindowID id, long style, int textFlags)
{
    // The label sits in a panel of its own so that the cell's colour fills the whole grid field,
    // also where the text is shorter. The parent window owns the cell, and the cell owns the
    // label.
    auto* cell = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    cell->SetBackgroundColour(*wxWHITE);
    // The theme paints the colour; no erase event (and no drawing context made for one) first.
    cell->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new LabelCtrl(cell, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, "label");
    box->Add(label, 1, textFlags | wxLEFT | wxRIGHT, 2);
    cell->SetSizer(box);
    sizer->Add(cell, 1, wxEXPAND, 0);
    return label;
}

} // namespace

// ---- InfoPanel --------------------------------------------------------------------------------

InfoPanel::~InfoPanel()
{
    if (timer) {
        // The timer is not a child window, so it is stopped and deleted by hand before the panel
        // it reports to goes away.
        timer->Stop();
        delete timer;
    }
}

bool InfoPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // No background is erased before painting; the kept picture covers the whole client area,
    // corners included.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    Bind(wxEVT_PAINT, &InfoPanel::OnPaint, this);
    Bind(wxEVT_TIMER, &InfoPanel::OnTimer, this, ID_TIMER);
    CreateControls();
    // The sizer exists only after CreateControls. This call fits the panel to it and makes that
    // size the smallest one allowed.
    GetSizer()->SetSizeHints(this);
    CentreOnParent(wxBOTH);
    // Named with its class so that the base version runs whatever class is being created. The
    // captions of a derived class are not loaded yet, which is why its Create calls this again.
    InfoPanel::UpdateGUI();
    return true;
}

void InfoPanel::CreateControls()
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // 3 pixels all round: the rows stay inside the rounded frame, top and bottom too.
    outer->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    auto* headerPanel =
        new wxPanel(this, ID_HEADER, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    headerPanel->SetBackgroundColour(*wxWHITE);
    headerPanel->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    auto* headerBox = new wxBoxSizer(wxHORIZONTAL);
    header =
        new LabelCtrl(headerPanel, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, LABEL_WRAP, "label");
    headerBox->Add(header, 1, wxEXPAND | wxLEFT | wxRIGHT, 2);
    headerPanel->SetSizer(headerBox);
    column->Add(headerPanel, 0, wxEXPAND | wxBOTTOM, 1);

    auto* grid = new wxFlexGridSizer(4, 2, 1, 1);
    // The value column takes the spare width, so the captions stay as narrow as their text.
    grid->AddGrowableCol(1);
    column->Add(grid, 1, wxEXPAND, 0);
    for (int row = 0; row < ROWS; ++row) {
        // The first caption is centred beside a value that may wrap to several lines; the others
        // fill their cells. The casts give both branches one type, as the two flags come from
        // different wx enumerations.
        const int captionFlags = row == 0 ? int(wxALIGN_CENTER_VERTICAL) : int(wxEXPAND);
        // Two ids for each row, caption first: row 2 gets 10015 and 10016.
        captions[row] = AddCell(this, grid, ID_CELL_FIRST + 2 * row, 0, captionFlags);
        values[row] = AddCell(this, grid, ID_CELL_FIRST + 2 * row + 1, LABEL_WRAP, wxEXPAND);
    }
    SetSizer(outer);

    header->SetLabel(wxEmptyString);
    for (int row = 0; row < ROWS; ++row) {
        captions[row]->SetLabel(wxEmptyString);
        values[row]->SetLabel(wxEmptyString);
    }
    // A repeated call keeps the timer it has, and a running countdown with it.
    if (!timer)
        timer = new wxTimer(this, ID_TIMER);
}

void InfoPanel::UpdateGUI()
{
    wxColour text = *wxBLACK;
    wxColour fill = *wxWHITE;
    if (const CConfig* config = GetConfig()) {
        text = ToColour(config->GetPanelTextColour());
        fill = ToColour(config->GetPanelColour());
    }
    // Taken from the parent and not from this panel, whose own font is replaced just below.
    // Calling this again therefore gives the same result.
    const wxFont normal = RelativeFont(GetParent(), Fonts::WEIGHT_NORMAL);
    const wxFont bold = RelativeFont(GetParent(), Fonts::WEIGHT_BOLD);

    SetFont(normal);
    SetForegroundColour(text);
    SetBackgroundColour(fill);
    // These are the header panel and the cells. The labels lie one level deeper, so their fonts
    // and colours are set separately below.
    for (wxWindow* child : GetChildren()) {
        child->InheritAttributes();
        child->SetFont(normal);
        child->SetForegroundColour(text);
        child->SetBackgroundColour(fill);
    }
    if (header) {
        header->SetFont(bold);
        header->SetForegroundColour(text);
    }
    for (int row = 0; row < ROWS; ++row) {
        if (captions[row]) {
            captions[row]->SetFont(normal);
            captions[row]->SetForegroundColour(text);
        }
        if (values[row]) {
            values[row]->SetFont(normal);
            values[row]->SetForegroundColour(text);
        }
    }
    // Other fonts need other sizes: the rows are laid out first, then the panel is fitted to them.
    Layout();
    Fit();
    Refresh(false);
}

// Collects all that DrawPicture uses. Something new in the picture needs a field here as well, or
// a kept picture could not be told from an outdated one.
InfoPanel::Look InfoPanel::MakeLook(const wxSize& size) const
{
    Look look;
    look.size = size;
    wxWindow* parent = GetParent();
    // The parent's colour fills the corners outside the rounded box, so that the panel looks round
    // on the table.
    look.around = parent ? parent->GetBackgroundColour() : GetBackgroundColour();
    look.border = *wxBLACK;
    look.fill = *wxWHITE;
    if (const CConfig* config = GetConfig()) {
        look.border = ToColour(config->GetBorderColour());
        look.fill = ToColour(config->GetPanelColour());
    }
    return look;
}

void InfoPanel::Draw(wxDC& target)
{
    const wxSize size = GetClientSize();
    // A bitmap cannot be made with a width or height of zero.
    if (size.x <= 0 || size.y <= 0)
        return;
    cache.Paint(target, MakeLook(size), [this](const Look& fresh) { DrawPicture(fresh); });
}

void InfoPanel::DrawPicture(const Look& look)
{
    wxBitmap bitmap(look.size.x, look.size.y);
    {
        // The inner block ends the memory context, which releases the bitmap before it is stored
        // in the cache.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(look.around, wxBRUSHSTYLE_SOLID));
        dc.Clear();
        dc.SetPen(wxPen(look.border, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(look.fill, wxBRUSHSTYLE_SOLID));
        // The corner radius is a sixteenth of the height, rounded down: 80 pixels give 5, and less
        // than 16 give square corners.
        dc.DrawRoundedRectangle(0, 0, look.size.x, look.size.y, static_cast<double>(look.size.y >> 4));
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
        dc.SetBackground(wxNullBrush);
    }
    cache.picture = bitmap;
}

void InfoPanel::OnPaint(wxPaintEvent&)
{
    const wxSize size = GetClientSize();
    // Nothing more is done when the kept picture could be copied; the drawing context is made just
    // for the other case.
    if (size.x <= 0 || size.y <= 0 || cache.CopyKept(this, MakeLook(size)))
        return;
    wxPaintDC dc(this);
    Draw(dc);
}

void InfoPanel::StartCountdown(int seconds)
{
    if (seconds > 0) {
        // The stopwatch starts from zero and the total is set before the text is made, since
        // GetTimeText uses both. The full time so shows at once and not after the first tick.
        stopwatch.Start();
        total = seconds;
        SetValueText(2, GetTimeText());
        timer->Start(1000, wxTIMER_CONTINUOUS);
    } else {
        // A negative total means that no countdown is set; OnTimer stops on it. The text in the
        // row is left as it was.
        total = -1;
        timer->Stop();
        stopwatch.Pause();
    }
}

wxString InfoPanel::GetTimeText() const
{
    // Milliseconds cut down to whole seconds: after 2500 ms of a 60 second countdown, 2 have
    // passed and 58 are shown.
    const long elapsed = stopwatch.Time() / 1000;
    return Texts().DurationText(static_cast<long>(total) - elapsed);
}

// The ticks just ask for a new text, while the stopwatch decides what it says. Late or dropped
// ticks therefore do not make the clock slow.
void InfoPanel::OnTimer(wxTimerEvent&)
{
    if (total < 0) {
        timer->Stop();
        return;
    }
    // A tick that comes late may find the time already past the end: the clock stops at zero
    // all the same, and never shows a negative time.
    const long elapsed = stopwatch.Time() / 1000;
    if (elapsed >= total) {
        SetValueText(2, Texts().DurationText(0));
        timer->Stop();
        return;
    }
    SetValueText(2, GetTimeText());
}

wxString InfoPanel::GetHeaderText() const
{
    return header ? header->GetLabel() : wxString();
}

wxString InfoPanel::GetCaptionText(int row) const
{
    // A row out of range or a label not built yet gives an empty text, so callers may ask at any
    // time.
    return row >= 0 && row < ROWS && captions[row] ? captions[row]->GetLabel() : wxString();
}

wxString InfoPanel::GetValueText(int row) const
{
    return row >= 0 && row < ROWS && values[row] ? values[row]->GetLabel() : wxString();
}

void InfoPanel::SetHeaderText(const wxString& text)
{
    if (header)
        header->SetLabel(text);
    MakeRoomForRows();
}

// Order matters: the table may first give the panel a new size, and then the rows are spread
// inside it. Under a parent that is no TablePanel the size stays and the rows share what there is.
void InfoPanel::MakeRoomForRows()
{
    if (!GetSizer())
        return;
    // A text that wraps to more lines than the panel holds: the table places its panels again.
    if (GetSizer()->GetMinSize().y > GetClientSize().y)
        if (auto* table = dynamic_cast<TablePanel*>(GetParent()))
            table->LayoutChildren();
    // The rows take their new heights inside the panel.
    Layout();
}

// Does not lay the rows out again, unlike SetValueText. The callers do so once after setting their
// captions.
void InfoPanel::SetCaptionText(int row, const wxString& text)
{
    if (row >= 0 && row < ROWS && captions[row])
        captions[row]->SetLabel(text);
}

void InfoPanel::SetValueText(int row, const wxString& text)
{
    if (row >= 0 && row < ROWS && values[row]) {
        values[row]->SetLabel(text);
        MakeRoomForRows();
    }
}

// ---- GameInfoPanel ----------------------------------------------------------------------------

bool GameInfoPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!InfoPanel::Create(parent, id, pos, size, style))
        return false;
    // The captions come first so that UpdateGUI can fit the panel to them. The values follow and
    // ask for more height themselves if they wrap.
    LoadCaptions();
    InfoPanel::UpdateGUI();
    UpdateAll();
    return true;
}

void GameInfoPanel::LoadCaptions()
{
    SetCaptionText(0, Tr("STR_DEALER_SHORT") + "/" + Tr("STR_VULNERABILITY_SHORT"));
    SetCaptionText(1, Tr("STR_CONTRACT"));
    SetCaptionText(2, Tr("STR_TRICKS"));
}

void GameInfoPanel::UpdateAll()
{
    const StringTable& texts = Texts();
    const Game* game = tableController ? tableController->GetGame() : nullptr;
    const CBoard* board = game ? game->currentBoard : nullptr;
    wxString headerText;
    wxString dealerText;
    if (board) {
        headerText = texts.ScoringTypeText(board->scoring) + wxString::Format(" %d", board->number);
        // The table's first and last board: the table parameters 13 and 14.
        if (tableController && tableController->countA > 0 && tableController->countB > 0) {
            // Counts boards within the table's own range: with first board 17 and last board 24,
            // board 19 shows as 3/8. Both limits have to be above zero, else the part in brackets
            // is left out.
            const int first = tableController->countA;
            const int lastBoard = tableController->countB;
            headerText += wxString::Format(" (%d/%d)", board->number - first + 1, lastBoard - first + 1);
        }
        dealerText = texts.ChairText(board->dealer) + " / " + texts.VulnerabilityText(board->vulnerability);
    } else if (tableController) {
        // Without a current board the header names just the table's scoring, and the dealer row
        // becomes empty.
        headerText = texts.ScoringTypeText(tableController->scoring);
    }
    SetHeaderText(headerText);
    SetValueText(0, dealerText);
    UpdateContract();
    UpdateTricks();
}

void GameInfoPanel::UpdateContract()
{
    const StringTable& texts = Texts();
    const Game* game = tableController ? tableController->GetGame() : nullptr;
    const History* history = game ? game->currentHistory : nullptr;
    // The dash stands until the auction is closed. After that the row names the contract and the
    // declarer's seat by its first letter.
    wxString text = "-";
    if (history && history->auctionClosed)
        text = wxString::Format("%s %s %s", texts.ContractText(*history, false), Tr("STR_BY").Lower(),
                                texts.ChairText(history->declarer).Left(1).Upper());
    // An unchanged text is not set again, as each setting lays the panel out anew.
    if (GetValueText(1) != text)
        SetValueText(1, text);
}

void GameInfoPanel::UpdateTricks()
{
    const Game* game = tableController ? tableController->GetGame() : nullptr;
    const History* history = game ? game->currentHistory : nullptr;
    wxString text;
    // The total comes first, then each side: 5 tricks for North-South and 3 for East-West give 8,
    // 5 and 3. The row stays empty during the auction.
    if (history && history->auctionClosed)
        text = wxString::Format("%d (%s: %d %s: %d)", history->tricksNS + history->tricksEW, Tr("STR_NS"),
                                history->tricksNS, Tr("STR_EW"), history->tricksEW);
    if (GetValueText(2) != text)
        SetValueText(2, text);
}

// ---- ScoreInfoPanel ---------------------------------------------------------------------------

bool ScoreInfoPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!InfoPanel::Create(parent, id, pos, size, style))
        return false;
    LoadCaptions();
    // Just the captions are known here; the score arrives later through UpdateScore, or the
    // competition through UpdateCompetition.
    InfoPanel::UpdateGUI();
    return true;
}

void ScoreInfoPanel::LoadCaptions()
{
    // The same three rows serve two purposes, so the captions have to follow the mode. In the
    // other mode, scoring 1 is the kind that UpdateScore shows in percent, hence the caption for
    // an average.
    if (tournamentMode) {
        SetCaptionText(0, Tr("STR_SCORE"));
        SetCaptionText(1, Tr("STR_ROUND"));
        SetCaptionText(2, Tr("STR_DURATION"));
    } else {
        SetCaptionText(0, Tr("STR_PLAYED"));
        SetCaptionText(1, tableController && tableController->scoring == 1 ? Tr("STR_AVERAGE") : Tr("STR_SCORE"));
        SetCaptionText(2, Tr("STR_LAST"));
    }
    Layout();
}

void ScoreInfoPanel::SetTournamentMode(bool on)
{
    if (on == tournamentMode)
        return;
    tournamentMode = on;
    // The values still belong to the former mode until UpdateScore or UpdateCompetition fills
    // them.
    LoadCaptions();
}

void ScoreInfoPanel::UpdateScore(int newPlayed, int newNorthSouth, int newEastWest, int newAverage, int newLast)
{
    if (tournamentMode)
        return;
    // A negative count means no new numbers: the kept ones are shown again, for example when the
    // seat or the texts have changed.
    if (newPlayed >= 0) {
        played = newPlayed;
        northSouth = newNorthSouth;
        eastWest = newEastWest;
        average = newAverage;
        last = newLast;
    }
    const StringTable& texts = Texts();
    // An empty table stands in when there is no controller, so the code below can read its fields
    // without asking each time. It has to live as long as the reference to it.
    const Table noTable;
    const Table& table = tableController ? static_cast<const Table&>(*tableController) : noTable;
    const User* me = ModelOwnUser();
    const Chair ownSeat = me ? me->seat : CHAIR_NONE;
    Chair reference = ownSeat;
    // A spectator has no side, so the score is shown from the chair the table is viewed from.
    if (ownSeat == CHAIR_SPECTATOR)
        reference = tableController ? tableController->GetViewChair() : CHAIR_NONE;
    const bool eastWestSeat = reference == CHAIR_EAST || reference == CHAIR_WEST;
    const int activity = CurrentActivityType();

    wxString headerText = table.host; // a table is named after its host
    // Mode, class, level range and undo are named just outside tournaments and vugraphs. A
    // carousel table shows its kind instead; the plus or minus at the end tells whether undo is
    // allowed.
    if (activity != ACTIVITY_TOURNAMENT && activity != ACTIVITY_VUGRAPH) {
        if (table.isCarousel)
            headerText += wxString::Format(" (%s)", Tr("STR_CAROUSEL_TABLE"));
        else
            headerText += wxString::Format(" (%s/%s %d-%d F5%s)", texts.LevelText(table.mode),
                                           texts.TableColourText(table.ccClass), table.levelFrom, table.levelTo,
                                           table.undoAllowed ? "+" : "-");
    }
    const wxString playedText = wxString::Format("%d", played);
    wxString row3;
    wxString row4;
    // A seated player in a team match sees no running score. The kept points are set to zero as
    // well, not merely left out of the text.
    if (activity == ACTIVITY_TEAMS && ownSeat.isPlayer()) {
        northSouth = 0;
        eastWest = 0;
        row3 = row4 = Tr("STR_NA");
    } else if (table.scoring == 1) {
        // The value -1 for North-South means that there is no result yet.
        if (northSouth == -1) {
            row3 = row4 = "-";
        } else {
            int shownAverage = average;
            int shownLast = last;
            // The numbers are hundredths of a percent for North-South, and the other side has the
            // rest up to 10000. A value of 5625 shows as 56.25% for North and as 10000 - 5625 =
            // 4375, or 43.75%, for East.
            if (eastWestSeat) {
                shownAverage = 10000 - shownAverage;
                shownLast = 10000 - shownLast;
            }
            row3 = texts.DecimalText(shownAverage / 100.0f, 2) + "%";
            row4 = texts.DecimalText(shownLast / 100.0f, 2) + "%";
        }
    } else {
        int shownAverage = average;
        int shownLast = last;
        int ours = 0;
        int theirs = 0;
        if (northSouth == -1) {
            northSouth = 0;
            eastWest = 0;
            shownAverage = 0;
            shownLast = 0;
            row4 = "-";
        } else if (eastWestSeat) {
            // Average and last result are kept from North-South's view, so East and West see them
            // with the sign turned: 420 becomes -420. The points are kept for each side and just
            // change places.
            ours = eastWest;
            theirs = northSouth;
            shownAverage = -shownAverage;
            shownLast = -shownLast;
        } else {
            ours = northSouth;
            theirs = eastWest;
        }
        // Still empty means that there is a result, since the case without one has put a dash
        // here.
        if (row4.empty()) {
            row4 = wxString::Format("%s%d ", shownLast > 0 ? "+" : "", shownLast);
            // The average is kept in hundredths: 350 shows as 3.50 with a plus sign before it.
            if (activity == ACTIVITY_COMPETITION)
                row4 += wxString::Format("(%s: %s%s)", Tr("STR_AVERAGE_SHORT"), shownAverage > 0 ? "+" : "",
                                         texts.DecimalText(shownAverage / 100.0f, 2));
        }
        const bool player = reference.isPlayer();
        const wxString first = (player ? Tr("STR_WE") : Tr("STR_NS")) + ": ";
        const wxString second = (player ? Tr("STR_THEY") : Tr("STR_EW")) + ": ";
        // The row starts with the lead and then gives both totals: 12 against 7 shows +5, then 12
        // and 7. A negative number brings its own sign, so just the plus is added by hand.
        const int difference = ours - theirs;
        row3 =
            wxString::Format("%s%d", difference > 0 ? "+" : "", difference) +
            wxString::Format(" (%s %s)", first + wxString::Format("%d", ours), second + wxString::Format("%d", theirs));
    }
    SetHeaderText(headerText);
    SetValueText(0, playedText);
    SetValueText(1, row3);
    SetValueText(2, row4);
}

void ScoreInfoPanel::UpdateCompetition(const Tournament& tournament)
{
    const StringTable& texts = Texts();
    const wxString name = tableController ? tableController->host : wxString();
    SetHeaderText(Tr("STR_TABLE") + " " + name);
    wxString scoring = Tr("STR_SCORING_FULL");
    // Puts the name of the scoring into the placeholder of the translated sentence.
    ReplaceArgs(scoring, texts.ScoringTypeText(tournament.scoring));
    SetValueText(0, wxString::Format("%s - %s", texts.CompetitionTypeText(tournament.kind), scoring));
    // In round 2 of 5 with 4 boards each, the row reads 2/5 and then x4 with the word for boards.
    SetValueText(1, wxString::Format("%s (x%d %s)", wxString::Format("%d/%d", tournament.valueA, tournament.rounds),
                                     tournament.boardsPerRound, Tr("STR_BOARDS"))); // valueA: the current round
    // A running countdown writes into this same row, so it is cleared just when none is running.
    if (!IsCountdownRunning())
        SetValueText(2, wxString());
}
