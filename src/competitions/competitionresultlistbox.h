#pragma once
// The board results of one evaluation period of the club's competition: an owner-drawn virtual
// list of pointers to the entries the evaluation owns, drawn in six tab-separated columns.
#include <map>
#include <vector>

#include <wx/vlbox.h>

#include "widgets/markup.h"

class CompetitionResultEntry;

class CompetitionResultListBox : public wxVListBox
{
public:
    CompetitionResultListBox();
    CompetitionResultListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = 0,
                             const wxValidator& validator = wxDefaultValidator, const wxString& name = "LabelListBox");
    ~CompetitionResultListBox() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "LabelListBox");

    virtual int GetCount() const;
    virtual void Clear();
    // Appends the evaluation's entries in the order of their keys.
    void SetItems(const std::map<int, CompetitionResultEntry*>& entries);
    // Puts the entry in its place (sequence order, the entries without a sequence first) or
    // replaces the same result; returns its index, -1 when it has no place.
    int AddOrUpdate(CompetitionResultEntry* entry);
    int Append(CompetitionResultEntry* entry);
    int Insert(CompetitionResultEntry* entry, int index);
    // Out-of-range indexes are ignored (null for GetItem).
    void SetItem(int index, CompetitionResultEntry* entry);
    CompetitionResultEntry* GetItem(int index) const;

    // A new font is measured again (row height and best size).
    bool SetFont(const wxFont& font) override;

    static wxString GetItemText(const CompetitionResultEntry& entry);
    static wxString GetScoreText(const CompetitionResultEntry& entry);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    // Wide enough for every column in the current font.
    wxSize DoGetBestClientSize() const override;

private:
    bool IsValid(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
    void ItemsChanged();

    ColumnSpecs columns;
    int* rowHeight = nullptr;
    std::vector<CompetitionResultEntry*> items;
};
