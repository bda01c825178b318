#include "widgets/idleround.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/window.h>

namespace kestro::widgets {

namespace {

bool SendDown(wxWindow* window, wxIdleEvent& event)
{
    bool more = false;
    window->OnInternalIdle();
    if (wxIdleEvent::GetMode() == wxIDLE_PROCESS_ALL || window->HasExtraStyle(wxWS_EX_PROCESS_IDLE)) {
        event.SetEventObject(window);
        window->HandleWindowEvent(event);
        if (event.MoreRequested())
            more = true;
    }
    for (wxWindowList::compatibility_iterator node = window->GetChildren().GetFirst(); node; node = node->GetNext()) {
        wxWindow* child = node->GetData();
        if (child->IsShown() && SendDown(child, event))
            more = true;
    }
    // A frame's bars may be held apart from its children; they get theirs as the toolkit gives it.
    if (auto* frame = wxDynamicCast(window, wxFrame)) {
        wxWindow* bars[] = {frame->GetMenuBar(), frame->GetToolBar(), frame->GetStatusBar()};
        for (wxWindow* bar : bars)
            if (bar && !window->GetChildren().Find(bar) && bar->SendIdleEvents(event))
                more = true;
    }
    return more;
}

} // namespace

bool SendIdleToShownWindows()
{
    bool more = false;
    wxIdleEvent event;
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext()) {
        wxWindow* top = node->GetData();
        // A window about to be destroyed gets nothing more.
        if (top->IsShown() && !(wxTheApp && wxTheApp->IsScheduledForDestruction(top)) && SendDown(top, event))
            more = true;
    }
    wxUpdateUIEvent::ResetUpdateTime();
    return more;
}

} // namespace kestro::widgets
