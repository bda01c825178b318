/*
 * Keeps a heap copy of a contact for each row and stores its address as the row's item data.
 * Lookup, counting and sorting read the contacts through that address, while the cells show text
 * derived from them. Sorting moves rows but not the contacts, so a Contact pointer stays valid
 * until its row is deleted. Rows are matched by name, and the sort key is remembered so that a
 * caller can sort again in the same order.
 */
#include "lobby/contactlistctrl.h"

#include <cstdlib>

#include "settings/stringtable.h"
#include "widgets/services.h"
#include "widgets/textroom.h"

using kestro::widgets::TranslateText;

namespace {

// Reduces a difference to -1, 0 or 1, so that Compare can turn the order round by negating the
// result.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

int CompareNames(const Contact& a, const Contact& b)
{
    return Sign(a.name.CmpNoCase(b.name));
}

// Online sorts first.
int CompareOnline(const Contact& a, const Contact& b)
{
    return a.online == b.online ? 0 : (a.online ? -1 : 1);
}

int CompareCodes(const Contact& a, const Contact& b)
{
    return Sign(a.code - b.code);
}

// SortItems hands over the item data of two rows, not their indexes. Both are dereferenced, so a
// row needs its contact before the list is sorted.
int wxCALLBACK CompareRows(wxIntPtr first, wxIntPtr second, wxIntPtr key)
{
    return ContactListCtrl::Compare(*reinterpret_cast<Contact*>(first), *reinterpret_cast<Contact*>(second),
                                    static_cast<int>(key));
}

} // namespace

// Runs while the base control and its rows still exist, so the contacts can still be reached
// through the item data.
ContactListCtrl::~ContactListCtrl()
{
    FreeItemData();
}

bool ContactListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxValidator& validator, const wxString& name)
{
    // Single selection is added to whatever style is given; GetSelectedContact reports one row.
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_SINGLE_SEL, validator, name))
        return false;
    InsertColumn(0, TranslateText("FCONTACTS_COL1"));
    InsertColumn(1, TranslateText("FCONTACTS_COL2"), wxLIST_FORMAT_CENTRE);
    InsertColumn(2, TranslateText("FCONTACTS_COL3"), wxLIST_FORMAT_CENTRE);
    LoadCaptions();
    return true;
}

void ContactListCtrl::LoadCaptions()
{
    const char* keys[] = {"FCONTACTS_COL1", "FCONTACTS_COL2", "FCONTACTS_COL3"};
    for (int column = 0; column < 3 && column < GetColumnCount(); ++column) {
        wxListItem item;
        // With the text alone in the mask, a column keeps its width and alignment when the heading
        // changes.
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(TranslateText(keys[column]));
        SetColumn(column, item);
    }
}

void ContactListCtrl::FreeItemData()
{
    for (long row = 0; row < GetItemCount(); ++row) {
        delete GetContact(row);
        // Once cleared, the row yields null instead of a freed contact, and deleting it a second
        // time does nothing.
        SetItemPtrData(row, 0);
    }
}

bool ContactListCtrl::DeleteAllItems()
{
    FreeItemData();
    return wxListCtrl::DeleteAllItems();
}

bool ContactListCtrl::DeleteItem(long row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    delete GetContact(row);
    // Cleared before the row goes, so a selection event raised during the deletion finds null and
    // not freed memory.
    SetItemPtrData(row, 0);
    return wxListCtrl::DeleteItem(row);
}

void ContactListCtrl::DeleteContact(const wxString& name)
{
    const long row = FindRow(name);
    if (row != -1)
        DeleteItem(row);
}

Contact* ContactListCtrl::GetContact(long row) const
{
    return reinterpret_cast<Contact*>(GetItemData(row));
}

// Compares upper-case forms, so "anna" finds "ANNA"; the first match from the top wins.
long ContactListCtrl::FindRow(const wxString& name) const
{
    const wxString wanted = name.Upper();
    for (long row = 0; row < GetItemCount(); ++row)
        if (GetItemText(row).Upper() == wanted)
            return row;
    return -1;
}

wxString ContactListCtrl::CodeLetter(int code)
{
    // Codes outside 0 to 9 and 101 give an empty cell and are not passed to the string table.
    if (!((code >= 0 && code <= 9) || code == 101))
        return wxString();
    const wxString text = g_stringTable
                              ? g_stringTable->ContactCodeText(code)
                              : (code == 101 ? TranslateText("CONTACT_CODE_101") : wxString::Format("%d", code));
    return text.Left(1);
}

void ContactListCtrl::InsertContact(long row, const Contact& contact)
{
    // The row holds a copy of the contact.
    auto* copy = new Contact(contact);
    // The row that was really used is returned, and the data and cells below must go to that one.
    const long inserted = InsertItem(row, contact.name, 0);
    SetItemPtrData(inserted, reinterpret_cast<wxUIntPtr>(copy));
    SetItem(inserted, 1, contact.online ? "+" : "  ");
    SetItem(inserted, 2, CodeLetter(contact.code));
    if (GetItemCount() > 0)
        for (int column = 0; column < 3; ++column)
            SetColumnWidth(column, wxLIST_AUTOSIZE);
    // Sized to the rows, a column still shows its whole heading.
    kestro::widgets::FitColumnsToHeadings(*this);
}

// An unknown name is inserted at the top, leaving the sorting to the caller. For a known one the
// new values are assigned into the existing object, so pointers handed out earlier stay valid.
void ContactListCtrl::UpdateContact(const Contact& contact)
{
    const long row = FindRow(contact.name);
    if (row == -1) {
        InsertContact(0, contact);
        return;
    }
    *GetContact(row) = contact;
    SetItem(row, 1, contact.online ? "+" : "");
    SetItem(row, 2, CodeLetter(contact.code));
}

Contact* ContactListCtrl::GetSelectedContact() const
{
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row == -1 ? nullptr : GetContact(row);
}

bool ContactListCtrl::SelectContact(const wxString& name)
{
    const long row = FindRow(name);
    if (row == -1)
        return false;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    return true;
}

void ContactListCtrl::SortByColumn(int key, bool toggle)
{
    // Key 0 repeats the kept order, direction included, and ignores toggle. Otherwise, with
    // toggle, sorting by key 1 twice gives 1 and then -1; a third time 1 differs from -1, so the
    // order is ascending again.
    if (key == 0)
        key = sortKey;
    else if (toggle && key == sortKey)
        key = -key;
    sortKey = key;
    // Sorting starts from no selection.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    SortItems(CompareRows, sortKey);
}

// Keys 1 and 3 put name or code first; any other key, such as 2 or the initial 4, starts with the
// online state. The remaining fields break ties.
int ContactListCtrl::Compare(const Contact& first, const Contact& second, int key)
{
    int result = 0;
    switch (std::abs(key)) {
    case 1:
        result = CompareNames(first, second);
        if (!result)
            result = CompareOnline(first, second);
        if (!result)
            result = CompareCodes(first, second);
        break;
    case 3:
        result = CompareCodes(first, second);
        if (!result)
            result = CompareOnline(first, second);
        if (!result)
            result = CompareNames(first, second);
        break;
    default:
        result = CompareOnline(first, second);
        if (!result)
            result = CompareCodes(first, second);
        if (!result)
            result = CompareNames(first, second);
        break;
    }
    // Turns the tie-breaks round as well. Codes 2 and 5 compare as -1 under key 3 and as 1 under
    // key -3.
    return key < 0 ? -result : result;
}

int ContactListCtrl::CountCode(int code) const
{
    int count = 0;
    for (long row = 0; row < GetItemCount(); ++row)
        if (const Contact* contact = GetContact(row); contact && contact->code == code)
            ++count;
    return count;
}
