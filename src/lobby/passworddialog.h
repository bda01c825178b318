#pragma once
// Asks for the password of the account about to log in when none is remembered. The typed
// password lives only in the field until the opener reads it.
#include "widgets/dialogbase.h"

class wxStaticText;
class wxTextCtrl;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxButton;

class PasswordDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10213,
        ID_PASSWORD = 10137,
        ID_FORGOT = 10264,
        ID_OK = 10214,
        ID_CANCEL = 10215,
    };

    PasswordDialog();
    PasswordDialog(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Password",
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400),
                   long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Password",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;
    wxString GetPassword() const;

    wxStaticText* m_prompt = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxHyperlinkCtrl* m_forgot = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

private:
    void OnForgotPassword(wxHyperlinkEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(PasswordDialog);
    wxDECLARE_EVENT_TABLE();
};
