// The numbers the server uses for where a user stands, which rights a privilege level gives and what
// kind an activity of the club is, named once for the client and the stand-in server. The values are
// the ones on the wire.
#pragma once

// Where the own user stands with the server (`User::locationState`).
enum LocationState : int {
    LOCATION_OFFLINE = 1,
    LOCATION_LOBBY = 2,
    LOCATION_TABLE_HOST = 3,  // at a table as its host
    LOCATION_TABLE_GUEST = 4, // at a table without host rights
    LOCATION_CONNECTING = 5,
};

// Whether a location state is one of the two at a table.
constexpr bool IsAtTable(int locationState)
{
    return locationState == LOCATION_TABLE_HOST || locationState == LOCATION_TABLE_GUEST;
}

// The privilege levels (`User::privilegeLevel`) from which a right begins; a user of a higher level
// has the rights of the lower ones too.
enum PrivilegeLevel : int {
    // The staff's chat commands (label, log, identity, keyboard) and searching a board's results.
    PRIVILEGE_STAFF = 30,
    // Undo, the hosting and tournament-director menus, the vugraph console, the tournament chat,
    // correcting scores and seating at a reserved table.
    PRIVILEGE_SUPERVISOR = 40,
    // The server version, the symbol and error tests and the longer chat line.
    PRIVILEGE_ADMINISTRATOR = 50,
};

// Bits of the log-in value (`User::loginValue`) the server gives with the log-in reply.
enum LoginFlag : int {
    LOGIN_MODERATES_TABLES = 0x02, // may moderate a table that has a host
};

// The kind of an activity of the club (`Activity::type`, `User::activityType`).
enum ActivityType : int {
    ACTIVITY_NONE = 0,
    ACTIVITY_COMPETITION = 1,
    ACTIVITY_TEAMS = 2,
    ACTIVITY_TOURNAMENT = 3,
    ACTIVITY_VUGRAPH = 4,
    ACTIVITY_COURSE = 5,
};
