#pragma once
// The tables window, the serve-table dialog and the user list of the main window.
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <map>

#include "model/table.h"

class MessageTokenizer;
class User;

class TablesFrame : public wxFrame
{
public:
    TablesFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    void UpdateTableUsers(int tableId, MessageTokenizer& message);
    void UpdateTables(MessageTokenizer& message);
    void UpdateTablesSrv(MessageTokenizer& message);
    void UpdateActivities();
    // Empties the lists and asks for the activities again.
    void RefreshLists();

    wxButton* joinButton = nullptr;
    wxButton* serveButton = nullptr;
};

class ServeTableDialog : public wxDialog
{
public:
    ServeTableDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    // The table the dialog filled (after OK).
    Table table;
};

class UserListCtrl : public wxListCtrl
{
public:
    UserListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                 const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    // The first selected user's name, or empty.
    wxString GetSelectedUserName() const;
    // Sorts by the column; the same column again reverses the order.
    void SortByColumn(int column);
    // Merges the users into the list.
    void UpdateUsers(const std::map<wxString, User*>& users);
    int GetSortColumn() const { return sortColumn; }
    bool IsSortAscending() const { return sortAscending; }

    // The table record of the table controller.
    Table* table = nullptr;

private:
    void Sort();

    int sortColumn = -1;
    bool sortAscending = true;
};
