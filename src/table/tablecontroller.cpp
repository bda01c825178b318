#include "table/tablecontroller.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "settings/config.h"

#include <wx/panel.h>
#include <wx/splitter.h>

TableController::TableController(Game& g) : game(g)
{
    game.observers->Add(this);
}

TableController::~TableController()
{
    game.observers->Remove(this);
}

void TableController::CreateTablePanel(wxSplitterWindow* parent)
{
    tablePanel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "TablePanel");
    if (CConfig* config = GetConfig())
        tablePanel->SetBackgroundColour(wxColour(config->GetBackgroundColour().red, config->GetBackgroundColour().green,
                                                 config->GetBackgroundColour().blue));
    tablePanel->Hide();
}

void TableController::UpdateSize(bool) {}

void TableController::RefreshTable()
{
    if (tablePanel)
        tablePanel->Refresh();
}

void TableController::SetViewChair(const Chair& chair)
{
    viewChair = chair;
    watchDeclarer = false;
    const CConfig* config = GetConfig();
    hideDefendersCards = chair.isPlayer() && config && config->HideCardsDuringKibitz;
    RefreshTable();
}

void TableController::SetWatchDeclarer(bool watch)
{
    if (watch == watchDeclarer)
        return;
    const CConfig* config = GetConfig();
    if (watch) {
        viewChair = Chair();
        hideDefendersCards = config && config->HideCardsDuringKibitz;
    } else {
        hideDefendersCards = false;
    }
    watchDeclarer = watch;
    RefreshTable();
}

void TableController::SetHideDefendersCards(bool hide)
{
    if (hide == hideDefendersCards)
        return;
    hideDefendersCards = hide;
    if (viewChair.isPlayer() || watchDeclarer)
        if (CConfig* config = GetConfig())
            config->HideCardsDuringKibitz = hide;
}

wxString TableController::GetPlayerName(const Chair& chair) const
{
    return chair.isPlayer() ? playerNames[static_cast<int>(chair)] : wxString();
}

void TableController::SetPlayerName(const Chair& chair, const wxString& name)
{
    if (chair.isPlayer())
        playerNames[static_cast<int>(chair)] = name;
}

bool TableController::MayLeaveWithoutWarning() const
{
    const User* me = ModelOwnUser();
    const History* history = game.currentHistory;
    if (!me || !me->seat.isPlayer() || !history || !game.currentBoard)
        return true;
    if (isCarousel)
        return false;
    if (me->seat == game.dummy)
        return true;
    const int position = (static_cast<int>(me->seat) + 4 - static_cast<int>(game.currentBoard->dealer)) % 4;
    const bool called = static_cast<int>(history->auction.size()) > position;
    return !(called || history->auctionClosed);
}

bool TableController::CanUndo() const
{
    const User* me = ModelOwnUser();
    if (!me || !game.HasChairActed(me->seat))
        return false;
    return me->privilegeLevel >= 40 || me->isTournamentDirector || me->isOperator ||
           (undoAllowed && me->seat.isPlayer());
}

void TableController::FollowPlayer(const wxString& name)
{
    if (CConfig* config = GetConfig())
        config->FollowedPlayer = name;
    Chair chair;
    for (int seat = 0; seat < 4 && !name.empty(); ++seat)
        if (playerNames[seat] == name)
            chair = Chair(seat);
    SetViewChair(chair);
}
