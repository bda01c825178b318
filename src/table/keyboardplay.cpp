/*
 * Reads typed text and sends the call or card it names to the server. The letter lookups turn
 * characters into table positions, and ReadCall and ReadCard build on them using only their
 * arguments. TableController::ExecuteTypedCommand supplies the game state: while the auction is
 * open the text goes through SplitAlert and ReadCall, and once it is closed through ReadCard and
 * the MayPlay check. A true result means a command was sent; false means nothing was.
 */
#include "table/keyboardplay.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/trick.h"
#include "model/user.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"

namespace KeyboardPlay {

namespace {

// The position in the table is the result, so 'H' in "*cdhsn" gives 3. A typed star matches index
// 0, which is why callers test for less than 1 and not just for -1.
int IndexIn(const char* table, wxUniChar letter)
{
    const wxUniChar lower = wxString(letter).Lower()[0];
    for (int i = 0; table[i] != '\0'; ++i)
        if (lower == wxUniChar(table[i]))
            return i;
    return -1;
}

bool IsBlank(wxUniChar c)
{
    return c == ' ';
}

wxString WithoutLeadingBlanks(const wxString& text)
{
    size_t at = 0;
    while (at < text.length() && IsBlank(text[at]))
        ++at;
    return text.Mid(at);
}

} // namespace

int SuitFromLetter(wxUniChar letter, bool dutch)
{
    return IndexIn(dutch ? "*krhsn" : "*cdhsn", letter);
}

// The same letter can mean different things by place: in Dutch "hh" the first h is suit 3 and the
// second is rank 2.
int RankFromLetter(wxUniChar letter, bool dutch)
{
    return IndexIn(dutch ? "*ahvbt98765432" : "*akqjt98765432", letter);
}

int LevelFromLetter(wxUniChar letter)
{
    return IndexIn("*1234567", letter);
}

TypedCall SplitAlert(const wxString& typed)
{
    TypedCall out;
    const int star = typed.Find('*');
    // The star follows a call of one or two characters: "2h* Weak" gives text "2h" and explanation
    // "Weak".
    if (star == 1 || star == 2) {
        out.text = typed.Left(star).Lower();
        out.explanation = WithoutLeadingBlanks(typed.Mid(star + 1));
        out.alert = true;
    } else if (star == 0) {
        const wxString rest = typed.Mid(1);
        const int blank = rest.Find(' ');
        if (blank == wxNOT_FOUND) {
            out.text = rest.Lower();
            // The length is not checked here; a long rest, or the empty one from a lone star, is
            // refused by the later steps.
            out.alert = true;
        } else if (blank <= 2) {
            out.text = rest.Left(blank).Lower();
            out.explanation = WithoutLeadingBlanks(rest.Mid(blank + 1));
            out.alert = true;
        } else {
            // Too long to be a call.
            out.text = typed.Lower();
        }
    } else {
        // A star at position 3 or later is no alert mark, so "2h *" stays whole and is then too
        // long to be a call.
        out.text = typed.Lower();
    }
    return out;
}

bool ReadCall(const wxString& text, int penalty, bool dutch, Bid& call)
{
    if (text == "p") {
        call = Bid(81);
    } else if (text == "x") {
        call = Bid(penalty == PENALTY_DOUBLE ? 83 : 82);
    } else if (text == "xx") {
        call = Bid(83);
    } else if (text.length() == 2) {
        const int level = LevelFromLetter(text[0]);
        const int strain = SuitFromLetter(text[1], dutch);
        if (level < 1 || strain < 1)
            return false;
        call = Bid(level, strain);
    } else {
        return false;
    }
    // The call may already be overwritten when this is false, so use it only after a true result.
    return call.IsValid();
}

bool ReadCard(const wxString& text, const Card* hand, int suitLed, bool dutch, Card& card)
{
    if (text.empty() || text.length() > 2 || !hand)
        return false;
    int suit = 0;
    wxUniChar rankLetter;
    if (text.length() == 2) {
        suit = SuitFromLetter(text[0], dutch);
        rankLetter = text[1];
    } else {
        rankLetter = text[0];
        // One suit left in the hand decides; otherwise the suit led to this trick.
        int only = 0;
        bool several = false;
        for (int i = 0; i < 13; ++i) {
            if (hand[i].GetIndex() == 0 || hand[i].played)
                continue;
            if (only == 0)
                only = hand[i].suit;
            else if (hand[i].suit != only)
                several = true;
        }
        // A single remaining suit wins even over the suit led. With several suits left and nothing
        // led, suit becomes 0 and the range check below refuses the text.
        suit = (only != 0 && !several) ? only : suitLed;
    }
    // No trump (5) is no suit of a card.
    if (suit < Card::CLUBS || suit > Card::SPADES)
        return false;
    const Card* found = nullptr;
    // Ranks count down from 1 for the ace, so the lowest card has the largest number: of ace (1),
    // nine (6) and four (11) the four is taken.
    if (rankLetter == '-') {
        for (int i = 0; i < 13; ++i)
            if (hand[i].GetIndex() != 0 && !hand[i].played && hand[i].suit == suit &&
                (!found || hand[i].rank > found->rank))
                found = &hand[i];
    } else {
        const int rank = RankFromLetter(rankLetter, dutch);
        if (rank < 1)
            return false;
        for (int i = 0; i < 13; ++i)
            if (hand[i].GetIndex() != 0 && !hand[i].played && hand[i].suit == suit && hand[i].rank == rank)
                found = &hand[i];
    }
    if (!found)
        return false;
    card = *found;
    return true;
}

} // namespace KeyboardPlay

// ---- the table controller's side ----

namespace {

bool DutchLetters()
{
    // Without a configuration the English letters apply.
    const CConfig* config = GetConfig();
    return config && config->CardLanguage == 2;
}

} // namespace

int TableController::SuitFromLetter(wxUniChar letter)
{
    return KeyboardPlay::SuitFromLetter(letter, DutchLetters());
}

int TableController::RankFromLetter(wxUniChar letter)
{
    return KeyboardPlay::RankFromLetter(letter, DutchLetters());
}

bool TableController::ExecuteTypedCommand(const wxString& typed)
{
    if (!game.currentBoard || !g_serverCommand)
        return false;
    const User* me = ModelOwnUser();
    if (!me || !ActingChair().isPlayer())
        return false;
    History* history = game.currentHistory;
    if (!history)
        return false;
    const bool dutch = DutchLetters();

    if (history->auctionClosed) {
        const Chair seat = game.GetChairToAct();
        if (!seat.isPlayer() || playPending)
            return false;
        const Trick* trick = history->GetCurrentTrick();
        const int suitLed = trick && trick->cards[0].GetIndex() != 0 ? trick->cards[0].suit : 0;
        Card card;
        if (!KeyboardPlay::ReadCard(typed.Lower(), game.currentBoard->hands[seat.value], suitLed, dutch, card))
            return false;
        // ReadCard only finds the card in the hand; whether it may be played now is settled here,
        // before anything is sent.
        if (card.GetIndex() < 1 || card.GetIndex() > 52 || !game.MayPlay(card, seat))
            return false;
        // Drawn when the server's echo arrives: not pending, no reply gate.
        g_serverCommand->PlayCard(host, seat.value, card);
        if (tableHost && tableHost->IsDebug() && g_stringTable)
            tableHost->DisplayNotice(wxString::Format("Play: %s", g_stringTable->CardText(card, false)));
        return true;
    }

    // The text goes in with its case intact so that the explanation keeps its capitals; SplitAlert
    // lowers only the call part.
    const KeyboardPlay::TypedCall typedCall = KeyboardPlay::SplitAlert(typed);
    if (typedCall.text.length() > 2)
        return false;
    Bid call;
    if (!KeyboardPlay::ReadCall(typedCall.text, history->penalty, dutch, call))
        return false;
    call.alert = typedCall.alert;
    call.explanation = typedCall.alert ? typedCall.explanation : wxString();
    // Whose turn it is and whether the call is legal the server and the echo's check decide.
    g_serverCommand->Bid(call);
    if (tableHost) {
        tableHost->HideBiddingBox();
        if (tableHost->IsDebug() && g_stringTable)
            tableHost->DisplayNotice(
                wxString::Format("Bid %s %s", g_stringTable->BidText(call, false), call.explanation));
    }
    return true;
}
