#include "widgets/modalguard.h"
#include "widgets/showwindow.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace kestro::widgets {

namespace {

class ModalRun;
// The modal loops run through RunModal, innermost last.
std::vector<ModalRun*> g_runs;

class ModalRun : public wxEvtHandler
{
public:
    ModalRun(wxDialog* dialog_, wxTopLevelWindow* owner_) : dialog(dialog_), owner(owner_)
    {
        if (owner)
            owner->Bind(wxEVT_CLOSE_WINDOW, &ModalRun::OnOwnerClose, this);
    }
    ~ModalRun() override
    {
        if (owner)
            owner->Unbind(wxEVT_CLOSE_WINDOW, &ModalRun::OnOwnerClose, this);
    }

    void OnOwnerClose(wxCloseEvent& event)
    {
        if (event.GetEventObject() != owner.get()) {
            event.Skip();
            return;
        }
        closeWanted = true;
        if (!event.CanVeto())
            closeForced = true;
        else
            event.Veto();
        // This loop and every loop opened from it end, innermost first: only the running (innermost)
        // loop can be told to end now; each outer one is ended when the loop inside it has returned
        // (see RunModal).
        auto self = std::find(g_runs.begin(), g_runs.end(), this);
        if (self == g_runs.end())
            return;
        for (auto it = self; it != g_runs.end(); ++it)
            (*it)->ended = true;
        EndInnermost();
    }

    // Ends the innermost run when it is marked to end.
    static void EndInnermost()
    {
        if (g_runs.empty())
            return;
        ModalRun* run = g_runs.back();
        if (run->ended && run->dialog && run->dialog->IsModal())
            run->dialog->EndModal(wxID_CANCEL);
    }

    wxWeakRef<wxDialog> dialog;
    wxWeakRef<wxTopLevelWindow> owner;
    bool ended = false;
    bool closeWanted = false;
    bool closeForced = false;
};

wxTopLevelWindow* OwnerOf(wxDialog* dialog)
{
    for (wxWindow* w = dialog->GetParent(); w; w = w->GetParent())
        if (w->IsTopLevel())
            return dynamic_cast<wxTopLevelWindow*>(w);
    return nullptr;
}

} // namespace

int RunModal(wxDialog* dialog)
{
    if (!dialog)
        return wxID_CANCEL;
    wxTopLevelWindow* owner = OwnerOf(dialog);
    if (owner && IsGone(owner))
        return wxID_CANCEL;
    wxWeakRef<wxTopLevelWindow> owned(owner);
    int result = wxID_CANCEL;
    bool ended = false;
    bool closeWanted = false;
    bool closeForced = false;
    {
        ModalRun run(dialog, owner);
        g_runs.push_back(&run);
        KeepClientArea(*dialog);
        // Placed once its size is final (a language's longer texts widen it).
        PlaceAsked(*dialog);
        HoldPlace(*dialog);
        result = dialog->ShowModal();
        g_runs.erase(std::remove(g_runs.begin(), g_runs.end(), &run), g_runs.end());
        // The loop this one ran in is the innermost again: it ends now when it was told to.
        ModalRun::EndInnermost();
        ended = run.ended;
        closeWanted = run.closeWanted;
        closeForced = run.closeForced;
    }
    if (!closeWanted)
        return ended ? wxID_CANCEL : result;
    // The owner's close, held back while the dialog ran, is carried out now.
    if (owned && !owned->IsBeingDeleted())
        owned->Close(closeForced);
    return wxID_CANCEL;
}

bool IsGone(const wxWindow* window)
{
    if (!window || window->IsBeingDeleted())
        return true;
    if (wxTheApp && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(window)))
        return true;
    for (const wxWindow* w = window; w; w = w->GetParent()) {
        if (wxTheApp && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(w)))
            return true;
        for (const ModalRun* run : g_runs)
            if (run->closeWanted && run->owner.get() == w)
                return true;
    }
    return false;
}

} // namespace kestro::widgets
