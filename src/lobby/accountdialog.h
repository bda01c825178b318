#pragma once
// The modal dialog in which one saved account is entered or changed: name, password with the
// remember box, and the club. It stores nothing itself; the opener reads GetAccount() after OK.
#include "widgets/dialogbase.h"

#include "settings/account.h"

class wxStaticText;
class wxTextCtrl;
class wxCheckBox;
class wxComboBox;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxButton;

class AccountDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10080,
        ID_NAME = 10082,
        ID_PASSWORD = 10083,
        ID_REMEMBER = 10205,
        ID_CLUB = 10084,
        ID_FORGOT = 10263,
        ID_OK = 10085,
        ID_CANCEL = 10086,
        MAX_LENGTH = 8,
        MIN_NAME_LENGTH = 3,
    };

    AccountDialog();
    AccountDialog(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Dialog",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Dialog",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;

    void SetAccount(const Account& account);
    void SelectClub(int club);
    const Account& GetAccount() const { return m_account; }

    // A name the account store can keep: at least 3 characters, no ':', ';' or control characters.
    static bool IsAcceptableName(const wxString& name);

    wxStaticText* m_nameLabel = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_passwordLabel = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxCheckBox* m_remember = nullptr;
    wxStaticText* m_clubLabel = nullptr;
    wxComboBox* m_club = nullptr;
    wxHyperlinkCtrl* m_forgot = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

private:
    void OnRemember(wxCommandEvent& event);
    void OnForgotPassword(wxHyperlinkEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);

    Account m_account;

    wxDECLARE_EVENT_TABLE();
};

// The club's page for a forgotten password ("show.php?page=password" on the club's web base),
// opened in the default browser; the account and password dialogs share it.
void OpenForgotPasswordPage();
