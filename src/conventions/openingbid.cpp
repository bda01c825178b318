/*
 * Builds a fixed table of bid choices once and answers the questions about opening rows by
 * filtering it. Text from a document becomes a choice through ParseOpeningBid, and
 * CompareOpeningRows gives the order the rows must be in before OpeningRowOffers walks them and
 * picks, for each, what fits between its neighbours.
 */
#include "conventions/openingbid.h"

namespace {

struct Group {
    const wchar_t* text;
    int first;
    int last;
};

// Sorted by first strain, then by last strain; OpeningChoicesInRange stops early on the strength
// of this order.
const Group Groups[] = {
    {L"\u2663", 1, 1}, {L"\u2663/\u2666", 1, 2}, {L"X", 1, 4},      {L"\u2666", 2, 2}, {L"\u2666/\u2665/\u2660", 2, 4},
    {L"\u2665", 3, 3}, {L"\u2665/\u2660", 3, 4}, {L"\u2660", 4, 4}, {L"NT", 5, 5},
};

} // namespace

wxString OpeningBidChoice::GetText() const
{
    return wxString::Format("%d%s", level, text);
}

bool OpeningBidChoice::Overlaps(const OpeningBidChoice& other) const
{
    return level == other.level && firstStrain <= other.lastStrain && other.firstStrain <= lastStrain;
}

const std::vector<OpeningBidChoice>& GetOpeningBidChoices()
{
    static const std::vector<OpeningBidChoice> choices = [] {
        std::vector<OpeningBidChoice> list;
        for (int level = 1; level <= 5; ++level)
            for (const Group& g : Groups)
                list.push_back(OpeningBidChoice{wxString(g.text), g.first, g.last, level});
        return list;
    }();
    return choices;
}

OpeningBidChoice ParseOpeningBid(const wxString& text)
{
    wxString bid = text;
    bid.Replace(wxString(L"\u2663/\u2666/\u2665/\u2660"), "X");
    for (const OpeningBidChoice& choice : GetOpeningBidChoices())
        if (choice.GetText() == bid)
            return choice;
    return OpeningBidChoice();
}

bool CompareOpeningRows(const OpeningBidChoice& a, const OpeningBidChoice& b)
{
    // Two rows without a choice compare as equal, since sorting needs a strict order.
    if (a.IsValid() != b.IsValid())
        return a.IsValid();
    if (!a.IsValid())
        return false;
    return a.LowerEnd() < b.LowerEnd();
}

std::vector<OpeningBidChoice> OpeningChoicesInRange(const Bid& low, const Bid& high)
{
    std::vector<OpeningBidChoice> result;
    if (!low.IsValid())
        return result;
    for (const OpeningBidChoice& choice : GetOpeningBidChoices()) {
        if (choice.level != low.level)
            continue;
        // Lower ends never go down within a level, so no later choice can fit either.
        if (high.level > 0 && choice.LowerEnd() > high)
            break;
        if (choice.LowerEnd() >= low && choice.UpperEnd() <= high)
            result.push_back(choice);
    }
    return result;
}

std::vector<OpeningBidChoice> FreeOpeningChoices(const std::vector<OpeningBidChoice>& taken, const Bid& maximum)
{
    std::vector<OpeningBidChoice> result;
    for (const OpeningBidChoice& choice : GetOpeningBidChoices()) {
        bool free = true;
        // An empty row among the taken ones has level 0 and so overlaps nothing.
        for (const OpeningBidChoice& t : taken)
            if (choice.Overlaps(t))
                free = false;
        if (free && choice.LowerEnd() <= maximum && choice.UpperEnd() <= maximum)
            result.push_back(choice);
    }
    return result;
}

std::vector<std::vector<OpeningBidChoice>> OpeningRowOffers(const std::vector<OpeningBidChoice>& rows)
{
    std::vector<std::vector<OpeningBidChoice>> offers;
    Bid low(1, 1);
    Bid high(2, 5);
    // For the rows 1♣, 1♥/♠ and an empty one, the first offers 1♣, 1♣/♦ and 1♦, the range below
    // 1♥. The second starts above 1♣ and, with no valid row after it, offers everything from 1♦ to
    // 1NT. The empty one gets the choices up to 2NT that overlap neither: 1♦, 1NT and the nine of
    // level 2.
    for (size_t i = 0; i < rows.size(); ++i) {
        const OpeningBidChoice& c = rows[i];
        if (!c.IsValid()) {
            offers.push_back(FreeOpeningChoices(rows, Bid(high.level, 5)));
            continue;
        }
        high = Bid(low.level + 1, 5);
        if (i + 1 < rows.size() && rows[i + 1].IsValid())
            high = rows[i + 1].LowerEnd().Previous();
        offers.push_back(OpeningChoicesInRange(low, high));
        low = c.UpperEnd().Next();
    }
    return offers;
}
