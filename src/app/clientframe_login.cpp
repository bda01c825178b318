// The main window's message area, notices and attention, and its reactions to the log-in reply:
// the report lines, the own user, the notices, the refusal codes, the update offer and the
// log-in and password dialogs.
#include "app/clientframe.h"
#include "model/userstates.h"
#include "widgets/modalguard.h"
#include "widgets/showwindow.h"

#include "app/appmessage.h"
#include "app/core.h"
#include "app/updateframe.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "lobby/logindialog.h"
#include "lobby/passworddialog.h"
#include "lobby/tablesframe.h"
#include "model/competition.h"
#include "model/game.h"
#include "model/user.h"
#include "protocol/connection.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settings/version.h"
#include "settingsui/fonts.h"

#include <wx/combobox.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <stdexcept>

namespace {

// Message box answers and button sets of the log-in reactions (toolkit bits plus the warning icon).
constexpr int WARNING_ICON = 256;
constexpr int DEFAULT_MASK = 6;

} // namespace

// ---- message area ----

void ClientFrame::DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1, const wxString& a2,
                                 const wxString& a3, const wxString& a4, const wxString& a5)
{
    try {
        // While a resumed connection is being restored the notices of its replay are not shown.
        if (mode == MESSAGE_MODE_NOTICE && IsRecovering())
            return;
        if (!communicationPanel)
            return;
        wxString line = text;
        ReplaceArgs(line, a1, a2, a3, a4, a5);
        communicationPanel->DisplayMessage(mode, line, wxString());
    } catch (const std::exception& e) {
        ::Raise("void ClientFrame::DisplayMessage(MessageModeEnum mode, wxString s, ...)", e);
    }
}

void ClientFrame::DisplayNotice(const wxString& text, const wxString& a1, const wxString& a2, const wxString& a3,
                                const wxString& a4, const wxString& a5)
{
    DisplayMessage(MESSAGE_MODE_NOTICE, text, a1, a2, a3, a4, a5);
}

bool ClientFrame::IsRecovering() const
{
    return connection && connection->IsRecovering();
}

void ClientFrame::RequestAttention(bool sound)
{
    attentionRequested = true;
    // A later request without the sound cancels one still pending.
    soundPending = sound;
}

void ClientFrame::ShowFrame(wxWindow* window, bool show, bool raise)
{
    try {
        if (!window)
            return;
        if (!show) {
            window->Show(false);
            return;
        }
        wxWeakRef<wxWindow> focus(wxWindow::FindFocus());
        auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window);
        const bool active = kestro::widgets::ProgramIsActive();
        if (!topLevel) {
            if (!window->IsShown())
                window->Show(true);
            if (active && raise)
                window->Raise();
            return;
        }
        // Raised: the member asked for it (while the member works in another program it is only
        // shown); else the program shows it by itself, and the keys stay where they were.
        if (raise && active) {
            kestro::widgets::BringToFront(topLevel);
            return;
        }
        if (raise) {
            kestro::widgets::PlaceAsked(*topLevel);
            kestro::widgets::ShowTopLevel(topLevel);
            return;
        }
        kestro::widgets::ShowUnasked(topLevel, this, active);
        if (active && focus)
            focus->SetFocus();
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::ShowFrame(wxWindow*, bool, bool)", e);
    }
}

// ---- log-in ----

void ClientFrame::OnLogin(int result, const wxString& text)
{
    loginReply = text;
    const bool recovery = result == 4;
    CConfig* config = GetConfig();
    User& own = g_core->GetOwnUser();

    // The log-in succeeded: reconnecting is allowed again.
    connection->SetReconnectAllowed(true);
    connection->EndReconnectSeries();

    if (config)
        config->FollowedPlayer.clear();

    SendLoginReport();

    AddUser(own.loginName, Chair(5), true);

    SetConnected(true);

    // A resumed connection of the same account keeps what the server will not send again.
    const int club = config ? config->CurrentAccount.club : loginAccount.club;
    const bool sameAccount = own.loginName == loginAccount.username && club == loginAccount.club;
    if (!(recovery && sameAccount)) {
        if (boardResultFrame)
            boardResultFrame->Clear();
        if (serverRequest) {
            serverRequest->GetCompetition(1).Reset();
            serverRequest->GetCompetition(2).Reset();
        }
        g_core->GetGame().Clear();
    }

    // The welcome notice.
    if (recovery)
        DisplayNotice(TextOrKey("MSG_LOGIN_RECOVERY_SUCCESS"));
    else if (config && config->CurrentActivity.type == ACTIVITY_TOURNAMENT)
        DisplayNotice(TextOrKey("MSG_TOURNAMENT_LOGIN"));
    else
        DisplayNotice(TextOrKey("MSG_NORMAL_LOGIN"));
    if (result == 0 && config && config->AutoShowTables)
        ShowFrame(GetTablesFrame(), true, true);

    // The convention-card lists: the templates (no owner), then the own cards.
    if (g_serverCommand) {
        g_serverCommand->ConventionCardList(wxString());
        g_serverCommand->ConventionCardList(own.loginName);
    }

    // From here on the notices are silent until the server has replayed the session.
    connection->SetRecovering(recovery);

    // Only the name and the club are needed to recognise the account again.
    loginAccount = Account(own.loginName, wxString(), club);
}

void ClientFrame::SendLoginReport()
{
    if (!g_serverCommand)
        return;
    const CConfig* config = GetConfig();
    const Fonts* fonts = GetFonts();
    // The sizes as they are when the reply arrives.
    const wxSize display = wxGetDisplaySize();
    const wxSize ppi = wxGetDisplayPPI();
    const wxSize client = GetClientSize();

    const wxString program = wxTheApp && wxTheApp->argc > 0 ? wxString(wxTheApp->argv[0]) : wxString();
    g_serverCommand->SystemMessage(
        wxString::Format("client='%s' version=%s os='%s'", program, GetVersionString(), wxGetOsDescription()));
    if (config)
        g_serverCommand->SystemMessage(wxString::Format(
            "cfg: language=%ld cardlanguage=%ld viewmode=%ld cardsize=%ld fontsize=x fontname='%s' fontbold=%s",
            static_cast<long>(config->Language), static_cast<long>(config->CardLanguage),
            static_cast<long>(config->ViewMode), static_cast<long>(config->SizeIndex), config->Font,
            config->Bold ? "true" : "false"));
    g_serverCommand->SystemMessage(wxString::Format("dsp: displaysize=%dx%d@%d clientsize=%dx%d", display.GetWidth(),
                                                    display.GetHeight(), ppi.GetHeight(), client.GetWidth(),
                                                    client.GetHeight()));
    if (fonts)
        g_serverCommand->SystemMessage(
            wxString::Format("fnt: name='%s' installed=%s dpi=%d", fonts->GetFont(Fonts::WEIGHT_NORMAL).GetFaceName(),
                             fonts->IsFaceInstalled() ? "yes" : "no", fonts->GetResolution(0)));
}

void ClientFrame::OnLoginRefused(int code, const wxString& text)
{
    // Offline, and no automatic reconnect after a refusal.
    connection->OnLoginRefused(code);

    // The page that explains the refusal.
    wxString page;
    if (!GetReplyField(text, "url", page))
        page = text;
    page += page.Contains("?") ? "&" : "?";
    const wxString problem = page + wxString::Format("loginproblem=%d", code);

    // What the refusal asks for.
    const CConfig* config = GetConfig();
    switch (code) {
    case 1:
        InitiateUpdate(text);
        break;
    case 2:
        g_core->FollowHyperlink(problem);
        break;
    case 3:
    case 6:
        DisplayNotice(TextOrKey(code == 3 ? "MSG_LOGIN_NAME_WRONG" : "MSG_LOGIN_PASSWORD_WRONG"));
        ShowMessage(TextOrKey("MSG_WRONG_USERNAME_OR_PASSWORD"), "Kestrovane", MB_OK | WARNING_ICON, DEFAULT_MASK);
        ShowLoginDialog();
        break;
    case 5:
        DisplayNotice(TextOrKey("MSG_LOGIN_NEW_VERSION"));
        break;
    case 7: {
        DisplayNotice(TextOrKey("MSG_CONNECTION_UNSUCCESFUL"));
        const wxString reactivate = (config ? config->WebBase : wxString()) + "reactivatieaanvragen.php";
        wxString question = TextOrKey("MSG_LOGIN_EMAIL_WRONG");
        ReplaceArgs(question, reactivate);
        if (ShowMessage(question, "Kestrovane", MB_YES | MB_NO | WARNING_ICON, DEFAULT_MASK) == MB_YES)
            g_core->FollowHyperlink(reactivate);
        break;
    }
    case 8:
        // The text asks the user to write to the club's support address.
        DisplayNotice(TextOrKey("MSG_LOGIN_NOT_ACTIVE"), config ? config->SupportAddress : wxString());
        break;
    case 9:
        DisplayNotice(TextOrKey("MSG_LOGIN_BANNED_IP"));
        break;
    case 10:
    case 11:
    case 12:
        ShowWebPage(problem);
        break;
    case 13:
        DisplayNotice(TextOrKey("MSG_SERVER_INITIALIZING"));
        break;
    default:
        break;
    }
}

void ClientFrame::InitiateUpdate(const wxString& text)
{
    try {
        SetConnected(false);

        // The kind of update and the package.
        wxString action;
        wxString url;
        long size = 0;
        GetReplyField(text, "action", action);
        GetReplyField(text, "url", url);
        GetReplyFieldLong(text, "size", size);

        // A minor update is downloaded here; a major one closes the program after the instructions.
        if (action == "minor") {
            // The download runs once this reply has been handled, never inside the socket handler.
            CallAfter([this, url, size] {
                if (IsShutDown())
                    return;
                auto* frame = new UpdateFrame(
                    this, UpdateFrame::ID_UPDATEFRAME, "Kestrovane Auto Update", wxDefaultPosition, wxSize(500, 400),
                    wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW);
                wxWeakRef<ClientFrame> main(this);
                frame->SetShutdownHandler([main] {
                    if (main && !main->IsShutDown())
                        main->Shutdown();
                });
                kestro::widgets::BringToFront(frame);
                frame->Download(url, size);
            });
        } else if (action == "major") {
            if (ShowMessage(TextOrKey("MSG_UPDATE_MAJOR"), "Kestrovane", MB_OK | MB_CANCEL, DEFAULT_MASK) == MB_OK) {
                // As the box says: the program closes, through the ordinary close after this
                // reaction has returned to the event loop. An address that may not be opened is
                // named first, so that the member knows where the instructions were to come from.
                if (!g_core->FollowHyperlink(url) && g_stringTable) {
                    wxString text = g_stringTable->ChooseText(
                        "The installation instructions could not be opened: the server gave an address "
                        "that is not a web page (%s).\nKestrovane closes now; please get the update from the "
                        "club's website.",
                        "De installatie-instructies konden niet worden geopend: de server gaf een adres dat "
                        "geen webpagina is (%s).\nKestrovane sluit nu; haal de update van de website van de club.");
                    text.Replace("%s", url.Left(200));
                    ShowMessage(text, "Kestrovane", MB_OK, DEFAULT_MASK);
                }
                CallAfter([this] {
                    if (!IsShutDown())
                        Close();
                });
            } else {
                DisplayNotice(TextOrKey("MSG_UPDATE_CANCELLED"));
            }
        }
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::InitiateUpdate(const wxString&)", e);
    }
}

void ClientFrame::OnServerVersion()
{
    const CConfig* config = GetConfig();
    if (!config || g_core->GetOwnUser().privilegeLevel < PRIVILEGE_ADMINISTRATOR)
        return;
    DisplayNotice(wxString::Format("Server version: %d%s", config->ServerVersionNumber, config->ServerVersionText));
}

// ---- the log-in and password dialogs ----

namespace {

// At start-up the main window is mapped just before: under a window manager a dialog can open
// behind it, and the program looks frozen. Once shown, the dialog comes to the front and the
// field to fill in takes the keyboard.
void RaiseWhenShown(wxDialog* dialog, wxWindow* field)
{
    wxWeakRef<wxWindow> fieldRef(field);
    dialog->Bind(wxEVT_SHOW, [dialog, fieldRef](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        dialog->CallAfter([dialog, fieldRef] {
            dialog->Raise();
            if (fieldRef)
                fieldRef->SetFocus();
            else
                dialog->SetFocus();
        });
    });
}

} // namespace

void ClientFrame::ShowLoginDialog()
{
    auto* dialog = new LoginDialog(this, LoginDialog::ID_DIALOG, "Login", wxDefaultPosition, wxSize(400, 300),
                                   wxDEFAULT_DIALOG_STYLE);
    RaiseWhenShown(dialog, dialog->m_accounts);
    const int result = kestro::widgets::RunModal(dialog);
    dialog->Destroy();
    if (result != wxOK)
        return;
    if (CConfig* config = GetConfig())
        config->ApplyClub();
    if (g_stringTable)
        g_stringTable->LoadBuiltIn();
    connection->AutoConnect();
}

bool ClientFrame::ShowPasswordDialog(wxString& password)
{
    auto* dialog = new PasswordDialog(this, PasswordDialog::ID_DIALOG, "Password", wxDefaultPosition, wxSize(500, 400),
                                      wxDEFAULT_DIALOG_STYLE);
    RaiseWhenShown(dialog, dialog->m_password);
    const bool ok = kestro::widgets::RunModal(dialog) == wxOK;
    if (ok)
        password = dialog->GetPassword();
    dialog->Destroy();
    return ok;
}
