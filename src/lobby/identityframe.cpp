/*
 * Builds one member's identity window, asks the server for that member's data and shows the
 * answers as they come in. The constructor creates the controls and captions first, then calls
 * SetUser, which picks the editable or the read-only form and sends the first requests. Texts
 * arrive through SetData, the convention card through ShowCard or the store's observer calls. The
 * card page holds the shown card, and GetShownCard reads it back wherever a decision depends on
 * it. Edits raise a modified flag that SendUpdate and OnClose consult, while two one-shot timers
 * record recent requests.
 */
#include "lobby/identityframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "widgets/richtextctrl.h"
#include "conventionsui/conventioncardviewpanel.h"
#include "lobby/identitycontroller.h"
#include "lobby/lobbyhost.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "settingsui/windowgeometry.h"
#include "widgets/dialogkeys.h"
#include "widgets/dialogsetup.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"
#include "widgets/modalguard.h"
#include "widgets/services.h"
#include "widgets/textroom.h"
#include "widgets/toplevelstyle.h"

using kestro::widgets::TranslateArgs;
using kestro::widgets::TranslateText;

namespace {

const char* const kIdentityCaption = "Kestrovane";

// The text areas' size before the window is laid out: room for their scroll bars (smaller, the
// toolkit would be asked to fit the bars into less than nothing). The layout makes them larger.
const wxSize kTextAreaSize(160, 80);

// Without a lobby host the name is empty, so SetUser then takes a window with a non-empty user
// name for another member's.
wxString OwnLoginName()
{
    LobbyHost* host = GetLobbyHost();
    return host ? host->GetOwnUser().loginName : wxString();
}

wxFont NormalFont()
{
    return GetFonts() ? GetFonts()->GetFont(Fonts::WEIGHT_NORMAL) : kestro::widgets::BaseFont();
}

// The first character of a suit's name in the chosen language.
wxString SuitLetter(const char* key)
{
    const wxString text = TranslateText(key);
    return text.empty() ? wxString() : text.Left(1);
}

} // namespace

IdentityFrame::IdentityFrame(IdentityController* owner, wxWindow* parent, const wxString& userName, wxWindowID id,
                             const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : controller(owner)
{
    SetFont(NormalFont());
    // The base was default-constructed, so no native window exists before this call.
    // CreateControls needs it as the parent of the controls.
    wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame");
    CreateControls();
    Centre(wxBOTH);
    if (LobbyHost* host = GetLobbyHost())
        if (wxFrame* main = host->GetMainFrame())
            SetIcons(main->GetIcons());
    SetName("IdentityFrame");
    identityTimer.SetOwner(this);
    cardTimer.SetOwner(this);
    // Escape closes the window as its close box does; Enter is OK.
    kestro::widgets::UseDialogKeys(*this, wxID_ANY, wxID_OK);
    LoadCaptions();
    // First restore, under the general window name. The second one, further down, runs when the
    // name carries the user, and OnClose saves under that same name, so a user's own geometry is
    // applied last.
    RestoreWindowGeometry(this);
    Layout();
    SetWindowStyleFlag(GetWindowStyleFlag() | wxFRAME_FLOAT_ON_PARENT);
    UpdateGUI();

    // SetUser shows, hides and fills controls and relabels some of them, so it has to follow
    // CreateControls and LoadCaptions.
    SetUser(userName);
    // The user name is part of a settings key: it may neither make nor walk groups.
    SetName("IdentityFrame-" + CConfig::EscapeKeyPart(userName));
    RestoreWindowGeometry(this);
    Layout();

    Bind(wxEVT_CLOSE_WINDOW, &IdentityFrame::OnClose, this);
    kestro::widgets::KeepRoomForControls(*this);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            CallAfter([this] { kestro::widgets::MakeRoomForText(*this); });
        event.Skip();
    });
}

// The store keeps a plain pointer to this window, so the window must leave its list before it
// goes. Host and store are looked up again because either may be gone by now; observing tells
// whether SetUser registered at all.
IdentityFrame::~IdentityFrame()
{
    identityTimer.Stop();
    cardTimer.Stop();
    if (observing)
        if (LobbyHost* host = GetLobbyHost())
            if (ConventionCardDefaults* store = host->GetConventionCards())
                store->RemoveObserver(this);
}

// Lays out a notebook with the card page at index 0 and the identity page at index 1, above a row
// of buttons. The captions given here are placeholders that LoadCaptions replaces. The controls'
// handlers are bound at the end, when every control they touch exists.
void IdentityFrame::CreateControls()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(frameSizer);
    panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(top);

    notebook = new wxNotebook(panel, ID_NOTEBOOK);
    top->Add(notebook, 1, wxEXPAND);
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &IdentityFrame::OnPageChanged, this);

    cardPage = new ConventionCardViewPanel();
    cardPage->Create(notebook, wxID_ANY);
    notebook->AddPage(cardPage, "Convention card");

    identityPage =
        new wxPanel(notebook, ID_IDENTITY_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    notebook->AddPage(identityPage, "Identity");
    // Two columns, labels and fields. The field column takes the extra width, and rows 2 and 3,
    // the two text areas, share the extra height.
    auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(2);
    grid->AddGrowableRow(3);
    identityPage->SetSizer(grid);

    nameLabel = new wxStaticText(identityPage, wxID_STATIC, "Naam:");
    grid->Add(nameLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    auto* nameRow = new wxFlexGridSizer(1, 2, 0, 0);
    nameRow->AddGrowableCol(0);
    nameField = new wxTextCtrl(identityPage, ID_NAME, wxString(), wxDefaultPosition, wxSize(-1, 24), wxTE_READONLY);
    nameField->SetMaxLength(40);
    nameRow->Add(nameField, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    nameHidden = new wxCheckBox(identityPage, ID_NAME_HIDDEN, "Verborgen");
    nameRow->Add(nameHidden, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(nameRow, 0, wxEXPAND);

    emailLabel = new wxStaticText(identityPage, wxID_STATIC, "E-mail:");
    grid->Add(emailLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    auto* emailRow = new wxFlexGridSizer(1, 2, 0, 0);
    emailRow->AddGrowableCol(0);
    emailField = new wxTextCtrl(identityPage, ID_EMAIL, wxString(), wxDefaultPosition, wxSize(-1, 24), wxTE_READONLY);
    emailField->SetMaxLength(40);
    emailRow->Add(emailField, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    emailHidden = new wxCheckBox(identityPage, ID_EMAIL_HIDDEN, "Verborgen");
    emailHidden->SetValue(true);
    emailRow->Add(emailHidden, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(emailRow, 0, wxEXPAND);

    auto* personalColumn = new wxBoxSizer(wxVERTICAL);
    personalLabel = new wxStaticText(identityPage, wxID_STATIC, "Persoonlijk:");
    personalColumn->Add(personalLabel, 0, wxLEFT | wxTOP, 8);
    personalCounter = new wxStaticText(identityPage, wxID_STATIC, wxString());
    personalColumn->Add(personalCounter, 0, wxLEFT, 8);
    suitHelp = new LabelCtrl(identityPage, ID_SUIT_HELP, wxString(), wxDefaultPosition, wxSize(20, 10), wxNO_BORDER);
    personalColumn->Add(suitHelp, 1, wxEXPAND | wxLEFT, 8);
    grid->Add(personalColumn, 0, wxEXPAND);
    personalArea = new RichTextCtrl();
    personalArea->Create(identityPage, ID_PERSONAL, wxString(), wxDefaultPosition, kTextAreaSize,
                         wxRE_MULTILINE | wxRE_CENTRE_CARET | wxWANTS_CHARS | wxBORDER_SIMPLE);
    grid->Add(personalArea, 1, wxEXPAND | wxALL, 5);

    auto* conventionColumn = new wxBoxSizer(wxVERTICAL);
    conventionLabel = new wxStaticText(identityPage, wxID_STATIC, "Conventies:");
    conventionColumn->Add(conventionLabel, 0, wxLEFT | wxTOP, 8);
    conventionCounter = new LabelCtrl(identityPage, wxID_STATIC, wxString());
    conventionColumn->Add(conventionCounter, 0, wxLEFT, 8);
    // This spacer keeps the label column at least 160 pixels wide, so a short counter text does
    // not shrink it.
    conventionColumn->Add(160, 5, 0);
    grid->Add(conventionColumn, 0, wxEXPAND);
    conventionArea = new RichTextCtrl();
    conventionArea->Create(identityPage, ID_CONVENTION, wxString(), wxDefaultPosition, kTextAreaSize,
                           wxRE_MULTILINE | wxRE_CENTRE_CARET | wxWANTS_CHARS | wxBORDER_SIMPLE);
    grid->Add(conventionArea, 1, wxEXPAND | wxALL, 5);

    buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxEXPAND);
    // The stretching spacer takes the free width and pushes the buttons to the right edge.
    buttonRow->Add(5, 5, 1);
    copyButton = new wxButton(panel, ID_COPY, "Kopieer...");
    buttonRow->Add(copyButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    addContactButton = new wxButton(panel, ID_ADD_CONTACT, "Toevoegen aan contacten");
    buttonRow->Add(addContactButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    chooseButton = new wxButton(panel, ID_CHOOSE, "Kies...");
    buttonRow->Add(chooseButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    editButton = new wxButton(panel, ID_EDIT, "Wijzig...");
    // Stays disabled until ShowCard gets an own card with a positive id.
    editButton->Disable();
    buttonRow->Add(editButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    changeEmailButton = new wxButton(panel, ID_CHANGE_EMAIL, "E-mail wijzigen...");
    buttonRow->Add(changeEmailButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    okButton = new wxButton(panel, wxID_OK, "OK");
    okButton->SetDefault();
    buttonRow->Add(okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(5, 5, 0);

    nameHidden->Bind(wxEVT_CHECKBOX, &IdentityFrame::OnCheckBox, this);
    emailHidden->Bind(wxEVT_CHECKBOX, &IdentityFrame::OnCheckBox, this);
    personalArea->Bind(wxEVT_TEXT, &IdentityFrame::OnTextChanged, this);
    conventionArea->Bind(wxEVT_TEXT, &IdentityFrame::OnTextChanged, this);
    copyButton->Bind(wxEVT_BUTTON, &IdentityFrame::OnCopyCard, this);
    addContactButton->Bind(wxEVT_BUTTON, &IdentityFrame::OnAddContact, this);
    chooseButton->Bind(wxEVT_BUTTON, &IdentityFrame::OnChooseCard, this);
    editButton->Bind(wxEVT_BUTTON, &IdentityFrame::OnEditCard, this);
    changeEmailButton->Bind(wxEVT_BUTTON, &IdentityFrame::OnChangeEmail, this);
    okButton->Bind(wxEVT_BUTTON, &IdentityFrame::OnOK, this);
}

void IdentityFrame::LoadCaptions()
{
    nameLabel->SetLabel(TranslateText("FIDENTITY_NAME"));
    nameHidden->SetLabel(TranslateText("FIDENTITY_NAME_HIDDEN"));
    emailLabel->SetLabel(TranslateText("FIDENTITY_EMAIL"));
    emailHidden->SetLabel(TranslateText("FIDENTITY_EMAIL_HIDDEN"));
    personalLabel->SetLabel(TranslateText("FIDENTITY_PERSONAL_INFO"));
    conventionLabel->SetLabel(TranslateText("FIDENTITY_CC") + ":");
    copyButton->SetLabel(TranslateText("BUTTON_COPY_CC"));
    addContactButton->SetLabel(TranslateText("FIDENTITY_ADD_TO_CONTACTS"));
    chooseButton->SetLabel(TranslateText("BUTTON_LOAD_CC"));
    editButton->SetLabel(TranslateText("BUTTON_EDIT_CC"));
    changeEmailButton->SetLabel(TranslateText("FIDENTITY_CHANGE_EMAIL"));
    // In a wxWidgets label an ampersand marks the access key; it is taken out so that the button
    // shows the bare text.
    wxString ok = TranslateText("BUTTON_OK");
    ok.Replace("&", wxString());
    okButton->SetLabel(ok);
    // Pages are told apart by pointer and not by index, because the card page can be missing or be
    // put back later.
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        notebook->SetPageText(i, notebook->GetPage(i) == cardPage ? TranslateText("FIDENTITY_CC")
                                                                  : TranslateText("FIDENTITY_IDENTITY"));
}

// Ties the window to its user, once: a second call returns at once, so the observer is not
// registered twice. Whether the user is the member himself is settled here, and the rest of the
// class relies on that through otherUser.
void IdentityFrame::SetUser(const wxString& userName)
{
    if (userSet)
        return;
    userSet = true;
    LobbyHost* host = GetLobbyHost();
    user.loginName = userName;
    otherUser = userName != OwnLoginName();
    // Follow the store of convention cards while the window is open.
    if (host)
        if (ConventionCardDefaults* store = host->GetConventionCards()) {
            store->AddObserver(this);
            // Remembered so that the destructor removes the observer only when it was added.
            observing = true;
        }
    // Only the own identity can be changed: its editing controls show only for it.
    const bool own = !otherUser;
    nameHidden->Show(own);
    emailHidden->Show(own);
    chooseButton->Show(own);
    editButton->Show(own);
    changeEmailButton->Show(own);
    personalCounter->Show(own);
    conventionCounter->Show(own);
    addContactButton->Show(otherUser);
    addContactButton->Enable(otherUser);
    personalArea->SetEditable(own);
    conventionArea->SetEditable(own);
    // The text areas: white where they can be edited.
    const wxColour background = own ? *wxWHITE : GetBackgroundColour();
    for (RichTextCtrl* area : {personalArea, conventionArea}) {
        area->SetBackgroundColour(background);
        wxRichTextAttr style;
        style.SetTextColour(*wxBLACK);
        style.SetBackgroundColour(background);
        area->SetBasicStyle(style);
        area->SetDefaultStyle(style);
    }
    // Ask the server for the user's identity.
    SetTitle(userName);
    // The own window gets its identity from this request, since RequestIdentity returns at once
    // for the own user.
    if (g_serverCommand)
        g_serverCommand->IdentityGet(userName);
    // Another user's card comes from the server; the own user's from the store.
    if (otherUser) {
        conventionLabel->SetLabel(TranslateText("FIDENTITY_CC") + ":");
        // Started before the page selection below. With the card page removed, index 0 is the
        // identity page, and PageChanged would send the same request again if this timer were not
        // running.
        identityTimer.StartOnce(IDENTITY_REQUEST_MS);
        RemoveCardPage();
    } else {
        if (g_serverCommand) {
            g_serverCommand->ConventionCardList(wxString());
            g_serverCommand->ConventionCardList(OwnLoginName());
        }
        modified = false;
        // One line per suit: its symbol, then ALT and the first letter of the suit's name. A name
        // such as "Spades" gives "♠ = ALT + S".
        suitHelp->SetLabel(wxString::Format(
            "%c = %s + %s\n%c = %s + %s\n%c = %s + %s\n%c = %s + %s\n", wxUniChar(0x2660), "ALT",
            SuitLetter("STR_SUIT_SPADES"), wxUniChar(0x2665), "ALT", SuitLetter("STR_SUIT_HEARTS"), wxUniChar(0x2666),
            "ALT", SuitLetter("STR_SUIT_DIAMONDS"), wxUniChar(0x2663), "ALT", SuitLetter("STR_SUIT_CLUBS")));
        suitHelp->Show();
        okButton->SetFocus();
    }
    // A card with id 0 stands in until a real one arrives. In the own window it disables OK and
    // Edit and uses up firstCard, which moves to page 1; SelectPage(0) then returns to the card
    // page, and PageChanged asks the server for the card because the id is 0.
    ShowCard(ConventionCard(userName, wxString(), false, 0));
    SelectPage(0);
    changeEmailButton->Hide();
    LayoutButtons();
    Layout();
}

// False while another user's window has no card to show. The page object itself still exists then
// and still holds its last card.
bool IdentityFrame::HasCardPage() const
{
    return notebook->FindPage(cardPage) != wxNOT_FOUND;
}

// The window has no card member of its own: the page's card is the one state that requests,
// observer calls and button handlers work from, even while the page is out of the notebook.
ConventionCard IdentityFrame::GetShownCard() const
{
    return cardPage->GetCard();
}

// An index outside the notebook is ignored. ChangeSelection sends no page event, so PageChanged is
// called by hand and runs exactly once, also when the page was already selected.
void IdentityFrame::SelectPage(int page)
{
    if (page < 0 || page >= static_cast<int>(notebook->GetPageCount()))
        return;
    // A change made here runs the same reaction as one made by a click.
    if (notebook->GetSelection() != page)
        notebook->ChangeSelection(page);
    PageChanged();
}

// RemovePage detaches the page without destroying it, so ShowCard can insert the same object
// again. It remains a child window of the notebook, which is why it is also hidden. Calling this
// without a card page in the notebook does nothing.
void IdentityFrame::RemoveCardPage()
{
    const int index = notebook->FindPage(cardPage);
    if (index == wxNOT_FOUND)
        return;
    // Taking the selected page out makes the toolkit report a page change; it is no change the
    // window reacts to.
    pagesChanging = true;
    notebook->RemovePage(index);
    pagesChanging = false;
    cardPage->Hide();
}

// Showing or hiding a button does not move its neighbours; the sizers have to run again, which is
// why the methods that switch buttons call this afterwards.
void IdentityFrame::LayoutButtons()
{
    buttonRow->Layout();
    panel->Layout();
}

// Takes over a server answer. The name and levels go into user before UpdateTitle, which reads
// them. Each level is stored with its stars added: level 3 with 2 stars becomes 5. The modified
// flag is cleared last, because SetArea raises it while the texts are filled in.
void IdentityFrame::SetData(const wxString& fullName, const wxString& email, const wxString& personal,
                            const wxString& convention, bool nameIsHidden, bool emailIsHidden, int level1, int level2,
                            int stars1, int stars2, int tableCardClass)
{
    user.displayName = fullName;
    user.SetServerLevel(1, level1 + stars1);
    user.SetServerLevel(2, level2 + stars2);
    nameField->SetMaxLength(40);
    emailField->SetMaxLength(40);
    nameHidden->SetValue(nameIsHidden);
    emailHidden->SetValue(emailIsHidden);
    for (wxTextCtrl* field : {nameField, emailField}) {
        // Both fields stay read-only, for the own user too: the address changes through
        // OnChangeEmail.
        field->SetEditable(false);
        field->SetBackgroundColour(panel->GetBackgroundColour());
    }
    UpdateTitle();
    nameField->ChangeValue(fullName);
    emailField->ChangeValue(email);
    SetArea(personalArea, personal);
    // Kept even when it is not shown now, so that ShowCard can bring it back once the other user's
    // card is gone.
    conventionText = convention;
    // The convention text: the own user's in its area, another user's only while no card is shown.
    if (!otherUser) {
        SetArea(conventionArea, convention);
    } else if (GetShownCard().id <= 0) {
        // For another user without a numbered card, classes 0 and 1 show the user's own text; from
        // 2 on a fixed sentence naming the table colour takes its place.
        if (tableCardClass < 2)
            SetArea(conventionArea, convention);
        else
            SetArea(conventionArea, TranslateArgs("FIDENTITY_CC_FIXED",
                                                  g_stringTable ? g_stringTable->TableColourText(tableCardClass) : ""));
    }
    modified = false;
    LayoutButtons();
    Layout();
}

// Leaves the modified flag set, so a caller that loads data for the own user has to clear it
// afterwards, as SetData does. ShowCard calls this for other users alone, where SendUpdate and
// OnClose ignore the flag.
void IdentityFrame::SetArea(RichTextCtrl* area, const wxString& text)
{
    area->SetValue(text);
    // Replacing the text counts as a change of it, whether or not the control reports one.
    UpdateCounters();
    modified = true;
}

void IdentityFrame::UpdateTitle()
{
    // The scoring stays -1 for the own user and when there is no lobby host.
    int scoring = -1;
    if (otherUser)
        if (LobbyHost* host = GetLobbyHost())
            scoring = host->GetTableScoring();
    const wxString level = g_stringTable ? g_stringTable->UserLevelText(user, scoring) : wxString();
    SetTitle(wxString::Format("%s - %s", user.loginName, level));
}

// The id steers the result. A positive id is a card the server has numbered, 0 one without a
// number yet, and a negative id makes the own window show the help. For another user, an id of 0
// or less or a card without content takes the page away and shows the convention text instead.
void IdentityFrame::ShowCard(const ConventionCard& card)
{
    // The page must have the card before anything else happens: SelectPage below ends in
    // RequestCard, which reads the id and the key back from the page.
    cardPage->SetCard(card);
    copyButton->Hide();
    const bool empty = card.id <= 0 || card.IsEmpty();
    if (otherUser) {
        // Another user's card gets a page of its own; without one the convention text shows.
        wxRichTextAttr black;
        black.SetTextColour(*wxBLACK);
        if (empty) {
            RemoveCardPage();
            conventionArea->SetDefaultStyle(black);
            SetArea(conventionArea, conventionText);
        } else {
            copyButton->Show();
            // Inserting and selecting happen only when the page is not yet in front. Selecting it
            // requests the card, and the answer comes back here; by then the page is in place, so
            // no further request follows.
            if (notebook->GetPageCount() == 0 || notebook->GetPage(0) != cardPage) {
                pagesChanging = true;
                notebook->InsertPage(0, cardPage, TranslateText("FIDENTITY_CC"), false);
                pagesChanging = false;
                cardPage->Show();
                SelectPage(0);
            }
            conventionArea->SetDefaultStyle(black);
            SetArea(conventionArea, TranslateArgs("FIDENTITY_REF_NEWCC", TranslateText("FIDENTITY_CC")));
        }
        okButton->Enable();
    } else {
        if (card.id < 0) {
            cardPage->ShowHelp();
            okButton->Enable();
            editButton->Disable();
        } else {
            // The own data cannot be sent while a card the server has not numbered is shown.
            okButton->Enable(card.id != 0);
            editButton->Enable(card.id != 0);
        }
        // Only the first card may move the own window to the identity page, and it does so when it
        // is empty. Later cards leave the page the user has chosen.
        if (firstCard) {
            firstCard = false;
            if (empty)
                SelectPage(1);
        }
    }
    LayoutButtons();
    Layout();
}

void IdentityFrame::OnPageChanged(wxBookCtrlEvent& event)
{
    if (!pagesChanging)
        PageChanged();
    event.Skip();
}

// Sets the buttons for the page now in front and asks for its data. On the card page the own user
// sees Edit and Choose and another user's window shows Copy; on the identity page the own user
// sees the e-mail button.
void IdentityFrame::PageChanged()
{
    const int selection = notebook->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const bool own = !otherUser;
    if (notebook->GetPage(selection) == cardPage) {
        RequestCard();
        editButton->Show(own);
        chooseButton->Show(own);
        copyButton->Show(otherUser);
        changeEmailButton->Hide();
    } else {
        // The running timer limits repeats: switching back and forth within two minutes of the
        // last identity request sends no new one.
        if (!identityTimer.IsRunning())
            RequestIdentity();
        editButton->Hide();
        chooseButton->Hide();
        copyButton->Hide();
        changeEmailButton->Show(own);
    }
    LayoutButtons();
    // A page coming on view measures its labels in the fonts they are drawn with: the window makes
    // room for them once the toolkit has drawn the page.
    CallAfter([this] {
        kestro::widgets::MakeRoomForText(*this);
        // The page keeps its size: its labels get their room only from a layout of their own.
        if (wxWindow* page = notebook->GetCurrentPage())
            page->Layout();
    });
}

// Asks again for another user's identity and restarts the two-minute timer. For the own user, or
// without a server connection object, it does nothing.
void IdentityFrame::RequestIdentity()
{
    if (!otherUser || !g_serverCommand)
        return;
    // The answer to the gate does not matter: the request goes either way.
    g_serverCommand->ExpectReply();
    g_serverCommand->IdentityGet(user.loginName);
    identityTimer.StartOnce(IDENTITY_REQUEST_MS);
}

// An own card with any id but 0 is not requested, since the store supplies it. So own id 12
// returns here and own id 0 asks the server, while for another user both ask. The timer is not
// checked first; it is there for IsIdle.
void IdentityFrame::RequestCard()
{
    const ConventionCard card = GetShownCard();
    if ((!otherUser && card.id != 0) || !g_serverCommand)
        return;
    g_serverCommand->ExpectReply();
    g_serverCommand->ConventionCardGet(user.loginName, card.id, card.serverKey);
    cardTimer.StartOnce(CARD_REQUEST_MS);
}

void IdentityFrame::RequestData()
{
    RequestIdentity();
    RequestCard();
}

// SetData and ShowCard do not stop the timers, so a window stays busy for the whole interval after
// a request, up to ten minutes after one for a card, even if the answer came at once.
bool IdentityFrame::IsIdle() const
{
    return !identityTimer.IsRunning() && !cardTimer.IsRunning();
}

// Takes a card in three cases: it has the id already shown, no numbered card is shown and this
// user owns it, or this is another user's window and that user owns it. With own card 5 shown, a
// change to own card 9 is ignored; in another user's window, that user's card 9 replaces card 5.
void IdentityFrame::OnCardChanged(const ConventionCard& card)
{
    const ConventionCard shown = GetShownCard();
    if (shown.id == card.id || (shown.id == 0 && card.owner == user.loginName) ||
        (otherUser && card.owner == user.loginName)) {
        ShowCard(card);
        // ShowCard disables OK for an own card with id 0; after a card has arrived the button is
        // released whatever its id.
        okButton->Enable();
    }
}

// Brings the shown card in line with the store. A card with id 0 is looked up by name: if the
// store now has it as 12, it is shown again with that id. The second test uses the updated copy,
// so 12 is found and the card stays. A named card whose id the store lacks is replaced by an empty
// one; one without a name is left alone.
void IdentityFrame::OnCardsChanged(ConventionCardDefaults& store)
{
    ConventionCard copy = GetShownCard();
    if (copy.id == 0) {
        copy.id = store.GetCardByName(copy.name).id;
        ShowCard(copy);
    }
    if (!copy.name.empty() && store.GetCardsById().count(copy.id) == 0)
        ShowCard(ConventionCard());
}

void IdentityFrame::UpdateCounters()
{
    struct Counter {
        RichTextCtrl* area;
        wxWindow* label;
        int limit;
    };
    for (const Counter& c : {Counter{personalArea, personalCounter, PERSONAL_LIMIT},
                             Counter{conventionArea, conventionCounter, CONVENTION_LIMIT}}) {
        // The cast keeps the subtraction signed, so a text over its limit gives a negative number.
        // With a limit of 255, 250 characters leave 5, and 260 give -5, shown in red as 5 too
        // many.
        const int remaining = c.limit - static_cast<int>(c.area->GetValue().length());
        wxString text;
        if (remaining < 0) {
            c.label->SetForegroundColour(wxColour(255, 0, 0));
            text = "(" + TranslateArgs("STR_TOO_MANY_CHARACTERS", wxString::Format("%d", -remaining)) + ")";
        } else {
            c.label->SetForegroundColour(*wxBLACK);
            text = "(" +
                   TranslateArgs("STR_REMAINING_CHARACTERS", wxString::Format("%d", remaining),
                                 wxString::Format("%d", c.limit)) +
                   ")";
        }
        c.label->SetLabel(text);
        c.label->Refresh();
    }
    // The counter texts change in width, so the page is laid out again.
    identityPage->Layout();
}

void IdentityFrame::OnTextChanged(wxCommandEvent& event)
{
    UpdateCounters();
    modified = true;
    event.Skip();
}

void IdentityFrame::OnCheckBox(wxCommandEvent& event)
{
    modified = true;
    event.Skip();
}

bool IdentityFrame::IsValidEmail(const wxString& address)
{
    const int at = address.Find('@');
    if (at == wxNOT_FOUND || at == 0)
        return false;
    const wxString domain = address.Mid(at + 1);
    if (domain.length() >= 254)
        return false;
    static const wxRegEx label("^([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\\-]{0,61}[a-zA-Z0-9])"
                               "(\\.([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\\-]{0,61}[a-zA-Z0-9]))*$",
                               wxRE_EXTENDED);
    if (!label.Matches(domain))
        return false;
    const int dot = domain.Find('.');
    return dot != wxNOT_FOUND && dot != 0;
}

// Each message or dialog runs its own event loop, in which this window may be destroyed. That is
// why IsGone is asked after each one, before a member is touched. The new address goes into the
// field and is sent with the next SendUpdate.
void IdentityFrame::OnChangeEmail(wxCommandEvent&)
{
    if (ShowMessage(TranslateText("MSG_IDENTITY_CHANGE_EMAIL_WARNING"), kIdentityCaption, wxOK | wxCANCEL, this,
                    wxOK) != wxOK ||
        kestro::widgets::IsGone(this))
        return;
    wxString address = emailField->GetValue();
    for (;;) {
        // Ask for the address until it is a valid one or the user cancels.
        auto* dialog = new InputDialog(this, ID_EMAIL_DIALOG, "InputDialog", wxDefaultPosition, wxSize(500, 400),
                                       wxDEFAULT_DIALOG_STYLE);
        dialog->SetTexts(TranslateText("FDIALOGINPUT_USER_EMAIL_TITLE"),
                         TranslateText("FDIALOGINPUT_USER_EMAIL_PROMPT"), address, 40);
        // The dialog is a child of this window and can disappear with it; the weak reference turns
        // null then, so Destroy is not called on a dead object.
        wxWeakRef<wxDialog> dialogAlive(dialog);
        if (kestro::widgets::RunModal(dialog) != wxOK || kestro::widgets::IsGone(this) || !dialogAlive) {
            if (dialogAlive)
                dialog->Destroy();
            return;
        }
        // Read before the dialog is destroyed. A refused address is kept and offered again in the
        // next round, without its blanks.
        address = dialog->GetValue();
        address.Replace(" ", wxString());
        dialog->Destroy();
        if (IsValidEmail(address)) {
            emailField->ChangeValue(address);
            modified = true;
            return;
        }
        ShowMessage(TranslateText("MSG_WRONG_EMAIL_FORMAT"), kIdentityCaption, wxOK, this, wxOK);
        if (kestro::widgets::IsGone(this))
            return;
    }
}

// True means that the window may close, also when there was nothing to send. A text of exactly the
// limit passes: 255 characters of personal information are sent, 256 are refused with a message
// and the edit stays marked as modified.
bool IdentityFrame::SendUpdate()
{
    if (otherUser || !modified)
        return true;
    if (personalArea->GetValue().length() > PERSONAL_LIMIT) {
        ShowMessage(TranslateText("FIDENTITY_PERSONAL_TOO_MANY_CHARS"), kIdentityCaption, wxOK, this, wxOK);
        return false;
    }
    if (conventionArea->GetValue().length() > CONVENTION_LIMIT) {
        ShowMessage(TranslateText("FIDENTITY_CONVENTION_TOO_MANY_CHARS"), kIdentityCaption, wxOK, this, wxOK);
        return false;
    }
    if (g_serverCommand)
        g_serverCommand->IdentityUpdate(nameField->GetValue(), emailField->GetValue(), personalArea->GetValue(),
                                        conventionArea->GetValue(), nameHidden->GetValue(), emailHidden->GetValue());
    modified = false;
    return true;
}

void IdentityFrame::OnOK(wxCommandEvent&)
{
    // A refused send keeps the window open with the edit, without asking whether to lose it.
    if (!SendUpdate())
        return;
    // Runs OnClose. SendUpdate has cleared the modified flag by now, so the user is not asked
    // about unsaved changes.
    Close();
}

// A close that cannot be vetoed destroys the window at once, without a question about edits. Any
// other close is vetoed and at most hides the window, so its contents are still there when it is
// shown again. The geometry is saved first, even if the user then decides to stay.
void IdentityFrame::OnClose(wxCloseEvent& event)
{
    SaveWindowGeometry(this);
    if (!event.CanVeto()) {
        Destroy();
        return;
    }
    // Keep the window while the user wants to keep unsaved changes.
    event.Veto();
    // The question is put for the own window alone; any answer but Yes leaves it open with its
    // edits.
    if (!otherUser && modified &&
        ShowMessage(TranslateText("MSG_IDENTITY_CHANGED_WARNING"), kIdentityCaption, wxYES | wxNO, this, wxYES) !=
            wxYES)
        return;
    // Hide it unless the main window is minimised.
    LobbyHost* host = GetLobbyHost();
    wxFrame* main = host ? host->GetMainFrame() : nullptr;
    if (!(main && main->IsIconized()))
        Hide();
}

void IdentityFrame::OnAddContact(wxCommandEvent&)
{
    if (LobbyHost* host = GetLobbyHost())
        host->AddContactFrom(user.loginName, this);
}

// Like the choose and edit handlers below, passes the window and its shown card on to the
// controller; without a controller the button does nothing.
void IdentityFrame::OnCopyCard(wxCommandEvent&)
{
    if (controller)
        controller->CopyOrMakeDefault(this, GetShownCard());
}

void IdentityFrame::OnChooseCard(wxCommandEvent&)
{
    if (controller)
        controller->ChooseCard(this, GetShownCard());
}

void IdentityFrame::OnEditCard(wxCommandEvent&)
{
    if (controller)
        controller->EditCard(this, GetShownCard());
}

void IdentityFrame::UpdateGUI()
{
    try {
        const wxFont font = NormalFont();
        SetFont(font);
        // Setting the frame's font does not reach controls that already exist, so each one gets it
        // by itself. A new control has to be added to this list.
        for (wxWindow* w : std::initializer_list<wxWindow*>{
                 panel,           cardPage,          nameLabel,      nameField,       nameHidden,       emailLabel,
                 emailField,      emailHidden,       personalLabel,  personalCounter, suitHelp,         personalArea,
                 conventionLabel, conventionCounter, conventionArea, copyButton,      addContactButton, chooseButton,
                 editButton,      changeEmailButton, okButton})
            w->SetFont(font);
        // The text areas carry a style of their own, which has to be applied again after the font
        // has changed.
        personalArea->ApplyDefaultStyle();
        conventionArea->ApplyDefaultStyle();
        Refresh();
        Layout();
    } catch (const std::exception& e) {
        ::Raise("IdentityFrame::UpdateGUI()", e);
    }
}
