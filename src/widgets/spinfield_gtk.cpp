#include "widgets/spinfield.h"

#include <algorithm>

#include <gtk/gtk.h>

namespace kestro::widgets {

int NumberFieldWidth(wxSpinCtrl& field, const wxString& widest)
{
    const int best = field.GetBestSize().x;
    GtkWidget* widget = field.GetHandle();
    if (!widget)
        return best;
    // The toolkit's measure of the digits, in the font it lays the field out with now.
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, widest.utf8_str());
    int measured = 0;
    pango_layout_get_pixel_size(layout, &measured, nullptr);
    g_object_unref(layout);
    return best + std::max(0, field.GetTextExtent(widest).x - measured);
}

} // namespace kestro::widgets
