/*
 * Four adapters give the lobby, bidding, chat and tournament code a way to call the main window
 * through abstract interfaces, without needing to know ClientFrame. Each one is built with a
 * reference to the frame and keeps no other state, so whatever it answers is looked up at the time
 * of the call. The frame must outlive its adapters.
 */
#pragma once
// The main window as the lobby and the bidding windows reach it.
#include "bidding/biddingmainwindow.h"
#include "chat/chatmainwindow.h"
#include "competitions/tournamenthost.h"
#include "lobby/lobbyhost.h"

// A forward declaration is enough, because only references to the frame are held here; the method
// bodies need the full class.
class ClientFrame;

// Serves the lobby, with the widest set of requests: joining tables, contacts, chat, sounds and
// facts about the user's own table.
class ClientFrameLobbyHost : public LobbyHost
{
public:
    explicit ClientFrameLobbyHost(ClientFrame& frame) : frame(frame) {}
    void JoinTable(int tableId) override;
    bool ChangeActivity(int activityId, int tableId) override;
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
    ConventionCardDefaults* GetConventionCards() override;
    // Gives -1 when the user has no seat or there is no controller.
    int GetTableScoring() const override;
    int GetTableCardClass() const override;
    void ShowFrame(wxWindow* window, bool show, bool raise) override;
    void PlayAttentionSound() override;
    void AddContactFrom(const wxString& userName, wxWindow* parent) override;
    void DisplayNotice(const wxString& text) override;
    void ShowCarouselSetup(bool withPartner) override;
    void FollowHyperlink(const wxString& address) override;

private:
    // Not owned. Being a reference it cannot be null or be pointed at another frame later.
    ClientFrame& frame;
};

// Serves the bidding windows: docking, the review, the focus and the areas to be left clear. The
// game may be null.
class ClientFrameBiddingHost : public BiddingMainWindow
{
public:
    explicit ClientFrameBiddingHost(ClientFrame& frame) : frame(frame) {}
    void ShowReviewBidding(bool show) override;
    void DockBidding(bool dock) override;
    void FocusOnChat() override;
    wxTopLevelWindow* GetMainFrame() override;
    Game* GetGame() override;
    std::vector<wxRect> AreasBiddingBoxLeavesClear() override;

private:
    ClientFrame& frame;
};

class ClientFrameChatHost : public ChatMainWindow
{
public:
    explicit ClientFrameChatHost(ClientFrame& frame) : frame(frame) {}
    wxWindow* GetMainWindow() override;
    ChatHandler* GetChatHandler() override;
    bool IsDebug() const override;
    // Default arguments follow the static type of the call: these apply to calls through this
    // class, while calls through ChatMainWindow use the defaults declared there.
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1 = wxString(),
                        const wxString& a2 = wxString(), const wxString& a3 = wxString(),
                        const wxString& a4 = wxString(), const wxString& a5 = wxString()) override;
    void DisplayChatMessage(MessageModeEnum mode, const wxString& prefix, const wxString& text) override;
    void FocusOnChat() override;
    void ShowSymbolTest() override;
    void ShowFrame(wxWindow* window, bool show, bool raise) override;
    void PlaySound(const wxString& path) override;
    void ShowJoinTableDialog(const wxString& place) override;
    void ShowIdentity(const wxString& userName) override;
    bool ExecuteTypedCommand(const wxString& text) override;
    wxString GetPlayerName(int chair) override;
    const Table* FindTableByName(const wxString& name) override;

private:
    ClientFrame& frame;
};

// Serves the tournament windows. Its own table id is 0 unless the user's location is a table, a
// stricter test than the lobby adapter makes.
class ClientFrameTournamentHost : public TournamentHost
{
public:
    explicit ClientFrameTournamentHost(ClientFrame& frame) : frame(frame) {}
    bool ChangeActivity(int activityId, int tableId) override;
    bool FollowHyperlink(const wxString& address) override;
    Tournament* GetCurrentTournament() override;
    int GetOwnTableId() const override;

private:
    ClientFrame& frame;
};
