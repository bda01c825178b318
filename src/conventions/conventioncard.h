#pragma once
// One convention card as the server keeps it: a value record, copied wherever it travels.

#include <wx/string.h>

class ConventionCard
{
public:
    wxString owner;          // login name of the owner; templates are kept under the own login name
    wxString name;           // shown in lists and titles
    bool isTemplate = false; // one of the server's template cards
    int id = 0;              // server id: > 0 stored, 0 not yet known to the server, -1 copy refused
    int serverKey = 0;       // sent back with ConventionCardGet, never interpreted
    wxString json;           // the card document; empty until loaded

    ConventionCard() = default;
    ConventionCard(const wxString& owner_, const wxString& name_, bool isTemplate_, int id_, int serverKey_ = 0,
                   const wxString& json_ = wxString())
        : owner(owner_), name(name_), isTemplate(isTemplate_), id(id_), serverKey(serverKey_), json(json_)
    {
    }

    bool operator==(const ConventionCard& o) const
    {
        return owner == o.owner && name == o.name && isTemplate == o.isTemplate && id == o.id &&
               serverKey == o.serverKey && json == o.json;
    }
    bool operator!=(const ConventionCard& o) const { return !(*this == o); }

    // True when the document holds nothing but blanks, line feeds and tabs, or is not well-formed.
    bool IsEmpty() const;
};
