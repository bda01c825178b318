// Handles the server's system messages (CMD_SYSTEM_MESSAGE).
#pragma once

class ServerRequest;
class MainWindowReactions;
class MessageTokenizer;

class ServerMessageHandler {
public:
    ServerMessageHandler(ServerRequest *request, MainWindowReactions *frame) : m_request(request), m_frame(frame) {}

    void ServerMessage(MessageTokenizer &tokenizer);

private:
    ServerRequest *m_request;
    MainWindowReactions *m_frame;
};
