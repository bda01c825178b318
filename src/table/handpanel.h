#pragma once
// HandPanel: one player's hand at the table: the thirteen cards (faces, backs or nothing), the
// name strip and the seat's state (seat, vulnerability, seat kept at a quick-match table). The
// user plays a card here with one click on a highlighted (playable) card; further clicks are
// blocked for 700 ms. The layouts derive from it: CCHandPanel (card view) and DGHandPanel
// (diagram view) build the 52 card panels, the title strip and the sizers, and paint.
//
// How the table panel drives a hand:
//   SetChair, SetUser, controller            who sits here and the table's rules
//   SetHistory(nullptr) / ClearHand          a new board (the game's current one) / between boards
//   ShowCards / HideCards                    face up / face down, as TableController decides
//   UpdateCards(cards)                       show exactly these thirteen cards (ShowHand)
//   RemoveCard(card)                         a card left the hand (played, or the own pending card)
//   RedrawCards                              the hand again from the board (after an undo, a
//                                            cancelled pending play, the opening lead)
//   CheckAfterMove                           after every accepted call and card
#include "model/card.h"
#include "model/carousel.h"
#include "model/chair.h"

#include <wx/panel.h>

#include <functional>

class CardPanel;
class History;
class TableController;
class TitlePanel;
class User;
class wxDC;
class wxMenu;
class wxSizer;
class wxTimer;
class wxTimerEvent;

// What a hand panel asks of the main window (the identity window, private chat, contacts and
// sitting down). The main window installs one; without one these requests do nothing.
class HandPanelHost
{
public:
    virtual ~HandPanelHost();
    // IdentityController::ShowIdentity.
    virtual void ShowIdentity(const wxString& name) = 0;
    // ChatHandler::OpenChat (name, raise).
    virtual void OpenChat(const wxString& name) = 0;
    // ClientFrame::AddContact for the name, with the window as parent.
    virtual void AddContact(const wxString& name, wxWindow* parent) = 0;
    // ClientFrame::Sit.
    virtual void Sit(const Chair& chair) = 0;
};

HandPanelHost* GetHandPanelHost();
// Installs a host and returns the previous one (tests restore it).
HandPanelHost* SetHandPanelHost(HandPanelHost* host);

class HandPanel : public wxPanel, public Carousel::Observer
{
public:
    enum {
        ID_PLAY_TIMER = 43243,
        PLAY_BLOCK_MS = 700,
        ID_ADD_TO_CONTACTS = 6083,
        ID_OPEN_PRIVATE_CHAT = 6084,
        ID_FOLLOW_PLAYER = 6085,
        ID_UNFOLLOW_PLAYER = 6086,
        ID_SHOW_IDENTITY = 6087,
    };

    ~HandPanel() override;

    // Paint background style, the parent's font, the children (CreateControls of the layout),
    // then an empty hand.
    virtual bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);
    virtual void Init();
    // The shared part of building the children: the play timer and the mouse bindings. Layouts
    // build their children first, then call it.
    virtual void CreateControls();
    // Fonts, colours and sizes from the settings.
    virtual void UpdateGUI() {}
    // Shows these thirteen cards (null: none). Played cards are left out unless the controller's
    // showPlayedCards is on. Face down: as many backs as the seat still holds.
    virtual void UpdateCards(const Card* cards);
    // The title strip's rectangle in panel coordinates.
    virtual wxRect GetTitleRect() const = 0;
    virtual void ShowCards();
    virtual void HideCards();
    void CarouselChanged(Carousel* carousel) override;
    // A card left the hand; false when it was already shown as played (or is not in the hand).
    virtual bool RemoveCard(const Card& card);
    virtual void SkipEvent(wxSizeEvent& event) { event.Skip(); }
    virtual void Draw(wxDC& dc) = 0;
    // From the paint handler, before a drawing context is made: paints the hand from what it
    // kept when that is still good, and says so. False: it paints through Draw.
    virtual bool PaintKept() { return false; }
    virtual void RefreshTitle() = 0;

    void SetChair(const Chair& value) { chair = value; }
    const Chair& GetChair() const { return chair; }
    // The name becomes the user's display name (empty for null).
    void SetUser(User* value);
    User* GetUser() const { return user; }
    wxString GetName() const { return name; }
    // A board result to show; null: the current board of the controller's game (none without a
    // controller or a current board: then only the board is forgotten).
    void SetHistory(History* history);
    History* GetHistory() const { return board; }
    void ClearHand();
    // This chair's thirteen cards of the shown board again.
    void RedrawCards();
    // The lost-card check, the title, the highlight under the pointer.
    void CheckAfterMove();
    // A card the hand shows as played while the model still holds it unplayed is reported to the
    // server's log and the hand is redrawn from the board; true when that happened.
    bool CheckCards();
    // Re-evaluates the highlight of the card under the mouse pointer.
    void UpdateHighlights();
    // False while the play timer runs and without a controller; else the controller's rule.
    bool IsPlayable(const Card& card) const;
    bool IsPlayTimerRunning() const;
    // The seated player's popup menu (chat, contacts, follow, identity); null when none is offered
    // (an empty seat, or the own hand). The caller owns it.
    wxMenu* BuildPopupMenu() const;

    bool IsVulnerable() const { return vulnerable; }
    bool KeepsSeat() const { return keepsSeat; }
    bool AreFacesShown() const { return facesShown; }
    // The panel of a card: suit 1 clubs .. 4 spades, rank 1 ace .. 13 two; null outside.
    CardPanel* GetCardPanel(int suit, int rank) const;
    // Face up: the face-up cards of a suit (1..4). Face down: suit 1 holds the number of backs.
    int GetCount(int suit) const { return (suit >= 1 && suit <= 4) ? counts[suit - 1] : 0; }
    TitlePanel* GetTitlePanel() const { return title; }
    const wxColour& GetHandBackground() const { return background; }
    // The seat whose turn it is is lit: in play, the game's next seat to call or play; a shown
    // result lights its declarer.
    bool IsTurnLit() const;
    // An empty seat at a table with reserved seating.
    bool IsReservedSeating() const;

    // The table's controller; null outside the table view (a finished board without rules).
    TableController* controller = nullptr;
    // A left double click on the hand's free area outside the title: the table panel's mouse rule.
    std::function<void(wxMouseEvent&)> onFreeAreaDoubleClick;

    // Event handlers.
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnTitleMouse(wxMouseEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnBodyRightDown(wxMouseEvent& event);
    void OnCardMouse(wxMouseEvent& event);

protected:
    HandPanel();
    // This chair's thirteen cards of the shown board; null without a board or a player chair.
    const Card* BoardCards() const;
    void ShowPopupMenu(const wxPoint& at);

    User* user = nullptr;
    wxString name;
    Chair chair;
    bool vulnerable = false;
    bool keepsSeat = false;
    History* board = nullptr;
    wxTimer* playTimer = nullptr;
    bool facesShown = true;
    wxColour background;
    wxSizer* mainSizer = nullptr;
    wxSizer* suitSizers[4] = {};
    TitlePanel* title = nullptr;
    CardPanel* cards[4][13] = {};
    int counts[4] = {};

    wxDECLARE_EVENT_TABLE();
};
