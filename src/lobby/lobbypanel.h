// The lobby page of the main window: the activity front panel (title, information line with a
// countdown, the tournament and tables buttons) and below it the quick-match front panel, shown
// only while quick match is available.
#pragma once

#include <functional>
#include <wx/panel.h>
#include <wx/timer.h>

#include "model/activity.h"
#include "model/carousel.h"
#include "protocol/clock.h"

class ButtonPanel;
class LabelCtrl;
class wxBoxSizer;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticText;

class ActivityFrontPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(ActivityFrontPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_PANEL = 10257,
        ID_TOURNAMENT_BUTTON = 10212,
        ID_TABLES_BUTTON = 10000,
        ID_TIMER = 26776,
    };

    ActivityFrontPanel();
    ActivityFrontPanel(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~ActivityFrontPanel() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    void UpdateGUI();
    void LoadCaptions();
    // Both buttons at the size index's size, grown alike where a label would not fit.
    void FitButtons();

    void SetActivity(const Activity& activity);
    void SetTitle(const wxString& text);
    void SetInfo(const wxString& text);
    // Below 1 stops the countdown and hides the clock and the information line.
    void StartCountdown(int seconds, const wxString& caption);
    int GetRemainingSeconds() const;
    // At least the size the settings give (SetMinSize), and never less than the title, the
    // countdown and the buttons need: the page keeps the panel whole and in its middle.
    wxSize GetMinSize() const override;

    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnButton(wxCommandEvent& event);

    wxStaticText* m_title = nullptr;
    // The information line and the clock: null until a countdown or an information line first
    // comes (MakeCountdown).
    wxStaticText* m_info = nullptr;
    wxStaticText* m_clock = nullptr;
    // The buttons: null until an activity first shows one (MakeButtons).
    ButtonPanel* m_tournamentButton = nullptr;
    ButtonPanel* m_tablesButton = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    bool m_tournament = false;
    int m_countdown = 0;
    wxTimer* m_timer = nullptr;
    StopWatch m_stopWatch;
    // Layouts done by SetTitle (a title already shown needs none).
    int m_titleLayouts = 0;

private:
    // After the contents changed: the panel is laid out and the page places it again.
    void LayOutInPage(bool fit);
    // Makes the information line and the clock, hidden, when they are not there yet.
    void MakeCountdown();
    // Makes the tournament and tables buttons, hidden, when they are not there yet.
    void MakeButtons();
};

// The quick-match front panel of the lobby: what the quick match is, a link to its manual on the
// club's web site and the two register buttons. It keeps no quick-match state: the lobby shows it
// while the quick match is available.
class CarouselFrontPanel : public wxPanel
{
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_PANEL = 10261,
        ID_LINK = 10000,
        ID_WITHOUT_PARTNER = 10259,
        ID_WITH_PARTNER = 10260,
    };

    CarouselFrontPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    void UpdateGUI();
    void LoadCaptions();
    // The manual's address under the club's web base address.
    static wxString ManualAddress();
    // At least the size the settings give, and never less than the description and buttons need.
    wxSize GetMinSize() const override;
    // The description is measured for its height when the panel shows.
    bool Show(bool show = true) override;

    void OnRegister(wxCommandEvent& event);
    void OnLink(wxHyperlinkEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxStaticText* m_title = nullptr;
    LabelCtrl* m_description = nullptr;
    wxHyperlinkCtrl* m_link = nullptr;
    ButtonPanel* m_withPartner = nullptr;
    ButtonPanel* m_withoutPartner = nullptr;

private:
    // The description's height and the buttons' size for their texts.
    void FitContents();
    // The description's height for its text wrapped at its width: measured now when the panel is
    // shown, else when it next shows.
    void FitDescription();
    bool descriptionPending = false;
    bool creating = false;
};

class LobbyPanel : public wxPanel, public Carousel::Observer
{
    wxDECLARE_DYNAMIC_CLASS(LobbyPanel);

public:
    enum { ID_LOBBY_PANEL = 10173 };

    LobbyPanel();
    LobbyPanel(wxWindow* parent, wxWindowID id = ID_LOBBY_PANEL, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~LobbyPanel() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_LOBBY_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    void SetCarousel(Carousel* carousel);
    void CarouselChanged(Carousel* carousel) override;
    void SetActivity(const Activity& activity);
    void UpdatePanels();
    // The height the lobby's page needs, the quick-match panel counted also while it is hidden (it
    // comes when the club offers quick matches).
    int GetNeededHeight() const;
    // Called when the page's needed height may have changed (a panel shown or hidden, new texts).
    void SetOnNeedChanged(std::function<void()> handler) { onNeedChanged = std::move(handler); }

    ActivityFrontPanel* GetActivityPanel() const { return m_activityPanel; }
    CarouselFrontPanel* GetCarouselPanel() const { return m_carouselPanel; }

    wxBoxSizer* m_sizer = nullptr;
    ActivityFrontPanel* m_activityPanel = nullptr;
    CarouselFrontPanel* m_carouselPanel = nullptr;
    // Kept to unregister from it when the page goes.
    Carousel* m_carousel = nullptr;
    std::function<void()> onNeedChanged;
};
