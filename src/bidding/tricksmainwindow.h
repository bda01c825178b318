#pragma once
// What the trick lists reach of the main window: the docking choice, the review-tricks option and
// the chat input's focus. The main window installs itself at start-up; tests install a recording
// fake.
class TricksMainWindow
{
public:
    virtual ~TricksMainWindow();
    // ClientFrame::DockTricks: docks or floats the trick list, stores the choice, sets the mark.
    virtual void DockTricks(bool dock) = 0;
    // ClientFrame::SetReviewTricksChecked: the review-tricks option on or off (hides or shows).
    virtual void SetReviewTricksChecked(bool on) = 0;
    // ClientFrame::FocusOnChat: the keyboard focus to the chat input line.
    virtual void FocusOnChat() = 0;
};

// Installs (or clears with null) the main window's services and returns the ones before.
TricksMainWindow* SetTricksMainWindow(TricksMainWindow* window);
TricksMainWindow* GetTricksMainWindow();
