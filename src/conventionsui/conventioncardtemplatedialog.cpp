/*
 * Lists the card names held by the card store, previews the picked card and ends its modal run
 * with wxOK or wxCANCEL. The preview holds the current card: GetSelectedCard reads it from there,
 * and ShowCard replaces it and sets the buttons to match. Requests go out through g_serverCommand
 * without waiting for an answer; news comes back through the store's observer calls, OnCardChanged
 * and OnCardsChanged. Create must build the controls before it loads captions, shows a card or
 * registers as observer, because all of these use them.
 */
#include "conventionsui/conventioncardtemplatedialog.h"
#include "widgets/modalguard.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "conventionsui/cardtexts.h"
#include "conventionsui/conventioncardsaveasdialog.h"
#include "conventionsui/conventioncardviewpanel.h"
#include "protocol/servercommand.h"
#include "widgets/dialogsetup.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"

using kestro::cards::Store;
using kestro::cards::Text;
using kestro::cards::TextArg;

wxIMPLEMENT_DYNAMIC_CLASS(ConventionCardTemplateDialog, wxDialog);

ConventionCardTemplateDialog::ConventionCardTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                                           const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

ConventionCardTemplateDialog::~ConventionCardTemplateDialog()
{
    // The flag is set only once Create has registered the dialog, so one that was
    // default-constructed, or whose window could not be made, removes nothing.
    if (observing)
        Store().RemoveObserver(this);
}

bool ConventionCardTemplateDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                          const wxSize& size, long style)
{
    if (!kestro::widgets::CreateDialogWindow(*this, parent, id, title, pos, size, style))
        return false;
    CreateControls();
    CentreOnParent();
    LoadCaptions();
    // Starting with an empty card turns off Copy and Choose, which need card text, and Delete,
    // which refuses the initial card.
    SetCard(ConventionCard());
    // Registered before the requests below, so that no answer can reach the store unnoticed.
    Store().AddObserver(this);
    observing = true;
    // A store that already has names fills the list at once. Otherwise two lists are requested and
    // the names appear when OnCardsChanged runs.
    if (!Store().GetIdsByName().empty()) {
        FillList();
    } else if (g_serverCommand) {
        g_serverCommand->ConventionCardList(wxString());
        g_serverCommand->ConventionCardList(Store().GetLoginName());
    }
    SetSize(680, 500);
    SetMinSize(wxSize(640, 480));
    nameList->SetMinSize(wxSize(400, 100));
    nameList->SetSize(400, 100);
    Layout();
    CentreOnParent();
    // The result is wxCANCEL until EndModal sets another. This dialog reports wxOK and wxCANCEL,
    // not wxID_OK and wxID_CANCEL, so callers must compare with the former.
    SetReturnCode(wxCANCEL);
    return true;
}

void ConventionCardTemplateDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    explainLabel = new LabelCtrl(this, wxID_STATIC);
    explainLabel->SetWrap(true);
    top->Add(explainLabel, 0, wxEXPAND | wxALL, 8);
    top->Add(5, 5);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(listRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    nameList = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(400, 100), 0, nullptr, wxLB_SINGLE,
                             wxDefaultValidator, "listBox");
    listRow->Add(nameList);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(buttons, 0, wxEXPAND);
    copyButton = new wxButton(this, ID_COPY, "Copy...");
    buttons->Add(copyButton, 0, wxEXPAND | wxLEFT | wxBOTTOM, 5);
    deleteButton = new wxButton(this, ID_DELETE, "Delete...");
    buttons->Add(deleteButton, 0, wxEXPAND | wxLEFT, 5);
    top->Add(5, 5);

    previewCaption = new wxStaticText(this, wxID_STATIC, "Preview", wxDefaultPosition, wxDefaultSize,
                                      wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
    top->Add(previewCaption, 0, wxEXPAND | wxALL, 5);
    preview = new ConventionCardViewPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    // The only row with a proportion, so the preview takes all the extra height when the window
    // grows.
    top->Add(preview, 1, wxEXPAND | wxALL, 8);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    row->AddStretchSpacer();
    chooseButton = new wxButton(this, wxID_OK, "Choose");
    chooseButton->SetDefault();
    row->Add(chooseButton, 0, wxALIGN_CENTER_VERTICAL);
    cancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    row->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    nameList->Bind(wxEVT_LISTBOX, &ConventionCardTemplateDialog::OnSelect, this);
    copyButton->Bind(wxEVT_BUTTON, &ConventionCardTemplateDialog::OnCopy, this);
    deleteButton->Bind(wxEVT_BUTTON, &ConventionCardTemplateDialog::OnDelete, this);
    // OnChoose and OnCancel do not skip the event, so wxDialog's own handling of wxID_OK and
    // wxID_CANCEL does not run and cannot end the dialog with those values.
    chooseButton->Bind(wxEVT_BUTTON, &ConventionCardTemplateDialog::OnChoose, this);
    cancelButton->Bind(wxEVT_BUTTON, &ConventionCardTemplateDialog::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &ConventionCardTemplateDialog::OnClose, this);
}

void ConventionCardTemplateDialog::LoadCaptions()
{
    SetTitle(Text("FCC_TEMPLATE_TITLE"));
    explainLabel->SetLabel(Text("FCC_TEMPLATE_EXPLAIN"));
    previewCaption->SetLabel(Text("FCC_TEMPLATE_PREVIEW"));
    deleteButton->SetLabel(Text("BUTTON_DELETE"));
    copyButton->SetLabel(Text("BUTTON_COPY"));
    chooseButton->SetLabel(Text("BUTTON_CHOOSE"));
    cancelButton->SetLabel(Text("BUTTON_CANCEL"));
}

// The card given here is also remembered as the one that Delete must not remove while the dialog
// is open.
void ConventionCardTemplateDialog::SetCard(const ConventionCard& card)
{
    initialCard = card;
    ShowCard(card);
}

ConventionCard ConventionCardTemplateDialog::GetSelectedCard() const
{
    return preview->GetCard();
}

void ConventionCardTemplateDialog::ShowCard(const ConventionCard& card)
{
    preview->SetCard(card);
    // With an initial card of id 7, Delete stays off for card 7 and goes on for card 8, unless 8
    // is a template. An id of 0 or less keeps it off too.
    deleteButton->Enable(!card.isTemplate && card.id > 0 && card.id != initialCard.id);
    copyButton->Enable(!card.json.empty());
    chooseButton->Enable(!card.json.empty());
    // SetSelection sends no event, so this does not come back through OnSelect. A name that is not
    // in the list leaves the selection as it was.
    if (nameList->GetStringSelection() != card.name) {
        const int index = nameList->FindString(card.name, true);
        if (index != wxNOT_FOUND)
            nameList->SetSelection(index);
    }
}

void ConventionCardTemplateDialog::FillList()
{
    nameList->Clear();
    for (const auto& entry : Store().GetIdsByName())
        nameList->Append(entry.first);
    // Refilling loses the selection, so a caller that wants to keep it must note the name first
    // and select it again, as OnCardsChanged does.
    nameList->SetSelection(wxNOT_FOUND);
}

void ConventionCardTemplateDialog::OnSelect(wxCommandEvent&)
{
    const wxString name = nameList->GetStringSelection();
    if (name.empty()) {
        ShowCard(ConventionCard());
        return;
    }
    const ConventionCard card = Store().GetCardByName(name);
    ShowCard(card);
    // A card known by name but without its text is shown with Copy and Choose off. Once the text
    // arrives, OnCardChanged shows the card again and they go on.
    if (card.json.empty() && g_serverCommand)
        g_serverCommand->ConventionCardGet(card.owner, card.id, card.serverKey);
}

void ConventionCardTemplateDialog::OnCopy(wxCommandEvent&)
{
    ConventionCard copy = Store().MakeCopy(GetSelectedCard());
    // A negative id means that the store has no room for another card; nothing has been shown or
    // sent yet.
    if (copy.id < 0) {
        ShowMessage(TextArg("DLG_TOO_MANY_CC", wxString::Format("%d", ConventionCardDefaults::MaxCards)),
                    Text("DLG_TOO_MANY_CC_TITLE"), wxOK, this, wxOK);
        return;
    }
    auto* saveAs = new ConventionCardSaveAsDialog(this, 10000, "Save As", wxDefaultPosition, wxSize(400, 300),
                                                  wxCAPTION | wxTAB_TRAVERSAL);
    saveAs->SetCard(copy);
    const int result = kestro::widgets::RunModal(saveAs);
    if (result == wxOK) {
        copy = saveAs->GetCard();
        ShowCard(copy);
        if (g_serverCommand) {
            // The card is sent before the list is requested, so that the new list can include it.
            g_serverCommand->ConventionCardSet(copy.id, copy.name, copy.json, false);
            g_serverCommand->ConventionCardList(Store().GetLoginName());
        }
        // This must follow ShowCard, which has just enabled buttons for the copy. They stay off
        // until the next ShowCard, from a selection or a store notice.
        copyButton->Disable();
        chooseButton->Disable();
        deleteButton->Disable();
    }
    // The save-as dialog is on the heap and is destroyed after either result, but only after
    // GetCard has read it.
    saveAs->Destroy();
}

void ConventionCardTemplateDialog::OnDelete(wxCommandEvent&)
{
    // Held by value, because the card is still needed after the question and for both removals.
    const ConventionCard card = GetSelectedCard();
    if (card.isTemplate)
        return;
    const int answer = ShowMessage(TextArg("DLG_CC_DEL_ARE_YOU_SURE", card.name),
                                   TextArg("DLG_CC_DEL_TITLE", card.name), wxYES | wxNO, this, wxYES);
    if (answer != wxYES)
        return;
    if (g_serverCommand)
        g_serverCommand->ConventionCardDelete(card.id);
    Store().RemoveCard(card);
    ShowCard(ConventionCard());
}

void ConventionCardTemplateDialog::OnChoose(wxCommandEvent&)
{
    // The same test as for enabling the button. The preview is left alone, so the opener can still
    // call GetSelectedCard after wxOK.
    if (!GetSelectedCard().json.empty())
        EndModal(wxOK);
}

void ConventionCardTemplateDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}

void ConventionCardTemplateDialog::OnClose(wxCloseEvent& event)
{
    // EndModal is valid only during a modal run; otherwise the event is passed on to the default
    // close handling.
    if (IsModal())
        EndModal(wxCANCEL);
    else
        event.Skip();
}

void ConventionCardTemplateDialog::OnCardChanged(const ConventionCard& card)
{
    // Compared by name and not by id, so a new copy is still recognised when its id has changed.
    if (card.name == GetSelectedCard().name)
        ShowCard(card);
}

void ConventionCardTemplateDialog::OnCardsChanged(ConventionCardDefaults& store)
{
    ConventionCard card = GetSelectedCard();
    // Read before FillList clears the selection. The list's own selection serves when the preview
    // has no named card.
    const wxString name = card.name.empty() ? nameList->GetStringSelection() : card.name;
    FillList();
    const int index = nameList->FindString(name, true);
    if (index != wxNOT_FOUND)
        nameList->SetSelection(index);
    // A shown card with id 0 takes over the id that the store now has for its name and keeps its
    // text. If that id is 12, for example, ShowCard can then enable Delete for it.
    if (card.id == 0) {
        card.id = store.GetCardByName(card.name).id;
        ShowCard(card);
    }
}
