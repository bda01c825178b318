// Handlers of the connection's settings, the server's version, the user's rights and levels, and
// the answers about other users: locations, names, identity cards, contacts, chat, errors, pages.
#include <exception>

#include "model/activity.h"
#include "model/carousel.h"
#include "model/contact.h"
#include "model/user.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "platform/webaddress.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settings/errors.h"
#include "settings/stringtable.h"

// CMD_CONFIG: the current activity and the club's limits.
void ServerRequest::Config()
{
    try {
        // Fields have no names in the message, so the order of the reads below is the format:
        // moving or dropping one shifts every value after it.
        Activity activity;
        activity.id = m_tokenizer.GetInt();
        activity.type = m_tokenizer.GetInt();
        activity.name = m_tokenizer.GetLine();
        CConfig& config = *GetConfig();
        // A cap out of range keeps the cap in force.
        for (int index : {1, 2}) {
            // The cap is read before it is tested, so a refused one still uses up its field and
            // the next read starts in the right place. A cap of 0 is refused and MaxLevel[index]
            // stays as it was.
            const int cap = m_tokenizer.GetInt();
            if (InRange(cap, 1, User::kHighestServerLevel, "level cap", "CMD_CONFIG"))
                config.MaxLevel[index] = cap;
        }
        config.EvaluationSize = m_tokenizer.GetInt();
        // Two numbers the client does not use; they are read so that the next number is the
        // carousel's availability.
        m_tokenizer.GetInt();
        m_tokenizer.GetInt();
        m_carousel->SetAvailability(m_tokenizer.GetInt(), false);
        config.MaxCode101Contacts = m_tokenizer.GetInt();
        // Comes last, so that the window's reaction finds the new limits and the carousel state
        // already stored.
        m_frame.OnConfig(activity);
    } catch (const std::exception& e) {
        // Nothing is rolled back: limits stored before the exception stay in force.
        Raise("ServerRequest::Config()", e);
    }
}

// CMD_USER_PARAMETERS: property and value pairs of the own user.
void ServerRequest::UserParameters()
{
    User& own = m_core.GetOwnUser();
    while (m_tokenizer.HasMore()) {
        const int property = m_tokenizer.GetInt();
        const int value = m_tokenizer.GetInt();
        // Tested before the pair is used: a stalled read ends the loop and its two numbers are not
        // stored.
        if (m_tokenizer.ReadStalled())
            break;
        // Only properties 5 and 6 hold levels and are checked here; the others go to SetProperty
        // as received. A refused level costs just its own pair, because both numbers have been
        // read by then. Unlike a level cap, a level may be 0.
        if ((property == 5 || property == 6) &&
            !InRange(value, 0, User::kHighestServerLevel, "level", "CMD_USER_PARAMETERS"))
            continue;
        own.SetProperty(property, value);
    }
    // Called once after all pairs, also when the message was empty or the loop ended early.
    m_frame.OnUserParameters();
}

// CMD_LEVEL_UPDATE
void ServerRequest::LevelUpdate()
{
    try {
        const int level = m_tokenizer.GetInt();
        const int scoring = m_tokenizer.GetInt();
        const int boards = m_tokenizer.GetInt();
        const int average = m_tokenizer.GetInt();
        const bool silent = m_tokenizer.GetBool();
        // One bad value drops the whole update, so the window never gets a partial one. The level
        // is tested first; if it fails, the scoring method is not tested or logged.
        if (!InRange(level, 0, User::kHighestServerLevel, "level", "CMD_LEVEL_UPDATE") ||
            !InRange(scoring, 1, 2, "scoring method", "CMD_LEVEL_UPDATE"))
            return;
        m_frame.OnLevelUpdate(level, scoring, boards, average, silent);
    } catch (const std::exception& e) {
        Raise("ServerRequest::LevelUpdate()", e);
    }
}

// SRV_SERVER_VERSION: the server's version chooses between old and new message forms.
void ServerRequest::ServerVersion()
{
    // The leading number is read past; the version number is the second one.
    m_tokenizer.GetInt();
    CConfig& config = *GetConfig();
    config.ServerVersionNumber = m_tokenizer.GetInt();
    // The text is optional. Without it, ServerVersionText keeps its earlier value while the number
    // is already the new one.
    if (m_tokenizer.HasMore())
        config.ServerVersionText = m_tokenizer.GetLine();
    m_frame.OnServerVersion();
}

// SRV_USERNAME: whether a name that the user wants to add as a contact exists.
void ServerRequest::UserName()
{
    try {
        // With any first number but 1 the rest is left unread and no contact is added.
        if (m_tokenizer.GetInt() != 1)
            return;
        const bool known = m_tokenizer.GetBool();
        const wxString name = m_tokenizer.GetName();
        m_frame.AddContact(name, known);
    } catch (const std::exception& e) {
        Raise("ServerRequest::UserName()", e);
    }
}

// CMD_SEARCH_USER: where a user is.
void ServerRequest::SearchUser()
{
    try {
        Contact contact;
        contact.name = m_tokenizer.GetName();
        contact.activity.id = m_tokenizer.GetInt();
        // There is no separate online flag in this message: activity id 0 means that the user is
        // offline.
        contact.online = contact.activity.id != 0;
        contact.activity.type = m_tokenizer.GetInt();
        contact.activity.name = m_tokenizer.GetLine();
        contact.location.id = m_tokenizer.GetInt();
        contact.location.host = m_tokenizer.GetName();
        const int kind = m_tokenizer.GetInt();
        // The kind comes last in the message, so the whole contact is read before the choice. The
        // order of the tests matters: an offline user is reported as unknown whatever the location
        // id. For an online user, location 1 gives the lobby, 3 the table of that host, and 0 the
        // title of the activity.
        if (kind == 1) {
            if (!contact.online)
                Notice("MSG_USER_LOCATION_UNKNOWN", contact.name);
            else if (contact.location.id == 1)
                Notice("MSG_USER_LOCATION_LOBBY", contact.name);
            else if (contact.location.id != 0)
                Notice("MSG_USER_LOCATION_TABLE", contact.name, contact.location.host);
            else
                Notice("MSG_USER_LOCATION_ACTIVITY", contact.name,
                       g_stringTable->ActivityTitle(contact.activity.type, contact.activity.name, false));
        } else if (kind == 2) {
            // Kind 2 hands over the contact without a notice, offline users included; other kinds
            // have no effect.
            m_frame.OnSearchUserResult(contact);
        }
    } catch (const std::exception& e) {
        Raise("ServerRequest::SearchUser()", e);
    }
}

// CMD_IDENTITY_GET: a user's identity card.
void ServerRequest::IdentityGet()
{
    const int kind = m_tokenizer.GetInt();
    // An answer of another kind names nobody: no window is opened for it.
    if (kind != 1 && kind != 2) {
        CorePrint(wxString::Format("Ignored an identity answer of kind %d", kind));
        return;
    }
    IdentityData d;
    if (kind == 1) {
        d.name = m_tokenizer.GetName();
        d.fullName = m_tokenizer.GetLine();
        d.email = m_tokenizer.GetLine();
        d.personal = m_tokenizer.GetLines();
        d.systemCard = m_tokenizer.GetLines();
        // A scratch user that serves as a converter: it takes the server's single number for each
        // index and gives back a level and stars separately.
        User split;
        for (int index : {1, 2}) {
            // A level out of range is shown as the nearest level there is.
            const int level = m_tokenizer.GetInt();
            // The result is not used: the call only logs, and the number goes on to SetServerLevel
            // as received.
            InRange(level, 0, User::kHighestServerLevel, "level", "CMD_IDENTITY_GET");
            split.SetServerLevel(index, level);
        }
        d.level1 = split.GetLevel(1);
        d.level2 = split.GetLevel(2);
        d.stars1 = split.GetStars(1);
        d.stars2 = split.GetStars(2);
    } else {
        // Kind 2 is the own card. The message carries no name or levels for it, so these come from
        // the own user, and it adds the two flags for hiding name and email.
        const User& own = m_core.GetOwnUser();
        d.name = own.loginName;
        d.fullName = m_tokenizer.GetLine();
        d.email = m_tokenizer.GetLine();
        d.personal = m_tokenizer.GetLines();
        d.systemCard = m_tokenizer.GetLines();
        d.nameHidden = m_tokenizer.GetBool();
        d.emailHidden = m_tokenizer.GetBool();
        d.level1 = own.GetLevel(1);
        d.level2 = own.GetLevel(2);
        d.stars1 = own.GetStars(1);
        d.stars2 = own.GetStars(2);
    }
    m_frame.SetIdentityData(d);
}

// SRV_CONTACTS: the state of the user's contacts, one list record each.
void ServerRequest::Contacts()
{
    // The refresh has to come before the loop, which then reports the contacts one by one.
    if (m_tokenizer.GetBool())
        m_frame.RefreshContacts();
    while (m_tokenizer.NextList()) {
        Contact contact;
        contact.name = m_tokenizer.GetName();
        contact.online = m_tokenizer.GetBool();
        contact.code = m_tokenizer.GetInt();
        // Four switches packed in one number: 5 is 1 + 4, so it turns on the sound and the message
        // for entering and leaves both for leaving off.
        const int bits = m_tokenizer.GetInt();
        contact.soundOnEnter = (bits & 1) != 0;
        contact.soundOnLeave = (bits & 2) != 0;
        contact.messageOnEnter = (bits & 4) != 0;
        contact.messageOnLeave = (bits & 8) != 0;
        const int status = m_tokenizer.GetInt();
        contact.listed = status == 1 || status == 2;
        contact.note = m_tokenizer.GetLines();
        // A nameless record is skipped alone; the loop goes on with the next one.
        if (contact.name.empty()) {
            CorePrint("Skipped a contact without a name in SRV_CONTACTS");
            continue;
        }
        m_frame.OnContactMovement(contact, false);
    }
}

// CMD_CHAT: one chat line.
void ServerRequest::Chat()
{
    try {
        const wxString sender = m_tokenizer.GetName();
        const wxString place = m_tokenizer.GetLine();
        const wxString addressee = m_tokenizer.GetName();
        const wxString text = m_tokenizer.GetLines();
        const int kind = m_tokenizer.GetInt();
        const int role = m_tokenizer.GetInt();
        // The arguments are not in the order of the message, where the text comes fourth, after
        // sender, place and addressee. Several are plain strings, so the compiler would not notice
        // a swap.
        m_frame.ReceiveChat(text, sender, addressee, place, kind, role);
    } catch (const std::exception& e) {
        Raise("ServerRequest::Chat()", e);
    }
}

// CMD_ERROR: a text from the server, shown as it is.
void ServerRequest::Error()
{
    try {
        // Unlike Notice, this does not go through the string table, since the server sends the
        // finished text and not a key.
        m_frame.DisplayMessage(MESSAGE_MODE_NOTICE, m_tokenizer.GetLines());
    } catch (const std::exception& e) {
        Raise("ServerRequest::Error()", e);
    }
}

// SRV_DEBUG: read and ignored.
void ServerRequest::Debug()
{
    try {
        m_tokenizer.GetInt();
    } catch (const std::exception& e) {
        Raise("ServerRequest::Debug()", e);
    }
}

// CMD_OPEN_URL: a page to show; only web addresses are opened.
void ServerRequest::OpenUrl()
{
    const wxString address = m_tokenizer.GetString();
    // The address comes from the server, so it is tested before it reaches ShowWebPage; a refused
    // one is only logged and the user sees no notice from here.
    if (!IsOpenableWebAddress(address)) {
        CorePrint(wxString::Format("Refused to open the address '%s'", address));
        return;
    }
    m_frame.ShowWebPage(address);
}
