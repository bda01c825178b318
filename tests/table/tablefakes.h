// Recording fakes of the table panel and of the main window as the table controller sees them.
#pragma once
#include <string>
#include <vector>

#include "model/user.h"
#include "table/tableview.h"

namespace kestro::test {

// Lets controller code run without real windows by recording what it asks of the table panel and
// the main window. The panel fake writes board, card and hand calls as text lines into one log, in
// order of arrival, while seats, hand visibility and the quick menu hold just the latest state.
// The host fake keeps bidding boxes, attention requests and review switches in separate lists, so
// the order between those lists is lost. Seats are plain User pointers that the fake does not own;
// a test removes a user before that user dies, because GetPlayerName reads through the pointer.
class FakeTableView : public TableView
{
public:
    void SetBoard() override { log.push_back("SetBoard"); }
    void ClearBoard() override { log.push_back("ClearBoard"); }
    void RefreshBoard() override { log.push_back("RefreshBoard"); }
    void RefreshAll() override { log.push_back("RefreshAll"); }
    void RefreshInfo() override { log.push_back("RefreshInfo"); }
    void AddBid(const Bid& call) override { log.push_back("AddBid " + std::to_string(call.GetInternalCode())); }
    void AddCard(const Card& card, const Chair& chair) override
    {
        log.push_back("AddCard " + std::to_string(card.GetIndex()) + " " + std::to_string(int(chair)));
    }
    void AddPendingCard(const Card& card, const Chair& chair) override
    {
        log.push_back("AddPendingCard " + std::to_string(card.GetIndex()) + " " + std::to_string(int(chair)));
    }
    void SetHandVisible(const Chair& chair, bool shown) override { visible[chair] = shown; }
    void ReloadHand(const Chair& chair) override { log.push_back("ReloadHand " + std::to_string(int(chair))); }
    void ShowHand(const Chair&, const Card*) override { log.push_back("ShowHand"); }
    void ArrangeChairs() override { log.push_back("ArrangeChairs"); }
    void UpdateControls() override {}
    void UpdateFontsAndSizes() override {}
    void Reset() override { log.push_back("Reset"); }
    void SetPlayer(User* user, const Chair& chair) override { players[chair] = user; }
    // Seats are matched by address, so a user placed at two chairs leaves both, and an unknown
    // user changes nothing.
    void RemovePlayer(User* user) override
    {
        for (User*& p : players)
            if (p == user)
                p = nullptr;
    }
    void ClearPlayers() override
    {
        for (User*& p : players)
            p = nullptr;
    }
    wxString GetPlayerName(const Chair& chair) const override
    {
        // The isPlayer test has to come first, as it guards the index into the four seats; an
        // empty seat gives an empty name.
        return chair.isPlayer() && players[chair] ? players[chair]->loginName : wxString();
    }
    User* GetPlayer(const Chair& chair) const override { return chair.isPlayer() ? players[chair] : nullptr; }
    bool IsShowingPreviousTrick() const override { return false; }
    void ShowQuickMenu(bool show) override { quickMenu = show; }

    // Compares whole lines: "AddCard" does not find "AddCard 5 0", the arguments must be given
    // too.
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : log)
            if (l == line)
                return true;
        return false;
    }

    std::vector<std::string> log;
    bool visible[4] = {false, false, false, false};
    User* players[4] = {nullptr, nullptr, nullptr, nullptr};
    bool quickMenu = false;
};

class FakeTableHost : public TableHost
{
public:
    // Holds the calls as plain codes, so an entry stays comparable after the Bid objects passed in
    // are gone.
    struct Box {
        int preselected, contract;
        bool canDouble, canRedouble, explain;
    };
    void OpenBiddingBox(const Bid& preselected, const Bid& contract, bool canDouble, bool canRedouble,
                        bool explain) override
    {
        boxes.push_back({preselected.GetInternalCode(), contract.GetInternalCode(), canDouble, canRedouble, explain});
        boxShown = true;
    }
    void HideBiddingBox() override { boxShown = false; }
    bool IsBiddingBoxShown() const override { return boxShown; }
    void UpdateBiddingBoxSize() override {}
    void RequestAttention(bool sound) override { attention.push_back(sound); }
    void ShowReviewBidding(bool show) override { review.push_back(show); }

    std::vector<Box> boxes;
    bool boxShown = false;
    std::vector<bool> attention;
    std::vector<bool> review;
};

} // namespace kestro::test
