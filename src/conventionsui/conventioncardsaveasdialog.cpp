/*
 * Lets the user name a copy of a card and checks the name at each change. After Create, SetCard
 * stores the card and puts its name into the field, which runs OnNameText; that method writes the
 * cleaned name into copyCard, asks the card store whether it is free, and sets the Save button and
 * the message to match. Save ends the modal loop, and the caller then takes the named copy from
 * GetCard.
 */
#include "conventionsui/conventioncardsaveasdialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "conventions/conventioncarddefaults.h"
#include "conventionsui/cardtexts.h"
#include "widgets/dialogsetup.h"
#include "widgets/labelctrl.h"

using kestro::cards::Store;
using kestro::cards::Text;
using kestro::cards::TextArg;

wxIMPLEMENT_DYNAMIC_CLASS(ConventionCardSaveAsDialog, wxDialog);

ConventionCardSaveAsDialog::ConventionCardSaveAsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

// The order matters: the captions must be in place before the height is fitted to them, and the
// window is centred again once its size has changed. SetCard may be called only after this, as it
// needs the name field.
bool ConventionCardSaveAsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                        const wxSize& size, long style)
{
    if (!kestro::widgets::CreateDialogWindow(*this, parent, id, title, pos, size, style))
        return false;
    CreateControls();
    kestro::widgets::FitAndCentre(*this);
    LoadCaptions();
    SetSize(400, 220);
    FitHeightToText();
    CentreOnParent();
    // The explanation wraps at the width it gets on the screen: measured again once shown.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            CallAfter(&ConventionCardSaveAsDialog::FitHeightToText);
    });
    return true;
}

// Taller where the explanation wraps onto more lines in a larger font: the text wins over the
// fixed height. The dialog never gets lower than it is.
void ConventionCardSaveAsDialog::FitHeightToText()
{
    // Gives the explanation its current width first, since its wrapped height depends on it; the
    // best size kept from an earlier width is then dropped.
    Layout();
    explainLabel->InvalidateBestSize();
    // The larger of two shortages: if the sizer needs 250 px and the client area has 190, 60 are
    // missing; if the explanation lacks 30, the dialog still grows by 60, from 220 to 280.
    const int missing = std::max(GetSizer()->GetMinSize().y - GetClientSize().y,
                                 explainLabel->GetBestSize().y - explainLabel->GetSize().y);
    if (missing > 0) {
        SetSize(GetSize().x, GetSize().y + missing);
        Layout();
    }
}

void ConventionCardSaveAsDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    explainLabel = new LabelCtrl(this, wxID_STATIC);
    explainLabel->SetWrap(true);
    top->Add(explainLabel, 1, wxEXPAND | wxALL, 5);

    auto* group = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    nameCaption = new wxStaticText(this, wxID_STATIC, "Name:", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    group->Add(nameCaption, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    nameText =
        new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    group->Add(nameText, 0, wxEXPAND | wxALL, 5);

    stateLabel = new wxStaticText(this, wxID_STATIC, wxString());
    top->Add(stateLabel, 0, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    row->AddStretchSpacer();
    saveButton = new wxButton(this, ID_SAVE, "Save");
    saveButton->SetDefault();
    row->Add(saveButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Needs no handler here: wxDialog itself closes on a button with wxID_CANCEL.
    cancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    row->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    nameText->Bind(wxEVT_TEXT, &ConventionCardSaveAsDialog::OnNameText, this);
    saveButton->Bind(wxEVT_BUTTON, &ConventionCardSaveAsDialog::OnSave, this);
}

void ConventionCardSaveAsDialog::LoadCaptions()
{
    SetTitle(Text("STR_CREATE_COPY"));
    cancelButton->SetLabel(Text("BUTTON_CANCEL"));
    saveButton->SetLabel(Text("BUTTON_SAVE"));
    nameCaption->SetLabel(Text("FCC_SAVEAS_NAME"));
    explainLabel->SetLabel(TextArg("FCC_SAVEAS_EXPLAIN", Text("STR_CREATE_COPY")));
    stateLabel->SetLabel(wxString());
}

// The card is stored before the field is set, because SetValue runs OnNameText at once, and that
// checks and renames copyCard.
void ConventionCardSaveAsDialog::SetCard(const ConventionCard& card)
{
    copyCard = card;
    nameText->SetValue(card.name);
}

// Cleans the name in copyCard only; the field keeps what was typed. "  My card " is checked and
// saved as "My card". The cut at 45 characters matches the limit of the name field in the edit
// form.
void ConventionCardSaveAsDialog::OnNameText(wxCommandEvent&)
{
    wxString name = nameText->GetValue();
    name.Trim(true).Trim(false);
    copyCard.name = name.Left(45);
    // A card without a name would be stored by the server but never listed here.
    const bool available = !copyCard.name.empty() && Store().IsNameAvailable(copyCard);
    saveButton->Enable(available);
    // The message appears only for a name that is taken. An empty name disables Save without a
    // message.
    stateLabel->SetLabel(available || copyCard.name.empty() ? wxString() : Text("FCC_SAVEAS_NOTUNIQUE"));
}

// ShowModal returns 4 after a save, which callers can tell from wxID_CANCEL. The name needs no
// reading here, as OnNameText has already put it into copyCard.
void ConventionCardSaveAsDialog::OnSave(wxCommandEvent&)
{
    if (saveButton->IsEnabled())
        EndModal(4);
}
