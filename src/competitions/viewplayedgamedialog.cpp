/*
 * Asks for a kind of board, pairs or Butler, and a board number, and ends its modal loop with 4
 * for OK or 16 for Cancel and F11. Create builds the window, puts the captions in through
 * LoadCaptions and sets up the keys. GetType and GetNumber read straight from the controls, so the
 * caller must ask them while the dialog still exists. OK checks nothing: an empty number field
 * simply comes back as 0.
 */
#include "competitions/viewplayedgamedialog.h"

#include "competitions/resulttexts.h"
#include "widgets/textroom.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>
#include <cstdlib>

ViewPlayedGameDialog::ViewPlayedGameDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool ViewPlayedGameDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // The controls must exist once this returns true, because LoadCaptions and the focus call use
    // their pointers at once. After a failure none of them is touched.
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    LoadCaptions();
    number->SetFocus();
    // An accelerator sends a menu event with its command id, so F11 reaches OnCancel through the
    // wxEVT_MENU binding in CreateControls, not through the button binding.
    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_NORMAL, WXK_F11, ID_CANCEL);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));
    Layout();
    Fit();
    // Shown, the fields measure in the fonts they are drawn with: room for them once more.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            kestro::widgets::MakeRoomForText(*this);
        event.Skip();
    });
    // Closed, it ends with the toolkit's cancel code, which opens no game.
    SetDialogKeys(ID_CANCEL, ID_OK, nullptr, CloseBox::ToolkitCancel);
    return true;
}

void ViewPlayedGameDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    sizer->Add(5, 5, 0, wxEXPAND);

    auto* box = new wxStaticBox(this, ID_GROUP, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    auto* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    sizer->Add(boxSizer, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* grid = new wxFlexGridSizer(2, 2, 4, 0);
    boxSizer->Add(grid, 0, wxALIGN_CENTER_VERTICAL);

    typeLabel = new wxStaticText(box, wxID_STATIC, "Type:");
    grid->Add(typeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(radios, 0, wxEXPAND);
    // wxRB_GROUP starts a new group and the Butler button, created next without the flag, joins
    // it. That is what makes choosing one clear the other.
    pairs = new wxRadioButton(box, ID_PAIRS, "&Pairs", wxDefaultPosition, wxDefaultSize, wxRB_GROUP, wxDefaultValidator,
                              "radioButton");
    pairs->SetValue(true);
    radios->Add(pairs, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    butler = new wxRadioButton(box, ID_BUTLER, "&Butler");
    butler->SetValue(false);
    radios->Add(butler, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    numberLabel = new wxStaticText(box, wxID_STATIC, "Number:");
    grid->Add(numberLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    number =
        new wxTextCtrl(box, ID_NUMBER, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    grid->Add(number, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    okButton = new wxButton(this, ID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    okButton->SetDefault();
    buttons->Add(okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    cancelButton = new wxButton(this, ID_CANCEL, "Cancel");
    buttons->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    sizer->Add(5, 3, 0, wxEXPAND);

    Bind(wxEVT_RADIOBUTTON, &ViewPlayedGameDialog::OnRadio, this, ID_PAIRS);
    Bind(wxEVT_RADIOBUTTON, &ViewPlayedGameDialog::OnRadio, this, ID_BUTLER);
    Bind(wxEVT_BUTTON, &ViewPlayedGameDialog::OnOk, this, ID_OK);
    Bind(wxEVT_BUTTON, &ViewPlayedGameDialog::OnCancel, this, ID_CANCEL);
    Bind(wxEVT_MENU, &ViewPlayedGameDialog::OnCancel, this, ID_CANCEL);
}

void ViewPlayedGameDialog::LoadCaptions()
{
    // These texts replace the labels given in CreateControls and can differ from them in length,
    // hence the new layout and fit at the end.
    SetTitle(results::Text("FDIALOGVIEWPLAYEDGAME"));
    pairs->SetLabel(results::Text("FDIALOGVIEWPLAYEDGAME_PAIRS"));
    butler->SetLabel(results::Text("FDIALOGVIEWPLAYEDGAME_BUTLER"));
    typeLabel->SetLabel(results::Text("FDIALOGVIEWPLAYEDGAME_TYPE"));
    numberLabel->SetLabel(results::Text("FDIALOGVIEWPLAYEDGAME_NUMBER"));
    okButton->SetLabel(results::Text("BUTTON_OK"));
    cancelButton->SetLabel(results::Text("BUTTON_CANCEL"));
    Layout();
    Fit();
}

int ViewPlayedGameDialog::GetType() const
{
    return pairs->GetValue() ? 1 : 2;
}

// Any value other than 2 selects pairs. Setting a radio button from code raises no radio event, so
// OnRadio does not run and the focus stays where it is.
void ViewPlayedGameDialog::SetType(int value)
{
    if (value == 2)
        butler->SetValue(true);
    else
        pairs->SetValue(true);
}

int ViewPlayedGameDialog::GetNumber() const
{
    // strtol stops at the first character that is not a digit, so "12a" gives 12, and on overflow
    // it returns the nearest long. Where long is wider than int, the two checks below bring the
    // value into range before the cast: "99999999999" becomes INT_MAX.
    const std::string text(number->GetValue().utf8_str());
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Returns the focus to the number field, so the member can type the number right after choosing
// the kind.
void ViewPlayedGameDialog::OnRadio(wxCommandEvent& event)
{
    number->SetFocus();
    event.Skip();
}

void ViewPlayedGameDialog::OnOk(wxCommandEvent&)
{
    EndModal(4);
}

void ViewPlayedGameDialog::OnCancel(wxCommandEvent&)
{
    EndModal(16);
}
