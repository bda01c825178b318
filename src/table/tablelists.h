#pragma once
// The auction lists the table panel shows below its left side hand or in a floating frame. Their
// windows belong to higher layers (the grids of the bidding windows), so the table panel reaches
// them through these slots; the main window installs a maker that fills them. Without a maker the
// panel has no auction lists. (The played tricks come through their own slot, tricklistslot.h.)
#include <wx/string.h>

#include "model/bid.h"
#include "model/card.h"
#include "model/chair.h"

class History;
class wxFont;
class wxWindow;

// One list (docked or inside its frame).
class TableList
{
public:
    virtual ~TableList();
    virtual wxWindow* GetWindow() = 0;
    // The history shown; null stands for the game's current one.
    virtual void SetHistory(History* history) = 0;
    virtual void ClearHistory() = 0;
    // The list again from its history (after an undo or a change of display).
    virtual void Refill() = 0;
    virtual void SetPlayerName(const wxString& name, const Chair& chair) = 0;
    // The chair shown at the top of the table; the columns follow it.
    virtual void SetBottomChair(const Chair& chair) = 0;
    // The font, then the colours and fonts from the settings.
    virtual void ApplyFont(const wxFont& font) = 0;
    // An accepted call.
    virtual void AddBid(const Bid&) {}
};

// A floating frame holding one list.
class TableListFrame
{
public:
    virtual ~TableListFrame();
    virtual wxWindow* GetWindow() = 0;
    virtual TableList* GetList() = 0;
    // Shows or hides the frame; its first showing restores the stored geometry.
    virtual void ShowAtStoredPosition(bool show) = 0;
    // Shown and not parked at (-8000, -8000).
    virtual bool IsAwayFromStoredPosition() const = 0;
    virtual void UpdateGUI() = 0;
};

// Makes the lists of a table panel (the parent of every window it makes).
class TableListMaker
{
public:
    virtual ~TableListMaker();
    virtual TableListFrame* CreateBiddingFrame(wxWindow* tablePanel) = 0;
    virtual TableList* CreateBiddingPanel(wxWindow* tablePanel) = 0;
};

// Installs the maker (or none) and returns the previous one.
TableListMaker* SetTableListMaker(TableListMaker* maker);
TableListMaker* GetTableListMaker();
