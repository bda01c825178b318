#include "widgets/attention.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace kestro::widgets {

namespace {

#ifdef __WXGTK__
GtkWindow* NativeWindow(const wxTopLevelWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}
#endif

// The mark goes when the window becomes active.
void ClearOnActivation(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        return;
    auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    if (!window)
        return;
    window->Unbind(wxEVT_ACTIVATE, &ClearOnActivation);
#ifdef __WXGTK__
    if (GtkWindow* native = NativeWindow(window))
        gtk_window_set_urgency_hint(native, FALSE);
#endif
}

} // namespace

// The toolkit's own request first runs the pending window events (a nested event loop inside the
// caller's handler) and needs a running loop: the urgency hint is set here directly instead.
void RequestAttention(wxTopLevelWindow* window)
{
    if (!window || !window->IsShown() || window->IsActive())
        return;
#ifdef __WXGTK__
    GtkWindow* native = NativeWindow(window);
    if (!native)
        return;
    gtk_window_set_urgency_hint(native, TRUE);
    window->Unbind(wxEVT_ACTIVATE, &ClearOnActivation);
    window->Bind(wxEVT_ACTIVATE, &ClearOnActivation);
#endif
}

bool IsAskingForAttention(const wxTopLevelWindow* window)
{
#ifdef __WXGTK__
    GtkWindow* native = NativeWindow(window);
    return native && gtk_window_get_urgency_hint(native);
#else
    (void)window;
    return false;
#endif
}

} // namespace kestro::widgets
