#pragma once
// The quick menu: a column of four buttons at the table in the place of the docked trick list —
// undo, claim, and the quick match's two requests at the end of a round (play on with the same
// partner, keep the opponents). Only the buttons that apply are shown.
#include <wx/panel.h>

#include "model/carousel.h"

class ButtonPanel;
class TableController;
class wxBoxSizer;

class QuickMenuPanel : public wxPanel, public Carousel::Observer
{
    wxDECLARE_DYNAMIC_CLASS(QuickMenuPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_QUICK_MENU = 10300,
        ID_KEEP_TABLE = 10000,
        ID_KEEP_PARTNER = 10001,
        ID_CLAIM = 10002,
        ID_UNDO = 10003,
    };

    QuickMenuPanel() = default;
    ~QuickMenuPanel() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_QUICK_MENU, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCLIP_CHILDREN);
    void CreateControls();
    // Colours, font and the button sizes of the size index.
    void UpdateGUI();
    void LoadCaptions();
    // Claim shown when the user may claim, undo when the user may ask for one.
    void UpdateButtons();
    // The quick-match buttons follow the user's registration and requests.
    void CarouselChanged(Carousel* model) override;

    wxBoxSizer* sizer = nullptr;
    ButtonPanel* undoButton = nullptr;
    ButtonPanel* claimButton = nullptr;
    ButtonPanel* keepPartnerButton = nullptr;
    ButtonPanel* keepTableButton = nullptr;
    // From the latest notification; not owned. The table controller clears it when the quick-match
    // state goes before the panel.
    Carousel* carousel = nullptr;
    TableController* controller = nullptr;

private:
    // Each button at the size of the size index, larger where its caption needs it: wider up to the
    // panel's width, then taller for a caption on two lines.
    void FitButtonsToLabels();
    // The buttons' size at the size index.
    wxSize buttonSize = wxDefaultSize;
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnKeepPartner(wxCommandEvent& event);
    void OnKeepTable(wxCommandEvent& event);
    void OnClaim(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
};
