#pragma once
// What the bidding windows reach of the main window and the application object: the auction's
// menu items, the chat input's focus, the main frame itself and the one game. The main window
// installs itself at start-up; tests install a recording fake.
#include <wx/gdicmn.h>

#include <vector>

class Game;
class wxTopLevelWindow;

class BiddingMainWindow
{
public:
    virtual ~BiddingMainWindow();
    // ClientFrame::ShowReviewBidding: shows or hides the auction grid and sets its menu check mark.
    virtual void ShowReviewBidding(bool show) = 0;
    // ClientFrame::DockBidding: docks or floats the auction grid, stores the choice, sets the mark.
    virtual void DockBidding(bool dock) = 0;
    // ClientFrame::FocusOnChat: the keyboard focus to the chat input line.
    virtual void FocusOnChat() = 0;
    // The main window (position, size, icons, minimised state); may be null.
    virtual wxTopLevelWindow* GetMainFrame() = 0;
    // The application's one game; may be null.
    virtual Game* GetGame() = 0;
    // The parts of the main window the bidding box leaves uncovered, on the screen: the menu bar,
    // the member's own hand, the chat line and its To: box. None by default.
    virtual std::vector<wxRect> AreasBiddingBoxLeavesClear() { return {}; }
};

// Installs (or clears with null) the main window's services and returns the ones before.
BiddingMainWindow* SetBiddingMainWindow(BiddingMainWindow* window);
BiddingMainWindow* GetBiddingMainWindow();
