/*
 * Holds the state shared by the card windows and turns a paint event into either a repaint from
 * kept content or a call to the layout's Draw. Changes to the card ask for a repaint without
 * erasing the background.
 */
#include "table/cardpanel.h"

#include "settingsui/fonts.h"
#include "table/handpanel.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(CardPanel, wxPanel)
    EVT_PAINT(CardPanel::OnPaint)
wxEND_EVENT_TABLE()

CardPanel::CardPanel()
{
    Init();
}

CardPanel::~CardPanel() = default;

// When called from the constructor, this version runs even for a derived panel, because its
// override is not reachable yet.
void CardPanel::Init()
{
    hand = nullptr;
    leftNeighbour = nullptr;
    selected = false;
    backShown = false;
    overlapped = false;
}

bool CardPanel::SetFont(const wxFont& font)
{
    if (IsSameFont(m_font, font))
        return false;
    return wxPanel::SetFont(font);
}

bool CardPanel::Create(wxWindow* parent, const Card& value, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
{
    // Stays null when the parent is not a HandPanel.
    hand = dynamic_cast<HandPanel*>(parent);
    card = value;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxPanel::Create(parent, wxID_ANY, pos, size, style, name);
}

void CardPanel::SetCard(const Card& value)
{
    card = value;
    Refresh(false);
}

void CardPanel::SetPlayed(bool played)
{
    card.played = played;
    Refresh(false);
}

void CardPanel::OnPaint(wxPaintEvent&)
{
    if (PaintKept())
        return;
    wxPaintDC dc(this);
    Draw(dc);
}
