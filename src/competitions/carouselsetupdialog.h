#pragma once
// The quick-match registration: the modal dialog with OK and Cancel and the form inside it
// (scoring preference and, when registering with a partner, the partner's name). Both watch the
// quick-match state while the dialog is open: the dialog closes as cancelled as soon as the quick
// match stops being available or the server reports a registration.
#include "widgets/dialogbase.h"
#include <wx/panel.h>

#include "model/carousel.h"

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CarouselSetupPanel : public wxPanel, public Carousel::Observer
{
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_PANEL = 10258,
        ID_BUTLER = 10000,
        ID_NO_PREFERENCE = 10002,
        ID_MATCHPOINTS = 10142,
        ID_PARTNER = 10149,
    };

    CarouselSetupPanel() = default;
    ~CarouselSetupPanel() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(200, 100), long style = wxTAB_TRAVERSAL);
    void CreateControls();
    void LoadCaptions();

    void Init(Carousel* carousel, bool withPartner, int scoringMethod, const wxString& partnerName, bool keepTable);
    // -1 no preference, 1 matchpoints, 2 Butler.
    int GetScoringMethod() const;
    wxString GetPartnerName() const;
    bool GetKeepTable() const { return false; }
    bool IsWithPartner() const { return m_withPartner; }
    void CarouselChanged(Carousel* carousel) override;

    void OnSetFocus(wxFocusEvent& event);

    wxStaticText* m_description = nullptr;
    wxStaticText* m_scoringLabel = nullptr;
    wxRadioButton* m_matchpoints = nullptr;
    wxRadioButton* m_noPreference = nullptr;
    wxRadioButton* m_butler = nullptr;
    wxStaticText* m_partnerLabel = nullptr;
    wxTextCtrl* m_partner = nullptr;
    Carousel* m_carousel = nullptr;
    bool m_withPartner = false;
};

class CarouselSetupDialog : public kestro::widgets::DialogBase, public Carousel::Observer
{
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_DIALOG = 10242,
        ID_OK = 10151,
        ID_CANCEL = 10255,
        // The modal results: the toolkit's OK and Cancel flags.
        RESULT_OK = 4,
        RESULT_CANCEL = 16,
    };

    CarouselSetupDialog() = default;
    CarouselSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxTAB_TRAVERSAL);
    ~CarouselSetupDialog() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCAPTION | wxTAB_TRAVERSAL);
    void CreateControls() override;
    void LoadCaptions() override;

    // Prepares the form for one registration. The dialog is offered only while the quick match is
    // available and the member has no registration; otherwise ShowModal returns Cancel at once.
    void SetCarousel(Carousel* carousel, bool withPartner, int scoringMethod, const wxString& partnerName,
                     bool keepTable);
    bool IsOffered() const { return m_offered; }
    int ShowModal() override;

    int GetScoringMethod() const { return m_form->GetScoringMethod(); }
    wxString GetPartnerName() const { return m_form->GetPartnerName(); }
    bool GetKeepTable() const { return false; }
    void CarouselChanged(Carousel* carousel) override;

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);

    CarouselSetupPanel* m_form = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    Carousel* m_carousel = nullptr;

private:
    void LeaveCarousel();
    bool m_offered = false;
};
