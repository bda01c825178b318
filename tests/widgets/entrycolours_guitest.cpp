// Coloured characters in a single-line field, read back from the toolkit field's own text
// attributes (what it shows).
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>
#include <pango/pango.h>

#include <tuple>
#include <vector>

#include "support/guitest.h"
#include "widgets/entrycolours.h"

using kestro::widgets::SetEntryColours;

namespace {

// A foreground colour over a range of bytes of the field's text.
using Span = std::tuple<guint, guint, guint16, guint16, guint16>;

std::vector<Span> ForegroundSpans(wxTextCtrl* field)
{
    std::vector<Span> spans;
    PangoAttrList* list = gtk_entry_get_attributes(GTK_ENTRY(field->GetHandle()));
    if (!list)
        return spans;
    GSList* attributes = pango_attr_list_get_attributes(list);
    for (GSList* item = attributes; item; item = item->next) {
        auto* attribute = static_cast<PangoAttribute*>(item->data);
        if (attribute->klass->type == PANGO_ATTR_FOREGROUND) {
            const PangoColor& c = reinterpret_cast<PangoAttrColor*>(attribute)->color;
            spans.emplace_back(attribute->start_index, attribute->end_index, c.red, c.green, c.blue);
        }
        pango_attribute_destroy(attribute);
    }
    g_slist_free(attributes);
    return spans;
}

class EntryColours : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "entry", wxPoint(50, 50), wxSize(300, 200));
        field = new wxTextCtrl(frame, wxID_ANY);
        frame->Show();
        kestro::test::PumpUntil([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        frame->Destroy();
        kestro::test::Pump();
    }
    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
};

} // namespace

// Characters are counted, the field's attributes in bytes: the symbols of three bytes each move
// every later colour.
TEST_F(EntryColours, ColourTheCharactersGivenWhereTheFieldHasThem)
{
    const wxString text = wxString::FromUTF8("a\xE2\x99\xA5 b\xE2\x99\xA3\xC3\xA9\xE2\x99\xA0");
    field->ChangeValue(text);
    SetEntryColours(*field, text, {{1, wxColour(255, 0, 0)}, {4, wxColour(0, 128, 0)}, {6, wxColour(0, 0, 255)}});
    const std::vector<Span> expected = {
        {1, 4, 65535, 0, 0},
        {6, 9, 0, 128 * 257, 0},
        {11, 14, 0, 0, 65535},
    };
    EXPECT_EQ(ForegroundSpans(field), expected);

    // Set again: what the earlier call set is gone.
    SetEntryColours(*field, text, {{4, wxColour(255, 0, 0)}});
    EXPECT_EQ(ForegroundSpans(field), std::vector<Span>({{6, 9, 65535, 0, 0}}));
    SetEntryColours(*field, text, {});
    EXPECT_TRUE(ForegroundSpans(field).empty());
}
