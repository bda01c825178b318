// A server request over the recording fakes, fed one message at a time in readable form, with
// the settings and texts installed as the program has them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "fakes.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/stringtable.h"

// Records the question about a player who left early.
class FakeOpinion : public UserLeaveOpinionHandler
{
public:
    explicit FakeOpinion(std::vector<std::string>& log) : m_log(log) {}
    void AskOpinion(int requestId, const wxString& name, Chair seat, int a, int b) override
    {
        m_log.push_back(Call("AskOpinion", {Num(requestId), name, Num(seat.value), Num(a), Num(b)}));
    }

private:
    std::vector<std::string>& m_log;
};

class IncomingTest : public ::testing::Test
{
protected:
    IncomingTest()
    {
        configPath = wxFileName::CreateTempFileName("kestro-incoming");
        config.reset(new CConfig(configPath));
        config->MaxLevel[1] = 5;
        config->MaxLevel[2] = 12;
        config->Language = 1;
        config->WebBase = "https://club.example/";
        config->CurrentActivity.id = 7;
        config->CurrentActivity.type = ACTIVITY_COMPETITION;
        previousConfig = SetConfig(config.get());
        previousTexts = SetStringTable(&texts);
        previousSink = SetSystemMessageSink(&command);
        g_serverCommand = &command;

        core.user.loginName = "anna";
        core.user.locationState = LOCATION_TABLE_HOST;
        core.user.seat = 2;
        table.id = 345;
        table.host = "bob";
        table.scoring = 1;
        table.levelFrom = 3;
        table.levelTo = 4;
        frame.table = &table;
    }
    ~IncomingTest() override
    {
        g_serverCommand = nullptr;
        SetSystemMessageSink(previousSink);
        SetStringTable(previousTexts);
        SetConfig(previousConfig);
        config.reset();
        wxRemoveFile(configPath);
    }

    // Turns "19|8|bert" into a server message: '|' is the field separator (byte 2), '#' the record
    // separator (byte 3); the end byte is added.
    static std::string Wire(const std::string& readable)
    {
        std::string bytes;
        for (char c : readable)
            bytes += c == '|' ? '\x02' : c == '#' ? '\x03' : c;
        return bytes + '\x06';
    }

    // Cuts the message out and dispatches it, as the receive loop does.
    void Receive(const std::string& readable)
    {
        const std::string bytes = Wire(readable);
        MessageTokenizer& t = request.GetTokenizer();
        ASSERT_EQ(t.Parse(bytes.data(), bytes.size()), bytes.size()) << readable;
        ASSERT_EQ(t.GetStatus(), 0u) << readable;
        request.Dispatch();
    }

    // Receives the message and returns what the windows were told, then forgets it.
    std::vector<std::string> Reactions(const std::string& readable)
    {
        frame.log.clear();
        Receive(readable);
        std::vector<std::string> out;
        out.swap(frame.log);
        return out;
    }

    // A notice as the fake records it: the key's text and the arguments.
    std::string N(const char* key, std::vector<wxString> args = {}) const
    {
        args.insert(args.begin(), texts.Translate(key));
        return Call("Message5", args);
    }

    // The texts sent to the server since the last call (error reports among them).
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const wxString& m : frame.sent)
            out.push_back(Bytes(m));
        frame.sent.clear();
        return out;
    }
    bool SentContains(const std::string& part)
    {
        for (const std::string& s : Sent())
            if (s.find(part) != std::string::npos)
                return true;
        return false;
    }

    wxString configPath;
    std::unique_ptr<CConfig> config;
    CConfig* previousConfig = nullptr;
    StringTable texts{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    StringTable* previousTexts = nullptr;
    SystemMessageSink* previousSink = nullptr;
    FakeLog log;
    FakeCore core;
    FakeFrame frame;
    Table table;
    ServerCommand command{core, frame};
    ServerRequest request{core, frame, new FakeOpinion(frame.log)};
};
