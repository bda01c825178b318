// The common base of the sending and the receiving half of the protocol.
#pragma once

class Server
{
public:
    virtual ~Server() = default;
};
