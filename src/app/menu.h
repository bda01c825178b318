#pragma once
// The main window's menu bar: the seven menus with their items and accelerators, and the rules
// that enable and check the items by the connection, the user's place and rights, the current
// activity and the state of the game.
#include <wx/menu.h>

class ClientFrame;

class Menu : public wxMenuBar
{
public:
    // Builds everything, attaches itself to the owner and sets the accelerators.
    explicit Menu(ClientFrame* owner);

    void UpdateControls();
    void EnableForLocation(int state);
    void EnableForConnection(bool connected);
    void UpdateFollowList();
    // The player's name behind follow item 0 to 3 (north to west); empty for an empty chair.
    wxString GetFollowName(int index) const;
    // A player's name as a menu label: "&" doubled, so that it starts no mnemonic.
    static wxString FollowLabel(const wxString& name);

private:
    void Build();
    void Append(wxMenu* menu, int id, const char* key, const char* suffix = "", wxItemKind kind = wxITEM_NORMAL);

    wxMenu* clubMenu = nullptr;
    wxMenu* tournamentMenu = nullptr;
    wxMenu* hostingMenu = nullptr;
    wxMenu* teamsMenu = nullptr;
    wxMenu* moderatorMenu = nullptr;
    wxMenu* courseMenu = nullptr;
    wxMenu* locationMenu = nullptr;
    wxMenu* sitMenu = nullptr;
    wxMenu* followMenu = nullptr;
    wxMenu* playingMenu = nullptr;
    wxMenu* viewMenu = nullptr;
    wxMenu* debugMenu = nullptr;
    wxMenu* helpMenu = nullptr;
    wxMenu* conventionCardsMenu = nullptr;
    ClientFrame* owner = nullptr;
    // The names behind the follow items, kept apart from their labels (which escape "&").
    wxString followNames[4];
};
