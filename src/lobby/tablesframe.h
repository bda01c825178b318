// The tables window: the activities of the club, the tables of the selected activity and the users
// at the selected table. From it the member joins a table, moves to another activity, serves a
// table, searches for a user and asks for a tournament's information. Filled only from server
// messages that the main window forwards; closing it hides it.
#pragma once

#include <wx/frame.h>
#include <wx/listctrl.h>

#include "lobby/servetabledialog.h"
#include "lobby/tablelists.h"
#include "lobby/userlistctrl.h"

class MessageTokenizer;
class wxButton;
class wxPanel;
class wxSplitterWindow;

class TablesFrame : public wxFrame
{
    wxDECLARE_CLASS(TablesFrame);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_FRAME = 10032,
        ID_PANEL = 10035,
        ID_SPLITTER = 10033,
        ID_ACTIVITIES = 10036,
        ID_RIGHT_PANEL = 10038,
        ID_INNER_SPLITTER = 10034,
        ID_TABLES = 10037,
        ID_USERS = 10039,
        ID_REFRESH = 10040,
        ID_JOIN = 10041,
        ID_SERVE = 10042,
        ID_SEARCH = 10043,
        ID_INFO = 10045,
        ID_CLOSE = 10132,
        ID_SEARCH_DIALOG = 10114,
        ID_SERVE_DIALOG = 10141,
    };
    static constexpr long STYLE = wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

    TablesFrame();
    TablesFrame(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "Tables",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(740, 400), long style = STYLE);
    ~TablesFrame() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "Tables",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(740, 400), long style = STYLE);
    void CreateControls();
    void LoadCaptions();

    void RefreshLists();
    void ClearLists();
    void SetConnectionState(int state);
    void UpdateActivities();
    void UpdateTables(MessageTokenizer& message);
    void UpdateTablesSrv(MessageTokenizer& message);
    void UpdateTableUsers(int tableId, MessageTokenizer& message);

    void OnMove(wxMoveEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnActivitySelected(wxListEvent& event);
    void OnActivityActivated(wxListEvent& event);
    void OnTableSelected(wxListEvent& event);
    void OnTableActivated(wxListEvent& event);
    void OnTableColumnClick(wxListEvent& event);
    void OnUserSelected(wxListEvent& event);
    void OnLstTableusersItemActivated(wxListEvent& event);
    void OnUserColumnClick(wxListEvent& event);
    void OnRefreshClick(wxCommandEvent& event);
    void OnButtonJoinClick(wxCommandEvent& event);
    void OnServeClick(wxCommandEvent& event);
    void OnSearchClick(wxCommandEvent& event);
    void OnInfoClick(wxCommandEvent& event);
    void OnCloseClick(wxCommandEvent& event);

    ActivityListCtrl* m_activities = nullptr;
    TableListCtrl* m_tables = nullptr;
    UserListCtrl* m_users = nullptr;
    wxButton* m_refresh = nullptr;
    wxButton* m_join = nullptr;
    wxButton* m_serve = nullptr;
    wxButton* m_search = nullptr;
    wxButton* m_info = nullptr;
    wxButton* m_close = nullptr;
    wxSplitterWindow* m_splitter = nullptr;
    wxSplitterWindow* m_innerSplitter = nullptr;

private:
    // The table records of CMD_VIEW_TABLES and SRV_VIEW_TABLES after the activity id.
    bool AcceptTablesFor(MessageTokenizer& message);
    void FinishTables(int chosenId);
    // Widens the activity and user panes to their columns and the window for the tables' columns,
    // never narrower than it is and not past the screen.
    void MakeRoomForLists();
    // Whether the window is on the screen: under a window manager the toolkit counts a window shown
    // before the window manager has put its frame around it, and a size set in between is lost.
    bool m_onScreen = false;
    void AddTable(int row, const Table& table, int activityId, int& chosenId);
    // Reads one table record; false when the record has no id.
    static bool ReadTable(MessageTokenizer& message, Table& table);
    void ShowInfoFor(const Activity* activity);
};
