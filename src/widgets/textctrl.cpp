/*
 * Keeps suit symbols coloured in a text control, whether they are typed, written or set as a
 * whole. Multi-line controls carry the colours as character styles over a range, while single-line
 * ones rebuild a list of positions and colours from the entire value. ColourSuitSymbols chooses
 * between the two ways, and GetShownColour reads back from the matching one.
 */
#include "widgets/textctrl.h"

#include "widgets/suitkeys.h"

#include "widgets/entrycolours.h"

wxIMPLEMENT_DYNAMIC_CLASS(TextCtrl, wxTextCtrl);

TextCtrl::TextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                   long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, pos, size, style, validator, name);
}

bool TextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                      long style, const wxValidator& validator, const wxString& name)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style, validator, name))
        return false;
    // Bound only once the toolkit's control exists; a failed creation leaves no handlers behind.
    Bind(wxEVT_KEY_DOWN, &TextCtrl::OnKeyDown, this);
    if (!IsMultiLine())
        Bind(wxEVT_TEXT, &TextCtrl::OnTextChanged, this);
    return true;
}

void TextCtrl::OnTextChanged(wxCommandEvent& event)
{
    ColourEntrySymbols();
    // Skipping lets other handlers of the text event still receive it.
    event.Skip();
}

void TextCtrl::ColourEntrySymbols()
{
    // Rebuilt from nothing because an edit shifts the positions after it. Positions count
    // characters from 0, so a suit character after two others is stored at 2.
    entryColours.clear();
    const wxString value = GetValue();
    long position = 0;
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it, ++position)
        if (chat::IsSuitCharacter(*it))
            entryColours.emplace_back(position, chat::SettingsSymbolColour(*it));
    kestro::widgets::SetEntryColours(*this, value, entryColours);
}

wxColour TextCtrl::GetShownColour(long position) const
{
    if (IsMultiLine()) {
        wxTextAttr style;
        const_cast<TextCtrl*>(this)->GetStyle(position, style);
        return style.GetTextColour().IsOk() ? style.GetTextColour() : *wxBLACK;
    }
    for (const auto& entry : entryColours)
        if (entry.first == position)
            return entry.second;
    return *wxBLACK;
}

void TextCtrl::SetValue(const wxString& value)
{
    wxTextCtrl::SetValue(value);
    ColourSuitSymbols(0, GetLastPosition());
    // Comes last, so that neither the new value nor its colouring leaves the control marked as
    // modified.
    DiscardEdits();
}

void TextCtrl::WriteText(const wxString& text)
{
    const long from = GetInsertionPoint();
    wxTextCtrl::WriteText(text);
    ColourSuitSymbols(from, GetInsertionPoint());
}

// Calls the toolkit's WriteText, not the override, and colours the one character itself: written
// at position 5, it leaves the insertion point at 6 and the range is 5 to 6.
void TextCtrl::InsertSymbol(wxChar symbol)
{
    wxTextAttr style;
    style.SetTextColour(chat::SettingsSymbolColour(symbol));
    SetDefaultStyle(style);
    wxTextCtrl::WriteText(wxString(symbol));
    // A single-line control of this toolkit keeps no default style: colour the symbol itself.
    const long at = GetInsertionPoint();
    ColourSuitSymbols(at - 1, at);
    wxTextAttr black;
    black.SetTextColour(*wxBLACK);
    SetDefaultStyle(black);
}

void TextCtrl::ColourSuitSymbols(long from, long to)
{
    if (!IsMultiLine()) {
        ColourEntrySymbols();
        return;
    }
    chat::ColourSymbolRange<wxTextAttr>(*this, from, to);
}

void TextCtrl::OnKeyDown(wxKeyEvent& event)
{
    // A key taken here is not skipped, so the toolkit does not also process it.
    if (chat::TakeSymbolKey(*this, event, [this](wchar_t symbol) { InsertSymbol(symbol); }))
        return;
    if (event.GetUnicodeKey() != WXK_NONE) {
        wxTextAttr black;
        black.SetTextColour(*wxBLACK);
        SetDefaultStyle(black);
    }
    event.Skip();
}
