#pragma once
// The table of the program's texts by key, in Dutch or English, with argument substitution and
// the display formatters for the game and the club.
#include <map>
#include <wx/string.h>

class Activity;
class Bid;
class Card;
class Carousel;
class CBoard;
class History;
class Table;
class User;

class StringTable
{
public:
    enum { LANGUAGE_ENGLISH = 1, LANGUAGE_DUTCH = 2 };

    // The built-in texts of the language and card letters of the settings object (English when
    // there is none).
    StringTable();
    // The built-in texts of the given language (2 Dutch, anything else English); the card-letter
    // language 2 chooses the Dutch rank letters.
    StringTable(int language, int cardLanguage);
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // LoadBuiltIn with Language and CardLanguage of the settings object.
    void LoadBuiltIn();
    // Takes the two languages and parses the built-in table of that language over the map; keys
    // of the other language stay as they were. The table the map holds already, unchanged since,
    // is not parsed again.
    void LoadBuiltIn(int language, int cardLanguage);
    // Adds or replaces one entry per valid "key=text" line; always true.
    bool ParseLines(const char* const* lines, int count);

    // The text of the key, or the key itself when there is none.
    wxString Translate(const char* key) const;
    // The text of the key with "\1".."\5" replaced by the arguments.
    wxString TranslateArgs(const char* key, const wxString& a1 = wxEmptyString, const wxString& a2 = wxEmptyString,
                           const wxString& a3 = wxEmptyString, const wxString& a4 = wxEmptyString,
                           const wxString& a5 = wxEmptyString) const;
    // The Dutch or the English one of two UTF-8 literals, by the language.
    wxString ChooseText(const char* english, const char* dutch) const;

    // Game display texts. "letters" shows a suit as the letter of the language instead of its
    // symbol.
    wxString ChairText(int chair) const;
    wxString SuitText(int suit, bool letters) const;
    wxString CardRankText(const Card& card) const;
    wxString CardText(const Card& card, bool letters) const;
    wxString BidText(const Bid& call, bool letters) const;
    wxString ContractText(const History& history, bool letters) const;
    wxString TricksResultText(const Bid& contract, int tricks) const;
    wxString ContractResultText(const History& history, int tricks, bool letters) const;
    // The claim that gives the declarer's side `total` tricks in all; empty without a history.
    wxString ClaimText(const History* history, int total) const;
    wxString ContractLineText(const Bid& contract, int penalty, int tricks, int declarer) const;
    wxString BoardResultText(const History& history, int viewer, bool letters) const;
    wxString VulnerabilityText(int vulnerability) const;
    wxString VulnerabilityShortText(int vulnerability) const;
    wxString LocaliseNoTrump(const wxString& text) const;

    // Club display texts.
    wxString ScoringTypeText(int type) const;
    wxString BoardLabelText(const CBoard& board) const;
    wxString BoardShortLabelText(const CBoard& board) const;
    wxString ClubText(int club) const;
    wxString ContactCodeText(int code) const;
    wxString ImpText(int type, int value, bool decimals) const;
    wxString DecimalText(float value, int decimals) const;
    wxString DecimalSeparator() const;
    wxString WeekdayText(const wxString& text) const;
    wxString ActivityTypeText(int type, bool shortForm) const;
    wxString ActivityTitle(int type, const wxString& name, bool shortForm) const;
    wxString ActivityTitle(const Activity& activity, bool shortForm) const;
    // The quick-match play state in words (the own user's seat decides whose choice is awaited)
    // and the registration with the partner's name.
    wxString CarouselStateText(const Carousel& carousel) const;
    wxString CarouselRegistrationText(const Carousel& carousel) const;
    wxString TableColourText(int cardClass) const;
    wxString LevelText(int mode) const;
    wxString ScoreStatusText(int state, bool shortForm) const;
    wxString CompetitionTypeText(int type) const;
    // "Pairs 3**" for scoring 1 or 2; both joined by " / " for any other scoring.
    wxString UserLevelText(const User& user, int scoring) const;
    // "[P 1-5 R]"; empty without a table.
    wxString TableSummaryText(const Table* table) const;
    // Time in words ("1 day, 1 hour and 1 minute"), as a clock ("1:01:01"), in whole minutes.
    wxString TimeSpanText(long seconds) const;
    wxString DurationText(long seconds) const;
    wxString MinutesText(long seconds) const;

    int GetLanguage() const { return m_language; }
    int GetCardLanguage() const { return m_cardLanguage; }
    bool IsDutch() const { return m_language == LANGUAGE_DUTCH; }

private:
    // One "key=text" line from `begin` to `end` (no line end) into the map.
    void ParseLine(const char* begin, const char* end);

    std::map<wxString, wxString> m_texts;
    // The language whose built-in table the map holds, unchanged since it was read; 0 for none.
    int m_builtIn = 0;
    int m_language = LANGUAGE_ENGLISH;
    int m_cardLanguage = LANGUAGE_ENGLISH;
};

// The program's one string table (owned by the application object); null before it exists.
extern StringTable* g_stringTable;
// Installs a table as the global one and returns the previous one (tests restore it).
StringTable* SetStringTable(StringTable* table);
// The text of the key in the global string table; the key itself while there is none.
wxString TextOrKey(const char* key);

// Replaces, in the text itself, "\1" by a1 .. "\5" by a5 (a missing argument is the empty text)
// and returns a copy of the result. The text is scanned once: placeholders inside an inserted
// argument stay as they are.
wxString ReplaceArgs(wxString& text, const wxString& a1 = wxEmptyString, const wxString& a2 = wxEmptyString,
                     const wxString& a3 = wxEmptyString, const wxString& a4 = wxEmptyString,
                     const wxString& a5 = wxEmptyString);

// A copy without blanks (U+0020) that follow a blank.
wxString CollapseBlanks(const wxString& text);
// A copy without any "&" ("&&" loses both).
wxString StripMnemonics(const wxString& text);
// A copy with every line break replaced by "<br>".
wxString NewlinesToBreaks(const wxString& text);
// True for the four suit symbols U+2663, U+2666, U+2665, U+2660.
bool IsSuitSymbol(wxUniChar c);
