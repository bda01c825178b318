/*
 * Shared helpers for the result pages: the side a board is viewed from, what the own user may see,
 * and access to a string table that may be missing.
 */
#include "competitions/resulttexts.h"

#include "model/cboard.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "settings/stringtable.h"

namespace results {

Chair ViewingSeat(const CBoard& board)
{
    if (const User* user = ModelOwnUser())
        return board.GetChairOfPlayer(*user);
    return board.viewingChair;
}

bool IsNorthSouth(const Chair& seat)
{
    // Any other chair makes callers use the east-west view.
    return seat == CHAIR_NORTH || seat == CHAIR_SOUTH;
}

bool ShowsComparison(const CBoard& board, int scoreStatus)
{
    if (board.showResultScores)
        return scoreStatus != 0 && scoreStatus != 2;
    return scoreStatus == 3;
}

bool OwnUserHasRight(int level)
{
    const User* user = ModelOwnUser();
    // Tournament directors pass at any level; without a user nobody does.
    return user && (user->isTournamentDirector || user->privilegeLevel >= level);
}

const StringTable* Texts()
{
    return g_stringTable;
}

wxString Text(const char* key)
{
    return g_stringTable ? g_stringTable->Translate(key) : wxString(key);
}

wxString FirstLetter(const wxString& text)
{
    return text.Left(1);
}

} // namespace results
