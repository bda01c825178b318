#include "protocol/servermessagehandler.h"

#include "protocol/messagetokenizer.h"

void ServerMessageHandler::ServerMessage(MessageTokenizer &)
{
    // The system messages by id are handled here; none is read yet.
    (void)m_request;
    (void)m_frame;
}
