// Pictures kept on the display server, drawn onto a window as its paint handler does.
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstring>

#include "support/guitest.h"
#include "widgets/capture.h"
#include "widgets/serverpicture.h"

using kestro::test::Capture;
using kestro::test::PixelAt;
using kestro::widgets::PaintTarget;
using kestro::widgets::ServerPicture;

namespace {

wxBitmap Filled(const wxSize& size, const wxColour& colour)
{
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}

// Paints its bitmap at (10, 10) through a picture made from it, made again only when the bitmap
// is not the one the picture holds; or only the part given.
class PicturePanel : public wxPanel
{
public:
    explicit PicturePanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 150))
    {
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (!bitmap.IsOk())
                return;
            dc.SetDeviceOrigin(10, 10);
            if (!picture.Holds(bitmap, dc)) {
                ASSERT_TRUE(picture.MakeFrom(dc, bitmap));
                ++made;
            }
            if (part.IsEmpty())
                picture.DrawOnto(dc, wxPoint(0, 0));
            else
                picture.DrawPartOnto(dc, part);
        });
    }
    wxBitmap bitmap;
    wxRect part;
    ServerPicture picture;
    int made = 0;
};

class ServerPictures : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ServerPicture::Available());
        frame = new wxFrame(nullptr, wxID_ANY, "pictures", wxPoint(50, 50), wxSize(300, 250));
        panel = new PicturePanel(frame);
        frame->Show();
        kestro::test::PumpUntil([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        frame->Destroy();
        kestro::test::Pump();
    }
    wxFrame* frame = nullptr;
    PicturePanel* panel = nullptr;
};

} // namespace

TEST_F(ServerPictures, ShowTheirBitmapAndFollowItsChanges)
{
    panel->bitmap = Filled(wxSize(40, 30), *wxRED);
    wxImage shown = Capture(panel);
    EXPECT_EQ(PixelAt(shown, 20, 20), *wxRED);
    EXPECT_EQ(PixelAt(shown, 49, 39), *wxRED) << "the bitmap's far corner, where the origin puts it";
    EXPECT_EQ(PixelAt(shown, 5, 5), *wxWHITE);
    EXPECT_EQ(PixelAt(shown, 55, 45), *wxWHITE);
    shown = Capture(panel);
    EXPECT_EQ(panel->made, 1) << "painted again from the picture kept";

    // Drawn into while the picture holds it: the bitmap is a new one to the picture.
    {
        wxMemoryDC dc(panel->bitmap);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
    }
    shown = Capture(panel);
    EXPECT_EQ(PixelAt(shown, 20, 20), *wxBLUE);
    EXPECT_EQ(panel->made, 2);

    // Only a part: the rest of the window keeps its background.
    panel->part = wxRect(0, 0, 20, 30);
    shown = Capture(panel);
    EXPECT_EQ(PixelAt(shown, 15, 20), *wxBLUE);
    EXPECT_EQ(PixelAt(shown, 40, 20), *wxWHITE);
}

TEST_F(ServerPictures, MovedCopiesKeepWhatTheyDoNotCover)
{
    wxClientDC like(panel);
    ServerPicture source;
    ASSERT_TRUE(source.MakeFrom(like, Filled(wxSize(40, 30), *wxRED)));
    ServerPicture moved;
    ASSERT_TRUE(moved.MakeFrom(like, Filled(wxSize(40, 30), *wxGREEN)));
    moved.CopyFrom(source, wxPoint(0, -10));
    wxBitmap shown(40, 30);
    {
        wxMemoryDC target(shown);
        target.SetBackground(*wxWHITE_BRUSH);
        target.Clear();
        moved.DrawOnto(target, wxPoint(0, 0));
    }
    const wxImage image = shown.ConvertToImage();
    EXPECT_EQ(PixelAt(image, 20, 5), *wxRED);
    EXPECT_EQ(PixelAt(image, 20, 19), *wxRED);
    EXPECT_EQ(PixelAt(image, 20, 25), *wxGREEN) << "the rows the moved copy does not reach";
}

// What a picture shows, drawn onto white.
wxColour Shows(const ServerPicture& picture)
{
    wxBitmap shown(40, 30);
    {
        wxMemoryDC target(shown);
        target.SetBackground(*wxWHITE_BRUSH);
        target.Clear();
        picture.DrawOnto(target, wxPoint(0, 0));
    }
    return PixelAt(shown.ConvertToImage(), 20, 15);
}

// Windows showing one bitmap share its copy on the server: none of them may change what the
// others show, and the copy outlives the first of them.
TEST_F(ServerPictures, PicturesOfOneBitmapShareWithoutTouchingEachOther)
{
    wxClientDC like(panel);
    const wxBitmap red = Filled(wxSize(40, 30), *wxRED);
    ServerPicture first, second;
    ASSERT_TRUE(first.MakeFrom(like, red));
    ASSERT_TRUE(second.MakeFrom(like, red));
    EXPECT_TRUE(second.Holds(red, like));
    EXPECT_EQ(second.MakeDC(wxSize(96, 96)), nullptr) << "a shared copy is not drawn into";

    ServerPicture green;
    ASSERT_TRUE(green.MakeFrom(like, Filled(wxSize(40, 30), *wxGREEN)));
    second.CopyFrom(green, wxPoint(0, 0));
    EXPECT_EQ(Shows(second), *wxGREEN);
    EXPECT_FALSE(second.Holds(red, like)) << "drawn into, it is no copy of the bitmap any more";
    EXPECT_EQ(Shows(first), *wxRED) << "the copy into one picture reached the other";

    ServerPicture third;
    ASSERT_TRUE(third.MakeFrom(like, red));
    first.Reset();
    EXPECT_EQ(Shows(third), *wxRED) << "the shared copy went with the first picture";
    ServerPicture moved(std::move(third));
    ServerPicture fourth;
    ASSERT_TRUE(fourth.MakeFrom(like, red));
    moved.Reset();
    EXPECT_EQ(Shows(fourth), *wxRED);
}

// A context that keeps what it measured answers as the window's own context does, for each font
// and text, the second time as the first.
TEST_F(ServerPictures, KeptMeasuresAreTheWindowsOwn)
{
    wxClientDC window(panel);
    kestro::widgets::TextMeasures measures;
    const wxFont normal = panel->GetFont();
    const wxFont bold = normal.Bold();
    const wxFont large = normal.Scaled(1.6f);
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<wxDC> keeping =
            kestro::widgets::MakeFixedResolutionDC(window, kestro::widgets::ScreenPPI(), &measures);
        ASSERT_TRUE(keeping);
        for (const wxFont& font : {normal, bold, large}) {
            window.SetFont(font);
            keeping->SetFont(font);
            for (const char* text : {"W", "iii", "North deals, 7NT doubled"}) {
                SCOPED_TRACE(
                    wxString::Format("round %d, %s, \"%s\"", round, font.GetNativeFontInfoDesc(), text).ToStdString());
                wxCoord w1 = 0, h1 = 0, d1 = 0, w2 = 0, h2 = 0, d2 = 0;
                window.GetTextExtent(text, &w1, &h1, &d1);
                keeping->GetTextExtent(text, &w2, &h2, &d2);
                EXPECT_EQ(wxSize(w2, h2), wxSize(w1, h1));
                EXPECT_EQ(d2, d1);
            }
            EXPECT_EQ(keeping->GetCharHeight(), window.GetCharHeight());
            EXPECT_EQ(keeping->GetCharWidth(), window.GetCharWidth());
            // Another font asked for on the side leaves the context's own alone.
            wxCoord w = 0, h = 0;
            keeping->GetTextExtent("W", &w, &h, nullptr, nullptr, &large);
            EXPECT_EQ(keeping->GetCharHeight(), window.GetCharHeight());
        }
    }
}

namespace {

// Paints a frame of its colour around a white middle through a kept picture; counts who drew.
class KeptPanel : public wxPanel
{
public:
    explicit KeptPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(120, 80))
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            if (kept.Paint(this, colour, [this](wxDC& dc, const wxColour& look) {
                    ++drawnIntoPicture;
                    Draw(dc, look);
                }))
                return;
            ++drawnDirectly;
            wxPaintDC dc(this);
            Draw(dc, colour);
        });
    }
    static void Draw(wxDC& dc, const wxColour& look)
    {
        dc.SetBackground(wxBrush(look));
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(20, 20, 80, 40);
    }
    wxColour colour = *wxRED;
    kestro::widgets::KeptPicture<wxColour> kept;
    int drawnDirectly = 0;
    int drawnIntoPicture = 0;
};

} // namespace

// A look is painted by the window the first time, kept from the second paint on, and painted the
// same either way; a new look or size starts again.
TEST_F(ServerPictures, AKeptPictureShowsWhatTheWindowPaints)
{
    auto* kept = new KeptPanel(frame);
    kept->SetPosition(wxPoint(0, 0));
    const wxImage direct = Capture(kept);
    EXPECT_EQ(kept->drawnDirectly, 1);
    EXPECT_EQ(kept->drawnIntoPicture, 0);
    EXPECT_EQ(PixelAt(direct, 5, 5), *wxRED);
    EXPECT_EQ(PixelAt(direct, 60, 40), *wxWHITE);
    for (int paint = 2; paint <= 4; ++paint) {
        SCOPED_TRACE(paint);
        const wxImage shown = Capture(kept);
        EXPECT_EQ(kept->drawnDirectly, 1);
        EXPECT_EQ(kept->drawnIntoPicture, 1) << "drawn once, at the second paint";
        ASSERT_TRUE(shown.IsOk());
        EXPECT_EQ(memcmp(shown.GetData(), direct.GetData(), 120 * 80 * 3), 0);
    }

    kept->colour = *wxBLUE;
    EXPECT_EQ(PixelAt(Capture(kept), 5, 5), *wxBLUE);
    EXPECT_EQ(PixelAt(Capture(kept), 5, 5), *wxBLUE);
    EXPECT_EQ(kept->drawnDirectly, 2);
    EXPECT_EQ(kept->drawnIntoPicture, 2);

    kept->SetSize(wxSize(150, 90));
    Capture(kept);
    const wxImage larger = Capture(kept);
    EXPECT_EQ(kept->drawnDirectly, 3);
    EXPECT_EQ(kept->drawnIntoPicture, 3);
    EXPECT_EQ(PixelAt(larger, 145, 85), *wxBLUE) << "the picture has the window's new size";
}

// The windows' kept pictures are copied straight onto the context the toolkit paints a window on,
// taken from the window without a paint drawing context (serverpicture_gtk.cpp says why). It has
// to be the context a paint drawing context would draw on, and there is none outside a paint: a
// toolkit that changed this would leave every window painting the slow way without a word.
TEST_F(ServerPictures, APaintingWindowGivesTheContextItsPaintDrawsOn)
{
    auto* probe = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(60, 40));
    cairo_t* painting = nullptr;
    cairo_t* ofPaintDC = nullptr;
    bool drawsDirectly = false;
    int paints = 0;
    probe->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        ++paints;
        painting = PaintTarget::OfPaintingWindow(probe).Context();
        drawsDirectly = kestro::widgets::MakePaintingWindowDC(probe) != nullptr;
        wxPaintDC dc(probe);
        ofPaintDC = PaintTarget(dc).Context();
    });
    Capture(probe);
    ASSERT_GT(paints, 0);
    EXPECT_NE(painting, nullptr) << "no paint context: kept pictures would never be used";
    EXPECT_EQ(painting, ofPaintDC);
    EXPECT_TRUE(drawsDirectly);
    EXPECT_FALSE(PaintTarget::OfPaintingWindow(probe)) << "a context outside the paint";

    probe->SetLayoutDirection(wxLayout_RightToLeft);
    Capture(probe);
    EXPECT_EQ(painting, nullptr) << "a mirrored window paints through its drawing context";
}
