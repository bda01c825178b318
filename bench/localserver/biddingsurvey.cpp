// Figures of the stand-ins' bidding over many seeded deals, the four hands bid by stand-ins: how
// the competitive auctions go and how far the contracts land from the double-dummy par.
//
//   build/bench/localserver/kestro_bidding_survey [FIRST_SEED [DEALS [CACHE_FILE | -]]]
//
// Board n of the run is dealt from seed FIRST_SEED + n with the dealer and vulnerability of board
// n of the 16-board cycle. The double-dummy tables take long (about 40 minutes for 3,000 deals on
// one core): CACHE_FILE keeps them for the next run over the same seeds, and "-" leaves the
// comparison with par out.
#include <dds/dll.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "localserver/bridge.h"
#include "localserver/standinbidding.h"
#include "model/duplicatescore.h"

namespace {

using localserver::Auction;
using localserver::Deal;
using localserver::kDouble;
using localserver::kPass;

using Table = std::array<std::array<int, 4>, 5>; // tricks by strain (1 clubs .. 5 no trump) - 1 and seat

// Bids are the positive codes below kPass, with the level in the hundreds and the strain in the
// tens: 341 / 100 is level 3 and 341 / 10 % 10 is strain 4, spades.
bool IsBid(int call)
{
    return call > 0 && call < kPass;
}

// Cards held in each suit, indexed by suit number 1 (clubs) to 4 (spades); element 0 stays 0 so
// that no caller has to shift the index.
std::array<int, 5> Lengths(const std::array<int, 13>& hand)
{
    std::array<int, 5> length{};
    for (int index : hand)
        ++length[localserver::SuitOf(index)];
    return length;
}

// Game is 3 no trump, 4 of a major or 5 of anything. The last test lets the minors in: 4 diamonds
// is no game, 5 clubs is.
bool IsGame(int level, int strain)
{
    return (strain == 5 && level >= 3) || (strain >= 3 && strain <= 4 && level >= 4) || level >= 5;
}

// Double-dummy tricks of every declarer in every strain, of up to MAXNOOFTABLES deals at once (the
// solver spreads them over its threads).
std::vector<Table> SolveTables(const std::vector<Deal>& deals)
{
    auto batch = std::make_unique<ddTableDeals>();
    auto results = std::make_unique<ddTablesRes>();
    auto par = std::make_unique<allParResults>();
    // The size is not checked here: the caller must pass no more than MAXNOOFTABLES deals, as
    // Tables does.
    batch->noOfTables = static_cast<int>(deals.size());
    for (size_t n = 0; n < deals.size(); ++n) {
        batch->deals[n] = ddTableDeal{};
        // The solver wants one bit mask per seat and suit, spades first, with the ace at bit 14
        // and the two at bit 2. Rank 1 is the ace, so 15 - 1 gives 14, and rank 13, the two, gives
        // 2.
        for (int seat = 0; seat < 4; ++seat)
            for (int index : deals[n][seat])
                batch->deals[n].cards[seat][(index - 1) / 13] |= 1u << (15 - localserver::RankOf(index));
    }
    // A zero in the filter keeps a strain in, so all five are solved. The mode -1 asks for no par,
    // which ParScore works out later for each deal with its own dealer and vulnerability.
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
    const int code = CalcAllTables(batch.get(), -1, filter, results.get(), par.get());
    if (code != RETURN_NO_FAULT) {
        std::fprintf(stderr, "libdds failed: %d\n", code);
        // Ends the whole run, so Tables never writes a cache from an incomplete set of results.
        std::exit(1);
    }
    std::vector<Table> tables(deals.size());
    // The solver counts strains from spades (0) down to clubs (3), with no trump at 4. Strain 1 is
    // therefore read from row 3 and strain 4 from row 0, and each lands in row strain - 1 of the
    // Table.
    for (size_t n = 0; n < deals.size(); ++n)
        for (int strain = 1; strain <= 5; ++strain)
            for (int seat = 0; seat < 4; ++seat)
                tables[n][strain - 1][seat] = results->results[n].resTable[strain == 5 ? 4 : 4 - strain][seat];
    return tables;
}

// North-south's par score of the deal.
int ParScore(const Table& t, int dealer, int vulnerability)
{
    // Puts the tricks back in the solver's strain order, the reverse of what SolveTables did; the
    // two mappings must change together.
    ddTableResults r{};
    for (int strain = 1; strain <= 5; ++strain)
        for (int seat = 0; seat < 4; ++seat)
            r.resTable[strain == 5 ? 4 : 4 - strain][seat] = t[strain - 1][seat];
    // The solver's vulnerability: 0 none, 1 both, 2 north-south, 3 east-west.
    static const int kSolverVulnerability[] = {0, 0, 2, 3, 1};
    // The vulnerability indexes the list above as 1 none, 2 north-south, 3 east-west, 4 both;
    // entry 0 only fills the place before them.
    parResultsMaster par{};
    if (DealerParBin(&r, &par, dealer, kSolverVulnerability[vulnerability]) != RETURN_NO_FAULT)
        return 0;
    return par.score;
}

// Each pair holds the hands or sides that qualified and those among them that took the action
// counted. The notes list the exceptions: advancers who passed, and hands or sides that missed the
// double, slam or game.
struct Figures {
    int advances = 0, advancesPassed = 0;       // advancers with 11+ HCP after partner's suit overcall
    int negativeHands = 0, negativeDoubled = 0; // textbook negative doubles
    int slamSides = 0, slamsReached = 0;        // sides with a fit and 33+ HCP
    int strongSides = 0, strongGames = 0;       // uncontested 26+ HCP sides without a misfit
    int boards = 0, impsLost = 0;               // against double-dummy par
    std::vector<std::string> notes;
};

// The auction as text for the notes, calls parted by spaces: 341 becomes "3S". Whatever is not a
// pass, double or redouble must carry a strain digit of 1 to 5, since that digit picks the letter.
std::string Text(const std::vector<int>& calls)
{
    std::string text;
    for (int call : calls) {
        if (!text.empty())
            text += ' ';
        if (call == kPass)
            text += "P";
        else if (call == kDouble)
            text += "X";
        else if (call == localserver::kRedouble)
            text += "XX";
        else
            text += std::to_string(call / 100) + "CDHSN"[call / 10 % 10 - 1];
    }
    return text;
}

// Suits run from spades to clubs with dots between them, and a void leaves nothing between its
// dots. Within a suit the cards keep the order they have in the hand.
std::string HandOf(const std::array<int, 13>& hand)
{
    std::string text;
    for (int suit = 4; suit >= 1; --suit) {
        if (suit != 4)
            text += '.';
        for (int index : hand)
            if (localserver::SuitOf(index) == suit)
                text += "AKQJT98765432"[localserver::RankOf(index) - 1];
    }
    return text;
}

// A textbook negative double: partner opened one of a suit, the next hand overcalled a suit up to
// three spades, and the unpassed responder has no support, four cards in the unbid major (both
// minors when the majors are named), no five-card major or six-card suit to bid, and the values
// for the level but not for a game force.
bool NegativeDoubleHand(const std::array<int, 13>& cards, int opening, int overcall)
{
    const auto len = Lengths(cards);
    const int hcp = localserver::HighCardPoints(cards);
    const int os = opening / 10 % 10, ts = overcall / 10 % 10, level = overcall / 100;
    // No trump openings and overcalls, overcalls above three spades and a bid in the opener's own
    // suit all fall outside the definition.
    if (opening / 100 != 1 || os > 4 || ts > 4 || overcall > 341 || os == ts)
        return false;
    // Support grows with how short the opened suit may be: three cards for a major, four for
    // diamonds, five for clubs.
    const int support = os >= 3 ? 3 : os == 2 ? 4 : 5;
    if (len[os] >= support)
        return false;
    // After 1 diamond - 2 clubs, for instance, the overcall is at level 2, so 8 to 12 points
    // qualify.
    const int need = level == 1 ? 6 : level == 2 ? 8 : 10;
    if (hcp < need || hcp > 12)
        return false;
    // A six-card suit rules the hand out whichever suit it is, the overcalled one included; five
    // cards do so only in an unbid major.
    for (int s = 1; s <= 4; ++s)
        if (len[s] >= 6 || (s >= 3 && s != os && s != ts && len[s] >= 5))
            return false;
    bool majorUnbid = false;
    // Each unbid major must have exactly four cards: after 1 club - 1 diamond that means four
    // hearts and four spades, after 1 diamond - 1 spade just four hearts.
    for (int s = 3; s <= 4; ++s)
        if (s != os && s != ts) {
            majorUnbid = true;
            if (len[s] != 4)
                return false;
        }
    if (!majorUnbid)
        for (int s = 1; s <= 2; ++s)
            if (len[s] < 4)
                return false;
    return true;
}

// Bids every board and adds up the figures. The tables are either empty, which leaves par out, or
// hold one entry per deal in seed order, since board n looks up tables[n].
Figures Survey(unsigned first, unsigned deals, const std::vector<Table>& tables)
{
    Figures f;
    for (unsigned n = 0; n < deals; ++n) {
        // A fresh generator for each board makes it depend on its own seed alone, so a board named
        // in a note can be dealt again by itself. Tables must draw its deals in the same way, or
        // the par would belong to other hands.
        std::mt19937 random(first + n);
        const Deal deal = localserver::RandomDeal(random);
        const int board = static_cast<int>(n % 16) + 1;
        const int dealer = localserver::DealerOfBoard(board);
        const int vulnerability = localserver::VulnerabilityOfBoard(board);
        Auction auction(dealer);
        std::vector<int> calls;
        // The auction ends when it closes, after 100 calls or at a call it refuses; the figures
        // are then taken from the calls accepted so far.
        while (!auction.Closed() && calls.size() < 100) {
            const int seat = auction.NextSeat();
            const int call = localserver::PlainCall(localserver::StandInCall(deal[seat], auction, vulnerability, n));
            if (!auction.Add(call))
                break;
            calls.push_back(call);
        }
        // Call i was made i seats after the dealer. Seats of equal parity are partners, which is
        // why sides are compared with % 2 below.
        auto seatOf = [&](size_t i) { return static_cast<int>((dealer + i) % 4); };
        auto hcp = [&](int seat) { return localserver::HighCardPoints(deal[seat]); };
        const std::string text = Text(calls);

        // The opening, the other side's first action, and the advancer's next call.
        size_t open = 0;
        while (open < calls.size() && !IsBid(calls[open]))
            ++open;
        if (open < calls.size()) {
            const int opener = seatOf(open);
            size_t action = open + 1;
            // Steps over the opener's side and over passes, so the action may come late: in 1C P
            // 1H 2D it is the 2D at index 3. It may also be a double, which the test for a suit
            // bid then turns away.
            while (action < calls.size() && (seatOf(action) % 2 == opener % 2 || calls[action] == kPass))
                ++action;
            // A suit overcall, not in the pass-out seat (where it is bid on some of the advancer's
            // values already).
            const bool passOut = action >= 2 && calls[action - 1] == kPass && calls[action - 2] == kPass;
            if (action < calls.size() && IsBid(calls[action]) && calls[action] / 10 % 10 <= 4 && !passOut) {
                const int advancer = (seatOf(action) + 2) % 4;
                size_t next = action + 1;
                // The calls go round one seat at a time, so this stops at action + 2, or at the
                // end if the auction was over before that.
                while (next < calls.size() && seatOf(next) != advancer)
                    ++next;
                // The highest bid the advancer faces, including one by the opener's partner in
                // between. After 1H 2C 4H it is at level 4 and the hand is not counted; nor is it
                // after a double in between.
                int contract = 0;
                for (size_t i = 0; i < next && i < calls.size(); ++i)
                    if (IsBid(calls[i]))
                        contract = calls[i];
                if (next < calls.size() && hcp(advancer) >= 11 && contract / 100 <= 3 && calls[next - 1] != kDouble) {
                    ++f.advances;
                    if (calls[next] == kPass) {
                        ++f.advancesPassed;
                        f.notes.push_back("advancer passed: " + std::to_string(first + n) + ": " + text + " with " +
                                          HandOf(deal[advancer]));
                    }
                }
            }
            // A negative double.
            const bool responderPassed = open >= 2 && calls[open - 2] == kPass;
            // The responder sits two places after the opener, so calls[open - 2], where there is
            // one, is the same hand's earlier pass and caps its strength.
            if (open + 2 < calls.size() && IsBid(calls[open + 1]) && !responderPassed &&
                NegativeDoubleHand(deal[(opener + 2) % 4], calls[open], calls[open + 1])) {
                ++f.negativeHands;
                if (calls[open + 2] == kDouble)
                    ++f.negativeDoubled;
                else
                    f.notes.push_back("no negative double: " + std::to_string(first + n) + ": " + text + " with " +
                                      HandOf(deal[(opener + 2) % 4]));
            }
        }

        const int declarer = auction.Declarer();
        // Side 0 is seats 0 and 2, north-south; side 1 is seats 1 and 3.
        for (int side = 0; side < 2; ++side) {
            const int points = hcp(side) + hcp(side + 2);
            const auto a = Lengths(deal[side]), b = Lengths(deal[side + 2]);
            bool fit = false, shortInLong = false;
            for (int suit = 1; suit <= 4; ++suit) {
                if (a[suit] + b[suit] >= 8)
                    fit = true;
                // Five or more cards opposite at most one, in either direction.
                if ((a[suit] >= 5 && b[suit] <= 1) || (b[suit] >= 5 && a[suit] <= 1))
                    shortInLong = true;
            }
            const bool ours = declarer >= 0 && declarer % 2 == side;
            if (points >= 33 && fit) {
                ++f.slamSides;
                // A slam in any strain counts, not only in the suit of the fit. The declarer is
                // negative when there is no contract, so a passed-out board is never ours.
                if (ours && auction.Level() >= 6)
                    ++f.slamsReached;
                else
                    f.notes.push_back("no slam with " + std::to_string(points) + ": " + std::to_string(first + n) +
                                      ": " + text + " with " + HandOf(deal[side]) + " and " + HandOf(deal[side + 2]));
            }
            bool contested = false;
            // Any call but a pass by the other side makes the auction contested, a double of the
            // final contract included.
            for (size_t i = 0; i < calls.size(); ++i)
                if (seatOf(i) % 2 != side && calls[i] != kPass)
                    contested = true;
            // A short suit opposite a long one is a misfit only without an eight-card fit
            // elsewhere: 5-1 in spades with 4-4 in hearts still counts. A side with a fit and 33
            // points is judged here as well as for slam.
            if (points >= 26 && !contested && !(!fit && shortInLong)) {
                ++f.strongSides;
                if (ours && IsGame(auction.Level(), auction.Strain()))
                    ++f.strongGames;
                else
                    f.notes.push_back("no game with " + std::to_string(points) + ": " + std::to_string(first + n) +
                                      ": " + text + " with " + HandOf(deal[side]) + " and " + HandOf(deal[side + 2]));
            }
        }

        // The comparison with par must stay last in the loop, as this skips the rest of the board.
        if (tables.empty())
            continue;
        ++f.boards;
        const Table& t = tables[n];
        // The contract is scored as if played double dummy by its actual declarer, so the
        // difference from par comes from the bidding and not from the play.
        const int tricks = declarer >= 0 ? t[auction.Strain() - 1][declarer] : 0;
        const int score = localserver::NorthSouthScore(auction, tricks, vulnerability);
        // The sign is dropped: results above and below par add up alike and cannot cancel out over
        // the boards.
        f.impsLost += std::abs(PointsToImps(ParScore(t, dealer, vulnerability), score));
    }
    return f;
}

// The table of seed first + n is at index n. The cache holds the first seed, the number of deals
// and then the raw tables; with 4-byte integers a table takes 80 bytes, so 3,000 deals make
// 240,008 bytes.
std::vector<Table> Tables(unsigned first, unsigned deals, const std::string& cache)
{
    std::vector<Table> tables(deals);
    if (!cache.empty()) {
        std::ifstream in(cache, std::ios::binary);
        unsigned cachedFirst = 0, cachedDeals = 0;
        // The cache serves only if both numbers match and all tables can be read. Otherwise
        // everything is solved anew, which also overwrites what a short read left behind. The
        // header does not cover how deals are drawn, so a change there calls for a new cache file.
        if (in.read(reinterpret_cast<char*>(&cachedFirst), sizeof cachedFirst) &&
            in.read(reinterpret_cast<char*>(&cachedDeals), sizeof cachedDeals) && cachedFirst == first &&
            cachedDeals == deals &&
            in.read(reinterpret_cast<char*>(tables.data()), static_cast<std::streamsize>(deals * sizeof(Table))))
            return tables;
    }
    SetMaxThreads(4);
    // Full batches but for the last, which takes what remains; k < deals stops it there.
    for (unsigned n = 0; n < deals; n += MAXNOOFTABLES) {
        std::vector<Deal> batch;
        for (unsigned k = n; k < deals && k < n + MAXNOOFTABLES; ++k) {
            std::mt19937 random(first + k);
            batch.push_back(localserver::RandomDeal(random));
        }
        const auto solved = SolveTables(batch);
        std::copy(solved.begin(), solved.end(), tables.begin() + n);
    }
    if (!cache.empty()) {
        std::ofstream out(cache, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&first), sizeof first);
        out.write(reinterpret_cast<const char*>(&deals), sizeof deals);
        out.write(reinterpret_cast<const char*>(tables.data()), static_cast<std::streamsize>(deals * sizeof(Table)));
    }
    return tables;
}

// A whole of 0 prints as 0.0% instead of dividing by it; 3 of 8 gives "3/8 (37.5%)".
std::string Percent(int part, int whole)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d (%.1f%%)", part, whole, whole ? 100.0 * part / whole : 0.0);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned first = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 100001;
    const unsigned deals = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 3000;
    const std::string cache = argc > 3 ? argv[3] : "";
    // Text that is no number reads as 0 and is refused here as a count of deals, while as a first
    // seed 0 is accepted.
    if (deals == 0 || deals > 100000) {
        std::fprintf(stderr, "deals: 1 to 100000\n");
        return 2;
    }
    // Without a cache argument the tables are still solved but not kept; "-" passes an empty list,
    // so the solver is not called at all.
    const Figures f = Survey(first, deals, cache == "-" ? std::vector<Table>() : Tables(first, deals, cache));
    for (const std::string& note : f.notes)
        std::printf("  %s\n", note.c_str());
    std::printf("seeds %u to %u\n", first, first + deals - 1);
    std::printf("advancers with 11+ HCP passing partner's suit overcall: %s\n",
                Percent(f.advancesPassed, f.advances).c_str());
    std::printf("negative-double hands doubling: %s\n", Percent(f.negativeDoubled, f.negativeHands).c_str());
    std::printf("sides with a fit and 33+ HCP reaching slam: %s\n", Percent(f.slamsReached, f.slamSides).c_str());
    std::printf("uncontested 26+ HCP sides without a misfit in game: %s\n",
                Percent(f.strongGames, f.strongSides).c_str());
    // No boards were compared when par was left out, so the line is dropped and nothing is divided
    // by zero.
    if (f.boards)
        std::printf("IMPs lost against double-dummy par: %.2f a board over %d boards\n",
                    static_cast<double>(f.impsLost) / f.boards, f.boards);
    return 0;
}
