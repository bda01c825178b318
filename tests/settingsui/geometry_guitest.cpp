// Frames and dialogs keep their place and size across runs, kept inside the display; list
// columns and the splitter come back too.
#include "settingsui/windowgeometry.h"
#include "support/guitest.h"
#include "support/settingsenv.h"
#include "widgets/showwindow.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

using kestro::test::DestroyNow;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

// A frame with a menu bar made before its geometry comes back, or after it (as the main window
// makes its menus).
enum class Kind { Frame, Dialog, FrameWithMenuBar, FrameGettingMenuBar };

void AddMenuBar(wxTopLevelWindow* window)
{
    auto* bar = new wxMenuBar;
    bar->Append(new wxMenu, "Club");
    bar->Append(new wxMenu, "View");
    static_cast<wxFrame*>(window)->SetMenuBar(bar);
}

// At (40, 60) with an area of 250 x 150 (the size a window is made with includes the window
// manager's frame once the toolkit knows it).
wxTopLevelWindow* MakeWindow(Kind kind, const wxString& name)
{
    wxTopLevelWindow* window = nullptr;
    if (kind == Kind::Dialog)
        window = new wxDialog(nullptr, wxID_ANY, name, wxPoint(40, 60), wxSize(250, 150), wxDEFAULT_DIALOG_STYLE, name);
    else
        window = new wxFrame(nullptr, wxID_ANY, name, wxPoint(40, 60), wxSize(250, 150), wxDEFAULT_FRAME_STYLE, name);
    if (kind == Kind::FrameWithMenuBar)
        AddMenuBar(window);
    window->SetClientSize(250, 150);
    return window;
}

// The frame's place and the window's own area (under a window manager its frame goes around it).
bool IsAt(wxTopLevelWindow* window, const wxRect& rect)
{
    return window->GetPosition() == rect.GetPosition() && window->GetClientSize() == rect.GetSize();
}

// The window's own size, its menu bar included: what is stored.
wxSize OwnSize(wxTopLevelWindow* window)
{
    return window->GetClientSize() + BarsOf(window);
}

std::string Describe(wxTopLevelWindow* window)
{
    return wxString::Format("at %d,%d, own size %dx%d, area %dx%d", window->GetPosition().x, window->GetPosition().y,
                            OwnSize(window).x, OwnSize(window).y, window->GetClientSize().x, window->GetClientSize().y)
        .ToStdString();
}

class GeometryRoundTrip : public ::testing::TestWithParam<Kind>
{
protected:
    kestro::test::ScopedConfig config;
};

TEST_P(GeometryRoundTrip, PlaceAndSizeComeBackInTheNextRun)
{
    EXPECT_EQ(MainDisplaySize(), (PixelSize{1600, 1000}));
    const wxString name = wxString::Format("GeometryWindow%d", int(GetParam()));
    const auto make = [&] {
        wxTopLevelWindow* window = MakeWindow(GetParam(), name);
        KeepWindowGeometry(window);
        if (GetParam() == Kind::FrameGettingMenuBar)
            AddMenuBar(window);
        return window;
    };
    const auto close = [&](wxTopLevelWindow* window) {
        Pump(100);
        window->Close(true);
        if (GetParam() == Kind::Dialog)
            window->Destroy();
        PumpUntil([] { return wxTopLevelWindows.empty(); });
    };

    // First run: no entry, the window keeps what it was made with; the user moves and resizes it.
    // The windows are shown as the program shows its own (under a window manager its frame goes
    // around the window's area).
    wxTopLevelWindow* window = make();
    const wxRect made(window->GetPosition(), window->GetClientSize());
    kestro::widgets::ShowTopLevel(window);
    ASSERT_TRUE(PumpUntil([&] { return IsAt(window, made); })) << Describe(window);
    window->SetClientSize(300, 200);
    window->Move(100, 120);
    ASSERT_TRUE(PumpUntil([&] { return IsAt(window, wxRect(100, 120, 300, 200)); }));
    // The size stored is the window's own, its menu bar included.
    const wxSize own = OwnSize(window);
    EXPECT_EQ(own.y > 200, GetParam() == Kind::FrameWithMenuBar || GetParam() == Kind::FrameGettingMenuBar);
    close(window);
    const std::string entry = wxString::Format("=100;120;%d;%d;0", own.x, own.y).ToStdString();
    EXPECT_NE(config.FileText().find(name.ToStdString() + entry), std::string::npos) << config.FileText();

    // The next runs: the window opens where it was left, to the pixel, run after run.
    for (int run = 2; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        config.Restart();
        window = make();
        kestro::widgets::ShowTopLevel(window);
        EXPECT_TRUE(PumpUntil([&] { return IsAt(window, wxRect(100, 120, 300, 200)); })) << Describe(window);
        close(window);
        EXPECT_NE(config.FileText().find(name.ToStdString() + entry), std::string::npos) << config.FileText();
    }
}

INSTANTIATE_TEST_SUITE_P(FramesAndDialog, GeometryRoundTrip,
                         ::testing::Values(Kind::Frame, Kind::Dialog, Kind::FrameWithMenuBar,
                                           Kind::FrameGettingMenuBar));

// Stored rectangles are kept inside the 1600 x 1000 test display.
TEST(GeometryClamp, StoredEntriesAreKeptInsideTheDisplay)
{
    kestro::test::ScopedConfig config;
    const struct {
        const char* entry;
        wxRect expected;
    } cases[] = {
        {"2000;800;500;400;0", wxRect(1100, 600, 500, 400)}, {"-50;30;400;300;0", wxRect(30, 30, 400, 300)},
        {"100;-400;400;300;0", wxRect(100, 25, 400, 300)},   {"300;200;2400;1800;0", wxRect(0, 40, 1600, 960)},
        {"-1;-1;400;300;0", wxRect(40, 60, 400, 300)},       {"100;200", wxRect(100, 200, 250, 150)},
        {"0;0;1600;1000;0", wxRect(40, 60, 250, 150)},       {"10;5;40;300;0", wxRect(10, 25, 180, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        config.RestartWith(std::string("[FormSettings]\nClampDialog=") + c.entry + "\n");
        wxTopLevelWindow* window = MakeWindow(Kind::Dialog, "ClampDialog");
        // Its best size: 180 x 120.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(180, 120);
        window->SetSizer(sizer);
        EXPECT_TRUE(RestoreWindowGeometry(window));
        EXPECT_TRUE(IsAt(window, c.expected)) << window->GetPosition().x << "," << window->GetPosition().y << " "
                                              << window->GetClientSize().x << "x" << window->GetClientSize().y;
        // Shown, the window keeps that area; its place is the window manager's to adjust for the
        // frame, where one runs.
        kestro::widgets::ShowTopLevel(window);
        ASSERT_TRUE(kestro::test::WaitUntilOnScreen(window));
        EXPECT_EQ(window->GetClientSize(), c.expected.GetSize());
        if (!kestro::test::WindowManagerRuns()) {
            EXPECT_EQ(window->GetPosition(), c.expected.GetPosition());
        }
        DestroyNow(window);
    }
}

TEST(GeometryClamp, WithoutEntryTheWindowIsUntouched)
{
    kestro::test::ScopedConfig config;
    wxTopLevelWindow* window = MakeWindow(Kind::Frame, "NeverStored");
    EXPECT_FALSE(RestoreWindowGeometry(window));
    EXPECT_FALSE(RestoreWindowPosition(window));
    EXPECT_FALSE(IsStoredMaximized(window));
    EXPECT_FALSE(RestoreMainWindow(window));
    EXPECT_EQ(window->GetPosition(), wxPoint(40, 60));
    EXPECT_EQ(window->GetClientSize(), wxSize(250, 150));
    DestroyNow(window);
}

TEST(GeometryClamp, PositionOnlyKeepsTheSize)
{
    kestro::test::ScopedConfig config;
    config.RestartWith("[FormSettings]\nMovedFrame=1500;950;900;900;0\n");
    wxTopLevelWindow* window = MakeWindow(Kind::Frame, "MovedFrame");
    ASSERT_TRUE(RestoreWindowPosition(window));
    // In the display's corner with its frame (none without a window manager): 1350, 850.
    const wxSize outer = window->GetSize();
    EXPECT_TRUE(IsAt(window, wxRect(1600 - outer.x, 1000 - outer.y, 250, 150)));
    // Shown, it keeps its area; a window manager may move it for its frame.
    kestro::widgets::ShowTopLevel(window);
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(window));
    EXPECT_EQ(window->GetClientSize(), wxSize(250, 150));
    if (!kestro::test::WindowManagerRuns()) {
        EXPECT_EQ(window->GetPosition(), wxPoint(1350, 850));
    }
    // Only the size or only the position is stored by the other two forms.
    SaveWindowSize(window);
    EXPECT_NE(config.FileText().find("MovedFrame=-1;-1;250;150;0"), std::string::npos);
    SaveWindowPosition(window);
    const wxPoint at = window->GetPosition();
    EXPECT_NE(config.FileText().find(wxString::Format("MovedFrame=%d;%d;-1;-1;0", at.x, at.y).ToStdString()),
              std::string::npos);
    DestroyNow(window);
}

TEST(ListsAndSplitter, ColumnWidthsAndSashComeBackInTheNextRun)
{
    kestro::test::ScopedConfig config;
    auto build = [](wxListCtrl*& list, wxSplitterWindow*& splitter) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Lists", wxPoint(50, 50), wxSize(500, 400));
        splitter = new wxSplitterWindow(frame, wxID_ANY);
        list = new wxListCtrl(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT, wxDefaultValidator,
                              "TestList");
        for (const char* title : {"Name", "Seat", "Score"})
            list->AppendColumn(title, wxLIST_FORMAT_LEFT, 60);
        splitter->SplitHorizontally(list, new wxWindow(splitter, wxID_ANY), 200);
        frame->Show();
        Pump(100);
        return frame;
    };
    wxListCtrl* list = nullptr;
    wxSplitterWindow* splitter = nullptr;
    wxFrame* frame = build(list, splitter);
    EXPECT_FALSE(LoadListProperties(list));
    EXPECT_FALSE(RestoreSplitterPosition(splitter, "splitTable"));
    EXPECT_EQ(config->GetFormSetting("splitTable"), -1);
    list->SetColumnWidth(0, 50);
    list->SetColumnWidth(1, 80);
    list->SetColumnWidth(2, 120);
    splitter->SetSashPosition(150);
    Pump(50);
    SaveListProperties(list);
    SaveSplitterPosition(splitter, "splitTable");
    DestroyNow(frame);
    EXPECT_EQ(config->GetFormSetting("splitTable"), 150);

    config.Restart();
    frame = build(list, splitter);
    EXPECT_TRUE(LoadListProperties(list));
    EXPECT_EQ(list->GetColumnWidth(0), 50);
    EXPECT_EQ(list->GetColumnWidth(1), 80);
    EXPECT_EQ(list->GetColumnWidth(2), 120);
    EXPECT_TRUE(RestoreSplitterPosition(splitter, "splitTable"));
    EXPECT_EQ(splitter->GetSashPosition(), 150);
    DestroyNow(frame);
}

} // namespace

// A frame's stored-place handler stores the new size and passes the resize on, with a label for
// its failures or without: the frame's sizer still lays out its controls at the new size.
TEST(GeometryHandler, ResizeIsStoredAndStillLaysOutTheFrame)
{
    for (const wxString& label : {wxString(), wxString("HandledFrame::OnSize( wxSizeEvent& event )")}) {
        SCOPED_TRACE(label.ToStdString());
        kestro::test::ScopedConfig config;
        wxTopLevelWindow* window = MakeWindow(Kind::Frame, "HandledFrame");
        auto* child = new wxWindow(window, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(child, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Bind(wxEVT_SIZE, [window, label](wxSizeEvent& event) { StoreGeometryOnEvent(window, event, label); });
        kestro::widgets::ShowTopLevel(window);
        ASSERT_TRUE(kestro::test::WaitUntilOnScreen(window));
        window->SetClientSize(300, 200);
        EXPECT_TRUE(PumpUntil([&] { return child->GetSize() == wxSize(300, 200); }))
            << child->GetSize().x << "x" << child->GetSize().y;
        EXPECT_NE(config.FileText().find(";300;200;0"), std::string::npos) << config.FileText();
        DestroyNow(window);
    }
}
