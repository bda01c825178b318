// The program's own drop-down choice: a combo control whose drop-down is a one-column list. Items can
// also be stepped through with the keyboard while the list is closed. Choosing sends wxEVT_CHOICE.
#pragma once
#include <wx/combo.h>
#include <wx/listctrl.h>

class ListViewComboPopup : public wxListView, public wxComboPopup
{
public:
    void Init() override;
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void SetStringValue(const wxString& text) override;
    wxString GetStringValue() const override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

    // Focuses and shows row n, makes its text the control's value, sends the choice event and closes.
    virtual void ChooseItem(int n);
    void SetVisibleRows(int n) { m_visibleRows = n; }

    // The first row whose text is exactly text, or -1.
    int FindRow(const wxString& text) const;
    // Sends the choice event of the combo control to its parent.
    static void SendChoiceEvent(wxComboCtrl* combo);

    int m_visibleRows = 10;
    int m_selection = -1;

private:
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseClick(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void Step(int delta);

    wxDECLARE_EVENT_TABLE();
};

class wxChoiceWx : public wxComboCtrl
{
public:
    wxChoiceWx() = default;
    wxChoiceWx(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
               const wxString choices[] = nullptr, long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = "choice");
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
                const wxString choices[] = nullptr, long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "choice");

    void Clear() override;
    virtual int GetSelection() const;
    using wxComboCtrl::GetSelection;

    int Append(const wxString& text);
    int Append(const wxString& text, void* clientData);
    void Delete(unsigned int n);
    unsigned int GetCount() const;
    void* GetClientData(unsigned int n) const;
    void SetClientData(unsigned int n, void* data);
    wxString GetString(unsigned int n) const;
    int FindString(const wxString& text) const;
    void SetSelection(int n);
    bool SetStringSelection(const wxString& text);
    void SetVisibleRows(int n);

    ListViewComboPopup* m_list = nullptr;

private:
    void OnKeyDown(wxKeyEvent& event);
    void Step(int delta, wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
