// The club's people: identity cards (the own one editable), where a member is, contacts, following
// a player, and the host's seat assignment. Every change is to the sender's own data.
#include <algorithm>
#include <cctype>

#include "localserver/clubcodes.h"
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "model/userstates.h"

namespace localserver {

namespace {

// Limits of the identity card's texts, in characters.
constexpr size_t kNameLimit = 40;
constexpr size_t kEmailLimit = 40;
constexpr size_t kPersonalLimit = 255;
constexpr size_t kConventionLimit = 500;
// At most this many contacts per member.
constexpr size_t kContactLimit = 200;

// Sent as the table number for a user who has an activity but sits at no known table, together
// with "#LOBBY#" in the place of the host's name.
constexpr int kLobbyTable = 1;
// Code of the system message that AssignSeatLocked sends when the wanted seat is held by a
// connected member; the seat number goes with it.
constexpr int kReservedSeatTaken = 20;
constexpr int kLevelOfStandIns = 6;

// The fields point at string literals in kStandIns, which live as long as the program, so a
// pointer from FindStandIn can be kept and owns nothing.
struct StandIn {
    const char* name;
    const char* fullName;
    const char* personal;
    const char* convention;
};

// The stand-in players: the hosts of the built-in tables and the players who fill free seats.
const StandIn kStandIns[] = {
    {"Robin", "Robin Alders", "Hosts the relaxed table most evenings.", "Natural, five-card majors, 15-17 no trump."},
    {"Rowan", "Rowan Beek", "Likes a practice board before the competition.",
     "Natural, five-card majors, 15-17 no trump."},
    {"Nora", "Nora Visser", "Plays every day; happy to partner anyone.", "Natural, five-card majors, 15-17 no trump."},
    {"Elias", "Elias de Wit", "Learning the game since last spring.",
     "Natural, five-card majors, 15-17 no trump, weak twos."},
    {"Sanne", "Sanne Kok", "Club member for twenty years.", "Natural, five-card majors, 15-17 no trump."},
    {"Wout", "Wout Prins", "Prefers matchpoints.", "Natural, five-card majors, 15-17 no trump."},
};

const StandIn* FindStandIn(const std::string& name)
{
    for (const StandIn& s : kStandIns)
        if (name == s.name)
            return &s;
    return nullptr;
}

} // namespace

// Returns the stored card and creates it on first use, from kStandIns or from the login name.
// Creating a card has a side effect: KnownUserLocked counts every name that has one. Code that
// handles a name sent by a client must therefore ask KnownUserLocked before it calls this, or any
// name asked for would become a known user.
LocalServer::Profile& LocalServer::ProfileLocked(const std::string& name)
{
    auto found = profiles_.find(name);
    if (found != profiles_.end())
        return found->second;
    Profile p;
    if (const StandIn* s = FindStandIn(name)) {
        p.fullName = s->fullName;
        p.personal = s->personal;
        p.convention = s->convention;
        std::string mail = name;
        // The lambda takes unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold for non-ASCII bytes.
        std::transform(mail.begin(), mail.end(), mail.begin(), [](unsigned char ch) { return std::tolower(ch); });
        p.email = mail + "@kestrovane.test";
    } else if (!name.empty()) {
        // A member's name as the club registered it.
        p.fullName = name;
        // Only the first byte changes, so "anna" becomes "Anna". Reading name[0] relies on the
        // check for an empty name above.
        p.fullName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    // Stores the new card and returns a reference to the stored one, not to the local p, so that
    // CMD_IDENTITY_UPDATE can write through it.
    return profiles_[name] = p;
}

bool LocalServer::OnlineLocked(const std::string& name) const
{
    if (FindStandIn(name))
        return true;
    for (const auto& c : connections_)
        if (c->fd >= 0 && c->loginName == name)
            return true;
    return false;
}

// A user is known while online or once a card exists. WelcomeMemberLocked creates the card, so a
// member who has gone offline can still be looked up and added as a contact.
bool LocalServer::KnownUserLocked(const std::string& name) const
{
    // A connection that has not logged in has an empty loginName, so without this test
    // OnlineLocked("") could find one and report the empty name as a user.
    if (name.empty())
        return false;
    return OnlineLocked(name) || profiles_.count(name) > 0;
}

// Sends one contact of the member as a list message with a single record. If the name is not in
// the list, the message still goes out, with the flag and no record.
void LocalServer::SendContactLocked(Connection& c, const std::string& name, bool clear)
{
    OutMessage m(SRV_CONTACTS);
    m.Add(clear);
    // operator[] makes an empty list for a member who has none yet, so the lookup below needs no
    // special case.
    const auto& own = contacts_[c.loginName];
    auto entry = own.find(name);
    if (entry != own.end())
        m.Record()
            .Add(name)
            .Add(OnlineLocked(name))
            .Add(entry->second.code)
            .Add(entry->second.bits)
            .Add(1)
            .Add(entry->second.note);
    QueueLocked(c, m.Bytes());
}

// Creates the member's card first, which makes the name known to others from now on, then sends
// the competition and last the saved contacts. A member without contacts gets no contact message
// at all.
void LocalServer::WelcomeMemberLocked(Connection& c)
{
    ProfileLocked(c.loginName);
    SendCompetitionLocked(c);
    const auto& own = contacts_[c.loginName];
    if (own.empty())
        return;
    OutMessage m(SRV_CONTACTS);
    m.Add(false);
    for (const auto& entry : own)
        m.Record()
            .Add(entry.first)
            .Add(OnlineLocked(entry.first))
            .Add(entry.second.code)
            .Add(entry.second.bits)
            .Add(1)
            .Add(entry.second.note);
    QueueLocked(c, m.Bytes());
}

// Returns true when the message was dealt with, and a refusal counts as that. False means the
// sender is not logged in or the code is not one of these, so the caller may try elsewhere. Each
// case answers only to c, except the seat assignment, which also informs the table.
bool LocalServer::HandlePeopleLocked(Connection& c, const ReceivedFrame& frame)
{
    if (c.loginName.empty())
        return false;
    switch (frame.code) {
    case CMD_IDENTITY_GET: {
        const std::string name = TextField(frame, 1);
        // The owner gets the form starting with 2: the real texts even where they are hidden, plus
        // the two hide flags, so that the card can be edited. Others get the form starting with 1,
        // with the name and two levels and no flags.
        if (name == c.loginName) {
            const Profile& p = ProfileLocked(name);
            QueueLocked(c, OutMessage(CMD_IDENTITY_GET)
                               .Add(2)
                               .Add(p.fullName)
                               .Add(p.email)
                               .Add(p.personal)
                               .Add(p.convention)
                               .Add(p.nameHidden)
                               .Add(p.emailHidden)
                               .Bytes());
            return true;
        }
        // Must stay ahead of the ProfileLocked call below, which would otherwise create a card for
        // a name nobody has.
        if (!KnownUserLocked(name)) {
            RefuseLocked(c, "identity: no user '" + name + "'");
            return true;
        }
        const Profile& p = ProfileLocked(name);
        const int level1 = FindStandIn(name) ? kLevelOfStandIns : options_.level1;
        const int level2 = FindStandIn(name) ? kLevelOfStandIns : options_.level2;
        // What the member hides goes to others as an empty field.
        QueueLocked(c, OutMessage(CMD_IDENTITY_GET)
                           .Add(1)
                           .Add(name)
                           .Add(p.nameHidden ? "" : p.fullName)
                           .Add(p.emailHidden ? "" : p.email)
                           .Add(p.personal)
                           .Add(p.convention)
                           .Add(level1)
                           .Add(level2)
                           .Bytes());
        return true;
    }
    // Takes seven fields: login name, full name, e-mail, personal text, convention and the two
    // hide flags. The checks run as one chain that keeps the first reason found, and nothing is
    // stored unless all pass. The field count is tested before fields[1], [3] and [4] are indexed
    // directly, so that order has to stay.
    case CMD_IDENTITY_UPDATE: {
        std::string why;
        int nameHidden = 0, emailHidden = 0;
        const std::string email = TextField(frame, 2);
        if (TextField(frame, 0) != c.loginName)
            why = "not the sender's own card";
        else if (frame.fields.size() != 7 || !NumberField(frame, 5, nameHidden) || !NumberField(frame, 6, emailHidden))
            why = "fields";
        else if (CharacterCount(frame.fields[1]) > kNameLimit || CharacterCount(email) > kEmailLimit ||
                 CharacterCount(frame.fields[3]) > kPersonalLimit || CharacterCount(frame.fields[4]) > kConventionLimit)
            why = "a text too long";
        else if (!email.empty() && (email.find('@') == std::string::npos || email.find(' ') != std::string::npos))
            why = "not an e-mail address";
        if (!why.empty()) {
            RefuseLocked(c, "identity update: " + why);
            return true;
        }
        Profile& p = ProfileLocked(c.loginName);
        p.fullName = frame.fields[1];
        p.email = email;
        p.personal = frame.fields[3];
        p.convention = frame.fields[4];
        // Any number other than 0 hides the field; the text itself is still stored and comes back
        // to its owner.
        p.nameHidden = nameHidden != 0;
        p.emailHidden = emailHidden != 0;
        LogLocked("identity of '" + c.loginName + "' saved");
        return true;
    }
    // The reply has seven values whatever is found: the name asked for, activity number, type and
    // name, table number, host, and the sender's kind sent back. A user found without a table is
    // placed in the lobby of the activity.
    case CMD_SEARCH_USER: {
        const std::string name = TextField(frame, 0);
        int kind = 1;
        NumberField(frame, 1, kind);
        OutMessage m(CMD_SEARCH_USER);
        m.Add(name);
        const Connection* user = nullptr;
        for (const auto& other : connections_)
            if (other->fd >= 0 && other->loginName == name)
                user = other.get();
        const TableState* at = nullptr;
        int activityId = 0;
        if (user) {
            activityId = user->activityId;
            auto t = tables_.find(user->tableId);
            if (t != tables_.end())
                at = &t->second;
        } else if (FindStandIn(name)) {
            for (const auto& entry : tables_)
                for (const Member& member : entry.second.members)
                    if (!member.connection && member.name == name && !at)
                        at = &entry.second;
            activityId = at ? at->setup.activityId : options_.activityId;
        }
        const ActivityInfo* activity = FindActivityLocked(activityId);
        // Zeros and empty texts keep the number of values the same when no activity is found, so
        // kind stays in the last place.
        if (!activity) {
            m.Add(0).Add(0).Add("").Add(0).Add("");
        } else if (at) {
            m.Add(activity->id).Add(activity->type).Add(activity->name).Add(at->id).Add(at->setup.host);
        } else {
            m.Add(activity->id).Add(activity->type).Add(activity->name).Add(kLobbyTable).Add("#LOBBY#");
        }
        m.Add(kind);
        QueueLocked(c, m.Bytes());
        return true;
    }
    case CLI_USERNAME_GET: {
        int kind = 0;
        NumberField(frame, 0, kind);
        const std::string name = TextField(frame, 1);
        QueueLocked(c, OutMessage(SRV_USERNAME).Add(kind).Add(KnownUserLocked(name)).Add(name).Bytes());
        return true;
    }
    // Action 1 adds a contact or replaces an existing one, action 3 removes one, and any other
    // number is refused. Only action 1 reaches the SendContactLocked call at the end.
    case CLI_CONTACT: {
        int action = 0;
        NumberField(frame, 0, action);
        const std::string name = TextField(frame, 1);
        auto& own = contacts_[c.loginName];
        if (action == 1) {
            int code = 0, bits = 0;
            // The two numbers may be left out: with fewer than four fields both stay 0. With four
            // or more, both must parse.
            if (frame.fields.size() >= 4 && (!NumberField(frame, 2, code) || !NumberField(frame, 3, bits))) {
                RefuseLocked(c, "contact: fields");
                return true;
            }
            // The limit applies to new names only: with 200 contacts stored, a 201st is refused,
            // yet one of the 200 can still be changed. The bits must fit in four bits, 0 to 15,
            // and the note shares the 255-character limit of the personal text.
            if (!KnownUserLocked(name) || name == c.loginName || (own.size() >= kContactLimit && !own.count(name)) ||
                bits < 0 || bits > 15 || CharacterCount(TextField(frame, 4)) > kPersonalLimit) {
                RefuseLocked(c, "contact: '" + name + "' cannot be added");
                return true;
            }
            // Replaces the whole entry, so a change must send code, bits and note again; what is
            // left out does not keep its old value.
            own[name] = ContactEntry{code, bits, TextField(frame, 4)};
            LogLocked("contact '" + name + "' of '" + c.loginName + "' saved");
        } else if (action == 3) {
            if (!own.erase(name)) {
                RefuseLocked(c, "contact: no contact '" + name + "'");
                return true;
            }
            LogLocked("contact '" + name + "' of '" + c.loginName + "' removed");
            // The whole list again, so that the removed contact is listed no more.
            OutMessage m(SRV_CONTACTS);
            // The flag is true here and false in the other contact messages. When the last contact
            // is removed, the message still goes out without records, which is how the client
            // learns that the list is empty.
            m.Add(true);
            for (const auto& entry : own)
                m.Record()
                    .Add(entry.first)
                    .Add(OnlineLocked(entry.first))
                    .Add(entry.second.code)
                    .Add(entry.second.bits)
                    .Add(1)
                    .Add(entry.second.note);
            QueueLocked(c, m.Bytes());
            return true;
        } else {
            RefuseLocked(c, "contact: action " + std::to_string(action));
            return true;
        }
        SendContactLocked(c, name, false);
        return true;
    }
    case CLI_FOLLOW_PLAYER: {
        int flag = 0;
        NumberField(frame, 0, flag);
        const std::string name = TextField(frame, 1);
        // Followed are players at the sender's own table; anyone else cannot be followed from here.
        TableState* t = TableOfLocked(c);
        bool there = false;
        if (t)
            for (const Member& m : t->members)
                if (m.name == name && IsPlayerSeat(m.seat))
                    there = true;
        // A request to follow gives 1 and reason 0 if the player is there, or 0 and reason 1 if
        // not. A request to stop (flag 0) gives 0 and 0, whoever is named.
        const bool started = flag != 0 && there;
        const int reason = flag != 0 && !there ? 1 : 0;
        QueueLocked(c, OutMessage(SRV_FOLLOW_PLAYER).Add(started ? 1 : 0).Add(reason).Add(name).Bytes());
        return true;
    }
    case CLI_ASSIGN_SEATS:
        AssignSeatLocked(c, frame);
        return true;
    default:
        return false;
    }
}

void LocalServer::AssignSeatLocked(Connection& c, const ReceivedFrame& frame)
{
    int tableId = 0, seat = -1;
    const std::string name = TextField(frame, 2);
    TableState* t = TableOfLocked(c);
    std::string why;
    if (!NumberField(frame, 0, tableId) || !NumberField(frame, 1, seat) || !IsPlayerSeat(seat))
        why = "fields";
    else if (!t || t->id != tableId)
        why = "not at that table";
    else if (!((t->setup.reserved && t->setup.host == c.loginName) ||
               RightsOfLocked(c.loginName).privilegeLevel >= PRIVILEGE_SUPERVISOR))
        why = "neither the host of a reserved table nor level 40";
    if (!why.empty()) {
        RefuseLocked(c, "assign seat: " + why);
        return;
    }
    Member* who = nullptr;
    for (Member& m : t->members)
        if (m.name == name && m.connection)
            who = &m;
    if (!who) {
        RefuseLocked(c, "assign seat: '" + name + "' is not at the table");
        return;
    }
    if (who->seat == seat)
        return;
    Member* holder = MemberAtLocked(*t, seat);
    if (holder && holder->connection) {
        QueueLocked(c, OutMessage(CMD_SYSTEM_MESSAGE).Add(kReservedSeatTaken).Add(seat).Bytes());
        return;
    }
    // Copied now because the erase below shifts the members, after which who and holder may no
    // longer point at the right entries.
    const int whoConnection = who->connection;
    if (holder) {
        const std::string standIn = holder->name;
        t->members.erase(t->members.begin() + (holder - t->members.data()));
        SendToTableLocked(*t, OutMessage(CMD_USER_MOVEMENT)
                                  .Add(standIn)
                                  .Add(t->setup.host)
                                  .Add("")
                                  .Add(seat)
                                  .Add(5)
                                  .Add(7)
                                  .Add(true)
                                  .Bytes());
    }
    for (Member& m : t->members)
        if (m.connection == whoConnection)
            m.seat = seat;
    LogLocked("'" + c.loginName + "' assigned seat " + std::to_string(seat) + " to '" + name + "'");
    SendToTableLocked(*t, OutMessage(CMD_USER_MOVEMENT)
                              .Add(name)
                              .Add(t->setup.host)
                              .Add(t->setup.host)
                              .Add(seat)
                              .Add(6)
                              .Add(7)
                              .Add(false)
                              .Bytes());
    // Has to follow the seat change, so that the seat the member gave up counts as free and the
    // new one as taken.
    FillSeatsLocked(*t);
    if (Connection* seated = FindConnectionLocked(whoConnection)) {
        if (t->board.active) {
            QueueLocked(*seated, BoardMessageLocked(*t, seat, true));
            StandInsActLocked(*t);
        } else {
            DealLocked(*t, 0);
        }
    }
}

} // namespace localserver
