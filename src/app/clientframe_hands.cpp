// The main window's services for the hand panels of the table view: the identity window, private
// chat, contacts and sitting down.
#include "app/clientframe.h"

#include "app/mainwindowhosts.h"
#include "table/handpanel.h"

namespace {

class ClientFrameHandHost : public HandPanelHost
{
public:
    explicit ClientFrameHandHost(ClientFrame& f, LobbyHost& l) : frame(f), lobby(l) {}
    void ShowIdentity(const wxString& name) override { lobby.ShowIdentity(name); }
    void OpenChat(const wxString& name) override { lobby.OpenChat(name); }
    void AddContact(const wxString& name, wxWindow*) override { lobby.AddContact(name); }
    void Sit(const Chair& chair) override { frame.Sit(chair); }

private:
    ClientFrame& frame;
    LobbyHost& lobby;
};

} // namespace

void ClientFrame::InstallHandHost()
{
    if (!lobbyHost)
        return;
    handHost = new ClientFrameHandHost(*this, *lobbyHost);
    SetHandPanelHost(handHost);
}

void ClientFrame::RemoveHandHost()
{
    if (GetHandPanelHost() == handHost)
        SetHandPanelHost(nullptr);
    delete handHost;
    handHost = nullptr;
}
