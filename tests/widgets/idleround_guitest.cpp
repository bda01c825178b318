// The idle round after a wake-up: down the shown windows only, and none after a quiet wake-up.
#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

#include "support/guitest.h"
#include "widgets/idleround.h"

using kestro::test::PumpUntil;
using kestro::widgets::SendIdleToShownWindows;
using kestro::widgets::TakeQuietWake;

namespace {

// A window that asks for idle events and counts them; it may ask for more idle time.
class IdleCounter : public wxWindow
{
public:
    explicit IdleCounter(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20))
    {
        SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
        Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
            ++idles;
            if (wantMore)
                event.RequestMore();
        });
    }
    int idles = 0;
    bool wantMore = false;
};

class IdleRound : public testing::Test
{
protected:
    IdleRound() : mode(wxIdleEvent::GetMode()) { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }
    ~IdleRound() override
    {
        for (wxFrame* frame : {shownFrame, hiddenFrame})
            if (frame)
                frame->Destroy();
        wxIdleEvent::SetMode(mode);
    }
    const wxIdleMode mode;
    wxFrame* shownFrame = nullptr;
    wxFrame* hiddenFrame = nullptr;
};

// Shown windows get their idle events and can ask for more; a hidden panel's windows and a hidden
// frame's get none until shown.
TEST_F(IdleRound, GoesDownTheShownWindowsOnly)
{
    shownFrame = new wxFrame(nullptr, wxID_ANY, "shown", wxPoint(40, 40), wxSize(200, 150));
    auto* shownPanel = new wxPanel(shownFrame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    auto* hiddenPanel = new wxPanel(shownFrame, wxID_ANY, wxPoint(100, 0), wxSize(100, 100));
    auto* inShown = new IdleCounter(shownPanel);
    auto* inHidden = new IdleCounter(hiddenPanel);
    hiddenPanel->Hide();
    hiddenFrame = new wxFrame(nullptr, wxID_ANY, "hidden", wxPoint(40, 240), wxSize(200, 150));
    auto* inHiddenFrame = new IdleCounter(hiddenFrame);
    shownFrame->Show();
    ASSERT_TRUE(PumpUntil([&] { return shownFrame->IsShownOnScreen(); }));

    const int before[] = {inShown->idles, inHidden->idles, inHiddenFrame->idles};
    EXPECT_FALSE(SendIdleToShownWindows());
    EXPECT_EQ(inShown->idles, before[0] + 1);
    EXPECT_EQ(inHidden->idles, before[1]) << "inside a hidden panel";
    EXPECT_EQ(inHiddenFrame->idles, before[2]) << "inside a hidden frame";

    inShown->wantMore = true;
    EXPECT_TRUE(SendIdleToShownWindows()) << "a window asks for more idle time";
    inShown->wantMore = false;

    hiddenPanel->Show();
    hiddenFrame->Show();
    const int hiddenBefore = inHidden->idles;
    const int hiddenFrameBefore = inHiddenFrame->idles;
    SendIdleToShownWindows();
    EXPECT_EQ(inHidden->idles, hiddenBefore + 1) << "once the panel is shown";
    EXPECT_EQ(inHiddenFrame->idles, hiddenFrameBefore + 1) << "once the frame is shown";
}

// A wake-up is quiet when every event handled since the last look was declared quiet by its
// handler (one declaration an event) and nothing came from the display; a wake-up with no event
// at all is not known to be quiet.
TEST(QuietWake, EveryEventDeclaredQuietAndNothingFromTheDisplay)
{
    kestro::widgets::WatchForQuietWakes();
    // 'q' an event whose handler declares it quiet, 'Q' one that declares it twice, 'b' one that
    // does not, 'o' a declaration outside any event, 'd' an event from the display for a widget.
    wxEvtHandler handler;
    int declarations = 0;
    handler.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        for (int i = 0; i < declarations; ++i)
            kestro::widgets::DeclareQuietEvent();
    });
    GtkWidget* label = gtk_label_new("x");
    g_object_ref_sink(label);
    struct Case {
        const char* wake;
        bool quiet;
    } cases[] = {
        {"q", true}, {"qqq", true}, {"Q", true},   {"qb", false}, {"bq", false}, {"b", false},
        {"", false}, {"Qb", false}, {"ob", false}, {"o", false},  {"qd", false}, {"d", false},
    };
    for (const Case& c : cases) {
        TakeQuietWake();
        for (const char* step = c.wake; *step; ++step) {
            if (*step == 'o') {
                kestro::widgets::DeclareQuietEvent();
            } else if (*step == 'd') {
                GdkEvent* property = gdk_event_new(GDK_PROPERTY_NOTIFY);
                gboolean handled = FALSE;
                g_signal_emit_by_name(label, "event", property, &handled);
                gdk_event_free(property);
            } else {
                declarations = *step == 'q' ? 1 : *step == 'Q' ? 2 : 0;
                wxCommandEvent event(wxEVT_BUTTON);
                handler.ProcessEvent(event);
            }
        }
        EXPECT_EQ(TakeQuietWake(), c.quiet) << "'" << c.wake << "'";
    }
    // The look starts the count again; without the watch no wake-up is quiet.
    declarations = 1;
    wxCommandEvent event(wxEVT_BUTTON);
    handler.ProcessEvent(event);
    EXPECT_TRUE(TakeQuietWake());
    EXPECT_FALSE(TakeQuietWake());
    kestro::widgets::StopWatchingForQuietWakes();
    handler.ProcessEvent(event);
    EXPECT_FALSE(TakeQuietWake());
    g_object_unref(label);
}

} // namespace
