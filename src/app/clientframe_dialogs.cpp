// The main window's commands that ask the user first and then send one command to the server or
// open a settings dialog: the one-line questions of the hosting menu, serving a table, the options,
// a played game, the quick-match setup; and the previous-trick toggle.
#include "app/clientframe.h"
#include "widgets/modalguard.h"

#include "app/appmessage.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "competitions/carouselsetupdialog.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/servetabledialog.h"
#include "model/carousel.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "options/optionsdialog.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "widgets/inputdialog.h"

#include <functional>

namespace {

// The names these commands ask for are user names: at most 8 characters.
const int kNameLength = 8;

// Asks one short value with the input dialog over parent; after OK with a value that is not blank,
// hands it to send.
void AskAndSend(wxWindow* parent, const char* titleKey, const char* promptKey,
                const std::function<void(const wxString&)>& send)
{
    auto* dialog = new InputDialog(parent, TextOrKey(titleKey), TextOrKey(promptKey), wxString(), kNameLength);
    const bool ok = kestro::widgets::RunModal(dialog) == MB_OK;
    const wxString value = dialog->GetValue();
    dialog->Destroy();
    if (ok && !value.empty())
        send(value);
}

} // namespace

void ClientFrame::ShowTransferTableDialog()
{
    // A table is named after its host.
    const wxString table = tableController ? tableController->host : wxString();
    AskAndSend(this, "FDIALOGINPUT_TRANSFER_TABLE_TITLE", "FDIALOGINPUT_TRANSFER_TABLE_PROMPT",
               [&table](const wxString& value) {
                   if (g_serverCommand)
                       g_serverCommand->NewHost(table, value);
               });
}

void ClientFrame::ShowSelectCourseDialog()
{
    AskAndSend(this, "FDIALOGINPUT_SELECT_COURSE_TITLE", "FDIALOGINPUT_SELECT_COURSE_PROMPT",
               [](const wxString& value) {
                   if (g_serverCommand)
                       g_serverCommand->CourseSelect(value);
               });
}

void ClientFrame::ShowCreateLinkedTableDialog()
{
    AskAndSend(this, "FDIALOGINPUT_CREATE_LINKED_TABLE_TITLE", "FDIALOGINPUT_CREATE_LINKED_TABLE_PROMPT",
               [](const wxString& value) {
                   if (g_serverCommand)
                       g_serverCommand->CreateLinkedTable(value);
               });
}

void ClientFrame::ShowRemoveUserDialog()
{
    AskAndSend(this, "FDIALOGINPUT_REMOVE_USER_TITLE", "FDIALOGINPUT_REMOVE_USER_PROMPT", [](const wxString& value) {
        if (g_serverCommand)
            g_serverCommand->RemoveUser(value);
    });
}

void ClientFrame::ShowCommentatorDialog(bool set)
{
    // Setting and removing a commentator ask the same question.
    AskAndSend(this, "FDIALOGINPUT_SET_COMMENTATOR_TITLE", "FDIALOGINPUT_SET_COMMENTATOR_PROMPT",
               [set](const wxString& value) {
                   if (g_serverCommand)
                       g_serverCommand->SetCommentator(value, set);
               });
}

void ClientFrame::ShowServeTableDialog()
{
    RunServeTableDialog(this);
}

void ClientFrame::ShowOptionsDialog()
{
    bool appearanceChanged = false;
    if (RunOptionsDialog(this, appearanceChanged) != OptionsDialog::RESULT_OK)
        return;
    if (appearanceChanged) {
        UpdateSize(true);
        if (tableController)
            tableController->RefreshBoard();
    }
    Refresh(false);
}

void ClientFrame::ShowViewPlayedGameDialog()
{
    auto* dialog = new ViewPlayedGameDialog(this, 10049, "View played game", wxDefaultPosition, wxSize(400, 300),
                                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog->SetType(playedGameType);
    if (kestro::widgets::RunModal(dialog) == MB_OK) {
        const int type = dialog->GetType();
        if (g_serverCommand)
            g_serverCommand->BoardResultGetByNr(type, dialog->GetNumber(), false);
        playedGameType = type;
    }
    dialog->Destroy();
}

void ClientFrame::ShowCarouselSetup(bool withPartner)
{
    CConfig* config = GetConfig();
    Carousel* carousel = serverRequest ? &serverRequest->GetCarousel() : nullptr;
    wxWeakRef<CarouselSetupDialog> dialog =
        new CarouselSetupDialog(this, CarouselSetupDialog::ID_DIALOG, "CarouselSetupDialog", wxDefaultPosition,
                                wxSize(400, 300), wxCAPTION | wxTAB_TRAVERSAL);
    dialog->SetSize(-1, -1, 400, -1, wxSIZE_USE_EXISTING);
    dialog->SetCarousel(carousel, withPartner, -1, config ? config->PellquistPartner : wxString(),
                        config && config->PellquistKeepTable);
    // The dialog may have gone with the main window while it was open.
    if (kestro::widgets::RunModal(dialog) == MB_OK && dialog) {
        const wxString partner = dialog->GetPartnerName();
        const int scoring = dialog->GetScoringMethod();
        const bool keepTable = dialog->GetKeepTable();
        if (config) {
            if (!partner.empty())
                config->PellquistPartner = partner;
            config->PellquistScoringMethod = scoring;
            config->PellquistKeepTable = keepTable;
        }
        // Keep partner, written without telling the observers.
        if (carousel)
            carousel->userSettings[0] = !partner.empty();
        if (g_serverCommand)
            g_serverCommand->CarouselParticipate(scoring, partner, keepTable);
    }
    if (dialog)
        dialog->Destroy();
}

void ClientFrame::ShowPreviousTrick(bool show)
{
    TablePanel* panel = GetTablePanel();
    if (!panel)
        return;
    const bool shown = panel->ShowPreviousTrick(show);
    if (menu && menu->FindItem(ID_PLAYING_VIEW_PREVIOUS_TRICK))
        menu->Check(ID_PLAYING_VIEW_PREVIOUS_TRICK, shown);
}
