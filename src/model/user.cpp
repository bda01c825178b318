/*
 * Keeps the client's record of a user and turns server values into fields. A reported level is
 * stored as a capped level plus stars, and adding the two gives the reported level back. The cap
 * is read when a level is set, so a later change of cap does not touch levels already stored.
 */
#include "model/user.h"

#include <algorithm>

#include "model/modelsettings.h"

User::User()
{
    Clear();
}

void User::Clear()
{
    loginName.clear();
    displayName.clear();
    seat = CHAIR_NONE;
    locationState = LOCATION_OFFLINE;
    privilegeLevel = 0;
    levels[0] = levels[1] = 0;
    stars[0] = stars[1] = 0;
    loginValue = 0;
    activityType = ACTIVITY_NONE;
    isConnected = false;
    isTournamentDirector = false;
    canAdjustTournament = false;
    isOperator = false;
    tableFlag = false;
    canLeaveGame = true;
    measureResponseTimes = false;
}

const wxString& User::GetDisplayName() const
{
    return displayName.empty() ? loginName : displayName;
}

void User::SetServerLevel(int index, int value)
{
    if (index != 1 && index != 2)
        return;
    // With a cap of 12, a value of 15 becomes level 12 with 3 stars, and a value of 9 stays 9 with
    // none.
    const int cap = std::clamp(ModelMaxLevel(index), 1, kHighestServerLevel);
    value = std::clamp(value, 0, kHighestServerLevel);
    levels[index - 1] = std::min(value, cap);
    stars[index - 1] = value > cap ? value - cap : 0;
}

int User::GetLevel(int index) const
{
    return (index == 1 || index == 2) ? levels[index - 1] : 0;
}

int User::GetStars(int index) const
{
    return (index == 1 || index == 2) ? stars[index - 1] : 0;
}

int User::GetServerLevel(int index) const
{
    return GetLevel(index) + GetStars(index);
}

bool User::SetProperty(int property, int value)
{
    switch (property) {
    case 2:
    case 3:
        // Properties 2 and 3 write the same flag, so whichever is set last decides.
        isOperator = value != 0;
        break;
    case 4:
        isTournamentDirector = value != 0;
        break;
    case 5:
        SetServerLevel(1, value);
        break;
    case 6:
        SetServerLevel(2, value);
        break;
    case 7:
        measureResponseTimes = value != 0;
        break;
    case 8:
        canAdjustTournament = value != 0;
        break;
    default:
        return false;
    }
    return true;
}
