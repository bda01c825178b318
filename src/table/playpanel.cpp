/*
 * Collects the cards of one trick in four slots, one for each seat, and turns them into a cached
 * picture in the middle of the table. Cards come in one at a time through AddCard and
 * AddPendingCard, or a stored trick is replayed through AddCard by ShowTrick. The leader, next and
 * newTrick fields track the trick's progress, and a finished trick stays until the next lead or
 * the timer clears it. Changes only request a repaint; the paint handler then describes the
 * current state as a Look, reuses the kept picture if it can, and otherwise has DrawPicture make a
 * new one. The window classes need Init before use and Create before the timer exists.
 */
#include "table/playpanel.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/trick.h"
#include "settings/config.h"
#include "table/cardimagestore.h"
#include "settingsui/fonts.h"
#include "settings/stringtable.h"
#include "widgets/services.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace {

using kestro::widgets::ToColour;

wxColour TableBackground()
{
    const CConfig* config = GetConfig();
    return config ? ToColour(config->GetBackgroundColour()) : wxColour(0, 128, 0);
}

using kestro::widgets::SizeIndex;

} // namespace

PlayAreaDelegate::~PlayAreaDelegate() = default;

// ---------------------------------------------------------------------------------------------
// PlayState

PlayState::~PlayState() = default;

// Makes the seat the next to play and, when newTrick is set, clears the old cards and makes it the
// leader too. A seat that is not a player changes nothing, so AddCard then falls back on the seat
// already expected in next.
void PlayState::Place(const Chair& seat)
{
    if (seat.isPlayer()) {
        if (newTrick) {
            Clear();
            leader = seat;
        }
        next = seat;
    }
}

void PlayState::AddCard(const Card& card, const Chair& seat)
{
    // ShowCurrentTrick resets showingPrevious before it replays the trick through AddCard, so this
    // branch is not entered again from inside the replay.
    if (showingPrevious) {
        // The game already holds the card in its current trick.
        ShowCurrentTrick();
        return;
    }
    Place(seat);
    if (next.isPlayer()) {
        newTrick = false;
        slots[next] = card;
        slots[next].played = true;
        next = next.Next();
        // Coming round to the leader means four cards are down: with seat 2 leading, the order is
        // 2, 3, 0, 1 and next is 2 again. The cards stay visible while newTrick makes the
        // following lead clear them, or the timer does so after 5000 ms.
        if (next == leader) {
            if (clearTimer)
                clearTimer->StartOnce(CLEAR_TIMER_MS);
            newTrick = true;
        }
    }
    RefreshArea();
}

// Shows a card before the game has it, so unlike AddCard it goes on to place the card after
// returning from the previous trick. It leaves next on the same seat, so the echo overwrites the
// same slot, and a pending fourth card does not yet start the clear timer.
void PlayState::AddPendingCard(const Card& card, const Chair& seat)
{
    if (showingPrevious)
        ShowCurrentTrick();
    Place(seat);
    if (next.isPlayer()) {
        // The echo comes through AddCard for the same seat and moves on from there.
        newTrick = false;
        slots[next] = card;
        slots[next].played = true;
        RefreshArea();
    }
}

void PlayState::Clear()
{
    showingPrevious = false;
    // Without a leader no card has been placed since the last clear, so there is nothing to hide
    // and no repaint is needed. The showingPrevious flag is reset above this because it must go in
    // either case.
    if (leader == CHAIR_NONE)
        return;
    newTrick = true;
    leader = CHAIR_NONE;
    next = CHAIR_NONE;
    // Only the played flag is dropped; the old card stays in the slot, which is why IsSlotShown
    // tests the flag as well as the index.
    for (Card& slot : slots)
        slot.played = false;
    if (clearTimer)
        clearTimer->Stop();
    RefreshArea();
}

// Replays a trick from its first seat in playing order and stops at the first card not yet played.
// Null just empties the area. A complete trick also starts the clear timer, since the cards pass
// through AddCard.
void PlayState::ShowTrick(const Trick* trick)
{
    Clear();
    if (!trick)
        return;
    newTrick = true;
    Chair seat = trick->first;
    for (const Card& card : trick->cards) {
        if (card.GetIndex() == 0 || !card.played)
            break;
        AddCard(card, seat);
        seat = seat.Next();
    }
}

// Returns true whenever there is a board with a history, even if its current trick is null or has
// no cards and the area ends up empty.
bool PlayState::ShowCurrentTrick()
{
    showingPrevious = false;
    Game* game = delegate ? delegate->GetGame() : nullptr;
    if (game && game->currentBoard && game->currentHistory) {
        ShowTrick(game->currentHistory->GetCurrentTrick(0));
        return true;
    }
    Clear();
    return false;
}

// When there is no previous trick it returns false before touching anything, so the current cards
// stay on show.
bool PlayState::ShowPreviousTrick()
{
    Game* game = delegate ? delegate->GetGame() : nullptr;
    if (!game || !game->currentBoard || !game->currentHistory)
        return false;
    const Trick* previous = game->currentHistory->GetPreviousTrick(0);
    if (!previous)
        return false;
    ShowTrick(previous);
    // Replaying four cards has just started the timer, which would remove the trick after five
    // seconds; stopping it keeps the trick until something else replaces it. The flag is set last
    // because ShowTrick clears it.
    if (clearTimer)
        clearTimer->Stop();
    showingPrevious = true;
    return true;
}

void PlayState::SetBoard()
{
    Clear();
    ShowCurrentTrick();
}

void PlayState::RefreshBoard()
{
    ShowCurrentTrick();
}

void PlayState::ClearBoard()
{
    Clear();
}

bool PlayState::IsSlotShown(int seat) const
{
    return seat >= 0 && seat < 4 && slots[seat].GetIndex() != 0 && slots[seat].played;
}

Chair PlayState::TopChair() const
{
    const Chair top = delegate ? delegate->GetTopChair() : CHAIR_NORTH;
    return top.isPlayer() ? top : CHAIR_NORTH;
}

// ---------------------------------------------------------------------------------------------
// PlayPanel

wxBEGIN_EVENT_TABLE(PlayPanel, wxPanel)
    EVT_PAINT(PlayPanel::OnPaint)
    EVT_SIZE(PlayPanel::OnSize)
    EVT_TIMER(PlayState::CLEAR_TIMER_ID, PlayPanel::OnTimer)
wxEND_EVENT_TABLE()

PlayPanel::PlayPanel() = default;

PlayPanel::~PlayPanel()
{
    // The base class holds only a plain pointer to the timer that the unique_ptr member owns.
    // Members are destroyed before the bases, so the pointer is dropped first.
    clearTimer = nullptr;
}

void PlayPanel::Init()
{
    delegate = nullptr;
    newTrick = true;
}

bool PlayPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(TableBackground());
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // The timer needs this window as its owner, so it is made only once creation has succeeded.
    // Until then clearTimer is null, which PlayState checks before each use.
    timer = std::make_unique<WxTableTimer>(this, CLEAR_TIMER_ID);
    clearTimer = timer.get();
    return true;
}

void PlayPanel::UpdateGUI()
{
    SetBackgroundColour(TableBackground());
    if (const Fonts* fonts = GetFonts())
        SetFont(fonts->GetRelativeFont(GetParent(), 0, Fonts::WEIGHT_NORMAL));
}

// A negative distance becomes place 0, because DGPlayPanel uses the result directly as an array
// index.
int PlayState::PlaceOf(const Chair& seat) const
{
    const int d = seat.Distance(TopChair());
    return d < 0 ? 0 : d;
}

// Refresh only marks the area, so the up to five requests of one ShowTrick (a clear and four
// cards) need not paint five times.
void PlayPanel::RefreshArea()
{
    Refresh(false);
}

void PlayPanel::OnPaint(wxPaintEvent&)
{
    if (PaintKept())
        return;
    wxPaintDC dc(this);
    Draw(dc);
}

// Two looks are equal when they would give the same picture. A new setting that affects the
// drawing has to be added to Look, filled in by MakeLook and compared here, or a change to it can
// leave the old picture standing.
bool PlayPanel::Look::operator==(const Look& o) const
{
    return size == o.size && scale == o.scale && background == o.background && SameFont(font, o.font) &&
           texts == o.texts && cardLanguage == o.cardLanguage && fourColour == o.fourColour &&
           sizeIndex == o.sizeIndex && store == o.store && leader == o.leader &&
           std::equal(places, places + 4, o.places) && std::equal(cards, cards + 4, o.cards);
}

PlayPanel::Look PlayPanel::MakeLook(double scale) const
{
    Look look;
    look.size = GetClientSize();
    look.scale = scale;
    look.background = GetBackgroundColour();
    look.font = GetFont();
    look.texts = g_stringTable;
    look.cardLanguage = g_stringTable ? g_stringTable->GetCardLanguage() : 0;
    const CConfig* config = GetConfig();
    look.fourColour = config && config->FourColourDeck;
    look.sizeIndex = SizeIndex();
    look.store = GetCardImageStore();
    // Without a leader the places and cards keep their zero defaults and the leader stays -1, so
    // empty areas with equal settings compare equal.
    if (!leader.isPlayer())
        return look;
    look.leader = leader;
    Chair seat = leader;
    for (int i = 0; i < 4; ++i, seat = seat.Next()) {
        look.places[i] = PlaceOf(seat);
        look.cards[i] = IsSlotShown(seat) ? slots[seat].GetIndex() : 0;
    }
    return look;
}

void PlayPanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

// Runs when a finished trick has stood for its full time. A new lead before that stops the timer
// through Clear.
void PlayPanel::OnTimer(wxTimerEvent& event)
{
    Clear();
    event.Skip();
}

// ---------------------------------------------------------------------------------------------
// CCPlayPanel

CCPlayPanel::CCPlayPanel()
{
    Init();
}

CCPlayPanel::CCPlayPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool CCPlayPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return PlayPanel::Create(parent, id, pos, size, style);
}

// Each card reaches a tenth of its size past the centre and is shifted a twentieth sideways,
// clockwise round the table. In a 400 by 300 area with 100 by 140 cards the centre is (200, 150),
// and the top card goes to (155, 24).
wxPoint CCPlayPanel::CardPosition(int place, const wxSize& client, const wxSize& card)
{
    // 0.9 in single precision, and one minus it, as the layout has always used them.
    const double f9 = static_cast<double>(0.9f);
    // The single-precision value makes this slightly more than 0.1, which shows after truncation:
    // the right-hand card in the example above lands at x 189, not 190.
    const double f1 = 1.0 - f9;
    const double cx = client.x / 2, cy = client.y / 2;
    const double cw = card.x, ch = card.y;
    double x = 0, y = 0;
    switch (place & 3) {
    case 0:
        x = cx - 0.45 * cw;
        y = cy - f9 * ch;
        break;
    case 1:
        x = cx - f1 * cw;
        y = cy - 0.45 * ch;
        break;
    case 2:
        x = cx - 0.55 * cw;
        y = cy - f1 * ch;
        break;
    default:
        x = cx - f9 * cw;
        y = cy - 0.55 * ch;
        break;
    }
    return wxPoint(static_cast<int>(x), static_cast<int>(y));
}

bool CCPlayPanel::PaintKept()
{
    const wxSize client = GetClientSize();
    // An empty area counts as painted, so no bitmap without size is ever asked for.
    return client.x <= 0 || client.y <= 0 || cache.CopyKept(this, MakeLook(GetContentScaleFactor()));
}

void CCPlayPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    // The scale comes from the target, while PaintKept uses the window's; it is part of the look,
    // so a target with another scale does not match the kept picture.
    const Look look = MakeLook(target.GetContentScaleFactor());
    cache.Paint(target, look, [this](const Look& fresh) { DrawPicture(fresh); });
}

void CCPlayPanel::DrawPicture(const Look& look)
{
    const wxSize client = look.size;
    wxBitmap bitmap(client.x, client.y);
    {
        // The inner block ends the memory context, and so releases the bitmap, before the bitmap
        // is stored for later drawing.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(look.background));
        dc.Clear();
        CardImageStore* store = GetCardImageStore();
        if (store && leader.isPlayer()) {
            const int s = look.sizeIndex;
            const wxSize card = store->GetCardSize(s);
            Chair seat = leader;
            // Starts with the leader so that later cards lie over earlier ones. The test comes at
            // the end because seat equals leader at the start too.
            do {
                if (IsSlotShown(seat))
                    dc.DrawBitmap(store->GetCardBitmap(slots[seat], s), CardPosition(PlaceOf(seat), client, card),
                                  true);
                seat = seat.Next();
            } while (seat != leader);
        }
    }
    cache.picture = bitmap;
}

// ---------------------------------------------------------------------------------------------
// DGPlayPanel

DGPlayPanel::DGPlayPanel()
{
    Init();
}

DGPlayPanel::DGPlayPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool DGPlayPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return PlayPanel::Create(parent, id, pos, size, style);
}

// With a line height of 16, A is 112 and B is 64, giving a box of 44 by 25. In a 300 by 200 area
// the top box then starts at (129, 71) and the right one at (164, 87).
DGPlayPanel::Box DGPlayPanel::Layout(const wxSize& client, int lineHeight)
{
    double A = 1.75 * 4 * lineHeight;
    double B = 4.0 * lineHeight;
    // Only the width limits the size: an area 100 wide cuts A to 90, and the box becomes 36 by 20.
    if (A > client.x) {
        A = 0.9 * client.x;
        B = A / 1.75;
    }
    Box box;
    // The minimum of 3 keeps the rectangle's size positive after DrawPicture takes one off.
    box.width = std::max(static_cast<int>(A / 3 * 1.2), 3);
    box.height = std::max(static_cast<int>(B / 3 * 1.2), 3);
    const double cx = client.x / 2 + 1, cy = client.y / 2;
    const double bw = box.width, bh = box.height;
    box.corners[0] = wxPoint(static_cast<int>(cx - 0.5 * bw), static_cast<int>(cy - 1.3 * bh + 4));
    box.corners[1] = wxPoint(static_cast<int>(cx + 0.3 * bw), static_cast<int>(cy - 0.5 * bh));
    box.corners[2] = wxPoint(static_cast<int>(cx - 0.5 * bw), static_cast<int>(cy + 0.3 * bh - 4));
    box.corners[3] = wxPoint(static_cast<int>(cx - 1.3 * bw), static_cast<int>(cy - 0.5 * bh));
    return box;
}

bool DGPlayPanel::PaintKept()
{
    const wxSize client = GetClientSize();
    return client.x <= 0 || client.y <= 0 || cache.CopyKept(this, MakeLook(GetContentScaleFactor()));
}

void DGPlayPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    const Look look = MakeLook(target.GetContentScaleFactor());
    cache.Paint(target, look, [this](const Look& fresh) { DrawPicture(fresh); });
}

void DGPlayPanel::DrawPicture(const Look& look)
{
    const wxSize client = look.size;
    const double scale = look.scale;
    wxBitmap bitmap;
    // Takes the size in logical units, so 300 by 200 at scale 2 holds 600 by 400 pixels and the
    // layout below needs no scaling.
    bitmap.CreateScaled(client.x, client.y, 32, scale);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(look.background));
        dc.Clear();
        const wxFont font = look.font;
        // The font has to be selected before GetCharHeight, which sets both the box size and the
        // text's height.
        dc.SetFont(font);
        const StringTable* texts = g_stringTable;
        if (leader.isPlayer() && texts) {
            const Box box = Layout(client, dc.GetCharHeight());
            wxFont light = font;
            light.SetWeight(Fonts::ToToolkitWeight(Fonts::WEIGHT_LIGHT));
            const int fh = dc.GetCharHeight();
            const CConfig* config = GetConfig();
            Chair seat = leader;
            do {
                if (IsSlotShown(seat)) {
                    const Card& card = slots[seat];
                    const wxPoint at = box.corners[PlaceOf(seat)];
                    dc.SetPen(*wxBLACK_PEN);
                    dc.SetBrush(*wxWHITE_BRUSH);
                    // The corner radius is a whole number: 5 for a width of 44, and 0, so square
                    // corners, below 8.
                    dc.DrawRoundedRectangle(at.x, at.y, box.width - 1, box.height - 1, box.width / 8);
                    dc.SetFont(font);
                    // The whole text is measured to centre it, then drawn in two parts because
                    // suit and rank differ in weight and colour. Both widths are taken in the
                    // normal font, before the light one is selected, so the rank's offset agrees
                    // with the total.
                    const int tw = dc.GetTextExtent(texts->CardText(card, false)).x;
                    const wxString suit = texts->SuitText(card.suit, false);
                    const int sw = dc.GetTextExtent(suit).x;
                    const int tx = at.x + box.width / 2 - tw / 2;
                    // With a box height of 25 and a text height of 16 the text starts 4 below the
                    // box's top at scale 1, and 3 below at scale 2.
                    const int ty = at.y + box.height / 2 - (fh + static_cast<int>(scale * 0.5) + 1) / 2;
                    dc.SetFont(light);
                    dc.SetTextForeground(config ? ToColour(config->GetSuitColour(card.suit)) : *wxBLACK);
                    dc.DrawText(suit, tx - 1, ty);
                    dc.SetFont(font);
                    dc.SetTextForeground(*wxBLACK);
                    dc.DrawText(texts->CardRankText(card), tx + sw, ty);
                }
                seat = seat.Next();
            } while (seat != leader);
        }
    }
    cache.picture = bitmap;
}
