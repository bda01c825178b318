// What the tournament windows' tests share: the program's server command writing to a recording
// stand-in of the main window, a tournament host of the test's own, English texts, the own user,
// and the tournament the window shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/tournamenthost.h"
#include "model/tournament.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"

template <class Window, class Host> class TournamentWindowTest : public ::testing::Test
{
protected:
    TournamentWindowTest()
    {
        previousCommand = SetServerCommand(&command);
        previousHost = SetTournamentHost(&host);
    }
    ~TournamentWindowTest() override
    {
        if (frame)
            kestro::test::DestroyNow(frame);
        SetTournamentHost(previousHost);
        SetServerCommand(previousCommand);
    }

    // The commands sent since the last call, as "code|field|field"; the wait for a reply is over.
    std::vector<std::string> TakeSent()
    {
        std::vector<std::string> out = TakeSentCommands(fakeFrame.sent);
        command.ClearExpectedReply();
        fakeFrame.busy = false;
        return out;
    }

    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage english{1};
    kestro::test::OwnUser me;
    FakeLog log;
    FakeCore core;
    FakeFrame fakeFrame;
    ServerCommand command{core, fakeFrame};
    ServerCommand* previousCommand = nullptr;
    Host host;
    TournamentHost* previousHost = nullptr;
    Tournament tournament;
    Window* frame = nullptr;
};
