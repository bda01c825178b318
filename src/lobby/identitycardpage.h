#pragma once
// The identity window's card page: the shown card's name above its document, or the help text on
// starting a card.
#include <wx/panel.h>

#include "conventions/conventioncard.h"

class wxStaticText;
class wxTextCtrl;

class IdentityCardPage : public wxPanel
{
public:
    IdentityCardPage() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Keeps a copy of the card and shows its document.
    void SetCard(const ConventionCard& card);
    const ConventionCard& GetCard() const { return card; }
    // The text of FCC_HELP in place of a card.
    void ShowHelp();

    // A card whose document holds nothing: only blanks, or no object or list.
    static bool IsEmpty(const ConventionCard& card);

private:
    ConventionCard card;
    wxStaticText* title = nullptr;
    wxTextCtrl* document = nullptr;
};
