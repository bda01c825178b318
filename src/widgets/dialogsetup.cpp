#include "widgets/dialogsetup.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "widgets/services.h"
#include "widgets/toplevelstyle.h"

namespace kestro::widgets {

bool CreateDialogWindow(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    dialog.SetFont(BaseFont(90));
    dialog.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    return dialog.wxDialog::Create(parent, id, caption, pos, size, TopLevelStyleForGtk(style), "dialog");
}

void FitAndCentre(wxDialog& dialog)
{
    if (dialog.GetSizer())
        dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.CentreOnParent(wxBOTH);
    KeepRoomForControls(dialog);
}

void KeepRoomForControls(wxTopLevelWindow& window)
{
    window.Bind(wxEVT_SIZE, [&window](wxSizeEvent& event) {
        event.Skip();
        if (!window.GetSizer() || !window.IsShown())
            return;
        // After the toolkit's own handling of the new size (it may be only one step of it).
        window.CallAfter([&window] {
            const wxSize need = window.GetSizer()->GetMinSize();
            const wxSize client = window.GetClientSize();
            if (client.x < need.x || client.y < need.y)
                window.SetClientSize(std::max(client.x, need.x), std::max(client.y, need.y));
        });
    });
}

namespace {

void MeasureAgain(wxWindow& window)
{
    window.InvalidateBestSize();
    for (wxWindow* child : window.GetChildren())
        MeasureAgain(*child);
    // A one-line text field's best height counts the room the toolkit leaves around its text at the
    // height the field has at that moment, so it would grow at every measuring and layout: measured
    // once here, it keeps that height.
    auto* field = dynamic_cast<wxTextCtrl*>(&window);
    if (field && !field->IsMultiLine() && window.GetMinSize().y <= 0)
        window.SetMinSize(wxSize(window.GetMinSize().x, window.GetBestSize().y));
}

} // namespace

void MeasureAsShown(wxDialog& dialog)
{
#ifdef __WXGTK__
    GtkWidget* widget = dialog.GetHandle();
    if (!widget || gtk_widget_get_realized(widget))
        return;
    gtk_widget_realize(widget);
#endif
    MeasureAgain(dialog);
}

} // namespace kestro::widgets
