#include "lobby/identitycontroller.h"

#include <vector>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/weakref.h>

#include "conventionsui/conventioncardeditdialog.h"
#include "conventionsui/conventioncardtemplatedialog.h"
#include "lobby/identityframe.h"
#include "lobby/lobbyhost.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/servercommand.h"
#include "settings/appservices.h"
#include "widgets/messagedialog.h"
#include "widgets/modalguard.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"

using kestro::widgets::TranslateArgs;
using kestro::widgets::TranslateText;

namespace {

wxString KeyOf(const wxString& userName)
{
    return userName.Lower();
}

} // namespace

IdentityController::IdentityController(ConventionCardDefaults* cards) : store(cards)
{
    if (store)
        store->AddObserver(this);
}

IdentityController::~IdentityController()
{
    if (store)
        store->RemoveObserver(this);
    // The windows belong to the toolkit; they must not call back into a controller that is gone.
    for (auto& entry : registry)
        entry.second->Unbind(wxEVT_DESTROY, &IdentityController::OnDestroyIdentityFrame, this);
    registry.clear();
}

IdentityFrame* IdentityController::FindFrame(const wxString& userName) const
{
    auto found = registry.find(KeyOf(userName));
    return found == registry.end() ? nullptr : found->second;
}

IdentityFrame* IdentityController::ShowIdentity(const wxString& userName)
{
    LobbyHost* host = GetLobbyHost();
    // An open window only takes the new title; otherwise a new one is made and registered.
    IdentityFrame* frame = FindFrame(userName);
    if (frame) {
        frame->UpdateTitle();
    } else {
        frame = new IdentityFrame(this, host ? host->GetMainFrame() : nullptr, userName);
        frame->Bind(wxEVT_DESTROY, &IdentityController::OnDestroyIdentityFrame, this);
        registry[KeyOf(userName)] = frame;
        if (!frame->IsOtherUser())
            ownFrame = frame;
        if (onFrameAdded)
            onFrameAdded();
    }
    if (!frame->IsShown())
        frame->RequestData();
    if (host)
        host->ShowFrame(frame, true, true);
    else
        kestro::widgets::BringToFront(frame);
    return frame;
}

void IdentityController::SetIdentityData(const IdentityData& d)
{
    // The answer fills the window the member opened (ShowIdentity asked for it); it opens none, so
    // that a server's answers nobody asked for, of any number, never become windows.
    IdentityFrame* frame = FindFrame(d.name);
    if (!frame) {
        CorePrint("Identity of '" + d.name.Left(64) + "' that no window asked for dropped");
        return;
    }
    LobbyHost* host = GetLobbyHost();
    frame->SetData(d.fullName, d.email, d.personal, d.systemCard, d.nameHidden, d.emailHidden, d.level1, d.level2,
                   d.stars1, d.stars2, host ? host->GetTableCardClass() : 0);
}

void IdentityController::Forget(IdentityFrame* frame)
{
    for (auto it = registry.begin(); it != registry.end(); ++it)
        if (it->second == frame) {
            wxLogDebug("Removed entry: %s", it->first);
            frame->Unbind(wxEVT_DESTROY, &IdentityController::OnDestroyIdentityFrame, this);
            registry.erase(it);
            break;
        }
    if (frame == ownFrame)
        ownFrame = nullptr;
}

void IdentityController::OnDestroyIdentityFrame(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Forgotten during the shut-down too: the registry never keeps a window that is gone. The event
    // comes up from the frame's child windows as well, and the frame itself is half destroyed when
    // it comes: it is found by its address, never cast.
    const void* gone = event.GetEventObject();
    for (const auto& entry : registry)
        if (static_cast<const void*>(entry.second) == gone) {
            Forget(entry.second);
            return;
        }
}

void IdentityController::ClearCache()
{
    std::vector<std::pair<wxString, IdentityFrame*>> idle;
    for (const auto& entry : registry)
        if (!entry.second->IsShown() && entry.second->IsIdle())
            idle.push_back(entry);
    for (const auto& entry : idle) {
        wxLogDebug("Destroying '%s [%s]'", entry.second->GetName(), entry.first);
        // Forgotten at once: a window waiting for its deferred destruction is never shown again.
        Forget(entry.second);
        entry.second->Destroy();
    }
}

void IdentityController::CloseAll()
{
    // The own window goes too, so that one user's data are never sent under the next login.
    std::vector<IdentityFrame*> frames;
    for (const auto& entry : registry)
        frames.push_back(entry.second);
    for (IdentityFrame* frame : frames) {
        Forget(frame);
        frame->Close(true);
    }
    ownFrame = nullptr;
}

void IdentityController::UnfloatFrames()
{
    for (const auto& entry : registry) {
        const long style = entry.second->GetWindowStyleFlag();
        if (style & wxFRAME_FLOAT_ON_PARENT)
            entry.second->SetWindowStyleFlag(style & ~wxFRAME_FLOAT_ON_PARENT);
    }
}

void IdentityController::RefloatFrames()
{
    for (const auto& entry : registry)
        entry.second->SetWindowStyleFlag(entry.second->GetWindowStyleFlag() | wxFRAME_FLOAT_ON_PARENT);
}

void IdentityController::SaveCard(const ConventionCard& card, bool makeDefault)
{
    if (makeDefault && ownFrame)
        ownFrame->ShowCard(card);
    if (g_serverCommand)
        g_serverCommand->ConventionCardSet(card.id, card.name, card.json, makeDefault);
    // Keep the card in the store; for a new card ask for the list again, which brings its id.
    if (card.id != 0) {
        if (store)
            store->SetCard(card, makeDefault);
    } else if (g_serverCommand) {
        g_serverCommand->ConventionCardList(store ? store->GetLoginName() : wxString());
    }
}

void IdentityController::CopyOrMakeDefault(IdentityFrame* frame, const ConventionCard& shown)
{
    UnfloatFrames();
    const wxString name = frame->GetUserName();
    // The window may go (going offline) while a question is open; a question it no longer holds
    // answers nothing.
    wxWeakRef<IdentityFrame> alive(frame);
    if (ShowMessage(TranslateArgs("DLG_CC_COPY_TO_OWN", name), TranslateText("DLG_CC_COPY_TO_OWN_TITLE"), wxYES | wxNO,
                    frame, wxYES) != wxYES ||
        kestro::widgets::IsGone(alive.get())) {
        RefloatFrames();
        return;
    }
    // The own card named after the user takes the shown contents; otherwise a copy becomes a new card.
    ConventionCard card = store ? store->GetCardByName(name) : ConventionCard();
    if (card.id > 0) {
        card.json = shown.json;
    } else {
        card = store ? store->MakeCopy(shown) : ConventionCard();
        if (card.id == -1) {
            ShowMessage(TranslateArgs("DLG_TOO_MANY_CC", wxString::Format("%d", ConventionCardDefaults::MaxCards)),
                        TranslateText("DLG_TOO_MANY_CC_TITLE"), wxOK, frame, wxOK);
            RefloatFrames();
            return;
        }
        card.name = name;
    }
    // Ask whether it becomes the default card, unless it is that already.
    bool makeDefault = false;
    const ConventionCard current = store ? store->GetDefaultCard() : ConventionCard();
    if (!(current.id != 0 && current.id == card.id))
        makeDefault = ShowMessage(TranslateArgs("DLG_CC_MAKE_DEFAULT", card.name),
                                  TranslateText("DLG_CC_MAKE_DEFAULT_TITLE"), wxYES | wxNO, frame, wxYES) == wxYES;
    if (kestro::widgets::IsGone(alive.get())) {
        RefloatFrames();
        return;
    }
    SaveCard(card, makeDefault);
    RefloatFrames();
}

void IdentityController::EditCard(IdentityFrame* frame, const ConventionCard& shown)
{
    UnfloatFrames();
    const ConventionCard copy = store ? store->MakeOwnCopy(shown) : shown;
    if (copy.id == -1) {
        ShowMessage(TranslateArgs("DLG_TOO_MANY_CC", wxString::Format("%d", ConventionCardDefaults::MaxCards)),
                    TranslateText("DLG_TOO_MANY_CC_TITLE"), wxOK, frame, wxOK);
        RefloatFrames();
        return;
    }
    // Edit the copy.
    auto* dialog = new ConventionCardEditDialog(frame, 10000, "ConventionCardEditDialog", wxDefaultPosition,
                                                wxSize(450, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->SetCard(copy, shown);
    wxWeakRef<IdentityFrame> alive(frame);
    wxWeakRef<wxDialog> dialogAlive(dialog);
    if (kestro::widgets::RunModal(dialog) == wxOK && !kestro::widgets::IsGone(alive.get()) && dialogAlive) {
        const ConventionCard edited = dialog->GetCard();
        frame->ShowCard(edited);
        if (g_serverCommand) {
            g_serverCommand->ExpectReply();
            // An edited card always becomes the member's current card.
            g_serverCommand->ConventionCardSet(edited.id, edited.name, edited.json, true);
        }
        if (store)
            store->SetCard(edited, false);
        if (edited.id == 0) {
            if (g_serverCommand)
                g_serverCommand->ConventionCardList(store ? store->GetLoginName() : wxString());
            frame->GetOkButton()->Disable();
        }
    }
    RefloatFrames();
    if (dialogAlive)
        dialog->Destroy();
}

void IdentityController::ChooseCard(IdentityFrame* frame, const ConventionCard& shown)
{
    UnfloatFrames();
    auto* dialog = new ConventionCardTemplateDialog(frame, 10000, "ConventionCardTemplateDialog", wxDefaultPosition,
                                                    wxSize(640, 480), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->SetCard(shown);
    wxWeakRef<wxDialog> dialogAlive(dialog);
    if (kestro::widgets::RunModal(dialog) == wxOK && dialogAlive) {
        const ConventionCard chosen = dialog->GetSelectedCard();
        if (ownFrame)
            ownFrame->ShowCard(chosen);
        if (g_serverCommand)
            g_serverCommand->ConventionCardSelect(chosen.id);
    }
    RefloatFrames();
    if (dialogAlive)
        dialog->Destroy();
}
