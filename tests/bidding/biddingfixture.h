// What the bidding window tests share: settings, texts, fonts, the own user, a recording main
// window, and a ServerCommand whose writes are recorded byte for byte.
#pragma once
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "bidding/biddingmainwindow.h"
#include "model/game.h"
#include "model/gameobserver.h"
#include "model/modelapplication.h"
#include "model/table.h"
#include "model/user.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "settingsui/fonts.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"

namespace kestro::test {

// A main window as the bidding windows see it: a real frame, the game, and what was asked of it.
class FakeBiddingMainWindow : public BiddingMainWindow
{
public:
    explicit FakeBiddingMainWindow(Game* game) : game(game)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(200, 100), wxSize(900, 700));
        previous = SetBiddingMainWindow(this);
    }
    ~FakeBiddingMainWindow() override
    {
        SetBiddingMainWindow(previous);
        DestroyNow(frame);
    }
    void ShowReviewBidding(bool show) override
    {
        reviewShown.push_back(show);
        auctionItemChecked = show;
        if (onShowReviewBidding)
            onShowReviewBidding(show);
    }
    void DockBidding(bool dock) override { docked.push_back(dock); }
    void FocusOnChat() override { ++chatFocus; }
    wxTopLevelWindow* GetMainFrame() override { return frame; }
    Game* GetGame() override { return game; }

    wxFrame* frame = nullptr;
    Game* game;
    std::vector<bool> reviewShown;
    std::vector<bool> docked;
    bool auctionItemChecked = true;
    int chatFocus = 0;
    std::function<void(bool)> onShowReviewBidding;

private:
    BiddingMainWindow* previous = nullptr;
};

class BiddingTest : public ::testing::Test
{
protected:
    BiddingTest()
    {
        previousFonts = SetFonts(&fonts);
        core.user.loginName = "anna";
        core.user.seat = CHAIR_SOUTH;
        own.user.loginName = "anna";
        own.user.seat = CHAIR_SOUTH;
        table.host = "bob";
        frame.table = &table;
        previousCommand = SetServerCommand(&command);
    }
    ~BiddingTest() override
    {
        SetServerCommand(previousCommand);
        SetFonts(previousFonts);
    }

    // The messages written since the last call, as bytes.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const wxString& m : frame.sent)
            out.push_back(std::string(m.utf8_str()));
        frame.sent.clear();
        return out;
    }

    // A board with this dealer as the game's current one; every seat of it holds 13 cards.
    void StartBoard(const Chair& dealer)
    {
        ASSERT_TRUE(core.game.StartBoard(11, 1, 3, dealer, 1, "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu"));
    }

    ScopedConfig config;
    ScopedLanguage language{1};
    Fonts fonts;
    Fonts* previousFonts = nullptr;
    OwnUser own;
    FakeCore core;
    FakeFrame frame;
    Table table;
    ServerCommand command{core, frame};
    ServerCommand* previousCommand = nullptr;
    FakeBiddingMainWindow main{&core.game};
};

} // namespace kestro::test
