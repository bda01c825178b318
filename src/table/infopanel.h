#pragma once
// The two information boxes beside the play area. GameInfoPanel tells the current board (scoring
// and number, dealer and vulnerability, contract, tricks); ScoreInfoPanel tells the table (name and
// parameters, boards played, score, last result) or, during a tournament, the competition with the
// round clock. Both are an InfoPanel: a rounded box with a header row and three rows of caption and
// value, whose last value doubles as a count-down clock. The panels only display.
#include <wx/panel.h>
#include <wx/timer.h>

#include "protocol/clock.h"
#include "table/paintcache.h"

class LabelCtrl;
class Table;
class TableController;
class Tournament;
class wxDC;

class InfoPanel : public wxPanel
{
public:
    enum {
        ID_HEADER = 10000,
        ID_TIMER = 26777,
        ROWS = 3,
    };

    InfoPanel() = default;
    ~InfoPanel() override;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = 0);
    void CreateControls();
    // Fonts and colours from the settings; the panel then fits its content.
    virtual void UpdateGUI();
    virtual void Draw(wxDC& dc);

    // A positive number of seconds starts the clock in row 4; zero or less stops it, the text stays.
    void StartCountdown(int seconds);
    // The remaining time as the clock shows it.
    wxString GetTimeText() const;
    bool IsCountdownRunning() const { return timer && timer->IsRunning(); }
    int GetCountdownTotal() const { return total; }
    wxTimer* GetTimer() const { return timer; }

    // Set by the table panel right after creation; not owned.
    void SetTableController(TableController* controller) { tableController = controller; }
    TableController* GetTableController() const { return tableController; }

    // Rows 2 to 4 are 0 to 2 here.
    wxString GetHeaderText() const;
    wxString GetCaptionText(int row) const;
    wxString GetValueText(int row) const;
    LabelCtrl* GetHeaderLabel() const { return header; }
    LabelCtrl* GetCaptionLabel(int row) const { return row >= 0 && row < ROWS ? captions[row] : nullptr; }
    LabelCtrl* GetValueLabel(int row) const { return row >= 0 && row < ROWS ? values[row] : nullptr; }

protected:
    void SetHeaderText(const wxString& text);
    void SetCaptionText(int row, const wxString& text);
    void SetValueText(int row, const wxString& text);
    // Asks the table for a new layout when the rows' texts need more height than the panel has.
    void MakeRoomForRows();

    TableController* tableController = nullptr;
    LabelCtrl* header = nullptr;
    LabelCtrl* captions[ROWS] = {};
    LabelCtrl* values[ROWS] = {};
    wxTimer* timer = nullptr;
    StopWatch stopwatch;
    // Seconds of the count-down; -1 none.
    int total = 0;

private:
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);

    // Everything the panel's picture is drawn from.
    struct Look {
        wxSize size;
        wxColour around;
        wxColour border;
        wxColour fill;
        bool operator==(const Look& o) const
        {
            return size == o.size && around == o.around && border == o.border && fill == o.fill;
        }
    };
    Look MakeLook(const wxSize& size) const;
    void DrawPicture(const Look& look);
    PaintCache<Look> cache;

    wxDECLARE_DYNAMIC_CLASS(InfoPanel);
};

class GameInfoPanel : public InfoPanel
{
public:
    GameInfoPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = 10007, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = 0);
    void LoadCaptions();
    void UpdateGUI() override { InfoPanel::UpdateGUI(); }

    void SetBoard() { UpdateAll(); }
    void Clear() { UpdateAll(); }
    void UpdateAll();
    void UpdateContract();
    void UpdateTricks();

private:
    wxDECLARE_DYNAMIC_CLASS(GameInfoPanel);
};

class ScoreInfoPanel : public InfoPanel
{
public:
    ScoreInfoPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = 10007, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = 0);
    void LoadCaptions();
    void UpdateGUI() override { InfoPanel::UpdateGUI(); }

    void SetTournamentMode(bool on);
    bool IsTournamentMode() const { return tournamentMode; }
    // The five values of CMD_TABLE_SCORE in the message's order; a negative played shows the stored
    // values again.
    void UpdateScore(int played, int northSouth, int eastWest, int average, int last);
    void ResetScore() { UpdateScore(0, -1, -1, 0, 0); }
    void RefreshScore() { UpdateScore(-1, -1, -1, 0, 0); }
    void UpdateCompetition(const Tournament& tournament);
    // Nothing to do: they let the table panel treat both panels alike.
    void SetBoard() {}
    void Clear() {}
    void UpdateAll() {}

    int GetPlayed() const { return played; }
    int GetNorthSouth() const { return northSouth; }
    int GetEastWest() const { return eastWest; }
    int GetAverage() const { return average; }
    int GetLast() const { return last; }

private:
    int played = 0;
    int northSouth = 0;
    int eastWest = 0;
    int average = 0;
    int last = 0;
    bool tournamentMode = false;

    wxDECLARE_DYNAMIC_CLASS(ScoreInfoPanel);
};
