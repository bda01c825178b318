// What the stand-in server's tests share: messages written in a readable form, and a server of the
// test's own whose log the checks read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "localserver/localserver.h"
#include "localserver/rawclient.h"
#include "localserver/rawplayer.h"
#include "localserver/wire.h"

namespace servertest {

// A message in its wire form, written with '|' between the fields and '~' at its end.
inline std::string Msg(const std::string& readable)
{
    std::string out = readable;
    std::replace(out.begin(), out.end(), '|', '\x02');
    std::replace(out.begin(), out.end(), '~', '\x06');
    return out;
}

// Wire messages as the log shows them.
inline std::string Show(const std::string& raw)
{
    return localserver::LogText(raw);
}

// The log-in of a user with this name, as the program sends it.
inline std::string LogInMessage(const std::string& name)
{
    return Msg("1|9|" + name + "|pw|600020062|1|Linux|0a1b2c3d4e5f~");
}

class ServerTest : public ::testing::Test
{
protected:
    // Whether a line of the server's log has this part.
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : server.LogLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    localserver::LocalServer server;
};

// The club competition with quick matches, a player over a raw socket, and the server's log
// printed when a check fails.
class QuickMatchTest : public ServerTest
{
protected:
    void SetUp() override
    {
        localserver::ServerOptions options;
        options.seed = 5;
        options.activityId = 3; // the club competition
        options.activityType = ACTIVITY_COMPETITION;
        options.activityName = "Club competition";
        options.quickMatch = 2;
        server.SetOptions(options);
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& l : server.LogLines())
                std::printf("%s\n", l.c_str());
    }
    // Logs in (the log-in's answers are passed over up to the activity list, which ends them).
    void LogIn(RawPlayer& player, const std::string& name)
    {
        ASSERT_TRUE(player.LogIn(server.Port(), name));
        EXPECT_EQ(player.Until(63).code, 63) << "the activities after the log-in";
    }
    RawPlayer ann;
};

} // namespace servertest
