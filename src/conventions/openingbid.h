#pragma once
// The opening bids a convention card can list: a level from 1 to 5 with one of nine suit groups,
// 45 choices in all, and the rules that keep the editor's opening rows in bid order.

#include <vector>

#include <wx/string.h>

#include "model/bid.h"

struct OpeningBidChoice {
    wxString text;       // the suit group: "♣", "♣/♦", "X", ..., "NT"
    int firstStrain = 0; // 1 clubs .. 5 no trump
    int lastStrain = 0;
    int level = 0; // 1..5

    bool IsValid() const { return level > 0 && firstStrain > 0; }
    // The level and the group, as the document stores it ("1♣", "2♥/♠", "1NT").
    wxString GetText() const;
    // The contracts at the group's two ends.
    Bid LowerEnd() const { return Bid(level, firstStrain); }
    Bid UpperEnd() const { return Bid(level, lastStrain); }
    // Same level, and the strain ranges share a strain.
    bool Overlaps(const OpeningBidChoice& other) const;
    bool operator==(const OpeningBidChoice& o) const
    {
        return text == o.text && firstStrain == o.firstStrain && lastStrain == o.lastStrain && level == o.level;
    }
};

// The 45 choices, level by level, the nine groups in their fixed order.
const std::vector<OpeningBidChoice>& GetOpeningBidChoices();
// A card shows and edits at most one opening row per choice; rows beyond are left out.
constexpr size_t MaxOpeningRows = 45;

// The choice whose text is exactly the given one ("♣/♦/♥/♠" read as "X"); else the empty choice.
OpeningBidChoice ParseOpeningBid(const wxString& text);

// Row order: rows with a valid choice first, then by the lower ends of their choices.
bool CompareOpeningRows(const OpeningBidChoice& a, const OpeningBidChoice& b);

// The choices of the lower bound's level between the two bounds (none when low is not a valid call).
std::vector<OpeningBidChoice> OpeningChoicesInRange(const Bid& low, const Bid& high);
// The free choices (overlapping none of taken) whose two ends are at or below the maximum.
std::vector<OpeningBidChoice> FreeOpeningChoices(const std::vector<OpeningBidChoice>& taken, const Bid& maximum);

// What each of the rows (already in row order) offers besides the delete entry and its own choice.
std::vector<std::vector<OpeningBidChoice>> OpeningRowOffers(const std::vector<OpeningBidChoice>& rows);
