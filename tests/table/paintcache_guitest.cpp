// The table's windows paint from their kept pictures: copied straight onto the window while
// nothing they are drawn from changes, with no drawing context made for the paint.
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstring>

#include "support/guitest.h"
#include "table/paintcache.h"
#include "widgets/capture.h"

using kestro::test::Capture;
using kestro::test::PixelAt;

namespace {

// Paints as the table's windows do: the kept copy first, else through a paint drawing context,
// drawing the picture again only when its look changed. Counts which way each paint went.
class CachedPanel : public wxPanel
{
public:
    explicit CachedPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(120, 80))
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            if (cache.CopyKept(this, colour)) {
                ++copiedKept;
                return;
            }
            ++throughDC;
            wxPaintDC dc(this);
            cache.Paint(dc, colour, [this](const wxColour& look) {
                ++drawn;
                cache.picture = wxBitmap(GetClientSize());
                wxMemoryDC picture(cache.picture);
                picture.SetBackground(wxBrush(look));
                picture.Clear();
                picture.SetBrush(*wxWHITE_BRUSH);
                picture.DrawRectangle(20, 20, 80, 40);
            });
        });
    }
    PaintCache<wxColour> cache;
    wxColour colour = *wxRED;
    int copiedKept = 0;
    int throughDC = 0;
    int drawn = 0;
};

} // namespace

TEST(PaintCacheWindow, RepaintsCopyTheKeptPictureWithoutADrawingContext)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "kept", wxPoint(50, 50), wxSize(200, 150));
    auto* panel = new CachedPanel(frame);
    frame->Show();
    kestro::test::PumpUntil([frame] { return frame->IsShownOnScreen(); });

    const wxImage first = Capture(panel);
    EXPECT_EQ(PixelAt(first, 5, 5), *wxRED);
    EXPECT_EQ(PixelAt(first, 60, 40), *wxWHITE);
    const int firstThroughDC = panel->throughDC;
    ASSERT_GE(firstThroughDC, 1);
    EXPECT_EQ(panel->drawn, 1);

    const wxImage again = Capture(panel);
    EXPECT_GE(panel->copiedKept, 1) << "the repaint did not take the kept picture";
    EXPECT_EQ(panel->throughDC, firstThroughDC) << "a repaint of the same look made a drawing context";
    EXPECT_EQ(panel->drawn, 1);
    ASSERT_TRUE(again.IsOk());
    EXPECT_EQ(memcmp(again.GetData(), first.GetData(), 120 * 80 * 3), 0) << "the copy shows what was drawn";

    panel->colour = *wxBLUE;
    EXPECT_EQ(PixelAt(Capture(panel), 5, 5), *wxBLUE);
    EXPECT_EQ(panel->drawn, 2);
    frame->Destroy();
    kestro::test::Pump();
}
