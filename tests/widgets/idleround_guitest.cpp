// The idle round after a wake-up: down the shown windows only.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include "support/guitest.h"
#include "widgets/idleround.h"

using kestro::test::PumpUntil;
using kestro::widgets::SendIdleToShownWindows;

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

} // namespace
