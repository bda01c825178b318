/*
 * Collects the settings for a new table and sends them to the server. RunServeTableDialog opens
 * the dialog, and OnOk turns the controls into m_table, which is copied and served before the
 * dialog is destroyed. When the dialog opens, OnInitDialog shows the rows that fit the current
 * activity and proposes a level range from the user's own level; picking another scoring or mode
 * proposes it again. Once the user has changed a level, m_levelsEdited keeps those values and
 * SetDefaultLevels only brings them within the new limits.
 */
#include "lobby/servetabledialog.h"
#include "model/userstates.h"
#include "widgets/modalguard.h"

#include "lobby/lobbyhost.h"
#include "lobby/lobbytexts.h"
#include "model/user.h"
#include "protocol/servercommand.h"
#include "settings/config.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

using lobby::Text;

wxIMPLEMENT_DYNAMIC_CLASS(ServeTableDialog, kestro::widgets::DialogBase);

// The CC buttons have no handler here, because SetDefaultLevels looks only at the scoring and mode
// choices.
wxBEGIN_EVENT_TABLE(ServeTableDialog, kestro::widgets::DialogBase)
    EVT_INIT_DIALOG(ServeTableDialog::OnInitDialog)
    EVT_RADIOBUTTON(ServeTableDialog::ID_MATCHPOINTS, ServeTableDialog::OnRadioSelected)
    EVT_RADIOBUTTON(ServeTableDialog::ID_BUTLER, ServeTableDialog::OnRadioSelected)
    EVT_RADIOBUTTON(ServeTableDialog::ID_COMPETITION, ServeTableDialog::OnRadioSelected)
    EVT_RADIOBUTTON(ServeTableDialog::ID_RECREATIONAL, ServeTableDialog::OnRadioSelected)
    EVT_RADIOBUTTON(ServeTableDialog::ID_NOVICE_1, ServeTableDialog::OnRadioSelected)
    EVT_RADIOBUTTON(ServeTableDialog::ID_NOVICE_2, ServeTableDialog::OnRadioSelected)
    EVT_SPINCTRL(ServeTableDialog::ID_LEVEL_FROM, ServeTableDialog::OnLevelChanged)
    EVT_SPINCTRL(ServeTableDialog::ID_LEVEL_TO, ServeTableDialog::OnLevelChanged)
    EVT_BUTTON(ServeTableDialog::ID_OK, ServeTableDialog::OnOk)
    EVT_BUTTON(ServeTableDialog::ID_CANCEL, ServeTableDialog::OnCancel)
wxEND_EVENT_TABLE()

ServeLevels ProposeServeLevels(int ownLevel, int maxLevel, bool competitionRange)
{
    // A new member (level 0) or a missing maximum must not give an inverted range.
    const int m = std::max(maxLevel, 1);
    // The own level is held between 1 and the maximum: level 0 with maximum 12 gives 1, level 12
    // with maximum 9 gives 9.
    const int l = std::min(std::max(ownLevel, 1), m);
    ServeLevels levels{1, l, l, m, 1, m};
    // Three levels to each side, cut off at the ends: with maximum 12, level 5 gives 2 to 8, level
    // 2 gives 1 to 5 and level 11 gives 8 to 12.
    if (competitionRange) {
        levels.from = std::max(1, l - 3);
        levels.to = std::min(m, l + 3);
    }
    return levels;
}

ServeTableDialog::ServeTableDialog()
{
    Init();
}

ServeTableDialog::ServeTableDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void ServeTableDialog::Init()
{
    m_table.Reset();
    m_levelsEdited = false;
}

bool ServeTableDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    // Needs the controls, so it waits until CreateFittedDialog has succeeded; the texts written in
    // CreateControls only hold the place until this call.
    LoadCaptions();
    // Closed, it ends with the toolkit's cancel result; its openers serve only after OK.
    SetDialogKeys(ID_CANCEL, ID_OK, nullptr, CloseBox::ToolkitCancel);
    return true;
}

void ServeTableDialog::CreateControls()
{
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_topSizer);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    m_topSizer->Add(box, 0, wxEXPAND | wxALL, 5);
    // No gap between the rows of the grid: each control keeps its own border instead, so that a
    // hidden row (Boards for competition tables) leaves no blank line.
    auto* grid = new wxGridBagSizer(0, 8);
    // Rows and columns without a shown item would otherwise keep the sizer's default empty size.
    grid->SetEmptyCellSize(wxSize(0, 0));
    box->Add(grid, 0, wxEXPAND | wxALL, 5);
    const int flags = wxALIGN_CENTER_VERTICAL | wxALIGN_LEFT | wxTOP | wxBOTTOM;

    auto label = [this](const char* text) { return new wxStaticText(this, wxID_STATIC, text); };
    // A button made with first set opens a new group and the ones after it join that group, so the
    // order of creation decides which exclude each other: scoring, mode and CC are three separate
    // groups.
    auto radio = [this](int id, const char* text, bool first) {
        return new wxRadioButton(this, id, text, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    };
    auto spin = [this](int id, int low, int high, int value) {
        // 50 pixels hold two digits, but GTK draws its two arrow buttons beside the number: the
        // control takes the width it needs for both.
        auto* control = new wxSpinCtrl(this, id, wxString::Format("%d", value), wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, low, high, value);
        control->SetMinSize(wxSize(std::max(FromDIP(50), control->GetBestSize().x), -1));
        return control;
    };

    m_scoringLabel = label("Scoring:");
    m_matchPoints = radio(ID_MATCHPOINTS, "&MatchPoints", true);
    m_butler = radio(ID_BUTLER, "&Butler", false);
    grid->Add(m_scoringLabel, wxGBPosition(0, 0), wxDefaultSpan, flags, 1);
    grid->Add(m_matchPoints, wxGBPosition(0, 1), wxDefaultSpan, flags, 1);
    grid->Add(m_butler, wxGBPosition(0, 2), wxDefaultSpan, flags, 1);

    m_modeLabel = label("Mode:");
    m_competition = radio(ID_COMPETITION, "&Competition", true);
    m_recreational = radio(ID_RECREATIONAL, "&Recreational", false);
    m_novice1 = radio(ID_NOVICE_1, "Novice &1", false);
    m_novice2 = radio(ID_NOVICE_2, "Novice &2", false);
    grid->Add(m_modeLabel, wxGBPosition(1, 0), wxDefaultSpan, flags, 1);
    grid->Add(m_competition, wxGBPosition(1, 1), wxDefaultSpan, flags, 1);
    grid->Add(m_recreational, wxGBPosition(1, 2), wxDefaultSpan, flags, 1);
    grid->Add(m_novice1, wxGBPosition(1, 3), wxDefaultSpan, flags, 1);
    grid->Add(m_novice2, wxGBPosition(1, 4), wxDefaultSpan, flags, 1);

    m_ccLabel = label("CC:");
    m_free = radio(ID_FREE, "&Free", true);
    m_green = radio(ID_GREEN, "&Green", false);
    m_blue = radio(ID_BLUE, "&Blue", false);
    m_red = radio(ID_RED, "&Red", false);
    grid->Add(m_ccLabel, wxGBPosition(2, 0), wxDefaultSpan, flags, 1);
    grid->Add(m_free, wxGBPosition(2, 1), wxDefaultSpan, flags, 1);
    grid->Add(m_green, wxGBPosition(2, 2), wxDefaultSpan, flags, 1);
    grid->Add(m_blue, wxGBPosition(2, 3), wxDefaultSpan, flags, 1);
    grid->Add(m_red, wxGBPosition(2, 4), wxDefaultSpan, flags, 1);

    m_levelLabel = label("Level:");
    // The limits 1 to 12 and the values here serve until SetDefaultLevels puts in the proposed
    // ones.
    m_levelFrom = spin(ID_LEVEL_FROM, 1, 12, 1);
    m_toLabel = label("to");
    m_levelTo = spin(ID_LEVEL_TO, 1, 12, 9);
    auto* fromRow = new wxBoxSizer(wxHORIZONTAL);
    fromRow->Add(m_levelFrom, 0, wxALIGN_CENTER_VERTICAL);
    fromRow->Add(m_toLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    grid->Add(m_levelLabel, wxGBPosition(3, 0), wxDefaultSpan, flags, 1);
    grid->Add(fromRow, wxGBPosition(3, 1), wxDefaultSpan, flags, 1);
    grid->Add(m_levelTo, wxGBPosition(3, 2), wxDefaultSpan, flags, 1);

    m_boardsLabel = label("Boards:");
    m_boards = spin(ID_BOARDS, 6, 30, 6);
    grid->Add(m_boardsLabel, wxGBPosition(4, 0), wxDefaultSpan, flags, 1);
    grid->Add(m_boards, wxGBPosition(4, 1), wxDefaultSpan, flags, 1);

    m_optionsLabel = label("Options:");
    m_undo = new wxCheckBox(this, ID_UNDO, "&Allow undo");
    m_undo->SetValue(true);
    m_twoHalves = new wxCheckBox(this, ID_TWO_HALVES, "&Two Halves");
    m_reservedSeating = new wxCheckBox(this, ID_RESERVED_SEATING, "Reserved &seating");
    grid->Add(m_optionsLabel, wxGBPosition(5, 0), wxDefaultSpan, flags, 1);
    grid->Add(m_undo, wxGBPosition(5, 1), wxGBSpan(1, 2), flags, 1);
    grid->Add(m_twoHalves, wxGBPosition(5, 3), wxGBSpan(1, 2), flags, 1);
    grid->Add(m_reservedSeating, wxGBPosition(6, 1), wxGBSpan(1, 2), flags, 1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_topSizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer(1);
    m_ok = new wxButton(this, ID_OK, "&OK");
    m_ok->SetDefault();
    m_cancel = new wxButton(this, ID_CANCEL, "&Cancel");
    buttons->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void ServeTableDialog::LoadCaptions()
{
    SetTitle(Text("FDIALOGSERVE_TITLE"));
    m_scoringLabel->SetLabel(Text("FDIALOGSERVE_SCORINGMETHOD"));
    m_matchPoints->SetLabel(Text("FDIALOGSERVE_MATCHPOINTS"));
    m_butler->SetLabel(Text("FDIALOGSERVE_BUTLER"));
    m_modeLabel->SetLabel(Text("FDIALOGSERVE_PLAYINGMODE"));
    m_competition->SetLabel(Text("FDIALOGSERVE_COMPETITION"));
    m_recreational->SetLabel(Text("FDIALOGSERVE_RECREATIONAL"));
    m_novice1->SetLabel(Text("FDIALOGSERVE_NOVICE_1"));
    m_novice2->SetLabel(Text("FDIALOGSERVE_NOVICE_2"));
    m_ccLabel->SetLabel(Text("FDIALOGSERVE_CC"));
    m_free->SetLabel(Text("FDIALOGSERVE_CC_FREE"));
    m_green->SetLabel(Text("FDIALOGSERVE_CC_GREEN"));
    m_blue->SetLabel(Text("FDIALOGSERVE_CC_BLUE"));
    m_red->SetLabel(Text("FDIALOGSERVE_CC_RED"));
    m_levelLabel->SetLabel(Text("FDIALOGSERVE_CC_LEVEL"));
    m_toLabel->SetLabel(Text("FDIALOGSERVE_FROM_TO"));
    m_boardsLabel->SetLabel(Text("FDIALOGSERVE_BOARDS"));
    m_optionsLabel->SetLabel(Text("FDIALOGSERVE_OPTIONS"));
    m_undo->SetLabel(Text("FDIALOGSERVE_UNDO"));
    m_twoHalves->SetLabel(Text("FDIALOGSERVE_TWO_HALVES"));
    m_reservedSeating->SetLabel(Text("FDIALOGSERVE_RESERVED_SEATING"));
    m_ok->SetLabel(Text("BUTTON_OK"));
    m_cancel->SetLabel(Text("BUTTON_CANCEL"));
    Layout();
    Fit();
}

// Competition tables show scoring and mode but neither boards nor two halves; team tables show the
// reverse. Any other activity, or a missing configuration, leaves the rows' visibility as it is.
// Hiding does not clear a control: OnOk still reads its value.
void ServeTableDialog::EnableByActivity()
{
    const CConfig* config = GetConfig();
    const int type = config ? config->CurrentActivity.type : ACTIVITY_NONE;
    if (type == ACTIVITY_COMPETITION || type == ACTIVITY_TEAMS) {
        const bool competition = type == ACTIVITY_COMPETITION;
        for (wxWindow* window : std::initializer_list<wxWindow*>{m_scoringLabel, m_matchPoints, m_butler, m_modeLabel,
                                                                 m_competition, m_recreational, m_novice1, m_novice2})
            window->Show(competition);
        m_boardsLabel->Show(!competition);
        m_boards->Show(!competition);
        m_twoHalves->Show(!competition);
    }
    Layout();
    // The rows shown decide the height: the dialog shrinks for a hidden row too.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    else
        Fit();
}

// Runs at opening and again at each scoring or mode choice, so it must tell proposed levels, which
// it replaces, from edited ones, which it keeps within the new limits.
void ServeTableDialog::SetDefaultLevels()
{
    // 1 is matchpoints and 2 butler, the same codes OnOk puts in scoring; the own level and the
    // maximum are both looked up by it.
    const int method = m_matchPoints->GetValue() ? 1 : 2;
    const CConfig* config = GetConfig();
    LobbyHost* host = GetLobbyHost();
    // Without a lobby host the level is 0, which ProposeServeLevels raises to 1; without a
    // configuration the maximum is 12, the upper limit the controls start with.
    const int own = host ? host->GetOwnUser().GetLevel(method) : 0;
    const int maximum = config ? config->GetMaxLevel(method) : 12;
    // The range of three levels around the own one is for competition mode in a competition
    // activity; either alone gives the ordinary proposal.
    const bool competitionRange =
        config && config->CurrentActivity.type == ACTIVITY_COMPETITION && m_competition->GetValue();
    const ServeLevels levels = ProposeServeLevels(own, maximum, competitionRange);

    // Values outside the new limits move to the nearest one: with limits 1 to 5, an edited 7
    // becomes 5 and an edited 3 stays.
    int from = std::min(std::max(m_levelFrom->GetValue(), levels.fromMin), levels.fromMax);
    int to = std::min(std::max(m_levelTo->GetValue(), levels.toMin), levels.toMax);
    if (!m_levelsEdited) {
        from = levels.from;
        to = levels.to;
    }
    // SetRange and SetValue raise no change event, so the edited flag stays as it is.
    m_levelFrom->SetRange(levels.fromMin, levels.fromMax);
    m_levelTo->SetRange(levels.toMin, levels.toMax);
    // The values come after the ranges: set earlier, a value outside the old range would be cut to
    // it.
    m_levelFrom->SetValue(from);
    m_levelTo->SetValue(to);
}

// Called by the toolkit when the dialog is about to be shown, so the activity and levels are read
// then and not at creation.
void ServeTableDialog::OnInitDialog(wxInitDialogEvent& event)
{
    m_levelsEdited = false;
    EnableByActivity();
    SetDefaultLevels();
    event.Skip();
}

void ServeTableDialog::OnRadioSelected(wxCommandEvent& event)
{
    SetDefaultLevels();
    event.Skip();
}

void ServeTableDialog::OnLevelChanged(wxSpinEvent& event)
{
    // From now on radio choices no longer replace the levels, until the dialog is opened again.
    m_levelsEdited = true;
    event.Skip();
}

void ServeTableDialog::OnOk(wxCommandEvent&)
{
    m_table.Reset();
    m_table.scoring = m_matchPoints->GetValue() ? 1 : (m_butler->GetValue() ? 2 : 0);
    // The codes do not follow the order on screen: competition is 2 and recreational 1, then
    // novice 1 and 2 are 3 and 4; 0 means no button is set.
    m_table.mode = m_competition->GetValue()    ? 2
                   : m_recreational->GetValue() ? 1
                   : m_novice1->GetValue()      ? 3
                   : m_novice2->GetValue()      ? 4
                                                : 0;
    m_table.ccClass = m_free->GetValue()    ? 1
                      : m_green->GetValue() ? 2
                      : m_blue->GetValue()  ? 3
                      : m_red->GetValue()   ? 4
                                            : 0;
    m_table.levelFrom = m_levelFrom->GetValue();
    m_table.levelTo = m_levelTo->GetValue();
    m_table.boards = m_boards->GetValue();
    m_table.undoAllowed = m_undo->GetValue();
    m_table.twoHalves = m_twoHalves->GetValue();
    m_table.reservedSeating = m_reservedSeating->GetValue();
    m_table.label = wxString();
    EndModal(RESULT_OK);
}

void ServeTableDialog::OnCancel(wxCommandEvent&)
{
    EndModal(RESULT_CANCEL);
}

// Gives false after a cancel or close and when there is no server command; otherwise the result of
// ServeTable.
bool RunServeTableDialog(wxWindow* parent)
{
    auto* dialog = new ServeTableDialog(parent, ServeTableDialog::ID_DIALOG, "Serve table", wxDefaultPosition,
                                        wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    bool sent = false;
    if (kestro::widgets::RunModal(dialog) == ServeTableDialog::RESULT_OK && g_serverCommand) {
        const Table table = dialog->m_table;
        sent = g_serverCommand->ServeTable(table);
    }
    // Destroy and not delete: the dialog is a top-level window, and the toolkit removes it once
    // its pending events are done.
    dialog->Destroy();
    return sent;
}
