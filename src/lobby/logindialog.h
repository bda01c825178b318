#pragma once
// The login dialog: choose the saved account to log in with, add, edit and delete saved accounts,
// and the automatic log-in at the next start. Changes to the accounts are saved at once.
#include "widgets/dialogbase.h"

#include "settings/account.h"

class wxStaticText;
class wxComboBox;
class wxButton;
class wxCheckBox;

class LoginDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10000,
        ID_ACCOUNT = 10003,
        ID_ADD = 10004,
        ID_EDIT = 10005,
        ID_DELETE = 10006,
        ID_LOGIN = 10055,
        ID_CANCEL = 10154,
        ID_AUTO_LOGIN = 10002,
    };

    LoginDialog();
    LoginDialog(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Login",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Login",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;
    // Fills the list from the saved accounts (key order) and selects the login account.
    void FillAccounts();
    static wxString AccountLabel(const Account& account);
    // The saved account of the selected entry; null without a selection.
    Account* GetSelectedAccount() const;

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnLogin(wxCommandEvent& event);

    wxStaticText* m_accountLabel = nullptr;
    wxComboBox* m_accounts = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_login = nullptr;
    wxButton* m_cancel = nullptr;
    wxCheckBox* m_autoLogin = nullptr;

private:
    // Selects the entry of this stored account; false when the list has none.
    bool SelectAccount(const Account* account);
    void FocusLogin();

    wxDECLARE_DYNAMIC_CLASS(LoginDialog);
    wxDECLARE_EVENT_TABLE();
};
