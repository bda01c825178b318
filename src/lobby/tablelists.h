// The activity list and the table list of the tables window. Each row carries an owned copy of
// the record it shows; both lists keep a sort key across refills and an id to select after the
// next fill (their common base RecordListCtrl).
#pragma once

#include <wx/listctrl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/activity.h"
#include "model/table.h"

// Sort keys: the absolute value is the column key, a negative key sorts descending; 0 applies the
// kept key again.
int NextSortKey(int kept, int key);

// What both lists share: every row owns a copy of its record (freed with the row), the selected
// record is the first row that is selected or has the focus, a record is found by its id, and a
// sort key is kept across refills. Derived is the list class, whose static Compare(a, b, key)
// orders two records. A list made with wxLC_VIRTUAL keeps its rows (record and cell texts) itself
// and the control draws only the rows in view: filling it with many rows costs no measuring of
// each cell.
template <class Derived, class Record> class RecordListCtrl : public wxListCtrl
{
public:
    ~RecordListCtrl() override;

    virtual bool DeleteAllItems();
    virtual bool DeleteItem(long row);
    int GetSelectedId() const;
    void RememberSelection();
    bool SelectId(int id);
    void SortByColumn(int key);

    int GetRememberedId() const { return m_rememberedId; }
    void SetRememberedId(int id) { m_rememberedId = id; }
    int GetSortKey() const { return m_sortKey; }

protected:
    RecordListCtrl() = default;
    // The row's record; null for a row out of range.
    Record* GetRecord(long row) const;
    Record* GetSelectedRecord() const;
    // Inserts a row with the text in its first column that owns the copy; returns the row.
    long InsertRecord(long row, const wxString& text, Record* copy);
    // The text of a cell.
    void SetCellText(long row, int column, const wxString& text);
    // The text of a cell; read without a copy from the rows of a virtual list, else through
    // scratch.
    const wxString& CellText(long row, int column, wxString& scratch) const;
    wxString OnGetItemText(long item, long column) const override;

    int m_rememberedId = -1;
    int m_sortKey = 0;

private:
    struct Row {
        std::unique_ptr<Record> record;
        std::vector<wxString> cells;
    };
    static int wxCALLBACK CompareRows(wxIntPtr a, wxIntPtr b, wxIntPtr key);
    bool IsVirtualList() const { return HasFlag(wxLC_VIRTUAL); }
    void OnQuietableEvent(wxListEvent& event);

    // The rows of a virtual list.
    std::vector<Row> m_rows;
    // While set, selection changes the list makes itself are not reported.
    bool m_quiet = false;
    bool m_quietBound = false;
};

class ActivityListCtrl : public RecordListCtrl<ActivityListCtrl, Activity>
{
public:
    ActivityListCtrl() = default;
    ActivityListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                     const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    void LoadCaptions();

    int AddActivity(int row, const Activity& activity, bool current);
    Activity* GetSelectedActivity() const { return GetSelectedRecord(); }
    void AutoSizeColumn();
    Activity* GetActivity(long row) const { return GetRecord(row); }

    static int Compare(const Activity& a, const Activity& b, int key);
};

class TableListCtrl : public RecordListCtrl<TableListCtrl, Table>
{
public:
    enum { COLUMN_COUNT = 10 };

    TableListCtrl() = default;
    TableListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                  const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    void LoadCaptions();

    int InsertTable(int row, const Table& table, bool own);
    void UpdateCounts(Table* copy);
    void SetColumnWidths();
    // The width that shows every column's text: the columns' widths, the last one only as wide as
    // its widest text (its own width leaves room to spare).
    int ContentWidth() const;
    Table* GetSelectedTable() const { return GetSelectedRecord(); }
    Table* GetTable(long row) const { return GetRecord(row); }

    // The copy a row keeps of a table: label and link key in their display and sort forms.
    static Table DisplayCopy(const Table& table);
    static int Compare(const Table& a, const Table& b, int key);

private:
    struct TextWidth {
        int width = 0;
        // Measured; else worked out from its characters and their neighbours.
        bool exact = false;
    };
    // The width of a text of plain Latin letters, digits and signs, added up from the widths of its
    // characters alone and of every two neighbours together; -1 for another text.
    int EstimatedWidth(const wxString& text) const;

    // Widths of the texts of the columns, kept across refills while the font stays: a refill
    // mostly shows the same hosts and labels again.
    std::unordered_map<wxString, TextWidth> m_textWidths;
    // The widths of single characters and of two neighbours (the first in the high half).
    std::unordered_map<uint64_t, int> m_pairWidths;
    wxString m_textWidthsFont;
    int m_contentWidth = 0;
};

// Defined for these two lists in tablelists.cpp.
extern template class RecordListCtrl<ActivityListCtrl, Activity>;
extern template class RecordListCtrl<TableListCtrl, Table>;
