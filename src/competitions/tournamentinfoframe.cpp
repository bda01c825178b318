/*
 * Shows one tournament with its participants and the user's registration, and turns the buttons
 * into server commands, web pages or a move to the lobby. CreateControls builds the window;
 * UpdateInterface then fills it from `tournament`, does nothing while that is null, and ends in
 * FitContents, which makes room for the new texts. The button handlers leave the tournament data
 * as it is, so a changed registration shows once UpdateInterface runs with new data. Handlers that
 * ask a question keep the tournament's id beforehand and check afterwards that they may still
 * send, since a nested event loop has run meanwhile.
 */
#include "competitions/tournamentinfoframe.h"

#include "competitions/tournamenthost.h"
#include "model/modelapplication.h"
#include "model/tournament.h"
#include "model/user.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "widgets/dialogkeys.h"
#include "widgets/labelctrl.h"
#include "widgets/framesetup.h"
#include "widgets/labellistbox.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <exception>
#include <vector>

wxIMPLEMENT_CLASS(TournamentInfoFrame, kestro::widgets::FrameBase);

namespace {

using kestro::widgets::TranslateText;

// The longest user name taken, both in the partner field and in the question for a director's
// name.
const int kInfoNameLength = 8;
// Separate bits, so that `kYes | kNo` can go to ShowMessage as one argument; the answer is
// compared with one of them.
const int kYes = 2;
const int kNo = 8;
// The starting size and the floor for the minimum size: FitContents may raise the minimum above it
// but does not go below.
const wxSize kFrameSize(570, 550);
const int kListWidth = 180;

// The position is the row number that `captions`, `values` and the ids from ID_SETUP share.
// CreateControls gives rows 2 and 6 their buttons and wraps row 8, and UpdateInterface fills the
// values by number, so a row moved here has to move in both.
const char* const kRowCaptions[9] = {
    "FTOURNAMENTINFO_SETUP",    "FTOURNAMENTINFO_LEVEL",
    "FTOURNAMENTINFO_DIRECTOR", "FTOURNAMENTINFO_NUMBER_OF_BOARDS",
    "FTOURNAMENTINFO_DURATION", "FTOURNAMENTINFO_START_TIME",
    "FTOURNAMENTINFO_FEE",      "FTOURNAMENTINFO_NUMBER_OF_PARTICIPANTS",
    "FTOURNAMENTINFO_NOTICE",
};

// Without a string table the key itself is the text, and `a1` is dropped.
wxString Args(const char* key, const wxString& a1)
{
    return g_stringTable ? g_stringTable->TranslateArgs(key, a1) : wxString(key);
}

wxString WebBase()
{
    const CConfig* config = GetConfig();
    return config ? config->WebBase : wxString();
}

// The start as the window shows it: weekday and date, "at", time; "-" when the server sent no
// readable start.
wxString StartText(const wxDateTime& start)
{
    if (!start.IsValid())
        return "-";
    const CConfig* config = GetConfig();
    const wxString dateFormat = config ? config->DateFormat : wxString("%a %d-%m-%Y");
    const wxString timeFormat = config ? config->TimeFormat : wxString("%H:%M");
    const wxString date = start.Format(dateFormat, wxDateTime::Local);
    // WeekdayText gets the whole formatted date, not just the day's name, and its result stands in
    // the date's place. Without a string table the date stays as formatted.
    return wxString::Format("%s %s %s", g_stringTable ? g_stringTable->WeekdayText(date) : date,
                            TranslateText("STR_AT_TIME"), start.Format(timeFormat, wxDateTime::Local));
}

} // namespace

TournamentInfoFrame::TournamentInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool TournamentInfoFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // UpdateGUI and LoadCaptions use the controls without null checks, so they may run only after
    // this call has succeeded and the controls exist.
    if (!CreateFittedFrame(parent, id, caption, pos, size, style))
        return false;
    CentreOnParent(wxBOTH);
    // Fonts before captions: the layout at the end of LoadCaptions then measures the texts in the
    // font set here.
    UpdateGUI();
    LoadCaptions();
    SetMinSize(kFrameSize);
    SetSize(kFrameSize);
    // Centred a second time because SetSize has changed the extent since the first.
    CentreOnParent(wxBOTH);

    Bind(wxEVT_CLOSE_WINDOW, &TournamentInfoFrame::OnCloseWindow, this);
    // Shown, the texts measure in the fonts they are drawn with: the window fits them once more.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // Put off until the show event has been dealt with. Should the frame be destroyed first,
        // its pending calls go with it, so `this` stays valid in the lambda.
        if (event.IsShown())
            CallAfter([this] { FitContents(); });
        event.Skip();
    });
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnDropDirector, this, ID_DROP_DIRECTOR);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnAddDirector, this, ID_ADD_DIRECTOR);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnParticipationPointsInfo, this, ID_FEE_INFO);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnRefresh, this, ID_REFRESH);
    Bind(wxEVT_CHECKBOX, &TournamentInfoFrame::OnPayForPartner, this, ID_PAY_FOR_PARTNER);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnWebInfo, this, ID_WEB_INFO);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnJoin, this, ID_JOIN);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnCloseButton, this, ID_CLOSE);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnRegister, this, ID_REGISTER);
    Bind(wxEVT_BUTTON, &TournamentInfoFrame::OnUnregister, this, ID_UNREGISTER);
    kestro::widgets::UseDialogKeys(*this, ID_CLOSE);
    return true;
}

// The texts given here are placeholders that LoadCaptions replaces, the row captions even starting
// as bare keys; just "-", "+" and "?" stay. The sizers nest by `panel`, so a control meant to
// vanish with the registration or the status has to be a child of that group's own panel.
void TournamentInfoFrame::CreateControls()
{
    panel = kestro::widgets::AddFramePanel(*this, ID_PANEL, wxTAB_TRAVERSAL, 1);
    wxSizer* sizer = panel->GetSizer();

    // The tournament and its participants, side by side.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The one item with a proportion in the panel's sizer: extra height goes to the rows and the
    // participants, while the groups below keep their own height.
    sizer->Add(top, 1, wxEXPAND | wxALL, 5);
    tournamentBox = new wxStaticBox(panel, wxID_ANY, wxEmptyString);
    auto* tournamentSizer = new wxStaticBoxSizer(tournamentBox, wxVERTICAL);
    top->Add(tournamentSizer, 1, wxEXPAND | wxRIGHT, 5);
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    tournamentSizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    for (int row = 0; row < 9; ++row) {
        captions[row] = new wxStaticText(panel, wxID_STATIC, kRowCaptions[row]);
        grid->Add(captions[row], 0, wxALIGN_TOP);
        // The ids run on from ID_SETUP, the last being ID_SETUP + 8, so these nine numbers have to
        // stay free for the labels. Just the notice in row 8 wraps.
        values[row] = new LabelCtrl(panel, ID_SETUP + row, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    row == 8 ? LABEL_WRAP : 0);
        // The director and the fee have buttons behind the value, so their grid cell holds a sizer
        // instead of the label. The sizing loop below runs for both rows: in row 2 the null check
        // passes over `feeInfo`, which does not exist yet, and in row 6 the sizer test passes over
        // the two director buttons.
        if (row == 2 || row == 6) {
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            line->Add(values[row], 1, wxALIGN_CENTER_VERTICAL);
            if (row == 2) {
                dropDirector =
                    new wxButton(panel, ID_DROP_DIRECTOR, "-", wxDefaultPosition, wxSize(20, 20), wxBU_EXACTFIT);
                addDirector =
                    new wxButton(panel, ID_ADD_DIRECTOR, "+", wxDefaultPosition, wxSize(20, 20), wxBU_EXACTFIT);
                line->Add(dropDirector, 0, wxLEFT, 3);
                line->Add(addDirector, 0, wxLEFT, 3);
            } else {
                feeInfo = new wxButton(panel, ID_FEE_INFO, "?", wxDefaultPosition, wxSize(20, 20), wxBU_EXACTFIT);
                line->Add(feeInfo, 0, wxLEFT, 3);
            }
            // Small square buttons, as tall as the toolkit draws a button's caption.
            for (wxButton* button : {dropDirector, addDirector, feeInfo})
                if (button && button->GetContainingSizer() == line)
                    button->SetMinSize(
                        wxSize(std::max(20, button->GetBestSize().x), std::max(20, button->GetBestSize().y)));
            grid->Add(line, 1, wxEXPAND);
        } else {
            grid->Add(values[row], 1, wxEXPAND);
        }
    }

    participantsBox = new wxStaticBox(panel, wxID_ANY, "Participants");
    auto* participantsSizer = new wxStaticBoxSizer(participantsBox, wxVERTICAL);
    top->Add(participantsSizer, 0, wxEXPAND);
    participants = new LabelListBox();
    participants->Create(panel, ID_PARTICIPANTS, wxDefaultPosition, wxSize(kListWidth, -1), wxArrayString(),
                         wxBORDER_SIMPLE);
    participantsSizer->Add(participants, 1, wxEXPAND | wxALL, 3);

    // Refresh at the right.
    auto* refreshRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(refreshRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    refreshRow->AddStretchSpacer(1);
    refresh = new wxButton(panel, ID_REFRESH, "Refresh");
    refreshRow->Add(refresh, 0);

    // The registration.
    registrationPanel = new wxPanel(panel, ID_REGISTRATION_PANEL, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxBORDER_NONE | wxCLIP_CHILDREN);
    // The group sits on a panel of its own, so UpdateInterface can hide it in one call; a hidden
    // item takes no space in the sizer, and the status panel moves up into its place.
    sizer->Add(registrationPanel, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* registrationOuter = new wxBoxSizer(wxVERTICAL);
    registrationPanel->SetSizer(registrationOuter);
    registrationBox = new wxStaticBox(registrationPanel, wxID_ANY, "Registration");
    auto* registrationSizer = new wxStaticBoxSizer(registrationBox, wxVERTICAL);
    registrationOuter->Add(registrationSizer, 0, wxEXPAND);
    // Wrapped too, so that a long headline in a large font never widens the window.
    headline = new LabelCtrl(registrationPanel, ID_HEADLINE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_NONE | wxALIGN_CENTRE_HORIZONTAL | LABEL_WRAP);
    headline->SetForegroundColour(wxColour(255, 0, 0));
    registrationSizer->Add(headline, 0, wxEXPAND | wxALL, 3);
    information =
        new LabelCtrl(registrationPanel, ID_INFORMATION, wxEmptyString, wxDefaultPosition, wxDefaultSize, LABEL_WRAP);
    registrationSizer->Add(information, 0, wxEXPAND | wxALL, 3);
    auto* partnerRow = new wxBoxSizer(wxHORIZONTAL);
    registrationSizer->Add(partnerRow, 0, wxEXPAND | wxALL, 3);
    partnerCaption = new wxStaticText(registrationPanel, wxID_STATIC, "Username partner:");
    partnerRow->Add(partnerCaption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    partner = new wxTextCtrl(registrationPanel, ID_PARTNER, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    partner->SetMaxLength(kInfoNameLength);
    partnerRow->Add(partner, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    payForPartner = new wxCheckBox(registrationPanel, ID_PAY_FOR_PARTNER, "Invite partner");
    payForPartner->SetValue(false);
    partnerRow->AddStretchSpacer(1);
    // The box on a line of its own: its caption is long in some languages.
    registrationSizer->Add(payForPartner, 0, wxALL, 3);

    // The status.
    statusPanel =
        new wxPanel(panel, ID_STATUS_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    sizer->Add(statusPanel, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* statusOuter = new wxBoxSizer(wxVERTICAL);
    statusPanel->SetSizer(statusOuter);
    statusBox = new wxStaticBox(statusPanel, wxID_ANY, wxEmptyString);
    auto* statusSizer = new wxStaticBoxSizer(statusBox, wxVERTICAL);
    statusOuter->Add(statusSizer, 0, wxEXPAND);
    statusText =
        new LabelCtrl(statusPanel, ID_STATUS_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, LABEL_WRAP);
    statusSizer->Add(statusText, 0, wxEXPAND | wxALL, 3);

    // Web Info centred.
    webInfo = new wxButton(panel, ID_WEB_INFO, "Web Info");
    sizer->Add(webInfo, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);

    // Join, then Close, Register and Unregister at the right.
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(bottom, 0, wxEXPAND | wxALL, 5);
    join = new wxButton(panel, ID_JOIN, "Join tournament lobby");
    bottom->Add(join, 0);
    bottom->AddStretchSpacer(1);
    close = new wxButton(panel, ID_CLOSE, "Close");
    bottom->Add(close, 0, wxLEFT, 5);
    registerButton = new wxButton(panel, ID_REGISTER, "Register");
    bottom->Add(registerButton, 0, wxLEFT, 5);
    unregister = new wxButton(panel, ID_UNREGISTER, "Unregister");
    bottom->Add(unregister, 0, wxLEFT, 5);
}

// The closing Layout is needed even though UpdateInterface fits the window: with no tournament set
// that method returns at once, and the new captions would keep the places of the old ones.
void TournamentInfoFrame::LoadCaptions()
{
    SetTitle(TranslateText("FTOURNAMENTINFO_TITLE"));
    tournamentBox->SetLabel(TranslateText("FTOURNAMENTINFO_TOURNAMENT"));
    participantsBox->SetLabel(TranslateText("FTOURNAMENTINFO_PARTICIPANTS"));
    registrationBox->SetLabel(TranslateText("FTOURNAMENTINFO_REGISTRATION"));
    statusBox->SetLabel(TranslateText("FTOURNAMENTINFO_STATUS"));
    for (int row = 0; row < 9; ++row)
        captions[row]->SetLabel(TranslateText(kRowCaptions[row]));
    refresh->SetLabel(TranslateText("FTOURNAMENTINFO_REFRESH"));
    partnerCaption->SetLabel(TranslateText("FTOURNAMENTINFO_PARTNER"));
    payForPartner->SetLabel(TranslateText("FTOURNAMENTINFO_PAY_FOR_PARTNER"));
    webInfo->SetLabel(TranslateText("FTOURNAMENTINFO_WEBINFO"));
    join->SetLabel(TranslateText("FTOURNAMENTINFO_JOIN"));
    close->SetLabel(TranslateText("FTOURNAMENTINFO_CLOSE"));
    registerButton->SetLabel(TranslateText("BUTTON_REGISTER"));
    unregister->SetLabel(TranslateText("BUTTON_UNREGISTER"));
    // The group's title names the tournament once one is set.
    UpdateInterface();
    panel->Layout();
}

void TournamentInfoFrame::UpdateGUI()
{
    try {
        const wxFont font = kestro::widgets::BaseFont(90);
        SetFont(font);
        std::vector<wxWindow*> windows = {panel,          tournamentBox, participantsBox, registrationBox, statusBox,
                                          participants,   headline,      information,     partnerCaption,  partner,
                                          statusText,     feeInfo,       refresh,         webInfo,         join,
                                          registerButton, unregister};
        for (int row = 0; row < 9; ++row) {
            windows.push_back(captions[row]);
            windows.push_back(values[row]);
        }
        // Children take over a parent's font when they are created, so those already there are
        // given it one by one.
        for (wxWindow* window : windows)
            window->SetFont(font);
        UpdateInterface();
    } catch (const std::exception& e) {
        ::Raise("TournamentInfoFrame::UpdateGUI()", e);
    }
}

// Can be called at any time after the controls exist, and again for each change of the data: both
// branches set the visibility of the two panels and the two registration buttons, so nothing is
// left over from the other state. An exception ends the update and is reported, not passed on.
void TournamentInfoFrame::UpdateInterface()
{
    if (!tournament)
        return;
    try {
        const Tournament& t = *tournament;
        const StringTable* texts = g_stringTable;
        // The director buttons for those who may assign directors.
        const User* me = ModelOwnUser();
        // This only decides what is on view. AssignDirector tests the same right itself, before
        // and after its question.
        const bool assigns = me && me->canAdjustTournament;
        dropDirector->Show(assigns);
        addDirector->Show(assigns);
        // The tournament's name and ids in the frame's caption.
        tournamentBox->SetLabel(
            TranslateText("FTOURNAMENTINFO_TOURNAMENT") +
            wxString::Format("%s (id: %d-%d)", t.name.empty() ? wxString() : " " + t.name, t.secondId, t.id));
        // The setup rows.
        values[0]->SetLabel(wxString::Format(
            "%s - %s", texts ? texts->CompetitionTypeText(t.kind) : wxString(),
            texts ? texts->TranslateArgs("STR_SCORING_FULL", texts->ScoringTypeText(t.scoring)) : wxString()));
        values[1]->SetLabel(wxString::Format("%d - %d", t.levelFrom, t.levelTo));
        values[2]->SetLabel(t.director);
        // The total comes first: 3 rounds of 8 boards start as "24 (3", followed by the word for
        // rounds in lower case and "x 8".
        values[3]->SetLabel(wxString::Format("%d (%d %s x %d %s)", t.rounds * t.boardsPerRound, t.rounds,
                                             TranslateText("STR_ROUNDS").Lower(), t.boardsPerRound,
                                             TranslateText("STR_BOARDS")));
        // The length of all rounds together, without breaks: a roundTime of 50 and 4 rounds pass
        // 200 on. The cast makes the multiplication itself run in long.
        values[4]->SetLabel(texts ? texts->DurationText(long(t.roundTime) * t.rounds) : wxString());
        values[5]->SetLabel(StartText(t.start));
        values[6]->SetLabel(wxString::Format("%d %s", t.fee, TranslateText("STR_PARTICIPATION_POINTS")));
        // In a tournament of kind 2 the number counts pairs and says so: 12 is followed by the
        // word for pairs, while in other kinds it stands bare.
        values[7]->SetLabel(
            wxString::Format("%d%s", t.valueC, t.kind == 2 ? " " + TranslateText("STR_PAIRS").Lower() : wxString()));
        values[8]->SetLabel(t.notice);
        // The notice wraps, so its height hangs on the text; the cached size belongs to the old
        // one and would mislead FitContents.
        values[8]->InvalidateBestSize();

        if (t.registrationOpen) {
            // Registration open: the registration controls by the partnership state.
            registrationPanel->Show();
            statusPanel->Hide();
            // Going by the message keys below, 1 is not registered, 2 a partner requested, 3
            // matched and 4 waiting for automatic matching. State 1 alone opens the fields and
            // offers Register; any other value offers Unregister instead.
            const int state = t.partnershipState;
            registerButton->Show(state == 1);
            unregister->Show(state != 1);
            partner->SetEditable(state == 1);
            partner->Enable(state == 1);
            // ChangeValue sends no text event, unlike SetValue. States 1 and 4 have no partner to
            // name, so the field is emptied, including a name typed but not yet sent; in the
            // others it shows the partner the tournament data gives.
            partner->ChangeValue(state == 1 || state == 4 ? wxString() : t.partner);
            payForPartner->Enable(state == 1);
            // Mode 2 is the user paying for the partner as well, the same 2 that OnRegister sends
            // for a ticked box. SetValue raises no checkbox event, so OnPayForPartner does not run
            // and the focus stays where it is.
            payForPartner->SetValue(t.paymentMode == 2);
            bool red = false;
            wxString title, explanation;
            switch (state) {
            case 1:
                red = true;
                title = TranslateText("MSG_TOURNAMENT_PARTNERSHIP_NONE");
                explanation = TranslateText(t.kind == 2 ? "MSG_TOURNAMENT_PARTNERSHIP_NONE_INFO_PAIRS"
                                                        : "MSG_TOURNAMENT_PARTNERSHIP_NONE_INFO_INDIVIDUAL");
                break;
            case 2:
                red = true;
                title = TranslateText("MSG_TOURNAMENT_PARTNERSHIP_REQUESTED");
                explanation =
                    TranslateText(t.paymentMode == 2 ? "MSG_TOURNAMENT_PARTNERSHIP_REQUESTED_INFO_PARTNER_PAYMENT"
                                                     : "MSG_TOURNAMENT_PARTNERSHIP_REQUESTED_INFO");
                break;
            case 3:
                // Mode 2 names the partner the user paid for. Mode 3 is the reverse, the partner
                // having paid, and takes two lines: the plain headline, then the partner's name in
                // its message. In other modes the plain headline is enough.
                if (t.paymentMode == 2)
                    title = Args("MSG_TOURNAMENT_PARTNERSHIP_MATCHED_PAID_FOR_PARTNER", t.partner);
                else if (t.paymentMode == 3)
                    title = TranslateText("MSG_TOURNAMENT_PARTNERSHIP_MATCHED") + "\n" +
                            Args("MSG_TOURNAMENT_PARTNERSHIP_MATCHED_PARTNER_PAID", t.partner);
                else
                    title = TranslateText("MSG_TOURNAMENT_PARTNERSHIP_MATCHED");
                explanation = TranslateText(t.kind == 2 ? "MSG_TOURNAMENT_PARTNERSHIP_MATCHED_INFO_PAIRS"
                                                        : "MSG_TOURNAMENT_PARTNERSHIP_MATCHED_INFO_INDIVIDUAL");
                break;
            case 4:
                title = TranslateText("MSG_TOURNAMENT_PARTNERSHIP_AUTOMATCHING");
                explanation = TranslateText("MSG_TOURNAMENT_PARTNERSHIP_AUTOMATCHING_INFO");
                break;
            // An unknown state leaves both texts empty, so the group is shown with a blank
            // headline and the Unregister button.
            default:
                break;
            }
            // Red marks the states where the registration is not complete, 1 and 2; matched and
            // automatic matching are blue.
            headline->SetForegroundColour(red ? wxColour(255, 0, 0) : wxColour(0, 0, 255));
            headline->SetLabel(title);
            information->SetLabel(explanation);
            headline->InvalidateBestSize();
            information->InvalidateBestSize();
            // Kind 1 is played individually, so there is no partner to name.
            partnerCaption->Show(t.kind != 1);
            partner->Show(t.kind != 1);
        } else {
            // Registration closed: why, in the status line.
            registrationPanel->Hide();
            // These two buttons are children of `panel` and stand in the bottom row, so hiding
            // registrationPanel does not take them along.
            registerButton->Hide();
            unregister->Hide();
            statusPanel->Show();
            // Only a negative timeToStart counts as started: -1 gives that text, 0 still the one
            // about registration not being allowed.
            statusText->SetLabel(
                TranslateText(t.timeToStart < 0 ? "MSG_TOURNAMENT_STARTED" : "MSG_TOURNAMENT_NOT_ALLOWED"));
            statusText->InvalidateBestSize();
        }
        // One club shows the status without its frame.
        const CConfig* config = GetConfig();
        // The text stays on view without the box, because both are children of statusPanel and
        // neither of the other. With no configuration the box is shown.
        statusBox->Show(!(config && config->GetCurrentAccount().club == 1));
        // Last, because it measures what is visible now and the texts just set.
        FitContents();
    } catch (const std::exception& e) {
        ::Raise("void TournamentInfoFrame::UpdateInterface()", e);
    }
}

// Raises the window's minimum to what the visible contents need and enlarges the window if it is
// below that. It does not shrink the window, so a size chosen by the user survives shorter texts,
// though the minimum may drop again.
void TournamentInfoFrame::FitContents()
{
    // Word-wrapped texts take the width they are given; the other texts and the two name columns
    // of the list (ten widths of "H" each) set the least size, never below 570 x 550.
    for (LabelCtrl* label : {headline, information, statusText, values[8]})
        label->SetMinSize(wxSize(60, -1));
    // Twenty widths of "H" for the two columns plus 12 pixels: at 8 pixels a letter that is 172,
    // and the 180 of kListWidth wins; at 9 it is 192, and the list grows.
    participants->SetMinSize(wxSize(std::max(kListWidth, 20 * participants->GetTextExtent("H").x + 12), -1));
    // A wrapped label's height depends on its width, and the width comes from the layout. The
    // first pass hands out the widths, the second computes the window with the heights that follow
    // from them; a single pass would use heights from before.
    for (int pass = 0; pass < 2; ++pass) {
        registrationPanel->Layout();
        statusPanel->Layout();
        panel->Layout();
        Layout();
        // Wrapped labels know their height once they have their width.
        for (LabelCtrl* label : {headline, information, statusText, values[8]})
            label->InvalidateBestSize();
        // This size includes the title bar and borders, so it can be compared with GetSize, which
        // counts them too.
        const wxSize fit = GetSizer()->ComputeFittingWindowSize(this);
        const wxSize least(std::max(kFrameSize.x, fit.x), std::max(kFrameSize.y, fit.y));
        SetMinSize(least);
        const wxSize now = GetSize();
        // Each direction by itself: a window of 700 x 500 with a least size of 570 x 560 becomes
        // 700 x 560.
        if (now.x < least.x || now.y < least.y)
            SetSize(std::max(now.x, least.x), std::max(now.y, least.y));
    }
    // The last pass dropped the cached label sizes after its layout, and a window that kept its
    // size gets no size event to lay it out again.
    Layout();
}

// Replaces the whole list. The names must come with partners next to each other, since outside
// kind 1 they are paired by position alone; that also holds while no tournament is set.
void TournamentInfoFrame::UpdateParticipants(const wxArrayString& names)
{
    try {
        participants->Clear();
        participants->SetSelectionBackground(wxColour(112, 170, 255));
        participants->m_columns = {ColumnSpec(0, 0), ColumnSpec(10, 0)};
        wxArrayString rows;
        // One name a row for kind 1. Otherwise A, B, C become the rows "A<tab>B" and "C", the tab
        // parting the two columns.
        if (tournament && tournament->kind == 1) {
            rows = names;
        } else {
            // Two names a row; an odd last name stands alone.
            for (size_t i = 0; i < names.size(); i += 2)
                rows.Add(i + 1 < names.size() ? names[i] + "\t" + names[i + 1] : names[i]);
        }
        // Sorted after pairing, as whole rows, so partners stay together and the first name
        // decides the place. The comparison is by character and minds case: "Zoe" comes before
        // "adam".
        std::vector<wxString> sorted(rows.begin(), rows.end());
        std::sort(sorted.begin(), sorted.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
        wxArrayString ordered;
        for (const wxString& row : sorted)
            ordered.Add(row);
        participants->Set(ordered);
        participants->Refresh();
    } catch (const std::exception& e) {
        ::Raise("void TournamentInfoFrame::UpdateParticipants(const wxArrayString&)", e);
    }
}

// Shows the data at hand at once and then asks the server for the names; the list keeps its old
// rows until UpdateParticipants is called.
void TournamentInfoFrame::UpdateAll()
{
    UpdateInterface();
    RequestParticipants();
}

void TournamentInfoFrame::RequestParticipants()
{
    if (g_serverCommand && tournament)
        g_serverCommand->TournamentParticipantsGet(tournament->id);
}

// ---- commands ----

namespace {

// Adds or drops a director after asking the name; only for those who may assign directors.
void AssignDirector(TournamentInfoFrame* frame, bool add)
{
    const User* me = ModelOwnUser();
    if (!frame->tournament || !me || !me->canAdjustTournament)
        return;
    // Copied before the question: `tournament` may change while the dialog is open, and the
    // command has to go to the tournament it was asked for.
    const int id = frame->tournament->id;
    wxString name;
    // The user's own login name is offered to start with. False also covers a frame closed for
    // good meanwhile, so nothing after this return touches `frame`.
    if (!AskTournamentText(frame, TranslateText(add ? "FDIALOGINPUT_ADD_TD_TITLE" : "FDIALOGINPUT_DROP_TD_TITLE"),
                           TranslateText("FDIALOGINPUT_ADD_DROP_TD_PROMPT"), me->loginName, kInfoNameLength, name))
        return;
    // The right again: it may have been taken away while the question was open.
    me = ModelOwnUser();
    if (me && me->canAdjustTournament && g_serverCommand)
        g_serverCommand->TournamentDirectorAssign(id, add, name);
}

} // namespace

void TournamentInfoFrame::OnDropDirector(wxCommandEvent&)
{
    AssignDirector(this, false);
}

void TournamentInfoFrame::OnAddDirector(wxCommandEvent&)
{
    AssignDirector(this, true);
}

void TournamentInfoFrame::OnParticipationPointsInfo(wxCommandEvent&)
{
    if (TournamentHost* host = GetTournamentHost())
        host->FollowHyperlink(WebBase() + "show.php?page=participationpoints");
}

void TournamentInfoFrame::OnRefresh(wxCommandEvent&)
{
    // The order counts: ExpectReply is asked only when there is a tournament and a connection, and
    // when it refuses nothing is sent.
    if (tournament && g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->TournamentInfoGet(tournament->id);
}

// Ticking the box calls for a name, so the cursor goes to the field. Unticking leaves the focus
// alone.
void TournamentInfoFrame::OnPayForPartner(wxCommandEvent&)
{
    if (payForPartner->GetValue())
        partner->SetFocus();
}

// The web page goes by secondId, whereas joining and the server commands use `id`: a secondId of
// 57 ends the address in "&activityid=57".
void TournamentInfoFrame::OnWebInfo(wxCommandEvent&)
{
    if (!tournament)
        return;
    if (TournamentHost* host = GetTournamentHost())
        host->FollowHyperlink(WebBase() + "show.php?page=tournamentinfo" +
                              wxString::Format("&activityid=%d", tournament->secondId));
}

void TournamentInfoFrame::OnJoin(wxCommandEvent&)
{
    if (!tournament)
        return;
    if (TournamentHost* host = GetTournamentHost())
        host->ChangeActivity(tournament->id, 1);
}

// Not forced, so the close event can be vetoed and OnCloseWindow hides the window instead of
// destroying it.
void TournamentInfoFrame::OnCloseButton(wxCommandEvent&)
{
    Close(false);
}

// The second argument matches the partnership states: 4 for automatic matching, when a pairs
// tournament gets no name, and 2 for a registration otherwise, which includes an individual one
// with its empty field. The last is the payment, 2 with the box ticked and 1 without. For pairs,
// an empty field sends 4 and payment 1; a name with the box ticked sends 2 and payment 2.
void TournamentInfoFrame::OnRegister(wxCommandEvent&)
{
    if (!tournament || !g_serverCommand || !g_serverCommand->ExpectReply())
        return;
    if (tournament->kind == 2 && partner->GetValue().empty()) {
        // Without a named partner there is nobody to pay for, so the box is cleared to agree with
        // the payment 1 being sent.
        payForPartner->SetValue(false);
        g_serverCommand->TournamentRegistrate(tournament->id, 4, wxString(), 1);
    } else {
        g_serverCommand->TournamentRegistrate(tournament->id, 2, partner->GetValue(),
                                              payForPartner->GetValue() ? 2 : 1);
    }
    partner->ChangeValue(wxString());
}

void TournamentInfoFrame::OnUnregister(wxCommandEvent&)
{
    if (!tournament)
        return;
    const int id = tournament->id;
    // The message runs its own event loop, in which the frame can be destroyed or given another
    // tournament; hence the weak reference here and the copied id above.
    wxWeakRef<TournamentInfoFrame> self(this);
    const int answer =
        ShowMessage(TranslateText("FTOURNAMENTINFO_UNREGISTER_WARNING"), "Kestrovane", kYes | kNo, this, kNo);
    // `self` has to be tested before `closing`, which is a member of the frame and gone with it.
    // `closing` covers the time between, when Destroy() has been called but the frame is not yet
    // deleted.
    if (answer != kYes || !self || closing || !g_serverCommand)
        return;
    // 1 takes the registration back, to the state of not being registered, and no payment goes
    // with it. The field holds the partner's name in states 2 and 3 and is empty in 4.
    g_serverCommand->TournamentRegistrate(id, 1, partner->GetValue(), 0);
}

// An ordinary close keeps the frame and its data for the next showing; only a close that cannot be
// vetoed destroys it.
void TournamentInfoFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (!event.CanVeto()) {
        // Set before the dialogs are ended, so that a handler waiting on one finds it when its
        // question returns and sends nothing.
        closing = true;
        EndTournamentDialogs(this);
        Destroy();
        return;
    }
    auto* main = dynamic_cast<wxTopLevelWindow*>(GetParent());
    // Under a minimised main window the frame is not hidden by a close; with no top-level parent
    // it is.
    if (!main || !main->IsIconized())
        Hide();
    event.Veto();
}
