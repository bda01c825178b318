// The program's one-line question: an optional information line, a prompt, one entry field, OK and
// Cancel. ShowModal returns 4 for OK and 16 for Cancel; the caller checks the text.
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;
class wxButton;

class InputDialog : public wxDialog
{
public:
    enum {
        ID_DIALOG = 10114,
        ID_TEXT = 10137,
        ID_OK = 10114,
        ID_CANCEL = 10138,
    };

    InputDialog() = default;
    InputDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    InputDialog(wxWindow* parent, const wxString& title, const wxString& prompt, const wxString& value, int maxLength);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "InputDialog",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls();
    void LoadCaptions();

    void SetTexts(const wxString& title, const wxString& prompt, const wxString& value, int maxLength);
    void SetInfoText(const wxString& text);
    // The entered text without trailing white space.
    wxString GetValue() const;

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxStaticText* m_info = nullptr;
    wxStaticText* m_prompt = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

private:
    void Refit();
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(InputDialog);
    wxDECLARE_EVENT_TABLE();
};
