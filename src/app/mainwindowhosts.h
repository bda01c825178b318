#pragma once
// The main window as the lobby and the bidding windows reach it.
#include "bidding/biddingmainwindow.h"
#include "lobby/lobbyhost.h"

class ClientFrame;

class ClientFrameLobbyHost : public LobbyHost
{
public:
    explicit ClientFrameLobbyHost(ClientFrame& frame) : frame(frame) {}
    void JoinTable(int tableId) override;
    void ChangeActivity(int activityId, int tableId) override;
    void SetBusy(bool busy) override;
    bool IsBusy() const override;
    void RequestTournamentInfo() override;
    void ShowTables(bool refresh) override;
    Collection<Activity>& GetActivities() override;
    int GetOwnTableId() const override;
    User& GetOwnUser() override;
    void ShowIdentity(const wxString& userName) override;
    void OpenChat(const wxString& userName) override;
    void AddContact(const wxString& userName) override;
    wxFrame* GetMainFrame() override;

private:
    ClientFrame& frame;
};

class ClientFrameBiddingHost : public BiddingMainWindow
{
public:
    explicit ClientFrameBiddingHost(ClientFrame& frame) : frame(frame) {}
    void ShowReviewBidding(bool show) override;
    void DockBidding(bool dock) override;
    void FocusOnChat() override;
    wxTopLevelWindow* GetMainFrame() override;
    Game* GetGame() override;

private:
    ClientFrame& frame;
};
