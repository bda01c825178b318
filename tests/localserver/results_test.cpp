// The stand-in's results as a club scores them: a board played at a member's table is compared
// with the field of stand-in tables, in whole IMPs at a Butler table (the datum in points, the
// competition rows in hundredths); a director's correction compares the whole board again and
// sends everything that changed.
#include <cmath>

#include "serverfixture.h"

namespace {

// The IMP scale as the laws give it: the highest difference in points for each number of IMPs.
int ImpsOf(int difference)
{
    static const int kHighest[] = {10,  40,  80,   120,  160,  210,  260,  310,  360,  420,  490,  590,
                                   740, 890, 1090, 1290, 1490, 1740, 1990, 2240, 2490, 2990, 3490, 3990};
    int imps = 0;
    while (imps < 24 && std::abs(difference) > kHighest[imps])
        ++imps;
    return difference < 0 ? -imps : imps;
}

struct Result {
    int id = 0, score = 0, northSouth = 0, eastWest = 0, status = 0;
};
struct Field {
    int boardId = 0, ownId = 0, scoring = 0, vulnerability = 0, datum = 0;
    std::vector<Result> results;
};

// SRV_BOARD_RESULT of a competition activity: eleven fields per result after the board's nine.
Field ReadField(const ServerMessage& m)
{
    Field f;
    EXPECT_EQ(m.code, 1001) << m.text;
    if (m.code != 1001 || m.fields.size() < 9)
        return f;
    f.boardId = std::stoi(m.fields[0]);
    f.ownId = std::stoi(m.fields[1]);
    f.scoring = std::stoi(m.fields[2]);
    f.vulnerability = std::stoi(m.fields[5]);
    f.datum = std::stoi(m.fields[8]);
    for (size_t i = 9; i + 11 <= m.fields.size(); i += 11)
        f.results.push_back({std::stoi(m.fields[i]), std::stoi(m.fields[i + 6]), std::stoi(m.fields[i + 7]),
                             std::stoi(m.fields[i + 8]), std::stoi(m.fields[i + 10])});
    return f;
}

const Result* Find(const Field& f, int id)
{
    for (const Result& r : f.results)
        if (r.id == id)
            return &r;
    return nullptr;
}

// What the club gives every compared result: whole IMPs against the rounded average (Butler), or
// hundredths of a percent against the others (matchpoints); and never more for a smaller score.
void ExpectCompared(const Field& f)
{
    std::vector<const Result*> compared;
    for (const Result& r : f.results)
        if (r.status == 1 || r.status == 4)
            compared.push_back(&r);
    ASSERT_GE(compared.size(), 2u) << "a field of stand-in tables";
    double sum = 0;
    for (const Result* r : compared)
        sum += r->score;
    if (f.scoring == 2)
        EXPECT_EQ(f.datum, static_cast<int>(std::lround(sum / compared.size() / 10.0) * 10));
    else
        EXPECT_EQ(f.datum, 0);
    for (const Result* r : compared) {
        SCOPED_TRACE("result " + std::to_string(r->id) + ", score " + std::to_string(r->score));
        if (f.scoring == 2) {
            EXPECT_EQ(r->northSouth, ImpsOf(r->score - f.datum)) << "whole IMPs against the datum " << f.datum;
            EXPECT_EQ(r->eastWest, -r->northSouth);
        } else {
            int points = 0;
            for (const Result* other : compared)
                if (other != r)
                    points += r->score > other->score ? 2 : r->score == other->score ? 1 : 0;
            EXPECT_EQ(r->northSouth, points * 10000 / (2 * static_cast<int>(compared.size() - 1)));
            EXPECT_EQ(r->eastWest, 10000 - r->northSouth);
        }
        for (const Result* other : compared)
            if (r->score < other->score) {
                EXPECT_LE(r->northSouth, other->northSouth) << "a smaller score, a bigger result";
            }
    }
}

class ClubResults : public servertest::ServerTest
{
protected:
    void SetUp() override
    {
        localserver::ServerOptions options;
        options.seed = 11;
        options.naturalStandIns = true; // the stand-in tables of the field bid and play
        server.SetOptions(options);
        server.SetUserRights("ann", 0, true); // a director, who may correct results
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(ann.LogIn(server.Port(), "ann"));
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& l : server.LogLines())
                std::printf("%s\n", l.c_str());
    }
    // Ann serves a table of this scoring in the free-play competition and sits south; north opens
    // one no trump, which everybody passes, and the stand-ins play it out with ann as dummy. Reads
    // up to the board's results and the table's score.
    void PlayOneBoard(int scoring)
    {
        server.ScriptRobotCalls({151, 811, 811});
        ann.Send(12, "0|" + std::to_string(scoring) + "|1|1|0|12|8|0|0|Evening|0");
        ann.Send(14, "ann|2");
        ASSERT_EQ(ann.Until(10).code, 10) << "the board dealt";
        ASSERT_EQ(ann.Until(1).text, "1|ann|0|0|151");
        ASSERT_EQ(ann.Until(1).text, "1|ann|0|1|811");
        ann.Send(1, "ann|2|811");
        field = ReadField(ann.Until(1001));
        history = ann.Next();
        period = ann.Next();
        row = ann.Next();
        tableScore = ann.Next();
    }
    // Everything the server sends up to the ACK of a keep-alive sent after the last message.
    std::vector<ServerMessage> UpToKeepAlive()
    {
        const int sequence = ann.Send(4, "0|0");
        std::vector<ServerMessage> out;
        for (ServerMessage m = ann.Next(); m.code != -1; m = ann.Next()) {
            if (m.code == 0 && m.fields.size() == 1 && m.fields[0] == std::to_string(sequence))
                break;
            out.push_back(m);
        }
        return out;
    }
    RawPlayer ann;
    Field field;
    ServerMessage history, period, row, tableScore;
};

} // namespace

// At a Butler table the board's results, the result with its play and the table's score carry
// whole IMPs and the datum in points; only the competition row is in hundredths of an IMP.
TEST_F(ClubResults, AButlerTableGetsWholeImpsAndTheDatumInPoints)
{
    PlayOneBoard(2);
    ASSERT_EQ(field.scoring, 2);
    ASSERT_EQ(field.results.size(), 4u) << "ann's table and three stand-in tables";
    ExpectCompared(field);
    const Result* own = Find(field, field.ownId);
    ASSERT_TRUE(own);
    EXPECT_EQ(field.results[0].id, own->id);
    const int imps = own->northSouth;

    ASSERT_EQ(history.code, 41) << history.text;
    EXPECT_EQ(history.fields[11], std::to_string(own->score));
    EXPECT_EQ(history.fields[12], std::to_string(imps)) << "the message line's IMPs";
    EXPECT_EQ(history.fields[13], std::to_string(-imps));
    EXPECT_EQ(period.code, 1027);
    ASSERT_EQ(row.code, 1026) << row.text;
    EXPECT_EQ(row.text, "1026#2|1|1|" + std::to_string(own->id) + "|1|0|151|1|" + history.fields[10] + "|" +
                            std::to_string(imps * 100) + "|" + std::to_string(imps * 100) + "|1|" +
                            std::to_string(field.boardId) + "|1")
        << "Butler rows in hundredths of an IMP";
    // One board: IMPs won by each side, the average per board in hundredths, the last board.
    EXPECT_EQ(tableScore.text, "30|1|" + std::to_string(std::max(imps, 0)) + "|" + std::to_string(std::max(-imps, 0)) +
                                   "|" + std::to_string(imps * 100) + "|" + std::to_string(imps));
}

// A director replaces a stand-in table's result with a worse one: the datum and every result of
// the board are compared again and sent again, the competition row and the table's score follow.
TEST_F(ClubResults, ACorrectionComparesTheWholeBoardAgain)
{
    for (int scoring : {1, 2}) {
        SCOPED_TRACE(scoring == 1 ? "matchpoints" : "Butler");
        if (scoring == 2) {
            ann.Send(66, "1|0"); // back to the lobby; the next table is served anew
            ASSERT_EQ(ann.Until(22).fields[4], "5");
        }
        PlayOneBoard(scoring);
        ASSERT_EQ(field.results.size(), 4u);
        const Result own = field.results[0];
        const Result corrected = field.results[1];
        // Seven clubs made by east: north-south lose 1440, less than anybody.
        const int correction = ann.Send(2029, std::to_string(field.boardId) + "|" + std::to_string(corrected.id) +
                                                  "|71|1|1|13||-1440|4|0|0|Revoke");
        const std::vector<ServerMessage> sent = UpToKeepAlive();
        Field again;
        std::vector<std::string> updates;
        const ServerMessage* rows = nullptr;
        const ServerMessage* score = nullptr;
        bool acknowledged = false;
        for (const ServerMessage& m : sent) {
            acknowledged = acknowledged || m.text == "0|" + std::to_string(correction);
            if (m.code == 1001) {
                EXPECT_TRUE(acknowledged) << "the ACK first";
                again = ReadField(m);
            }
            if (m.code == 41)
                updates.push_back(m.text);
            if (m.code == 1026)
                rows = &m;
            if (m.code == 30)
                score = &m;
        }
        ASSERT_EQ(again.boardId, field.boardId) << "the board sent again";
        EXPECT_EQ(again.ownId, own.id);
        ExpectCompared(again);
        const Result* replaced = Find(again, corrected.id);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->score, -1440);
        EXPECT_EQ(replaced->status, 4);
        for (const Result& r : again.results)
            if (r.id != corrected.id) {
                EXPECT_LT(replaced->northSouth, r.northSouth) << "the lowest score, the lowest result";
            }
        if (scoring == 2) {
            EXPECT_LT(again.datum, field.datum) << "the datum moves down";
        }
        // Each result that changed, as a silent refresh: the corrected one among them.
        bool refreshedCorrected = false;
        for (const std::string& u : updates) {
            EXPECT_EQ(u.rfind("41|1|" + std::to_string(field.boardId) + "|", 0), 0u) << u;
            refreshedCorrected =
                refreshedCorrected ||
                u.rfind("41|1|" + std::to_string(field.boardId) + "|" + std::to_string(corrected.id) + "|", 0) == 0;
        }
        EXPECT_TRUE(refreshedCorrected) << testing::PrintToString(updates);
        // Ann's competition row and the table's score carry her result as compared now.
        const Result* ownNow = Find(again, own.id);
        ASSERT_TRUE(ownNow);
        ASSERT_TRUE(rows) << "the competition row sent again";
        const int rowScore = scoring == 2 ? ownNow->northSouth * 100 : ownNow->northSouth;
        EXPECT_NE(rows->text.find("|" + std::to_string(rowScore) + "|" + std::to_string(rowScore) + "|1|"),
                  std::string::npos)
            << rows->text;
        if (ownNow->northSouth != own.northSouth) {
            ASSERT_TRUE(score) << "the table's score sent again";
            EXPECT_EQ(score->fields[4], std::to_string(ownNow->northSouth)) << score->text;
        } else {
            EXPECT_FALSE(score) << "nothing changed at the table";
        }
        EXPECT_TRUE(Logged("board " + std::to_string(field.boardId) + " compared again"));
    }
}

// A replacement result is scored by its contract, tricks and the board's vulnerability, whatever
// score the director's program sent with it: a wrong score entered by hand is not compared.
TEST_F(ClubResults, AReplacementIsScoredByItsContractAndTricks)
{
    PlayOneBoard(1);
    ASSERT_EQ(field.results.size(), 4u);
    const int corrected = field.results[1].id;
    const struct {
        const char* what;
        std::string contract; // level x 10 + strain; penalty; declarer; tricks; lead; score sent
        int scoreNS;
    } cases[] = {
        {"3NT by north with 13 tricks entered as -1120", "35|1|0|13||-1120", 520},
        {"7C by east made, entered with north-south's sign turned", "71|1|1|13||1440", -1440},
        {"4S doubled by west three down, entered as 0", "44|2|3|7||0", 500},
        {"6H redoubled by south made, entered 40 too high", "63|3|2|12||1660", 1620},
        {"passed out, entered as 300", "0|1|0|0||300", 0},
    };
    ASSERT_EQ(field.vulnerability, 1) << "nobody vulnerable";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ann.Send(2029,
                 std::to_string(field.boardId) + "|" + std::to_string(corrected) + "|" + c.contract + "|4|0|0|Revoke");
        Field again;
        for (const ServerMessage& m : UpToKeepAlive())
            if (m.code == 1001)
                again = ReadField(m);
        const Result* replaced = Find(again, corrected);
        ASSERT_TRUE(replaced) << "the board sent again";
        EXPECT_EQ(replaced->score, c.scoreNS);
        EXPECT_EQ(replaced->status, 4);
        ExpectCompared(again);
    }
}
