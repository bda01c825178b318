#pragma once
// The lobby page of the main window with its activity front panel.
#include <wx/panel.h>
#include <wx/timer.h>

#include "model/carousel.h"

class Activity;
class wxStaticText;

class ActivityFrontPanel : public wxPanel
{
public:
    ActivityFrontPanel(wxWindow* parent, wxWindowID id = wxID_ANY);
    void SetTitle(const wxString& text);
    // Shown only when not empty.
    void SetInfo(const wxString& text);
    // Below 1 hides the clock and stops it; otherwise counts down from seconds beside the label.
    void StartCountdown(int seconds, const wxString& label);
    int GetRemainingSeconds() const;

private:
    void OnTimer(wxTimerEvent& event);
    void ShowClock();

    wxStaticText* title = nullptr;
    wxStaticText* info = nullptr;
    wxStaticText* clock = nullptr;
    wxTimer timer;
    wxString clockLabel;
    int countdownStart = 0;
    wxLongLong countdownStarted = 0;
};

class LobbyPanel : public wxPanel, public Carousel::Observer
{
public:
    LobbyPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~LobbyPanel() override;
    void SetCarousel(Carousel* carousel);
    void CarouselChanged(Carousel* carousel) override;
    // Fonts and colours of the front panels.
    void UpdatePanels();
    void SetActivity(const Activity& activity);

    ActivityFrontPanel* activityPanel = nullptr;

private:
    Carousel* carousel = nullptr;
};
