// Top-level windows as the desktop sees them: asking for attention.
#include <gtest/gtest.h>

#include <wx/evtloop.h>
#include <wx/frame.h>

#include "support/guitest.h"
#include "widgets/attention.h"

using kestro::test::PumpUntil;
using kestro::widgets::IsAskingForAttention;
using kestro::widgets::RequestAttention;

namespace {

// The request comes from handlers that run outside any running event loop (a timer's or a server
// message's, as the window tests pump them) and must not run other events itself; the mark stays
// until the member comes to the window.
TEST(Attention, AMarkNeedsNoRunningLoopAndGoesWhenTheMemberComesToTheWindow)
{
    auto *frame = new wxFrame(nullptr, wxID_ANY, "attention", wxPoint(50, 50), wxSize(200, 100));
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    ASSERT_EQ(wxEventLoopBase::GetActive(), nullptr);
    if (frame->IsActive())
        GTEST_SKIP() << "the frame is active on this display";

    bool otherEventRan = false;
    frame->CallAfter([&] { otherEventRan = true; });
    RequestAttention(frame);
    EXPECT_TRUE(IsAskingForAttention(frame));
    EXPECT_FALSE(otherEventRan);

    wxActivateEvent activated(wxEVT_ACTIVATE, true, frame->GetId());
    activated.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(activated);
    EXPECT_FALSE(IsAskingForAttention(frame));

    // A hidden window is not marked.
    frame->Hide();
    RequestAttention(frame);
    EXPECT_FALSE(IsAskingForAttention(frame));
    kestro::test::DestroyNow(frame);
}

} // namespace
