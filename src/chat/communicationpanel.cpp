/*
 * Runs the row in which the user types a chat line and picks its target, above a read-only history
 * of messages. UpdateTargets builds the target list from the user's seat and rights and stores the
 * number of the chat kind with each entry. SendInput reads that number back and turns the typed
 * line into a command, a play or a chat to the server. HandleKey serves the shortcuts for the
 * input, the history and the panel itself. The history control is made late, so code that writes
 * to it goes through History(), and FitTargets divides the row's width.
 */
#include "chat/communicationpanel.h"

#include "chat/chatcommands.h"
#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "chat/chatmainwindow.h"
#include "chat/chattextctrl.h"
#include "widgets/comboroom.h"
#include "widgets/richtextctrl.h"
#include "model/chair.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace {

// The message field keeps room for this many characters where the panel is narrow: the target box
// gives way first, down to the room its shown target needs.
constexpr int kLeastMessageChars = 16;
// The target box keeps room for a member's name typed into it (names have at most 8 characters).
constexpr int kLeastTargetChars = 8;
// The gap between the message field and the target label.
constexpr int kFieldGap = 5;

const User* Own()
{
    return ModelOwnUser();
}

// Without an own user the level is 0, so the level checks below treat that case as a user without
// extra rights.
int OwnLevel()
{
    const User* own = Own();
    return own ? own->privilegeLevel : 0;
}

} // namespace

CommunicationPanel::CommunicationPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Create(parent, id, pos, size, style);
}

bool CommunicationPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // The controls come in the font UpdateSize gives them: their texts are measured once, not
    // first in the font of the window around.
    if (const Fonts* fonts = GetFonts())
        SetFont(fonts->GetScaledFont(0, Fonts::WEIGHT_NORMAL));
    // LoadCaptions and UpdateSize use the labels and fields without testing them for null, so they
    // can only follow CreateControls.
    CreateControls();
    GetSizer()->Fit(this);
    LoadCaptions();
    UpdateSize();
    return true;
}

void CommunicationPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxBOTTOM, 2);

    // The fixed captions here and on the target label last only until LoadCaptions runs at the end
    // of Create.
    messageLabel = new wxStaticText(this, wxID_STATIC, "Bericht");
    row->Add(messageLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    input = new ChatTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    row->Add(input, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kFieldGap);

    auto* group = new wxBoxSizer(wxHORIZONTAL);
    row->Add(group, 0, wxALIGN_CENTER_VERTICAL);
    targetLabel = new wxStaticText(this, wxID_STATIC, "Aan");
    group->Add(targetLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto* targetColumn = new wxBoxSizer(wxVERTICAL);
    group->Add(targetColumn, 0, wxALIGN_CENTER_VERTICAL);
    targetColumn->Add(5, 1, 0);
    targets = new wxComboBox(this, ID_TARGETS, wxString(), wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                             wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB);
    targetColumn->Add(targets, 0, wxALIGN_CENTER);
    targetItems = targets;

    // The history comes after the panel's first paint, or sooner when first used (History()): until
    // then an empty area in its colour keeps its place.
    historySpace = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    historySpace->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    historySpace->SetMinSize(wxSize(10, 10));
    historySpace->SetCanFocus(false);
    // MakeHistory destroys this placeholder window, so it must not run inside the window's own
    // paint handler; CallAfter puts it off until the handler has returned. Several paints may
    // queue several calls, and the later ones find the history present and do nothing.
    historySpace->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(historySpace);
        dc.SetBackground(wxBrush(historySpace->GetBackgroundColour()));
        dc.Clear();
        CallAfter(&CommunicationPanel::MakeHistory);
    });
    sizer->Add(historySpace, 1, wxEXPAND);

    // Command events (text, enter, link) travel up from the child controls, so one binding on the
    // panel serves them. Key and focus events do not travel up, which is why the children get
    // bindings of their own.
    Bind(wxEVT_SET_FOCUS, &CommunicationPanel::OnPanelFocus, this);
    Bind(wxEVT_TEXT, &CommunicationPanel::OnText, this);
    Bind(wxEVT_TEXT_ENTER, &CommunicationPanel::OnEnter, this);
    Bind(wxEVT_TEXT_URL, &CommunicationPanel::OnLink, this);
    input->Bind(wxEVT_CHAR, &CommunicationPanel::OnInputChar, this);
    input->Bind(wxEVT_KEY_DOWN, &CommunicationPanel::OnChildKeyDown, this);
    input->Bind(wxEVT_SET_FOCUS, &CommunicationPanel::OnChildFocus, this);
    targets->Bind(wxEVT_SET_FOCUS, &CommunicationPanel::OnChildFocus, this);
    targets->Bind(wxEVT_TEXT, &CommunicationPanel::OnTargetChange, this);
    targets->Bind(wxEVT_COMBOBOX, &CommunicationPanel::OnTargetChange, this);
    Bind(wxEVT_KEY_DOWN, &CommunicationPanel::OnPanelKeyDown, this);
    Bind(wxEVT_CHAR, &CommunicationPanel::OnPanelChar, this);
    Bind(wxEVT_SIZE, &CommunicationPanel::OnPanelSize, this);

    input->SetMaxLength(MAX_LINE);
    SetName("CommunicationPanel");
}

// Can be asked for by the first paint and by History(), in either order; whichever comes first
// creates the control.
void CommunicationPanel::MakeHistory()
{
    if (history)
        return;
    history = new RichTextCtrl();
    history->Create(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                    wxRE_MULTILINE | wxRE_READONLY | wxVSCROLL | wxWANTS_CHARS);
    history->Bind(wxEVT_SIZE, &CommunicationPanel::OnHistorySize, this);
    history->Bind(wxEVT_CHAR, &CommunicationPanel::OnHistoryChar, this);
    history->Bind(wxEVT_KEY_DOWN, &CommunicationPanel::OnChildKeyDown, this);
    history->SetAutoScroll(true, 5);
    // Never ended here, so the lines added during the control's life do not pile up as undo steps.
    history->BeginSuppressUndo();
    // In the panel's font (UpdateSize) and, in the debug mode, enabled with the chat.
    history->SetFont(GetFont());
    history->ApplyFont();
    // EnableChat may have run before the control existed; historyEnabled carries its choice over
    // to this point.
    history->Enable(historyEnabled);
    // In the place the empty area kept, with its size at once.
    if (historySpace) {
        const wxRect place = historySpace->GetRect();
        // Replace comes before Destroy, so that the history takes over the sizer item with its
        // proportion and expand flag; a destroyed window would take its item out of the sizer.
        GetSizer()->Replace(historySpace, history);
        historySpace->Destroy();
        historySpace = nullptr;
        history->SetSize(place);
    }
    Layout();
}

// Use this where the history has to exist, such as for adding a line. Code that only adjusts an
// existing history tests the member instead and leaves a missing one to MakeHistory.
RichTextCtrl* CommunicationPanel::History()
{
    MakeHistory();
    return history;
}

void CommunicationPanel::LoadCaptions()
{
    messageLabel->SetLabel(TextOrKey("FMAIN_MESSAGE"));
    targetLabel->SetLabel(TextOrKey("FMAIN_TO"));
}

void CommunicationPanel::UpdateSize()
{
    try {
        const Fonts* fonts = GetFonts();
        if (!fonts)
            return;
        const wxFont font = fonts->GetScaledFont(0, Fonts::WEIGHT_NORMAL);
        for (wxWindow* window : std::initializer_list<wxWindow*>{this, messageLabel, targetLabel, input, targets})
            window->SetFont(font);
        // A 10 point font gives 190 pixels. FitTargets uses this as the box's full width unless
        // the longest target needs more. The fonts are set above because FitTargets measures text
        // with them.
        targetsWidth = 19 * font.GetPointSize();
        FitTargets(GetClientSize().x);
        if (history) {
            history->SetFont(font);
            history->ApplyFont();
        }
        if (const CConfig* config = GetConfig()) {
            const PixelSize size = config->GetCommunicationSize();
            SetMinSize(wxSize(size.width, size.height));
        }
        Layout();
    } catch (const std::exception& e) {
        ::Raise("void CommunicationPanel::UpdateSize(void)", e);
    }
}

// The client data is not a real pointer: AddTarget packs the kind's number into it, so it must
// never be dereferenced or freed. An index outside the list gives -1, which is no chat kind.
int CommunicationPanel::GetTargetKind(int index) const
{
    if (index < 0 || index >= static_cast<int>(targetItems->GetCount()))
        return -1;
    return static_cast<int>(reinterpret_cast<intptr_t>(targetItems->GetClientData(index)));
}

// A caption already in the list, compared without regard to case, is not added twice; its entry
// takes the new kind.
void CommunicationPanel::AddTarget(const wxString& text, int kind)
{
    void* data = reinterpret_cast<void*>(static_cast<intptr_t>(kind));
    const int existing = targetItems->FindString(text, false);
    if (existing != wxNOT_FOUND)
        targetItems->SetClientData(existing, data);
    else
        targetItems->Append(text, data);
}

bool CommunicationPanel::IsSpectatingDirector() const
{
    const User* own = Own();
    return own && own->seat == CHAIR_SPECTATOR && own->isTournamentDirector;
}

// An index outside the list is ignored, so callers may ask for entry 0 of an empty list. Selecting
// from code sends no selection event, so the box is fitted to its new text here rather than in
// OnTargetChange.
void CommunicationPanel::SelectTarget(int index)
{
    if (index < 0 || index >= static_cast<int>(targetItems->GetCount()))
        return;
    targets->SetSelection(index);
    targets->SelectAll();
    if (FitTargets(GetClientSize().x))
        Layout();
}

// A kind that the list does not offer changes nothing: the shortcut for the left opponent, for
// instance, leaves a spectator's target as it was.
void CommunicationPanel::SelectTargetKind(int kind)
{
    for (int i = 0; i < static_cast<int>(targetItems->GetCount()); ++i) {
        if (GetTargetKind(i) == kind) {
            SelectTarget(i);
            return;
        }
    }
}

// Entry 1 for a tournament director among the spectators is the whole table (CHAT_TABLE), since
// UpdateTargets puts CHAT_SPECTATORS first for that seat. Everybody else starts at entry 0.
void CommunicationPanel::SelectDefaultTarget()
{
    SelectTarget(IsSpectatingDirector() && targetItems->GetCount() > 1 ? 1 : 0);
}

void CommunicationPanel::ClearTargetText()
{
    // Setting an empty value leaves this toolkit's combo box text as it was: remove it instead.
    targets->Remove(0, targets->GetLastPosition());
}

// The order of the entries matters, because the default target, Escape, Alt+Home, Alt+Insert and
// Alt+Enter pick entry 0 or 1 by position. Without an own user the seat is -1 and only the lobby
// is offered from the seat's part.
void CommunicationPanel::UpdateTargets()
{
    targets->Clear();
    const User* own = Own();
    const int seat = own ? static_cast<int>(own->seat) : -1;
    if (seat >= 0 && seat <= 3) {
        AddTarget(TextOrKey("FMAIN_CHAT_FULL"), 1);
        AddTarget(TextOrKey("FMAIN_CHAT_SPECTATORS"), 2);
        AddTarget(TextOrKey("FMAIN_CHAT_LEFT"), 3);
        AddTarget(TextOrKey("FMAIN_CHAT_RIGHT"), 4);
        AddTarget(TextOrKey("FMAIN_CHAT_EXPLANATION"), 5);
        AddTarget(TextOrKey("FMAIN_CHAT_LOBBY"), 6);
    } else if (seat == CHAIR_SPECTATOR) {
        AddTarget(TextOrKey("FMAIN_CHAT_SPECTATORS"), 2);
        AddTarget(TextOrKey("FMAIN_CHAT_FULL"), 1);
        AddTarget(TextOrKey("FMAIN_CHAT_LOBBY"), 6);
    } else if (seat == CHAIR_VISITOR) {
        AddTarget(TextOrKey("FMAIN_CHAT_FULL"), 1);
        AddTarget(TextOrKey("FMAIN_CHAT_LOBBY"), 6);
    } else {
        AddTarget(TextOrKey("FMAIN_CHAT_LOBBY"), 6);
    }
    // The two conditional targets are added last, so entry 0 does not depend on them.
    if (GetConfig() && GetConfig()->CurrentActivity.type == ACTIVITY_TOURNAMENT)
        AddTarget(TextOrKey("FMAIN_CHAT_TOURNAMENT_DIRECTOR"), 7);
    if (own && (own->isTournamentDirector || own->privilegeLevel >= PRIVILEGE_SUPERVISOR))
        AddTarget(TextOrKey("FMAIN_CHAT_ALL"), 8);
    SelectDefaultTarget();
    FitTargets(GetClientSize().x);
    Layout();
}

// The list is rebuilt on each call, also when the chat goes off, and the selection is then
// removed. Outside the debug mode the history is left enabled, so it can still be read while the
// chat is off.
void CommunicationPanel::EnableChat(bool enable)
{
    UpdateTargets();
    input->Enable(enable);
    targets->Enable(enable);
    ChatMainWindow* main = GetChatMainWindow();
    if (main && main->IsDebug()) {
        historyEnabled = enable;
        if (history)
            history->Enable(enable);
    }
    if (!enable) {
        targets->SetSelection(wxNOT_FOUND);
        return;
    }
    SelectTarget(0);
    // The focus goes to the history, yet the user can type at once: HandleKey passes plain keys
    // pressed there on to the input.
    History()->SetFocus();
    // CreateControls set the normal limit; the longer one comes only here, once the user's level
    // is known.
    input->SetMaxLength(OwnLevel() < PRIVILEGE_ADMINISTRATOR ? MAX_LINE : MAX_LINE_PRIVILEGED);
}

void CommunicationPanel::DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& prefix)
{
    const wxColour colour = MessageModeColour(
        mode, "CommunicationPanel::DisplayMessage(MessageModeEnum, const wxString&, const wxString&)");
    // History() creates the control if need be, so a message that arrives before the first paint
    // is kept.
    History()->AddLine(text, colour, prefix);
}

// The line passes three stages: a slash command, then a call or card typed as text, then a chat to
// the server. The first stage that uses it sets send to false. The early returns leave the line in
// the input, so the user can choose another target and send it again.
void CommunicationPanel::SendInput(int key)
{
    if (key != 13 && key != WXK_NUMPAD_ENTER)
        return;
    ChatMainWindow* main = GetChatMainWindow();
    History()->SetAutoScroll(true, -1);
    // Commands and plays are tested on the raw text, while the chat and the history get the
    // trimmed line. A slash after a leading space therefore goes out as chat.
    const wxString raw = input->GetValue();
    wxString line = raw;
    line.Trim(true).Trim(false);
    if (line.empty())
        return;

    bool send = true;
    if (raw.StartsWith("/") && main && HandleChatCommand(*main, raw))
        send = false;
    const CConfig* config = GetConfig();
    // Only short texts, or those with a '*' among the first three characters, are offered as a
    // play. With PlayByKeyboard on, "ok" is tried first and still goes out as chat when
    // ExecuteTypedCommand does not use it.
    if (send && config && config->PlayByKeyboard &&
        (raw.length() == 1 || raw.length() == 2 || raw.Left(3).Find('*') != wxNOT_FOUND)) {
        if (main && main->ExecuteTypedCommand(raw))
            send = false;
    }

    const User* own = Own();
    int kind = 0;
    wxString recipient;
    if (send) {
        // The box is matched by its text, with regard to case, rather than by its selection, so a
        // typed caption works as well as a chosen one. Text that matches no entry gives -1 and is
        // taken below as a user name.
        const int index = targetItems->FindString(targets->GetValue(), true);
        const int target = index == wxNOT_FOUND ? -1 : GetTargetKind(index);
        switch (target) {
        case CHAT_LEFT:
        case CHAT_RIGHT: {
            const Chair seat = own ? own->seat : CHAIR_NONE;
            // A line for one opponent carries that player's name next to the kind. A free seat, or
            // a user who is not playing, leaves the name empty and ends in the notice.
            if (seat.isPlayer() && main)
                recipient = main->GetPlayerName(target == CHAT_LEFT ? seat.Next() : seat.Previous());
            if (recipient.empty()) {
                if (main)
                    DisplayNotice(*main,
                                  TextOrKey(target == CHAT_LEFT ? "MSG_NO_LEFT_OPPONENT" : "MSG_NO_RIGHT_OPPONENT"));
                return;
            }
            kind = target;
            break;
        }
        case CHAT_LOBBY:
            // Someone who is in the lobby writes to it with CHAT_TABLE; CHAT_LOBBY is for those
            // who are elsewhere.
            kind = own && own->locationState == LOCATION_LOBBY ? CHAT_TABLE : CHAT_LOBBY;
            break;
        case CHAT_ALL:
            // The right to write to everybody is checked again as the line goes.
            if (!own || !(own->isTournamentDirector || own->privilegeLevel >= PRIVILEGE_SUPERVISOR)) {
                // The rebuilt list no longer offers CHAT_ALL, and the unsent line stays in the
                // input.
                UpdateTargets();
                return;
            }
            kind = target;
            break;
        case CHAT_TABLE:
        case CHAT_SPECTATORS:
        case CHAT_EXPLANATION:
        case CHAT_TOURNAMENT_DIRECTOR:
            kind = target;
            break;
        default: {
            recipient = targets->GetValue();
            recipient.Trim(true);
            // Longer text is cut to the greatest length of a name: "player12345" becomes
            // "player12".
            recipient = recipient.Left(8);
            kind = CHAT_PRIVATE;
            if (recipient.empty()) {
                if (main)
                    DisplayNotice(*main, g_stringTable ? g_stringTable->ChooseText(
                                                             "Choose a chat target or type a user name.",
                                                             "Kies een bestemming of typ een gebruikersnaam.")
                                                       : wxString("Choose a chat target or type a user name."));
                return;
            }
            if (own && recipient == own->loginName) {
                if (main)
                    DisplayNotice(*main, TextOrKey("MSG_MESSAGE_TO_SELF"));
                return;
            }
            break;
        }
        }
        // Lines over the normal length are a right of level 50, checked again as the line goes.
        if (OwnLevel() < PRIVILEGE_ADMINISTRATOR && line.length() > MAX_LINE)
            line = line.Left(MAX_LINE);
        if (g_serverCommand)
            g_serverCommand->Chat(kind, line, recipient);
    }

    // Lines used as a command or a play are recorded too, so Up brings them back as well.
    input->AddToHistory(line);
    input->Clear();
    // The target returns to the default after each line, so a private recipient does not silently
    // receive the next one.
    SelectDefaultTarget();
    targets->SelectAll();
    // AddToHistory leaves the position alone. Without this reset, a line sent while browsing at
    // position 3 would make the next Up show entry 4 instead of the newest.
    input->SetHistoryPosition(0);
}

// True means the key is used up; on false the callers let the event go on to the control. The
// order of the tests matters: shortcuts come first, then the keys the history needs, then play by
// keyboard, and last the passing on of ordinary typing.
bool CommunicationPanel::HandleKey(wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    int code = event.GetKeyCode();
    // Letters are compared as capitals from here on, so 'd' (100) becomes 'D' (68). The text tried
    // as a play below gets the capital too.
    if (code >= 'a' && code <= 'z')
        code = code - 'a' + 'A';
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const bool altAlone = modifiers == wxMOD_ALT || modifiers == wxMOD_META;
    const bool controlAlone = modifiers == wxMOD_CONTROL;
    const int count = static_cast<int>(targetItems->GetCount());
    ChatMainWindow* main = GetChatMainWindow();
    ChatHandler* handler = main ? main->GetChatHandler() : nullptr;

    if (code == WXK_ESCAPE && modifiers == 0) {
        if (count > 0)
            SelectTarget(0);
        return true;
    }
    if (altAlone) {
        switch (code) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // The target must be chosen before SendInput, which reads it from the box. For a
            // player entry 1 is the spectators, for a spectator the whole table; with a single
            // entry the present target stays.
            if (count > 1)
                SelectTarget(1);
            SendInput(13);
            return true;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            ClearTargetText();
            targets->SetFocus();
            return true;
        case WXK_END:
        case WXK_NUMPAD_END:
            // SendInput takes text that matches no entry as a user name, so filling in the last
            // sender aims the next line at a private reply.
            if (handler && !handler->GetLastPrivateSender().empty()) {
                targets->SetValue(handler->GetLastPrivateSender());
                targets->SelectAll();
            }
            return true;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            SelectTarget(0);
            return true;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            SelectTargetKind(CHAT_LEFT);
            return true;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            SelectTargetKind(CHAT_EXPLANATION);
            return true;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            SelectTargetKind(CHAT_RIGHT);
            return true;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            SelectTargetKind(CHAT_LOBBY);
            return true;
        case WXK_INSERT:
        case WXK_NUMPAD_INSERT:
            if (count >= 2)
                SelectTarget(1);
            return true;
        default:
            break;
        }
    }
    if (controlAlone) {
        switch (code) {
        case WXK_TAB:
            if (handler)
                handler->ShowNextPartner(wxString());
            return true;
        case '1':
            SelectTargetKind(CHAT_LEFT);
            return true;
        case '2':
            SelectTargetKind(CHAT_RIGHT);
            return true;
        case '3':
            SelectTargetKind(CHAT_EXPLANATION);
            return true;
        case 'D':
            ClearTargetText();
            targets->SetFocus();
            return true;
        case 'E':
            if (handler)
                handler->OpenLastPartner();
            return true;
        case 'K':
            SelectTargetKind(CHAT_SPECTATORS);
            return true;
        case 'L':
            SelectTargetKind(CHAT_LOBBY);
            return true;
        case 'T':
            SelectTargetKind(CHAT_TABLE);
            return true;
        case 'R':
            if (handler && !handler->GetLastPrivateSender().empty())
                targets->SetValue(handler->GetLastPrivateSender());
            return true;
        default:
            break;
        }
    }
    // Needs its own test, because altAlone and controlAlone each hold for exactly one modifier.
    if (code == 'R' && (modifiers == (wxMOD_CONTROL | wxMOD_ALT) || modifiers == (wxMOD_CONTROL | wxMOD_META))) {
        if (handler)
            handler->OpenLastPartner();
        return true;
    }
    // These keys act on the control they were pressed in. From any other source they fall through
    // all the tests below and the method returns false.
    if (controlAlone && (code == 'A' || code == 'C' || code == 'V' || code == 'X')) {
        if (source == input) {
            switch (code) {
            case 'A':
                input->SelectAll();
                input->Copy();
                break;
            case 'C':
                input->Copy();
                break;
            case 'V':
                input->Paste();
                break;
            default:
                input->Cut();
                break;
            }
            return true;
        }
        if (source == history) {
            switch (code) {
            case 'A':
                history->SelectAll();
                history->Copy();
                break;
            case 'C':
                history->Copy();
                break;
            case 'V':
                history->Paste();
                break;
            default:
                history->Cut();
                break;
            }
            return true;
        }
    }
    // The history handles its own scrolling and caret keys. Without these returns the last test of
    // the method would send them to the input, since their codes lie outside the range it leaves
    // out. Tab goes on to OnHistoryChar.
    if (source == history) {
        switch (code) {
        case WXK_PAGEUP:
        case WXK_PAGEDOWN:
        case WXK_HOME:
        case WXK_END:
        case WXK_LEFT:
        case WXK_UP:
        case WXK_RIGHT:
        case WXK_DOWN:
        case WXK_TAB:
            return false;
        default:
            if (code >= WXK_NUMPAD_HOME && code <= WXK_NUMPAD_END)
                return false;
            break;
        }
    }
    const CConfig* config = GetConfig();
    // With AutoEnterPBK a play needs no Enter: the text is tried before the key reaches the input.
    // Only plain keys from the space up to below WXK_START count, without Delete.
    if (modifiers == 0 && source != targets && config && config->PlayByKeyboard && config->AutoEnterPBK &&
        code < WXK_START && code >= WXK_SPACE && code != WXK_DELETE) {
        // The line as the input holds it once the key is in: the key replaces the selection or goes in at
        // the insertion point, as the control itself puts it.
        long from = 0;
        long to = 0;
        input->GetSelection(&from, &to);
        if (from == to)
            from = to = input->GetInsertionPoint();
        const wxString value = input->GetValue();
        const size_t start = static_cast<size_t>(std::clamp<long>(from, 0, static_cast<long>(value.length())));
        // The end is held between start and the length, so the range can neither run backwards nor
        // leave the text. With "ab" fully selected, start is 0 and end 2, and pressing 7 gives
        // just "7".
        const size_t end =
            static_cast<size_t>(std::clamp<long>(to, static_cast<long>(start), static_cast<long>(value.length())));
        const wxString text = value.Left(start) + wxString(static_cast<wxChar>(code)) + value.Mid(end);
        // With "3" in the input, the caret behind it and H pressed, "3H" is tried. If it is used,
        // the input is emptied and the key goes no further; if not, the key is treated as ordinary
        // typing.
        if ((text.length() == 1 || text.length() == 2) && !text.StartsWith("*") && main &&
            main->ExecuteTypedCommand(text)) {
            input->Clear();
            return true;
        }
    }
    if (source == targets || source == input)
        return false;
    // Typing in the history or on the panel moves to the input and is repeated there. The range
    // left out contains the Shift key itself, so pressing only Shift does not move the focus.
    if ((modifiers == 0 || modifiers == wxMOD_SHIFT) && !(code >= WXK_START && code <= WXK_CONTROL)) {
        input->SetFocus();
        EmulateTyping(input, event);
        return true;
    }
    return false;
}

void CommunicationPanel::ShowSymbolTest()
{
    History()->WriteSymbolTest();
}

void CommunicationPanel::FocusInput()
{
    input->SetFocus();
}

void CommunicationPanel::OnPanelFocus(wxFocusEvent&)
{
    input->SetFocus();
}

void CommunicationPanel::OnText(wxCommandEvent&)
{
    // Text notifications of the children end here.
}

// Both the input and the target box report Enter, so the line can be sent from either; the focus
// then returns to the input.
void CommunicationPanel::OnEnter(wxCommandEvent&)
{
    SendInput(13);
    input->SetFocus();
}

void CommunicationPanel::OnLink(wxTextUrlEvent& event)
{
    // The first character tells the kind of link and is cut off: "$user1" puts "user1" into the
    // target box, while "@" opens the join dialog for the place behind it.
    const wxString target = event.GetString();
    if (target.StartsWith("$")) {
        targets->SetValue(target.Mid(1));
    } else if (target.StartsWith("@")) {
        if (ChatMainWindow* main = GetChatMainWindow())
            main->ShowJoinTableDialog(target.Mid(1));
    }
    event.Skip();
}

void CommunicationPanel::OnInputChar(wxKeyEvent& event)
{
    // Only plain Tab is taken over; with a modifier such as Shift it keeps its usual effect.
    if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == 0) {
        targets->SetFocus();
        targets->SelectAll();
        return;
    }
    event.Skip();
}

void CommunicationPanel::OnChildKeyDown(wxKeyEvent& event)
{
    if (!HandleKey(event))
        event.Skip();
}

void CommunicationPanel::OnChildFocus(wxFocusEvent& event)
{
    if (event.GetEventObject() == input)
        input->SelectAll();
    // Without Skip neither ChatTextCtrl::OnSetFocus nor the toolkit's own focus handling would
    // run.
    event.Skip();
}

void CommunicationPanel::OnPanelKeyDown(wxKeyEvent& event)
{
    // Set before the tests, so that the early return for Tab also counts as handled; only a key
    // that HandleKey refuses clears it again.
    keyDownHandled = true;
    if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == 0) {
        input->SetFocus();
        return;
    }
    if (!HandleKey(event)) {
        keyDownHandled = false;
        event.Skip();
    }
}

void CommunicationPanel::OnPanelChar(wxKeyEvent& event)
{
    // A char event can follow the key-down event of the same key. It is dropped here when the
    // key-down was used, so that one key press does not act twice.
    if (!keyDownHandled)
        event.Skip();
}

void CommunicationPanel::OnHistorySize(wxSizeEvent& event)
{
    event.Skip();
    history->SetAutoScroll(true, -1);
    Refresh(false);
}

// Returns true only when a width or the gap changed, so callers lay out only then. Take labels 95,
// leastInput 112, least 85 and most 190. Width 600 leaves room 393: gap 5, box 190. Width 290
// leaves 83: the gap shrinks to 3 and the box gets 85. Width 250 leaves 43: the gap is 0, the box
// keeps 85 and the message field falls below its 112.
bool CommunicationPanel::FitTargets(int width)
{
    // The row: the message label, the message field, the gap after it, the target label and the
    // target box, with their borders.
    const int labels = messageLabel->GetBestSize().x + 10 + kFieldGap + targetLabel->GetBestSize().x + 10;
    const int leastInput = kLeastMessageChars * input->GetCharWidth();
    const int frame = kestro::widgets::ComboBoxFrameWidth(*targets);
    // Where there is room, the box holds the longest of its targets; where there is not, at least
    // the one it shows (or a member's name), whatever room that leaves the message field.
    int longest = 0;
    for (unsigned i = 0; i < targetItems->GetCount(); ++i)
        longest = std::max(longest, targets->GetTextExtent(targetItems->GetString(i)).x);
    const int most = std::max(targetsWidth, frame + longest);
    const int shown =
        std::max(targets->GetTextExtent(targets->GetValue()).x, kLeastTargetChars * targets->GetCharWidth());
    // Bounded by most, since a long typed name could otherwise need more than that, and std::clamp
    // requires its lower limit not to exceed the upper one.
    const int least = std::min(most, frame + shown);
    // Where the box leaves the message field short, the gap after the field gives way first.
    const int room = width - labels - leastInput;
    const int gap = std::clamp(kFieldGap - (least - room), 0, kFieldGap);
    const int boxWidth = std::clamp(room + kFieldGap - gap, least, most);
    wxSizerItem* field = input->GetContainingSizer() ? input->GetContainingSizer()->GetItem(input) : nullptr;
    if (targets->GetMinSize().x == boxWidth && (!field || field->GetBorder() == gap))
        return false;
    targets->SetMinSize(wxSize(boxWidth, -1));
    if (field)
        field->SetBorder(gap);
    return true;
}

void CommunicationPanel::OnTargetChange(wxCommandEvent& event)
{
    // A longer typed name can raise the least width of the box, so the row is fitted again with
    // each change of its text.
    if (FitTargets(GetClientSize().x))
        Layout();
    event.Skip();
}

void CommunicationPanel::OnPanelSize(wxSizeEvent& event)
{
    // No Layout call is needed: Skip passes the event on to the panel's own size handling, which
    // lays out the sizer with the widths just set.
    FitTargets(GetClientSize().x);
    event.Skip();
}

void CommunicationPanel::OnHistoryChar(wxKeyEvent& event)
{
    // HandleKey lets Tab through from the history, so it arrives here and leads back to the input.
    if (event.GetKeyCode() == WXK_TAB) {
        input->SetFocus();
        return;
    }
    event.Skip();
}
