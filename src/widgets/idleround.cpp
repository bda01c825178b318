#include "widgets/idleround.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <gtk/gtk.h>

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
    // (wxDynamicCast would cast the window to a frame before it checks that it is one.)
    if (auto* frame = dynamic_cast<wxFrame*>(window)) {
        wxWindow* bars[] = {frame->GetMenuBar(), frame->GetToolBar(), frame->GetStatusBar()};
        for (wxWindow* bar : bars)
            if (bar && !window->GetChildren().Find(bar) && bar->SendIdleEvents(event))
                more = true;
    }
    return more;
}

// Counts the events the toolkit hands to any handler (the idle round's own excepted), those of
// them declared quiet, and the events the display sent to any widget.
class QuietWakeWatch : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_IDLE && type != wxEVT_UPDATE_UI)
            ++events;
        return Event_Skip;
    }
    static gboolean OnDisplayEvent(GSignalInvocationHint*, guint, const GValue*, gpointer data)
    {
        ++static_cast<QuietWakeWatch*>(data)->fromDisplay;
        return TRUE;
    }

    unsigned long events = 0;
    // The count of events when the last quiet one was declared: one declaration an event.
    unsigned long declaredAt = 0;
    unsigned long quiet = 0;
    unsigned long fromDisplay = 0;
    guint signal = 0;
    gulong hook = 0;
};

QuietWakeWatch* g_quietWatch = nullptr;

} // namespace

void WatchForQuietWakes()
{
    if (g_quietWatch)
        return;
    g_quietWatch = new QuietWakeWatch();
    wxEvtHandler::AddFilter(g_quietWatch);
    // Every event the display sends to a widget (a window mapped or moved, the focus, a property):
    // what the toolkit then does in its windows' idle processing is not left out.
    gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
    g_quietWatch->signal = g_signal_lookup("event", GTK_TYPE_WIDGET);
    if (g_quietWatch->signal != 0)
        g_quietWatch->hook =
            g_signal_add_emission_hook(g_quietWatch->signal, 0, &QuietWakeWatch::OnDisplayEvent, g_quietWatch, nullptr);
    g_type_class_unref(widgetClass);
}

void StopWatchingForQuietWakes()
{
    if (!g_quietWatch)
        return;
    if (g_quietWatch->hook != 0)
        g_signal_remove_emission_hook(g_quietWatch->signal, g_quietWatch->hook);
    wxEvtHandler::RemoveFilter(g_quietWatch);
    delete g_quietWatch;
    g_quietWatch = nullptr;
}

void DeclareQuietEvent()
{
    // Said outside any event, or twice for one, it counts for nothing.
    if (!g_quietWatch || g_quietWatch->events == g_quietWatch->declaredAt)
        return;
    g_quietWatch->declaredAt = g_quietWatch->events;
    ++g_quietWatch->quiet;
}

bool TakeQuietWake()
{
    if (!g_quietWatch)
        return false;
    QuietWakeWatch& watch = *g_quietWatch;
    const bool quiet = watch.events != 0 && watch.quiet == watch.events && watch.fromDisplay == 0;
    watch.events = watch.declaredAt = watch.quiet = watch.fromDisplay = 0;
    return quiet;
}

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
