#pragma once
// The quick-match panels of the table view: the status strip (the registration and the state of
// the round under a heading; the table controller keeps it hidden) and the end-of-round panel laid
// over the play area while the member is registered and no round is in play, with the choice of a
// new round and the button to stop.
#include <wx/panel.h>

#include "table/carouselslots.h"

class ButtonPanel;
class LabelCtrl;
class TableController;
class wxBoxSizer;

class CarouselStatusPanel : public wxPanel, public TableCarouselPanel
{
    wxDECLARE_EVENT_TABLE();

public:
    enum { ID_PANEL = 10249 };

    CarouselStatusPanel() = default;
    ~CarouselStatusPanel() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 400), long style = wxCLIP_CHILDREN);

    wxWindow* GetWindow() override { return this; }
    void SetCarousel(Carousel* carousel) override;
    void UpdateGUI() override;
    void CarouselChanged(Carousel* carousel) override;
    // The registration text, a line break and the state of the round.
    wxString GetStatusText() const;
    const wxString& GetShownText() const { return m_status; }

    void OnPaint(wxPaintEvent& event);

private:
    void Draw(wxDC& dc);

    wxString m_status;
    Carousel* m_carousel = nullptr;
};

class CarouselEndRoundPanel : public wxPanel, public TableCarouselPanel
{
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_PANEL = 10000,
        ID_NEW_ROUND = 10005,
        ID_QUIT = 10013,
    };

    CarouselEndRoundPanel() = default;
    ~CarouselEndRoundPanel() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxCLIP_CHILDREN);
    void CreateControls();
    void LoadCaptions();

    wxWindow* GetWindow() override { return this; }
    void SetCarousel(Carousel* carousel) override;
    void UpdateGUI() override;
    void SetDelegate(TableController* controller) override { m_delegate = controller; }
    void CarouselChanged(Carousel* carousel) override;
    // The two lines and the new-round button from the quick-match state.
    void UpdateStatus();

    void OnButton(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    TableController* m_delegate = nullptr;
    Carousel* m_carousel = nullptr;
    wxBoxSizer* m_textSizer = nullptr;
    LabelCtrl* m_message = nullptr;
    LabelCtrl* m_status = nullptr;
    wxBoxSizer* m_newRoundSizer = nullptr;
    ButtonPanel* m_newRound = nullptr;
    ButtonPanel* m_quit = nullptr;

private:
    void SizeButtons();
};

// Makes the two panels for a table panel.
class CarouselTablePanelMaker : public CarouselPanelMaker
{
public:
    TableCarouselPanel* CreateStatusPanel(wxWindow* tablePanel) override;
    TableCarouselPanel* CreateEndRoundPanel(wxWindow* tablePanel, TableController* controller) override;
};
