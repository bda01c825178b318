/*
 * Declares a frame that is at once a window and an observer of the convention-card store. SetUser,
 * called from the constructor, fixes for the window's lifetime whether it shows the member himself
 * or somebody else, and nearly every method branches on that. Requests go out through
 * RequestIdentity and RequestCard, and SetData and ShowCard put the answers on view. The flags and
 * timers below tie these steps together, so a change to one method usually has to respect the
 * state another one leaves behind.
 */
#pragma once
// The identity window of one member: full name, e-mail address, personal information, convention
// text and convention card. The member's own window edits them and sends the changes; another
// member's window only shows them and offers adding the member as a contact and copying the card.
#include <wx/frame.h>
#include <wx/timer.h>

#include "conventions/conventioncarddefaults.h"
#include "model/user.h"

class ConventionCardViewPanel;
class IdentityController;
class LabelCtrl;
class RichTextCtrl;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxBookCtrlEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class IdentityFrame : public wxFrame, public ConventionCardDefaults::Observer
{
public:
    // Window ids, followed by the request intervals in milliseconds and the text limits in
    // characters.
    enum {
        ID_FRAME = 10103,
        ID_PANEL = 10104,
        ID_NOTEBOOK = 10000,
        ID_IDENTITY_PAGE = 10001,
        ID_NAME = 10105,
        ID_NAME_HIDDEN = 10111,
        ID_EMAIL = 10106,
        ID_EMAIL_HIDDEN = 10112,
        ID_SUIT_HELP = 10113,
        ID_PERSONAL = 10107,
        ID_CONVENTION = 10108,
        ID_COPY = 10004,
        ID_ADD_CONTACT = 10109,
        ID_CHOOSE = 10003,
        ID_EDIT = 10002,
        ID_CHANGE_EMAIL = 10110,
        ID_EMAIL_DIALOG = 10114,
        // Two minutes; while it runs, a page change does not ask for the identity again.
        IDENTITY_REQUEST_MS = 120000,
        // Ten minutes during which a card request counts as pending for IsIdle.
        CARD_REQUEST_MS = 600000,
        PERSONAL_LIMIT = 255,
        CONVENTION_LIMIT = 500,
    };

    // The window is complete on return: its controls exist, its user is set and the first requests
    // have gone out if there is a server object. The controller may be null.
    IdentityFrame(IdentityController* controller, wxWindow* parent, const wxString& userName, wxWindowID id = ID_FRAME,
                  const wxString& title = "IdentityFrame", const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(640, 470),
                  long style = wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxSYSTEM_MENU);
    ~IdentityFrame() override;

    void SetData(const wxString& fullName, const wxString& email, const wxString& personal, const wxString& convention,
                 bool nameHidden, bool emailHidden, int level1, int level2, int stars1, int stars2, int tableCardClass);
    void UpdateTitle();
    void ShowCard(const ConventionCard& card);
    // Requests both parts, each under its own conditions: for the own user the identity is
    // skipped, and the card too unless its id is 0.
    void RequestData();
    void RequestIdentity();
    void RequestCard();
    bool IsIdle() const;
    void UpdateGUI();

    void OnCardsChanged(ConventionCardDefaults& store) override;
    void OnCardChanged(const ConventionCard& card) override;

    const wxString& GetUserName() const { return user.loginName; }
    bool IsOtherUser() const { return otherUser; }
    bool IsModified() const { return modified; }
    // The card on the card page.
    ConventionCard GetShownCard() const;
    bool HasCardPage() const;
    // Sends the own changes (nothing when there are none); false when a text is over its limit.
    bool SendUpdate();
    // The e-mail check of the change dialog: blanks already removed.
    static bool IsValidEmail(const wxString& address);
    wxButton* GetOkButton() const { return okButton; }

private:
    friend class IdentityTest;

    void CreateControls();
    void LoadCaptions();
    void SetUser(const wxString& userName);
    void SelectPage(int page);
    void PageChanged();
    void RemoveCardPage();
    void LayoutButtons();
    void UpdateCounters();
    void SetArea(RichTextCtrl* area, const wxString& text);

    void OnPageChanged(wxBookCtrlEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnChangeEmail(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnAddContact(wxCommandEvent& event);
    void OnCopyCard(wxCommandEvent& event);
    void OnChooseCard(wxCommandEvent& event);
    void OnEditCard(wxCommandEvent& event);

    // Not owned, and checked for null before each use.
    IdentityController* controller;
    User user;
    bool otherUser = false;
    // Raised by edits and by SetArea, cleared by SetData and SendUpdate. It matters for the own
    // user alone.
    bool modified = false;
    // True until ShowCard has handled the own window's first card.
    bool firstCard = true;
    bool userSet = false;
    bool observing = false;
    // Set while the code itself inserts or removes the card page, so that OnPageChanged ignores
    // the events this causes.
    bool pagesChanging = false;
    // The convention text as last received, whatever the convention area shows at the moment.
    wxString conventionText;
    // The two timers serve as clocks: they are read through IsRunning, and no handler is bound to
    // their expiry here.
    wxTimer identityTimer;
    wxTimer cardTimer;

    // The controls belong to their wxWidgets parents, which delete them; the destructor must not.
    wxPanel* panel = nullptr;
    wxNotebook* notebook = nullptr;
    // Stays valid while it is out of the notebook, because removing a page does not destroy it.
    ConventionCardViewPanel* cardPage = nullptr;
    wxPanel* identityPage = nullptr;
    wxStaticText* nameLabel = nullptr;
    wxTextCtrl* nameField = nullptr;
    wxCheckBox* nameHidden = nullptr;
    wxStaticText* emailLabel = nullptr;
    wxTextCtrl* emailField = nullptr;
    wxCheckBox* emailHidden = nullptr;
    wxStaticText* personalLabel = nullptr;
    wxStaticText* personalCounter = nullptr;
    LabelCtrl* suitHelp = nullptr;
    RichTextCtrl* personalArea = nullptr;
    wxStaticText* conventionLabel = nullptr;
    LabelCtrl* conventionCounter = nullptr;
    RichTextCtrl* conventionArea = nullptr;
    wxBoxSizer* buttonRow = nullptr;
    wxButton* copyButton = nullptr;
    wxButton* addContactButton = nullptr;
    wxButton* chooseButton = nullptr;
    wxButton* editButton = nullptr;
    wxButton* changeEmailButton = nullptr;
    wxButton* okButton = nullptr;
};
