/*
 * Lays a hand out as a fan of overlapping card windows and paints a card from a kept picture for
 * as long as nothing it is drawn from changes. MakeLook collects those inputs, PaintKept and Draw
 * hold them against the card's cache, and DrawPicture fills the cache, taking a finished picture
 * from a list shared by the cards where one fits. A change to the hand runs in a fixed order:
 * ArrangeSuits sets neighbours and overlap, Layout places the cards, and UpdateCardRegions tells
 * them where the title strip lies. That last step reads final positions, so it cannot come
 * earlier.
 */
#include "table/cchandpanel.h"

#include "model/cboard.h"
#include "model/history.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settingsui/fonts.h"
#include "table/cardimagestore.h"
#include "table/titlepanel.h"
#include "widgets/services.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <algorithm>
#include <exception>

namespace {

wxColour TableColour()
{
    const CConfig* config = GetConfig();
    const RgbColour c = config ? config->GetBackgroundColour() : RgbColour(0, 128, 0);
    return wxColour(c.red, c.green, c.blue);
}

using kestro::widgets::SizeIndex;

// Without a store the result is an invalid bitmap; DrawPicture tests for that and leaves the card
// as plain table colour plus the neighbour's edge.
wxBitmap CardImage(const Card& card)
{
    CardImageStore* store = GetCardImageStore();
    return store ? store->GetCardBitmap(card, SizeIndex()) : wxBitmap();
}

// Both tints serve twice, for a card's own image and for the edge drawn for its left neighbour, so
// the sliver under the corners matches the face beside it.
const wxColour kPlayedTint(160, 160, 160);
const wxColour kSelectedTint(204, 255, 255);

wxBitmap Tinted(const wxBitmap& bitmap, const wxColour& tint)
{
    wxImage image = bitmap.ConvertToImage();
    TintImage(image, tint);
    return wxBitmap(image);
}

// The pictures of cards, shared by the cards that look the same (the backs of a hand, a card
// shown again): drawn once, and kept on the display server once. A picture no card holds any
// more goes when a new one comes.
struct SharedCardPicture {
    // The fields up to tint are the key. It holds the image itself, not a generation as Look does,
    // because each card counts its own generations and the numbers of two cards cannot be
    // compared.
    wxBitmap image;
    wxSize size;
    wxColour table;
    int edge;
    int tint;
    wxBitmap picture;
};

std::vector<SharedCardPicture>& SharedCardPictures()
{
    static std::vector<SharedCardPicture> pictures;
    return pictures;
}

// Bitmaps are reference counted: the list's entry is one reference and each card's cache that uses
// the picture adds another. A count of 1 therefore means that no card uses it.
bool HeldOnlyHere(const wxBitmap& picture)
{
    const wxObjectRefData* data = picture.GetRefData();
    return !data || data->GetRefCount() <= 1;
}

} // namespace

// ---- The card ----

CCCardPanel::CCCardPanel(wxWindow* parent, const Card& value, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    Init();
    Create(parent, value, pos, size, style, name);
    // Comes after Create because SetCard asks the window for a repaint and a new best size.
    SetCard(value);
}

void CCCardPanel::Init()
{
    CardPanel::Init();
    covered.Clear();
}

void CCCardPanel::SetCard(const Card& value)
{
    card = value;
    ReloadImage();
}

void CCCardPanel::ShowFace()
{
    backShown = false;
    ReloadImage();
}

void CCCardPanel::ShowBack()
{
    backShown = true;
    ReloadImage();
}

void CCCardPanel::ReloadImage()
{
    // A default Card stands for the back, so turning a card over is just another image and the
    // stored card value stays as it was.
    const wxBitmap next = CardImage(backShown ? Card() : card);
    // The store hands out its own bitmaps: the same card at the same size is the same object.
    if (!next.IsSameAs(image))
        ++imageGeneration;
    image = next;
    bestImage = image;
    InvalidateBestSize();
    Refresh(false);
}

// A minimum size wins on each axis. Otherwise an overlapped card asks for the spacing alone and
// the last one for its whole image: 13 cards with images 70 wide and a spacing of 18 take 12 * 18
// + 70 = 286 pixels.
wxSize CCCardPanel::DoGetBestSize() const
{
    const wxSize min = GetMinSize();
    const CConfig* config = GetConfig();
    int width = min.x;
    if (width <= 0)
        width = (overlapped && config) ? config->GetCardSpacingPixels() : bestImage.GetWidth();
    const int height = min.y > 0 ? min.y : bestImage.GetHeight();
    return wxSize(width, height);
}

// Moves the region into the card's own coordinates: a strip starting at x = 100 in the hand starts
// at 60 for a card placed at x = 40. With no reference the region is taken as already local. No
// repaint is requested here; that is left to the caller.
void CCCardPanel::SetCoveredRegion(const wxRegion& region, wxWindow* reference)
{
    covered = region;
    wxPoint offset;
    if (reference == GetParent())
        offset = -GetPosition();
    else if (reference)
        offset = reference->GetScreenPosition() - GetScreenPosition();
    covered.Offset(offset);
}

bool CCCardPanel::Look::operator==(const Look& o) const
{
    return size == o.size && table == o.table && edge == o.edge && tint == o.tint &&
           imageGeneration == o.imageGeneration && covered == o.covered;
}

CCCardPanel::Look CCCardPanel::MakeLook(const wxSize& client) const
{
    Look look;
    look.size = client;
    look.table = TableColour();
    // Played goes before selected, here and in the tint below, so a card that is both looks
    // played. A played card showing its back does not get the played tint.
    if (const CardPanel* left = GetLeftNeighbour())
        look.edge = left->IsPlayed() ? 2 : left->IsSelected() ? 3 : 1;
    look.tint = (card.played && !backShown) ? 1 : selected ? 2 : 0;
    look.imageGeneration = imageGeneration;
    // Only the part of the title strip over this card matters: a card elsewhere keeps its
    // picture when the fan moves.
    if (!covered.IsEmpty()) {
        // Clipping to the card makes strips that miss it equal. For a card at x = 200, a strip
        // over 100 to 180 and one over 90 to 170 both leave nothing, and the empty result becomes
        // a default region so that "not covered" has a single form in the comparison.
        look.covered = wxRegion(0, 0, client.x, client.y);
        look.covered.Intersect(covered);
        if (look.covered.IsEmpty())
            look.covered = wxRegion();
    }
    return look;
}

bool CCCardPanel::PaintKept()
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return true;
    const Look look = MakeLook(client);
    // The list of visible parts belongs to the kept picture, as DrawPicture renews both together;
    // without a covered region the whole picture is copied and no list is passed.
    return cache.CopyKept(this, look, look.covered.IsEmpty() ? nullptr : &visibleParts);
}

void CCCardPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    const Look look = MakeLook(client);
    if (cache.IsStale(look))
        DrawPicture(look);
    if (look.covered.IsEmpty()) {
        cache.Copy(target);
        return;
    }
    // Only the parts outside the title strip reach the window.
    for (const wxRect& part : visibleParts)
        cache.CopyPart(target, part);
}

// The covered region is not part of the search: a shared picture shows the whole card, and the
// strip is left out later, when the picture is copied. Two cards under different parts of the
// strip can thus share one.
void CCCardPanel::DrawPicture(const Look& look)
{
    const int w = look.size.x, h = look.size.y;
    std::vector<SharedCardPicture>& shared = SharedCardPictures();
    for (const SharedCardPicture& kept : shared) {
        if (kept.image.IsSameAs(image) && kept.size == look.size && kept.table == look.table &&
            kept.edge == look.edge && kept.tint == look.tint) {
            cache.picture = kept.picture;
            SetVisibleParts(look);
            return;
        }
    }
    wxBitmap bitmap(w, h);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(look.table));
        dc.Clear();
        if (look.edge != 0) {
            if (look.edge == 2)
                dc.SetBrush(wxBrush(kPlayedTint));
            else if (look.edge == 3)
                dc.SetBrush(wxBrush(kSelectedTint));
            else
                dc.SetBrush(*wxWHITE_BRUSH);
            dc.SetPen(*wxBLACK_PEN);
            // Starting at -1 pushes the left outline off the bitmap, so the black lines run in
            // from the neighbour without a break. The card image then hides all of this except
            // what shows through its transparent corners.
            dc.DrawRectangle(-1, 0, w / 2, h);
        }
        if (image.IsOk()) {
            if (look.tint == 1)
                dc.DrawBitmap(Tinted(image, kPlayedTint), 0, 0, true);
            else if (look.tint == 2)
                dc.DrawBitmap(Tinted(image, kSelectedTint), 0, 0, true);
            else
                dc.DrawBitmap(image, 0, 0, true);
        }
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
        dc.SetBackground(wxNullBrush);
        // The bitmap has to leave the DC before it is copied from or shared.
        dc.SelectObject(wxNullBitmap);
    }
    // Assigned before the clean-up so that this card lets go of its previous picture first; if no
    // other card holds that one, it is dropped in the same pass.
    cache.picture = bitmap;
    shared.erase(std::remove_if(shared.begin(), shared.end(),
                                [](const SharedCardPicture& kept) { return HeldOnlyHere(kept.picture); }),
                 shared.end());
    shared.push_back({image, look.size, look.table, look.edge, look.tint, bitmap});
    SetVisibleParts(look);
}

// Cuts what the strip leaves free into rectangles. A card of 70 x 96 crossed over its full width
// from y = 40 to 58 keeps two: 40 high at the top and 38 high from y = 58. The list is emptied
// first, so an uncovered card holds no old parts.
void CCCardPanel::SetVisibleParts(const Look& look)
{
    const int w = look.size.x, h = look.size.y;
    visibleParts.clear();
    if (!look.covered.IsEmpty()) {
        wxRegion visible(0, 0, w, h);
        visible.Subtract(look.covered);
        for (wxRegionIterator part(visible); part; ++part)
            visibleParts.push_back(part.GetRect());
    }
}

// ---- The hand ----

CCHandPanel::CCHandPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool CCHandPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!HandPanel::Create(parent, id, pos, size, style))
        return false;
    background = parent->GetBackgroundColour();
    SetBackgroundColour(background);
    UpdateGUI();
    return true;
}

void CCHandPanel::CreateControls()
{
    mainSizer = new wxBoxSizer(wxHORIZONTAL);
    for (int suit = 1; suit <= 4; ++suit) {
        suitSizers[suit - 1] = new wxBoxSizer(wxHORIZONTAL);
        for (int rank = 1; rank <= 13; ++rank) {
            auto* panel = new CCCardPanel(this, Card(), wxDefaultPosition, wxDefaultSize,
                                          wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "CCCardPanel");
            // All 52 panels are made once and start hidden. Sizers skip hidden windows, so the
            // shown ones close up without gaps.
            panel->Hide();
            suitSizers[suit - 1]->Add(panel, 0, wxEXPAND, 0);
            cards[suit - 1][rank - 1] = panel;
        }
    }
    ArrangeSuits();
    SetSizer(mainSizer);
    title = new CCTitlePanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS, "CCTitlePanel");
    title->SetSize(title->GetBestSize());
    title->Centre(wxBOTH);
    title->Show();
    HandPanel::CreateControls();
}

// Fills all four entries in every case. With hearts as trumps and the second sequence the result
// is hearts, spades, diamonds, clubs. A trump of 0 matches no suit, so a contract outside the
// range clubs to spades leaves the plain sequence.
void CCHandPanel::GetSuitOrder(int order[4]) const
{
    const CConfig* config = GetConfig();
    int trump = 0;
    if (config && config->TrumpsRight && board && board->declarer.isPlayer() && chair.isPlayer() &&
        chair == board->declarer.Partner() && board->cardsPlayed > 0) {
        const int strain = board->contract.strain;
        if (strain >= Card::CLUBS && strain <= Card::SPADES)
            trump = strain;
    }
    static const int kOrderOne[4] = {Card::SPADES, Card::HEARTS, Card::CLUBS, Card::DIAMONDS};
    static const int kOrderOther[4] = {Card::SPADES, Card::HEARTS, Card::DIAMONDS, Card::CLUBS};
    const int* sequence = (config && config->CardOrder == 1) ? kOrderOne : kOrderOther;
    int n = 0;
    if (trump)
        order[n++] = trump;
    for (int i = 0; i < 4; ++i)
        if (sequence[i] != trump)
            order[n++] = sequence[i];
}

void CCHandPanel::ArrangeSuits()
{
    if (!mainSizer)
        return;
    int order[4];
    GetSuitOrder(order);
    // Detach releases the suit sizers without destroying them; Clear would delete them, and they
    // are added again just below.
    while (mainSizer->GetItemCount() > 0)
        mainSizer->Detach(0);
    mainSizer->AddStretchSpacer(1);
    for (int suit : order)
        mainSizer->Add(suitSizers[suit - 1], 0, wxEXPAND);
    mainSizer->AddStretchSpacer(1);

    CardPanel* previous = nullptr;
    for (int suit : order)
        for (int rank = 1; rank <= 13; ++rank) {
            CardPanel* panel = cards[suit - 1][rank - 1];
            if (!panel || !panel->IsShown())
                continue;
            panel->SetLeftNeighbour(previous);
            // Each card starts as not overlapped and is marked once a shown card follows it, also
            // across a change of suit. The rightmost card is thus the one left at full width.
            panel->SetOverlapped(false);
            panel->InvalidateBestSize();
            if (previous)
                previous->SetOverlapped(true);
            previous = panel;
        }
}

// Needs a finished Layout. The strip is narrowed here but not widened again; UpdateGUI gives it
// back its best width.
void CCHandPanel::UpdateCardRegions()
{
    if (!title)
        return;
    // Never wider than the hand: past its edges the title would be cut off.
    const int width = GetClientSize().x;
    if (width > 0 && title->GetSize().x > width)
        title->SetSize(width, title->GetSize().y);
    title->Centre(wxBOTH);
    const wxRegion region(title->GetRect());
    for (auto& suit : cards)
        for (CardPanel* panel : suit)
            if (panel && panel->IsShown())
                static_cast<CCCardPanel*>(panel)->SetCoveredRegion(region, this);
}

void CCHandPanel::UpdateCards(const Card* shown)
{
    // Frozen so that the half-arranged hand is not shown between the steps. An exception derived
    // from std::exception is caught inside, so that Thaw can still follow.
    Freeze();
    try {
        HandPanel::UpdateCards(shown);
        ArrangeSuits();
        Layout();
        UpdateCardRegions();
        Refresh(false);
    } catch (const std::exception& e) {
        ::Raise("void CCHandPanel::UpdateCards(const Card*)", e);
    }
    Thaw();
}

bool CCHandPanel::RemoveCard(const Card& card)
{
    const bool removed = HandPanel::RemoveCard(card);
    if (removed) {
        Freeze();
        // The card to the right of the gap needs a new left neighbour, or it would go on drawing
        // the edge of the removed card.
        ArrangeSuits();
        Layout();
        UpdateCardRegions();
        Refresh(false);
        Thaw();
    }
    RefreshTitle();
    return removed;
}

void CCHandPanel::SkipEvent(wxSizeEvent& event)
{
    HandPanel::SkipEvent(event);
    Layout();
    UpdateCardRegions();
    Refresh(false);
}

wxRect CCHandPanel::GetTitleRect() const
{
    return title ? title->GetRect() : wxRect();
}

bool CCHandPanel::PaintKept()
{
    return kept.Paint(this, background, [this](wxDC& dc, const wxColour&) { Draw(dc); });
}

void CCHandPanel::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    // DrawRectangle also outlines with the pen, so the pen takes the background colour too.
    dc.SetPen(wxPen(background, 1));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(0, 0, client.x, client.y);
}

void CCHandPanel::RefreshTitle()
{
    if (title)
        title->Refresh(false);
}

// Images are reloaded before ArrangeSuits and Layout because card widths come from them, and the
// title is resized before the regions are handed out, since its rectangle decides what the cards
// leave unpainted.
void CCHandPanel::UpdateGUI()
{
    if (GetParent())
        background = GetParent()->GetBackgroundColour();
    SetBackgroundColour(background);
    HandPanel::UpdateGUI();
    wxFont font = GetFont();
    if (const Fonts* fonts = GetFonts())
        font = fonts->GetRelativeFont(GetParent(), 0, Fonts::WEIGHT_BOLD);
    SetFont(font);
    const wxColour table = TableColour();
    for (auto& suit : cards)
        for (CardPanel* panel : suit)
            if (panel) {
                panel->SetBackgroundColour(table);
                // A new size or deck takes new pictures.
                static_cast<CCCardPanel*>(panel)->ReloadImage();
            }
    ArrangeSuits();
    Layout();
    if (title) {
        title->SetFont(font);
        title->InvalidateBestSize();
        title->SetSize(title->GetBestSize());
    }
    UpdateCardRegions();
    Refresh(false);
}
