// Display texts of the game: seats, suits, cards, calls, contracts, results and claims.
#include "model/bid.h"
#include "model/card.h"
#include "model/history.h"
#include "settings/stringtable.h"

namespace {

// The order follows the suit numbers 1 to 4, clubs to spades, and must match the key order in
// SuitText.
const wchar_t kSuitSymbols[] = {L'\u2663', L'\u2666', L'\u2665', L'\u2660'};
// Rank 1 is the ace and rank 13 the two. Both rows need the same order, as CardRankText picks
// either one with the same index.
const char kRankLetters[] = "AKQJT98765432";
const char kDutchRankLetters[] = "AHVBT98765432";

// Codes 0 and 81 both mean that there is no contract to describe; BidText shows both as a pass.
bool IsPassOrNone(const Bid& call)
{
    const int code = call.GetInternalCode();
    return code == 0 || code == 81;
}

wxString Initial(const wxString& text)
{
    return text.empty() ? wxString() : text.Left(1).Upper();
}

wxString ScoreSuffix(int score)
{
    // A negative score prints its own minus and zero stays unsigned, so only a positive one needs
    // the plus.
    return score > 0 ? wxString::Format(" = +%d", score) : wxString::Format(" = %d", score);
}

} // namespace

wxString StringTable::ChairText(int chair) const
{
    static const char* const keys[] = {"STR_CHAIR_NORTH", "STR_CHAIR_EAST",      "STR_CHAIR_SOUTH",
                                       "STR_CHAIR_WEST",  "STR_CHAIR_SPECTATOR", "STR_CHAIR_VISITOR"};
    return chair >= 0 && chair <= 5 ? Translate(keys[chair]) : wxString();
}

wxString StringTable::SuitText(int suit, bool letters) const
{
    static const char* const keys[] = {"STR_SUIT_CLUBS", "STR_SUIT_DIAMONDS", "STR_SUIT_HEARTS", "STR_SUIT_SPADES"};
    if (suit >= 1 && suit <= 4)
        return letters ? Translate(keys[suit - 1]) : wxString(kSuitSymbols[suit - 1]);
    // Notrump has no symbol, so its text is the same whatever the letters flag says.
    if (suit == 5)
        return Translate("STR_SUIT_NOTRUMPS");
    return wxString();
}

wxString StringTable::CardRankText(const Card& card) const
{
    // A card with index 0 has no text. Leaving here keeps its rank from being used as an index
    // below.
    if (card.GetIndex() == 0)
        return wxString();
    // The rank letter follows the card language, while SuitText follows the text language; the two
    // settings can differ within one card text.
    const char* row = m_cardLanguage == LANGUAGE_DUTCH ? kDutchRankLetters : kRankLetters;
    return wxString(row[card.rank - 1]);
}

wxString StringTable::CardText(const Card& card, bool letters) const
{
    if (card.GetIndex() == 0)
        return wxString();
    return SuitText(card.suit, letters) + CardRankText(card);
}

wxString StringTable::BidText(const Bid& call, bool letters) const
{
    // The calls without a level and strain are sorted out first; only the default branch reads
    // those two fields.
    switch (call.GetInternalCode()) {
    case 0:
    case 81:
        return Translate("STR_BID_PASS");
    case 82:
        return Translate("STR_BID_DOUBLE");
    case 83:
        return Translate("STR_BID_REDOUBLE");
    default:
        return wxString::Format("%d", call.level) + SuitText(call.strain, letters);
    }
}

wxString StringTable::ContractText(const History& history, bool letters) const
{
    wxString text = BidText(history.contract, letters);
    if (history.penalty == PENALTY_DOUBLE)
        text += "X";
    else if (history.penalty == PENALTY_REDOUBLE)
        text += "XX";
    return text;
}

wxString StringTable::TricksResultText(const Bid& contract, int tricks) const
{
    if (!IsPassOrNone(contract)) {
        // A contract of level 4 needs 10 tricks: 11 give " +1" and 8 give " -2". An exact result
        // falls through to the short "contract" text, as does a pass.
        const int over = tricks - (contract.level + 6);
        if (over > 0)
            return wxString::Format(" +%d", over);
        if (over < 0)
            return wxString::Format(" %d", over);
    }
    return " " + Translate("STR_CONTRACT_SHORT");
}

wxString StringTable::ContractResultText(const History& history, int tricks, bool letters) const
{
    if (IsPassOrNone(history.contract) || !history.contract.IsContract())
        return Translate("STR_PASS_OUT") + ScoreSuffix(0); // a passed-out board scores nothing
    return ContractText(history, letters) + TricksResultText(history.contract, tricks) +
           ScoreSuffix(history.ScoreForTricks(tricks));
}

wxString StringTable::ClaimText(const History* history, int total) const
{
    if (history == nullptr)
        return wxString();
    const int won = history->GetDeclarerSideTricks();
    const int left = history->GetTricksLeft();
    // The outcome is worked out as if play had ended with the claimed total, score included.
    const wxString outcome = ContractResultText(*history, total, false);
    // The total counts tricks already won. With 7 won, 4 left and a total of 9, the claim is for 2
    // of the remaining 4.
    const int extra = total - won;
    // Zero is tested before "all", so a claim with no tricks left reads as zero tricks.
    if (extra == 0)
        return TranslateArgs("MSG_CLAIM_ZERO_TRICKS", outcome);
    if (extra == left)
        return TranslateArgs("MSG_CLAIM_ALL_TRICKS", outcome);
    return TranslateArgs("MSG_CLAIM_MULTIPLE_TRICKS", wxString::Format("%d", extra), wxString::Format("%d", left),
                         outcome);
}

wxString StringTable::ContractLineText(const Bid& contract, int penalty, int tricks, int declarer) const
{
    if (!contract.IsValid())
        return wxString();
    if (IsPassOrNone(contract))
        return Translate("STR_PASS_OUT");
    // The penalty comes as a parameter, since this line is built without a History; the marks
    // equal those of ContractText.
    wxString text = BidText(contract, false);
    if (penalty == PENALTY_DOUBLE)
        text += "X";
    else if (penalty == PENALTY_REDOUBLE)
        text += "XX";
    return text + TricksResultText(contract, tricks) + " " + Initial(ChairText(declarer));
}

wxString StringTable::BoardResultText(const History& history, int viewer, bool letters) const
{
    wxString text =
        IsPassOrNone(history.contract)
            ? Translate("STR_PASS_OUT")
            : ContractText(history, letters) + TricksResultText(history.contract, history.GetDeclarerSideTricks());
    text += " " + Translate("STR_BY") + " " + Initial(ChairText(history.declarer));
    const Card lead = history.GetOpeningLead();
    if (lead.GetIndex() != 0)
        text += " [" + CardText(lead, false) + "]";
    if (history.contract != -1) {
        // Viewers 1 and 3 are east and west in the numbering of ChairText and see the score with
        // its sign turned: a stored 420 reads " = +420" for north and " = -420" for east.
        const int score = viewer == 1 || viewer == 3 ? -history.score : history.score;
        text += ScoreSuffix(score);
    }
    // States 1 and 4 have no text in ScoreStatusText, so skipping them avoids empty brackets.
    if (history.scoreStatus != 1 && history.scoreStatus != 4)
        text += " (" + ScoreStatusText(history.scoreStatus, false) + ")";
    return text;
}

wxString StringTable::VulnerabilityText(int vulnerability) const
{
    static const char* const keys[] = {"STR_VULNERABILITY_NONE", "STR_VULNERABILITY_NS", "STR_VULNERABILITY_EW",
                                       "STR_VULNERABILITY_BOTH"};
    return vulnerability >= 1 && vulnerability <= 4 ? Translate(keys[vulnerability - 1]) : wxString();
}

wxString StringTable::VulnerabilityShortText(int vulnerability) const
{
    return vulnerability == 1 ? wxString("-") : VulnerabilityText(vulnerability);
}

wxString StringTable::LocaliseNoTrump(const wxString& text) const
{
    wxString result(text);
    // Each "NT" in the text is replaced, with case respected: "3NT" becomes "3SA".
    if (IsDutch())
        result.Replace("NT", "SA");
    return result;
}
