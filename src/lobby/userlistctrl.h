// The two-column list of users with their chairs: the main window's user list and the users of the
// selected table in the tables window. A virtual list over owned copies of the users, kept in row
// order (chair, then login name; reversed for a negative sort key), so that a user entering or
// leaving costs one row's insertion or removal and a repaint of the rows on screen.
#pragma once

#include <wx/listctrl.h>

#include <map>
#include <set>
#include <memory>
#include <vector>

#include "model/table.h"
#include "model/user.h"

class wxMenu;

class UserListCtrl : public wxListCtrl
{
public:
    enum {
        ID_OPEN_PRIVATE_CHAT = 6084,
        ID_ADD_TO_CONTACTS = 6083,
        ID_FOLLOW_PLAYER = 6085,
        ID_UNFOLLOW_PLAYER = 6086,
        ID_SIT_NORTH = 6090,
        ID_SIT_EAST = 6091,
        ID_SIT_SOUTH = 6092,
        ID_SIT_WEST = 6093,
    };

    UserListCtrl();
    UserListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                 const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    ~UserListCtrl() override;

    void Clear();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);

    void InsertUser(long index, const User& user);
    // Merges the users of the map (login name to record) into the list.
    void UpdateUsers(const std::map<wxString, User*>& users);
    void UpdateUsers(const std::map<wxString, User>& users);
    wxString GetSelectedUserName() const;
    void SortByColumn(int column);
    void AutoSizeColumns();
    virtual bool DeleteItem(long row);
    virtual bool DeleteAllItems();

    // The entries the popup menu offers for a row, in menu order (0 stands for a separator).
    std::vector<int> PopupEntries(long row) const;
    // Carries out a popup entry for the selected user.
    void OnMenu(wxCommandEvent& event);

    int GetSortKey() const { return m_sortKey; }
    long GetRowCount() const { return static_cast<long>(m_rows.size()); }
    const User* GetUser(long row) const;
    // The row of a login name, -1 when not listed.
    long FindRow(const wxString& loginName) const;
    bool SelectRow(long row);
    // The row shown at a point of the screen, -1 when none.
    long RowAt(const wxPoint& screenPoint) const;

    // The table whose seats the popup may assign (the table controller's); null in the tables window.
    Table* table = nullptr;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void OnContextMenu(wxContextMenuEvent& event);
    bool Less(const User& a, const User& b) const;
    long InsertSorted(std::unique_ptr<User> user);
    template <class Map, class Get> void Merge(const Map& users, Get get);
    void RefreshFrom(long row);
    bool MaySeatUsers() const;
    int NameWidth(const wxString& name) const;
    void FitNameColumn();

    void IndexName(const User* user);
    void UnindexName(const User* user);

    std::vector<std::unique_ptr<User>> m_rows;
    // The rows' users in login-name order, for the merge.
    std::vector<const User*> m_byName;
    int m_sortKey = 2;
    // Width of the widest name (or heading) in column 1.
    int m_widestName = 0;
    std::multiset<int> m_nameWidths;
};
