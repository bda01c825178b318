// The toolkit's combo box with an entry (a GtkComboBox holding a GtkEntry): where the entry shows
// its text, through GTK.
#include "widgets/comboroom.h"

#include <gtk/gtk.h>
#include <wx/combobox.h>

namespace kestro::widgets {

int ComboBoxFrameWidth(wxComboBox& box)
{
    const int estimate = box.GetSizeFromTextSize(0).x;
    GtkWidget* widget = box.GetHandle();
    if (!widget || !GTK_IS_BIN(widget) || !gtk_widget_get_realized(widget))
        return estimate;
    GtkWidget* field = gtk_bin_get_child(GTK_BIN(widget));
    if (!field || !GTK_IS_ENTRY(field))
        return estimate;
    GtkAllocation whole;
    gtk_widget_get_allocation(widget, &whole);
    GdkRectangle text;
    gtk_entry_get_text_area(GTK_ENTRY(field), &text);
    // A box not laid out yet has no text area worth measuring.
    if (whole.width <= 1 || text.width <= 1 || text.width >= whole.width)
        return estimate;
    return whole.width - text.width;
}

} // namespace kestro::widgets
