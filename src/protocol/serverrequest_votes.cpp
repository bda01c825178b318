// Handlers of the quick-match competition, the convention cards, votes and the question whether
// to report a player who left early.
#include "conventions/conventioncard.h"
#include "conventions/conventioncarddefaults.h"
#include "model/carousel.h"
#include "model/table.h"
#include "model/user.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "protocol/votes.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/stringtable.h"

// SRV_CAROUSEL_AVAILABLE
void ServerRequest::CarouselAvailable()
{
    // Each field goes into its own local first. Every read moves the tokenizer on, and C++ leaves
    // the order of evaluating call arguments open, so reads nested in the call could swap the two.
    const int mode = m_tokenizer.GetInt();
    const bool flag = m_tokenizer.GetBool();
    m_carousel->SetAvailability(mode, flag);
}

// SRV_CAROUSEL_PLAY_STATE
void ServerRequest::CarouselPlayState()
{
    const int state = m_tokenizer.GetInt();
    const bool flag = m_tokenizer.GetBool();
    m_carousel->SetPlayState(state, flag);
}

// SRV_CAROUSEL_USER_SETTINGS: setting and value pairs; the first pair is read in any case.
void ServerRequest::CarouselUserSettings()
{
    do {
        const int id = m_tokenizer.GetInt();
        const bool value = m_tokenizer.GetBool();
        m_carousel->SetUserSetting(id, value);
        // A stalled read ends the loop even while HasMore still answers true, so the loop does not
        // depend on HasMore alone to finish.
        if (m_tokenizer.ReadStalled())
            break;
    } while (m_tokenizer.HasMore());
}

// SRV_CAROUSEL_TABLEPLAYERS
void ServerRequest::CarouselTablePlayers()
{
    const int north = m_tokenizer.GetInt();
    const int east = m_tokenizer.GetInt();
    const int south = m_tokenizer.GetInt();
    const int west = m_tokenizer.GetInt();
    m_carousel->SetTablePlayers(north, east, south, west);
}

// SRV_CAROUSEL_REGISTRATION_STATE: the registration changed; a first registration also says how
// the quick-match round starts.
void ServerRequest::CarouselRegistrationState()
{
    const int state = m_tokenizer.GetInt();
    const int value = m_tokenizer.GetInt();
    const wxString partner = m_tokenizer.GetName();
    // Taken before SetRegistrationState replaces it; the texts below depend on the state being
    // left as well as the one entered.
    const int before = m_carousel->GetRegistrationState();
    // A false result ends the handler here, so neither a notice nor the table's board count
    // follows.
    if (!m_carousel->SetRegistrationState(state, value, partner))
        return;
    StringTable& st = *g_stringTable;
    wxString text;
    // Leaving state 0 builds a two-part notice: a sentence for state 2 or 3, then the start
    // sentence. From any other state only a move to 1 is announced; going from 2 to 3, for
    // example, leaves the text empty and shows nothing.
    if (before == 0) {
        if (state == 2)
            text = st.Translate("MSG_CAROUSEL_REG_STATUS2_INDIVIDUAL");
        else if (state == 3)
            text = st.TranslateArgs("MSG_CAROUSEL_REG_STATUS3_PARTNER", partner);
        // The board count comes from the carousel, not from this message, and is copied to the
        // current table as well as into the notice.
        const int boards = m_carousel->GetBoardsPerRound();
        CurrentTable().boards = boards;
        text += " " + st.TranslateArgs("MSG_CAROUSEL_START", wxString::Format("%d", boards));
    } else if (state == 1) {
        text = st.TranslateArgs("MSG_CAROUSEL_REG_STATUS1", partner);
    }
    // When neither state 2 nor 3 supplied a first sentence, the text starts with the joining
    // blank; trimming both ends removes it.
    text.Trim(true).Trim(false);
    if (!text.empty())
        m_frame.DisplayMessage(MESSAGE_MODE_NOTICE, text);
}

// SRV_CONVENTIONCARD: one card with its document.
void ServerRequest::ConventionCard()
{
    const wxString owner = m_tokenizer.GetName();
    const int id = m_tokenizer.GetInt();
    const int serverKey = m_tokenizer.GetInt();
    const wxString name = m_tokenizer.GetLine();
    const wxString json = m_tokenizer.GetString();
    const bool isTemplate = m_tokenizer.GetBool();
    ConventionCardDefaults& store = m_core.GetConventionCards();
    ::ConventionCard card = store.GetCard(id);
    // The card fetched by id is the base and the message's six fields are laid over it, so
    // whatever else it holds is carried into SetCard.
    card.owner = owner;
    card.id = id;
    card.serverKey = serverKey;
    card.name = name;
    card.json = json;
    card.isTemplate = isTemplate;
    store.SetCard(card, false);
}

// SRV_CONVENTIONCARD_LIST: the cards of one owner, or the templates for an empty owner.
void ServerRequest::ConventionCardList()
{
    const wxString owner = m_tokenizer.GetName();
    const int defaultId = m_tokenizer.GetInt();
    ConventionCardDefaults& store = m_core.GetConventionCards();
    const wxString login = m_core.GetOwnUser().loginName;
    // Decides what happens to the whole list: the user's own cards and the templates are stored,
    // those of another owner are read and skipped. The default id is taken over only for the
    // user's own list.
    const bool own = owner == login;
    const bool templates = owner.empty();
    if (own)
        store.SetDefaultId(defaultId);
    while (m_tokenizer.NextList()) {
        // Both fields are read before the ownership test, so a skipped entry is consumed just like
        // a stored one.
        const int id = m_tokenizer.GetInt();
        const wxString name = m_tokenizer.GetLine();
        if (!own && !templates)
            continue;
        ::ConventionCard card = store.GetCard(id);
        // Templates arrive with an empty owner and are filed under the user's login; isTemplate
        // tells them from the user's own cards. The list carries no document or server key, so
        // those stay as GetCard returned them.
        card.owner = templates ? login : owner;
        card.name = name;
        card.id = id;
        card.isTemplate = templates;
        store.UpdateCard(card, false);
    }
    // Sent once after the loop rather than per card, and also when the list was empty or every
    // entry was skipped.
    store.NotifyReloaded();
}

// SRV_VOTE: a vote at the table; newer servers say whether it needs an answer.
void ServerRequest::Vote()
{
    ::Vote vote;
    // On the wire the type comes before the id, the reverse of the order in which the struct
    // declares them.
    vote.type = m_tokenizer.GetInt();
    vote.id = m_tokenizer.GetInt();
    vote.requesterSeat = Chair(m_tokenizer.GetInt());
    vote.requesterName = m_tokenizer.GetName();
    // An old server sends no such field; every vote of another player is then put to the user.
    vote.needsAnswer = GetConfig()->ServerVersionNumber > 60329 ? m_tokenizer.GetBool() : true;
    // Must follow the version test, because the flag sits before this field. Version 60330 has the
    // flag read first; at 60329 this read comes directly after the name, and reading a flag there
    // would consume the detail.
    vote.detail = m_tokenizer.GetLines();
    if (VoteController* votes = m_frame.GetVoteController())
        votes->AddVote(vote);
}

// SRV_VOTE_CANCEL
void ServerRequest::VoteCancel()
{
    // The leading number is read only to reach the id behind it; cancelling goes by id alone.
    m_tokenizer.GetInt();
    const int id = m_tokenizer.GetInt();
    if (VoteController* votes = m_frame.GetVoteController())
        votes->CancelVote(id);
}

// SRV_VOTE_VERDICT
void ServerRequest::VoteVerdict()
{
    ::VoteVerdict verdict;
    verdict.type = m_tokenizer.GetInt();
    verdict.id = m_tokenizer.GetInt();
    verdict.verdict = m_tokenizer.GetInt();
    // The controller may be absent; the verdict is then dropped after its fields have been read.
    if (VoteController* votes = m_frame.GetVoteController())
        votes->Verdict(verdict);
}

// SRV_USER_LEAVE_OPINION
void ServerRequest::UserLeaveOpinion()
{
    const int requestId = m_tokenizer.GetInt();
    const wxString name = m_tokenizer.GetName();
    const Chair seat(m_tokenizer.GetInt());
    const int a = m_tokenizer.GetInt();
    const int b = m_tokenizer.GetInt();
    // Without a handler the question is dropped and no opinion is asked for.
    if (m_leaveOpinionHandler)
        m_leaveOpinionHandler->AskOpinion(requestId, name, seat, a, b);
}
