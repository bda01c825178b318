#pragma once
// Diagram view: a hand drawn like a printed bridge diagram: a white rounded box with a title strip
// (seat letter in a square, red when vulnerable; the name on a strip lit cyan for the seat whose
// turn it is) and four rows, spades to clubs, each with the suit symbol and the ranks, ace first.
// DGCardPanel is also the card of the trick list (show suit on, frame as winner mark, marker as
// lead mark).
#include "table/cardpanel.h"
#include "table/handpanel.h"
#include "table/paintcache.h"
#include "table/titlepanel.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

class SymbolPanel;
class wxSizerItem;

class DGCardPanel : public CardPanel
{
public:
    DGCardPanel() { Init(); }
    DGCardPanel(wxWindow* parent, const Card& card, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "DGCardPanel");

    void Init() override;
    void SetCard(const Card& value) override;
    void Draw(wxDC& dc) override;
    bool PaintKept() override;
    // Repaint at once when the highlight changes.
    void Select() override;
    void Deselect() override;

    // The suit symbol before the rank (else the rank only).
    void SetShowSuit(bool value);
    bool GetShowSuit() const { return showSuit; }
    // A visible outline round the card (the trick list's winner mark).
    void SetFrame(bool value);
    bool GetFrame() const { return frame; }
    // A small triangle left of the card (the trick list's lead mark).
    void SetMarker(bool value);
    bool GetMarker() const { return marker; }

protected:
    wxSize DoGetBestSize() const override;

private:
    // Everything a card's picture is drawn from.
    struct Look {
        wxSize size;
        double scale = 1.0;
        bool backShown = false;
        bool played = false;
        bool selected = false;
        bool frame = false;
        bool marker = false;
        bool empty = true;
        bool withSymbol = false;
        wxColour back;
        wxColour fore;
        wxColour symbolColour;
        wxFont font;
        wxString text;
        wxString symbol;
        wxString rank;
        bool operator==(const Look& o) const;
    };
    Look MakeLook(double scale);
    void DrawPicture(const Look& look);

    bool showSuit = true;
    bool frame = true;
    bool marker = false;
    ParentRelativeFont cardFont;
    PaintCache<Look> cache;
};

class DGHandPanel : public HandPanel
{
public:
    DGHandPanel() { Init(); }
    DGHandPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0) override;
    void Init() override;
    void CreateControls() override;
    // Line height from the hand's height, card widths that fit each row, then the layout.
    void UpdateGUI() override;
    void UpdateCards(const Card* cards) override;
    wxRect GetTitleRect() const override;
    void ShowCards() override;
    void HideCards() override;
    bool RemoveCard(const Card& card) override;
    // A new height gives a new line height.
    void SkipEvent(wxSizeEvent& event) override;
    void Draw(wxDC& dc) override;
    bool PaintKept() override;
    void RefreshTitle() override;

    // Caches the mask of the rounded outline; rebuilt only for another size.
    void MakeCornerMask(const wxSize& size, int radius, double scale);
    int GetLineHeight() const { return lineHeight; }
    SymbolPanel* GetSymbolPanel(int suit) const { return (suit >= 1 && suit <= 4) ? symbols[suit - 1] : nullptr; }
    DGCardPanel* GetVoidMarker(int suit) const { return (suit >= 1 && suit <= 4) ? voids[suit - 1] : nullptr; }

private:
    // Everything the hand's picture (heading, box, outline, corners) is drawn from.
    struct Look {
        wxSize size;
        int lineHeight = 0;
        double scale = 1.0;
        wxFont font;
        wxColour background;
        HandTitle title;
        bool operator==(const Look& o) const;
    };
    Look MakeLook(const wxSize& client, double scale) const;
    void DrawPicture(const Look& look);

    wxBitmap cornerMask;
    PaintCache<Look> cache;
    SymbolPanel* symbols[4] = {};
    DGCardPanel* voids[4] = {};
    wxSizerItem* titleSpacer = nullptr;
    int lineHeight = 0;
};
