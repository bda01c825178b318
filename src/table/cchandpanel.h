#pragma once
// Card view: a hand is a fan of card images in one line, grouped by suit (CardOrder; on dummy's
// hand with TrumpsRight the trump suit first once the opening lead is made). Every card but the
// rightmost shows a strip of CardSpacing width; each card is a window of its own, so a card paints
// under its rounded corners the edge of the card it lies on. The name strip lies centred over the
// fan and the cards leave it unpainted.
#include "table/cardpanel.h"
#include "table/handpanel.h"

#include <wx/bitmap.h>
#include <wx/region.h>

class CCCardPanel : public CardPanel
{
public:
    CCCardPanel() { Init(); }
    CCCardPanel(wxWindow* parent, const Card& card, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxCLIP_CHILDREN,
                const wxString& name = "CCCardPanel");

    void Init() override;
    // Also takes the card's image at the current size.
    void SetCard(const Card& value) override;
    void Draw(wxDC& dc) override;
    void ShowFace() override;
    void ShowBack() override;
    // The image again from the store (after a change of size or deck colours).
    void ReloadImage();
    // The part of the card (given in the coordinates of `reference`, the hand) that another window
    // covers and that the card must not paint.
    void SetCoveredRegion(const wxRegion& region, wxWindow* reference);
    const wxRegion& GetCoveredRegion() const { return covered; }
    const wxBitmap& GetImage() const { return image; }

protected:
    wxSize DoGetBestSize() const override;

private:
    wxBitmap image;
    wxBitmap bestImage;
    wxRegion covered;
};

class CCHandPanel : public HandPanel
{
public:
    CCHandPanel() { Init(); }
    CCHandPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCLIP_SIBLINGS);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCLIP_SIBLINGS) override;
    void Init() override { HandPanel::Init(); }
    void CreateControls() override;
    void UpdateGUI() override;
    void UpdateCards(const Card* cards) override;
    wxRect GetTitleRect() const override;
    bool RemoveCard(const Card& card) override;
    void Draw(wxDC& dc) override;
    void RefreshTitle() override;

    // The suit order left to right (suit numbers) for the shown board and settings.
    void GetSuitOrder(int order[4]) const;
    // Rebuilds the main sizer in suit order and links every shown card to its left neighbour.
    void ArrangeSuits();
    // Every shown card learns which of its parts the title strip covers.
    void UpdateCardRegions();
};
