// The program's one message box and the function that shows it.
#pragma once
#include <wx/dialog.h>

class LabelCtrl;
class wxButton;
class wxStaticBitmap;

// Shows the box modally with the buttons whose bits are given (Yes 2, OK 4, No 8, Cancel 16; OK wins
// over Yes and No) and returns the pressed button's bit. A shown button whose bit is in
// defaultButtons becomes the default. The icon bits (exclamation 0x100, error 0x200, question 0x400,
// information 0x800) show that icon beside the text.
int ShowMessage(const wxString& text, const wxString& caption, int buttons, wxWindow* parent, int defaultButtons);

class MessageDialog : public wxDialog
{
public:
    enum {
        ID_LABEL = 10172,
        ID_OK = 10031,
        ID_YES = 10001,
        ID_NO = 10002,
        ID_CANCEL = 10000,
    };

    MessageDialog() = default;
    MessageDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(400, 150), long style = wxCAPTION | wxBORDER_SIMPLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 150), long style = wxCAPTION | wxBORDER_SIMPLE);
    void CreateControls();
    void LoadCaptions();
    void Prepare(const wxString& text, const wxString& caption, int buttons, int defaultButtons);

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    LabelCtrl* m_label = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_yes = nullptr;
    wxButton* m_no = nullptr;
    wxButton* m_cancel = nullptr;
    wxStaticBitmap* m_icon = nullptr;

private:
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(MessageDialog);
    wxDECLARE_EVENT_TABLE();
};
