// The activity list and the table list of the tables window. Each row carries an owned copy of
// the record it shows; both lists keep a sort key across refills and an id to select after the
// next fill.
#pragma once

#include <wx/listctrl.h>

#include "model/activity.h"
#include "model/table.h"

// Sort keys: the absolute value is the column key, a negative key sorts descending; 0 applies the
// kept key again.
int NextSortKey(int kept, int key);

class ActivityListCtrl : public wxListCtrl
{
public:
    ActivityListCtrl() = default;
    ActivityListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                     const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    ~ActivityListCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    void LoadCaptions();

    int AddActivity(int row, const Activity& activity, bool current);
    virtual bool DeleteAllItems();
    Activity* GetSelectedActivity() const;
    int GetSelectedId() const;
    void RememberSelection();
    bool SelectId(int id);
    void SortByColumn(int key);
    void AutoSizeColumn();

    int GetRememberedId() const { return m_rememberedId; }
    void SetRememberedId(int id) { m_rememberedId = id; }
    int GetSortKey() const { return m_sortKey; }
    Activity* GetActivity(long row) const;

    static int Compare(const Activity& a, const Activity& b, int key);

private:
    int m_rememberedId = -1;
    int m_sortKey = 0;
};

class TableListCtrl : public wxListCtrl
{
public:
    enum { COLUMN_COUNT = 10 };

    TableListCtrl() = default;
    TableListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                  const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    ~TableListCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_SINGLE_SEL,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxListCtrlNameStr);
    void LoadCaptions();

    int InsertTable(int row, const Table& table, bool own);
    void UpdateCounts(Table* copy);
    void SetColumnWidths();
    virtual bool DeleteAllItems();
    virtual bool DeleteItem(long row);
    Table* GetSelectedTable() const;
    int GetSelectedId() const;
    void RememberSelection();
    bool SelectId(int id);
    void SortByColumn(int key);

    int GetRememberedId() const { return m_rememberedId; }
    void SetRememberedId(int id) { m_rememberedId = id; }
    int GetSortKey() const { return m_sortKey; }
    Table* GetTable(long row) const;

    // The copy a row keeps of a table: label and link key in their display and sort forms.
    static Table DisplayCopy(const Table& table);
    static int Compare(const Table& a, const Table& b, int key);

private:
    int m_rememberedId = -1;
    int m_sortKey = 0;
};
