/*
 * Lets the declarer choose how many tricks to claim, and shows another player's claim to a
 * defender for an answer. The claim dialog sends nothing itself: it keeps the chosen total for its
 * caller to fetch after the modal loop, while the response window sends its answer through
 * g_serverCommand. In the claim dialog the init event reads the tricks already won from the
 * current history and limits the choices by them, and each later choice goes through SelectTricks.
 * In the response window SetClaim has to come before the answer, because it supplies the id that
 * is sent back.
 */
#include "bidding/claimdialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include <exception>

#include "bidding/biddingmainwindow.h"
#include "model/game.h"
#include "model/history.h"
#include "protocol/servercommand.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"
#include "widgets/toplevelstyle.h"

using kestro::widgets::TranslateText;

namespace {

// Looks the history up afresh on each call and returns null when there is no main window or no
// game, so callers must test the result.
const History* CurrentHistory()
{
    BiddingMainWindow* main = GetBiddingMainWindow();
    Game* game = main ? main->GetGame() : nullptr;
    return game ? game->currentHistory : nullptr;
}

wxString TranslateArgs(const char* key, const wxString& a1, const wxString& a2 = wxString())
{
    // With a string table the table fills in the arguments. Without one the code below replaces
    // the markers \1 and \2 itself, and an a2 that was left out makes \2 vanish from the text.
    if (g_stringTable)
        return g_stringTable->TranslateArgs(key, a1, a2);
    wxString text = TranslateText(key);
    text.Replace("\\1", a1);
    text.Replace("\\2", a2);
    return text;
}

} // namespace

// ---- the claim dialog ----

wxIMPLEMENT_DYNAMIC_CLASS(ClaimDialog, kestro::widgets::DialogBase);

wxBEGIN_EVENT_TABLE(ClaimDialog, kestro::widgets::DialogBase)
    EVT_INIT_DIALOG(ClaimDialog::Initialize)
    EVT_RADIOBOX(ClaimDialog::ID_TRICKS, ClaimDialog::OnClaimTricksSelected)
    EVT_BUTTON(ClaimDialog::ID_OK, ClaimDialog::OnOk)
    EVT_BUTTON(ClaimDialog::ID_CANCEL, ClaimDialog::OnCancel)
wxEND_EVENT_TABLE()

ClaimDialog::ClaimDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool ClaimDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    // The controls must exist once this has succeeded, because LoadCaptions dereferences them.
    if (!CreateFittedDialog(parent, id, caption, pos, size, style))
        return false;
    LoadCaptions();
    // The captions just loaded can differ in length from the placeholders the controls were made
    // with, so the size is taken again.
    Fit();
    // Closed, it ends with the toolkit's cancel code, which claims nothing.
    SetDialogKeys(ID_CANCEL, ID_OK, nullptr, CloseBox::ToolkitCancel);
    return true;
}

void ClaimDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxString totals[14];
    // The index of each entry equals its trick total, 0 to 13, which lets the selection event's
    // number serve directly as the total. An entry added in front would break this. At seven
    // columns the fourteen entries take two rows.
    for (int n = 0; n < 14; ++n)
        totals[n] = wxString::Format("&%d", n);
    tricksBox =
        new wxRadioBox(this, ID_TRICKS, "Slagen", wxDefaultPosition, wxDefaultSize, 14, totals, 7, wxRA_SPECIFY_COLS);
    top->Add(tricksBox, 0, wxEXPAND | wxALL, 5);

    explanation = new LabelCtrl(this, ID_EXPLANATION, wxEmptyString);
    top->Add(explanation, 0, wxEXPAND | wxALL, 10);

    top->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 4);
    // This spacer has the row's only stretch factor, so it takes the spare width and keeps both
    // buttons at the right.
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL, 0);
    ok = new wxButton(this, ID_OK, "&OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    cancel = new wxButton(this, ID_CANCEL, "&Annuleren");
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    ok->SetFocus();
}

void ClaimDialog::LoadCaptions()
{
    // Each caption has its own try block: a failure is handed to Raise for that caption alone, and
    // once Raise returns the next one is still tried.
    try {
        SetTitle(TranslateText("FDIALOGCLAIMING"));
    } catch (const std::exception& e) {
        ::Raise("ClaimDialog::LoadCaptions()", e);
    }
    try {
        tricksBox->SetLabel(TranslateText("FDIALOGVIEWPLAYEDGAME_TRICKS"));
    } catch (const std::exception& e) {
        ::Raise("ClaimDialog::LoadCaptions()", e);
    }
    try {
        ok->SetLabel(TranslateText("BUTTON_OK"));
    } catch (const std::exception& e) {
        ::Raise("ClaimDialog::LoadCaptions()", e);
    }
    try {
        cancel->SetLabel(TranslateText("BUTTON_CANCEL"));
    } catch (const std::exception& e) {
        ::Raise("ClaimDialog::LoadCaptions()", e);
    }
}

void ClaimDialog::Initialize(wxInitDialogEvent&)
{
    try {
        // Both counts go back to zero first. Without a history, or with a declarer that is none of
        // the four seats, they stay zero, so all totals from 0 to 13 can be chosen.
        declarerTricks = 0;
        defenderTricks = 0;
        if (const History* history = CurrentHistory()) {
            const Chair declarer = history->declarer;
            if (declarer == CHAIR_NORTH || declarer == CHAIR_SOUTH) {
                declarerTricks = history->tricksNS;
                defenderTricks = history->tricksEW;
            } else if (declarer == CHAIR_EAST || declarer == CHAIR_WEST) {
                declarerTricks = history->tricksEW;
                defenderTricks = history->tricksNS;
            }
        }
        // A total can't be lower than what the declaring side has won, nor higher than 13 less
        // what the defenders have won. With 5 tricks for the declarer and 2 for the defenders, 5
        // to 11 are enabled and 11 is selected.
        for (int n = 0; n < 14; ++n)
            tricksBox->Enable(n, n >= declarerTricks && n <= 13 - defenderTricks);
        const int total = 13 - defenderTricks;
        tricksBox->SetSelection(total);
        // Setting the selection from code sends no radio box event, so the stored total and the
        // explanation are brought up to date here.
        SelectTricks(total);
    } catch (const std::exception& e) {
        ::Raise("ClaimDialog::Initialize()", e);
    }
}

void ClaimDialog::OnClaimTricksSelected(wxCommandEvent& event)
{
    try {
        SelectTricks(event.GetInt());
    } catch (const std::exception& e) {
        ::Raise("ClaimDialog::OnClaimTricksSelected", e);
    }
}

// Stores the total and rebuilds the explanation. It relies on declarerTricks, which Initialize
// must have set for the current board.
void ClaimDialog::SelectTricks(int total)
{
    tricks = total;
    const History* history = CurrentHistory();
    const wxString result =
        history && g_stringTable ? g_stringTable->ContractResultText(*history, total, false) : wxString();
    // The text counts only the tricks still to be won: a total of 11 with 5 already made gives 6.
    // The argument order differs by case: the result is \1 for zero or one trick, but \2 for
    // several, where \1 is the number.
    const int more = total - declarerTricks;
    wxString text;
    if (more == 0)
        text = TranslateArgs("MSG_CLAIMING_ZERO_TRICKS", result);
    else if (more == 1)
        text = TranslateArgs("MSG_CLAIMING_ONE_TRICK", result);
    else
        text = TranslateArgs("MSG_CLAIMING_MULTIPLE_TRICKS", wxString::Format("%d", more), result);
    explanation->SetLabel(text);
    // The line is not wrapped: the dialog widens when a longer text needs it.
    explanation->InvalidateBestSize();
    // The dialog only grows here. A shorter text leaves the width alone, and Layout still runs to
    // place the new text.
    if (wxSizer* sizer = GetSizer()) {
        if (sizer->CalcMin().x > GetClientSize().x) {
            sizer->SetSizeHints(this);
            Fit();
        }
        Layout();
    }
}

void ClaimDialog::OnOk(wxCommandEvent&)
{
    // The return code is the wxOK flag, not the button id wxID_OK, so a caller has to compare with
    // wxOK.
    EndModal(wxOK);
}

void ClaimDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}

// ---- the claim response window ----

wxIMPLEMENT_DYNAMIC_CLASS(ClaimResponseFrame, wxFrame);

wxBEGIN_EVENT_TABLE(ClaimResponseFrame, wxFrame)
    EVT_BUTTON(ClaimResponseFrame::ID_ACCEPT, ClaimResponseFrame::OnAccept)
    EVT_BUTTON(ClaimResponseFrame::ID_DECLINE, ClaimResponseFrame::OnDecline)
wxEND_EVENT_TABLE()

ClaimResponseFrame::ClaimResponseFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool ClaimResponseFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    Centre(wxBOTH);
    LoadCaptions();
    // This sets the client size whatever size the caller passed. SetClaim may widen it later.
    SetClientSize(480, 110);
    return true;
}

void ClaimResponseFrame::CreateControls()
{
    // The controls and their sizer belong to this panel, not to the frame, which is why SetClaim
    // reaches the sizer through the text's parent.
    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(top);

    text = new LabelCtrl(panel, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(-1, 25));
    top->Add(text, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 4);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL, 0);
    accept = new wxButton(panel, ID_ACCEPT, "&Accept");
    buttons->Add(accept, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    decline = new wxButton(panel, ID_DECLINE, "&Decline");
    buttons->Add(decline, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    // The keyboard starts on Decline, so a key pressed out of habit does not accept the claim.
    decline->SetFocus();
}

void ClaimResponseFrame::LoadCaptions()
{
    try {
        SetTitle(TranslateText("FDIALOGCLAIMRESPONSE"));
    } catch (const std::exception& e) {
        ::Raise("ClaimResponseFrame::LoadCaptions()", e);
    }
    try {
        accept->SetLabel(TranslateText("BUTTON_ACCEPT"));
    } catch (const std::exception& e) {
        ::Raise("ClaimResponseFrame::LoadCaptions()", e);
    }
    try {
        decline->SetLabel(TranslateText("BUTTON_DECLINE"));
    } catch (const std::exception& e) {
        ::Raise("ClaimResponseFrame::LoadCaptions()", e);
    }
}

// Needs the controls, so Create must have succeeded. A further call replaces both the id and the
// text, and the answer then goes to the newer claim.
void ClaimResponseFrame::SetClaim(int id, const wxString& claimText)
{
    claimId = id;
    text->SetWrap(false);
    text->SetLabel(claimText);
    text->InvalidateBestSize();
    // The line is not wrapped: the window widens when a longer claim needs it, its margins kept.
    if (wxSizer* sizer = text->GetParent()->GetSizer()) {
        const int need = sizer->CalcMin().x;
        if (need > GetClientSize().x)
            SetClientSize(need, GetClientSize().y);
        text->GetParent()->Layout();
    }
    text->Refresh();
}

wxString ClaimResponseFrame::GetClaimText() const
{
    return text->GetLabel();
}

void ClaimResponseFrame::OnAccept(wxCommandEvent&)
{
    Answer(1);
}

void ClaimResponseFrame::OnDecline(wxCommandEvent&)
{
    Answer(2);
}

// Sends 1 for accept or 2 for decline with the id kept by SetClaim. Without a server command
// object nothing is sent, but the window is still asked to close.
void ClaimResponseFrame::Answer(int answer)
{
    if (g_serverCommand)
        g_serverCommand->ClaimResponse(claimId, answer);
    Close();
}
