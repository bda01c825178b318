// The text attributes of the toolkit's single-line field (a GtkEntry), through GTK and pango.
#include "widgets/entrycolours.h"

#include <gtk/gtk.h>
#include <pango/pango.h>

namespace kestro::widgets {

namespace {

// Pango's colours have 16 bits a channel.
guint16 Channel(unsigned char value)
{
    return static_cast<guint16>(value * 257);
}

} // namespace

void SetEntryColours(wxTextCtrl& field, const wxString& text, const std::vector<std::pair<long, wxColour>>& colours)
{
    GtkWidget* widget = field.IsMultiLine() ? nullptr : field.GetHandle();
    if (!widget || !GTK_IS_ENTRY(widget))
        return;
    PangoAttrList* list = pango_attr_list_new();
    // The field counts in bytes of UTF-8.
    guint byte = 0;
    size_t next = 0;
    long position = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end() && next < colours.size(); ++it, ++position) {
        const guint length = static_cast<guint>(wxString(*it).utf8_str().length());
        if (colours[next].first == position) {
            const wxColour& c = colours[next].second;
            PangoAttribute* attribute =
                pango_attr_foreground_new(Channel(c.Red()), Channel(c.Green()), Channel(c.Blue()));
            attribute->start_index = byte;
            attribute->end_index = byte + length;
            pango_attr_list_insert(list, attribute);
            ++next;
        }
        byte += length;
    }
    gtk_entry_set_attributes(GTK_ENTRY(widget), list);
    pango_attr_list_unref(list);
}

} // namespace kestro::widgets
