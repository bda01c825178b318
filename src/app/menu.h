#pragma once
// The main window's menu bar: the seven menus with their items and accelerators, and the rules
// that enable and check the items by the connection, the user's place and rights, the current
// activity and the state of the game.
#include <wx/menu.h>

#include <functional>
#include <vector>

class ClientFrame;

class Menu : public wxMenuBar
{
public:
    // Builds the bar with the menus' titles, attaches itself to the owner and sets the
    // accelerators; the items come with Fill.
    explicit Menu(ClientFrame* owner);

    // Puts the items into the menus, once: the main window calls it after its first paint; a
    // look-up of an item or an opened menu calls it sooner. What was asked of the items before
    // (EnableForLocation and the others) is then done, in the same order.
    void Fill();
    bool IsFilled() const { return filled; }
    wxMenuItem* FindItem(int id, wxMenu** menu = nullptr) const override;
    int FindMenuItem(const wxString& menu, const wxString& item) const override;
    // An item enabled or checked through the main window's menu before Fill: done by Fill.
    using wxMenuBar::Enable;
    void Enable(int id, bool enable);
    void Check(int id, bool check);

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
    // Before Fill: keeps `apply` for Fill and returns true; past a bound it fills the menus now and
    // returns false.
    bool Defer(std::function<void()> apply);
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
    bool filled = false;
    std::vector<std::function<void()>> pending;
};
