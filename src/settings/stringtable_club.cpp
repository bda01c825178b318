// Display texts of the club: scoring types, clubs, scores, numbers, weekdays, activities, table
// colours and levels, score states, competition types and times.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/activity.h"
#include "model/carousel.h"
#include "model/cboard.h"
#include "model/table.h"
#include "model/user.h"
#include "model/userstates.h"
#include "settings/stringtable.h"

namespace {

wxString FirstCharacter(const wxString& text)
{
    return text.empty() ? wxString() : text.Left(1);
}

} // namespace

wxString StringTable::ScoringTypeText(int type) const
{
    // Types count from 1 while the array counts from 0, so type 2 reads keys[1]. The range test
    // comes first, and any other type gives an empty text.
    static const char* const keys[] = {"STR_PAIRS", "STR_BUTLER", "STR_TEAMS", "STR_COURSE"};
    return type >= 1 && type <= 4 ? Translate(keys[type - 1]) : wxString();
}

wxString StringTable::BoardLabelText(const CBoard& board) const
{
    return ScoringTypeText(board.scoring) + wxString::Format(" %d", board.number);
}

wxString StringTable::BoardShortLabelText(const CBoard& board) const
{
    // Scoring 1 with board 7 gives the first letter of the STR_PAIRS text followed by "-7".
    return FirstCharacter(ScoringTypeText(board.scoring)) + wxString::Format("-%d", board.number);
}

wxString StringTable::ClubText(int club) const
{
    // Clubs count from 0 and index the array directly, unlike the scoring types above.
    static const char* const keys[] = {"STR_CLUB_TS", "STR_CLUB_AU", "STR_CLUB_NL", "STR_CLUB_BETA"};
    return club >= 0 && club <= 3 ? Translate(keys[club]) : wxString();
}

wxString StringTable::ContactCodeText(int code) const
{
    if (code >= 0 && code <= 9)
        return wxString::Format("%d", code);
    if (code == 101)
        return Translate("CONTACT_CODE_101");
    return wxString();
}

wxString StringTable::ImpText(int type, int value, bool decimals) const
{
    // Type 1 holds hundredths of a percent: 5025 becomes "50.25%", or "50,25%" in Dutch. The
    // decimals flag has no effect here.
    if (type == 1)
        return DecimalText(static_cast<float>(value) / 100.0f, 2) + "%";
    // Only a positive value needs a sign added: a negative number prints its own minus and zero
    // has none.
    const wxString sign = value > 0 ? "+" : "";
    // With decimals the value counts hundredths, so 150 gives "+1.50 IMP". Without them it is
    // printed as it stands, so 150 gives "+150 IMP" and the caller must pass whole IMPs.
    if (decimals)
        return wxString::Format("%s%s IMP", sign, DecimalText(static_cast<float>(value) / 100.0f, 2));
    return wxString::Format("%s%d IMP", sign, value);
}

wxString StringTable::DecimalText(float value, int decimals) const
{
    // Fixed notation with that many decimals; 0 (or less) gives none.
    wxString text = wxString::Format("%.*f", decimals > 0 ? decimals : 0, static_cast<double>(value));
    // Formatting writes at most one decimal point, so one replacement is enough: 1.5 with two
    // decimals becomes "1,50". With no decimals there is nothing to find and the text stays as it
    // is.
    if (IsDutch()) {
        const size_t point = text.find('.');
        if (point != wxString::npos)
            text[point] = ',';
    }
    return text;
}

wxString StringTable::DecimalSeparator() const
{
    return IsDutch() ? "," : ".";
}

wxString StringTable::WeekdayText(const wxString& text) const
{
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    wxString result(text);
    // The days are tried in list order, not in the order they appear in the text, and matching is
    // case-sensitive. The loop stops at the first day found, so that a translated name is not
    // searched again for a later abbreviation.
    for (const char* day : days) {
        if (result.Replace(day, Translate(day)) > 0)
            break;
    }
    return result;
}

wxString StringTable::ActivityTypeText(int type, bool shortForm) const
{
    // The short form matters only for tournaments and vugraphs; the other types have one text for
    // both.
    switch (type) {
    case ACTIVITY_NONE:
        return Translate("STR_ACTIVITY_TYPE_NONE");
    case ACTIVITY_COMPETITION:
        return Translate("STR_ACTIVITY_TYPE_COMPETITION");
    case ACTIVITY_TEAMS:
        return Translate("STR_ACTIVITY_TYPE_TEAMS");
    case ACTIVITY_TOURNAMENT:
        return Translate(shortForm ? "STR_ACTIVITY_TYPE_TOURNAMENT_SHORT" : "STR_ACTIVITY_TYPE_TOURNAMENT");
    case ACTIVITY_VUGRAPH:
        return Translate(shortForm ? "STR_ACTIVITY_TYPE_VUGRAPH_SHORT" : "STR_ACTIVITY_TYPE_VUGRAPH");
    case ACTIVITY_COURSE:
        return Translate("STR_ACTIVITY_TYPE_COURSE");
    default:
        return "??";
    }
}

wxString StringTable::ActivityTitle(int type, const wxString& name, bool shortForm) const
{
    wxString title = ActivityTypeText(type, shortForm) + " " + name;
    // An empty name would leave the joining blank at the end; trimming the right side removes it.
    title.Trim(true);
    return title;
}

wxString StringTable::ActivityTitle(const Activity& activity, bool shortForm) const
{
    return ActivityTitle(activity.type, activity.name, shortForm);
}

wxString StringTable::CarouselStateText(const Carousel& carousel) const
{
    switch (carousel.GetPlayState()) {
    case 1: {
        const int registration = carousel.GetRegistrationState();
        // Registration states 1, 3 and 4 count as playing with a partner. The partner is awaited
        // only in those states and only while the seat flag is off; otherwise the text asks for
        // the user's own choice.
        const bool withPartner = registration == 1 || registration == 3 || registration == 4;
        return Translate(withPartner && !carousel.GetPartnerSeatFlag() ? "CAROUSEL_EOR_WAIT_FOR_PARTNER"
                                                                       : "CAROUSEL_EOR_WAIT_FOR_YOU");
    }
    case 2:
        return Translate("CAROUSEL_EOR_WAIT_IN_QUEUE");
    case 3:
        return Translate("CAROUSEL_IN_PLAY");
    default:
        return wxString();
    }
}

wxString StringTable::CarouselRegistrationText(const Carousel& carousel) const
{
    // States 1 and 3 insert the partner's name into the text; a state outside 1 to 3 gives an
    // empty text.
    switch (carousel.GetRegistrationState()) {
    case 1:
        return TranslateArgs("MSG_CAROUSEL_REG_STATUS1", carousel.partner);
    case 2:
        return Translate("MSG_CAROUSEL_REG_STATUS2_INDIVIDUAL");
    case 3:
        return TranslateArgs("MSG_CAROUSEL_REG_STATUS3_PARTNER", carousel.partner);
    default:
        return wxString();
    }
}

wxString StringTable::TableColourText(int cardClass) const
{
    static const char* const keys[] = {"STR_FREE", "STR_COLOR_GREEN", "STR_COLOR_BLUE", "STR_COLOR_RED"};
    return cardClass >= 1 && cardClass <= 4 ? Translate(keys[cardClass - 1]) : wxString();
}

wxString StringTable::LevelText(int mode) const
{
    // Modes 3 and 4 share the novice letter and differ by the digit. Any mode not listed, 2
    // included, gets the competition letter.
    switch (mode) {
    case 1:
        return FirstCharacter(Translate("STR_RECREATIONAL"));
    case 3:
        return FirstCharacter(Translate("STR_NOVICE")) + "1";
    case 4:
        return FirstCharacter(Translate("STR_NOVICE")) + "2";
    default:
        return FirstCharacter(Translate("STR_COMPETITION"));
    }
}

wxString StringTable::ScoreStatusText(int state, bool shortForm) const
{
    switch (state) {
    case 0:
        return Translate(shortForm ? "STR_UNFINISHED_SCORE_SHORT" : "STR_UNFINISHED_SCORE");
    case 2:
        return Translate(shortForm ? "STR_CANCELLED_SCORE_SHORT" : "STR_CANCELLED_SCORE");
    case 3:
        return Translate(shortForm ? "STR_ARTIFICIAL_SCORE_SHORT" : "STR_ARTIFICIAL_SCORE");
    default:
        return wxString();
    }
}

wxString StringTable::CompetitionTypeText(int type) const
{
    // This numbering is not that of ScoringTypeText: pairs is 2 here but 1 there, so the two kinds
    // of type must not be exchanged.
    switch (type) {
    case 1:
        return Translate("STR_INDIVIDUAL");
    case 2:
        return Translate("STR_PAIRS");
    case 4:
        return Translate("STR_TEAMS");
    default:
        return wxString();
    }
}

wxString StringTable::UserLevelText(const User& user, int scoring) const
{
    // The repeat count of the string constructor is unsigned, so a negative star count is raised
    // to 0 first; otherwise it would turn into a huge length.
    if (scoring == 1 || scoring == 2)
        return wxString::Format("%s %d%s", ScoringTypeText(scoring), user.GetLevel(scoring),
                                wxString('*', std::max(0, user.GetStars(scoring))));
    // The recursion is one step deep, because 1 and 2 are both handled by the branch above.
    return UserLevelText(user, 1) + " / " + UserLevelText(user, 2);
}

wxString StringTable::TableSummaryText(const Table* table) const
{
    if (table == nullptr)
        return wxString();
    return wxString::Format("[%s %d-%d %s]", FirstCharacter(ScoringTypeText(table->scoring)), table->levelFrom,
                            table->levelTo, FirstCharacter(LevelText(table->mode)));
}

wxString StringTable::TimeSpanText(long seconds) const
{
    wxString text;
    // Where long has 32 bits, the wider type keeps the negation of the smallest value from
    // overflowing.
    long long s = seconds;
    if (s < 0) {
        text = Translate("STR_MINUS") + " ";
        s = -s;
    }
    // For 90061 seconds this gives 1 day, 1 hour (25 modulo 24), a rest of 61, and from that 1
    // minute and 1 second.
    const long long days = s / 86400;
    const long long hours = (s / 3600) % 24;
    const long long rest = s % 3600;
    const long long minutes = rest / 60;
    const long long secs = rest % 60;

    auto part = [this](long long number, const char* key) {
        return wxString::Format("%lld %s", number, Translate(key).Lower());
    };
    // The parts are gathered before joining, since the separators depend on how many of them are
    // not zero.
    std::vector<wxString> parts;
    if (s >= 86400)
        parts.push_back(part(days, s < 172800 ? "STR_DAY" : "STR_DAYS"));
    if (hours != 0)
        parts.push_back(part(hours, hours == 1 ? "STR_HOUR" : "STR_HOURS"));
    if (rest >= 60)
        parts.push_back(part(minutes, rest < 120 ? "STR_MINUTE" : "STR_MINUTES"));
    // Seconds are dropped from five minutes up: 299 shows 4 minutes and 59 seconds, 301 only 5
    // minutes.
    if (secs != 0 && s < 300)
        parts.push_back(part(secs, secs == 1 ? "STR_SECOND" : "STR_SECONDS"));
    // Only a span of 0 seconds ends up here, so no lone minus word is lost.
    if (parts.empty())
        return wxString();

    // The first part stands bare, the last follows the word for "and", and those between follow a
    // comma. A single part takes the first branch and gets no joining word.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i == 0)
            text += parts[i];
        else if (i + 1 < parts.size())
            text += ", " + parts[i];
        else
            text += " " + Translate("STR_AND") + " " + parts[i];
    }
    return text;
}

wxString StringTable::DurationText(long seconds) const
{
    wxString text;
    long long s = seconds;
    if (s < 0) {
        text = "-";
        s = -s;
    }
    // Days go in front of the clock, and the hours below wrap at 24: 90061 gives "1 day 1:01:01"
    // in English.
    if (s >= 86400)
        text += wxString::Format("%lld %s ", s / 86400, Translate(s < 172800 ? "STR_DAY" : "STR_DAYS").Lower());
    const long long hours = (s / 3600) % 24;
    const long long minutes = (s % 3600) / 60;
    const long long secs = s % 60;
    // Without hours the clock is minutes and seconds, so 65 gives "1:05" and -65 gives "-1:05".
    if (hours > 0)
        text += wxString::Format("%lld:%02lld:%02lld", hours, minutes, secs);
    else
        text += wxString::Format("%lld:%02lld", minutes, secs);
    return text;
}

wxString StringTable::MinutesText(long seconds) const
{
    // The division drops the remaining seconds, so all of 60 to 119 shows as 1 and takes the
    // singular; 59 shows as 0 with the plural.
    const bool one = seconds >= 60 && seconds <= 119;
    return wxString::Format("%ld %s", seconds / 60, Translate(one ? "STR_MINUTE" : "STR_MINUTES").Lower());
}
