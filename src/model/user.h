#pragma once

#include <wx/string.h>

#include "model/chair.h"
#include "model/userstates.h"

// What the client knows of a user. Scoring-method indexes are 1 and 2.
class User
{
public:
    User();

    // Empties the names and resets seat, location, rights, levels and flags;
    // `secondName` and `type` stay.
    void Clear();
    const wxString& GetDisplayName() const;

    // Splits a server level into a level up to the `MaxLevel` cap of that index plus one star
    // per level above it.
    // The highest level the server may report (a cap plus its stars) and the highest level cap; the
    // setters keep every value inside 0..kHighestServerLevel and every cap inside 1..kHighestServerLevel.
    static constexpr int kHighestServerLevel = 100;
    static bool IsServerLevel(int value) { return value >= 0 && value <= kHighestServerLevel; }
    static bool IsLevelCap(int value) { return value >= 1 && value <= kHighestServerLevel; }

    void SetServerLevel(int index, int value);
    int GetLevel(int index) const;
    int GetStars(int index) const;
    int GetServerLevel(int index) const;

    // Properties 2 to 8 of the own user's parameters; false (nothing changes) for any other.
    bool SetProperty(int property, int value);

    wxString loginName;
    wxString secondName;
    int type = 0;
    wxString displayName;
    Chair seat;
    int locationState = LOCATION_OFFLINE;
    int privilegeLevel = 0;
    int levels[2] = {0, 0};
    int stars[2] = {0, 0};
    int loginValue = 0;
    bool isConnected = false;
    bool isTournamentDirector = false;
    bool canAdjustTournament = false;
    bool isOperator = false;
    bool tableFlag = false;
    bool canLeaveGame = true;
    bool measureResponseTimes = false;
    int activityType = ACTIVITY_NONE;
};
