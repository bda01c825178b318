// Handles the server's system messages (CMD_SYSTEM_MESSAGE): an id, then the fields of that id.
#pragma once

#include <wx/string.h>

class CConfig;
class Game;
class MainWindowReactions;
class MessageTokenizer;
class ServerRequest;
class StringTable;
class User;

// Which rows handle a system-message id: the connection and the club, the table and its boards,
// tournaments, or team matches with quick-match and vugraph. The other ids are ignored.
enum class SystemMessageGroup { Ignored, Connection, Table, Tournament, TeamsCarouselVugraph };
SystemMessageGroup SystemMessageGroupOf(int id);

class ServerMessageHandler
{
public:
    ServerMessageHandler(ServerRequest* request, MainWindowReactions* frame) : m_request(request), m_frame(frame) {}

    void ServerMessage(MessageTokenizer& tokenizer);

private:
    void ConnectionRow(int id, MessageTokenizer& tok);
    void TableRow(int id, MessageTokenizer& tok);
    void TournamentRow(int id, MessageTokenizer& tok);
    void TeamsRow(int id, MessageTokenizer& tok);
    void Maintenance(MessageTokenizer& tok);
    void LevelChange(MessageTokenizer& tok);
    void UndoRequest(MessageTokenizer& tok);
    void StartsSoon(MessageTokenizer& tok);
    void VugraphBoardResult(MessageTokenizer& tok);

    wxString T(const char* key) const;
    void Notice(const char* key, const wxString& a1 = wxString(), const wxString& a2 = wxString(),
                const wxString& a3 = wxString(), const wxString& a4 = wxString(), const wxString& a5 = wxString());
    bool IsOwn(const wxString& name) const;
    User& OwnUser() const;
    Game& GetGame() const;

    ServerRequest* m_request;
    MainWindowReactions* m_frame;
};
