// The main window's side of a claim: the declarer's claim dialog and the claim it sends, the
// announcement of an incoming claim with the defenders' response window, the notices of the
// defenders' answers, and the test claim of the debug mode.
#include "app/clientframe.h"
#include "model/userstates.h"
#include "protocol/connection.h"
#include "widgets/attention.h"
#include "widgets/modalguard.h"

#include "app/core.h"
#include "bidding/claimdialog.h"
#include "lobby/contactsframe.h"
#include "lobby/lobbypanel.h"
#include "model/game.h"
#include "model/history.h"
#include "model/user.h"
#include "platform/resources.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "widgets/messagedialog.h"
#include "widgets/showwindow.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <random>
#include <stdexcept>

namespace {

// Claim ids are chosen by the claimant's client: 1 to 1000, from a generator seeded once per run.
int NextClaimId()
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> ids(1, 1000);
    return ids(generator);
}

// The id of a claim one defender has accepted while the other has not answered yet; -1 for none.
int lastAcceptedClaim = -1;

// A one-shot wait on the event loop: runs its action once and then goes away.
class DelayedAction : public wxTimer
{
public:
    explicit DelayedAction(std::function<void()> action) : action(std::move(action)) {}
    void Notify() override
    {
        std::function<void()> run = std::move(action);
        action = nullptr;
        wxTheApp->ScheduleForDestruction(this);
        if (run)
            run();
    }

private:
    std::function<void()> action;
};

} // namespace

void ClientFrame::OfferClaim()
{
    Game& game = g_core->GetGame();
    if (!game.MayClaim(g_core->GetOwnUser()))
        return;
    // In a tournament no claim is made in the last 20 seconds of a round.
    const CConfig* config = GetConfig();
    if (config && config->CurrentActivity.type == ACTIVITY_TOURNAMENT) {
        ActivityFrontPanel* front = lobbyPanel ? lobbyPanel->GetActivityPanel() : nullptr;
        if (front && front->GetRemainingSeconds() < 21) {
            ::ShowMessage(TextOrKey("MSG_TOURNAMENT_CLAIM_NOT_ALLOWED_AT_END_OF_ROUND"), "Kestrovane", 4, nullptr, 6);
            return;
        }
    }
    auto* dialog = new ClaimDialog(this, ClaimDialog::ID_DIALOG, "Claim", wxDefaultPosition, wxSize(400, 300),
                                   wxDEFAULT_DIALOG_STYLE);
    dialog->CentreOnParent();
    if (kestro::widgets::RunModal(dialog) == wxOK && g_serverCommand)
        g_serverCommand->Claim(tableController ? tableController->host : wxString(), dialog->GetTricks(),
                               NextClaimId());
    dialog->Destroy();
}

void ClientFrame::Claim(int claimId, int tricks)
{
    try {
        const User& me = g_core->GetOwnUser();
        if (me.seat == CHAIR_VISITOR)
            return;
        Game& game = g_core->GetGame();
        // A claim without a board in play has nothing to announce.
        const History* history = game.currentHistory;
        if (!history)
            return;
        const wxString text = g_stringTable ? g_stringTable->ClaimText(history, tricks) : wxString();
        DisplayNotice(text);
        game.claimId = claimId;
        const Chair declarer = history->declarer;
        if (!declarer.isPlayer() || (me.seat != declarer.Next() && me.seat != declarer.Previous()))
            return;
        const CConfig* config = GetConfig();
        if (config && config->Beep1)
            PlaySound(FindResource("ding.wav"));
        if (!kestro::widgets::ProgramIsActive())
            kestro::widgets::RequestAttention(this);
        ShowClaimResponse(claimId, text);
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::Claim(int, int)", e);
    }
}

void ClientFrame::ClaimResponse(int claimId, int answer, Chair)
{
    try {
        wxString text;
        if (answer == 2) {
            text = TextOrKey("MSG_CLAIM_RESPONSE_DECLINE");
            lastAcceptedClaim = -1;
            if (claimResponse && claimResponse->GetClaimId() == claimId)
                claimResponse->Close();
        } else if (answer == 1) {
            if (lastAcceptedClaim == claimId) {
                text = TextOrKey("MSG_CLAIM_RESPONSE_ACCEPT_BOTH");
                lastAcceptedClaim = -1;
            } else {
                text = TextOrKey("MSG_CLAIM_RESPONSE_ACCEPT");
                lastAcceptedClaim = claimId;
            }
        }
        // An answer the client does not know shows nothing.
        if (!text.empty())
            DisplayNotice(text);
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::ClaimResponse(int, int, Chair)", e);
    }
}

void ClientFrame::RunTestClaim()
{
    // Local aid of the debug mode only.
    if (!g_core || !g_core->IsDebug())
        return;
    wxWeakRef<ClientFrame> self(this);
    auto* wait = new DelayedAction([self] {
        if (self && !self->IsShutDown())
            self->ShowTestClaim();
    });
    wait->StartOnce(testClaimDelay);
}

void ClientFrame::ShowTestClaim()
{
    try {
        if (!kestro::widgets::ProgramIsActive())
            kestro::widgets::RequestAttention(this);
        const CConfig* config = GetConfig();
        if (config && config->Beep1)
            PlaySound(FindResource("ding.wav"));
        ShowClaimResponse(1, "Test Claim");
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::ShowTestClaim()", e);
    }
}

void ClientFrame::ShowClaimResponse(int claimId, const wxString& text)
{
    wxWindow* focus = wxWindow::FindFocus();
    wxWeakRef<wxWindow> focusRef(focus);
    if (claimResponse) {
        claimResponse->Destroy();
        claimResponse = nullptr;
    }
    auto* window = new ClaimResponseFrame(this, 10224, "ClaimResponseFrame", wxDefaultPosition, wxSize(400, 120),
                                          wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    claimResponse = window;
    WatchChildDestruction();
    window->Bind(wxEVT_CLOSE_WINDOW, [this, window](wxCloseEvent&) {
        if (claimResponse == window)
            claimResponse = nullptr;
        window->Destroy();
    });
    window->SetClaim(claimId, text);
    window->CentreOnParent();
    kestro::widgets::ShowTopLevel(window);
    if (focusRef)
        focusRef->SetFocus();
}
