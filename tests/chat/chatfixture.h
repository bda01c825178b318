// What the chat window tests share: a recording main window, the own user, a ServerCommand whose
// frames are kept, fresh settings, English texts and the font service.
#pragma once
#include <gtest/gtest.h>

#include "chat/chathandler.h"
#include "chat/chatmainwindow.h"
#include "model/modelapplication.h"
#include "model/table.h"
#include "model/user.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"

#include <wx/frame.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace chattest {

// One message taken apart: code is the number in the second part, and fields are the parts after
// it. The part before the code is dropped.
struct Frame {
    int code = -1;
    std::vector<wxString> fields;
};

// The messages the ServerCommand wrote, cut into code and body fields.
inline std::vector<Frame> Frames(const FakeFrame& frame, int code = -1)
{
    // A message made of a head, byte 2, "19", byte 2, "ERROR: a" and byte 6 comes out as code 19
    // with the single field "ERROR: a".
    std::vector<Frame> out;
    for (const wxString& raw : frame.sent) {
        wxString text = raw;
        // Without this the end byte would stay on the last field, and comparisons with plain text
        // would fail.
        if (text.EndsWith(wxString(wxChar(6))))
            text.RemoveLast();
        // The escape character 0 switches escaping off, so a backslash in a chat text stays as it
        // is and cannot hide a separator.
        wxArrayString parts = wxSplit(text, wxChar(2), 0);
        // Text without a separator has no code. Skipping it keeps parts[1] in range.
        if (parts.size() < 2)
            continue;
        Frame f;
        f.code = wxAtoi(parts[1]);
        for (size_t i = 2; i < parts.size(); ++i)
            f.fields.push_back(parts[i]);
        // A negative code lets every message through. The order of sending is kept in both cases.
        if (code < 0 || f.code == code)
            out.push_back(f);
    }
    return out;
}

// One recorded line. Notices have no prefix, so theirs stays empty.
struct ChatLine {
    MessageModeEnum mode;
    wxString prefix;
    wxString text;
};

// Records what the chat windows ask of the main window.
class FakeMainWindow : public ChatMainWindow
{
public:
    // The object registers itself and keeps the window registered before, which the destructor
    // puts back, so nested ones must go in reverse order. previous is declared last, so the
    // recording members are already built at that moment.
    FakeMainWindow() : previous(SetChatMainWindow(this)) {}
    ~FakeMainWindow() override { SetChatMainWindow(previous); }

    wxWindow* GetMainWindow() override { return window; }
    ChatHandler* GetChatHandler() override { return handler; }
    bool IsDebug() const override { return debug; }
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1, const wxString& a2,
                        const wxString& a3, const wxString& a4, const wxString& a5) override
    {
        wxString copy = text;
        // The arguments are filled in before recording, so tests compare the finished notice.
        notices.push_back({mode, wxString(), ReplaceArgs(copy, a1, a2, a3, a4, a5)});
        if (forward)
            forward(mode, wxString(), notices.back().text);
    }
    void DisplayChatMessage(MessageModeEnum mode, const wxString& prefix, const wxString& text) override
    {
        lines.push_back({mode, prefix, text});
        if (forward)
            forward(mode, prefix, text);
    }
    void FocusOnChat() override { ++focusOnChat; }
    void ShowSymbolTest() override { ++symbolTests; }
    void ShowFrame(wxWindow* frame, bool show, bool raise) override
    {
        // Recorded even for a null frame or a request to hide. The raise flag is just noted, so
        // tests check it here and not by the stacking of real windows.
        shown.push_back({frame, raise});
        if (frame && show)
            frame->Show();
    }
    void PlaySound(const wxString& path) override { sounds.push_back(path); }
    void ShowJoinTableDialog(const wxString& place) override { joinDialogs.push_back(place); }
    void ShowIdentity(const wxString& name) override { identities.push_back(name); }
    bool ExecuteTypedCommand(const wxString& text) override
    {
        // Recorded whether or not it is accepted; acceptTyped alone decides the answer.
        typed.push_back(text);
        return acceptTyped;
    }
    wxString GetPlayerName(int chair) override { return chair >= 0 && chair < 4 ? players[chair] : wxString(); }
    const Table* FindTableByName(const wxString& name) override
    {
        // The pointer leads into the map and holds until that entry is removed.
        auto found = tables.find(name);
        return found == tables.end() ? nullptr : &found->second;
    }

    // Not owned here: ChatFixture creates the frame and destroys it.
    wxWindow* window = nullptr;
    ChatHandler* handler = nullptr;
    // Where the lines go on (the communication panel of a test), besides being recorded.
    std::function<void(MessageModeEnum, const wxString&, const wxString&)> forward;
    bool debug = false;
    bool acceptTyped = false;
    wxString players[4];
    std::map<wxString, Table> tables;
    std::vector<ChatLine> notices;
    std::vector<ChatLine> lines;
    // The window and whether it was to be raised, in the order of the requests.
    std::vector<std::pair<wxWindow*, bool>> shown;
    std::vector<wxString> sounds;
    std::vector<wxString> joinDialogs;
    std::vector<wxString> identities;
    std::vector<wxString> typed;
    int focusOnChat = 0;
    int symbolTests = 0;

private:
    ChatMainWindow* previous;
};

// Collects the error reports (Raise) through the debug log.
class ChatFixture : public testing::Test
{
protected:
    // command is given core and reactions, so both must stay declared before it: members are built
    // in the order of their declaration.
    ChatFixture() : language(1), command(core, reactions)
    {
        previousFonts = SetFonts(&fonts);
        previousCommand = g_serverCommand;
        g_serverCommand = &command;
        previousSink = SetSystemMessageSink(&command);
        // The tests count on this name: a line from "me" is the user's own echo.
        app.user.loginName = "me";
        app.user.locationState = LOCATION_LOBBY;
        main.window = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxPoint(0, 0), wxSize(900, 600));
        main.window->Show();
    }
    // The body runs before the members are destroyed, so the fakes still exist, and main is still
    // registered, while the frame and its children go.
    ~ChatFixture() override
    {
        g_serverCommand = previousCommand;
        SetSystemMessageSink(previousSink);
        SetFonts(previousFonts);
        if (main.window)
            kestro::test::DestroyNow(main.window);
    }

    std::vector<Frame> Sent(int code) const { return Frames(reactions, code); }
    // The error reports sent to the server's log.
    std::vector<wxString> Errors() const
    {
        std::vector<wxString> errors;
        // Code 19 also carries ordinary log entries, such as the opening of a private window, so
        // the start of the text tells errors apart.
        for (const Frame& f : Sent(19))
            if (!f.fields.empty() && f.fields[0].StartsWith("ERROR: "))
                errors.push_back(f.fields[0]);
        return errors;
    }

    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage language;
    Fonts fonts;
    kestro::test::OwnUser app;
    FakeLog log;
    FakeCore core;
    FakeFrame reactions;
    ServerCommand command;
    FakeMainWindow main;

private:
    Fonts* previousFonts = nullptr;
    ServerCommand* previousCommand = nullptr;
    SystemMessageSink* previousSink = nullptr;
};

// The bytes are read as UTF-8 whatever the locale, which the card suit symbols need.
inline wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

// A key-down event for the window, as the toolkit would deliver it; true when some handler
// consumed it.
inline bool KeyDown(wxWindow* window, int code, int modifiers = 0, wxChar unicode = 0)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    // An explicit character wins. Otherwise codes from 32 up to WXK_START stand for themselves:
    // 'Q' gives 'Q', while Tab (9) and Page Up give 0.
    event.m_uniChar = unicode ? unicode : (code < WXK_START && code >= 32 ? static_cast<wxChar>(code) : 0);
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetAltDown(modifiers & wxMOD_ALT);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetMetaDown(modifiers & wxMOD_META);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    // The handlers run before this returns, without the focus being needed. What they start may
    // still need the event loop.
    return window->GetEventHandler()->ProcessEvent(event);
}

// The character event that follows a key-down. Here the low codes keep their character, so Tab
// arrives as 9.
inline bool CharEvent(wxWindow* window, int code, int modifiers = 0)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = code;
    event.m_uniChar = code < WXK_START ? static_cast<wxChar>(code) : 0;
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetAltDown(modifiers & wxMOD_ALT);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    return window->GetEventHandler()->ProcessEvent(event);
}

} // namespace chattest
