// The modal dialog in which a member chooses the parameters of a table to serve: scoring, mode,
// convention-card class, level range, boards and options. It adapts itself to the current
// activity and proposes a level range around the member's own level; the opener sends the table.
#pragma once

#include "widgets/dialogbase.h"

#include "model/table.h"

class wxBoxSizer;
class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

class ServeTableDialog : public kestro::widgets::DialogBase
{
    wxDECLARE_DYNAMIC_CLASS(ServeTableDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_DIALOG = 10141,
        ID_MATCHPOINTS = 10142,
        ID_BUTLER = 10000,
        ID_COMPETITION = 10002,
        ID_RECREATIONAL = 10003,
        ID_NOVICE_1 = 10004,
        ID_NOVICE_2 = 10001,
        ID_FREE = 10143,
        ID_GREEN = 10144,
        ID_BLUE = 10145,
        ID_RED = 10146,
        ID_LEVEL_FROM = 10147,
        ID_LEVEL_TO = 10005,
        ID_UNDO = 10148,
        ID_TWO_HALVES = 10150,
        ID_RESERVED_SEATING = 10204,
        ID_BOARDS = 10006,
        ID_OK = 10151,
        ID_CANCEL = 10152,
        RESULT_OK = 4,
        RESULT_CANCEL = 16,
    };

    ServeTableDialog();
    ServeTableDialog(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Serve table",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Serve table",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls() override;
    void LoadCaptions() override;

    void EnableByActivity();
    void SetDefaultLevels();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnRadioSelected(wxCommandEvent& event);
    void OnLevelChanged(wxSpinEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    // The served table's parameters, filled by OK.
    Table m_table;
    bool m_levelsEdited = false;

    wxBoxSizer* m_topSizer = nullptr;
    wxStaticText* m_scoringLabel = nullptr;
    wxRadioButton* m_matchPoints = nullptr;
    wxRadioButton* m_butler = nullptr;
    wxStaticText* m_modeLabel = nullptr;
    wxRadioButton* m_competition = nullptr;
    wxRadioButton* m_recreational = nullptr;
    wxRadioButton* m_novice1 = nullptr;
    wxRadioButton* m_novice2 = nullptr;
    wxStaticText* m_ccLabel = nullptr;
    wxRadioButton* m_free = nullptr;
    wxRadioButton* m_green = nullptr;
    wxRadioButton* m_blue = nullptr;
    wxRadioButton* m_red = nullptr;
    wxStaticText* m_levelLabel = nullptr;
    wxSpinCtrl* m_levelFrom = nullptr;
    wxStaticText* m_toLabel = nullptr;
    wxSpinCtrl* m_levelTo = nullptr;
    wxStaticText* m_optionsLabel = nullptr;
    wxCheckBox* m_undo = nullptr;
    wxCheckBox* m_twoHalves = nullptr;
    wxCheckBox* m_reservedSeating = nullptr;
    wxStaticText* m_boardsLabel = nullptr;
    wxSpinCtrl* m_boards = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

private:
    void Init();
};

// The proposed level range of the dialog (from, to) and the ranges of the two controls, for the
// member's level L and the method's maximum M; clamped so that no range is ever inverted.
struct ServeLevels {
    int fromMin, fromMax, toMin, toMax, from, to;
};
ServeLevels ProposeServeLevels(int ownLevel, int maxLevel, bool competitionRange);

// Hosting a table from any window: the dialog modally over parent and, after OK, the table it
// filled sent to the server. True when the table was sent.
bool RunServeTableDialog(wxWindow* parent);
