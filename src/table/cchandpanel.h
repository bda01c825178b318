#pragma once
// Card view: a hand is a fan of card images in one line, grouped by suit (CardOrder; on dummy's
// hand with TrumpsRight the trump suit first once the opening lead is made). Every card but the
// rightmost shows a strip of CardSpacing width; each card is a window of its own, so a card paints
// under its rounded corners the edge of the card it lies on. The name strip lies centred over the
// fan and the cards leave it unpainted.
#include "table/cardpanel.h"
#include "table/handpanel.h"
#include "table/paintcache.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/region.h>

#include <utility>
#include <vector>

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
    bool PaintKept() override;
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
    // Everything a card's picture is drawn from; the image counts by its generation (a new
    // picture from the store is a new generation).
    struct Look {
        wxSize size;
        wxColour table;
        // The edge under the corners: 0 no left neighbour, 1 white, 2 played, 3 selected.
        int edge = 0;
        // The image: 0 as it is, 1 tinted as played, 2 tinted as selected.
        int tint = 0;
        unsigned imageGeneration = 0;
        wxRegion covered;
        bool operator==(const Look& o) const;
    };
    Look MakeLook(const wxSize& client) const;
    // Takes the picture another card with the same look has, or draws it.
    void DrawPicture(const Look& look);
    void SetVisibleParts(const Look& look);

    wxBitmap image;
    wxBitmap bestImage;
    wxRegion covered;
    unsigned imageGeneration = 0;
    PaintCache<Look> cache;
    // With a covered region: the parts of the picture outside it.
    std::vector<wxRect> visibleParts;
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
    // A new size centres the title strip again.
    void SkipEvent(wxSizeEvent& event) override;
    void Draw(wxDC& dc) override;
    bool PaintKept() override;
    void RefreshTitle() override;

    // The suit order left to right (suit numbers) for the shown board and settings.
    void GetSuitOrder(int order[4]) const;
    // Rebuilds the main sizer in suit order and links every shown card to its left neighbour.
    void ArrangeSuits();
    // Every shown card learns which of its parts the title strip covers.
    void UpdateCardRegions();

private:
    // The hand's background (its colour), kept on the display server.
    kestro::widgets::KeptPicture<wxColour> kept;
};
