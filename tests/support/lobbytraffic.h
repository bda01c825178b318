// The lobby of a club as the server sends it to a member: every table's record, the activity's list
// of tables, and the members coming back from their tables to the lobby. Framed by the stand-in
// server's own code; used by the window tests and the benchmarks alike (no test framework here).
#pragma once

#include <string>

#include "localserver/wire.h"
#include "protocol/messages.h"

namespace lobbytraffic {

// SRV_TABLE_PARAMETERS_UPDATE of tables 100 .. 100 + tables - 1, table t hosted by "host<t>".
inline std::string TableRecords(int tables)
{
    std::string stream;
    for (int t = 0; t < tables; ++t)
        stream += localserver::OutMessage(SRV_TABLE_PARAMETERS_UPDATE)
                      .Add(100 + t)
                      .Add("host" + std::to_string(t))
                      .Add("Table " + std::to_string(t))
                      .Add(1 + t % 2)
                      .Add(1 + t % 4)
                      .Add(1 + t % 4)
                      .Add(0)
                      .Add(12)
                      .Add(t % 3 == 0)
                      .Add(8)
                      .Add(0)
                      .Add(false)
                      .Add(false)
                      .Add(false)
                      .Add(t % 2 == 0)
                      .Add(false)
                      .Bytes();
    return stream;
}

// CMD_VIEW_TABLES of activity 1 with the same tables; a prefix gives every host and label other names.
inline std::string TableList(int tables, const std::string& prefix = std::string())
{
    localserver::OutMessage list(CMD_VIEW_TABLES);
    list.Add(1);
    for (int t = 0; t < tables; ++t)
        list.Add(100 + t)
            .Add(prefix + "host" + std::to_string(t))
            .Add(1 + t % 2)
            .Add(1 + t % 4)
            .Add(1 + t % 4)
            .Add(0)
            .Add(12)
            .Add(t % 3 == 0)
            .Add(t % 5)
            .Add(t % 7)
            .Add(prefix + "Table " + std::to_string(t))
            .Add(false)
            .Add("");
    return list.Bytes();
}

// CMD_USER_MOVEMENT of members "user<n><nameSuffix>", each back in the lobby from table host<n % tables>.
inline std::string MembersBack(int members, int tables, const std::string& nameSuffix = std::string())
{
    std::string stream;
    for (int u = 0; u < members; ++u)
        stream += localserver::OutMessage(CMD_USER_MOVEMENT)
                      .Add("user" + std::to_string(u) + nameSuffix)
                      .Add("host" + std::to_string(u % tables))
                      .Add("")
                      .Add(u % 6)
                      .Add(5)
                      .Add(0)
                      .Add(false)
                      .Bytes();
    return stream;
}

// The three in the order a member receives them.
inline std::string Lobby(int members, int tables, const std::string& nameSuffix = std::string())
{
    return TableRecords(tables) + TableList(tables) + MembersBack(members, tables, nameSuffix);
}

} // namespace lobbytraffic
