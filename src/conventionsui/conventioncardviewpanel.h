#pragma once
// The read-only view of one convention card: the description, the table of openings and the six
// sections of its document, in a scrolling area. A document that does not parse is shown as text.
#include <wx/panel.h>

#include "conventions/cardjson.h"
#include "conventions/conventioncard.h"

class LabelCtrl;
class wxGridBagSizer;
class wxScrolledWindow;
class wxStaticText;

class ConventionCardViewPanel : public wxPanel
{
public:
    enum { ID_SCROLL = 10001 };

    ConventionCardViewPanel() = default;
    ConventionCardViewPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    void LoadCaptions();

    void SetCard(const ConventionCard& card);
    ConventionCard GetCard() const { return shownCard; }
    void SetDocument(const wxString& text);
    void ShowDocument(const JsonValue& value);
    void ClearView();
    void ShowHelp();

    // For tests: what the view shows.
    LabelCtrl* GetDescriptionLabel() const { return descriptionLabel; }
    wxGridBagSizer* GetOpeningGrid() const { return openingGrid; }
    LabelCtrl* GetSectionLabel(int index) const; // responder, overcalls, slam, other, leads, signals
    wxStaticText* GetRawTextLabel() const { return rawTextLabel; }
    wxStaticText* GetHelpLabel() const { return helpLabel; }

private:
    void OnSize(wxSizeEvent& event);
    void LayOut();

    wxScrolledWindow* scrollArea = nullptr;
    LabelCtrl* descriptionLabel = nullptr;
    wxGridBagSizer* openingGrid = nullptr;
    wxGridBagSizer* sectionGrid = nullptr;
    LabelCtrl* overcallsLabel = nullptr;
    LabelCtrl* responderLabel = nullptr;
    LabelCtrl* slamLabel = nullptr;
    LabelCtrl* otherConventionsLabel = nullptr;
    LabelCtrl* leadsLabel = nullptr;
    LabelCtrl* signalsLabel = nullptr;
    wxStaticText* rawTextLabel = nullptr;
    wxStaticText* helpLabel = nullptr;
    JsonValue document;
    ConventionCard shownCard;

    wxDECLARE_DYNAMIC_CLASS(ConventionCardViewPanel);
};
