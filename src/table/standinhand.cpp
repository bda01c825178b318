/*
 * Shows one seat's cards as a line of text below a title strip, or just their number while the
 * faces are hidden. The cards come from a history's board or straight through UpdateCards, and are
 * copied into a fixed array of thirteen slots; playing a card marks its slot and leaves the others
 * in place. GetTitleInfo gathers what the title strip shows, so changes of name, user or board
 * repaint the strip as well as the hand.
 */
#include "table/standinhand.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/user.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"

#include <wx/dcbuffer.h>

StandInHand::StandInHand(wxWindow* parent, long style)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style. The background is not erased
    // beforehand, so OnPaint has to clear the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "panel");
    title = new CCTitlePanel(this);
    Bind(wxEVT_PAINT, &StandInHand::OnPaint, this);
    // Centres the strip at its best width: a client width of 300 and a strip of 120 give x = 90.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        const wxSize best = title->GetBestSize();
        title->SetSize((GetClientSize().x - best.x) / 2, 0, best.x, best.y);
        event.Skip();
    });
}

void StandInHand::SetUser(User* u)
{
    user = u;
    name = u ? u->GetDisplayName() : wxString();
    title->Refresh(false);
}

void StandInHand::SetHistory(History* history)
{
    // Null stands for the game's current history, not for an empty hand; ClearHand empties the
    // cards.
    if (!history) {
        Game* game = controller ? controller->GetGame() : nullptr;
        history = game ? game->currentHistory : nullptr;
    }
    board = history;
    if (!board || !board->board) {
        board = nullptr;
        vulnerable = false;
        return;
    }
    vulnerable = chair.isPlayer() && board->board->IsVulnerable(chair);
    RedrawCards();
    name = user ? user->loginName : board->players[chair];
    title->Refresh(false);
}

void StandInHand::ClearHand()
{
    board = nullptr;
    vulnerable = false;
    UpdateCards(nullptr);
    title->Refresh(false);
}

void StandInHand::RedrawCards()
{
    if (board && board->board && chair.isPlayer())
        UpdateCards(board->board->hands[chair]);
}

// Null empties all slots; otherwise the pointer must lead to at least thirteen cards.
void StandInHand::UpdateCards(const Card* shown)
{
    for (int i = 0; i < 13; ++i)
        cards[i] = shown ? shown[i] : Card();
    Refresh(false);
}

void StandInHand::ShowCards()
{
    if (facesShown)
        return;
    facesShown = true;
    RedrawCards();
    // RedrawCards does nothing without a board, so the repaint is requested here too.
    Refresh(false);
}

void StandInHand::HideCards()
{
    if (!facesShown)
        return;
    facesShown = false;
    RedrawCards();
    Refresh(false);
}

bool StandInHand::RemoveCard(const Card& card)
{
    // Marks the first unplayed match and stops; false means the card was not in the hand or had
    // been played.
    for (Card& c : cards)
        if (c.GetIndex() == card.GetIndex() && !c.played) {
            c.played = true;
            Refresh(false);
            return true;
        }
    return false;
}

void StandInHand::CheckAfterMove()
{
    title->Refresh(false);
}

void StandInHand::UpdateGUI()
{
    title->SetFont(GetFont().Bold());
    // The cached best size belongs to the old font and has to be dropped.
    title->InvalidateBestSize();
    Refresh(false);
}

TitleInfo StandInHand::GetTitleInfo() const
{
    TitleInfo info;
    info.seat = chair;
    info.name = name;
    info.user = user;
    info.vulnerable = vulnerable;
    info.board = board;
    info.controller = controller;
    return info;
}

void StandInHand::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const StringTable* texts = g_stringTable;
    wxString text;
    int count = 0;
    for (const Card& c : cards) {
        // Empty and played slots are not counted: thirteen cards with two played show "11" when
        // face down.
        if (c.GetIndex() == 0 || c.played)
            continue;
        ++count;
        if (facesShown && texts)
            text += texts->CardText(c, false) + " ";
    }
    if (!facesShown)
        text = wxString::Format("%d", count);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(text, 4, title->GetSize().y + 8);
}
