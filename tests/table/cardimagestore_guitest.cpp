// The card image store: every picture in every size and colour, symbols on the text's base line,
// link icons; and the gallery picture docs/screenshots/card-gallery.png.
#include <gtest/gtest.h>

#include "model/card.h"
#include "settings/config.h"
#include "support/guitest.h"
#include "table/cardimagestore.h"
#include "settingsui/fonts.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <memory>

namespace {

// Sets the fields without any range check, so the tests can also build cards that do not exist,
// such as rank 14 or suit 0.
Card C(int rank, int suit)
{
    Card card;
    card.rank = rank;
    card.suit = suit;
    return card;
}

// A settings object on a private file, installed for the test.
class ConfigScope
{
public:
    // The settings are installed before the fonts are created, and the destructor takes both down
    // in the opposite order.
    ConfigScope()
    {
        path = wxFileName::CreateTempFileName("kestro-cards");
        config = std::make_unique<CConfig>(path);
        previous = SetConfig(config.get());
        fonts = std::make_unique<Fonts>();
        previousFonts = SetFonts(fonts.get());
    }
    ~ConfigScope()
    {
        // Each global pointer is put back before its object is destroyed, so it does not point at
        // a dead one. The file is removed last, because the settings object saves to it when it is
        // destroyed.
        SetFonts(previousFonts);
        fonts.reset();
        SetConfig(previous);
        config.reset();
        wxRemoveFile(path);
    }
    wxString path;
    std::unique_ptr<CConfig> config;
    CConfig* previous;
    std::unique_ptr<Fonts> fonts;
    Fonts* previousFonts;
};

class CardImageStoreTest : public ::testing::Test
{
protected:
    // One store serves all tests of the suite, so its pictures need not be built again for each.
    static void SetUpTestSuite()
    {
        scope = new ConfigScope;
        store = new CardImageStore(*GetFonts());
    }
    static void TearDownTestSuite()
    {
        // The store was built on the fonts that scope owns, so it has to go first.
        delete store;
        delete scope;
    }
    // The settings are shared by the whole suite and tests change them without putting them back;
    // each test therefore starts from the two-colour deck and the middle size.
    void SetUp() override
    {
        cfg().FourColourDeck = false;
        cfg().SizeIndex = 1;
    }
    static CConfig& cfg() { return *scope->config; }

    static ConfigScope* scope;
    static CardImageStore* store;
};
ConfigScope* CardImageStoreTest::scope = nullptr;
CardImageStore* CardImageStoreTest::store = nullptr;

// The most frequent strongly coloured pixel of a region (the ink of an index).
wxColour InkOf(const wxImage& image, const wxRect& r)
{
    // Averages the dark pixels of the region; the channel sums are divided by their count at the
    // end.
    long sums[3] = {0, 0, 0};
    long n = 0;
    for (int y = r.y; y < r.GetBottom(); ++y)
        for (int x = r.x; x < r.GetRight(); ++x) {
            const int R = image.GetRed(x, y), G = image.GetGreen(x, y), B = image.GetBlue(x, y);
            // White paper sums to 765 and is left out, while the red ink 208 + 22 + 36 = 266
            // counts.
            if (R + G + B < 400) {
                sums[0] += R;
                sums[1] += G;
                sums[2] += B;
                ++n;
            }
        }
    // No dark pixel gives white, which is far from every ink the tests expect, and avoids a
    // division by zero.
    if (n == 0)
        return wxColour(255, 255, 255);
    return wxColour(sums[0] / n, sums[1] / n, sums[2] / n);
}

// Asks for 53 pictures, index 0 to 52, in three sizes and both deck settings. The sizes are
// checked through both getters, since GetSizes reports them in a type of its own.
TEST_F(CardImageStoreTest, HoldsEveryFaceAndBackInEverySize)
{
    const wxSize sizes[] = {{52, 72}, {74, 96}, {92, 130}};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(store->GetCardSize(s), sizes[s]);
        EXPECT_EQ(store->GetSizes().GetCardSize(s), (PixelSize{sizes[s].x, sizes[s].y}));
        for (bool four : {false, true}) {
            cfg().FourColourDeck = four;
            for (int index = 0; index <= 52; ++index) {
                const wxBitmap bitmap = store->GetCardBitmap(Card(index), s);
                ASSERT_TRUE(bitmap.IsOk()) << s << " " << index;
                EXPECT_EQ(bitmap.GetSize(), sizes[s]) << s << " " << index;
                ASSERT_NE(bitmap.GetMask(), nullptr) << s << " " << index;
            }
        }
    }
}

// The default card sets the reference, and four cards with one field out of range (rank 14, rank
// 0, suit 0, suit 5) must give the same pixels.
TEST_F(CardImageStoreTest, NoCardOrABadCardGivesTheBack)
{
    for (int s = 0; s < 3; ++s) {
        const wxImage back = store->GetCardBitmap(Card(), s).ConvertToImage();
        for (const Card& bad : {C(14, 1), C(0, 2), C(3, 0), C(3, 5)}) {
            const wxImage image = store->GetCardBitmap(bad, s).ConvertToImage();
            ASSERT_EQ(image.GetSize(), back.GetSize());
            // Compares colour bytes only; the mask is not part of this check.
            EXPECT_EQ(0, memcmp(image.GetData(), back.GetData(), back.GetWidth() * back.GetHeight() * 3));
        }
        // The blue back with its white rim.
        const wxColour middle(back.GetRed(back.GetWidth() / 2, 12), back.GetGreen(back.GetWidth() / 2, 12),
                              back.GetBlue(back.GetWidth() / 2, 12));
        EXPECT_LT(middle.Red(), 80);
        EXPECT_GT(middle.Blue(), 140);
    }
}

// The four corner pixels must be masked out, while the centre and the middle of the top edge must
// not. The indices take in both ends of the range, 0 and 52, and two between them.
TEST_F(CardImageStoreTest, CornersOutsideTheOutlineAreTransparent)
{
    for (int s = 0; s < 3; ++s)
        for (int index : {0, 1, 27, 52}) {
            const wxImage image = store->GetCardBitmap(Card(index), s).ConvertToImage();
            ASSERT_TRUE(image.HasMask());
            const int w = image.GetWidth(), h = image.GetHeight();
            EXPECT_TRUE(image.IsTransparent(0, 0)) << s << " " << index;
            EXPECT_TRUE(image.IsTransparent(w - 1, 0));
            EXPECT_TRUE(image.IsTransparent(0, h - 1));
            EXPECT_TRUE(image.IsTransparent(w - 1, h - 1));
            EXPECT_FALSE(image.IsTransparent(w / 2, h / 2));
            EXPECT_FALSE(image.IsTransparent(w / 2, 0)) << "the outline belongs to the card";
        }
}

// The setting is changed behind the store's back, with no call to tell it, so the lookup itself
// has to choose the picture by the current value.
TEST_F(CardImageStoreTest, FourColourDeckRecoloursClubsAndDiamondsAtTheNextLookup)
{
    struct Case {
        int suit;
        bool four;
        wxColour expected;
    } cases[] = {
        {Card::CLUBS, false, wxColour(24, 24, 30)},     {Card::CLUBS, true, wxColour(8, 134, 56)},
        {Card::DIAMONDS, false, wxColour(208, 22, 36)}, {Card::DIAMONDS, true, wxColour(18, 72, 204)},
        {Card::HEARTS, true, wxColour(208, 22, 36)},    {Card::SPADES, true, wxColour(24, 24, 30)},
    };
    for (const Case& c : cases) {
        cfg().FourColourDeck = c.four;
        const wxImage image = store->GetCardBitmap(C(6, c.suit), 2).ConvertToImage();
        // The region is the upper left corner of the largest card, where the index stands.
        const wxColour ink = InkOf(image, wxRect(2, 2, 18, 40));
        // The average includes pixels blended with the paper, hence the wide tolerance. It still
        // tells the decks apart: black clubs allow green up to 24 + 40 = 64, and green clubs need
        // at least 134 - 40 = 94.
        EXPECT_NEAR(ink.Red(), c.expected.Red(), 40) << c.suit << c.four;
        EXPECT_NEAR(ink.Green(), c.expected.Green(), 40) << c.suit << c.four;
        EXPECT_NEAR(ink.Blue(), c.expected.Blue(), 40) << c.suit << c.four;
    }
}

// Compares addresses, not pixels: the store must hand out the same bitmap object for point sizes
// of one level, and so must return a reference to something it keeps.
TEST_F(CardImageStoreTest, SymbolLevelFollowsThePointSize)
{
    struct Case {
        int points, symbol, samePoints, sameSymbol;
    } cases[] = {
        {12, 3, 0, 3}, {15, 3, 17, 3}, {40, 4, 28, 4}, {28, 4, 100, 4}, {0, 2, 12, 2}, {20, 9, 20, 0}, {20, -1, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(&store->GetSymbolBitmap(c.points, c.symbol), &store->GetSymbolBitmap(c.samePoints, c.sameSymbol))
            << c.points << " " << c.symbol;
    EXPECT_NE(&store->GetSymbolBitmap(14, 3), &store->GetSymbolBitmap(15, 3));

    // With four colours, symbol 1 is answered by the bitmap of 6 and symbol 2 by that of 7; symbol
    // 3 keeps its own.
    cfg().FourColourDeck = true;
    EXPECT_EQ(&store->GetSymbolBitmap(12, 1), &store->GetSymbolBitmap(12, 6));
    EXPECT_EQ(&store->GetSymbolBitmap(12, 2), &store->GetSymbolBitmap(12, 7));
    EXPECT_NE(&store->GetSymbolBitmap(12, 3), &store->GetSymbolBitmap(12, 7));
}

// The lowest row of the text "H" in the level's font that holds ink, as the store measures it.
int TextBaseRow(const wxFont& font, int* height)
{
    // The text is drawn at 0,0 and must fit into 100x100 pixels, since the scan below runs over
    // its full extent.
    wxBitmap probe(100, 100);
    wxMemoryDC dc(probe);
    dc.SetFont(font);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText("H", 0, 0);
    int w = 0;
    dc.GetTextExtent("H", &w, height);
    // The bitmap must be released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = probe.ConvertToImage();
    // Scans upwards from the last text row, so the first dark pixel met lies in the lowest row
    // with ink. If nothing is dark the result is 0.
    for (int y = *height - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            if (image.GetRed(x, y) < 128)
                return y;
    return 0;
}

TEST_F(CardImageStoreTest, SymbolsAreAsTallAsTheTextAndRestOnItsBaseRow)
{
    // Expected colour of each symbol number: 2 and 3 are red, 6 green and 7 blue, the rest black.
    const int colours[8][3] = {{0, 0, 0}, {0, 0, 0}, {255, 0, 0}, {255, 0, 0},
                               {0, 0, 0}, {0, 0, 0}, {0, 150, 0}, {0, 0, 255}};
    for (int level = 0; level < 7; ++level) {
        int textHeight = 0;
        // The base row is measured on this machine's font instead of being fixed, so the test
        // holds whichever font is installed.
        const int base = TextBaseRow(GetFonts()->GetSizedFont(level, 90), &textHeight);
        const int points = GetFonts()->GetSizedFontSize(level);
        for (int v = 0; v < 8; ++v) {
            const wxImage image = store->GetSymbolBitmap(points, v).ConvertToImage();
            ASSERT_TRUE(image.HasAlpha()) << level << " " << v;
            EXPECT_EQ(image.GetHeight(), textHeight) << level << " " << v;
            // The corner pixel is enough to check the colour: it must be set even where alpha
            // makes the pixel invisible, as the shape is carried by alpha alone.
            EXPECT_EQ(image.GetRed(0, 0), colours[v][0]);
            EXPECT_EQ(image.GetGreen(0, 0), colours[v][1]);
            EXPECT_EQ(image.GetBlue(0, 0), colours[v][2]);
            if (v == 0 || v == 5) {
                EXPECT_EQ(image.GetAlpha(0, 0), 255) << "a plain block";
                continue;
            }
            // Spades and clubs stand on a flat foot: their lowest solid row is the text's base row.
            int lowest = -1;
            // The inner break leaves only the column loop; the row loop ends because lowest is no
            // longer negative.
            for (int y = image.GetHeight() - 1; y >= 0 && lowest < 0; --y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    if (image.GetAlpha(x, y) >= (v == 1 || v == 4 || v == 6 ? 128 : 24)) {
                        lowest = y;
                        break;
                    }
            EXPECT_EQ(lowest, base) << "level " << level << " symbol " << v;
            int top = -1;
            for (int y = 0; y < image.GetHeight() && top < 0; ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    if (image.GetAlpha(x, y) >= 128) {
                        top = y;
                        break;
                    }
            EXPECT_GE(top, 0);
            // With a text height of 15 and base row 11, the top must be at row 6 or higher, since
            // 11 - 6 = 5 = 15 / 3. This catches symbols that rest correctly but are far too small.
            EXPECT_GE(base - top, textHeight / 3) << "level " << level << " symbol " << v;
        }
    }
}

TEST_F(CardImageStoreTest, LinkIconBySizeIndexAndScale)
{
    cfg().SizeIndex = 0;
    // The smallest size has no link icon, so the store returns an invalid bitmap, whatever the
    // scale.
    EXPECT_FALSE(store->GetLinkBitmap(1.0f).IsOk());
    EXPECT_FALSE(store->GetLinkBitmap(2.0f).IsOk());
    cfg().SizeIndex = 1;
    EXPECT_EQ(store->GetLinkBitmap(1.0f).GetSize(), wxSize(18, 7));
    // The double-resolution picture starts at scale 2; 1.9 still gets the plain one.
    EXPECT_EQ(store->GetLinkBitmap(1.9f).GetSize(), wxSize(18, 7));
    const wxBitmap& sharp = store->GetLinkBitmap(2.0f);
    // Twice the pixels with the same logical size: 36x14 pixels take the room of 18x7 in a layout.
    EXPECT_EQ(sharp.GetScaleFactor(), 2.0);
    EXPECT_EQ(sharp.GetLogicalSize(), wxSize(18, 7));
    EXPECT_EQ(sharp.ConvertToImage().GetSize(), wxSize(36, 14));
    cfg().SizeIndex = 2;
    EXPECT_EQ(store->GetLinkBitmap(1.0f).GetSize(), wxSize(21, 8));
    // Scale 3 has no picture of its own and gets the double one, 2 * 21 by 2 * 8.
    EXPECT_EQ(store->GetLinkBitmap(3.0f).ConvertToImage().GetSize(), wxSize(42, 16));
    const wxImage icon = store->GetLinkBitmap(1.0f).ConvertToImage();
    ASSERT_TRUE(icon.HasAlpha());
    int opaque = 0;
    for (int y = 0; y < icon.GetHeight(); ++y)
        for (int x = 0; x < icon.GetWidth(); ++x)
            opaque += icon.GetAlpha(x, y) > 128;
    // Guards against an icon that has the right size but is all but transparent.
    EXPECT_GT(opaque, 20);
}

// ---------------------------------------------------------------------------------------------
// The gallery: every face in both card languages at the three sizes, the four-colour clubs and
// diamonds, the backs, and the inline symbols beside text of each size.

void DrawFaces(wxDC& dc, CardImageStore& store, CConfig& config, int s, int& y, int width)
{
    // Draws six rows of thirteen faces and moves y below them by 6 * (card height + 4) + 8, so the
    // caller can draw the next block there.
    const wxSize card = store.GetCardSize(s);
    const int step = card.x + 4;
    const int suits[4] = {Card::SPADES, Card::HEARTS, Card::DIAMONDS, Card::CLUBS};
    for (int row = 0; row < 6; ++row) {
        // Rows 0 to 3 show the four suits in two colours; rows 4 and 5 repeat diamonds and clubs,
        // the two suits that the four-colour deck changes.
        config.FourColourDeck = row >= 4;
        const int suit = row < 4 ? suits[row] : (row == 4 ? Card::DIAMONDS : Card::CLUBS);
        for (int rank = 1; rank <= 13; ++rank)
            dc.DrawBitmap(store.GetCardBitmap(C(rank, suit), s), 8 + (rank - 1) * step, y, true);
        // The back stands once per block, at the right edge beside the first row.
        if (row == 0)
            dc.DrawBitmap(store.GetCardBitmap(Card(), s), width - card.x - 8, y, true);
        y += card.y + 4;
    }
    config.FourColourDeck = false;
    y += 8;
}

TEST_F(CardImageStoreTest, GalleryPicture)
{
    wxString dir;
    // The picture is made only on request, so a normal run reports this test as skipped.
    if (!wxGetEnv("KESTRO_SCREENSHOT_DIR", &dir) || dir.empty())
        GTEST_SKIP() << "no screenshot folder";

    // The second store is constructed while CardLanguage is 2, and the setting returns to 1 before
    // anything is drawn. Both stores can then be used side by side in one picture.
    cfg().CardLanguage = 2;
    CardImageStore dutch(*GetFonts());
    cfg().CardLanguage = 1;

    // 96 is the step of the largest card, 92 + 4. The last king ends at 8 + 12 * 96 + 92 = 1252
    // and the back starts at 1364 - 92 - 8 = 1264, so they do not overlap.
    const int width = 13 * 96 + 16 + 100;
    int height = 16;
    for (int s = 0; s < 3; ++s)
        height += 2 * (6 * (store->GetCardSize(s).y + 4) + 8) + 30;
    // Adds seven rows of 52 for the symbol levels. With card heights 72, 96 and 130 the total is
    // 16 + 958 + 1246 + 1654 + 384 = 4258.
    height += 7 * 52 + 20;

    wxBitmap bitmap(width, height);
    {
        // The block ends the device context's life, and with it the hold on the bitmap, before the
        // picture is converted and saved.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(0, 128, 0)));
        dc.Clear();
        dc.SetTextForeground(*wxWHITE);
        int y = 8;
        for (int s = 2; s >= 0; --s) {
            for (CardImageStore* st : {store, &dutch}) {
                dc.SetFont(GetFonts()->GetSizedFont(0, 92));
                dc.DrawText(wxString::Format("size %d, %s letters", s, st == store ? "English" : "Dutch"), 8, y);
                y += 22;
                DrawFaces(dc, *st, cfg(), s, y, width);
            }
        }
        // Inline symbols beside text of the seven sizes, on white like a text panel.
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, y, width, height - y);
        dc.SetTextForeground(*wxBLACK);
        y += 6;
        for (int level = 0; level < 7; ++level) {
            const wxFont font = GetFonts()->GetSizedFont(level, 90);
            dc.SetFont(font);
            const int points = GetFonts()->GetSizedFontSize(level);
            int x = 8;
            for (bool four : {false, true}) {
                cfg().FourColourDeck = four;
                for (int symbol = 4; symbol >= 1; --symbol) {
                    // Symbol 4 goes with A, 3 with K, 2 with Q and 1 with J.
                    const wxString text = wxString("AKQJ")[4 - symbol];
                    dc.DrawText(text, x, y);
                    x += dc.GetTextExtent(text).x;
                    const wxBitmap& b = store->GetSymbolBitmap(points, symbol);
                    dc.DrawBitmap(b, x, y, true);
                    x += b.GetWidth() + 2;
                    // A letter on either side of the symbol makes a wrong base line or height easy
                    // to see.
                    dc.DrawText("H", x, y);
                    x += dc.GetTextExtent("H ").x + 6;
                }
                x += 30;
            }
            cfg().FourColourDeck = false;
            y += 52;
        }
    }
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Adding a handler hands it over to the toolkit, which deletes it; the check avoids adding a
    // second one when PNG is already known.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(dir + "/card-gallery.png", wxBITMAP_TYPE_PNG));
}

} // namespace
