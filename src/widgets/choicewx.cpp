/*
 * Builds a drop-down choice from a combo control and a list view that serves as its popup. The
 * list holds the rows and their client data, the control holds the chosen text, and FindRow
 * matches the two by text. In the open list, pointer and arrow keys only move the highlight; a
 * click or Enter copies that row's text into the control, sends the choice event to the control's
 * parent and closes. Items can be added only once Create has succeeded, since m_list is null until
 * then.
 */
#include "widgets/choicewx.h"

#include <algorithm>
#include <wx/settings.h>

wxBEGIN_EVENT_TABLE(ListViewComboPopup, wxListView)
    EVT_MOTION(ListViewComboPopup::OnMouseMove)
    EVT_LEFT_DOWN(ListViewComboPopup::OnMouseClick)
    EVT_MOUSEWHEEL(ListViewComboPopup::OnMouseWheel)
    EVT_KEY_DOWN(ListViewComboPopup::OnKey)
    EVT_KEY_UP(ListViewComboPopup::OnKey)
wxEND_EVENT_TABLE()

void ListViewComboPopup::Init()
{
    m_visibleRows = 10;
    m_selection = -1;
}

bool ListViewComboPopup::Create(wxWindow* parent)
{
    const bool created = wxListView::Create(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
                                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_SIMPLE,
                                            wxDefaultValidator, "listCtrl");
    if (!created)
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT, GetComboCtrl()->GetClientSize().x);
    return true;
}

int ListViewComboPopup::FindRow(const wxString& text) const
{
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetItemText(i) == text)
            return i;
    return -1;
}

void ListViewComboPopup::SetStringValue(const wxString& text)
{
    const int n = FindRow(text);
    if (n >= 0)
        Select(n);
}

wxString ListViewComboPopup::GetStringValue() const
{
    // m_selection can outlive the row it was taken from, as Clear and Delete do not reset it,
    // hence the check against the present count.
    if (m_selection < 0 || m_selection >= GetItemCount())
        return wxEmptyString;
    return GetItemText(m_selection);
}

wxSize ListViewComboPopup::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight)
{
    // A row is the height of "X" plus 4, or what the list really takes per row where that is more,
    // so that the last row is never cut off.
    int rowHeight = GetTextExtent("X").y + 4;
    wxRect row;
    if (GetItemCount() > 0 && GetItemRect(0, row))
        rowHeight = std::max(rowHeight, row.height);
    // With 25 rows, 10 of them visible and 22 pixels a row, this gives 10 * 22 + 3 = 223, which a
    // maxHeight of 200 cuts to 200. A negative limit counts as none.
    int height = std::min(GetItemCount(), m_visibleRows) * rowHeight + 3;
    if (prefHeight >= 0)
        height = std::min(height, prefHeight);
    if (maxHeight >= 0)
        height = std::min(height, maxHeight);
    return wxSize(minWidth, height);
}

void ListViewComboPopup::SendChoiceEvent(wxComboCtrl* combo)
{
    wxWindow* parent = combo ? combo->GetParent() : nullptr;
    if (!parent)
        return;
    // The number is 0 whichever row was chosen and the event object is the parent, so a handler
    // has to find the control by the id and ask it for the choice.
    wxCommandEvent choice(wxEVT_CHOICE, combo->GetId());
    choice.SetInt(0);
    choice.SetEventObject(parent);
    parent->GetEventHandler()->ProcessEvent(choice);
}

void ListViewComboPopup::ChooseItem(int n)
{
    if (n < 0 || n >= GetItemCount()) {
        Dismiss();
        return;
    }
    Focus(n);
    wxComboCtrl* combo = GetComboCtrl();
    // The value is set before the event goes out, so that a handler reading the control already
    // sees the new text.
    combo->SetValue(GetItemText(n));
    SendChoiceEvent(combo);
    Dismiss();
}

void ListViewComboPopup::OnMouseMove(wxMouseEvent& event)
{
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    if (row >= 0)
        Select(row);
    event.Skip();
}

// Takes the highlighted row, which OnMouseMove keeps under the pointer, instead of the click's
// position. With nothing selected, -1 makes ChooseItem just close the list.
void ListViewComboPopup::OnMouseClick(wxMouseEvent&)
{
    m_selection = GetFirstSelected();
    ChooseItem(m_selection);
}

void ListViewComboPopup::OnMouseWheel(wxMouseEvent& event)
{
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    const int delta = event.GetWheelDelta();
    if (delta == 0)
        return;
    // One notch up with rotation 120, delta 120 and 3 lines per action gives k = 9, so with the
    // pointer on row 12, row 3 is brought into view. A target outside the list moves nothing.
    const int k = (event.GetWheelRotation() * 3 / delta) * event.GetLinesPerAction();
    if (row >= 0 && row - k >= 0 && row - k < GetItemCount())
        Focus(row - k);
}

// Moves the highlight one row and stops at the ends without wrapping. With no row selected, a step
// down starts at row 0 and a step up does nothing. The control's value waits for Enter.
void ListViewComboPopup::Step(int delta)
{
    m_selection = GetFirstSelected();
    int target;
    if (delta < 0)
        target = m_selection - 1;
    else
        target = m_selection < 0 ? 0 : m_selection + 1;
    if (m_selection < 0 && delta < 0)
        return;
    if (target < 0 || target >= GetItemCount())
        return;
    m_selection = target;
    Select(target);
    Focus(target);
}

void ListViewComboPopup::OnKey(wxKeyEvent& event)
{
    // Key down and key up both arrive here; acting on both would move two rows per key press.
    if (event.GetEventType() == wxEVT_KEY_UP) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        if (GetParent())
            GetParent()->Navigate(wxNavigationKeyEvent::IsForward);
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
        m_selection = GetFirstSelected();
        wxComboCtrl* combo = GetComboCtrl();
        if (m_selection >= 0) {
            Focus(m_selection);
            combo->SetValue(GetItemText(m_selection));
            SendChoiceEvent(combo);
        }
        Dismiss();
        event.Skip();
        break;
    }
    case WXK_ESCAPE: {
        // In a single-selection list the focus mark takes the selection with it: put the mark on the
        // first row first, so that the row of the current value stays selected for the next opening.
        if (GetItemCount() > 0)
            Focus(0);
        m_selection = FindRow(GetComboCtrl()->GetValue());
        if (m_selection >= 0)
            Select(m_selection);
        Dismiss();
        break;
    }
    case WXK_LEFT:
    case WXK_UP:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_UP:
        Step(-1);
        break;
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_DOWN:
        Step(+1);
        break;
    default:
        event.Skip();
        break;
    }
}

wxBEGIN_EVENT_TABLE(wxChoiceWx, wxComboCtrl)
    EVT_KEY_DOWN(wxChoiceWx::OnKeyDown)
wxEND_EVENT_TABLE()

wxChoiceWx::wxChoiceWx(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                       int n, const wxString choices[], long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, pos, size, n, choices, style, validator, name);
}

bool wxChoiceWx::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                        int n, const wxString choices[], long style, const wxValidator& validator, const wxString& name)
{
    if (!wxComboCtrl::Create(parent, id, value, pos, size, style, validator, name))
        return false;
    auto* list = new ListViewComboPopup();
    // The popup does not ask for lazy creation, so the toolkit runs its Init and Create within
    // this call, and the list is ready for the Append calls below.
    SetPopupControl(list);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    m_list = list;
    for (int i = 0; choices && i < n; ++i)
        Append(choices[i]);
    return true;
}

void wxChoiceWx::Clear()
{
    if (m_list)
        m_list->DeleteAllItems();
    SetValue(wxEmptyString);
}

// Reports the list's selection, which follows the pointer while the list is open and may then
// differ from the text the control shows.
int wxChoiceWx::GetSelection() const
{
    return m_list ? static_cast<int>(m_list->GetFirstSelected()) : -1;
}

int wxChoiceWx::Append(const wxString& text)
{
    return static_cast<int>(m_list->InsertItem(m_list->GetItemCount(), text));
}

int wxChoiceWx::Append(const wxString& text, void* clientData)
{
    const int n = Append(text);
    // The row holds only the pointer: Delete and Clear drop it without freeing the data, which
    // stays the caller's to release.
    if (n >= 0)
        m_list->SetItemPtrData(n, reinterpret_cast<wxUIntPtr>(clientData));
    return n;
}

void wxChoiceWx::Delete(unsigned int n)
{
    if (n < GetCount())
        m_list->DeleteItem(n);
}

unsigned int wxChoiceWx::GetCount() const
{
    return static_cast<unsigned int>(m_list->GetItemCount());
}

void* wxChoiceWx::GetClientData(unsigned int n) const
{
    if (n >= GetCount())
        return nullptr;
    return reinterpret_cast<void*>(m_list->GetItemData(n));
}

void wxChoiceWx::SetClientData(unsigned int n, void* data)
{
    if (n < GetCount())
        m_list->SetItemPtrData(n, reinterpret_cast<wxUIntPtr>(data));
}

wxString wxChoiceWx::GetString(unsigned int n) const
{
    if (n >= GetCount())
        return wxEmptyString;
    return m_list->GetItemText(n);
}

int wxChoiceWx::FindString(const wxString& text) const
{
    return m_list->FindRow(text);
}

// Selects by text, so with rows A, B, A a call with 2 highlights row 0. An n out of range, -1
// included, leaves everything as it is. Unlike SetStringSelection, it does not send the choice
// event itself.
void wxChoiceWx::SetSelection(int n)
{
    if (n < 0 || n >= static_cast<int>(GetCount()))
        return;
    const wxString text = GetString(n);
    const int row = m_list->FindRow(text);
    if (row >= 0)
        m_list->Select(row);
    SetValue(text);
}

bool wxChoiceWx::SetStringSelection(const wxString& text)
{
    const int n = FindString(text);
    if (n < 0)
        return false;
    m_list->ChooseItem(n);
    // Set again after the choice event, so that text stands even if a handler changed the value.
    SetValue(text);
    return true;
}

// Has an effect only after Create, because m_list is null before it and Init sets the count to 10.
void wxChoiceWx::SetVisibleRows(int n)
{
    if (m_list)
        m_list->SetVisibleRows(n);
}

// Steps the value itself, starting from the first row that carries the control's text and not from
// the list's selection. A value found in no row, or a step past either end, returns without Skip,
// so the key goes no further; after a completed step the key is passed on.
void wxChoiceWx::Step(int delta, wxKeyEvent& event)
{
    const int current = m_list->FindRow(GetValue());
    if (current >= 0)
        m_list->Select(current);
    const int target = current + delta;
    if (current < 0 || target < 0 || target >= static_cast<int>(GetCount()))
        return; // used up
    SetValue(m_list->GetItemText(target));
    m_list->Select(target);
    ListViewComboPopup::SendChoiceEvent(this);
    event.Skip();
}

void wxChoiceWx::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_UP:
    case WXK_NUMPAD8:
        Step(-1, event);
        break;
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_NUMPAD2:
        Step(+1, event);
        break;
    case WXK_TAB:
        if (GetParent())
            GetParent()->Navigate(wxNavigationKeyEvent::IsForward);
        break;
    default:
        event.Skip();
        break;
    }
}
