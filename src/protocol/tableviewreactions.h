// The table view controller's operations that the message handlers call. TableController
// implements it; tests use a recording fake.
#pragma once

#include <wx/string.h>

#include "model/card.h"
#include "model/chair.h"

class TableViewReactions
{
public:
    virtual ~TableViewReactions() = default;

    // Arranges the chairs and the hands shown after the table's parameters or players changed.
    virtual void RefreshTable() = 0;
    // Shows that seat's thirteen cards face up.
    virtual void ShowHand(Chair seat, const Card* cards) = 0;
    // The table's running score in the order of CMD_TABLE_SCORE; a first value below 0 keeps the
    // values shown before.
    virtual void SetTableScore(int a, int b, int c, int d, int e) = 0;
    virtual void ResetScore() = 0;
    // Follows that player's view; an empty name ends following.
    virtual void FollowPlayer(const wxString& name) = 0;
};
