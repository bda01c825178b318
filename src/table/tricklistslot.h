#pragma once
// The table panel's slot for its two trick lists, the docked one and the floating window's. The
// lists live in a higher layer (they stand on the auction and trick grid base); the application
// hands the table panel an object that drives both. Every event goes to both lists, so the hidden
// one is always up to date; the docking choice decides which one shows.
#include <wx/string.h>

#include "model/chair.h"

class History;
class wxFont;
class wxWindow;

class TrickListSlot
{
public:
    virtual ~TrickListSlot();

    // A new board (null: the game's current history) or none.
    virtual void SetHistory(History* history) = 0;
    virtual void ClearHistory() = 0;
    // A card was accepted: the next played card shows.
    virtual void Play() = 0;
    // The board was redrawn after an undo: both lists are rebuilt from the history.
    virtual void Refill() = 0;
    // The chair at the top of the table (the columns follow it).
    virtual void SetBottomChair(const Chair& chair) = 0;
    virtual void SetPlayerName(const wxString& name, const Chair& chair) = 0;
    // TablePanel::ShowTricks: the docked list when dockSetting is on, else the floating window.
    virtual bool ShowTricks(bool show, bool dockSetting) = 0;
    // TablePanel::DockTricks.
    virtual void DockTricks(bool dock) = 0;
    // Both lists take the font, then the colours and fonts from the settings.
    virtual void ApplyFont(const wxFont& font) = 0;
    // Fonts and sizes changed.
    virtual void UpdateGUI() = 0;
    // Leaving the table: the floating window hides.
    virtual void Reset() = 0;
    // The docked list, placed by the table panel's layout.
    virtual wxWindow* GetDockedWindow() const = 0;
    // The floating window; the table panel destroys it with itself.
    virtual wxWindow* GetFrameWindow() const = 0;
    // The docked list or the floating window is on view.
    virtual bool IsShown() const = 0;
};

// Makes the two trick lists for a table panel (their parent); the table panel owns the result.
using TrickListMaker = TrickListSlot* (*)(wxWindow* tablePanel);
// Installs the maker (null removes it) and returns the one before.
TrickListMaker SetTrickListMaker(TrickListMaker maker);
// The lists made by the installed maker; null without one.
TrickListSlot* MakeTrickLists(wxWindow* tablePanel);
