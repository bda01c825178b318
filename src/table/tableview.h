#pragma once
// What the table controller asks of the table panel. TablePanel implements it for both layouts;
// tests use a recording fake.
#include <wx/string.h>

#include "model/bid.h"
#include "model/card.h"
#include "model/chair.h"

class Tournament;
class User;

class TableView
{
public:
    virtual ~TableView();

    // A new current board: hands, play area, auction and trick lists from the model.
    virtual void SetBoard() = 0;
    virtual void ClearBoard() = 0;
    // Redraws hands and play area from the model (a pending card returns to its hand).
    virtual void RefreshBoard() = 0;
    virtual void RefreshAll() = 0;
    virtual void RefreshInfo() = 0;
    virtual void AddBid(const Bid& call) = 0;
    virtual void AddCard(const Card& card, const Chair& chair) = 0;
    virtual void AddPendingCard(const Card& card, const Chair& chair) = 0;
    virtual void SetHandVisible(const Chair& chair, bool visible) = 0;
    // The hand of that chair reloads its cards from the board.
    virtual void ReloadHand(const Chair& chair) = 0;
    virtual void ShowHand(const Chair& chair, const Card* cards) = 0;
    virtual void ArrangeChairs() = 0;
    virtual void UpdateControls() = 0;
    virtual void UpdateFontsAndSizes() = 0;
    virtual void Reset() = 0;
    virtual void SetPlayer(User* user, const Chair& chair) = 0;
    virtual void RemovePlayer(User* user) = 0;
    virtual void ClearPlayers() = 0;
    // The player's name shown by a chair's hand panel; "" outside 0 to 3.
    virtual wxString GetPlayerName(const Chair& chair) const = 0;
    virtual User* GetPlayer(const Chair& chair) const = 0;
    virtual bool IsShowingPreviousTrick() const = 0;
    virtual void ShowQuickMenu(bool show) = 0;

    // ---- reviewing the auction and the tricks, the round clock (the main window's reactions) ----
    // Shows or hides the auction; false when it did not (the auction is not hidden while it runs).
    virtual bool ShowBidding(bool) { return false; }
    virtual void ShowTricks(bool) {}
    // Swaps the floating trick list for the docked one (true) or back, when the one to leave shows.
    virtual void DockTricks(bool) {}
    // The score panel's round clock: more than 0 shows and counts down, 0 or less stops it.
    virtual void StartRoundTimer(int) {}
    virtual void SetTournamentMode(bool) {}
    // The score panel: the table's running score in the order of CMD_TABLE_SCORE (a first value
    // below 0 shows the stored values again), its reset, and the current tournament.
    virtual void SetTableScore(int, int, int, int, int) {}
    virtual void ResetScore() {}
    virtual void UpdateCompetition(const Tournament&) {}
};

// What the table controller asks of the main window and the floating bidding box. The main window
// implements it; tests use a recording fake.
class TableHost
{
public:
    virtual ~TableHost();

    // BiddingBoxFrame::Update with these values, then the box shown and raised, the main window
    // raised and the chat input focused.
    virtual void OpenBiddingBox(const Bid& preselected, const Bid& contract, bool canDouble, bool canRedouble,
                                bool explanationRequired) = 0;
    virtual void HideBiddingBox() = 0;
    // Makes the bidding box, hidden, if it is not there yet (ahead of its first turn to call).
    virtual void PrepareBiddingBox() {}
    virtual bool IsBiddingBoxShown() const = 0;
    virtual void UpdateBiddingBoxSize() = 0;
    // ClientFrame::RequestAttention.
    virtual void RequestAttention(bool sound) = 0;
    // ClientFrame::ShowReviewBidding.
    virtual void ShowReviewBidding(bool show) = 0;

    // What the table panel asks of the main window on a click or from its popup menu.
    // ClientFrame::ShowPreviousTrick.
    virtual void ShowPreviousTrick(bool) {}
    // ClientFrame::Sit.
    virtual void Sit(int) {}
    // ClientFrame::FocusOnChat.
    virtual void FocusOnChat() {}
    // ClientFrame::OfferClaim.
    virtual void OfferClaim() {}
    // ---- keyboard play ----
    // The program runs with -debug (the table panel writes its size on itself).
    virtual bool IsDebug() const { return false; }
    // ClientFrame::DisplayNotice.
    virtual void DisplayNotice(const wxString&) {}
};
