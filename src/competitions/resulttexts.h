#pragma once
// What the pages of the board results window share: the member's seat on a board, when a result's
// comparison result is shown, and texts from the string table.
#include <wx/string.h>

#include "model/chair.h"

class CBoard;
class History;
class StringTable;

namespace results {

// The own user's seat on the board (CBoard::GetChairOfPlayer), the board's viewing seat without one.
Chair ViewingSeat(const CBoard& board);
bool IsNorthSouth(const Chair& seat);
// The comparison result is known: results final and the result neither being played nor
// cancelled, or an artificial score before the results are final.
bool ShowsComparison(const CBoard& board, int scoreStatus);
// The own user may correct results (user property 4, or this privilege level or more).
bool OwnUserHasRight(int level);
// The program's string table; null before it exists.
const StringTable* Texts();
wxString Text(const char* key);
// The first character of a text, empty for an empty text.
wxString FirstLetter(const wxString& text);

} // namespace results
