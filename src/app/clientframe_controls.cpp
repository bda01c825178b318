// Which of the main window's controls are enabled, by location and connection.
#include "app/clientframe.h"

#include "app/menu.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "model/userstates.h"
#include "platform/resources.h"
#include "protocol/connection.h"
#include "settings/config.h"
#include "table/tablecontroller.h"
#include "widgets/attention.h"
#include "widgets/idleround.h"
#include "widgets/showwindow.h"

void ClientFrame::InvalidateControls(bool now)
{
    controlsDirty = true;
    if (now)
        CheckAndUpdateControls();
}

void ClientFrame::CheckAndUpdateControls()
{
    if (attentionRequested || soundPending || controlsDirty || chatTargetsDirty ||
        (connection && connection->AreControlsDirty()))
        controlsPassActed = true;
    if (attentionRequested) {
        attentionRequested = false;
        if (!kestro::widgets::ProgramIsActive())
            kestro::widgets::RequestAttention(this);
    }
    if (soundPending) {
        soundPending = false;
        // The attention sound lives with the program's resources, never in the working folder.
        PlaySound(AttentionSoundPath());
    }
    if (controlsDirty || (connection && connection->AreControlsDirty())) {
        controlsDirty = false;
        if (connection)
            connection->SetControlsDirty(false);
        menu->UpdateControls();
        SetReviewTricks(true);
        tableController->RefreshTable();
        const CConfig* config = GetConfig();
        if (config && config->CurrentActivity.type == ACTIVITY_TOURNAMENT)
            UpdateTournamentControls();
        // The member's levels and place come with server messages: the title follows in the same
        // pass, and only then (a pass after the keep-alive's answer or a write formats nothing).
        UpdateTitle();
    }
    if (chatTargetsDirty) {
        chatTargetsDirty = false;
        communicationPanel->UpdateTargets();
    }
}

void ClientFrame::EventChangedNothing()
{
    if (!controlsPassActed)
        kestro::widgets::DeclareQuietEvent();
    controlsPassActed = false;
}

void ClientFrame::EnableForLocation(int state)
{
    if (menu)
        menu->EnableForLocation(state);
    // The main timer may sleep: leaving the club must not leave the member's name in the title.
    UpdateTitle();
}

void ClientFrame::EnableChat(bool enable)
{
    if (communicationPanel)
        communicationPanel->EnableChat(enable);
}
