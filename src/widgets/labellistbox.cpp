/*
 * Holds the rows of a virtual list box in two parallel arrays, the texts in m_items and the client
 * pointers in m_cdata, which must stay equally long. Whatever adds or removes rows changes both
 * and then goes through UpdateCount, which gives wxVListBox the new number. The base class calls
 * back to measure and draw the rows it shows, and those callbacks read the arrays directly.
 */
#include "widgets/labellistbox.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "widgets/labelctrl.h"

bool LabelListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                          const wxArrayString& choices, long style, const wxValidator& validator, const wxString& name)
{
    if (!wxVListBox::Create(parent, id, pos, size, style, name))
        return false;
    SetValidator(validator);
    Append(choices);
    return true;
}

bool LabelListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                          const wxString choices[], long style, const wxValidator& validator, const wxString& name)
{
    wxArrayString items;
    // Null choices give an empty list whatever n says.
    for (int i = 0; choices && i < n; ++i)
        items.Add(choices[i]);
    return Create(parent, id, pos, size, items, style, validator, name);
}

void LabelListBox::UpdateCount()
{
    SetItemCount(m_items.size());
    // Skipping the repaint while frozen saves one for each row when a caller adds many.
    if (!IsFrozen())
        RefreshAll();
}

unsigned int LabelListBox::GetCount() const
{
    return static_cast<unsigned int>(m_items.size());
}

wxString LabelListBox::GetString(unsigned int n) const
{
    if (n >= m_items.size())
        return wxEmptyString;
    return m_items[n];
}

void LabelListBox::SetString(unsigned int n, const wxString& text)
{
    if (n >= m_items.size())
        return;
    m_items[n] = text;
    // The number of rows is unchanged, so repainting this one is enough.
    RefreshRow(n);
}

void LabelListBox::Clear()
{
    m_items.clear();
    m_cdata.clear();
    UpdateCount();
}

void LabelListBox::Delete(unsigned int n)
{
    if (n >= m_items.size())
        return;
    m_items.RemoveAt(n);
    // The pointer is dropped, not freed.
    m_cdata.erase(m_cdata.begin() + n);
    UpdateCount();
}

int LabelListBox::Append(const wxArrayString& items)
{
    for (const wxString& item : items) {
        m_items.Add(item);
        m_cdata.push_back(nullptr);
    }
    UpdateCount();
    // The index of the last row, or -1 when the list is still empty.
    return static_cast<int>(m_items.size()) - 1;
}

int LabelListBox::Append(const wxString& text, void* clientData)
{
    m_items.Add(text);
    m_cdata.push_back(clientData);
    UpdateCount();
    return static_cast<int>(m_items.size()) - 1;
}

int LabelListBox::Insert(const wxString& text, unsigned int pos)
{
    // A pos equal to the count appends; the new row gets null client data.
    if (pos <= m_items.size()) {
        m_items.Insert(text, pos);
        m_cdata.insert(m_cdata.begin() + pos, nullptr);
        UpdateCount();
    }
    return static_cast<int>(pos);
}

void* LabelListBox::GetItemData(unsigned int n) const
{
    return n < m_cdata.size() ? m_cdata[n] : nullptr;
}

void LabelListBox::Set(const wxArrayString& items)
{
    m_items.clear();
    m_cdata.clear();
    // Append updates the count for the clearing as well, even when items is empty.
    Append(items);
}

wxCoord LabelListBox::OnMeasureItem(size_t) const
{
    // Measured once and kept for all rows, so the font has to be set before the first measurement.
    if (m_itemHeight == 0) {
        wxClientDC dc(const_cast<LabelListBox*>(this));
        dc.SetFont(GetFont());
        m_itemHeight = dc.GetTextExtent("H").y;
    }
    return m_itemHeight;
}

void LabelListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (n >= m_items.size())
        return;
    LabelCtrl::DrawColumns(dc, m_items[n], &m_columns, rect.x + 2, rect.y);
}

void LabelListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (!IsSelected(n))
        return;
    wxColour colour = GetSelectionBackground();
    // Without a selection colour of its own the box uses the system's highlight.
    if (!colour.IsOk())
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    dc.SetBrush(wxBrush(colour));
    // No outline, so the fill alone marks the row.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}
