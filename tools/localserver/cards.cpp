// Convention cards: the club's templates, and every member's own cards kept for the server's life.
// A member changes, deletes and picks only cards of their own; anyone may read any card.
#include "localserver/clubcodes.h"
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"

namespace localserver {

namespace {

constexpr size_t kDocumentLimit = 15360; // bytes of one card document
// A save that would make a new card is refused once the member owns this many. The templates and
// other members' cards do not count.
constexpr size_t kCardsPerMember = 20;
constexpr size_t kCardNameLimit = 60; // characters of a card's name

constexpr int kNaturalTemplate = 1;
constexpr int kStrongClubTemplate = 2;

// The suit symbols of an opening bid.
#define CLUBS "\xE2\x99\xA3"
// Each symbol has to stay a literal of its own. A hex escape takes in every hex digit that follows
// it, so text written straight after the last byte could change it; neighbouring literals are
// joined only after their escapes are converted.
#define DIAMONDS "\xE2\x99\xA6"
#define HEARTS "\xE2\x99\xA5"
#define SPADES "\xE2\x99\xA0"

// What the stand-ins play (tools/localserver/standinbidding.cpp); members start from it too.
const char* const kNaturalCard =
    "{\"metaversion\":2,"
    "\"description\":\"Natural: five-card majors, 15-17 no trump, weak twos\","
    "\"opening\":["
    "{\"bid\":\"1" CLUBS "/" DIAMONDS "\",\"_\":\"11-21, three or more\","
    "\"answer\":\"New suit forcing; 1NT 6-10; 2NT 11-12; raise 6-10\"},"
    "{\"bid\":\"1" HEARTS "/" SPADES "\",\"_\":\"11-21, five or more\","
    "\"answer\":\"New suit forcing; raise 6-9, jump 10-12; 2NT game-forcing raise\"},"
    "{\"bid\":\"1NT\",\"_\":\"15-17, balanced\",\"answer\":\"2" CLUBS " Stayman; 2" DIAMONDS "/" HEARTS
    " transfers; 2" SPADES " to 3" CLUBS "\"},"
    "{\"bid\":\"2" CLUBS "\",\"_\":\"22+, forcing\",\"answer\":\"2" DIAMONDS " waiting; 2NT rebid 22-24\"},"
    "{\"bid\":\"2" DIAMONDS "/" HEARTS "/" SPADES "\",\"_\":\"Weak, 6-10, six cards\","
    "\"answer\":\"2NT asks; raises to play; new suit forcing\"},"
    "{\"bid\":\"2NT\",\"_\":\"20-21, balanced\",\"answer\":\"3" CLUBS " Stayman; 3" DIAMONDS "/" HEARTS " transfers\"}"
    "],"
    "\"overcalls\":\"Overcalls 8-16, a good five-card suit; 1NT 15-18; takeout doubles 12+\","
    "\"responder\":\"Negative doubles up to 3" SPADES "; new suit forcing one round\","
    "\"slem\":\"Roman key-card Blackwood 1430; 4NT over no trump invites\","
    "\"other\":\"Weak three-level openings; reverses forcing\","
    "\"leads\":\"Fourth best from length; top of a sequence; small from three small\","
    "\"signals\":\"High encourages; standard count; suit preference on the first discard\"}";

// Seeding stores this text as it stands, without the length and UTF-8 checks that a member's save
// goes through, so an edit here has to keep within those limits by itself.
const char* const kStrongClubCard =
    "{\"metaversion\":2,"
    "\"description\":\"Strong club: 1" CLUBS " 16 or more points, five-card majors\","
    "\"opening\":["
    "{\"bid\":\"1" CLUBS "\",\"_\":\"16+, artificial\","
    "\"answer\":\"1" DIAMONDS " 0-7; suits positive 8+\"},"
    "{\"bid\":\"1" DIAMONDS "\",\"_\":\"11-15, two or more\","
    "\"answer\":\"Majors shown up the line; 1NT 7-10\"},"
    "{\"bid\":\"1" HEARTS "/" SPADES "\",\"_\":\"11-15, five or more\","
    "\"answer\":\"Raise 6-9; 2NT game-forcing raise\"},"
    "{\"bid\":\"1NT\",\"_\":\"13-15, balanced\",\"answer\":\"2" CLUBS " Stayman; transfers\"},"
    "{\"bid\":\"2" CLUBS "\",\"_\":\"11-15, six or more\",\"answer\":\"2" DIAMONDS " asks\"},"
    "{\"bid\":\"2" DIAMONDS "\",\"_\":\"11-15, three-suited\",\"answer\":\"2NT asks\"}"
    "],"
    "\"overcalls\":\"Simple overcalls 8-15 points; 1NT overcall 15-18\","
    "\"responder\":\"Negative doubles; transfers after 1" CLUBS " is overcalled\","
    "\"slem\":\"Control-showing responses after a positive; key-card Blackwood\","
    "\"other\":\"Defence to a strong club: 1" DIAMONDS " shows the majors\","
    "\"leads\":\"Top of a sequence; third and fifth best\","
    "\"signals\":\"Upside-down count and attitude\"}";

#undef CLUBS
#undef DIAMONDS
#undef HEARTS
#undef SPADES

struct StandInCard {
    const char* owner;
    int templateId;
};
// The stand-in players' own cards, copies of the templates.
const StandInCard kStandInCards[] = {{"Robin", kNaturalTemplate}, {"Rowan", kNaturalTemplate},
                                     {"Nora", kNaturalTemplate},  {"Elias", kNaturalTemplate},
                                     {"Sanne", kNaturalTemplate}, {"Wout", kNaturalTemplate}};

// Walks the text one sequence at a time: the lead byte tells how many continuation bytes must
// follow, and each of these must have the bit pattern 10xxxxxx. Empty text passes.
bool ValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the count of further bytes, and 9 marks a byte that
        // cannot start a sequence. For the club symbol E2 99 A3, E2 >> 5 is 7 and not 6, but E2 >>
        // 4 is 14, so two more bytes are expected.
        size_t extra = ch < 0x80 ? 0 : (ch >> 5) == 6 ? 1 : (ch >> 4) == 14 ? 2 : (ch >> 3) == 30 ? 3 : 9;
        // A sequence cut off by the end of the text is refused here, which also keeps the reads
        // below in range: with two bytes left and extra at 2, i + 2 reaches the size.
        if (extra == 9 || i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

// An empty owner lists the templates, as they are stored with an empty owner, and the default id
// sent is then 0.
void LocalServer::SendCardListLocked(Connection& c, const std::string& owner)
{
    int defaultId = 0;
    if (!owner.empty()) {
        auto current = currentCard_.find(owner);
        // The default may be a template, and its id is then not among the records that follow,
        // which hold only cards stored under this owner.
        defaultId = current != currentCard_.end() ? current->second : kNaturalTemplate;
    }
    OutMessage m(SRV_CONVENTIONCARD_LIST);
    m.Add(owner).Add(defaultId);
    // Only ids and names go out; the client fetches a document with a separate get.
    for (const auto& entry : cards_)
        if (entry.second.owner == owner)
            m.Record().Add(entry.first).Add(entry.second.name);
    QueueLocked(c, m.Bytes());
}

// Returns false when the frame is not for this handler or the sender is not logged in. A refused
// card request still returns true, because it has been dealt with.
bool LocalServer::HandleCardsLocked(Connection& c, const ReceivedFrame& frame)
{
    if (c.loginName.empty())
        return false;
    if (frame.code != CLI_CONVENTIONCARD_LIST && frame.code != CLI_CONVENTIONCARD_GET &&
        frame.code != CLI_CONVENTIONCARD_SET && frame.code != CLI_CONVENTIONCARD_DEL &&
        frame.code != CLI_CONVENTIONCARD_SELECT)
        return false;
    // The first card request fills the store. It cannot run empty again through these requests,
    // because the templates belong to nobody and a delete needs the sender to be the owner.
    if (cards_.empty()) {
        cards_[kNaturalTemplate] = CardEntry{"", "Natural, five-card majors", kNaturalCard};
        cards_[kStrongClubTemplate] = CardEntry{"", "Strong club", kStrongClubCard};
        int id = 11;
        for (const StandInCard& s : kStandInCards) {
            cards_[id] = CardEntry{s.owner, cards_[s.templateId].name, cards_[s.templateId].document};
            currentCard_[s.owner] = id++;
        }
    }
    int id = 0;
    switch (frame.code) {
    case CLI_CONVENTIONCARD_LIST:
        SendCardListLocked(c, frame.body);
        return true;
    case CLI_CONVENTIONCARD_GET: {
        const std::string owner = TextField(frame, 0);
        NumberField(frame, 1, id);
        // Id 0 asks for the card the owner plays now. For another member without a pick it stays
        // 0, and the lookup below refuses it.
        if (id == 0) {
            auto current = currentCard_.find(owner);
            if (current != currentCard_.end())
                id = current->second;
            else if (owner == c.loginName)
                id = kNaturalTemplate; // a new member plays the natural card
        }
        auto card = cards_.find(id);
        // The card must belong to the owner named in the request, not to the sender, which is how
        // members read each other's cards. Asking for card 11 as Rowan's is refused, since it is
        // Robin's; a template matches whatever owner is named.
        if (card == cards_.end() || (!card->second.owner.empty() && card->second.owner != owner)) {
            RefuseLocked(c, "card: no card " + std::to_string(id) + " of '" + owner + "'");
            return true;
        }
        const bool isTemplate = card->second.owner.empty();
        // Templates are kept under the asking member's name.
        QueueLocked(c, OutMessage(SRV_CONVENTIONCARD)
                           .Add(isTemplate ? c.loginName : owner)
                           .Add(id)
                           .Add(0)
                           .Add(card->second.name)
                           .Add(card->second.document)
                           .Add(isTemplate)
                           .Bytes());
        return true;
    }
    case CLI_CONVENTIONCARD_SET: {
        int makeDefault = 0;
        const std::string name = TextField(frame, 1);
        const std::string document = TextField(frame, 2);
        size_t owned = 0;
        for (const auto& entry : cards_)
            if (entry.second.owner == c.loginName)
                ++owned;
        // The first failed check sets the reason and the later ones are skipped. The card limit
        // applies to new cards only, so a member with 20 can still save over one of them.
        std::string why;
        if (frame.fields.size() != 4 || !NumberField(frame, 0, id) || !NumberField(frame, 3, makeDefault))
            why = "fields";
        else if (id != 0 && (!cards_.count(id) || cards_[id].owner != c.loginName))
            why = "not the sender's own card";
        else if (name.empty() || CharacterCount(name) > kCardNameLimit)
            why = "no name, or too long a name";
        else if (document.size() > kDocumentLimit || !ValidUtf8(document))
            why = "the document is too long";
        else if (id == 0 && owned >= kCardsPerMember)
            why = "too many cards";
        if (why.empty()) {
            bool nameTaken = false;
            // The card being saved is left out by its id, so it can be saved again under its own
            // name.
            for (const auto& entry : cards_)
                if (entry.second.owner == c.loginName && entry.second.name == name && entry.first != id)
                    nameTaken = true;
            if (nameTaken)
                why = "a card of that name exists";
        }
        if (!why.empty()) {
            RefuseLocked(c, "card save: " + why);
            return true;
        }
        // The number is drawn only after every check has passed, so a refused save uses none up.
        if (id == 0)
            id = nextCardId_++;
        cards_[id] = CardEntry{c.loginName, name, document};
        // Zero leaves the member's present pick alone; it does not clear it.
        if (makeDefault)
            currentCard_[c.loginName] = id;
        LogLocked("card " + std::to_string(id) + " '" + name + "' of '" + c.loginName + "' saved");
        return true;
    }
    case CLI_CONVENTIONCARD_DEL: {
        // The count comes before the index because operator[] would add an entry with an empty
        // owner for an unknown id, and that would pass for a template.
        if (!NumberField(frame, 0, id) || !cards_.count(id) || cards_[id].owner != c.loginName) {
            RefuseLocked(c, "card delete: not the sender's own card");
            return true;
        }
        cards_.erase(id);
        // A pick of the deleted card is dropped, so the member falls back to the natural template.
        // Nobody else's pick needs a look, as a select takes only the sender's own cards and
        // templates.
        auto current = currentCard_.find(c.loginName);
        if (current != currentCard_.end() && current->second == id)
            currentCard_.erase(current);
        LogLocked("card " + std::to_string(id) + " of '" + c.loginName + "' deleted");
        return true;
    }
    case CLI_CONVENTIONCARD_SELECT: {
        // A member plays one of their own cards or one of the templates.
        if (!NumberField(frame, 0, id) || !cards_.count(id) ||
            (!cards_[id].owner.empty() && cards_[id].owner != c.loginName)) {
            RefuseLocked(c, "card select: neither the sender's own card nor a template");
            return true;
        }
        currentCard_[c.loginName] = id;
        return true;
    }
    default:
        return false;
    }
}

} // namespace localserver
