#pragma once
// The console of the operator of a relayed team match: starts and cancels boards at the relay
// table, enters, calculates and erases the result of each room, sets the players' names, the team
// names, the carry-over and the countdown to the start, and restarts or finishes the match. Every
// action is one command to the server; the console keeps no match state of its own beyond what its
// fields show and the ids of the result on display.
#include "widgets/framebase.h"
#include <wx/string.h>

#include <cstdint>
#include <vector>

class Chair;
class History;
class TableController;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCollapsiblePane;
class wxComboBox;
class wxCommandEvent;
class wxDateTime;
class wxFocusEvent;
class wxKeyEvent;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;
struct TeamNames;

class VugraphOperatorFrame : public kestro::widgets::FrameBase
{
    wxDECLARE_CLASS(VugraphOperatorFrame);

public:
    enum {
        ID_PANEL = 10119,
        ID_BOARD = 10130,
        ID_START = 10125,
        ID_CANCEL = 10005,
        ID_ROOM_BOARD = 10000,
        ID_CLOSED_TABLE = 10131,
        ID_CONTRACT = 10121,
        ID_DECLARER = 10122,
        ID_DOUBLING = 10123,
        ID_RESULT = 10124,
        ID_SCORE = 10126,
        ID_CALCULATE = 10120,
        ID_LEAD = 10128,
        ID_ERASE = 10127,
        ID_UPDATE_RESULT = 10001,
        ID_PLAYERS_PANE = 10179,
        ID_NORTH = 10174,
        ID_SOUTH = 10175,
        ID_WEST = 10176,
        ID_EAST = 10177,
        ID_UPDATE_PLAYERS = 10178,
        ID_MATCH_PANE = 10180,
        ID_HOME_SHORT = 10213,
        ID_HOME_NAME = 10239,
        ID_AWAY_SHORT = 10245,
        ID_AWAY_NAME = 10247,
        ID_UPDATE_TEAMS = 10248,
        ID_HOME_CARRYOVER = 10209,
        ID_VISITOR_CARRYOVER = 10004,
        ID_UPDATE_CARRYOVER = 10210,
        ID_START_TIME = 10002,
        ID_SET_TIME = 10003,
        ID_CLEAR_TIMER = 10208,
        ID_RESTART = 10181,
        ID_FINISH = 10182,
    };

    VugraphOperatorFrame();
    VugraphOperatorFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX);

    // Where the console takes the current table (its id, players and the game's boards) from; and
    // whether the program runs in debug mode (the restart button shows only then).
    void SetTableController(TableController* table) { tableController = table; }
    void SetDebugMode(bool debug);
    // Fits the frame to its controls again (after a pane opened or closed).
    void FitToContents();

    bool Show(bool show = true) override;
    void SetPlayer(const Chair& seat, const wxString& name);
    void SetTeamNames(const TeamNames& names);
    void SetCarryOver(int home, int visitor);
    void Reset();
    void LoadRoomResult();
    void OnHistoryResult(const History* history);
    // Fills the score field from contract, declarer, doubling, result and the board number; false
    // (with a message) when the choices do not make a result.
    bool CalculateScore();

    // The seconds from now until the time of day of start: a time a second or more in the past
    // counts for tomorrow.
    static long SecondsUntil(const wxDateTime& start, const wxDateTime& now);
    // The north-south score of a contract (level 1..7, strain 1..5) by a declarer (0..3) taking
    // tricks on a board: the vulnerability follows the 16-board cycle.
    static int NorthSouthScore(int boardNumber, int level, int strain, int declarer, int penalty, int tricks);

    int GetShownBoardNumber() const { return shownBoardNumber; }
    int GetShownBoardId() const { return shownBoardId; }
    int GetShownHistoryId() const { return shownHistoryId; }

    wxSpinCtrl* m_board = nullptr;
    wxButton* m_start = nullptr;
    wxButton* m_cancel = nullptr;
    wxSpinCtrl* m_roomBoard = nullptr;
    wxCheckBox* m_closedTable = nullptr;
    wxChoice* m_contract = nullptr;
    wxChoice* m_declarer = nullptr;
    wxChoice* m_doubling = nullptr;
    wxChoice* m_result = nullptr;
    wxTextCtrl* m_score = nullptr;
    wxButton* m_calculate = nullptr;
    wxChoice* m_lead = nullptr;
    wxButton* m_erase = nullptr;
    wxButton* m_updateResult = nullptr;
    wxCollapsiblePane* m_playersPane = nullptr;
    wxComboBox* m_north = nullptr;
    wxComboBox* m_west = nullptr;
    wxComboBox* m_east = nullptr;
    wxComboBox* m_south = nullptr;
    wxButton* m_updatePlayers = nullptr;
    wxCollapsiblePane* m_matchPane = nullptr;
    wxTextCtrl* m_homeShort = nullptr;
    wxTextCtrl* m_homeName = nullptr;
    wxTextCtrl* m_awayShort = nullptr;
    wxTextCtrl* m_awayName = nullptr;
    wxButton* m_updateTeams = nullptr;
    wxTextCtrl* m_homeCarryOver = nullptr;
    wxTextCtrl* m_visitorCarryOver = nullptr;
    wxButton* m_updateCarryOver = nullptr;
    wxTextCtrl* m_startTime = nullptr;
    wxButton* m_setTime = nullptr;
    wxButton* m_clearTimer = nullptr;
    wxButton* m_restart = nullptr;
    wxButton* m_finish = nullptr;

private:
    void CreateControls() override;
    // The own user is the operator of the relay or has level 40; every command asks again.
    bool MayOperate() const;
    int CurrentTableId() const;
    int Message(const wxString& text, const wxString& caption, int buttons, int defaults);
    void ShowEmptyResult();
    void EnableResultChoices();
    // The choices of the result group as a result: false (with a message) when they make none.
    bool ReadResult(int& level, int& strain, int& declarer, int& penalty, int& tricks);

    void OnMove(wxMoveEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnStartBoard(wxCommandEvent& event);
    void OnCancelBoard(wxCommandEvent& event);
    void OnRoomBoardChanged(wxSpinEvent& event);
    void OnRoomBoardKillFocus(wxFocusEvent& event);
    void OnRoomChanged(wxCommandEvent& event);
    void OnContractSelected(wxCommandEvent& event);
    void OnCalculate(wxCommandEvent& event);
    void OnErase(wxCommandEvent& event);
    void OnUpdateResult(wxCommandEvent& event);
    void OnUpdatePlayers(wxCommandEvent& event);
    void OnUpdateTeamNames(wxCommandEvent& event);
    void OnSetCarryOver(wxCommandEvent& event);
    void OnSetTime(wxCommandEvent& event);
    void OnClearTimer(wxCommandEvent& event);
    void OnRestartMatch(wxCommandEvent& event);
    void OnFinishMatch(wxCommandEvent& event);
    void OnPlayerNameChar(wxKeyEvent& event);
    void OnTextSetFocus(wxFocusEvent& event);

    int shownBoardNumber = 0;
    int shownHistoryId = -1;
    int shownBoardId = -1;
    wxComboBox* playerFields[4] = {nullptr, nullptr, nullptr, nullptr};
    TableController* tableController = nullptr;
    struct MinimumWidth {
        wxWindow* window;
        int width;
        wxString sample;
    };
    std::vector<MinimumWidth> minimumWidths;
    bool shownOnce = false; // fitted again at the first showing

    wxDECLARE_EVENT_TABLE();
};
