#pragma once
// Keyboard play: calls and cards typed in the chat line, read with the English or the Dutch card
// letters. TableController::ExecuteTypedCommand sends what these functions read.
#include <wx/string.h>

#include "model/bid.h"
#include "model/card.h"

namespace KeyboardPlay {

// The strain of a letter ("*cdhsn", Dutch "*krhsn"): 1 clubs .. 5 no trump; -1 when none. The
// star takes index 0, which no strain uses.
int SuitFromLetter(wxUniChar letter, bool dutch);
// The rank of a letter ("*akqjt98765432", Dutch "*ahvbt98765432"): 1 ace .. 13 two; -1 when none.
int RankFromLetter(wxUniChar letter, bool dutch);
// The level of a digit "1" to "7"; -1 when none.
int LevelFromLetter(wxUniChar letter);

// A typed call split into the call text (lower case), the alert and its explanation.
struct TypedCall {
    wxString text;
    bool alert = false;
    wxString explanation;
};
TypedCall SplitAlert(const wxString& typed);

// The call of a call text: "p", "x" (a redouble when the contract is doubled, penalty 2), "xx",
// or a level and a strain letter. False when the text is no call.
bool ReadCall(const wxString& text, int penalty, bool dutch, Bid& call);

// The card of a lower-case text of one or two characters in a hand of 13 (cards of index 0, hidden
// or missing, are skipped); suitLed is the suit of the first card of the trick in progress, 0 when
// none was led. "-" is the lowest unplayed card of the suit. False when the text names no unplayed
// card of the hand.
bool ReadCard(const wxString& text, const Card* hand, int suitLed, bool dutch, Card& card);

} // namespace KeyboardPlay
