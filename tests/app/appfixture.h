// The application's objects for a window test: a settings object on a private preferences file,
// the English texts, the application object's model objects and a main window that records what
// its menu commands reach and what it would send, instead of opening dialogs or a connection.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filename.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/clientframe.h"
#include "app/core.h"
#include "localserver/localserver.h"
#include "model/game.h"
#include "model/user.h"
#include "platform/sound.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "support/guitest.h"

namespace apptest {

// The fields of one message the main window wrote: sequence, code, then the body's fields.
inline std::vector<wxString> Fields(const wxString& message)
{
    wxString text = message;
    text.Replace(wxString(wxUniChar(6)), wxString());
    std::vector<wxString> fields;
    wxString field;
    for (wxUniChar c : text) {
        if (c == wxUniChar(2)) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

class RecordingFrame : public ClientFrame
{
public:
    std::vector<wxString> actions;
    std::vector<wxString> sent;
    std::vector<wxString> questions;
    // Answers of ShowMessage and ShowLeaveTableWarning, in order; when none is left: No and 0.
    std::vector<int> answers;
    std::vector<int> warningResults;
    bool warningDue = false;
    bool IsLeaveWarningDue() const override { return warningDue; }
    // Also write the messages to the real connection.
    bool forward = false;

    bool SendToServer(const wxString& text, bool first) override
    {
        sent.push_back(text);
        return forward ? ClientFrame::SendToServer(text, first) : true;
    }
    // The codes of the messages sent so far.
    std::vector<long> SentCodes() const
    {
        std::vector<long> codes;
        for (const wxString& message : sent) {
            long code = -1;
            const auto fields = Fields(message);
            if (fields.size() > 1)
                fields[1].ToLong(&code);
            codes.push_back(code);
        }
        return codes;
    }
    int ShowMessage(const wxString& text, const wxString&, int, int) override
    {
        questions.push_back(text);
        if (answers.empty())
            return 8;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    int ShowLeaveTableWarning() override
    {
        actions.push_back("LeaveTableWarning");
        if (warningResults.empty())
            return 0;
        const int result = warningResults.front();
        warningResults.erase(warningResults.begin());
        return result;
    }

    void ShowOptionsDialog() override { actions.push_back("ShowOptionsDialog"); }
    void ShowAboutDialog() override { actions.push_back("ShowAboutDialog"); }
    void ShowLoginDialog() override { actions.push_back("ShowLoginDialog"); }
    bool LeaveClub() override
    {
        actions.push_back("LeaveClub");
        return true;
    }
    void ShowServeTableDialog() override { actions.push_back("ShowServeTableDialog"); }
    void ShowTransferTableDialog() override { actions.push_back("ShowTransferTableDialog"); }
    void ShowRemoveUserDialog() override { actions.push_back("ShowRemoveUserDialog"); }
    void ShowCreateLinkedTableDialog() override { actions.push_back("ShowCreateLinkedTableDialog"); }
    void ShowCommentatorDialog(bool set) override
    {
        actions.push_back(set ? "ShowCommentatorDialog(true)" : "ShowCommentatorDialog(false)");
    }
    void ShowSelectCourseDialog() override { actions.push_back("ShowSelectCourseDialog"); }
    void ShowVugraphOperatorFrame(bool show) override
    {
        actions.push_back(show ? "ShowVugraphOperatorFrame(true)" : "ShowVugraphOperatorFrame(false)");
    }
    void ShowJoinTableDialog(const wxString& name) override { actions.push_back("ShowJoinTableDialog(" + name + ")"); }
    bool JoinTable(int id) override
    {
        actions.push_back(wxString::Format("JoinTable(%d)", id));
        return true;
    }
    bool Sit(const Chair& chair) override
    {
        actions.push_back(wxString::Format("Sit(%d)", int(chair)));
        return true;
    }
    void OfferClaim() override { actions.push_back("OfferClaim"); }
    void ShowReviewBidding(bool on) override { actions.push_back(wxString::Format("ShowReviewBidding(%d)", on)); }
    void DockBidding(bool on) override { actions.push_back(wxString::Format("DockBidding(%d)", on)); }
    void ShowPreviousTrick(bool on) override { actions.push_back(wxString::Format("ShowPreviousTrick(%d)", on)); }
    void SetReviewTricks(bool on) override { actions.push_back(wxString::Format("SetReviewTricks(%d)", on)); }
    void DockTricks(bool on) override { actions.push_back(wxString::Format("DockTricks(%d)", on)); }
    void ShowPlayedCards(bool on) override { actions.push_back(wxString::Format("ShowPlayedCards(%d)", on)); }
    void ShowTables(bool show) override
    {
        actions.push_back(wxString::Format("ShowTables(%d)", show));
        ClientFrame::ShowTables(show);
    }
    void ShowViewPlayedGameDialog() override { actions.push_back("ShowViewPlayedGameDialog"); }
    void UpdateTournamentControls() override { actions.push_back("UpdateTournamentControls"); }
    void PlaySound(const wxString& path) override
    {
        actions.push_back("PlaySound");
        ClientFrame::PlaySound(path);
    }

    bool HasAction(const wxString& action) const
    {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    }
};

// The recording main window with the program's own message boxes, for tests of the server's boxes.
class BoxFrame : public RecordingFrame
{
public:
    int ShowMessage(const wxString& text, const wxString& caption, int buttons, int defaults) override
    {
        return ClientFrame::ShowMessage(text, caption, buttons, defaults);
    }
    // No server box is open, waiting or on its way.
    bool BoxesDone() const { return !serverBoxes.IsOpen() && serverBoxes.Waiting() == 0 && !serverBoxDue; }
};

// A private folder removed at the end.
class TempDir
{
public:
    TempDir()
    {
        char pattern[] = "/tmp/kestro-app-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? made : "";
    }
    ~TempDir()
    {
        if (!path.empty())
            wxFileName::Rmdir(wxString::FromUTF8(path), wxPATH_RMDIR_RECURSIVE);
    }
    wxString File(const std::string& name) const { return wxString::FromUTF8(path + "/" + name); }
    std::string path;
};

// The settings, texts and the application object's objects, installed as the program's, and a
// recording main window made by MakeFrame.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = new CConfig(dir.File("Kestrovane.conf"), 1600, nullptr);
        config->ClubTS = 1;
        config->ClubNL = 0;
        config->Language = 1;
        oldConfig = SetConfig(config);
        texts = new StringTable(1, 1);
        oldTexts = SetStringTable(texts);
        fonts = new Fonts();
        oldFonts = SetFonts(fonts);
        // A second application object must not become the toolkit's running one.
        wxAppConsole* running = wxAppConsole::GetInstance();
        core = new Core();
        wxAppConsole::SetInstance(running);
        core->CreateObjects();
    }

    void TearDown() override
    {
        DestroyFrame();
        core->DeleteObjects();
        DeleteCore();
        // The application object deleted the font service in its shut-down order.
        SetFonts(oldFonts);
        SetStringTable(oldTexts);
        delete texts;
        SetConfig(oldConfig);
        delete config;
    }

    // Deleting an application object clears the toolkit's running one: it is put back.
    void DeleteCore()
    {
        wxAppConsole* running = wxAppConsole::GetInstance();
        delete core;
        core = nullptr;
        wxAppConsole::SetInstance(running);
    }

    RecordingFrame* MakeFrame(bool forward = false) { return StartFrame(new RecordingFrame(), forward); }

    // Installs made as the program's main window, then lays it out, shows and starts it.
    template <class Frame> Frame* StartFrame(Frame* made, bool forward)
    {
        frame = made;
        frame->forward = forward;
        g_clientFrame = frame;
        frame->CreateLayout();
        frame->Show();
        frame->Start();
        kestro::test::Pump(50);
        return made;
    }

    void DestroyFrame()
    {
        if (!frame)
            return;
        wxWeakRef<wxWindow> alive(frame);
        if (!frame->IsShutDown())
            frame->Shutdown();
        kestro::test::PumpUntil([&] { return !alive; }, 3000);
        frame = nullptr;
    }

    // The frame is gone once Shutdown ran and the toolkit deleted it.
    bool FrameGone()
    {
        wxWeakRef<wxWindow> alive(frame);
        kestro::test::PumpUntil([&] { return !alive; }, 3000);
        if (!alive) {
            frame = nullptr;
            return true;
        }
        return false;
    }

    TempDir dir;
    CConfig* config = nullptr;
    CConfig* oldConfig = nullptr;
    StringTable* texts = nullptr;
    StringTable* oldTexts = nullptr;
    Fonts* fonts = nullptr;
    Fonts* oldFonts = nullptr;
    Core* core = nullptr;
    RecordingFrame* frame = nullptr;
};

// A round trip to the server: a connection test sent as a command that awaits its reply, then the
// event loop until the acknowledgement is in. Every command sent before has reached the server by
// then, and every message the server sent before the acknowledgement has been handled: a check
// that the program sent, or was sent, nothing comes after this. False when no acknowledgement came.
inline bool RoundTrip(ClientFrame& frame)
{
    if (!kestro::test::PumpUntil([&] { return !frame.IsBusy(); }, 5000) || !g_serverCommand ||
        !g_serverCommand->ExpectReply())
        return false;
    g_serverCommand->ConnectionTest(false, 0);
    return kestro::test::PumpUntil([&] { return !frame.IsBusy(); }, 5000);
}

// AppTest with the local server; StartServer points the settings at it. It stops after the frame
// is gone.
class ServerAppTest : public AppTest
{
protected:
    void TearDown() override
    {
        AppTest::TearDown();
        server.Stop();
    }
    // Starts the server on a free port (with the options set before) and points the settings at it.
    bool StartServer()
    {
        if (!server.Start(0))
            return false;
        config->ServerHost0 = "127.0.0.1";
        config->ServerPort = server.Port();
        return true;
    }
    localserver::LocalServer server;
};

// A recording sound player, the program's while it lives; the one before is put back after.
struct ScopedSound : RecordingSoundPlayer {
    ScopedSound() { old = SetSoundPlayer(this); }
    ~ScopedSound() { SetSoundPlayer(old); }
    SoundPlayer* old = nullptr;
};

} // namespace apptest
