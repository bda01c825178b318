// The play area, the symbol panel and the trick counter in windows: what each paints.
#include <gtest/gtest.h>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "support/guitest.h"
#include "table/cardimagestore.h"
#include "table/playpanel.h"
#include "table/symbolpanel.h"
#include "settingsui/fonts.h"
#include "table/trickcounterpanel.h"
#include "tableobjects.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cstring>
#include <memory>

namespace {

using kestro::test::TableObjects;

// Puts real panels in a frame and judges them by the pixels they draw, by counting or sampling
// colours rather than comparing with stored pictures. A test makes its panels as children of the
// fixture's frame, and Paint calls their Draw on a bitmap, so most tests work without showing the
// window. The settings and the string table are shared by the whole suite, and SetUp puts them
// back before a test starts, so a test may change them freely. The last test also lays the panels
// out together and can save the result as a picture.
Card MakeCard(int rank, int suit)
{
    Card card;
    card.rank = rank;
    card.suit = suit;
    card.played = true;
    return card;
}

// There is no game behind this table, so the tests put cards in with AddCard and AddPendingCard.
// Changing `top` between two paints turns the seats.
class FakeTable : public PlayAreaDelegate
{
public:
    Chair GetTopChair() const override { return top; }
    Game* GetGame() const override { return nullptr; }
    Chair top = CHAIR_NORTH;
};

// Paints a window's picture through its Draw into an image.
template <class Panel> wxImage Paint(Panel* panel)
{
    // The client size sets the size of the picture, so tests that count a whole area call
    // SetClientSize first.
    const wxSize size = panel->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        // The inner block ends the drawing context before the bitmap is converted: a bitmap still
        // selected into a wxMemoryDC must not be read.
        wxMemoryDC dc(bitmap);
        // Black is a start colour that gives gaps away: a pixel the panel leaves unpainted stays
        // black and is missing from the full-area counts, such as 200 * 200 green.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        panel->Draw(dc);
    }
    return bitmap.ConvertToImage();
}

// Asks `match` about every pixel; its bool adds 0 or 1 to the sum.
int CountPixels(const wxImage& image, const std::function<bool(int, int, int)>& match)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += match(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    return n;
}

// The static members live as long as the suite; the frame and the table are new for each test.
class PanelsTest : public ::testing::Test
{
protected:
    // The settings are installed before the table objects are made, and the earlier ones are kept
    // so that they can be put back.
    static void SetUpTestSuite()
    {
        // CreateTempFileName also creates the file, so the suite has settings of its own.
        path = wxFileName::CreateTempFileName("kestro-panels");
        config = new CConfig(path);
        previousConfig = SetConfig(config);
        objects = new TableObjects;
    }
    // Takes things down in reverse: the table objects go while the suite's settings are still
    // installed, and the settings are deleted once the global pointer no longer leads to them.
    static void TearDownTestSuite()
    {
        delete objects;
        objects = nullptr;
        SetConfig(previousConfig);
        delete config;
        wxRemoveFile(path);
    }
    // The settings outlive a test, so whatever one changes must be reset here. Without this the
    // diagram test's ViewMode of 1 or the symbol test's language would carry over into the tests
    // after it.
    void SetUp() override
    {
        config->FourColourDeck = false;
        config->ShowTrickCounter = true;
        config->Language = 1;
        objects->texts.LoadBuiltIn(1, 1);
        config->SizeIndex = 0;
        config->ViewMode = 0;
        frame = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxDefaultPosition, wxSize(760, 420));
    }
    // Destroying the frame takes its child panels with it, which is why the tests never delete a
    // panel.
    void TearDown() override { frame->Destroy(); }

    static wxString path;
    static CConfig* config;
    static CConfig* previousConfig;
    static TableObjects* objects;
    wxFrame* frame = nullptr;
    FakeTable table;
};
wxString PanelsTest::path;
CConfig* PanelsTest::config = nullptr;
CConfig* PanelsTest::previousConfig = nullptr;
TableObjects* PanelsTest::objects = nullptr;

TEST_F(PanelsTest, CardViewDrawsEachCardOnItsSeatsSide)
{
    auto* area = new CCPlayPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 200));
    // Fixes the client area at exactly 200 x 200, which the card corners and the pixel count below
    // rely on.
    area->SetClientSize(200, 200);
    area->delegate = &table;
    EXPECT_EQ(area->GetName(), "panel");
    // With this style wxWidgets does not erase the background first, so the panel has to fill its
    // whole area itself.
    EXPECT_EQ(area->GetBackgroundStyle(), wxBG_STYLE_PAINT);

    wxImage image = Paint(area);
    EXPECT_EQ(CountPixels(image, [](int r, int g, int b) { return r == 0 && g == 128 && b == 0; }), 200 * 200)
        << "an empty area shows the table only";

    area->AddCard(MakeCard(1, Card::SPADES), CHAIR_SOUTH);
    image = Paint(area);
    // South's card: corner (71, 92) at size 0, 52 x 72.
    EXPECT_EQ(image.GetGreen(71 + 26, 92 + 4), 255) << "the white card below the centre";
    EXPECT_EQ(image.GetGreen(71 + 45, 92 + 10), 255);
    // The point (102, 40) would lie inside a card in the top place, whose corner is (76, 35) at
    // this size. Green 128 is the table.
    EXPECT_EQ(image.GetGreen(76 + 26, 40), 128) << "nothing at the top yet";

    // Seated west: east is at the top, so south's card moves to the left.
    table.top = CHAIR_EAST;
    // The area is not told of the change; it has to ask the delegate for the top seat again when
    // it paints.
    image = Paint(area);
    // The point (97, 152) was inside the card while it lay at the bottom, covering rows 92 to 163;
    // now the table shows there.
    EXPECT_EQ(image.GetGreen(71 + 26, 92 + 60), 128);
    EXPECT_EQ(image.GetGreen(53 + 45, 60 + 10), 255);
}

TEST_F(PanelsTest, ClearTimerEventEmptiesTheArea)
{
    auto* area = new CCPlayPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 200));
    area->delegate = &table;
    // The fourth card completes the trick, and that starts the clear timer.
    for (int seat = 0; seat < 4; ++seat)
        area->AddCard(MakeCard(seat + 1, Card::HEARTS), Chair(seat));
    ASSERT_NE(area->clearTimer, nullptr);
    EXPECT_TRUE(area->clearTimer->IsRunning());
    // The event the panel's own timer sends when it fires.
    wxTimer timer(area, PlayState::CLEAR_TIMER_ID);
    wxTimerEvent event(timer);
    // ProcessEvent runs the handler before it returns, so the test needs neither an event loop nor
    // the real waiting time.
    area->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(area->leader, CHAIR_NONE);
    // The area's own timer has not fired here, so the handler itself must stop it.
    EXPECT_FALSE(area->clearTimer->IsRunning());
}

TEST_F(PanelsTest, DiagramViewDrawsBoxesWithSuitColours)
{
    config->ViewMode = 1;
    auto* area = new DGPlayPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(240, 200));
    area->SetClientSize(240, 200);
    area->delegate = &table;
    area->UpdateGUI();
    area->AddCard(MakeCard(3, Card::HEARTS), CHAIR_NORTH);
    area->AddCard(MakeCard(5, Card::DIAMONDS), CHAIR_EAST);
    wxImage image = Paint(area);
    // Smoothed letters blend into the background, so the colours are matched by ranges and the
    // counts ask for a few pixels, not an exact number.
    const auto red = [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; };
    const auto blue = [](int r, int g, int b) { return b > 180 && r < 90 && g < 90; };
    EXPECT_GT(CountPixels(image, red), 10);
    EXPECT_EQ(CountPixels(image, blue), 0);
    // Nothing but the setting changes, so the same area must look at it again when it paints.
    config->FourColourDeck = true;
    image = Paint(area);
    EXPECT_GT(CountPixels(image, blue), 5) << "four-colour diamonds";
}

// The area keeps its last picture: the trick and the card letters must still reach it.
TEST_F(PanelsTest, PlayAreaPictureFollowsTheTrickAndTheCardLetters)
{
    config->ViewMode = 1;
    auto* area = new DGPlayPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(240, 200));
    area->SetClientSize(240, 200);
    area->delegate = &table;
    area->UpdateGUI();
    const auto same = [](const wxImage& a, const wxImage& b) {
        // The sizes are compared first, so memcmp never runs past the smaller picture; an image
        // holds 3 bytes a pixel.
        return a.GetSize() == b.GetSize() && memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()) == 0;
    };
    const wxImage empty = Paint(area);
    // Rank 2 is the king, whose letter depends on the language.
    area->AddCard(MakeCard(2, Card::SPADES), CHAIR_NORTH);
    const wxImage king = Paint(area);
    EXPECT_FALSE(same(empty, king));
    EXPECT_TRUE(same(king, Paint(area))) << "painting again changes nothing";
    // Reloads the texts in place without touching the area or its card, so a kept picture that
    // ignored the texts would still match `king`.
    objects->texts.LoadBuiltIn(1, 2);
    EXPECT_FALSE(same(king, Paint(area))) << "the king's letter in Dutch";
    // With the first texts back, the picture must be the same to the byte.
    objects->texts.LoadBuiltIn(1, 1);
    EXPECT_TRUE(same(king, Paint(area)));
    area->Clear();
    EXPECT_TRUE(same(empty, Paint(area))) << "a cleared trick leaves the empty table";
}

TEST_F(PanelsTest, SymbolPanelPaintsTheSymbolInItsColour)
{
    frame->SetBackgroundColour(*wxWHITE);
    auto* panel = new SymbolPanel(frame, wxID_ANY, 0, wxDefaultPosition, wxSize(30, 30));
    panel->SetClientSize(30, 30);
    panel->SetBackgroundColour(*wxWHITE);
    EXPECT_FALSE(panel->AcceptsFocus());
    // The wxString makes this a comparison of text, not of two pointers.
    EXPECT_EQ(panel->GetClassInfo()->GetClassName(), wxString("SymbolPanel"));
    const auto white = [](int r, int g, int b) { return r == 255 && g == 255 && b == 255; };
    const auto red = [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; };
    const auto green = [](int r, int g, int b) { return g > 100 && r < 60 && b < 60; };
    const auto dark = [](int r, int g, int b) { return r + g + b < 150; };

    // 900 is the whole 30 x 30 client area.
    EXPECT_EQ(CountPixels(Paint(panel), white), 900) << "symbol 0: background only";
    panel->SetSymbol(3);
    EXPECT_GT(CountPixels(Paint(panel), red), 10);
    panel->SetSymbol(1);
    EXPECT_GT(CountPixels(Paint(panel), dark), 10);
    // Symbol 1 stays set; the setting alone turns it from dark to green.
    config->FourColourDeck = true;
    EXPECT_GT(CountPixels(Paint(panel), green), 10);

    panel->SetSymbol(5);
    panel->SetClientSize(40, 30);
    // Taken before the texts are reloaded, at the same 40 x 30 size as the second picture, so both
    // hold the 3600 bytes that memcmp reads.
    const wxImage english = Paint(panel);
    objects->texts.LoadBuiltIn(2, 1);
    const wxImage dutch = Paint(panel);
    // White adds up to 765, so a sum below 600 also catches thin, smoothed strokes.
    EXPECT_GT(CountPixels(english, [](int r, int g, int b) { return r + g + b < 600; }), 10);
    EXPECT_NE(0, memcmp(english.GetData(), dutch.GetData(), 40 * 30 * 3)) << "NT and SA";
}

TEST_F(PanelsTest, TrickCounterShowsBacksOrOnlyTheBackground)
{
    auto* counter = new TrickCounterPanel(frame);
    counter->SetClientSize(290, 60);
    EXPECT_EQ(counter->GetName(), "panel");
    const auto green = [](int r, int g, int b) { return r == 0 && g == 128 && b == 0; };
    const auto back = [](int r, int g, int b) { return r == 0 && g == 82 && b == 156; };
    EXPECT_EQ(CountPixels(Paint(counter), green), 290 * 60) << "no history";

    Game game;
    CBoard board(&game);
    History history(&board);
    const Chair winners[] = {CHAIR_EAST, CHAIR_WEST, CHAIR_SOUTH, CHAIR_EAST};
    for (int i = 0; i < 4; ++i)
        history.tricks[i].winner = winners[i];
    // The counts must agree with the winners above: one trick for south and three for east and
    // west.
    history.tricksNS = 1;
    history.tricksEW = 3;
    counter->history = &history;
    counter->chair = CHAIR_NORTH;
    wxImage image = Paint(counter);
    // The upright card at x 35: its pattern starts at (39, 4).
    EXPECT_TRUE(back(image.GetRed(45, 10), image.GetGreen(45, 10), image.GetBlue(45, 10)));
    // Above the lying cards (which start at y = 14) is background.
    EXPECT_TRUE(green(image.GetRed(5, 5), image.GetGreen(5, 5), image.GetBlue(5, 5)));
    // The cards end at y = 49 at this width, so row 55 is below them.
    EXPECT_TRUE(green(image.GetRed(5, 55), image.GetGreen(5, 55), image.GetBlue(5, 55)));
    EXPECT_GT(CountPixels(image, back), 400);

    // The history is still attached; the setting alone hides the cards.
    config->ShowTrickCounter = false;
    EXPECT_EQ(CountPixels(Paint(counter), green), 290 * 60);
}

TEST_F(PanelsTest, Screenshot)
{
    frame->SetBackgroundColour(wxColour(0, 128, 0));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    config->SizeIndex = 1;
    auto* cc = new CCPlayPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(260, 260));
    cc->delegate = &table;
    cc->AddCard(MakeCard(2, Card::SPADES), CHAIR_WEST);
    cc->AddCard(MakeCard(1, Card::SPADES), CHAIR_NORTH);
    cc->AddCard(MakeCard(10, Card::SPADES), CHAIR_EAST);
    // A pending card shows at once, before its echo has come.
    cc->AddPendingCard(MakeCard(4, Card::SPADES), CHAIR_SOUTH);
    auto* dg = new DGPlayPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(260, 260));
    dg->SetBackgroundColour(wxColour(185, 215, 236));
    dg->delegate = &table;
    dg->SetFont(GetFonts()->GetSizedFont(1, 90));
    dg->AddCard(MakeCard(3, Card::HEARTS), CHAIR_WEST);
    dg->AddCard(MakeCard(5, Card::HEARTS), CHAIR_NORTH);
    dg->AddCard(MakeCard(1, Card::CLUBS), CHAIR_EAST);
    // This completes the diagram's trick and starts its clear timer, so the pictures below must be
    // taken before that time is up.
    dg->AddCard(MakeCard(6, Card::DIAMONDS), CHAIR_SOUTH);
    sizer->Add(cc, 0, wxALL, 4);
    sizer->Add(dg, 0, wxALL, 4);
    auto* symbols = new wxBoxSizer(wxHORIZONTAL);
    for (int s = 1; s <= 5; ++s) {
        auto* p = new SymbolPanel(frame, wxID_ANY, s, wxDefaultPosition, wxSize(34, 30));
        p->SetBackgroundColour(*wxWHITE);
        symbols->Add(p, 0, wxALL, 2);
    }
    auto* counter = new TrickCounterPanel(frame, 10235, wxDefaultPosition, wxSize(200, 60));
    Game game;
    CBoard board(&game);
    History history(&board);
    const Chair winners[] = {CHAIR_EAST, CHAIR_NORTH, CHAIR_SOUTH, CHAIR_WEST, CHAIR_SOUTH, CHAIR_NORTH};
    for (int i = 0; i < 6; ++i)
        history.tricks[i].winner = winners[i];
    // North and south won four of the six tricks above, east and west two.
    history.tricksNS = 4;
    history.tricksEW = 2;
    counter->history = &history;
    counter->chair = CHAIR_NORTH;
    column->Add(symbols, 0, wxALL, 4);
    column->Add(counter, 0, wxALL, 4);
    sizer->Add(column, 0, wxALL, 4);
    // Places the panels and fits the frame around them; the drawing loop below relies on these
    // positions.
    frame->SetSizerAndFit(sizer);
    frame->Show();
    kestro::test::Pump(200);

    // Each panel's own picture at its place (the toolkit cannot read child windows back here).
    wxString dir;
    // Without the variable the test ends here, having checked only that the panels can be built,
    // laid out and shown.
    if (!wxGetEnv("KESTRO_SCREENSHOT_DIR", &dir) || dir.empty())
        return;
    const wxSize size = frame->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(frame->GetBackgroundColour()));
        dc.Clear();
        for (wxWindow* child : frame->GetChildren()) {
            // Draw works in the panel's own coordinates, so the origin is moved to where the panel
            // sits in the frame.
            dc.SetDeviceOrigin(child->GetPosition().x, child->GetPosition().y);
            if (auto* p = dynamic_cast<PlayPanel*>(child))
                p->Draw(dc);
            else if (auto* sp = dynamic_cast<SymbolPanel*>(child))
                sp->Draw(dc);
            else if (auto* tc = dynamic_cast<TrickCounterPanel*>(child))
                tc->Draw(dc);
        }
    }
    // SaveFile needs a PNG handler. It is added only if none is registered yet, and wxImage then
    // owns it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(dir + "/play-area.png", wxBITMAP_TYPE_PNG));
}

} // namespace
