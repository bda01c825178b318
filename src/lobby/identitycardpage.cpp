/*
 * Builds a title line over a read-only text box in Create, which the display methods then fill
 * from a card or the help text, while the emptiness test looks at the card's text alone.
 */
#include "lobby/identitycardpage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/services.h"

using kestro::widgets::TranslateText;

bool IdentityCardPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    title = new wxStaticText(this, wxID_STATIC, wxString());
    sizer->Add(title, 0, wxEXPAND | wxALL, 5);
    document = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY);
    sizer->Add(document, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    return true;
}

void IdentityCardPage::SetCard(const ConventionCard& shown)
{
    card = shown;
    // Before Create there are no controls: the card is kept, but Create does not display it later.
    if (!title)
        return;
    title->SetLabel(card.name);
    document->ChangeValue(card.json);
    Layout();
}

void IdentityCardPage::ShowHelp()
{
    if (!title)
        return;
    // The stored card stays untouched, so GetCard still returns the last one set while the help
    // shows.
    title->SetLabel(wxString());
    document->ChangeValue(TranslateText("FCC_HELP"));
    Layout();
}

bool IdentityCardPage::IsEmpty(const ConventionCard& card)
{
    wxString text = card.json;
    text.Trim(true).Trim(false);
    if (text.empty())
        return true;
    // The outer brackets must match; the JSON is not parsed, and plain text such as "abc" counts
    // as empty.
    const bool object = text.StartsWith("{") && text.EndsWith("}");
    const bool list = text.StartsWith("[") && text.EndsWith("]");
    if (!object && !list)
        return true;
    // "{ }" leaves a blank, trimmed to nothing, so true; "[1]" leaves "1", so false.
    wxString inner = text.Mid(1, text.length() - 2);
    return inner.Trim(true).Trim(false).empty();
}
