/*
 * Keeps the single installed host and runs the one-text question modally, with weak references
 * telling afterwards whether the dialog and its owner outlived the nested event loop.
 */
#include "competitions/tournamenthost.h"

#include "widgets/inputdialog.h"
#include "widgets/modalguard.h"

#include <wx/app.h>
#include <wx/weakref.h>

namespace {
TournamentHost* g_tournamentHost = nullptr;
const int kOk = 4;
} // namespace

TournamentHost* SetTournamentHost(TournamentHost* host)
{
    TournamentHost* before = g_tournamentHost;
    g_tournamentHost = host;
    return before;
}

TournamentHost* GetTournamentHost()
{
    return g_tournamentHost;
}

bool AskTournamentText(wxWindow* parent, const wxString& title, const wxString& prompt, const wxString& initial,
                       int maxLength, wxString& value, const wxString& info)
{
    wxWeakRef<wxWindow> owner(parent);
    auto* dialog = new InputDialog(parent, title, prompt, initial, maxLength);
    wxWeakRef<wxWindow> alive(dialog);
    if (!info.empty())
        dialog->SetInfoText(info);
    const int answer = kestro::widgets::RunModal(dialog);
    // The nested loop can destroy the dialog along with its owner, and then there is no text left
    // to read.
    if (!alive)
        return false;
    value = dialog->GetValue();
    dialog->Destroy();
    // A frame after Destroy() lives on until idle time, so a live weak reference alone does not
    // show that it is staying.
    return answer == kOk && owner && !(wxTheApp && wxTheApp->IsScheduledForDestruction(owner.get()));
}

void EndTournamentDialogs(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (auto* dialog = dynamic_cast<wxDialog*>(child))
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
}
