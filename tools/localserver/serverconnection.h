// One client connection of the stand-in, shared by the server's source files.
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
};

}  // namespace localserver
