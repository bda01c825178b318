// The debug window with the protocol lines of a log-in, and the test claim of the debug mode.
#include "appfixture.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/debugframe.h"
#include "app/menuids.h"
#include "bidding/claimdialog.h"
#include "localserver/localserver.h"
#include "protocol/messages.h"

namespace {

using apptest::AppTest;

class DebugWindow : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        config->ServerHost0 = "127.0.0.1";
        config->ServerPort = 1;
    }
    // The debug mode as -debug starts it: the flag, the main window's layout, the hidden debug
    // window, then the main window shown and started (it connects at once with an account).
    DebugFrame* StartDebugMode()
    {
        core->SetDebug(true);
        frame = new apptest::RecordingFrame();
        frame->forward = true;
        g_clientFrame = frame;
        frame->CreateLayout();
        auto* debug = new DebugFrame(frame, 10008, "Debug", wxDefaultPosition, wxSize(400, 300),
                                     wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                         wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
        core->SetDebugFrame(debug);
        frame->Show();
        frame->Start();
        kestro::test::Pump(50);
        return debug;
    }
    wxString Log() const { return core->GetDebugFrame() ? core->GetDebugFrame()->GetText()->GetValue() : wxString(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(DebugWindow, KeepsItsLinesWhileHiddenAndNeverKeepsTheProgramRunning)
{
    DebugFrame* debug = StartDebugMode();
    EXPECT_FALSE(debug->IsShown());
    EXPECT_EQ(debug->GetName(), "DebugFrame");
    EXPECT_TRUE(debug->GetText()->GetValue().empty());
    EXPECT_FALSE(debug->ShouldPreventAppExit());

    core->Print("first\x02line");
    Command(ID_DEBUG_LOG);
    EXPECT_TRUE(debug->IsShown());
    kestro::test::Pump(300); // mapped on the display
    // The user's close only hides it; lines printed meanwhile are there when it is shown again.
    debug->Close();
    ASSERT_TRUE(kestro::test::RunQueued());
    ASSERT_EQ(core->GetDebugFrame(), debug);
    EXPECT_FALSE(debug->IsShown());
    core->Print("second");
    Command(ID_DEBUG_LOG);
    EXPECT_TRUE(debug->IsShown());
    EXPECT_EQ(debug->GetText()->GetValue(), "first|line\nsecond\n");

    // Once the window is gone (with the main window at the end), printing no longer reaches it.
    kestro::test::DestroyNow(debug);
    EXPECT_EQ(core->GetDebugFrame(), nullptr);
    core->Print("after");
}

// Every protocol line in and out reaches the window; the password of CMD_LOGIN never does.
TEST_F(DebugWindow, ShowsTheProtocolLinesOfALogInWithThePasswordMasked)
{
    localserver::LocalServer server;
    ASSERT_TRUE(server.Start(0));
    config->ServerPort = server.Port();
    const wxString password = "Pw-7f3k9Zq";
    config->SetCommandLineAccount(Account("debugger", password, 0));
    DebugFrame* debug = StartDebugMode();
    ASSERT_TRUE(kestro::test::PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000));
    ASSERT_TRUE(kestro::test::PumpUntil([&] { return Log().Contains("R CMD_"); }, 5000));

    const auto logins = server.FramesWithCode(CMD_LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    ASSERT_GE(logins[0].fields.size(), 2u);
    EXPECT_EQ(wxString::FromUTF8(logins[0].fields[1]), password); // it does travel to the server
    const wxString log = Log();
    EXPECT_TRUE(log.Contains("S CMD_LOGIN: |")) << log;
    EXPECT_TRUE(log.Contains("|debugger|********|")) << log;
    EXPECT_FALSE(log.Contains(password)) << log;

    Command(ID_DEBUG_LOG);
    EXPECT_TRUE(debug->IsShown());
    kestro::test::Pump(200);
    kestro::test::SaveScreenshot(debug, "debug_window");

    frame->Close();
    EXPECT_TRUE(FrameGone());
    EXPECT_EQ(core->GetDebugFrame(), nullptr);
    server.Stop();
}

// A log longer than the window, at heights that are no whole number of lines: the text stands off
// the window's left and right edges, and the newest lines show with the top line whole (not cut by
// the window's top edge).
TEST_F(DebugWindow, TheTextStandsOffTheEdgesAndItsTopLineIsWhole)
{
    DebugFrame* debug = StartDebugMode();
    for (int i = 0; i < 80; ++i)
        core->Print(wxString::Format("R CMD_%02d: 1|2|3", i));
    Command(ID_DEBUG_LOG);
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(debug));
    wxTextCtrl* text = debug->GetText();
    const int margin = 4;
    for (int height : {260, 263, 267, 271, 276, 280}) {
        SCOPED_TRACE(height);
        debug->SetClientSize(400, height);
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return debug->GetClientSize() == wxSize(400, height); }));
        ASSERT_TRUE(kestro::test::RunQueued());
        kestro::test::Pump(100);
        const wxRect area(debug->ScreenToClient(text->GetScreenPosition()), text->GetSize());
        EXPECT_LE(area.GetRight(), debug->GetClientSize().x - 1 - margin) << "no right margin";
        long top = -1;
        ASSERT_NE(text->HitTest(wxPoint(0, 0), &top), wxTE_HT_UNKNOWN);
        const wxPoint first = text->PositionToCoords(top);
        EXPECT_GE(first.y, 0) << "the top line is cut";
        EXPECT_GE(area.x + first.x, margin) << "no left margin";
        // The newest line is in view.
        long x = 0, newest = 0;
        ASSERT_TRUE(text->PositionToXY(text->GetLastPosition(), &x, &newest));
        const wxPoint last = text->PositionToCoords(text->XYToPosition(0, newest - 1));
        EXPECT_GE(last.y, first.y);
        EXPECT_LE(last.y + (last.y - text->PositionToCoords(text->XYToPosition(0, newest - 2)).y), area.height)
            << "the newest line is cut";
    }
}

// The test claim is a local aid of the debug mode: only the Debug menu reaches it.
TEST_F(DebugWindow, TheTextKeepsItsNewestLinesWithinItsCap)
{
    DebugFrame* debug = StartDebugMode();
    // A 110 KB message comes in as one line cut short.
    core->Print("R CMD_CHAT: " + wxString('m', 110000));
    EXPECT_LT(Log().length(), Core::MAX_LINE_CHARS + 100);
    const int lines = DebugFrame::MAX_TEXT_CHARS / Core::MAX_LINE_CHARS * 2;
    for (int i = 0; i < lines; ++i)
        debug->AppendLine(wxString::Format("%05d ", i) + wxString('z', Core::MAX_LINE_CHARS));
    EXPECT_LE(debug->GetText()->GetLastPosition(), DebugFrame::MAX_TEXT_CHARS + long(Core::MAX_LINE_CHARS) + 10);
    // The oldest lines went, whole lines stay.
    EXPECT_FALSE(Log().Contains("R CMD_CHAT"));
    EXPECT_FALSE(Log().Contains("00000 "));
    EXPECT_TRUE(Log().Left(6).Trim().IsNumber()) << Log().Left(20);
    EXPECT_TRUE(Log().Contains(wxString::Format("%05d ", lines - 1)));
}

TEST_F(DebugWindow, TestClaimOnlyInDebugMode)
{
    MakeFrame();
    frame->testClaimDelay = 20;
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_DEBUG_TEST_CLAIM), nullptr);
    Command(ID_DEBUG_TEST_CLAIM);
    frame->RunTestClaim();
    kestro::test::PumpPastTimers(frame->testClaimDelay);
    EXPECT_EQ(frame->GetClaimResponse(), nullptr);
    EXPECT_FALSE(frame->HasAction("PlaySound"));
}

TEST_F(DebugWindow, TestClaimOpensTheClaimResponseWindowWithTheSoundByPreference)
{
    StartDebugMode();
    frame->testClaimDelay = 20;
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_DEBUG_TEST_CLAIM);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), "Test Claim");

    for (bool beep : {true, false}) {
        SCOPED_TRACE(beep);
        config->Beep1 = beep;
        frame->actions.clear();
        ClaimResponseFrame* before = frame->GetClaimResponse();
        Command(ID_DEBUG_TEST_CLAIM);
        // Nothing at once: the wait runs on the event loop.
        EXPECT_EQ(frame->GetClaimResponse(), before);
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return frame->GetClaimResponse() != before; }));
        ClaimResponseFrame* claim = frame->GetClaimResponse();
        EXPECT_EQ(claim->GetParent(), frame);
        EXPECT_EQ(claim->GetClaimId(), 1);
        EXPECT_EQ(claim->GetClaimText(), "Test Claim");
        EXPECT_TRUE(claim->IsShown());
        EXPECT_EQ(frame->HasAction("PlaySound"), beep);
    }

    // Closing the window forgets it.
    wxWeakRef<wxWindow> alive(frame->GetClaimResponse());
    frame->GetClaimResponse()->Close();
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !alive; }));
    EXPECT_EQ(frame->GetClaimResponse(), nullptr);

    // A main window that goes during the wait is left alone.
    Command(ID_DEBUG_TEST_CLAIM);
    frame->Close();
    EXPECT_TRUE(FrameGone());
    kestro::test::Pump(100);
}

} // namespace
