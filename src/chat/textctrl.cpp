/*
 * Shows suit symbols in the settings' colours inside a text field, however they got there: typed,
 * written or set as the value. A multi-line control carries the colours as text styles on a range.
 * A single-line one works out its coloured positions anew after each text change and, under GTK,
 * hands them to the entry as Pango attributes. Key presses go through the suit key handling first,
 * which calls back into InsertSymbol.
 */
#include "chat/textctrl.h"

#include "chat/suitkeys.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

#ifdef __WXGTK__
// The few text-attribute calls of the toolkit's libraries, looked up in the running program (the
// toolkit has loaded them): a single-line field takes colours only through them.
struct PangoColourCalls
{
    // Matches the head of the library's own attribute record. The order and types of the fields
    // must stay as they are, because start and end are written straight into memory the library
    // allocated.
    struct Attribute
    {
        const void* klass;
        unsigned int start;
        unsigned int end;
    };
    // Each pointer stays null when its name is not found, so Ok() has to be asked before a call
    // through them.
    void* (*listNew)() = nullptr;
    Attribute* (*foregroundNew)(unsigned short, unsigned short, unsigned short) = nullptr;
    void (*listInsert)(void*, Attribute*) = nullptr;
    void (*listUnref)(void*) = nullptr;
    void (*entrySetAttributes)(void*, void*) = nullptr;

    PangoColourCalls()
    {
        // A null name opens the running program itself with the libraries it has loaded, so no
        // further library is brought in.
        void* self = dlopen(nullptr, RTLD_LAZY);
        if (!self)
            return;
        listNew = reinterpret_cast<decltype(listNew)>(dlsym(self, "pango_attr_list_new"));
        foregroundNew = reinterpret_cast<decltype(foregroundNew)>(dlsym(self, "pango_attr_foreground_new"));
        listInsert = reinterpret_cast<decltype(listInsert)>(dlsym(self, "pango_attr_list_insert"));
        listUnref = reinterpret_cast<decltype(listUnref)>(dlsym(self, "pango_attr_list_unref"));
        entrySetAttributes = reinterpret_cast<decltype(entrySetAttributes)>(dlsym(self, "gtk_entry_set_attributes"));
    }
    bool Ok() const { return listNew && foregroundNew && listInsert && listUnref && entrySetAttributes; }
};

const PangoColourCalls& Pango()
{
    // The names are looked up once, at the first call, and kept for the program's life.
    static const PangoColourCalls calls;
    return calls;
}
#endif

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TextCtrl, wxTextCtrl);

TextCtrl::TextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                   long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, pos, size, style, validator, name);
}

bool TextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                      const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style, validator, name))
        return false;
    Bind(wxEVT_KEY_DOWN, &TextCtrl::OnKeyDown, this);
    // Only a single-line field recolours on every change, because its colours are tied to
    // positions that shift with each edit.
    if (!IsMultiLine())
        Bind(wxEVT_TEXT, &TextCtrl::OnTextChanged, this);
    return true;
}

void TextCtrl::OnTextChanged(wxCommandEvent& event)
{
    ColourEntrySymbols();
    // Passed on so that other handlers of the text event still see the change.
    event.Skip();
}

void TextCtrl::ColourEntrySymbols()
{
    // Rebuilt from nothing in text order, so the positions ascend. The byte walk below depends on
    // that.
    entryColours.clear();
    const wxString value = GetValue();
    long position = 0;
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it, ++position)
        if (chat::IsSuitCharacter(*it))
            entryColours.emplace_back(position, chat::SettingsSymbolColour(*it));
#ifdef __WXGTK__
    // The list above is filled on every platform, since GetShownColour answers from it; the rest
    // only brings it to the screen.
    const PangoColourCalls& pango = Pango();
    if (!pango.Ok() || !GetHandle())
        return;
    // Made even when the text holds no symbol: an empty list replaces the earlier one, and the
    // colours of deleted symbols go with it.
    void* list = pango.listNew();
    // The field counts in bytes of UTF-8.
    unsigned int byte = 0;
    // Index of the next symbol not yet coloured. One pass is enough, as both the text and
    // entryColours run forward.
    size_t next = 0;
    position = 0;
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it, ++position) {
        const unsigned int length = static_cast<unsigned int>(wxString(*it).utf8_str().length());
        if (next < entryColours.size() && entryColours[next].first == position) {
            const wxColour& c = entryColours[next].second;
            // The library takes 16 bits a channel, and 257 maps the full 8-bit range onto it: 255
            // * 257 = 65535, and 0 stays 0.
            PangoColourCalls::Attribute* attribute =
                pango.foregroundNew(c.Red() * 257, c.Green() * 257, c.Blue() * 257);
            // The end is exclusive. A symbol of three bytes after two ASCII characters gets start
            // 2 and end 5, although its character position is 2.
            attribute->start = byte;
            attribute->end = byte + length;
            // The list takes ownership of the attribute, so it must not be freed or used
            // afterwards.
            pango.listInsert(list, attribute);
            ++next;
        }
        byte += length;
    }
    pango.entrySetAttributes(GetHandle(), list);
    // Gives up only the reference held here; the entry keeps its own.
    pango.listUnref(list);
#endif
}

// A multi-line control is asked for its style, a single-line one is answered from entryColours.
// Black is the answer wherever no colour is known.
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
    // Comes last, so that neither the new value nor its colouring counts as an edit by the user.
    DiscardEdits();
}

void TextCtrl::WriteText(const wxString& text)
{
    const long from = GetInsertionPoint();
    wxTextCtrl::WriteText(text);
    ColourSuitSymbols(from, GetInsertionPoint());
}

// Writes the symbol with its colour as the default style, then sets the default back to black so
// that following text does not take on the symbol's colour.
void TextCtrl::InsertSymbol(wxChar symbol)
{
    wxTextAttr style;
    style.SetTextColour(chat::SettingsSymbolColour(symbol));
    SetDefaultStyle(style);
    wxTextCtrl::WriteText(wxString(symbol));
    // A single-line control of this toolkit keeps no default style: colour the symbol itself.
    const long at = GetInsertionPoint();
    // The insertion point now stands behind the symbol, so the symbol is the one character before
    // it.
    ColourSuitSymbols(at - 1, at);
    wxTextAttr black;
    black.SetTextColour(*wxBLACK);
    SetDefaultStyle(black);
}

void TextCtrl::ColourSuitSymbols(long from, long to)
{
    // The range is ignored here: a change in the middle moves the positions behind it, so the
    // whole field is done again.
    if (!IsMultiLine()) {
        ColourEntrySymbols();
        return;
    }
    chat::ColourSymbolRange<wxTextAttr>(*this, from, to);
}

void TextCtrl::OnKeyDown(wxKeyEvent& event)
{
    // A key taken as a symbol is not skipped, otherwise the field would type its plain character
    // as well.
    if (chat::TakeSymbolKey(*this, event, [this](wchar_t symbol) { InsertSymbol(symbol); }))
        return;
    // Keys without a character, such as the arrows, leave the default style alone.
    if (event.GetUnicodeKey() != WXK_NONE) {
        wxTextAttr black;
        black.SetTextColour(*wxBLACK);
        SetDefaultStyle(black);
    }
    event.Skip();
}
