#pragma once
// The contacts window's list: one row per contact (name, online, the first letter of the code's
// text), each row owning a copy of its contact. Rows are found by name without regard to case.
#include <wx/listctrl.h>

#include "model/contact.h"

class ContactListCtrl : public wxListCtrl
{
public:
    ContactListCtrl() = default;
    ~ContactListCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    void LoadCaptions();

    // These free the rows' contacts; the toolkit's own deleting must not be used on this list.
    bool DeleteAllItems();
    bool DeleteItem(long row);
    void DeleteContact(const wxString& name);

    void InsertContact(long row, const Contact& contact);
    void UpdateContact(const Contact& contact);
    // The contact of the first selected row, or null; it stays the list's.
    Contact* GetSelectedContact() const;
    Contact* GetContact(long row) const;
    // The row of the name (case ignored), or -1.
    long FindRow(const wxString& name) const;
    bool SelectContact(const wxString& name);
    // Sorts by a key (column plus one, negative for descending; 0 the kept key); with toggle a
    // second sort by the kept key reverses it.
    void SortByColumn(int key, bool toggle);
    int GetSortKey() const { return sortKey; }
    int CountCode(int code) const;

    static int Compare(const Contact& first, const Contact& second, int key);
    // The code's column text: the first character of its text, "X" for 101, empty for others.
    static wxString CodeLetter(int code);

private:
    void FreeItemData();

    int sortKey = 4;
};
