/*
 * Collects a scoring preference and, when wanted, a partner's name before a registration, and
 * hands them back through a modal dialog. After Create, the caller runs SetCarousel, which fills
 * the form, subscribes both dialog and form to the Carousel and sizes the window, and then
 * ShowModal. While subscribed, the form enables or disables its choices on a change and the dialog
 * ends itself when registering is no longer possible. The choices are read from the form once
 * ShowModal has returned RESULT_OK. LeaveCarousel ends both subscriptions, on destruction and
 * before another Carousel is taken.
 */
#include "competitions/carouselsetupdialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "competitions/resulttexts.h"
#include "widgets/dialogsetup.h"

using results::Text;

// ---- CarouselSetupPanel ----

wxBEGIN_EVENT_TABLE(CarouselSetupPanel, wxPanel)
    EVT_SET_FOCUS(CarouselSetupPanel::OnSetFocus)
wxEND_EVENT_TABLE()

CarouselSetupPanel::~CarouselSetupPanel()
{
    // As a child window the form is destroyed after the dialog's own destructor has run.
    // LeaveCarousel has then already set this pointer to null, so the observer is not removed a
    // second time.
    if (m_carousel)
        m_carousel->RemoveObserver(this);
}

bool CarouselSetupPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

void CarouselSetupPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* box = new wxStaticBox(this, wxID_ANY, wxString());
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    sizer->Add(group, 1, wxEXPAND | wxALL, 4);
    m_description =
        new wxStaticText(box, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    group->Add(m_description, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* grid = new wxGridBagSizer(2, 8);
    group->Add(grid, 0, wxEXPAND | wxALL, 4);
    m_scoringLabel = new wxStaticText(box, wxID_STATIC, wxString());
    grid->Add(m_scoringLabel, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    // Matchpoints starts the group; the three are placed No preference, Matchpoints, Butler.
    m_matchpoints = new wxRadioButton(box, ID_MATCHPOINTS, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_noPreference = new wxRadioButton(box, ID_NO_PREFERENCE, wxString());
    m_butler = new wxRadioButton(box, ID_BUTLER, wxString(), wxDefaultPosition, wxSize(90, -1));
    // The toolkit checks the first button of a group, which is Matchpoints here, so the neutral
    // choice has to be set by hand.
    m_noPreference->SetValue(true);
    grid->Add(m_noPreference, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(m_matchpoints, wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(m_butler, wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTER_VERTICAL, 5);
    m_partnerLabel = new wxStaticText(box, wxID_STATIC, wxString());
    grid->Add(m_partnerLabel, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    m_partner = new wxTextCtrl(box, ID_PARTNER, wxString());
    // The name field spans the three columns that hold the radio buttons in the row above.
    grid->Add(m_partner, wxGBPosition(1, 1), wxGBSpan(1, 3), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    LoadCaptions();
}

// Needs the controls of CreateControls. It can run again to reload the texts, and leaves the
// chosen scoring and the typed name as they are.
void CarouselSetupPanel::LoadCaptions()
{
    m_description->SetLabel(Text("FCAROUSEL_REGISTRATION"));
    m_scoringLabel->SetLabel(Text("FCAROUSEL_SCORINGMETHOD"));
    m_partnerLabel->SetLabel(Text("FCAROUSEL_PARTNER_LABEL"));
    m_noPreference->SetLabel(Text("FCAROUSEL_NO_PREFERENCE"));
    m_butler->SetLabel(Text("FCAROUSEL_BUTLER"));
    m_matchpoints->SetLabel(Text("FCAROUSEL_MATCHPOINTS"));
    // The description keeps its size: it is given the room its text needs once.
    m_description->SetMinSize(m_description->GetBestSize());
    Layout();
}

// Sets the form up for one registration without subscribing it; SetCarousel of the dialog does
// that. The last argument is not used.
void CarouselSetupPanel::Init(Carousel* carousel, bool withPartner, int scoringMethod, const wxString& partnerName,
                              bool)
{
    m_carousel = carousel;
    m_withPartner = withPartner;
    m_partnerLabel->Show(withPartner);
    m_partner->Show(withPartner);
    // Any value other than 2 or 1 selects No preference, so both -1 and 0 end there, and
    // GetScoringMethod then gives -1 for either.
    if (scoringMethod == 2)
        m_butler->SetValue(true);
    else if (scoringMethod == 1)
        m_matchpoints->SetValue(true);
    else
        m_noPreference->SetValue(true);
    if (withPartner) {
        // ChangeValue sets the text without sending a text event, unlike SetValue.
        m_partner->ChangeValue(partnerName);
        m_partner->SetFocus();
    } else {
        // Emptied so that a name from an earlier registration does not stay in the hidden field
        // and come back from GetPartnerName.
        m_partner->ChangeValue(wxString());
    }
    Layout();
}

// The inverse of the choice made in Init. No preference is not asked for; it is what remains when
// neither of the other two is checked.
int CarouselSetupPanel::GetScoringMethod() const
{
    if (m_butler->GetValue())
        return 2;
    if (m_matchpoints->GetValue())
        return 1;
    return -1;
}

wxString CarouselSetupPanel::GetPartnerName() const
{
    return m_partner->GetValue();
}

// Matchpoints needs the quick match to be available, while Butler has a condition of its own. With
// a null Carousel both are disabled and No preference remains, so there is a choice in any state.
void CarouselSetupPanel::CarouselChanged(Carousel* carousel)
{
    m_carousel = carousel;
    m_butler->Enable(carousel && carousel->IsButlerAvailable());
    m_matchpoints->Enable(carousel && carousel->IsAvailable());
    m_noPreference->Enable(true);
}

// Passes focus given to the panel itself on to the partner field, with its text selected so that
// typing replaces it. Without a partner the field is hidden and focus stays where the toolkit puts
// it.
void CarouselSetupPanel::OnSetFocus(wxFocusEvent& event)
{
    if (event.GetEventObject() == this && m_partner->IsShown()) {
        m_partner->SelectAll();
        m_partner->SetFocus();
    }
    event.Skip();
}

// ---- CarouselSetupDialog ----

wxBEGIN_EVENT_TABLE(CarouselSetupDialog, kestro::widgets::DialogBase)
    EVT_BUTTON(CarouselSetupDialog::ID_OK, CarouselSetupDialog::OnOK)
    EVT_BUTTON(CarouselSetupDialog::ID_CANCEL, CarouselSetupDialog::OnCancel)
wxEND_EVENT_TABLE()

CarouselSetupDialog::CarouselSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

CarouselSetupDialog::~CarouselSetupDialog()
{
    // The toolkit tells of the destruction only after this part of the dialog is gone.
    Unbind(wxEVT_DESTROY, &CarouselSetupDialog::OnDestroy, this, GetId());
    // The form is still alive here, because child windows are destroyed later by the base class,
    // so its subscription can be ended through m_form.
    LeaveCarousel();
}

bool CarouselSetupDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    // Uses the buttons and the form directly, so the controls must exist by now.
    LoadCaptions();
    // Without a close box; a close from elsewhere ends it with the toolkit's cancel code.
    SetDialogKeys(ID_CANCEL, ID_OK, nullptr, CloseBox::ToolkitCancel);
    return true;
}

void CarouselSetupDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_form = new CarouselSetupPanel;
    m_form->Create(this, CarouselSetupPanel::ID_PANEL, wxDefaultPosition, wxSize(200, 100));
    sizer->Add(m_form, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 4);
    row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_ok = new wxButton(this, ID_OK, wxString());
    m_ok->SetDefault();
    row->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_cancel = new wxButton(this, ID_CANCEL, wxString());
    row->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    Bind(wxEVT_DESTROY, &CarouselSetupDialog::OnDestroy, this, GetId());
}

void CarouselSetupDialog::LoadCaptions()
{
    SetTitle(Text("FCAROUSEL_TITLE"));
    m_ok->SetLabel(Text("BUTTON_OK"));
    m_cancel->SetLabel(Text("BUTTON_CANCEL"));
    m_form->LoadCaptions();
    Layout();
}

// Can be called again for another registration: the old subscriptions end first. The controls must
// have been created, since the form is filled here.
void CarouselSetupDialog::SetCarousel(Carousel* carousel, bool withPartner, int scoringMethod,
                                      const wxString& partnerName, bool keepTable)
{
    LeaveCarousel();
    m_carousel = carousel;
    // A registration state of 0 means no registration. If the offer fails, the form is left
    // untouched and nobody is subscribed.
    m_offered = carousel && carousel->IsAvailable() && carousel->GetRegistrationState() == 0;
    if (!m_offered)
        return;
    carousel->ClearPlayState();
    m_form->Init(carousel, withPartner, scoringMethod, partnerName, keepTable);
    carousel->AddObserver(m_form);
    carousel->AddObserver(this);
    // Called directly so that the choices match the present state at once instead of after the
    // next change.
    m_form->CarouselChanged(carousel);
    // The height follows the rows shown; the width the caller set stays, when the form fits in it.
    const int width = GetSize().x;
    // The form's size when it was made, before its texts and rows, is not its size now.
    m_form->SetMinSize(wxDefaultSize);
    kestro::widgets::MeasureAsShown(*this);
    GetSizer()->SetSizeHints(this);
    // If the caller set a width of 420 and the form needs 380, it stays 420; if the form needs
    // 450, it becomes 450. The -1 keeps the height just fitted.
    SetSize(std::max(width, GetSize().x), -1);
    Layout();
}

int CarouselSetupDialog::ShowModal()
{
    if (!m_offered)
        return RESULT_CANCEL;
    return wxDialog::ShowModal();
}

// Also works before the dialog is shown: m_offered turns false and a later ShowModal returns
// RESULT_CANCEL without opening.
void CarouselSetupDialog::CarouselChanged(Carousel* carousel)
{
    if (carousel && carousel->GetRegistrationState() == 0 && carousel->IsAvailable())
        return;
    // A registration came in, or the quick match went: closed as if cancelled.
    m_offered = false;
    if (IsModal())
        EndModal(RESULT_CANCEL);
}

void CarouselSetupDialog::OnOK(wxCommandEvent&)
{
    // An empty partner name keeps the dialog open and puts the cursor in the field. A registration
    // without a partner skips this check.
    if (m_form->IsWithPartner() && m_form->GetPartnerName().empty()) {
        m_form->m_partner->SetFocus();
        return;
    }
    if (IsModal())
        EndModal(RESULT_OK);
}

void CarouselSetupDialog::OnCancel(wxCommandEvent&)
{
    // EndModal may be called only while the modal loop runs.
    if (IsModal())
        EndModal(RESULT_CANCEL);
}

void CarouselSetupDialog::OnDestroy(wxWindowDestroyEvent& event)
{
    // Destroy events travel up from child windows too, so only the dialog's own may end the
    // subscriptions.
    if (event.GetEventObject() == this)
        LeaveCarousel();
    event.Skip();
}

// Can be called repeatedly: m_carousel is cleared at the end, so a second call does nothing. The
// form is tested because a dialog that was never created has none.
void CarouselSetupDialog::LeaveCarousel()
{
    if (!m_carousel)
        return;
    m_carousel->RemoveObserver(this);
    if (m_form) {
        m_carousel->RemoveObserver(m_form);
        m_form->m_carousel = nullptr;
    }
    m_carousel = nullptr;
}
