// One client connection of the stand-in server: its socket buffers and where its user is.
#pragma once

#include <string>

#include "localserver/localserver.h"

namespace localserver {

struct LocalServer::Connection {
    int fd = -1;
    int id = 0;
    std::string in;
    std::string out;
    std::string loginName;
    bool closeAfterFlush = false;
    bool dropRequested = false;
    int activityId = 0;
    int tableId = 0; // 0: in the lobby
};

std::vector<ActivityInfo> DefaultActivities();

} // namespace localserver
