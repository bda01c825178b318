/*
 * Keeps one seat's cards, name and vulnerability in step with a board and turns mouse clicks into
 * plays. SetHistory picks the board, BoardCards finds the seat's thirteen cards in it, and
 * UpdateCards spreads them over fixed card panels, one for each suit and rank. Later plays come in
 * through RemoveCard, which changes a single panel, and CheckAfterMove then compares the panels
 * with the board. OnCardMouse lights and plays cards; the play timer it starts makes IsPlayable
 * refuse until it has run out. A layout has to fill the card panels and the title before
 * CreateControls binds their events.
 */
#include "table/handpanel.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/cardpanel.h"
#include "table/tablecontroller.h"
#include "table/titlepanel.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// A plain pointer that SetHandPanelHost swaps. Nothing here deletes a host, so whoever installs
// one keeps it alive while it is set.
HandPanelHost* g_handPanelHost = nullptr;

} // namespace

HandPanelHost::~HandPanelHost() = default;

HandPanelHost* GetHandPanelHost()
{
    return g_handPanelHost;
}

HandPanelHost* SetHandPanelHost(HandPanelHost* host)
{
    HandPanelHost* previous = g_handPanelHost;
    g_handPanelHost = host;
    return previous;
}

wxBEGIN_EVENT_TABLE(HandPanel, wxPanel)
    EVT_PAINT(HandPanel::OnPaint)
    EVT_SIZE(HandPanel::SkipEvent)
    EVT_TIMER(HandPanel::ID_PLAY_TIMER, HandPanel::OnTimer)
    EVT_MENU(HandPanel::ID_ADD_TO_CONTACTS, HandPanel::OnMenu)
    EVT_MENU(HandPanel::ID_OPEN_PRIVATE_CHAT, HandPanel::OnMenu)
    EVT_MENU(HandPanel::ID_SHOW_IDENTITY, HandPanel::OnMenu)
    EVT_MENU(HandPanel::ID_FOLLOW_PLAYER, HandPanel::OnMenu)
    EVT_MENU(HandPanel::ID_UNFOLLOW_PLAYER, HandPanel::OnMenu)
wxEND_EVENT_TABLE()

HandPanel::HandPanel()
{
    Init();
}

HandPanel::~HandPanel()
{
    // The carousel calls its observers back, so this hand leaves its list before it is gone. The
    // controller has to outlive the hand or be set to null first.
    if (controller && controller->GetCarousel())
        controller->GetCarousel()->RemoveObserver(this);
    // A wxTimer is no child window, so wx does not delete it together with the panel.
    delete playTimer;
}

// Forgets the pointers without deleting anything, so it belongs before the children are built.
// Called from the constructor below the layouts, it runs this base version even where a layout
// overrides it.
void HandPanel::Init()
{
    playTimer = nullptr;
    board = nullptr;
    user = nullptr;
    controller = nullptr;
    name.clear();
    facesShown = true;
    keepsSeat = false;
    for (auto& suit : cards)
        for (CardPanel*& panel : suit)
            panel = nullptr;
}

bool HandPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // With this style wx does not erase the background before a paint event, so the drawing has to
    // cover the whole panel itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (const Fonts* fonts = GetFonts())
        SetFont(fonts->GetRelativeFont(parent, 0, Fonts::WEIGHT_NORMAL));
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Virtual: the layout builds its children here. They need the created window as parent, and
    // the empty hand and title below need the children.
    CreateControls();
    board = nullptr;
    vulnerable = false;
    UpdateCards(nullptr);
    RefreshTitle();
    return true;
}

void HandPanel::CreateControls()
{
    // Deleting null does nothing, so the first call passes, and a repeated call does not leave an
    // old timer behind.
    delete playTimer;
    playTimer = new wxTimer(this, ID_PLAY_TIMER);
    if (title) {
        title->Bind(wxEVT_LEFT_DCLICK, &HandPanel::OnTitleMouse, this);
        title->Bind(wxEVT_RIGHT_DOWN, &HandPanel::OnTitleMouse, this);
    }
    Bind(wxEVT_LEFT_DCLICK, &HandPanel::OnRightClick, this);
    Bind(wxEVT_RIGHT_DOWN, &HandPanel::OnBodyRightDown, this);
    for (auto& suit : cards)
        for (CardPanel* panel : suit) {
            // A layout may leave places in the table empty; the other loops over the panels test
            // for null as well.
            if (!panel)
                continue;
            panel->Bind(wxEVT_LEFT_UP, &HandPanel::OnCardMouse, this);
            panel->Bind(wxEVT_ENTER_WINDOW, &HandPanel::OnCardMouse, this);
            panel->Bind(wxEVT_MOTION, &HandPanel::OnCardMouse, this);
            panel->Bind(wxEVT_LEAVE_WINDOW, &HandPanel::OnCardMouse, this);
            panel->Bind(wxEVT_LEFT_DCLICK, &HandPanel::OnCardMouse, this);
            panel->Bind(wxEVT_RIGHT_DOWN, &HandPanel::OnCardMouse, this);
        }
}

// ---- What is shown ----

void HandPanel::SetUser(User* value)
{
    user = value;
    name = user ? user->GetDisplayName() : wxString();
    RefreshTitle();
}

// Points into the board's own deal rather than at a copy, so the played marks read through it are
// the model's current ones. CheckCards depends on that.
const Card* HandPanel::BoardCards() const
{
    if (!board || !board->board || !chair.isPlayer())
        return nullptr;
    return board->board->hands[chair.value];
}

void HandPanel::SetHistory(History* history)
{
    if (history) {
        board = history;
    } else {
        const Game* game = controller ? controller->GetGame() : nullptr;
        if (!game || !game->currentBoard || !game->currentHistory) {
            board = nullptr;
            vulnerable = false;
            return;
        }
        board = game->currentHistory;
    }
    // The codes used here: 2 for North-South, 3 for East-West, 4 for both sides. Code 3 marks East
    // and West but not North. A history without a board counts as 1, which marks nobody.
    const int vulnerability = board->board ? board->board->vulnerability : 1;
    const bool northSouth = chair == CHAIR_NORTH || chair == CHAIR_SOUTH;
    const bool eastWest = chair == CHAIR_EAST || chair == CHAIR_WEST;
    vulnerable = vulnerability == 4 || (vulnerability == 3 && eastWest) || (vulnerability == 2 && northSouth);
    UpdateCards(BoardCards());
    // A seated user's name goes before the player name recorded with the board; a chair that is no
    // player seat gets an empty name.
    if (user)
        name = user->loginName;
    else
        name = chair.isPlayer() ? board->players[chair.value] : wxString();
    RefreshTitle();
}

void HandPanel::ClearHand()
{
    // Cleared once more (a seat taken, then a board started): no card to take away again.
    const bool cardsShown = std::any_of(std::begin(counts), std::end(counts), [](int count) { return count != 0; });
    // Worked out before the board is dropped below. Face-down backs count as shown cards too,
    // since their number is kept in counts[0].
    const bool clear = !board && !cardsShown;
    board = nullptr;
    vulnerable = false;
    if (!clear)
        UpdateCards(nullptr);
    RefreshTitle();
}

void HandPanel::RedrawCards()
{
    if (board)
        UpdateCards(BoardCards());
}

// Starts from an empty hand each time: all panels are hidden and emptied and the counts set to
// zero, then the wanted ones are shown. Nothing of an earlier board or of the other face can stay
// behind.
void HandPanel::UpdateCards(const Card* shown)
{
    try {
        for (auto& suit : cards)
            for (CardPanel* panel : suit) {
                if (!panel)
                    continue;
                panel->Hide();
                panel->SetCard(Card());
                panel->Deselect();
            }
        for (int& count : counts)
            count = 0;
        if (facesShown) {
            const bool showPlayed = controller && controller->showPlayedCards;
            for (int i = 0; i < 13; ++i) {
                const Card card = shown ? shown[i] : Card();
                if (card.GetIndex() == 0)
                    continue;
                if (card.played && !showPlayed)
                    continue;
                // Suits and ranks start at 1, the table at 0: the ace of spades, suit 4 and rank
                // 1, is cards[3][0]. Index 0, an empty card, was skipped above because it would
                // reach outside the table.
                CardPanel* panel = cards[card.suit - 1][card.rank - 1];
                if (!panel)
                    continue;
                panel->SetCard(card);
                panel->ShowFace();
                panel->Show();
                ++counts[card.suit - 1];
            }
        } else {
            const CConfig* config = GetConfig();
            if (board && config && config->ShowBackOfCard) {
                const int p = board->cardsPlayed;
                const Chair leader = board->GetFirstChairInCurrentTrick();
                // One when this seat has already played to the current trick. The seat's distance
                // from the leader, 0 to 3, is compared with the cards lying in the trick. After 22
                // cards, five tricks are full and two cards lie: the seat next to the leader (1 <
                // 2) has played and the one after it (2 < 2) has not.
                const int a = (((chair + 4 - leader) % 4 + 4) % 4) < (p % 4) ? 1 : 0;
                // One card less for each full trick and one for the current trick. With 22 cards
                // played, the seat next to the leader gets 13 - 5 - 1 = 7 backs, the one after it
                // 8. The limits keep the loop inside the row of 13 panels.
                const int n = std::max(0, std::min(13, 13 - p / 4 - a));
                // Backs have no suit, so they all use the first row of panels, and counts[0] holds
                // their number for RemoveCard.
                for (int i = 0; i < n; ++i)
                    if (CardPanel* panel = cards[0][i]) {
                        panel->ShowBack();
                        panel->Show();
                    }
                counts[0] = n;
            }
        }
    } catch (const std::exception& e) {
        ::Raise("void HandPanel::UpdateCards(const Card*)", e);
    }
    // The panels were deselected above, so the card under a resting pointer has to be lit again
    // without waiting for a mouse move.
    UpdateHighlights();
}

bool HandPanel::RemoveCard(const Card& card)
{
    if (facesShown) {
        if (card.GetIndex() == 0)
            return false;
        CardPanel* panel = cards[card.suit - 1][card.rank - 1];
        // A card this hand does not show cannot leave it.
        if (!panel || panel->GetCard().GetIndex() != card.GetIndex() || panel->IsPlayed())
            return false;
        // The mark stays on the panel even when it is hidden. It makes a second removal of the
        // same card return false, and CheckCards compares it with the board.
        panel->SetPlayed(true);
        --counts[card.suit - 1];
        if (controller && controller->showPlayedCards)
            panel->Refresh(false);
        else
            panel->Hide();
        return true;
    }
    const CConfig* config = GetConfig();
    if (!config || !config->ShowBackOfCard)
        return false;
    // Which card left is not known face down, so the last back goes. With 8 backs, k is 8, the
    // panel at index 7 is hidden and 7 remain.
    const int k = counts[0]--;
    if (k >= 1 && k <= 13 && cards[0][k - 1])
        cards[0][k - 1]->Hide();
    return true;
}

void HandPanel::ShowCards()
{
    if (facesShown)
        return;
    // The flag has to change before UpdateCards, which chooses faces or backs by it. Without a
    // board just the flag is kept, for the next hand shown.
    facesShown = true;
    if (board)
        UpdateCards(BoardCards());
    Refresh(false);
}

void HandPanel::HideCards()
{
    if (!facesShown)
        return;
    facesShown = false;
    if (board)
        UpdateCards(BoardCards());
    Refresh(false);
}

void HandPanel::CarouselChanged(Carousel* carousel)
{
    // Each missing part, such as a null carousel or a table that is not a carousel table, gives
    // false, so an old mark goes away.
    keepsSeat = controller && controller->isCarousel && carousel && carousel->GetSideFlag(chair);
    Refresh(false);
    RefreshTitle();
}

bool HandPanel::CheckCards()
{
    const Card* deal = BoardCards();
    if (!deal)
        return false;
    bool lost = false;
    for (int i = 0; i < 13; ++i) {
        const Card& card = deal[i];
        if (card.GetIndex() == 0 || card.played)
            continue;
        // A card counts as lost when the panel says played and the deal says not. Cards that are
        // hidden for other reasons are not looked at.
        const CardPanel* panel = cards[card.suit - 1][card.rank - 1];
        if (!panel || !panel->IsPlayed())
            continue;
        // The loop goes on, so each lost card gets its own message, while the hand is redrawn once
        // at the end.
        lost = true;
        if (g_serverCommand)
            g_serverCommand->SystemMessage(
                wxString::Format("Client (wx) lost a card [%s]. Restoring hand.", card.ToString()));
    }
    if (lost)
        UpdateCards(deal);
    return lost;
}

void HandPanel::CheckAfterMove()
{
    CheckCards();
    RefreshTitle();
    // A call or card can change whose turn it is, and with it what is playable, while the pointer
    // rests on a card.
    UpdateHighlights();
}

bool HandPanel::IsTurnLit() const
{
    if (!board || !chair.isPlayer())
        return false;
    // A board in use takes the turn from the controller's game, so without a game no seat is lit.
    if (board->inUse) {
        const Game* game = controller ? controller->GetGame() : nullptr;
        return game && (chair == game->nextToBid || chair == game->nextToPlay);
    }
    return chair == board->declarer;
}

bool HandPanel::IsReservedSeating() const
{
    return controller && controller->reservedSeating;
}

CardPanel* HandPanel::GetCardPanel(int suit, int rank) const
{
    if (suit < 1 || suit > 4 || rank < 1 || rank > 13)
        return nullptr;
    return cards[suit - 1][rank - 1];
}

// ---- Playing ----

bool HandPanel::IsPlayTimerRunning() const
{
    return playTimer && playTimer->IsRunning();
}

bool HandPanel::IsPlayable(const Card& card) const
{
    if (IsPlayTimerRunning() || !controller || card.GetIndex() == 0)
        return false;
    return controller->IsCardPlayable(card, chair);
}

void HandPanel::UpdateHighlights()
{
    if (!IsShownOnScreen())
        return;
    // Asking the display where a window is costs a round trip: the cards are asked only when the
    // pointer is over the hand.
    const wxPoint mouse = wxGetMousePosition();
    // With the pointer elsewhere the highlights stay as they are; a card that the pointer leaves
    // is put out by its leave event in OnCardMouse.
    if (!GetScreenRect().Contains(mouse))
        return;
    for (auto& suit : cards)
        for (CardPanel* panel : suit) {
            if (!panel || !panel->IsShownOnScreen() || !panel->GetScreenRect().Contains(mouse))
                continue;
            // Backs are not lit, and neither is a card where the title strip lies over it. The
            // strip's rectangle is in panel coordinates, so the screen position is converted
            // first.
            const bool playable = !panel->IsBackShown() && IsPlayable(panel->GetCard()) &&
                                  !GetTitleRect().Contains(ScreenToClient(mouse));
            if (playable && !panel->IsSelected()) {
                panel->Select();
                panel->Refresh(false);
            } else if (!playable && panel->IsSelected()) {
                panel->Deselect();
                panel->Refresh(false);
            }
        }
}

void HandPanel::OnTimer(wxTimerEvent&)
{
    // While the timer ran, IsPlayable answered false. Now the card under the pointer can light
    // again, even if the mouse has not moved.
    UpdateHighlights();
}

void HandPanel::OnCardMouse(wxMouseEvent& event)
{
    event.Skip();
    auto* panel = dynamic_cast<CardPanel*>(event.GetEventObject());
    if (!controller || !panel)
        return;
    // The event counts from the card's corner, the title rectangle from the hand's. A click at (5,
    // 6) on a card placed at (40, 30) is at (45, 36) in the hand.
    const wxPoint at = event.GetPosition() + panel->GetPosition();
    const wxEventType type = event.GetEventType();
    const bool playable = !panel->IsBackShown() && IsPlayable(panel->GetCard());
    if (type == wxEVT_ENTER_WINDOW || type == wxEVT_MOTION) {
        // The part of a card under the title strip belongs to the strip (a click there does not play
        // the card), so the card lights only where a click plays it.
        const bool underTitle = GetTitleRect().Contains(at);
        if (playable && !underTitle && !panel->IsSelected()) {
            panel->Select();
            panel->Refresh(false);
        } else if (underTitle && panel->IsSelected() && !IsPlayTimerRunning()) {
            panel->Deselect();
            panel->Refresh(false);
        }
        return;
    }
    if (type == wxEVT_LEAVE_WINDOW) {
        if (panel->IsSelected()) {
            panel->Deselect();
            panel->Refresh(false);
        }
        return;
    }
    // Clicks on this part go to the title handler. The hand is set as sender with a position in
    // its own coordinates, so OnTitleMouse does not convert it again. A left button release is
    // ignored there, and so plays nothing.
    if (GetTitleRect().Contains(at)) {
        wxMouseEvent relayed(event);
        relayed.SetEventObject(this);
        relayed.SetPosition(at);
        OnTitleMouse(relayed);
        return;
    }
    if (type == wxEVT_LEFT_UP && playable) {
        // Started before the play, so that whatever PlayCard sets off, and a quick second click,
        // already finds the cards blocked.
        playTimer->StartOnce(PLAY_BLOCK_MS);
        // A copy, because the play can lead to UpdateCards, which empties this panel's card.
        const Card card = panel->GetCard();
        controller->PlayCard(card, chair);
        // Lit again after the call: a highlight check made during it finds nothing playable and
        // puts the light out.
        panel->Select();
        panel->Refresh(false);
    }
}

// ---- Title strip, menus ----

void HandPanel::OnTitleMouse(wxMouseEvent& event)
{
    HandPanelHost* host = GetHandPanelHost();
    if (event.GetEventType() == wxEVT_LEFT_DCLICK) {
        if (!name.empty()) {
            if (host)
                host->ShowIdentity(name);
            return;
        }
        const User* me = ModelOwnUser();
        // An empty seat: a double click asks to sit down. With reserved seating that is left to a
        // user whose state is table host.
        if (controller && (!controller->reservedSeating || (me && me->locationState == LOCATION_TABLE_HOST)) && host)
            host->Sit(chair);
        return;
    }
    if (event.GetEventType() == wxEVT_RIGHT_DOWN) {
        wxWindow* from = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxPoint at = event.GetPosition();
        // An event from the title panel counts from that panel's corner, so it goes through screen
        // coordinates into the hand's own.
        if (from && from != this)
            at = ScreenToClient(from->ClientToScreen(at));
        ShowPopupMenu(at);
    }
}

wxMenu* HandPanel::BuildPopupMenu() const
{
    const User* me = ModelOwnUser();
    if (!user || (me && name == me->loginName))
        return nullptr;
    auto* menu = new wxMenu;
    const CConfig* config = GetConfig();
    // In a vugraph the menu offers the identity entry alone. Without settings the full menu
    // appears, with the entry to follow.
    if (!config || config->GetCurrentActivityType() != ACTIVITY_VUGRAPH) {
        menu->Append(ID_OPEN_PRIVATE_CHAT, TextOrKey("FMAIN_MENU_POPUP_OPEN_PRIVATE_CHAT"), wxString());
        menu->Append(ID_ADD_TO_CONTACTS, TextOrKey("FMAIN_MENU_POPUP_ADD_TO_CONTACTS"), wxString());
        if (config && config->FollowedPlayer == name)
            menu->Append(ID_UNFOLLOW_PLAYER, TextOrKey("FMAIN_MENU_POPUP_UNFOLLOW_PLAYER"), wxString());
        else
            menu->Append(ID_FOLLOW_PLAYER, TextOrKey("FMAIN_MENU_POPUP_FOLLOW_PLAYER"), wxString());
    }
    menu->Append(ID_SHOW_IDENTITY, TextOrKey("MENU_POPUP_SHOW_IDENTITY"), wxString());
    return menu;
}

void HandPanel::ShowPopupMenu(const wxPoint& at)
{
    // PopupMenu does not take the menu over, so it is freed here after it closes. A null menu
    // shows nothing.
    std::unique_ptr<wxMenu> menu(BuildPopupMenu());
    if (menu)
        PopupMenu(menu.get(), at);
}

void HandPanel::OnMenu(wxCommandEvent& event)
{
    try {
        HandPanelHost* host = GetHandPanelHost();
        switch (event.GetId()) {
        case ID_OPEN_PRIVATE_CHAT:
            if (host)
                host->OpenChat(name);
            break;
        case ID_ADD_TO_CONTACTS:
            if (host)
                host->AddContact(name, this);
            break;
        case ID_FOLLOW_PLAYER:
            if (g_serverCommand)
                g_serverCommand->FollowPlayer(name, true);
            break;
        case ID_UNFOLLOW_PLAYER:
            if (g_serverCommand)
                g_serverCommand->FollowPlayer(name, false);
            break;
        case ID_SHOW_IDENTITY:
            if (host)
                host->ShowIdentity(name);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ::Raise("HandPanel::OnMenu(wxCommandEvent& )", e);
    }
}

void HandPanel::OnBodyRightDown(wxMouseEvent& event)
{
    // A right click anywhere on the hand's free area opens the same menu as one on the title. The
    // sender is the hand itself, so the position is used as it is.
    OnTitleMouse(event);
}

// Bound to the left double click on the hand itself. Inside the title rectangle it acts like a
// double click on the strip; elsewhere it goes to the table panel's callback, if one is set.
void HandPanel::OnRightClick(wxMouseEvent& event)
{
    try {
        if (event.GetEventObject() == this) {
            const wxRect rect = GetTitleRect();
            if (rect.Contains(event.GetPosition())) {
                wxMouseEvent relayed(event);
                relayed.SetPosition(event.GetPosition() - rect.GetTopLeft());
                OnTitleMouse(relayed);
            } else if (onFreeAreaDoubleClick) {
                onFreeAreaDoubleClick(event);
            }
        }
    } catch (const std::exception& e) {
        ::Raise("HandPanel::OnRightClick(wxMouseEvent & )", e);
    }
    event.Skip();
}

void HandPanel::OnPaint(wxPaintEvent&)
{
    if (PaintKept())
        return;
    wxPaintDC dc(this);
    Draw(dc);
}
