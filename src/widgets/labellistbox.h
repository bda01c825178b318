// A list box whose rows the program draws: tab-separated cells in columns, with the label markup.
#pragma once
#include <vector>
#include <wx/arrstr.h>
#include <wx/vlbox.h>

#include "widgets/markup.h"

// Client pointers are stored as given and never freed here, so they remain the caller's. Row
// numbers count from 0; reading past the end gives an empty text or a null pointer.
class LabelListBox : public wxVListBox
{
public:
    LabelListBox() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, const wxArrayString& choices,
                long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "LabelListBox");
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                const wxString choices[], long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "LabelListBox");

    virtual unsigned int GetCount() const;
    virtual wxString GetString(unsigned int n) const;
    virtual void SetString(unsigned int n, const wxString& text);
    virtual void Clear();
    virtual void Delete(unsigned int n);
    virtual int Append(const wxArrayString& items);
    virtual int Append(const wxString& text, void* clientData = nullptr);
    virtual int Insert(const wxString& text, unsigned int pos);
    virtual void* GetItemData(unsigned int n) const;
    // Replaces every row by the texts, with null client data.
    void Set(const wxArrayString& items);

    // Handed to DrawColumns for each row. The first value of a column counts widths of "H" and
    // also moves the start of the next cell: 10 with an "H" of 8 pixels moves it by 80. Cells
    // beyond the last column use (0, 0).
    ColumnSpecs m_columns;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
    void UpdateCount();

    // 0 means not measured yet; mutable because OnMeasureItem is const.
    mutable int m_itemHeight = 0;
    wxArrayString m_items;
    // One entry for each text in m_items, in the same order.
    std::vector<void*> m_cdata;
};
