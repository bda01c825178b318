/*
 * Lets the user change one contact's code and its four sound and message boxes, working on a
 * private copy of that contact. Creation builds the controls, then sets their captions, then fills
 * the code list. The opener next calls SetContact, which needs those controls, runs the dialog
 * modally and reads GetContact after a result of wxOK. While the dialog is open the copy keeps the
 * values it came with; the controls hold the changes and OnOK moves them over, so a cancelled
 * dialog leaves the copy as given. The contact list is held just to count the contacts with code
 * 101.
 */
#include "lobby/contactdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "lobby/contactlistctrl.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"

using kestro::widgets::TranslateText;

wxIMPLEMENT_DYNAMIC_CLASS(ContactDialog, kestro::widgets::DialogBase);

wxBEGIN_EVENT_TABLE(ContactDialog, kestro::widgets::DialogBase)
    EVT_CHOICE(ContactDialog::ID_CODE, ContactDialog::OnCodeSelected)
    EVT_CHECKBOX(ContactDialog::ID_MESSAGE_ENTERING, ContactDialog::OnCheckBox)
    EVT_CHECKBOX(ContactDialog::ID_SOUND_ENTERING, ContactDialog::OnCheckBox)
    EVT_CHECKBOX(ContactDialog::ID_LEAVING, ContactDialog::OnCheckBox)
    EVT_BUTTON(wxID_OK, ContactDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, ContactDialog::OnCancel)
wxEND_EVENT_TABLE()

namespace {
// Wrap width of the note in pixels, shared by CreateControls and LoadCaptions so that the
// translated text breaks at the same width as the first one.
const int kNoteWidth = 300;
}

// Makes the object without a window; Create has to follow before SetContact or another method that
// touches the controls.
ContactDialog::ContactDialog()
{
    Init();
}

ContactDialog::ContactDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Both constructors run this before a window exists, so the pointers are null rather than
// undefined until CreateControls sets them.
void ContactDialog::Init()
{
    codeCaption = nullptr;
    codeChoice = nullptr;
    note = nullptr;
    messageCaption = nullptr;
    soundCaption = nullptr;
    enteringCaption = nullptr;
    messageEntering = nullptr;
    soundEntering = nullptr;
    messageLeaving = nullptr;
    soundLeaving = nullptr;
    leavingCaption = nullptr;
    okButton = nullptr;
    cancelButton = nullptr;
    list = nullptr;
}

bool ContactDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // The controls must exist once this returns, because LoadCaptions and FillCodes use them
    // without a null check.
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    LoadCaptions();
    FillCodes();
    // Enter is OK even from the code list, which would otherwise open on it.
    SetDialogKeys(wxID_CANCEL, wxID_OK, codeChoice);
    return true;
}

void ContactDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // The code and its choice.
    auto* codeGrid = new wxFlexGridSizer(1, 2, 0, 0);
    // The caption's column takes the spare width, which keeps the choice at the right edge.
    codeGrid->AddGrowableCol(0);
    top->Add(codeGrid, 0, wxEXPAND | wxALL, 5);
    codeCaption = new wxStaticText(this, wxID_STATIC, "Code");
    codeGrid->Add(codeCaption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString codes;
    // These ten entries carry no client data. FillCodes clears them and adds entries that do,
    // which SelectCode and OnOK depend on.
    for (int code = 0; code <= 9; ++code)
        codes.Add(wxString::Format("%d", code));
    codeChoice = new wxChoice(this, ID_CODE, wxDefaultPosition, wxDefaultSize, codes);
    codeGrid->Add(codeChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    note = new wxStaticText(this, wxID_STATIC,
                            "If you wish NOT to play with this person, you can select this with the option 'Code'");
    note->Wrap(kNoteWidth);
    top->Add(note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // The messages and sounds when the contact enters or leaves the club.
    auto* box = new wxStaticBox(this, wxID_ANY, wxString());
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    top->Add(boxSizer, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxGridBagSizer(0, 0);
    boxSizer->Add(grid, 0, wxEXPAND);
    // The controls in this group are children of the static box, not of the dialog. Their check
    // box events still reach the dialog's event table, since command events travel up through the
    // parents.
    messageCaption = new wxStaticText(box, ID_MESSAGE_CAPTION, "Message");
    grid->Add(messageCaption, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    soundCaption = new wxStaticText(box, ID_SOUND_CAPTION, "Sound");
    grid->Add(soundCaption, wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    enteringCaption = new wxStaticText(box, wxID_STATIC, "At entering club");
    grid->Add(enteringCaption, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    messageEntering = new wxCheckBox(box, ID_MESSAGE_ENTERING, wxString());
    messageEntering->SetValue(true);
    grid->Add(messageEntering, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTER | wxALL, 5);
    soundEntering = new wxCheckBox(box, ID_SOUND_ENTERING, wxString());
    soundEntering->SetValue(true);
    grid->Add(soundEntering, wxGBPosition(1, 2), wxDefaultSpan, wxALIGN_CENTER | wxALL, 5);
    leavingCaption = new wxStaticText(box, wxID_STATIC, "At leaving club");
    grid->Add(leavingCaption, wxGBPosition(2, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    messageLeaving = new wxCheckBox(box, ID_LEAVING, wxString());
    messageLeaving->SetValue(true);
    grid->Add(messageLeaving, wxGBPosition(2, 1), wxDefaultSpan, wxALIGN_CENTER | wxALL, 5);
    // Shares ID_LEAVING with the message box of its row, so one event table entry would match
    // either of them; OnCheckBox gives both the same treatment.
    soundLeaving = new wxCheckBox(box, ID_LEAVING, wxString());
    soundLeaving->SetValue(true);
    grid->Add(soundLeaving, wxGBPosition(2, 2), wxDefaultSpan, wxALIGN_CENTER | wxALL, 5);
    grid->AddGrowableCol(0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);
    // A stretching spacer that pushes the two buttons to the right.
    buttons->Add(5, 5, 1);
    okButton = new wxButton(this, wxID_OK, "&OK");
    okButton->SetDefault();
    buttons->Add(okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    cancelButton = new wxButton(this, wxID_CANCEL, "&Cancel");
    buttons->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
}

void ContactDialog::LoadCaptions()
{
    SetTitle(TranslateText("FDIALOGCONTACT_TITLE"));
    codeCaption->SetLabel(TranslateText("FDIALOGCONTACT_CODE"));
    note->SetLabel(TranslateText("FDIALOGCONTACT_NOTE"));
    // SetLabel replaces the text together with its line breaks, so the note is wrapped again
    // before Layout measures it.
    note->Wrap(kNoteWidth);
    enteringCaption->SetLabel(TranslateText("FDIALOGCONTACT_AT_ENTERING_CLUB"));
    leavingCaption->SetLabel(TranslateText("FDIALOGCONTACT_AT_LEAVING_CLUB"));
    soundCaption->SetLabel(TranslateText("FDIALOGCONTACT_SOUND"));
    messageCaption->SetLabel(TranslateText("FDIALOGCONTACT_MESSAGE"));
    okButton->SetLabel(TranslateText("BUTTON_OK"));
    cancelButton->SetLabel(TranslateText("BUTTON_CANCEL"));
    Layout();
    // Fits the dialog to its controls and makes that the minimum size, so longer translations are
    // not cut off.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    else
        Fit();
}

// Each entry keeps its code as client data because position and code part ways: 0 to 9 sit at the
// same index, but 101 sits at index 10. The number itself is stored in the pointer, so there is
// nothing to allocate or free.
void ContactDialog::FillCodes()
{
    codeChoice->Clear();
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, static_cast<int>(CODE_DONT_SEAT)}) {
        const wxString text =
            g_stringTable ? g_stringTable->ContactCodeText(code)
                          : (code == CODE_DONT_SEAT ? TranslateText("CONTACT_CODE_101") : wxString::Format("%d", code));
        codeChoice->Append(text, reinterpret_cast<void*>(static_cast<wxIntPtr>(code)));
    }
    // With no selection, OnOK leaves the contact's code alone.
    codeChoice->SetSelection(wxNOT_FOUND);
}

// Searches by client data, not by text. A code that is not offered, such as 50, leaves the
// selection as it was. SetSelection sends no event, so OnCodeSelected is not entered again from
// here.
void ContactDialog::SelectCode(int code)
{
    for (unsigned int i = 0; i < codeChoice->GetCount(); ++i)
        if (reinterpret_cast<wxIntPtr>(codeChoice->GetClientData(i)) == code) {
            codeChoice->SetSelection(static_cast<int>(i));
            return;
        }
}

// Must come after Create, both for the controls and because LoadCaptions sets a title without the
// contact's name. The list may be null, in which case the limit on code 101 is not checked.
void ContactDialog::SetContact(const Contact& given, ContactListCtrl* contacts)
{
    contact = given;
    list = contacts;
    SetTitle(TranslateText("FDIALOGCONTACT_TITLE") + " - " + contact.name);
    SelectCode(contact.code);
    // SetValue sends no check box event, so OnCheckBox does not run and the stored choices appear
    // exactly as they are.
    messageEntering->SetValue(contact.messageOnEnter);
    messageLeaving->SetValue(contact.messageOnLeave);
    soundEntering->SetValue(contact.soundOnEnter);
    soundLeaving->SetValue(contact.soundOnLeave);
}

void ContactDialog::OnCodeSelected(wxCommandEvent& event)
{
    // No selection becomes -1, which cannot be mistaken for a code in the list.
    const int selection = codeChoice->GetSelection();
    const int code =
        selection == wxNOT_FOUND
            ? -1
            : static_cast<int>(reinterpret_cast<wxIntPtr>(codeChoice->GetClientData(static_cast<unsigned>(selection))));
    // The limit matters just for a contact that would be new to code 101. One that came with 101
    // is already among those counted, and picking 101 again must not be refused.
    if (code == CODE_DONT_SEAT && contact.code != CODE_DONT_SEAT) {
        const int maximum = GetConfig() ? GetConfig()->MaxCode101Contacts : 5;
        // With a maximum of 5, four listed contacts with code 101 let this one through and five
        // refuse it. The list reference turns null when its window is destroyed, hence the test
        // before use.
        if (list && list->CountCode(CODE_DONT_SEAT) >= maximum) {
            wxString text = TranslateText("MSG_MAX_CONTACT_CODE_101");
            ReplaceArgs(text, wxString::Format("%d", maximum), TranslateText("CONTACT_CODE_101"));
            ShowMessage(text, "Kestrovane", wxOK, this, wxOK);
            SelectCode(contact.code);
        }
    }
    event.Skip();
}

// Keeps each row to three states: nothing, message alone, or message with sound. Ticking the sound
// ticks the message, and unticking the message unticks the sound.
void ContactDialog::OnCheckBox(wxCommandEvent& event)
{
    // A sound goes only with the message of its row.
    auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    const bool ticked = event.IsChecked();
    if (box == soundEntering && ticked)
        messageEntering->SetValue(true);
    else if (box == messageEntering && !ticked)
        soundEntering->SetValue(false);
    else if (box == soundLeaving || box == messageLeaving) {
        // There is no need to know which box of the leaving row was clicked. Ticking the message
        // or unticking the sound merely sets the clicked box to the value it already has.
        if (ticked)
            messageLeaving->SetValue(true);
        else
            soundLeaving->SetValue(false);
    }
}

void ContactDialog::OnOK(wxCommandEvent&)
{
    // A code the choice does not offer stays as it was.
    const int selection = codeChoice->GetSelection();
    if (selection != wxNOT_FOUND)
        contact.code =
            static_cast<int>(reinterpret_cast<wxIntPtr>(codeChoice->GetClientData(static_cast<unsigned>(selection))));
    contact.soundOnEnter = soundEntering->GetValue();
    contact.soundOnLeave = soundLeaving->GetValue();
    contact.messageOnEnter = messageEntering->GetValue();
    contact.messageOnLeave = messageLeaving->GetValue();
    // The modal result is wxOK, not the button id wxID_OK; the opener has to compare with the same
    // constant.
    EndModal(wxOK);
}

void ContactDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}
