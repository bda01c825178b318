#pragma once
// The table controller: links the game to the table's windows and the user's actions to
// commands. It is also the Table record of the table the user is at. This first form holds what
// the main window needs: the table panel (empty for now), the view choices and the rules the menus
// ask about; the table's windows follow.
#include <wx/string.h>

#include "model/chair.h"
#include "model/gameobserver.h"
#include "model/table.h"
#include "protocol/tableviewreactions.h"

class Carousel;
class Game;
class wxSplitterWindow;
class wxPanel;
class wxWindow;

class TableController : public Table, public GameObserver, public TableViewReactions
{
public:
    // Registers itself as the game's first observer.
    explicit TableController(Game& game);
    ~TableController() override;
    TableController(const TableController&) = delete;
    TableController& operator=(const TableController&) = delete;

    void SetCarousel(Carousel* model) { carousel = model; }
    Carousel* GetCarousel() const { return carousel; }
    // Creates the table panel in the splitter, hidden.
    void CreateTablePanel(wxSplitterWindow* parent);
    wxPanel* GetTablePanel() const { return tablePanel; }

    void UpdateSize(bool biddingBox);
    void RefreshTable() override;
    void ShowHand(Chair, const Card*) override {}
    void SetTableScore(int, int, int, int, int) override {}
    void ResetScore() override {}
    void FollowPlayer(const wxString& name) override;
    void SetViewChair(const Chair& chair);
    void SetWatchDeclarer(bool watch);
    void SetHideDefendersCards(bool hide);
    bool IsWatchingDeclarer() const { return watchDeclarer; }
    bool IsHidingDefendersCards() const { return hideDefendersCards; }
    const Chair& GetViewChair() const { return viewChair; }
    // The name shown for the chair; empty for a chair outside 0 to 3.
    wxString GetPlayerName(const Chair& chair) const;
    void SetPlayerName(const Chair& chair, const wxString& name);
    bool IsShowingPreviousTrick() const { return showingPreviousTrick; }
    bool MayLeaveWithoutWarning() const;
    bool CanUndo() const;

    void OnBoardChanged() override {}
    void OnBid(const Bid&, const Chair&) override {}
    void OnCardPlayed(const Card&, const Chair&) override {}
    void OnUndo() override {}
    void OnBoardEnding() override {}
    void OnBoardEnded() override {}
    void OnPaused() override {}
    void OnResumed() override {}

    bool showingPreviousTrick = false;

private:
    Game& game;
    Carousel* carousel = nullptr;
    wxPanel* tablePanel = nullptr;
    Chair viewChair;
    bool watchDeclarer = false;
    bool hideDefendersCards = false;
    wxString playerNames[4];
};
