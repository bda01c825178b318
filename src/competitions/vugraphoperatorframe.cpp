/*
 * Gives an operator one window to start boards, record room results, name players and teams and
 * control the match. Button handlers check MayOperate, read the controls and send a command
 * through g_serverCommand; they do not change the model themselves. Results come back through
 * OnHistoryResult, which reloads the room fields if they show that board and room. LoadRoomResult
 * turns a stored result into list positions and ReadResult turns them back, so both depend on the
 * entry order set in CreateControls. The ids of the result on show are kept for OnErase.
 */
#include "competitions/vugraphoperatorframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <exception>

#include "model/cboard.h"
#include "model/chair.h"
#include "model/duplicatescore.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/servercommand.h"
#include "settings/errors.h"
#include "settingsui/windowgeometry.h"
#include "table/tablecontroller.h"
#include "widgets/framesetup.h"
#include "widgets/messagedialog.h"
#include "widgets/spinfield.h"

wxIMPLEMENT_CLASS(VugraphOperatorFrame, kestro::widgets::FrameBase);

// The controls sit inside boxes and panes, not directly in the frame, but command events travel up
// through the parents, so the table catches them here by id.
wxBEGIN_EVENT_TABLE(VugraphOperatorFrame, kestro::widgets::FrameBase)
    EVT_MOVE(VugraphOperatorFrame::OnMove)
    EVT_CLOSE(VugraphOperatorFrame::OnClose)
    EVT_BUTTON(ID_START, VugraphOperatorFrame::OnStartBoard)
    EVT_BUTTON(ID_CANCEL, VugraphOperatorFrame::OnCancelBoard)
    EVT_SPINCTRL(ID_ROOM_BOARD, VugraphOperatorFrame::OnRoomBoardChanged)
    EVT_CHECKBOX(ID_CLOSED_TABLE, VugraphOperatorFrame::OnRoomChanged)
    EVT_CHOICE(ID_CONTRACT, VugraphOperatorFrame::OnContractSelected)
    EVT_BUTTON(ID_CALCULATE, VugraphOperatorFrame::OnCalculate)
    EVT_BUTTON(ID_ERASE, VugraphOperatorFrame::OnErase)
    EVT_BUTTON(ID_UPDATE_RESULT, VugraphOperatorFrame::OnUpdateResult)
    EVT_BUTTON(ID_UPDATE_PLAYERS, VugraphOperatorFrame::OnUpdatePlayers)
    EVT_BUTTON(ID_UPDATE_TEAMS, VugraphOperatorFrame::OnUpdateTeamNames)
    EVT_BUTTON(ID_UPDATE_CARRYOVER, VugraphOperatorFrame::OnSetCarryOver)
    EVT_BUTTON(ID_SET_TIME, VugraphOperatorFrame::OnSetTime)
    EVT_BUTTON(ID_CLEAR_TIMER, VugraphOperatorFrame::OnClearTimer)
    EVT_BUTTON(ID_RESTART, VugraphOperatorFrame::OnRestartMatch)
    EVT_BUTTON(ID_FINISH, VugraphOperatorFrame::OnFinishMatch)
wxEND_EVENT_TABLE()

namespace {

// Button bits for Message. They are combined with | to offer several buttons, and the answer is
// compared with a single one of them.
const int kMessageYes = 2;
const int kMessageOk = 4;
const int kMessageNo = 8;

const char* const kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Applies to typing only: OnPlayerNameChar checks it, while names set through SetPlayer or picked
// from the list do not pass through there.
const size_t kMaxTypedName = 8;

// A whole decimal number: an optional sign and digits, nothing else.
bool ReadWholeNumber(const wxString& text, int& value)
{
    // On failure value is left untouched. "-5" and "+5" are accepted; an empty text, a lone sign
    // and "5 " are not.
    if (text.empty())
        return false;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    // ToLong alone would let leading blanks through, so every character after the sign is checked
    // first.
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    // ToLong fails when the number does not fit a long. The comparison with the int limits matters
    // where long is wider, as with "3000000000".
    long number = 0;
    if (!text.ToLong(&number) || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

wxString Number(long value)
{
    return wxString::Format("%ld", value);
}

} // namespace

VugraphOperatorFrame::VugraphOperatorFrame() = default;

VugraphOperatorFrame::VugraphOperatorFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool VugraphOperatorFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // From here on the controls must exist: FitToContents and the focus call use them without
    // checking.
    if (!CreateFittedFrame(parent, id, title, pos, size, style))
        return false;
    Centre(wxBOTH);
    SetName("VugraphOperatorFrame");
    RestoreWindowGeometry(this);
    SetTitle("Vugraph");
    // Runs after the geometry is restored, so the final size follows from the contents, whatever
    // size was restored.
    FitToContents();
    m_board->SetFocus();
    return true;
}

void VugraphOperatorFrame::CreateControls()
{
    auto* panel = kestro::widgets::AddFramePanel(*this, ID_PANEL, wxTAB_TRAVERSAL, 1);
    wxSizer* panelSizer = panel->GetSizer();

    // Labels and fields at least as wide as given, and never narrower than their text.
    auto label = [this](wxWindow* parent, const wxString& text, int width = -1) {
        auto* made = new wxStaticText(parent, wxID_STATIC, text);
        // Only labels with a given width are recorded in minimumWidths. FitToContents later widens
        // those whose text needs more than that in the current font.
        if (width > 0)
            minimumWidths.push_back({made, width, text});
        return made;
    };
    auto field = [this](wxWindow* parent, int id, const wxString& value, int width, int maxLength,
                        const wxString& sample, long style = 0) {
        // The sample is the text the field must have room for, which is not its starting value:
        // "WWW" stands for the widest three-letter short name. FitToContents measures it.
        auto* made = new wxTextCtrl(parent, id, value, wxDefaultPosition, wxSize(width, -1), style);
        made->SetMaxLength(maxLength);
        minimumWidths.push_back({made, width, sample});
        return made;
    };
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    // A group in a box across the sizer it goes into; the group's controls are the box's children.
    auto group = [](wxSizer* into, int orient, wxWindow* parent, const wxString& caption, int proportion = 0) {
        auto* box = new wxStaticBoxSizer(orient, parent, caption);
        into->Add(box, proportion, wxEXPAND | wxALL, 5);
        return box;
    };
    // A row of controls across a group.
    auto row = [](wxSizer* box) {
        auto* made = new wxBoxSizer(wxHORIZONTAL);
        box->Add(made, 0, wxEXPAND);
        return made;
    };
    // A row that starts with a board number: its caption, the field and a gap.
    auto boardRow = [&](wxStaticBoxSizer* box, int id, wxSpinCtrl*& number) {
        // The number field is handed back through the reference, so the same helper fills m_board
        // and m_roomBoard. Its range starts at 1, which leaves 0 free for OnCancelBoard.
        wxWindow* parent = box->GetStaticBox();
        auto* made = row(box);
        made->Add(label(parent, "Board nr:", 80), 0, flags, 5);
        // As wide as the toolkit needs for the largest number and the two buttons: narrower, it draws
        // neither button.
        number = new wxSpinCtrl(parent, id, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 2147483647, 1);
        made->Add(number, 0, flags, 5);
        made->Add(5, 5, 0, flags, 5);
        return made;
    };
    // A pane that opens and closes, its contents in a vertical sizer.
    auto pane = [&](int id, const wxString& caption, wxCollapsiblePane*& made) {
        // wxCP_NO_TLW_RESIZE stops the pane from resizing the frame by itself. The handler bound
        // at the end of CreateControls does it through FitToContents instead.
        made = new wxCollapsiblePane(panel, id, caption, wxDefaultPosition, wxDefaultSize,
                                     wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE);
        panelSizer->Add(made, 0, wxEXPAND | wxALL, 5);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        made->GetPane()->SetSizer(sizer);
        return sizer;
    };

    // Board
    auto* boardBox = group(panelSizer, wxVERTICAL, panel, "Board");
    wxWindow* boardParent = boardBox->GetStaticBox();
    auto* boardRow1 = boardRow(boardBox, ID_BOARD, m_board);
    m_start = new wxButton(boardParent, ID_START, "&Start");
    boardRow1->Add(m_start, 0, flags, 5);
    m_cancel = new wxButton(boardParent, ID_CANCEL, "&Cancel");
    boardRow1->Add(m_cancel, 0, flags, 5);

    // Room result
    auto* roomBox = group(panelSizer, wxVERTICAL, panel, "Room result");
    wxWindow* roomParent = roomBox->GetStaticBox();
    auto* row1 = boardRow(roomBox, ID_ROOM_BOARD, m_roomBoard);
    m_closedTable = new wxCheckBox(roomParent, ID_CLOSED_TABLE, "Closed &table");
    m_closedTable->SetValue(true);
    row1->Add(m_closedTable, 0, flags, 5);

    auto* row2 = row(roomBox);
    row2->Add(label(roomParent, "Contract:", 80), 0, flags, 5);
    // Entry 0 is PASS and the contracts follow by level, five strains each, so an entry is (level
    // - 1) * 5 + strain with strains counted from 1: 1C is 1, 3NT is 15, 7NT is 35. LoadRoomResult
    // and ReadResult calculate with this order, so it cannot change without them.
    wxArrayString contracts;
    contracts.Add("PASS");
    const char* const strains[] = {"C", "D", "H", "S", "NT"};
    for (int level = 1; level <= 7; ++level)
        for (const char* strain : strains)
            contracts.Add(wxString::Format("%d%s", level, strain));
    m_contract = new wxChoice(roomParent, ID_CONTRACT, wxDefaultPosition, wxDefaultSize, contracts);
    row2->Add(m_contract, 0, flags, 5);
    // The position is the seat's number, 0 for North round to 3 for West, and is used directly as
    // the declarer.
    wxArrayString seats;
    for (const char* seat : {"N", "E", "S", "W"})
        seats.Add(seat);
    m_declarer = new wxChoice(roomParent, ID_DECLARER, wxDefaultPosition, wxDefaultSize, seats);
    m_declarer->Disable();
    row2->Add(m_declarer, 0, flags, 5);
    // The position plus 1 is the penalty value sent to the server: 1 undoubled, 2 doubled, 3
    // redoubled.
    wxArrayString doublings;
    for (const char* doubling : {"-", "X", "XX"})
        doublings.Add(doubling);
    m_doubling = new wxChoice(roomParent, ID_DOUBLING, wxDefaultPosition, wxDefaultSize, doublings);
    m_doubling->Disable();
    row2->Add(m_doubling, 0, flags, 5);
    // Twenty entries from +6 at 0, through C (just made) at 6, to -13 at 19. Tricks taken are
    // level + 12 minus the entry, so 3NT with C gives 3 + 12 - 6 = 9.
    wxArrayString results;
    for (int over = 6; over >= 1; --over)
        results.Add(wxString::Format("+%d", over));
    results.Add("C");
    for (int down = 1; down <= 13; ++down)
        results.Add(wxString::Format("-%d", down));
    m_result = new wxChoice(roomParent, ID_RESULT, wxDefaultPosition, wxDefaultSize, results);
    m_result->Disable();
    row2->Add(m_result, 0, flags, 5);

    auto* row3 = row(roomBox);
    row3->Add(label(roomParent, "Score (N/S):", 80), 0, flags, 5);
    m_score = new wxTextCtrl(roomParent, ID_SCORE, wxEmptyString);
    row3->Add(m_score, 0, flags, 5);
    row3->Add(5, 5, 0, flags, 5);
    m_calculate = new wxButton(roomParent, ID_CALCULATE, "&Calculate");
    row3->Add(m_calculate, 0, flags, 5);

    auto* row4 = row(roomBox);
    row4->Add(label(roomParent, "Lead:", 80), 0, flags, 5);
    // Entry 0 means no lead; 1 to 52 run from the two of clubs to the ace of spades. Card indexes
    // run the other way, so both conversions use 53 minus the entry: the two of clubs is card 52,
    // the ace of spades card 1.
    wxArrayString leads;
    leads.Add("-");
    const char suits[] = {'C', 'D', 'H', 'S'};
    const char ranks[] = {'2', '3', '4', '5', '6', '7', '8', '9', 'T', 'J', 'Q', 'K', 'A'};
    for (char suit : suits)
        for (char rank : ranks)
            leads.Add(wxString(suit) + wxString(rank));
    m_lead = new wxChoice(roomParent, ID_LEAD, wxDefaultPosition, wxDefaultSize, leads);
    row4->Add(m_lead, 0, flags, 5);
    row4->Add(5, 5, 0, flags, 5);

    auto* row5 = row(roomBox);
    row5->AddStretchSpacer();
    m_erase = new wxButton(roomParent, ID_ERASE, "&Erase");
    m_erase->Disable();
    row5->Add(m_erase, 0, flags, 5);
    m_updateResult = new wxButton(roomParent, ID_UPDATE_RESULT, "&Update");
    row5->Add(m_updateResult, 0, flags, 5);

    // Players
    wxSizer* playersSizer = pane(ID_PLAYERS_PANE, "&Players", m_playersPane);
    auto* namesBox = group(playersSizer, wxVERTICAL, m_playersPane->GetPane(), "Player names", 1);
    wxWindow* namesParent = namesBox->GetStaticBox();
    auto combo = [&](int id) {
        return new wxComboBox(namesParent, id, wxEmptyString, wxDefaultPosition, wxSize(120, -1), 0, nullptr,
                              wxCB_DROPDOWN);
    };
    auto* northRow = row(namesBox);
    northRow->AddStretchSpacer();
    m_north = combo(ID_NORTH);
    northRow->Add(m_north, 0, flags, 5);
    northRow->AddStretchSpacer();
    auto* middleRow = row(namesBox);
    m_west = combo(ID_WEST);
    middleRow->Add(m_west, 0, flags, 5);
    middleRow->AddStretchSpacer();
    m_east = combo(ID_EAST);
    middleRow->Add(m_east, 0, flags, 5);
    auto* southRow = row(namesBox);
    southRow->AddStretchSpacer();
    m_south = combo(ID_SOUTH);
    southRow->Add(m_south, 0, flags, 5);
    southRow->AddStretchSpacer();
    auto* playersButtons = row(namesBox);
    playersButtons->AddStretchSpacer();
    m_updatePlayers = new wxButton(namesParent, ID_UPDATE_PLAYERS, "Update");
    playersButtons->Add(m_updatePlayers, 0, flags, 5);
    // Indexed by seat number, North, East, South, West, which is not the order in which the fields
    // were laid out. SetPlayer, Show and OnUpdatePlayers rely on it.
    playerFields[0] = m_north;
    playerFields[1] = m_east;
    playerFields[2] = m_south;
    playerFields[3] = m_west;

    // Match
    wxSizer* matchSizer = pane(ID_MATCH_PANE, "&Match", m_matchPane);
    wxWindow* matchWindow = m_matchPane->GetPane();

    auto* teamsBox = group(matchSizer, wxVERTICAL, matchWindow, "Team names");
    wxWindow* teamsParent = teamsBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->AddGrowableCol(2);
    teamsBox->Add(grid, 0, wxEXPAND);
    // Fills the empty corner above the row captions. The grid has three columns and takes its
    // cells in order, so the two spacers before the Update button likewise push it under the name
    // column.
    grid->AddSpacer(5);
    grid->Add(label(teamsParent, "Short"), 0, flags, 5);
    grid->Add(label(teamsParent, "Name"), 0, flags, 5);
    grid->Add(label(teamsParent, "Home"), 0, flags, 5);
    m_homeShort = field(teamsParent, ID_HOME_SHORT, "Tm1", 40, 3, "WWW");
    grid->Add(m_homeShort, 0, flags, 5);
    m_homeName = new wxTextCtrl(teamsParent, ID_HOME_NAME, "Team 1");
    m_homeName->SetMaxLength(30);
    grid->Add(m_homeName, 0, flags | wxEXPAND, 5);
    grid->Add(label(teamsParent, "Away"), 0, flags, 5);
    m_awayShort = field(teamsParent, ID_AWAY_SHORT, "Tm2", 40, 3, "WWW");
    grid->Add(m_awayShort, 0, flags, 5);
    m_awayName = new wxTextCtrl(teamsParent, ID_AWAY_NAME, "Team 2");
    m_awayName->SetMaxLength(30);
    grid->Add(m_awayName, 0, flags | wxEXPAND, 5);
    grid->AddSpacer(5);
    grid->AddSpacer(5);
    m_updateTeams = new wxButton(teamsParent, ID_UPDATE_TEAMS, "Update");
    grid->Add(m_updateTeams, 0, wxALL | wxALIGN_RIGHT, 5);

    auto* carryBox = group(matchSizer, wxHORIZONTAL, matchWindow, "Carry-over");
    wxWindow* carryParent = carryBox->GetStaticBox();
    carryBox->Add(label(carryParent, "Home / Visitor", 80), 0, flags, 5);
    m_homeCarryOver = field(carryParent, ID_HOME_CARRYOVER, "0", 30, 3, "-00", wxTE_RIGHT);
    carryBox->Add(m_homeCarryOver, 0, flags, 5);
    carryBox->Add(label(carryParent, "/"), 0, flags, 5);
    m_visitorCarryOver = field(carryParent, ID_VISITOR_CARRYOVER, "0", 30, 3, "-00", wxTE_RIGHT);
    carryBox->Add(m_visitorCarryOver, 0, flags, 5);
    carryBox->Add(label(carryParent, "IMP"), 0, flags, 5);
    carryBox->AddStretchSpacer();
    m_updateCarryOver = new wxButton(carryParent, ID_UPDATE_CARRYOVER, "Update");
    carryBox->Add(m_updateCarryOver, 0, flags, 5);

    auto* controlBox = group(matchSizer, wxVERTICAL, matchWindow, "Match control");
    wxWindow* controlParent = controlBox->GetStaticBox();
    auto* timeRow = row(controlBox);
    timeRow->Add(label(controlParent, "Start time:", 80), 0, flags, 5);
    m_startTime = field(controlParent, ID_START_TIME, "00:00", 50, 5, "00:000", wxTE_RIGHT);
    timeRow->Add(m_startTime, 0, flags, 5);
    timeRow->Add(5, 5, 0, flags, 5);
    m_setTime = new wxButton(controlParent, ID_SET_TIME, "Set &time");
    timeRow->Add(m_setTime, 0, flags, 5);
    m_clearTimer = new wxButton(controlParent, ID_CLEAR_TIMER, "Clear timer");
    timeRow->Add(m_clearTimer, 0, flags, 5);
    controlBox->Add(new wxStaticLine(controlParent, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    auto* matchButtons = row(controlBox);
    matchButtons->AddStretchSpacer();
    m_restart = new wxButton(controlParent, ID_RESTART, "&Restart Match");
    // Stays hidden until SetDebugMode(true) shows it.
    m_restart->Hide();
    matchButtons->Add(m_restart, 0, flags, 5);
    m_finish = new wxButton(controlParent, ID_FINISH, "&Finish Match");
    matchButtons->Add(m_finish, 0, flags, 5);

    // Focus and key events do not travel up to the parent as command events do, so an entry in the
    // frame's event table would not see them. They are bound on each control.
    m_roomBoard->Bind(wxEVT_KILL_FOCUS, &VugraphOperatorFrame::OnRoomBoardKillFocus, this);
    for (wxComboBox* field : playerFields) {
        field->Bind(wxEVT_CHAR, &VugraphOperatorFrame::OnPlayerNameChar, this);
        field->Bind(wxEVT_SET_FOCUS, &VugraphOperatorFrame::OnTextSetFocus, this);
    }
    for (wxTextCtrl* field :
         {m_score, m_homeShort, m_homeName, m_awayShort, m_awayName, m_homeCarryOver, m_visitorCarryOver, m_startTime})
        field->Bind(wxEVT_SET_FOCUS, &VugraphOperatorFrame::OnTextSetFocus, this);
    // A pane opened or closed changes the frame's size.
    for (wxCollapsiblePane* pane : {m_playersPane, m_matchPane})
        pane->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [this](wxCollapsiblePaneEvent&) { FitToContents(); });
}

namespace {

// Sizes measured before the font reached a control are measured again.
void InvalidateBestSizes(wxWindow* window)
{
    // Goes down through the boxes and panes, since their own best sizes are worked out from the
    // controls inside them.
    for (wxWindow* child : window->GetChildren()) {
        child->InvalidateBestSize();
        InvalidateBestSizes(child);
    }
}

} // namespace

void VugraphOperatorFrame::FitToContents()
{
    InvalidateBestSizes(this);
    // The given width is a lower bound: a label asked for 80 whose text measures 95 gets 95.
    for (const MinimumWidth& entry : minimumWidths) {
        // A text field's frame and margins come on top of its text.
        const int margin = dynamic_cast<wxStaticText*>(entry.window) ? 0 : 32;
        const int text = entry.window->GetTextExtent(entry.sample).GetWidth() + margin;
        entry.window->SetMinSize(wxSize(std::max(entry.width, text), -1));
    }
    // Room for the largest board number and the field's buttons from the start: given less when the
    // console first shows, the toolkit draws neither button and complains.
    for (wxSpinCtrl* number : {m_board, m_roomBoard})
        number->SetMinSize(wxSize(kestro::widgets::NumberFieldWidth(*number, Number(number->GetMax())), -1));
    // Drops the minimum size left by the previous fit. With it still in force the frame could not
    // shrink after a pane is closed.
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
    Layout();
    // Resizes the frame to what the sizer needs and makes that size its new minimum.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void VugraphOperatorFrame::SetDebugMode(bool debug)
{
    // The button does not exist before Create has run, and then there is nothing to show or fit.
    // Showing or hiding it changes the space needed, hence the fit afterwards.
    if (!m_restart)
        return;
    m_restart->Show(debug);
    FitToContents();
}

// ---- rights and the table ----

bool VugraphOperatorFrame::MayOperate() const
{
    // False while no own user is known. The buttons are not disabled for members without the
    // right, so each handler that sends something asks this first.
    const User* me = ModelOwnUser();
    return me && (me->isOperator || me->privilegeLevel >= PRIVILEGE_SUPERVISOR);
}

// 0 while the operator is at no table: in an activity's lobby the controller holds the lobby's
// number, which is no table the server could deal at.
int VugraphOperatorFrame::CurrentTableId() const
{
    // Callers take 0 to mean that there is no table and send nothing.
    const User* me = ModelOwnUser();
    if (!tableController || !me || !IsAtTable(me->locationState))
        return 0;
    return tableController->id;
}

// Lets the main window show the message if the parent is one; otherwise the message gets this
// frame as its parent. Returns the button pressed as one of the kMessage bits.
int VugraphOperatorFrame::Message(const wxString& text, const wxString& caption, int buttons, int defaults)
{
    if (auto* main = dynamic_cast<MainWindowReactions*>(GetParent()))
        return main->ShowMessage(text, caption, buttons, defaults);
    return ::ShowMessage(text, caption, buttons, this, defaults);
}

// ---- showing and the fields the main window sets ----

bool VugraphOperatorFrame::Show(bool show)
{
    if (show && tableController) {
        // Offers the name of the player at the table in each seat's list, or "-" if the seat has
        // none. A list that already has an entry is skipped, so hiding and showing the window adds
        // no duplicates; Reset empties the lists, and the next Show fills them anew. The text in
        // the field itself is not changed.
        for (int seat = 0; seat < 4; ++seat) {
            if (playerFields[seat]->GetCount() > 0)
                continue;
            const wxString name = tableController->GetPlayerName(Chair(seat));
            playerFields[seat]->Append(name.empty() ? wxString("-") : name);
        }
    }
    // The main window's font reaches the controls after they were fitted: fitted again before the
    // window first shows, or a board number's spin control is squeezed below the width its buttons
    // need and the toolkit draws neither.
    if (show && !shownOnce) {
        shownOnce = true;
        FitToContents();
    }
    return FrameBase::Show(show);
}

void VugraphOperatorFrame::SetPlayer(const Chair& seat, const wxString& name)
{
    // The seat value is used as an index, so anything that is not one of the four players is
    // dropped here. The second check covers a call before the controls exist.
    if (!seat.isPlayer() || !playerFields[seat.value])
        return;
    playerFields[seat.value]->ChangeValue(name);
}

void VugraphOperatorFrame::SetTeamNames(const TeamNames& names)
{
    // ChangeValue raises no text event. The maximum lengths limit only what the operator types, so
    // a longer name set from here is kept whole.
    m_homeShort->ChangeValue(names.homeShortName);
    m_homeName->ChangeValue(names.homeName);
    m_awayShort->ChangeValue(names.awayShortName);
    m_awayName->ChangeValue(names.awayName);
}

void VugraphOperatorFrame::SetCarryOver(int home, int visitor)
{
    m_homeCarryOver->ChangeValue(wxString::Format("%d", home));
    m_visitorCarryOver->ChangeValue(wxString::Format("%d", visitor));
}

void VugraphOperatorFrame::Reset()
{
    // Setting the spin and check boxes from code raises no event, so LoadRoomResult does not run
    // and the shown ids have to be cleared by hand. Without that OnErase could still address the
    // old result.
    shownBoardNumber = 1;
    shownHistoryId = -1;
    shownBoardId = -1;
    m_erase->Disable();
    m_board->SetValue(1);
    m_roomBoard->SetValue(1);
    m_closedTable->SetValue(true);
    for (wxChoice* choice : {m_contract, m_declarer, m_doubling, m_result, m_lead})
        choice->SetSelection(wxNOT_FOUND);
    m_score->ChangeValue(wxString());
    for (wxComboBox* field : playerFields) {
        // Emptying the list keeps the typed text.
        const wxString text = field->GetValue();
        field->Clear();
        field->ChangeValue(text);
    }
}

// ---- the room result ----

void VugraphOperatorFrame::EnableResultChoices()
{
    // Entry 0 is PASS and no selection is -1. Neither has a declarer, doubling or result to
    // choose.
    const bool contract = m_contract->GetSelection() > 0;
    m_declarer->Enable(contract);
    m_doubling->Enable(contract);
    m_result->Enable(contract);
}

// Clears the result but leaves the board number and the room as chosen. Both ids go back to -1,
// which OnErase refuses, even if LoadRoomResult had already found the board.
void VugraphOperatorFrame::ShowEmptyResult()
{
    shownBoardId = -1;
    shownHistoryId = -1;
    m_erase->Disable();
    for (wxChoice* choice : {m_contract, m_declarer, m_doubling, m_result, m_lead})
        choice->SetSelection(wxNOT_FOUND);
    m_score->ChangeValue(wxString());
    EnableResultChoices();
}

void VugraphOperatorFrame::LoadRoomResult()
{
    try {
        // Noted before anything is looked up, so that OnRoomBoardKillFocus does not load again for
        // a board that turned out to have no result.
        shownBoardNumber = m_roomBoard->GetValue();
        Game* game = tableController ? tableController->GetGame() : nullptr;
        CBoard* board = game ? game->FindBoardByNumber(shownBoardNumber) : nullptr;
        if (!board) {
            ShowEmptyResult();
            return;
        }
        shownBoardId = board->id;
        // The check box picks the room: the first history flagged as closed room if ticked,
        // otherwise the first one without the flag.
        const History* history =
            m_closedTable->GetValue() ? board->FirstFlaggedHistory() : board->FirstUnflaggedHistory();
        if (!history) {
            ShowEmptyResult();
            return;
        }
        shownHistoryId = history->id;
        m_erase->Enable();
        // An entry outside the list clears the selection. This covers values with no counterpart
        // in the list, such as a penalty of 0, which gives -1.
        auto select = [](wxChoice* choice, int entry) {
            choice->SetSelection(entry >= 0 && entry < static_cast<int>(choice->GetCount()) ? entry : wxNOT_FOUND);
        };
        const Bid& contract = history->contract;
        if (contract.IsValid()) {
            if (contract.IsContract()) {
                // The reverse of ReadResult. For 4H made with an overtrick, level 4 and strain 3
                // give entry 20 + 3 - 5 = 18, and 11 tricks give 4 + 12 - 11 = 5, which is "+1".
                select(m_contract, contract.level * 5 + contract.strain - 5);
                select(m_declarer, history->declarer.value);
                select(m_doubling, history->penalty - 1);
                select(m_result, contract.level + 12 - history->GetDeclarerSideTricks());
            } else {
                // A board passed out.
                select(m_contract, 0);
                select(m_declarer, -1);
                select(m_doubling, -1);
                select(m_result, -1);
            }
            m_score->ChangeValue(wxString::Format("%d", history->score));
            // Index 0 means that no lead is known and maps to "-"; without this case 53 - 0 would
            // lie past the end of the list.
            const int lead = history->GetOpeningLead().GetIndex();
            select(m_lead, lead == 0 ? 0 : 53 - lead);
        } else {
            // A history without a valid contract appears as PASS with score 0 and no lead. North
            // is selected as declarer, but EnableResultChoices then disables that list.
            select(m_contract, 0);
            select(m_declarer, 0);
            select(m_doubling, -1);
            select(m_result, -1);
            m_score->ChangeValue("0");
            select(m_lead, 0);
        }
        EnableResultChoices();
    } catch (const std::exception& e) {
        ::Raise("VugraphOperatorFrame::LoadRoomResult()", e);
    }
}

// Called with a result that has arrived. Results for another board or the other room are ignored,
// so they do not overwrite what the operator is entering. For a match the fields are loaded from
// the board again, not from the history passed in.
void VugraphOperatorFrame::OnHistoryResult(const History* history)
{
    if (!history || !history->board)
        return;
    if (history->board->number != m_roomBoard->GetValue())
        return;
    if ((history->closedRoom != 0) != m_closedTable->GetValue())
        return;
    LoadRoomResult();
}

// Scores the contract for the declarer's side and turns the sign for East or West, so the result
// is always seen from North/South: East going down for -50 gives +50. Declarer is 0 to 3 from
// North clockwise, strain 1 to 5, penalty 1 to 3.
int VugraphOperatorFrame::NorthSouthScore(int boardNumber, int level, int strain, int declarer, int penalty, int tricks)
{
    const bool eastWest = declarer == 1 || declarer == 3;
    const bool northSouth = declarer == 0 || declarer == 2;
    bool vulnerable = false;
    // Vulnerability repeats every 16 boards, with board 16 falling on 0. Only the declarer's side
    // matters: board 19 counts as 3, where East/West are vulnerable, so a North contract there is
    // scored as not vulnerable. The remainders left to the default, 1, 8, 11 and 14, have neither
    // side vulnerable. Adding 16 keeps the remainder from being negative.
    switch (((boardNumber % 16) + 16) % 16) {
    case 0:
    case 3:
    case 6:
    case 9:
        vulnerable = eastWest;
        break;
    case 2:
    case 5:
    case 12:
    case 15:
        vulnerable = northSouth;
        break;
    case 4:
    case 7:
    case 10:
    case 13:
        vulnerable = true;
        break;
    default:
        break;
    }
    const int score = ComputeDuplicateScore(level, strain, tricks, vulnerable ? 1 : 0, penalty);
    return eastWest ? -score : score;
}

// Turns the selections into numbers for scoring and sending, and tells the operator why if it
// cannot. The caller must have ruled out no contract and PASS first, since the arithmetic holds
// only for entries from 1. When it returns false some outputs have already been written and must
// not be used.
bool VugraphOperatorFrame::ReadResult(int& level, int& strain, int& declarer, int& penalty, int& tricks)
{
    const int k = m_contract->GetSelection();
    // The reverse of the list order: entry 15 gives 14 / 5 + 1 = 3 and 14 % 5 + 1 = 5, which is
    // 3NT.
    level = (k - 1) / 5 + 1;
    strain = (k - 1) % 5 + 1;
    declarer = m_declarer->GetSelection();
    const int result = m_result->GetSelection();
    if (declarer < 0 || declarer > 3 || result < 0) {
        Message("Please choose the declarer and the result.", "Error", kMessageOk, kMessageOk);
        return false;
    }
    const int doubling = m_doubling->GetSelection();
    // No doubling chosen counts as undoubled, so the operator can leave that list alone.
    penalty = doubling < 0 ? 1 : doubling + 1;
    tricks = level + 12 - result;
    // The list offers the same results for each level, so some do not fit: +6 at level 3 would be
    // 15 tricks, and -13 at level 1 would be -6.
    if (tricks < 0 || tricks > 13) {
        Message("This result is not possible for the contract.", "Error", kMessageOk, kMessageOk);
        return false;
    }
    return true;
}

// Puts the North/South score into the field and returns whether it did. Without a contract it
// returns false and says nothing; a passed-out board scores 0 and needs no declarer or result.
bool VugraphOperatorFrame::CalculateScore()
{
    shownBoardNumber = m_roomBoard->GetValue();
    const int k = m_contract->GetSelection();
    if (k < 0)
        return false;
    if (k == 0) {
        m_score->ChangeValue(wxString::Format("%d", 0));
        return true;
    }
    int level = 0, strain = 0, declarer = 0, penalty = 1, tricks = 0;
    if (!ReadResult(level, strain, declarer, penalty, tricks))
        return false;
    const int score = NorthSouthScore(shownBoardNumber, level, strain, declarer, penalty, tricks);
    m_score->ChangeValue(wxString::Format("%d", score));
    return true;
}

void VugraphOperatorFrame::OnRoomBoardChanged(wxSpinEvent&)
{
    LoadRoomResult();
}

// Catches a number that was changed without being loaded. If it is the number already loaded,
// nothing happens, so merely leaving the field does not discard entries that have not been sent.
void VugraphOperatorFrame::OnRoomBoardKillFocus(wxFocusEvent& event)
{
    if (m_roomBoard->GetValue() != shownBoardNumber)
        LoadRoomResult();
    event.Skip();
}

void VugraphOperatorFrame::OnRoomChanged(wxCommandEvent& event)
{
    event.Skip();
    LoadRoomResult();
}

void VugraphOperatorFrame::OnContractSelected(wxCommandEvent& event)
{
    // Only the availability of the lists changes; the score stays as it is until it is calculated,
    // typed or loaded.
    EnableResultChoices();
    event.Skip();
}

void VugraphOperatorFrame::OnCalculate(wxCommandEvent&)
{
    CalculateScore();
}

void VugraphOperatorFrame::OnUpdateResult(wxCommandEvent&)
{
    if (!MayOperate() || !g_serverCommand)
        return;
    const int k = m_contract->GetSelection();
    if (k < 0)
        return;
    const int boardNumber = m_roomBoard->GetValue();
    const bool closed = m_closedTable->GetValue();
    // A passed-out board is sent with an empty bid and card and score 0, whatever stands in the
    // score field.
    if (k == 0) {
        g_serverCommand->VugraphHistoryResultSet(boardNumber, closed, Bid(), 1, 0, 0, Card(), 0);
        return;
    }
    int level = 0, strain = 0, declarer = 0, penalty = 1, tricks = 0;
    if (!ReadResult(level, strain, declarer, penalty, tricks))
        return;
    const int leadEntry = m_lead->GetSelection();
    const Card lead = leadEntry >= 1 && leadEntry <= 52 ? Card(53 - leadEntry) : Card();
    // A score in the field takes precedence and is sent as typed. Only an empty field is filled by
    // CalculateScore, and the number is then read back from the field like a typed one.
    if (m_score->GetValue().empty() && !CalculateScore())
        return;
    int score = 0;
    if (!ReadWholeNumber(m_score->GetValue(), score)) {
        Message("The score can only be a numeric value.", "Error", kMessageOk, kMessageOk);
        return;
    }
    g_serverCommand->VugraphHistoryResultSet(boardNumber, closed, Bid(level, strain), penalty, declarer, tricks, lead,
                                             score);
}

void VugraphOperatorFrame::OnErase(wxCommandEvent&)
{
    // Both are -1 unless a stored result is on show.
    if (shownBoardId <= 0 || shownHistoryId <= 0)
        return;
    if (!MayOperate())
        return;
    // The ids are copied before asking, because a result arriving while the question is open can
    // load another history into the members. The operator's answer concerns the one on show when
    // Erase was pressed.
    const int boardId = shownBoardId, historyId = shownHistoryId;
    wxWeakRef<wxWindow> alive(this);
    const int answer =
        Message("This will erase the result permentally.\nContinue?", "Erase", kMessageYes | kMessageNo, kMessageYes);
    // The frame may be destroyed while the question is open, so the weak reference is tested
    // before going on.
    if (!alive || answer != kMessageYes || !g_serverCommand)
        return;
    g_serverCommand->HistoryErase(boardId, historyId);
}

// ---- board, players and match ----

void VugraphOperatorFrame::OnStartBoard(wxCommandEvent&)
{
    const int table = CurrentTableId();
    // ExpectReply comes last, so it is not called when one of the other checks already stops the
    // request.
    if (!MayOperate() || table == 0 || !g_serverCommand || !g_serverCommand->ExpectReply())
        return;
    g_serverCommand->NewBoard(table, m_board->GetValue());
}

void VugraphOperatorFrame::OnCancelBoard(wxCommandEvent&)
{
    const int table = CurrentTableId();
    if (!MayOperate() || table == 0 || !g_serverCommand || !g_serverCommand->ExpectReply())
        return;
    // Cancelling is a request for board 0, a number the board field cannot produce because its
    // range starts at 1.
    g_serverCommand->NewBoard(table, 0);
}

void VugraphOperatorFrame::OnUpdatePlayers(wxCommandEvent&)
{
    const int table = CurrentTableId();
    if (!MayOperate() || table == 0 || !g_serverCommand)
        return;
    // Gathered in seat order from North clockwise. All four are sent each time, including names
    // that have not changed.
    wxString names[4];
    for (int seat = 0; seat < 4; ++seat)
        names[seat] = playerFields[seat]->GetValue();
    g_serverCommand->PlayerNameChange(table, names);
}

void VugraphOperatorFrame::OnUpdateTeamNames(wxCommandEvent&)
{
    if (!MayOperate() || !g_serverCommand)
        return;
    TeamNames names;
    names.homeShortName = m_homeShort->GetValue();
    names.homeName = m_homeName->GetValue();
    names.awayShortName = m_awayShort->GetValue();
    names.awayName = m_awayName->GetValue();
    g_serverCommand->TeamNamesSet(names);
}

void VugraphOperatorFrame::OnSetCarryOver(wxCommandEvent&)
{
    if (!MayOperate())
        return;
    int home = 0, visitor = 0;
    // Both numbers must be valid before either is sent. They are sent formatted afresh, so "+07"
    // goes out as "7".
    if (!ReadWholeNumber(m_homeCarryOver->GetValue(), home) ||
        !ReadWholeNumber(m_visitorCarryOver->GetValue(), visitor)) {
        Message("Carry-over can only be a numeric value.", "Error", kMessageOk, kMessageOk);
        return;
    }
    if (g_serverCommand)
        g_serverCommand->MatchCarryoverSet(wxString::Format("%d", home), wxString::Format("%d", visitor));
}

// Seconds from now to a start given as a time of today. If it is at least a full second past,
// tomorrow's is meant and a day is added: at 23:40 a start of 00:10 is 84600 seconds back, which
// gives 1800. Less than a second past counts as 0, so pressing the button just on the start time
// does not begin a countdown of nearly a day.
long VugraphOperatorFrame::SecondsUntil(const wxDateTime& start, const wxDateTime& now)
{
    const wxLongLong difference = (start - now).GetMilliseconds();
    const long long milliseconds = difference.GetValue();
    long seconds = static_cast<long>(milliseconds / 1000);
    if (milliseconds < -999)
        seconds += 86400;
    return seconds;
}

void VugraphOperatorFrame::OnSetTime(wxCommandEvent&)
{
    if (!MayOperate())
        return;
    // The field holds hours and minutes, and ":00" supplies the seconds. The whole text must be
    // used up by the parser, so an entry that is a time only at its beginning is rejected.
    wxDateTime start = wxDateTime::Now();
    const wxString text = m_startTime->GetValue() + ":00";
    wxString::const_iterator end;
    if (!start.ParseTime(text, &end) || end != text.end()) {
        Message("Please enter time in correct format", "Kestrovane", kMessageOk, kMessageOk);
        return;
    }
    // UNow keeps the milliseconds that Now drops, and SecondsUntil needs them for its limit of one
    // second.
    const long seconds = SecondsUntil(start, wxDateTime::UNow());
    if (g_serverCommand)
        g_serverCommand->Timer(Number(seconds));
}

void VugraphOperatorFrame::OnClearTimer(wxCommandEvent&)
{
    if (!MayOperate())
        return;
    m_startTime->ChangeValue(wxString());
    // SecondsUntil gives no negative value for a start of today, so -1 cannot be confused with a
    // countdown.
    if (g_serverCommand)
        g_serverCommand->Timer("-1");
}

void VugraphOperatorFrame::OnRestartMatch(wxCommandEvent&)
{
    if (!MayOperate())
        return;
    // As in OnErase, the frame can go away while the question is open, and the server command is
    // looked at only after the answer.
    wxWeakRef<wxWindow> alive(this);
    const int answer =
        Message("Are you sure you want to RESTART the match?", "Warning", kMessageYes | kMessageNo, kMessageYes);
    if (alive && answer == kMessageYes && g_serverCommand)
        g_serverCommand->MatchRestart();
}

void VugraphOperatorFrame::OnFinishMatch(wxCommandEvent&)
{
    if (!MayOperate())
        return;
    wxWeakRef<wxWindow> alive(this);
    const int answer =
        Message("Are you sure you want to FINISH the match?", "Warning", kMessageYes | kMessageNo, kMessageYes);
    if (alive && answer == kMessageYes && g_serverCommand)
        g_serverCommand->MatchFinish();
}

// Filters typing in the player fields: an event that is not skipped goes no further and the
// character is not entered. Cursor keys, paging, Home, End, Delete and Backspace pass at once, so
// a full field can still be edited.
void VugraphOperatorFrame::OnPlayerNameChar(wxKeyEvent& event)
{
    if (event.IsKeyInCategory(WXK_CATEGORY_ARROW | WXK_CATEGORY_PAGING | WXK_CATEGORY_JUMP | WXK_CATEGORY_CUT)) {
        event.Skip();
        return;
    }
    const wxChar c = event.GetUnicodeKey();
    auto* field = dynamic_cast<wxComboBox*>(event.GetEventObject());
    // The length is checked before the character goes in, so a field with seven characters accepts
    // one more and one with eight accepts none.
    if (c != WXK_NONE && c != 0 && wxString(kNameCharacters).Find(wxUniChar(c)) != wxNOT_FOUND && field &&
        field->GetValue().length() < kMaxTypedName)
        event.Skip();
}

void VugraphOperatorFrame::OnTextSetFocus(wxFocusEvent& event)
{
    // Text fields and combo boxes both derive from wxTextEntry, so one handler serves both. With
    // everything selected, typing replaces the old value. Skipping the event lets the control do
    // its own focus handling.
    if (auto* text = dynamic_cast<wxTextEntry*>(event.GetEventObject()))
        text->SelectAll();
    event.Skip();
}

// ---- the frame ----

void VugraphOperatorFrame::OnMove(wxMoveEvent& event)
{
    StoreGeometryOnEvent(this, event);
}

void VugraphOperatorFrame::OnClose(wxCloseEvent& event)
{
    // A close that cannot be refused has to destroy the frame. Any other is vetoed and the window
    // only hidden, so its entries are still there when it is shown again.
    if (!event.CanVeto()) {
        Destroy();
        return;
    }
    wxWindow* parent = GetParent();
    auto* main = parent ? dynamic_cast<wxTopLevelWindow*>(parent) : nullptr;
    // While the main window is minimised the frame is not hidden, but the close is vetoed all the
    // same.
    if (!main || !main->IsIconized())
        Hide();
    event.Veto();
}
