#pragma once
// One tournament's information window, the played-game dialog and the quick-match dialogs and
// panels.
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "competitions/viewplayedgamedialog.h"
#include "model/carousel.h"

class Tournament;
class TableController;

class TournamentInfoFrame : public wxFrame
{
public:
    TournamentInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_FRAME_STYLE);
    void UpdateInterface() {}
    void UpdateAll();
    void RequestParticipants();
    void UpdateParticipants(const wxArrayString& names) { participants = names; }

    Tournament* tournament = nullptr;
    wxArrayString participants;
};

class CarouselSetupDialog : public wxDialog
{
public:
    CarouselSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);
    void SetCarousel(Carousel* model, bool withPartner, int scoring, const wxString& partner, bool keep);
    wxString GetPartnerName() const { return partnerName; }
    int GetScoringMethod() const { return scoringMethod; }
    bool GetKeepTable() const { return keepTable; }

private:
    Carousel* carousel = nullptr;
    wxString partnerName;
    int scoringMethod = -1;
    bool keepTable = false;
};

class CarouselStatusPanel : public wxPanel, public Carousel::Observer
{
public:
    CarouselStatusPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CarouselChanged(Carousel*) override {}
    void UpdateGUI() {}
};

class CarouselEndRoundPanel : public wxPanel, public Carousel::Observer
{
public:
    CarouselEndRoundPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CarouselEndRoundPanel() override;
    void SetCarousel(Carousel* model);
    void CarouselChanged(Carousel*) override {}
    void UpdateGUI() {}

    TableController* controller = nullptr;

private:
    Carousel* carousel = nullptr;
};
