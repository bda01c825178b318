/*
 * Lets the user edit one card and enables OK only while the card's name and document allow it. The
 * order of use is Create, SetCard, showing the dialog modally, and GetCard for the result after
 * wxOK. Changes reported by the editor and clicks on the replace box all end in CheckName, which
 * alone decides whether OK is enabled; OnOK relies on that state and adds the size check. The
 * height is fitted on creation, on loading a card and again once the dialog is on the screen.
 */
#include "conventionsui/conventioncardeditdialog.h"

#include <algorithm>
#include <wx/display.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "conventions/carddocument.h"
#include "conventions/conventioncarddefaults.h"
#include "conventionsui/cardtexts.h"
#include "settings/stringtable.h"
#include "widgets/dialogsetup.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"

using kestro::cards::Store;
using kestro::cards::Text;
using kestro::cards::TextArg;

wxIMPLEMENT_DYNAMIC_CLASS(ConventionCardEditDialog, wxDialog);

ConventionCardEditDialog::ConventionCardEditDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool ConventionCardEditDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    if (!kestro::widgets::CreateDialogWindow(*this, parent, id, title, pos, size, style))
        return false;
    CreateControls();
    CentreOnParent();
    // This fixed size replaces the one passed in. The captions come before the fit because their
    // text affects the layout, and the second centring is for the final height.
    SetSize(720, 500);
    LoadCaptions();
    FitHeightToEditor();
    CentreOnParent();
    return true;
}

void ConventionCardEditDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    editor = new ConventionCardEditPanel;
    editor->Create(this, ID_EDITOR, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    top->Add(editor, 1, wxEXPAND);

    auto* notice = new wxBoxSizer(wxHORIZONTAL);
    top->Add(notice, 0, wxEXPAND);
    noticeLabel = new LabelCtrl(this, wxID_STATIC);
    noticeLabel->SetWrap(true);
    notice->Add(noticeLabel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 8);
    replaceBox = new wxCheckBox(this, wxID_ANY, wxString());
    notice->Add(replaceBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    replaceBox->Bind(wxEVT_CHECKBOX, &ConventionCardEditDialog::OnReplace, this);
    // Both stay hidden until SetCard meets a document that could not be read.
    noticeLabel->Hide();
    replaceBox->Hide();

    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    hintLabel = new LabelCtrl(this, ID_HINT, wxString(), wxDefaultPosition, wxSize(20, 10), wxBORDER_NONE);
    // Only the width is fixed: the hint takes the height of its text.
    hintLabel->SetMinSize(wxSize(20, -1));
    row->Add(hintLabel, 1, wxLEFT | wxTOP | wxBOTTOM, 8);
    okButton = new wxButton(this, wxID_OK, "OK");
    row->Add(okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    row->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The meaning and answer fields wrap their text at the width they get on the screen: once the
    // dialog is shown and idle, the rows count their lines again and the dialog grows for them.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        // Each showing binds the idle handler anew and OnFirstIdle unbinds it, so the lines are
        // recounted once per showing.
        if (event.IsShown())
            Bind(wxEVT_IDLE, &ConventionCardEditDialog::OnFirstIdle, this);
    });
    okButton->Bind(wxEVT_BUTTON, &ConventionCardEditDialog::OnOK, this);
    cancelButton->Bind(wxEVT_BUTTON, &ConventionCardEditDialog::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &ConventionCardEditDialog::OnClose, this);

    // Connected after all controls exist, since the editor's reports lead to CheckName, which uses
    // replaceBox and okButton.
    editor->SetOwner(this);
    // Anything but a completed OK reads as wxCANCEL. The results are wxOK and wxCANCEL, not the
    // button ids wxID_OK and wxID_CANCEL.
    SetReturnCode(wxCANCEL);
    // Keeps the Escape key from closing the dialog and dropping the edits.
    SetEscapeId(wxID_NONE);
}

void ConventionCardEditDialog::LoadCaptions()
{
    const auto initial = [](const char* key) {
        const wxString text = Text(key);
        // A missing text gives an empty initial, as an empty string has no first character to
        // take.
        return text.empty() ? wxString() : wxString(text[0]);
    };
    // With the words Spades, Hearts, Diamonds and Clubs the hint reads "♠/♥/♦/♣ = ALT + S/H/D/C".
    hintLabel->SetLabel(wxString::Format("%c/%c/%c/%c = %s + %s/%s/%s/%s", wxUniChar(0x2660), wxUniChar(0x2665),
                                         wxUniChar(0x2666), wxUniChar(0x2663), "ALT", initial("STR_SUIT_SPADES"),
                                         initial("STR_SUIT_HEARTS"), initial("STR_SUIT_DIAMONDS"),
                                         initial("STR_SUIT_CLUBS")));
    okButton->SetLabel(StripMnemonics(Text("BUTTON_OK")));
    cancelButton->SetLabel(StripMnemonics(Text("BUTTON_CANCEL")));
    noticeLabel->SetLabel(Text("FCC_NOT_READ"));
    replaceBox->SetLabel(Text("FCC_REPLACE_CARD"));
}

void ConventionCardEditDialog::SetCard(const ConventionCard& card, const ConventionCard& source)
{
    sourceCard = source;
    // The editor must have the card first: IsDocumentRead below and the later name check both ask
    // about what it has loaded.
    editor->SetCard(card);
    // A document that could not be read (or has not arrived) is not overwritten unless the user
    // says so: the editor would otherwise save empty fields over it.
    documentUnreadable = card.json.empty() || !editor->IsDocumentRead();
    // Consent given for an earlier card does not carry over. SetValue sends no event, so the
    // CheckName call below brings OK up to date.
    replaceBox->SetValue(false);
    noticeLabel->Show(documentUnreadable);
    replaceBox->Show(documentUnreadable);
    Layout();
    if (source.isTemplate)
        editor->SetModified();
    CheckName(editor->GetCard().name);
    SetTitle(card.name);
    FitHeightToEditor();
}

// The editor's boxes down to Leads and Signals in view without scrolling, where the screen has the
// room: the text wins over the fixed height. The dialog never gets lower than it is.
void ConventionCardEditDialog::FitHeightToEditor()
{
    wxWindow* scroll = editor ? editor->FindWindow(ConventionCardEditPanel::ID_SCROLL) : nullptr;
    if (!scroll || !scroll->GetSizer())
        return;
    Layout();
    // The height the scrolled content needs beyond what is visible. If it needs 640 and shows 420,
    // a dialog of 500 grows by 220 to 720; on a screen 700 high it stops at 660.
    const int missing = scroll->GetSizer()->GetMinSize().y - scroll->GetClientSize().y;
    const int screen = wxGetClientDisplayRect().height;
    const wxSize size = GetSize();
    if (missing > 0 && size.y < screen - 40) {
        SetSize(size.x, std::min(size.y + missing, screen - 40));
        // Grown while shown: the buttons stay on the screen.
        const wxRect area = wxGetClientDisplayRect();
        const wxRect rect = GetRect();
        // Moves up just far enough for the bottom edge to fit, but not above the top of the usable
        // area.
        if (IsShown() && rect.GetBottom() > area.GetBottom())
            Move(rect.x, std::max(area.y, area.GetBottom() - rect.height));
    }
}

void ConventionCardEditDialog::OnFirstIdle(wxIdleEvent& event)
{
    event.Skip();
    // Unbound first, so that the work is done once and not on every idle event.
    Unbind(wxEVT_IDLE, &ConventionCardEditDialog::OnFirstIdle, this);
    // The rows take their new heights before the fit, which measures the content's minimum size.
    for (OpeningRowPanel* row : editor->GetOpeningRows())
        row->UpdateHeight();
    FitHeightToEditor();
}

ConventionCard ConventionCardEditDialog::GetCard() const
{
    return editor->GetCard();
}

void ConventionCardEditDialog::OnModified()
{
    CheckName(editor->GetCard().name);
}

void ConventionCardEditDialog::OnNameChanged(const wxString& name)
{
    CheckName(name);
}

void ConventionCardEditDialog::CheckName(const wxString& name)
{
    lastName = name;
    // The editor's card supplies the id, by which a stored card may keep its own name; the name
    // under test is the one passed in, without outer blanks.
    ConventionCard card = editor->GetCard();
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    card.name = trimmed;
    bool enable = !trimmed.empty() && Store().IsNameAvailable(card);
    // A good name is not enough while an unread document would be overwritten: the box must be
    // ticked as well.
    if (documentUnreadable && !replaceBox->GetValue())
        enable = false;
    okButton->Enable(enable);
}

void ConventionCardEditDialog::OnReplace(wxCommandEvent&)
{
    CheckName(editor->GetCard().name);
}

bool ConventionCardEditDialog::CheckDocumentSize()
{
    // The limit counts UTF-8 bytes, not characters: a suit symbol such as ♠ takes three. A
    // document of exactly the limit passes, and the message names the bytes in excess.
    const size_t bytes = Utf8Length(editor->ToJson());
    if (bytes <= MaxCardDocumentBytes)
        return true;
    ShowMessage(TextArg("FCC_TOO_LONG", wxString::Format("%zu", bytes - MaxCardDocumentBytes)), "Message", 4, nullptr,
                4);
    return false;
}

void ConventionCardEditDialog::OnOK(wxCommandEvent&)
{
    // The button's state carries the outcome of the name and replace checks, so testing it covers
    // both.
    if (!okButton->IsEnabled())
        return;
    if (!CheckDocumentSize())
        return;
    // A renamed card leaves the store under its old name, and the observers hear of it while the
    // dialog is still open. This comes after the size check, so a refused OK removes nothing. A
    // template stays, as only its copy was edited.
    if (!sourceCard.isTemplate && editor->GetCard().name != sourceCard.name)
        Store().RemoveCard(sourceCard);
    EndModal(wxOK);
}

void ConventionCardEditDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}

void ConventionCardEditDialog::OnClose(wxCloseEvent& event)
{
    // EndModal is valid only in a modal dialog; otherwise the event goes on to the default
    // handling.
    if (IsModal())
        EndModal(wxCANCEL);
    else
        event.Skip();
}
