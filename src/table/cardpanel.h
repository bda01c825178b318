#pragma once
// CardPanel: the window of one card in a hand (or a row of the trick list). It holds the card with
// its drawn-as-played flag and the highlight and back flags; the layouts paint it: CCCardPanel
// (card view, the card image) and DGCardPanel (diagram view, rank and suit as text).
#include "model/card.h"

#include <wx/panel.h>

class HandPanel;
class wxDC;

class CardPanel : public wxPanel
{
public:
    CardPanel();
    ~CardPanel() override;

    // Hand = the parent when it is a HandPanel; the card copied; paint background style. The
    // window has no id of its own (-1).
    bool Create(wxWindow* parent, const Card& card, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "CardPanel");

    virtual void Init();
    // Copies the card, its played flag included, and repaints.
    virtual void SetCard(const Card& value);
    // Marks the panel's card as drawn played (or not) and repaints.
    virtual void SetPlayed(bool played);
    virtual bool IsPlayed() const { return card.played; }
    virtual void Draw(wxDC& dc) = 0;
    // From the paint handler, before a drawing context is made: paints the card from what it
    // kept when that is still good, and says so. False: it paints through Draw.
    virtual bool PaintKept() { return false; }
    // The same font again changes nothing.
    bool SetFont(const wxFont& font) override;
    // Flags only here; each layout decides what it repaints.
    virtual void ShowFace() { backShown = false; }
    virtual void ShowBack() { backShown = true; }
    virtual void Select() { selected = true; }
    virtual void Deselect() { selected = false; }

    const Card& GetCard() const { return card; }
    HandPanel* GetHand() const { return hand; }
    bool IsSelected() const { return selected; }
    bool IsBackShown() const { return backShown; }
    // Card view: another visible card lies over this card's right part.
    bool IsOverlapped() const { return overlapped; }
    void SetOverlapped(bool value) { overlapped = value; }
    // Card view: the visible card directly to the left in the fan, or null.
    CardPanel* GetLeftNeighbour() const { return leftNeighbour; }
    void SetLeftNeighbour(CardPanel* panel) { leftNeighbour = panel; }

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return false; }

protected:
    wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }
    void OnPaint(wxPaintEvent& event);

    Card card;
    HandPanel* hand = nullptr;
    bool selected = false;
    bool backShown = false;
    bool overlapped = false;
    CardPanel* leftNeighbour = nullptr;

    wxDECLARE_EVENT_TABLE();
};
