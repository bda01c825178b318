// The stand-ins' bidding: the natural system on their convention card. Five-card majors; 1NT
// 15-17 with Stayman and transfers; 2C strong with 2D waiting; weak twos; new suits by an
// unpassed responder forcing one round; raises by strength (simple, limit, 2NT game-forcing);
// negative doubles; simple overcalls, takeout doubles and their advances (a cue bid raises an
// overcall with values, a jump raise is pre-emptive, a new suit forces); key-card Blackwood.
//
// Every call is worked out afresh from what the seat sees: its own hand, the auction and the
// vulnerability. The auction is read call by call, each call giving what the system says it
// shows (a range of high-card points, suit lengths, whether partner must bid again, a question
// asked), and the seat to call then picks its call from its own hand and what partner has shown.
// The member's calls are read by the same rules, as if the member played the system too. Weak
// openings, overcalls, competing, sacrifices and leaving partner's takeout double in depend on
// the vulnerability; where two calls are of equal merit a seed chooses.
#include "localserver/standinbidding.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace localserver {

namespace {

// The numbers follow the rank of the strains in bidding, so CheapestLevel and TwoSuiter can
// compare them directly. Suits 1 to 4 also index the five-entry arrays, whose slot 0 stays unused;
// no trump at 5 lies outside those arrays, which is why code that may meet it asks IsSuit before
// indexing.
constexpr int kClubs = 1, kDiamonds = 2, kHearts = 3, kSpades = 4, kNoTrump = 5;
constexpr int kGame = 25;      // points for a game in no trump or a major
constexpr int kMinorGame = 28; // points for five of a minor
constexpr int kSlam = 33;      // points for a small slam
constexpr int kGrand = 37;

// A bid is coded as level, strain and a final 1: one no trump is 151, three hearts 331. Numeric
// order is therefore auction order, so bids can be compared with plain `<=`, as
// ResponseInCompetition does with three spades. Nothing is range-checked here; a level of 8 can
// come out and is turned down by Legal.
int Bid(int level, int strain)
{
    return level * 100 + strain * 10 + 1;
}
// False for 0, which stands for no call yet, and for the negative markers kLeaveDoubled and
// kUseContinue. LevelOf and StrainOf just take digits apart, so their results mean something for a
// call only once this has said yes.
bool IsBid(int call)
{
    return call > 0 && call < kPass;
}
int LevelOf(int call)
{
    return call / 100;
}
int StrainOf(int call)
{
    return call / 10 % 10;
}
bool IsMajor(int strain)
{
    return strain == kHearts || strain == kSpades;
}
bool IsMinor(int strain)
{
    return strain == kClubs || strain == kDiamonds;
}
bool IsSuit(int strain)
{
    return strain >= kClubs && strain <= kSpades;
}
int GameLevel(int strain)
{
    return strain == kNoTrump ? 3 : IsMajor(strain) ? 4 : 5;
}
// Slams count as well, and so does four no trump, whose level 4 is above the 3 needed. Code that
// treats 4NT as a question has to test for it before asking this, as ReadContinue does.
bool IsGameBid(int call)
{
    return IsBid(call) && LevelOf(call) >= GameLevel(StrainOf(call));
}
// The lowest level at which a strain may be named over the contract (none: one).
int CheapestLevel(int contract, int strain)
{
    if (!contract)
        return 1;
    // Over two hearts, spades can be named at two and diamonds at three. Over a contract at the
    // seven level the result may be 8, so callers that could get that high pass the bid through
    // Legal or compare its level with a limit.
    return strain > StrainOf(contract) ? LevelOf(contract) : LevelOf(contract) + 1;
}
int Cheapest(int contract, int strain)
{
    return Bid(CheapestLevel(contract, strain), strain);
}
// Dropping the last digit leaves level and strain. With no contract (0) any bid is higher.
bool Above(int call, int contract)
{
    return call / 10 > contract / 10;
}

// What the seat to call knows of its own hand.
struct Hand {
    int hcp = 0;
    // Indexed by suit number 1 to 4, like the two arrays below.
    std::array<int, 5> len{};
    std::array<int, 5> honours{};             // ace to ten, per suit
    std::array<std::array<bool, 6>, 5> top{}; // top[suit][1..5]: ace, king, queen, jack, ten
    bool balanced = false;                    // 4-3-3-3, 4-4-3-2 or 5-3-3-2
    int shortest = 13;
    std::uint64_t key = 0; // the cards, one bit each
};

// The order of the thirteen cards makes no difference to the result: lengths and honours are
// counted and the key is a set of bits. That matters because Leans mixes the key into its choice,
// and the same hand must lean the same way each time it is worked out.
Hand Evaluate(const std::array<int, 13>& cards)
{
    Hand h;
    h.hcp = HighCardPoints(cards);
    for (int index : cards) {
        const int suit = SuitOf(index), rank = RankOf(index);
        ++h.len[suit];
        h.key |= std::uint64_t{1} << index;
        // Ranks count down from the ace at 1, so this takes ace to ten. The ten is an honour for
        // suit quality although HighCardPoints gives it nothing.
        if (rank <= 5) {
            ++h.honours[suit];
            h.top[suit][rank] = true;
        }
    }
    int doubletons = 0;
    for (int s = kClubs; s <= kSpades; ++s) {
        h.shortest = std::min(h.shortest, h.len[s]);
        if (h.len[s] == 2)
            ++doubletons;
    }
    const int longest = *std::max_element(h.len.begin() + 1, h.len.end());
    // A 5-4-2-2 hand fails for its two doubletons and a 4-4-4-1 hand for its singleton, so both
    // are bid as shapely hands.
    h.balanced = h.shortest >= 2 && doubletons <= 1 && longest <= 5;
    return h;
}

// Counts the ace, a king with one small card, a queen with two or a jack with three. No trump and
// 0 count as stopped, so a caller can hand over the strain of the contract without first checking
// that it is a suit.
bool Stopper(const Hand& h, int suit)
{
    if (!IsSuit(suit))
        return true;
    const auto& t = h.top[suit];
    return t[1] || (t[2] && h.len[suit] >= 2) || (t[3] && h.len[suit] >= 3) || (t[4] && h.len[suit] >= 4);
}

// A suit worth naming on its own: five cards with two of the top five honours, or six cards.
bool GoodSuit(const Hand& h, int suit)
{
    // Because the ten is among the honours, jack-ten to five cards passes, while ace to five small
    // cards does not. With six cards a single honour is enough.
    return (h.len[suit] >= 5 && h.honours[suit] >= 2) || (h.len[suit] >= 6 && h.honours[suit] >= 1);
}

// The suit to show of a hand with two suits of five or more besides `other`: the higher, or the
// longer; 0 for other hands.
int TwoSuiter(const Hand& h, int other)
{
    int first = 0, second = 0;
    // Thirteen cards hold at most two suits of five, so two variables suffice. Going down from
    // spades makes `first` the higher suit, and the lower one wins only when strictly longer: five
    // spades and six diamonds give diamonds, five and five give spades.
    for (int s = kSpades; s >= kClubs; --s) {
        if (s == other || h.len[s] < 5)
            continue;
        if (!first)
            first = s;
        else if (!second)
            second = s;
    }
    if (!second)
        return 0;
    return h.len[second] > h.len[first] ? second : first;
}

// Of the ace, king and queen of a suit, how many the hand holds.
int TopThree(const Hand& h, int suit)
{
    return h.top[suit][1] + h.top[suit][2] + h.top[suit][3];
}

// Points of a hand that supports partner's suit: high cards and short suits.
int SupportPoints(const Hand& h, int trump)
{
    int points = h.hcp;
    for (int s = kClubs; s <= kSpades; ++s) {
        if (s == trump)
            continue;
        // Short suits count in full only with four trumps to ruff with; with fewer each is worth
        // one less and a doubleton nothing. Nine high-card points and a singleton make 11 with
        // four trumps and 10 with three.
        const int bonus = h.len[s] == 0 ? 3 : h.len[s] == 1 ? 2 : h.len[s] == 2 ? 1 : 0;
        points += h.len[trump] >= 4 ? bonus : std::max(0, bonus - 1);
    }
    return points;
}

// Points of a hand playing in its own long suit: high cards and length.
int LengthPoints(const Hand& h)
{
    // One point for each card beyond the fifth in a suit, so 14 high-card points with a six-card
    // suit count 15. Shortness is left out here; callers that want it add it themselves.
    int points = h.hcp;
    for (int s = kClubs; s <= kSpades; ++s)
        points += std::max(0, h.len[s] - 5);
    return points;
}

// The longest suit among `allowed` (ties go to the higher suit); 0 when none has `least` cards.
int LongestOf(const Hand& h, std::initializer_list<int> allowed, int least)
{
    // The order of `allowed` has no effect, since equal lengths are settled by suit rank. Callers
    // must test for 0 before using the result as a suit.
    int best = 0;
    for (int s : allowed)
        if (h.len[s] >= least && (!best || h.len[s] > h.len[best] || (h.len[s] == h.len[best] && s > best)))
            best = s;
    return best;
}

// What a seat's calls have shown.
struct Shown {
    // 37 is the most one hand can hold: four aces, four kings, four queens and a jack. A range of
    // 0 to 37 therefore says nothing yet.
    int lo = 0, hi = 37;                         // high-card points
    std::array<int, 5> len{};                    // at least
    // Never below the matching `len`; Length and AtMost both keep it so.
    std::array<int, 5> most{13, 13, 13, 13, 13}; // at most
    bool balanced = false;
    bool passedHand = false; // passed when it could have opened
    bool acted = false;      // has bid, doubled or redoubled
    int bids = 0;
    int calls = 0;
    int lastBid = 0;
    int lastSuit = 0;       // the suit its last bid named (0: no trump or an artificial bid)
    std::vector<int> suits; // suits it named, in order
    // What its last call was.
    bool signOff = false; // to play: partner passes
    bool invite = false;  // asks partner to bid game with a good hand for what it has shown
    bool penalty = false; // a double to defend

    // Narrows the range by what a new call shows and never widens it. When the two do not overlap
    // the range shrinks to one value: a passed hand at 0 to 11 that then shows 13 or more gets lo
    // 13 and hi 11, and hi is lifted to 13. So lo stays at or below hi, which the sums over
    // partner's range count on.
    void Points(int low, int high)
    {
        lo = std::max(lo, low);
        hi = std::min(hi, high);
        if (lo > hi)
            hi = lo; // the later call tells more
    }
    // Raises the floor, never lowers it, and lifts the ceiling along when a suit proves longer
    // than an earlier call allowed. No trump and 0 are ignored, so readers may pass the strain of
    // any bid.
    void Length(int suit, int least)
    {
        if (!IsSuit(suit))
            return;
        len[suit] = std::max(len[suit], std::min(least, 13));
        if (most[suit] < len[suit])
            most[suit] = len[suit];
    }
    // A ceiling cannot drop below length already shown: after a five-card suit, AtMost with 3
    // leaves the ceiling at 5.
    void AtMost(int suit, int count)
    {
        if (IsSuit(suit))
            most[suit] = std::max(len[suit], std::min(most[suit], count));
    }
    bool Named(int suit) const { return std::find(suits.begin(), suits.end(), suit) != suits.end(); }
};

// Which question is open decides the branch taken in ChooseAnswer, ReadAnswer and NoTrumpFollowUp.
// A side has one question at a time, so a new one overwrites the last. kQuantitative is 4NT asking
// about no trump, kKeyCards the same bid asking about a suit.
enum class Ask { kNone, kStayman, kTransfer, kClubRelay, kWeakTwo, kKeyCards, kQuantitative, kWaiting };

// A partnership's state.
struct Side {
    // Seats of one partnership share the parity of their number, so the two sides are found as
    // seat % 2. -1 while the side has not opened.
    int opener = -1; // the seat that opened the auction, when this side did
    // Passes do not count, so it stays -1 while both partners have only passed, and StageOf then
    // sees the side as still to enter the auction.
    int first = -1;  // the side's first seat to bid or double
    int fit = 0;     // the suit agreed
    bool gameForce = false;
    // Set by the readers and cleared by Note at the next call of either partner, so an obligation
    // lasts for one turn. It binds only while the right-hand opponent passes; see Forced.
    int forcer = -1;      // the seat whose last call obliges its partner to call again
    Ask ask = Ask::kNone; // a question asked and how far it went
    int asker = -1;
    // ReadContinue moves it on to 3 when the no-trump bidder has had the last word after Stayman
    // or a transfer, so NoTrumpPlacement is not used a second time.
    int askStep = 0; // 0 asked, 1 answered, 2 the asker has placed or asked again
    int answer = 0;
    // Also the major of a transfer, which ChooseAnswer completes and NoTrumpFollowUp judges by.
    int trump = 0;         // the suit of a key-card question
    size_t firstIndex = 0; // where in the auction the side first acted
    // The no-trump bid responder answers with Stayman and transfers: its seat, range and level.
    int ntSeat = -1, ntLo = 0, ntHi = 0, ntLevel = 0;
    // Note clears it after partner's next call, whatever that call was, so it opens Stayman and
    // transfers for one turn.
    bool ntFresh = false; // the no-trump bid came after 2C-2D: responder answers it as an opening
};

// A pass that leaves partner's takeout or negative double in to defend their contract doubled,
// though the double obliges the seat to bid otherwise.
constexpr int kLeaveDoubled = -2;

struct Auctioned {
    int seat;
    int call;
};

// Rebuilds what an auction has told. Calls must be noted one by one from the dealer on, because
// the seat is worked out from their number and each reader judges a call by the state as it was
// before it. Choose then answers for the next seat from that same state and changes nothing.
// Reading and choosing go through the same stages, so a rule changed in a Choose method needs its
// counterpart in the Read method changed too, or partner will misjudge the call.
class Bidding
{
public:
    // `vulnerability` as on the board (0 when unknown: nobody vulnerable); `seed` chooses among
    // calls of equal merit.
    explicit Bidding(int dealer, int vulnerability = 0, unsigned seed = 0)
        : dealer_(dealer), vulnerability_(vulnerability), seed_(seed)
    {
    }
    void Note(int call);
    int Choose(const Hand& h) const;
    // The alert of the call just noted, made by `seat` with the side's question state `before`
    // (Note's); empty when the call means what it says.
    std::string Alert(int seat, int call, const Side& before) const;
    // The seat whose turn it is, which inside the readers is the seat making the call being read,
    // since Note appends the call last.
    int Next() const { return (dealer_ + static_cast<int>(calls_.size())) % 4; }
    const Side& SideOf(int seat) const { return sides_[seat % 2]; }

private:
    // kOpen: nobody has bid. kAnswer: partner's question is waiting. kRespond: first call after
    // partner opened. kDirect: the side has neither bid nor doubled against an opening. kAdvance:
    // first call after partner entered. kRebid: opener's second call after a suit at the one
    // level. kContinue: the rest.
    enum class Stage { kOpen, kAnswer, kRespond, kDirect, kAdvance, kRebid, kContinue };

    static int PartnerOf(int seat) { return (seat + 2) % 4; }
    Stage StageOf(int seat) const;
    bool Ours(int seat, int other) const { return seat % 2 == other % 2; }
    // False while there is no contract. It asks who made the last bid; the doubles on it do not
    // matter.
    bool OursHold(int seat) const { return contractSeat_ >= 0 && Ours(seat, contractSeat_); }
    // The call just before the seat's own turn (the right-hand opponent's), 0 at the start.
    int RightCall() const { return calls_.empty() ? 0 : calls_.back().call; }
    int CallsSince(int seat, size_t from) const;
    bool Forced(int seat) const;
    std::vector<int> TheirSuits(int seat) const;
    bool Theirs(int seat, int suit) const;

    // Choosing, by stage.
    int ChooseOpening(const Hand& h) const;
    int ChooseAnswer(const Hand& h) const;
    int ChooseResponse(const Hand& h) const;
    int ResponseToOneSuit(const Hand& h, int opening, bool passed) const;
    int ResponseInCompetition(const Hand& h, int opening) const;
    int ResponseToNoTrump(const Hand& h, int lo, int hi, int level) const;
    int ChooseDirect(const Hand& h) const;
    int ChooseAdvance(const Hand& h) const;
    int ChooseRebid(const Hand& h) const;
    int RebidAfter(const Hand& h, int response) const;
    int ChooseContinue(const Hand& h) const;
    int NoTrumpFollowUp(const Hand& h) const;
    int NoTrumpPlacement(const Hand& h) const;
    int KeyCardDecision(const Hand& h) const;
    int Compete(const Hand& h) const;
    int PenaltyDoubleTakeOut(const Hand& h) const;
    bool PenaltyPass(const Hand& h, int theirs, int least) const;
    bool CueRaised(int seat) const;
    int GameIn(int strain, int lo) const;
    int MinimumCall(const Hand& h) const;
    int FourNoTrumpTrump(int seat) const;
    int ResponseOf(int opener) const;
    int DoubledContract(int seat) const;
    bool Legal(int call) const;
    bool SoundGame(const Hand& h, int call) const;

    // Reading, by stage: what the seat's call shows.
    void ReadOpening(int seat, int call);
    void ReadAnswer(int seat, int call);
    void ReadResponse(int seat, int call);
    void ReadDirect(int seat, int call);
    void ReadAdvance(int seat, int call);
    void ReadRebid(int seat, int call);
    void ReadContinue(int seat, int call);
    void StartNoTrump(int seat, int lo, int hi, int level);
    void ReadFourNoTrump(int seat);
    void ReadNoTrumpResponse(int seat, int call);
    bool Balancing() const;

    // Shared by choosing and reading.
    struct Plan {
        int strain = 0; // where the partnership belongs: a suit with a fit, or no trump
        // Stays false for no trump; PlanOf sets it for a suit it settles on.
        bool fit = false;
    };
    Plan PlanOf(const Hand& h, int seat) const;

    bool Vulnerable(int seat) const
    {
        // 2 makes seats 0 and 2 vulnerable, 3 seats 1 and 3, and 4 both sides. Other values, 0
        // among them, leave nobody vulnerable.
        return vulnerability_ == 4 || (vulnerability_ == 2 && seat % 2 == 0) || (vulnerability_ == 3 && seat % 2 == 1);
    }
    // The seat to call is not vulnerable and its opponents are.
    bool Favourable() const { return !Vulnerable(Next()) && Vulnerable(Next() + 1); }
    // Next() + 1 may be 4, which does no harm because Vulnerable looks at the parity alone.
    bool Unfavourable() const { return Vulnerable(Next()) && !Vulnerable(Next() + 1); }
    // Between two calls of equal merit: the same answer for the same seed, hand and point of the
    // auction, half the time the one and half the other over seeds.
    bool Leans(const Hand& h, int choice) const;

    int dealer_;
    int vulnerability_;
    unsigned seed_;
    std::vector<Auctioned> calls_;
    // The last bid and the seat that made it. That seat need not be the declarer, who is the first
    // of the side to name the strain; here only the side matters and whether partner made the bid.
    int contract_ = 0, contractSeat_ = -1;
    // 0 undoubled, 1 doubled, 2 redoubled; a new bid sets it back to 0.
    int doubled_ = 0;
    int opening_ = 0, openingSeat_ = -1;
    size_t openingIndex_ = 0;
    std::array<Shown, 4> shown_;
    std::array<Side, 2> sides_;
    // Set by Note to the suit bid before the reader runs, and changed by a reader when the bid
    // means something else: 0 for a conventional bid, the major for a transfer. Note then stores
    // it as the seat's named suit and Alert uses it to tell natural bids from artificial ones.
    int name_ = 0;            // the suit the call being read names (0: an artificial call)
    bool forcedCall_ = false; // partner's calls obliged the seat to make the call being read
};

bool Bidding::Leans(const Hand& h, int choice) const
{
    // splitmix64 over the seed, the cards, the number of calls made and the choice.
    std::uint64_t x = h.key ^ (std::uint64_t{seed_} * 0xD1B54A32D192ED03ull) ^ (std::uint64_t{calls_.size()} << 56) ^
                      (static_cast<std::uint64_t>(choice) * 0x9E3779B97F4A7C15ull);
    // The number of calls sits in the top byte, clear of the card bits, so the same hand may lean
    // differently later in the auction. `choice` keeps separate decisions at one turn from moving
    // together; the callers use 1 to 9, and a new tie needs a number of its own.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return (x >> 17) & 1;
}

// Passes count too. With `from` set just after the opening it tells whether the seat has had a
// turn since, however often it passed before.
int Bidding::CallsSince(int seat, size_t from) const
{
    int n = 0;
    for (size_t i = from; i < calls_.size(); ++i)
        if (calls_[i].seat == seat)
            ++n;
    return n;
}

// Whether partner's last call obliges this seat to call: a forcing call with the right-hand
// opponent silent, or a game force short of game.
bool Bidding::Forced(int seat) const
{
    // The game force binds only while the side itself holds a contract below game: once the
    // opponents have bid over it, the seat may pass and leave the decision to partner. The same
    // goes for a single forcing call, which an intervening bid or double by the right-hand
    // opponent releases.
    const Side& side = sides_[seat % 2];
    if (side.gameForce && OursHold(seat) && !IsGameBid(contract_))
        return true;
    return side.forcer == PartnerOf(seat) && RightCall() == kPass;
}

std::vector<int> Bidding::TheirSuits(int seat) const
{
    std::vector<int> suits;
    // The left-hand opponent's suits come before the right-hand one's, each suit once.
    // ChooseAdvance relies on an order when it takes the last entry as the suit to cue.
    for (int s : {(seat + 1) % 4, (seat + 3) % 4})
        for (int suit : shown_[s].suits)
            if (std::find(suits.begin(), suits.end(), suit) == suits.end())
                suits.push_back(suit);
    return suits;
}

bool Bidding::Theirs(int seat, int suit) const
{
    const std::vector<int> their = TheirSuits(seat);
    return std::find(their.begin(), their.end(), suit) != their.end();
}

Bidding::Stage Bidding::StageOf(int seat) const
{
    // The order of these tests decides the stage, since several can hold at once. As nothing has
    // been bid here, the calls so far can only be passes.
    if (!opening_)
        return Stage::kOpen;
    const Side& side = sides_[seat % 2];
    const int partner = PartnerOf(seat);
    // Must come before the other stages, because the answer to a waiting 2D or to Stayman could
    // also pass for an ordinary later call. A double leaves the question standing; a bid or a
    // redouble ends it, and Note then drops it.
    if (side.ask != Ask::kNone && side.asker == partner && side.askStep == 0 &&
        (RightCall() == kPass || RightCall() == kDouble))
        return Stage::kAnswer;
    // Counting starts after the opening, so a seat that passed before partner opened still
    // responds here.
    if (side.opener == partner && CallsSince(seat, openingIndex_ + 1) == 0)
        return Stage::kRespond;
    // Holds for a later turn too: a seat that passed over the opening and finds partner also
    // silent comes here again, which is how the pass-out seat gets to balance.
    if (side.opener < 0 && side.first < 0)
        return Stage::kDirect;
    if (side.opener < 0 && side.first == partner && CallsSince(seat, side.firstIndex + 1) == 0)
        return Stage::kAdvance;
    // Limited to openings of one of a suit with a partner who has done more than pass. Openings of
    // no trump, 2C and weak bids go on under the general rules of kContinue or by the question
    // asked.
    if (side.opener == seat && CallsSince(seat, openingIndex_ + 1) == 0 && shown_[partner].acted &&
        LevelOf(opening_) == 1 && StrainOf(opening_) != kNoTrump)
        return Stage::kRebid;
    return Stage::kContinue;
}

// Where the partnership belongs, as the seat sees it from its hand and partner's calls: a
// major with eight cards between them, else no trump when either is balanced or partner's
// suits are covered, else a minor with eight or more, else the seat's own long suit.
Bidding::Plan Bidding::PlanOf(const Hand& h, int seat) const
{
    const Shown& p = shown_[PartnerOf(seat)];
    const Side& side = sides_[seat % 2];
    Plan plan;
    // An agreed suit ends the search, so both partners settle on the same trump suit from then on.
    if (side.fit) {
        plan.strain = side.fit;
        plan.fit = true;
        return plan;
    }
    int best = 0;
    // Spades are tried first and hearts replace them only with more cards between the hands.
    // Partner's length is the shown minimum: four spades opposite an opening of one spade, which
    // promises five, make nine.
    for (int s : {kSpades, kHearts})
        if (h.len[s] + p.len[s] >= 8 && (!best || h.len[s] + p.len[s] > h.len[best] + p.len[best]))
            best = s;
    if (best)
        return {best, true};
    const std::vector<int> their = TheirSuits(seat);
    const int own = LongestOf(h, {kSpades, kHearts}, 6);
    // A good six-card major counts as a fit by itself unless partner has denied even one card
    // there or the opponents have named it.
    if (own && GoodSuit(h, own) && p.most[own] >= 1 && std::find(their.begin(), their.end(), own) == their.end())
        return {own, true};
    int minor = 0;
    for (int s : {kDiamonds, kClubs})
        if (h.len[s] + p.len[s] >= 9 && (!minor || h.len[s] + p.len[s] > h.len[minor] + p.len[minor]))
            minor = s;
    // A minor is chosen late and needs nine cards between the hands, two unbalanced partners and a
    // singleton or void here; otherwise three no trump takes fewer tricks for the same game.
    if (minor && !h.balanced && !p.balanced && h.shortest <= 1)
        return {minor, true};
    return {kNoTrump, false};
}

// The points the seat counts for the plan: short suits when supporting partner's suit,
// length when playing its own.
int PointsFor(const Hand& h, int strain, const Shown& partner)
{
    if (!IsSuit(strain))
        return h.hcp;
    // The hand with the shorter or equal trumps, or any hand opposite five shown, ruffs and counts
    // short suits; the hand with the long suit counts length. Nine high-card points with three
    // spades and a singleton are 10 opposite a five-card spade suit.
    if (partner.len[strain] >= h.len[strain] || partner.len[strain] >= 5)
        return SupportPoints(h, strain);
    return LengthPoints(h);
}

// ---------------------------------------------------------------------------------------------
// Opening

int Bidding::ChooseOpening(const Hand& h) const
{
    // Nobody has bid at this stage, so the count of calls is the count of passes, and 3 means
    // fourth seat.
    const int passes = static_cast<int>(calls_.size());
    const bool balanced = h.balanced;
    // Must stand before the suit openings, which would take these hands as well. Balanced hands of
    // 18 or 19 fall through on purpose of the ranges: they open a suit and jump in no trump at the
    // next turn.
    if (balanced && h.hcp >= 20 && h.hcp <= 21)
        return Bid(2, kNoTrump);
    if (h.hcp >= 22)
        return Bid(2, kClubs);
    if (balanced && h.hcp >= 15 && h.hcp <= 17) {
        // With a good five-card major one no trump or the major are of equal merit.
        const int major = LongestOf(h, {kSpades, kHearts}, 5);
        // The suit needs two of ace, king and queen as well as five cards; then the seed picks
        // between the two openings.
        if (major && TopThree(h, major) >= 2 && Leans(h, 1))
            return Bid(1, major);
        return Bid(1, kNoTrump);
    }
    std::array<int, 5> sorted = h.len;
    std::sort(sorted.begin() + 1, sorted.end());
    // Eleven points and exactly twenty with the two longest suits: opening or a pass are of
    // equal merit.
    const int twenty = h.hcp + sorted[4] + sorted[3];
    // Eleven points with 5-5 count 21 and open; with 5-4 they count 20 and the seed decides; with
    // 4-4 they count 19 and do not open. The sort skips slot 0, so the last two entries are the
    // two longest suits.
    const bool ruleOfTwenty = h.hcp == 11 && (twenty > 20 || (twenty == 20 && !Leans(h, 6)));
    if (h.hcp >= 12 || ruleOfTwenty) {
        // Five-five in the majors opens spades, while hearts are opened when they are longer or
        // when spades fall short of five.
        if (h.len[kSpades] >= 5 && h.len[kSpades] >= h.len[kHearts])
            return Bid(1, kSpades);
        if (h.len[kHearts] >= 5)
            return Bid(1, kHearts);
        // Without a five-card major the longer minor is opened; four-four goes to diamonds and
        // three-three to clubs. This is why ReadOpening takes a minor for no more than three
        // cards.
        if (h.len[kDiamonds] > h.len[kClubs] || (h.len[kDiamonds] == 4 && h.len[kClubs] == 4))
            return Bid(1, kDiamonds);
        return Bid(1, kClubs);
    }
    // An 11-point hand that the rule above turned down also ends here, being too strong for a weak
    // opening.
    if (passes == 3 || h.hcp < 6 || h.hcp > 10)
        return kPass; // no weak opening in fourth seat
    // Vulnerable, a weak opening needs two of the top three honours: going down doubled costs more.
    const bool vulnerable = Vulnerable(Next());
    auto sound = [&](int s) { return h.honours[s] >= 2 && (!vulnerable || TopThree(h, s) >= 2); };
    for (int s : {kSpades, kHearts, kDiamonds, kClubs})
        if (h.len[s] >= 7 && sound(s))
            return Bid(3, s);
    // Clubs are missing because two clubs is the strong opening. Six clubs in a weak hand are
    // passed.
    for (int s : {kSpades, kHearts, kDiamonds})
        if (h.len[s] == 6 && sound(s) && h.hcp <= 10)
            return Bid(2, s);
    return kPass;
}

// Called for a no-trump opening, a no-trump overcall and the 2NT rebid after 2C-2D, so that one
// set of responses serves all three; ResponseToNoTrump measures the hand against the range kept
// here.
void Bidding::StartNoTrump(int seat, int lo, int hi, int level)
{
    Side& side = sides_[seat % 2];
    side.ntSeat = seat;
    side.ntLo = lo;
    side.ntHi = hi;
    side.ntLevel = level;
}

void Bidding::ReadOpening(int seat, int call)
{
    Shown& s = shown_[seat];
    // Passing denies the 12 points that would open. The flag stays for the whole auction: it caps
    // later responses and makes a new suit by this hand not forcing.
    if (call == kPass) {
        s.passedHand = true;
        s.Points(0, 11);
        return;
    }
    if (!IsBid(call))
        return;
    const int level = LevelOf(call), strain = StrainOf(call);
    Side& side = sides_[seat % 2];
    side.opener = seat;
    if (strain == kNoTrump && level <= 2) {
        const int lo = level == 1 ? 15 : 20, hi = level == 1 ? 17 : 21;
        s.Points(lo, hi);
        s.balanced = true;
        for (int x = kClubs; x <= kSpades; ++x)
            s.Length(x, 2);
        StartNoTrump(seat, lo, hi, level);
    } else if (call == Bid(2, kClubs)) {
        // Clearing the name keeps clubs out of the suits this seat has shown, so partner will not
        // raise them. The forcer entry obliges the responder even with nothing.
        s.Points(22, 37);
        side.forcer = seat;
        name_ = 0;
    } else if (level == 1) {
        s.Points(11, 21);
        s.Length(strain, IsMajor(strain) ? 5 : 3);
        // Opening a minor denies a five-card major, which would have been opened instead.
        // Responder's search for eight cards therefore needs four of its own.
        if (IsMinor(strain)) {
            s.AtMost(kHearts, 4);
            s.AtMost(kSpades, 4);
        }
    } else if (level == 2 && IsSuit(strain)) {
        s.Points(6, 10);
        s.Length(strain, 6);
    } else if (level == 3 && IsSuit(strain)) {
        s.Points(6, 10);
        s.Length(strain, 7);
    } else {
        // Takes openings of 3NT and of the four level and above. Length ignores no trump, so 3NT
        // records the points and the sign-off alone.
        s.Points(8, 15);
        s.Length(strain, 7);
        s.signOff = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Responding to partner's opening

int Bidding::ResponseToOneSuit(const Hand& h, int opening, bool passed) const
{
    const int o = StrainOf(opening);
    if (h.hcp < 6)
        return kPass;
    if (IsMajor(o) && h.len[o] >= 3) {
        const int sp = SupportPoints(h, o);
        // Both tests are needed: 13 points with shortness say game is likely, 11 in high cards
        // keep the bid honest, since partner is told of at least 11. A passed hand cannot hold
        // this and raises by the scale below.
        if (!passed && h.len[o] >= 4 && sp >= 13 && h.hcp >= 11)
            return Bid(2, kNoTrump);
        // Game values with three trumps: a new suit first, then the raise.
        if (passed || h.hcp < 13)
            // Ten points with three trumps: the simple or the limit raise are of equal merit.
            return sp >= 11 || (sp == 10 && (h.len[o] >= 4 || Leans(h, 7))) ? Bid(3, o) : Bid(2, o);
    }
    // Reached without three-card support, or with three trumps and 13 or more points, where naming
    // spades first keeps the auction open until the raise can follow.
    if (o == kHearts && h.len[kSpades] >= 4)
        return Bid(1, kSpades);
    if (IsMinor(o)) {
        if (h.len[kHearts] >= 4 || h.len[kSpades] >= 4) {
            // Four-four in the majors answers hearts, so opener can still show spades at the one
            // level; five-five answers spades, leaving hearts to be named next.
            if (h.len[kSpades] > h.len[kHearts] || (h.len[kSpades] == h.len[kHearts] && h.len[kSpades] >= 5))
                return Bid(1, kSpades);
            return Bid(1, kHearts);
        }
        if (o == kClubs && h.len[kDiamonds] >= 4 && !(h.balanced && h.len[kDiamonds] == 4))
            return Bid(1, kDiamonds);
        // One club may be opened on three cards, so a raise needs five; a diamond opening gets by
        // with four. A balanced hand prefers no trump.
        const bool support = h.len[o] >= (o == kClubs ? 5 : 4);
        if (support && !h.balanced) {
            if (h.hcp <= 10)
                return Bid(2, o);
            if (h.hcp <= 12)
                return Bid(3, o);
            if (o == kDiamonds && h.len[kClubs] >= 4 && !passed)
                return Bid(2, kClubs);
        }
        // The no-trump ladder for hands without a major: 6 to 10, 11 to 12, then 13 to 15. A
        // passed hand stays at one, having at most 11 points.
        if (h.hcp <= 10 || passed)
            return Bid(1, kNoTrump);
        if (h.hcp <= 12)
            return Bid(2, kNoTrump);
        if (h.hcp <= 15)
            return Bid(3, kNoTrump);
        // Stronger: a new suit, forcing.
        if (o == kDiamonds)
            return Bid(2, kClubs);
        return Bid(1, kDiamonds);
    }
    // A major opened, without a raise or one spade.
    if (h.hcp >= (passed ? 10 : 11)) {
        int best = 0;
        for (int s = kClubs; s < o; ++s) {
            // Two hearts over one spade promises five. Unpassed, four cards in a minor are enough,
            // as the bid is forcing and partner bids again.
            const int need = s == kHearts || passed ? 5 : 4;
            // The longest suit wins. Of equal lengths the higher is taken with five cards or more
            // and the lower with four, which leaves more room.
            if (h.len[s] >= need && (!best || h.len[s] > h.len[best] || (h.len[s] == h.len[best] && h.len[s] >= 5)))
                best = s;
        }
        if (best && h.len[best] >= 5)
            return Bid(2, best);
        if (passed)
            return Bid(1, kNoTrump);
        if (h.balanced && h.hcp >= 13 && h.hcp <= 15 && h.len[o] <= 2)
            return Bid(3, kNoTrump);
        if (best)
            return Bid(2, best);
        // No suit reached the length needed, for example 13 points with three spades, four hearts
        // and three of each minor opposite one spade. Two clubs is then bid on three cards to
        // force, and the raise comes later; ReadResponse therefore takes a minor here for three
        // cards.
        return Bid(2, h.len[kDiamonds] > h.len[kClubs] ? kDiamonds : kClubs);
    }
    return Bid(1, kNoTrump);
}

// The opponent on the right has overcalled. Raises come first, then good suits of one's own, the
// negative double, no trump and the cue bid; with less than these the hand passes, since opener
// still gets a turn.
int Bidding::ResponseInCompetition(const Hand& h, int opening) const
{
    const int o = StrainOf(opening);
    const int theirs = StrainOf(contract_);
    const int level = LevelOf(contract_);
    if (theirs == kNoTrump) {
        if (h.hcp >= 9)
            return kDouble;
        if (IsMajor(o) && h.len[o] >= 3 && h.hcp >= 6 && Legal(Bid(2, o)))
            return Bid(2, o);
        const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 6);
        if (own && own != o && h.hcp >= 5 && Legal(Bid(2, own)))
            return Bid(2, own);
        return kPass;
    }
    const bool support = h.len[o] >= (IsMajor(o) ? 3 : o == kClubs ? 5 : 4);
    if (support) {
        const int sp = IsMajor(o) ? SupportPoints(h, o) : h.hcp;
        const int cheapest = CheapestLevel(contract_, o);
        // Game values with support: four of the major, three no trump with their suit stopped, or
        // else their own suit as a forcing bid. The high-card test keeps distribution alone from
        // forcing to game.
        if (sp >= 13 && h.hcp >= 10) {
            if (IsMajor(o) && Legal(Bid(4, o)))
                return Bid(4, o);
            if (Stopper(h, theirs) && Legal(Bid(3, kNoTrump)))
                return Bid(3, kNoTrump);
            return Cheapest(contract_, theirs);
        }
        // A jump to three only where two was available; over a higher overcall three would be a
        // mere competing raise, handled below.
        if (sp >= 10 && cheapest <= 2 && Legal(Bid(3, o)))
            return Bid(3, o);
        if (sp >= 6 && cheapest <= 2)
            return Bid(cheapest, o);
        if (sp >= 8 && cheapest == 3)
            return Bid(3, o);
    }
    // Suits nobody has named, spades first.
    std::vector<int> unbid;
    for (int s = kSpades; s >= kClubs; --s)
        if (s != o && s != theirs)
            unbid.push_back(s);
    // Exactly four cards in each unbid major and no more than invitational values: the negative
    // double, not a new minor.
    int unbidMajors = 0, fours = 0;
    for (int s : unbid)
        if (IsMajor(s)) {
            ++unbidMajors;
            fours += h.len[s] == 4 ? 1 : 0;
        }
    const bool fourInMajors = unbidMajors > 0 && fours == unbidMajors;
    for (int s : unbid) {
        const int call = Cheapest(contract_, s);
        if (LevelOf(call) == 1 && h.len[s] >= 5 && h.hcp >= 6)
            return call;
        if (LevelOf(call) == 2 && GoodSuit(h, s) && h.hcp >= 11 && !(fourInMajors && IsMinor(s) && h.hcp <= 12))
            return call;
    }
    // The higher partner is made to answer, the more is needed: 6 points over a one-level
    // overcall, 8 at two and 10 at three.
    const int need = level <= 1 ? 6 : level == 2 ? 8 : 10;
    if (contract_ <= Bid(3, kSpades) && h.hcp >= need) {
        bool majors = false, shape = true;
        for (int s : unbid)
            if (IsMajor(s))
                majors = true;
        // With an unbid major the double promises four cards in each major not named, which lets
        // opener bid one with four. ReadResponse records the same four.
        if (majors) {
            for (int s : unbid)
                if (IsMajor(s) && h.len[s] < 4)
                    shape = false;
        } else { // both majors named: the minors, four of one and three of the other
            int four = 0;
            for (int s : unbid) {
                if (h.len[s] < 3)
                    shape = false;
                if (h.len[s] >= 4)
                    ++four;
            }
            shape = shape && four >= 1;
        }
        if (shape)
            return kDouble;
    }
    // A four-card suit at the one level comes after the double, so it catches hands the double
    // could not describe, such as four hearts and three spades after one club and one diamond.
    for (int s : unbid) {
        const int call = Cheapest(contract_, s);
        if (LevelOf(call) == 1 && h.len[s] >= 4 && h.hcp >= 6)
            return call;
    }
    if (Stopper(h, theirs) && h.len[theirs] >= 2) {
        if (h.hcp >= 8 && h.hcp <= 10 && Legal(Bid(1, kNoTrump)))
            return Bid(1, kNoTrump);
        if (h.hcp >= 11 && h.hcp <= 12 && Legal(Bid(2, kNoTrump)))
            return Bid(2, kNoTrump);
        if (h.hcp >= 13 && h.hcp <= 17 && Legal(Bid(3, kNoTrump)))
            return Bid(3, kNoTrump);
    }
    if (h.hcp >= 13)
        return Cheapest(contract_, theirs); // a cue bid: game values, no clear call
    if (contract_ <= Bid(2, kSpades) && h.hcp >= 8)
        return kDouble; // values, nothing else to say
    return kPass;
}

// `game` is what makes 25 opposite opener's minimum and `invite` what makes 25 opposite the
// maximum: 10 and 8 facing 15-17, 5 and 4 facing 20-21. The range is passed in because a no-trump
// overcall (15-18) and the rebid after 2C-2D (22-24) are answered by this same method.
int Bidding::ResponseToNoTrump(const Hand& h, int lo, int hi, int level) const
{
    // Counted against the opener's range: game values, an invitation, or not enough.
    const int game = kGame - lo, invite = kGame - hi;
    const int spades = h.len[kSpades], hearts = h.len[kHearts];
    // Five-five in the majors transfers to spades. The transfer needs no points at all, since a
    // weak hand is better off in its long suit and can pass the completion.
    const int major = spades >= 5 || hearts >= 5 ? (spades >= hearts ? kSpades : kHearts) : 0;
    const int up = level + 1;
    if (major)
        return Bid(up, major == kHearts ? kDiamonds : kHearts); // a transfer
    const bool fourFour = spades == 4 || hearts == 4;
    // With 4-3-3-3 shape the major is not looked for, as there is no short suit to ruff in. Over
    // two no trump there is no room to stop below game, so Stayman then needs game values.
    if (fourFour && !(h.balanced && h.shortest == 3) && h.hcp >= (level == 1 ? invite : game))
        return Bid(up, kClubs);
    if (h.balanced || h.shortest >= 2) {
        // Facing 15-17, 18 points reach 33 for certain and bid six; 16 and 17 reach it only
        // opposite a good opening and ask with four no trump.
        if (h.hcp + lo >= kSlam)
            return Bid(6, kNoTrump);
        if (h.hcp + hi >= kSlam)
            return Bid(4, kNoTrump);
    }
    if (h.hcp >= game)
        return Bid(3, kNoTrump);
    // A point short of game with a five-card minor: an invitation or game are of equal merit.
    if (level == 1 && h.hcp == game - 1 && LongestOf(h, {kDiamonds, kClubs}, 5) && Leans(h, 4))
        return Bid(3, kNoTrump);
    if (level == 1) {
        // Too weak to invite, the hand plays three of its minor: partner must bid three clubs,
        // which is passed or turned to diamonds in NoTrumpFollowUp.
        if (LongestOf(h, {kDiamonds, kClubs}, 6) && h.hcp < invite)
            return Bid(2, kSpades); // to three clubs
        // On the lower boundary with a flat hand an invitation or a pass are of equal merit.
        if (h.hcp >= invite && !(h.hcp == invite && h.shortest == 3 && Leans(h, 8)))
            return Bid(2, kNoTrump);
    } else if (h.hcp >= invite && h.hcp + (lo + hi) / 2 >= kGame - 1) {
        // There is no invitation over two no trump, so a borderline hand bids game outright.
        // Facing 20-21 a hand of 4 does: 4 plus the middle of the range, 20, is 24.
        return Bid(3, kNoTrump);
    }
    return kPass;
}

int Bidding::ChooseResponse(const Hand& h) const
{
    const int seat = Next();
    const int opening = opening_;
    const int right = RightCall();
    const int level = LevelOf(opening), strain = StrainOf(opening);
    const bool passed = shown_[seat].passedHand;
    const bool rightBid = IsBid(right);
    const Side& side = sides_[seat % 2];
    if (level == 1 && strain != kNoTrump) {
        if (right == kPass)
            return ResponseToOneSuit(h, opening, passed);
        if (right == kDouble) {
            // Support for a minor needs four cards. With support and 10 or more the hand raises
            // instead of redoubling, so a redouble denies a fit.
            const bool support = h.len[strain] >= (IsMajor(strain) ? 3 : 4);
            if (h.hcp >= 10 && !support)
                return kRedouble;
            return ResponseToOneSuit(h, opening, passed);
        }
        if (rightBid)
            return ResponseInCompetition(h, opening);
        return kPass;
    }
    if (strain == kNoTrump && level <= 2) {
        // A double of one no trump does not change the responses; only a bid takes Stayman and the
        // transfers away.
        if (!rightBid)
            return ResponseToNoTrump(h, side.ntLo, side.ntHi, side.ntLevel);
        // Over interference: game with the values, to play in a long suit, or double.
        const int theirs = StrainOf(contract_);
        const int major = LongestOf(h, {kSpades, kHearts}, 5);
        if (h.hcp + side.ntLo >= kGame) {
            // Bid with five cards and values for game; ReadResponse sets the game force, so opener
            // will not pass it.
            if (major && Legal(Bid(3, major)))
                return Bid(3, major);
            if (Stopper(h, theirs) && Legal(Bid(3, kNoTrump)))
                return Bid(3, kNoTrump);
            return kDouble;
        }
        const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 5);
        if (own && own != theirs && LevelOf(Cheapest(contract_, own)) <= 2 && h.hcp >= 5)
            return Cheapest(contract_, own);
        return kPass;
    }
    if (opening == Bid(2, kClubs)) {
        // Two diamonds is the answer on any hand when the right-hand opponent has not bid.
        // Responder's strength comes out at later turns, against what opener shows next.
        if (!rightBid)
            return Bid(2, kDiamonds);
        const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 5);
        if (own && h.hcp >= 5 && LevelOf(Cheapest(contract_, own)) <= 3)
            return Cheapest(contract_, own);
        return kPass;
    }
    if (level == 2 && IsSuit(strain)) { // partner's weak two
        const int support = h.len[strain];
        if (rightBid)
            return support >= 3 && Legal(Bid(3, strain)) ? Bid(3, strain) : kPass;
        if (IsMajor(strain)) {
            // A six-card suit opposite makes two trumps enough for a strong hand. The next test
            // bids the same game as a pre-empt, with four trumps and a short suit on as few as 6
            // points.
            if (h.hcp >= 16 && support >= 2)
                return Bid(4, strain);
            if (support >= 4 && h.shortest <= 1 && h.hcp >= 6)
                return Bid(4, strain);
            if (h.hcp >= 16) {
                const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 5);
                if (own && own != strain && GoodSuit(h, own))
                    return Cheapest(opening, own);
                if (h.balanced)
                    return Bid(3, kNoTrump);
            }
        }
        // Asks whether the weak two is a minimum or a maximum; ReadResponse opens the question and
        // ChooseAnswer gives the reply.
        if (h.hcp >= 14)
            return Bid(2, kNoTrump);
        if (support >= 3 && h.hcp >= 6)
            return Bid(3, strain);
        return kPass;
    }
    if (level == 3 && IsSuit(strain)) { // partner's pre-empt
        if (rightBid)
            return kPass;
        if (IsMajor(strain) && h.hcp >= 15 && h.len[strain] >= 2)
            return Bid(4, strain);
        const int own = LongestOf(h, {kSpades, kHearts}, 6);
        if (own && own != strain && GoodSuit(h, own) && h.hcp >= 14)
            return Bid(4, own);
        if (h.hcp >= 16) {
            bool stoppers = true;
            for (int s = kClubs; s <= kSpades; ++s)
                if (s != strain && !Stopper(h, s))
                    stoppers = false;
            // A card in partner's suit is needed to reach the long tricks there; without one three
            // no trump would leave them stranded.
            if (stoppers && h.len[strain] >= 1)
                return Bid(3, kNoTrump);
            if (IsMajor(strain) && h.len[strain] >= 1)
                return Bid(4, strain);
        }
        // Void in partner's suit with two suits of five: the misfit plays better in one of them.
        if (const int two = TwoSuiter(h, strain);
            two && h.len[strain] == 0 && h.hcp >= 8 && Legal(Cheapest(opening, two)))
            return Cheapest(opening, two);
        return kPass;
    }
    return kPass;
}

void Bidding::ReadResponse(int seat, int call)
{
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    const int opening = opening_;
    const int level = LevelOf(opening), o = StrainOf(opening);
    const int right = RightCall();
    const bool passed = s.passedHand;
    const int cl = LevelOf(call), cs = StrainOf(call);
    const bool bid = IsBid(call);
    if (level == 1 && o != kNoTrump) {
        // A pass or a double on the right leaves the meanings of an uncontested auction. Only a
        // bid leads to the overcall part below.
        if (!IsBid(right)) {
            if (call == kRedouble) {
                s.Points(10, 37);
                return;
            }
            if (call == kPass) {
                s.Points(0, right == kDouble ? 9 : 5);
                return;
            }
            if (!bid)
                return;
            if (cs == o) {
                side.fit = o;
                s.Length(o, IsMajor(o) ? 3 : o == kClubs ? 5 : 4);
                if (cl == 2) {
                    s.Points(6, IsMajor(o) ? 9 : 10);
                } else if (cl == 3) {
                    // Eight points are enough in a major because the limit raise is counted with
                    // short suits: 8 points, four trumps and a void are 11.
                    s.Points(IsMajor(o) ? 8 : 11, 12);
                    s.invite = true;
                } else {
                    s.Points(6, 15);
                    s.signOff = true;
                }
                return;
            }
            if (cs == kNoTrump) {
                if (cl == 1) {
                    s.Points(6, passed ? 11 : 10);
                    if (IsMajor(o))
                        s.AtMost(o, 2);
                    if (o == kHearts)
                        s.AtMost(kSpades, 3);
                    if (IsMinor(o)) {
                        s.AtMost(kHearts, 3);
                        s.AtMost(kSpades, 3);
                    }
                } else if (cl == 2 && IsMajor(o)) {
                    s.Points(11, 37);
                    s.Length(o, 4);
                    side.fit = o;
                    side.gameForce = true;
                    name_ = 0;
                } else if (cl == 2) {
                    s.Points(11, 12);
                    s.balanced = true;
                    s.AtMost(kHearts, 3);
                    s.AtMost(kSpades, 3);
                    s.invite = true;
                } else if (cl == 3) {
                    s.Points(13, 15);
                    s.balanced = true;
                    s.signOff = true;
                    if (IsMajor(o))
                        s.AtMost(o, 2);
                }
                return;
            }
            // One club answered by two hearts skips a level, one heart. Below game that shows 17
            // or more with five cards and forces to game; at game it is a long suit and nothing
            // more to say.
            if (cl > CheapestLevel(opening, cs)) { // a jump in a new suit
                if (IsGameBid(call)) {
                    s.Points(6, 12);
                    s.Length(cs, 7);
                    s.signOff = true;
                } else {
                    s.Points(17, 37);
                    s.Length(cs, 5);
                    side.gameForce = true;
                }
                return;
            }
            if (cl == 1) {
                s.Points(6, passed ? 11 : 37);
                s.Length(cs, 4);
                if (o == kClubs && cs == kDiamonds) {
                    s.AtMost(kHearts, 3);
                    s.AtMost(kSpades, 3);
                }
            } else {
                s.Points(passed ? 10 : 11, passed ? 11 : 37);
                // Three cards, because ResponseToOneSuit may invent a minor to force. Counting
                // four here would make opener see an eight-card fit that is not there.
                s.Length(cs, cs == kHearts || passed ? 5 : 3);
            }
            // A passed hand has told its limit of 11, so opener may pass its new suit.
            if (!passed)
                side.forcer = seat;
            return;
        }
        // Over an overcall.
        const int theirs = StrainOf(contract_);
        if (call == kPass) {
            // Up to 12 because a hand with values but neither length, stopper nor support for a
            // bid could pass over an overcall.
            s.Points(0, 12);
            return;
        }
        if (call == kDouble) {
            if (theirs == kNoTrump) {
                s.Points(9, 37);
                s.penalty = true;
                return;
            }
            const int l = LevelOf(contract_);
            s.Points(l <= 1 ? 6 : l == 2 ? 8 : 10, 37);
            // With both majors already named no length is recorded, as the double may then rest on
            // the minors.
            for (int x : {kSpades, kHearts})
                if (x != o && x != theirs)
                    s.Length(x, 4);
            side.forcer = seat;
            return;
        }
        if (!bid)
            return;
        if (cs == o) {
            side.fit = o;
            s.Length(o, IsMajor(o) ? 3 : 4);
            if (IsGameBid(call)) {
                s.Points(10, 37);
                s.signOff = true;
            } else if (cl == 3 && CheapestLevel(contract_, o) == 2) {
                s.Points(8, 12);
                s.invite = true;
            } else {
                s.Points(6, 9);
            }
            return;
        }
        // Naming their suit shows strength and not the suit, so the name is cleared, or opener
        // would count it among partner's suits.
        if (cs == theirs) {
            s.Points(13, 37);
            side.gameForce = true;
            name_ = 0;
            return;
        }
        if (cs == kNoTrump) {
            if (theirs == kNoTrump) {
                s.Points(5, 10);
                s.signOff = true;
            } else if (cl == 1) {
                s.Points(8, 10);
            } else if (cl == 2) {
                s.Points(11, 12);
                s.invite = true;
            } else {
                s.Points(13, 17);
                s.signOff = true;
            }
            return;
        }
        if (theirs == kNoTrump) {
            s.Points(5, 10);
            s.Length(cs, 6);
            s.signOff = true;
            return;
        }
        s.Length(cs, cl == 1 ? 4 : 5);
        s.Points(cl == 1 ? 6 : 11, 37);
        side.forcer = seat;
        return;
    }
    if (o == kNoTrump && level <= 2) {
        const int lo = side.ntLo;
        if (IsBid(right)) {
            if (call == kDouble) {
                // Facing a 15-17 opening this is 10 points. Being a penalty double it lets opener
                // pass; the takeout doubles set `forcer` instead.
                s.Points(kGame - lo, 37);
                s.penalty = true;
            } else if (bid && cl == 3 && IsMajor(cs)) {
                s.Points(kGame - lo, 37);
                s.Length(cs, 5);
                side.gameForce = true;
            } else if (bid && cs == kNoTrump) {
                s.Points(kGame - lo, 37);
                s.signOff = true;
            } else if (bid) {
                s.Points(5, kGame - lo - 1);
                s.Length(cs, 5);
                s.signOff = true;
            }
            return;
        }
        ReadNoTrumpResponse(seat, call);
        return;
    }
    if (opening == Bid(2, kClubs)) {
        // The question is what keeps the auction alive here: opener's next turn falls into the
        // answer stage, where the 2C hand is described. Nothing is recorded about diamonds or
        // points.
        if (call == Bid(2, kDiamonds) && !IsBid(right)) {
            side.ask = Ask::kWaiting;
            side.asker = seat;
            side.askStep = 0;
            name_ = 0;
        } else if (bid) {
            s.Points(5, 37);
            s.Length(cs, 5);
        }
        return;
    }
    if (level == 2 && IsSuit(o)) { // over partner's weak two
        if (call == kPass && !IsBid(right))
            s.Points(0, 13);
        if (call == Bid(2, kNoTrump) && !IsBid(right)) {
            side.ask = Ask::kWeakTwo;
            side.asker = seat;
            side.askStep = 0;
            s.Points(14, 37);
        } else if (bid && cs == o) {
            side.fit = o;
            s.Length(o, 3);
            s.signOff = true;
        } else if (bid && cs == kNoTrump) {
            s.Points(16, 37);
            s.signOff = true;
        } else if (bid) {
            s.Points(16, 37);
            s.Length(cs, 5);
            side.forcer = seat;
        }
        return;
    }
    if (call == kPass && !IsBid(right))
        s.Points(0, 14);
    if (bid) { // over a pre-empt: to play
        s.Points(IsGameBid(call) || cs == kNoTrump ? 14 : 8, 37);
        s.signOff = true;
        if (cs == o)
            side.fit = o;
    }
}

// ---------------------------------------------------------------------------------------------
// Answering partner's question

int KeyCards(const Hand& h, int trump)
{
    // Five key cards in all: the four aces and the king of trumps. With no valid trump suit the
    // aces alone are counted.
    int keys = IsSuit(trump) && h.top[trump][2] ? 1 : 0;
    for (int s = kClubs; s <= kSpades; ++s)
        if (h.top[s][1])
            ++keys;
    return keys;
}

int Bidding::ChooseAnswer(const Hand& h) const
{
    const int seat = Next();
    const Side& side = sides_[seat % 2];
    const int up = side.ntLevel + 1;
    switch (side.ask) {
    // Hearts are answered first when opener holds both majors, so a spade answer denies four
    // hearts. NoTrumpPlacement later corrects to spades when partner shows no interest in hearts.
    case Ask::kStayman:
        if (h.len[kHearts] >= 4)
            return Bid(up, kHearts);
        if (h.len[kSpades] >= 4)
            return Bid(up, kSpades);
        return Bid(up, kDiamonds);
    case Ask::kTransfer:
        // After a transfer of two diamonds the contract is two diamonds, so the cheapest bid of
        // the major is two hearts. It is bid whatever the length, down to a doubleton.
        return Cheapest(contract_, side.trump);
    case Ask::kClubRelay:
        return Bid(3, kClubs);
    case Ask::kWeakTwo:
        return h.hcp <= 8 ? Bid(3, StrainOf(opening_)) : Bid(3, kNoTrump);
    case Ask::kKeyCards: {
        // The answers come in steps of three: 1 or 4 bids five clubs, 0 or 3 five diamonds, 2 (or
        // 5) a major, where spades adds the queen of trumps. The asker tells the pairs apart from
        // its own hand in KeyCardDecision.
        const int keys = KeyCards(h, side.trump);
        if (keys % 3 == 1)
            return Bid(5, kClubs);
        if (keys % 3 == 0)
            return Bid(5, kDiamonds);
        return Bid(5, h.top[side.trump][3] ? kSpades : kHearts);
    }
    case Ask::kQuantitative: {
        // Slam with 33 between the hands counting partner at the middle of the range 4NT showed;
        // exactly on the boundary, slam or a pass are of equal merit.
        const Shown& p = shown_[PartnerOf(seat)];
        // Doubling the sums avoids halves. After a 15-17 opening 4NT shows 16-17: opener's 17
        // gives 34 + 33 = 67 and bids six, 16 gives 65, one under 66, and leaves it to the seed,
        // 15 gives 63 and passes.
        const int twice = 2 * h.hcp + p.lo + p.hi;
        return twice >= 2 * kSlam || (twice == 2 * kSlam - 1 && Leans(h, 5)) ? Bid(6, kNoTrump) : kPass;
    }
    case Ask::kWaiting: {
        if (h.balanced)
            return h.hcp <= 24 ? Bid(2, kNoTrump) : Bid(3, kNoTrump);
        const int suit = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 4);
        return Cheapest(contract_, suit ? suit : kClubs);
    }
    case Ask::kNone:
        break;
    }
    return kPass;
}

// The question counts as answered by whatever the seat does, a pass over a double included, so the
// asker always gets on to the next step.
void Bidding::ReadAnswer(int seat, int call)
{
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    side.askStep = 1;
    side.answer = call;
    const int cl = LevelOf(call), cs = StrainOf(call);
    switch (side.ask) {
    case Ask::kStayman:
        if (cs == kDiamonds) {
            s.AtMost(kHearts, 3);
            s.AtMost(kSpades, 3);
            name_ = 0;
        } else if (cs == kHearts) {
            s.Length(kHearts, 4);
        } else if (cs == kSpades) {
            s.Length(kSpades, 4);
            s.AtMost(kHearts, 3);
        }
        break;
    case Ask::kTransfer:
    case Ask::kClubRelay:
    case Ask::kKeyCards:
        // The answer was forced or coded, so it must not be stored as a suit the seat holds.
        name_ = 0;
        break;
    case Ask::kWeakTwo:
        if (cs == kNoTrump)
            s.Points(9, 10);
        else
            s.Points(6, 8);
        name_ = 0;
        break;
    case Ask::kQuantitative:
        // Accepting or declining slam ends the matter, so the step goes straight to 2 and the
        // asker has nothing further to decide.
        s.signOff = true;
        side.askStep = 2;
        break;
    case Ask::kWaiting:
        // The waiting bid has done its work; clearing it sends later calls to the general rules.
        side.ask = Ask::kNone;
        if (call == Bid(2, kNoTrump)) {
            s.Points(22, 24);
            s.balanced = true;
            // Two no trump after the waiting bid may be passed by a hand without points, so no
            // game force may remain. ntFresh then gives partner one turn of Stayman and transfers
            // against 22-24.
            side.gameForce = false;
            StartNoTrump(seat, 22, 24, 2);
            side.ntFresh = true;
        } else if (call == Bid(3, kNoTrump)) {
            s.Points(25, 27);
            s.balanced = true;
        } else if (IsBid(call) && IsSuit(cs)) {
            s.Length(cs, cl == 2 && IsMinor(cs) ? 4 : 5);
        }
        break;
    case Ask::kNone:
        break;
    }
}

// The asker places the contract, or asks again, once the no-trump bidder has answered.
int Bidding::NoTrumpFollowUp(const Hand& h) const
{
    // Called by ChooseContinue only after partner's answer and a pass on the right. The same
    // arithmetic as in the first response decides between passing, inviting, game and slam, now
    // with the fit known.
    const Side& side = sides_[Next() % 2];
    const int lo = side.ntLo, hi = side.ntHi, level = side.ntLevel;
    const int answer = StrainOf(side.answer);
    switch (side.ask) {
    case Ask::kStayman: {
        // The fit is found, so short suits now count. Facing 15-17, 10 support points bid game, 8
        // or 9 invite at three, and 18 go on to 4NT for key cards.
        if (IsMajor(answer) && h.len[answer] >= 4) {
            const int sp = SupportPoints(h, answer);
            if (sp + lo >= kSlam && Legal(Bid(4, kNoTrump)))
                return Bid(4, kNoTrump);
            if (sp + lo >= kGame)
                return Bid(4, answer);
            if (level == 1 && sp + hi >= kGame)
                return Bid(3, answer);
            return kPass;
        }
        if (h.hcp + lo >= kSlam)
            return Bid(6, kNoTrump);
        if (h.hcp + hi >= kSlam)
            return Bid(4, kNoTrump);
        // Over a two no-trump bid the asker already had game values, and three is the cheapest no
        // trump left, so there is nothing to invite with.
        if (h.hcp + lo >= kGame || level > 1)
            return Bid(3, kNoTrump);
        return Bid(2, kNoTrump);
    }
    case Ask::kTransfer: {
        const int major = side.trump;
        // Six cards make a fit by themselves, as the no-trump bidder has at least a doubleton.
        // With exactly five the bids below stay in no trump and let opener choose the major with
        // three.
        if (h.len[major] >= 6) {
            const int points = LengthPoints(h);
            if (points + lo >= kSlam)
                return Bid(4, kNoTrump);
            if (points + lo >= kGame)
                return Bid(4, major);
            if (level == 1 && points + hi >= kGame)
                return Bid(3, major);
            return kPass;
        }
        if (h.hcp + lo >= kSlam)
            return Bid(6, kNoTrump);
        if (h.hcp + lo >= kGame)
            return Bid(3, kNoTrump);
        if (level == 1 && h.hcp + hi >= kGame)
            return Bid(2, kNoTrump);
        return kPass;
    }
    case Ask::kClubRelay:
        // Opener's three clubs stands when clubs are the longer minor or equal.
        return h.len[kDiamonds] > h.len[kClubs] ? Bid(3, kDiamonds) : kPass;
    default:
        return kPass;
    }
}

// The no-trump bidder's last word after Stayman or a transfer and partner's next call.
int Bidding::NoTrumpPlacement(const Hand& h) const
{
    const int seat = Next();
    const Side& side = sides_[seat % 2];
    // The last call is the right-hand opponent's pass, checked by the caller, so partner's call is
    // the one before it.
    const int follow = calls_[calls_.size() - 2].call;
    // Anything above the minimum accepts: 16 or 17 in a 15-17 range.
    const bool accept = h.hcp > side.ntLo;
    if (side.ask == Ask::kStayman) {
        const int shown = StrainOf(side.answer);
        if (follow == Bid(2, kNoTrump) || follow == Bid(3, kNoTrump)) {
            // Opener answered hearts holding both majors. A partner who used Stayman and then went
            // back to no trump does not have four hearts and so has four spades, which makes the
            // fit.
            if (shown == kHearts && h.len[kSpades] >= 4)
                return follow == Bid(3, kNoTrump) || accept ? Bid(4, kSpades) : Bid(3, kSpades);
            return follow == Bid(2, kNoTrump) && accept ? Bid(3, kNoTrump) : kPass;
        }
        if (IsBid(follow) && LevelOf(follow) == 3 && IsMajor(StrainOf(follow)))
            return accept ? Bid(4, StrainOf(follow)) : kPass;
        return kPass;
    }
    const int major = side.trump;
    // Partner has shown exactly five of the major, so three cards here make eight. The major is
    // then preferred to no trump whether or not the invitation is accepted.
    if (follow == Bid(2, kNoTrump))
        return h.len[major] >= 3 ? (accept ? Bid(4, major) : Bid(3, major)) : (accept ? Bid(3, kNoTrump) : kPass);
    if (follow == Bid(3, major))
        return accept ? Bid(4, major) : kPass;
    if (follow == Bid(3, kNoTrump))
        return h.len[major] >= 3 ? Bid(4, major) : kPass;
    return kPass;
}

// The key-card asker's decision: slam when at most one key card is missing.
int Bidding::KeyCardDecision(const Hand& h) const
{
    const int seat = Next();
    const Side& side = sides_[seat % 2];
    const int trump = side.trump;
    const int mine = KeyCards(h, trump);
    const int code = StrainOf(side.answer);
    // The clubs and diamonds answers each cover two counts, and the five key cards in the deck
    // settle which. With 2 in hand, five diamonds must mean 3, so none is missing; with 3 in hand
    // it is read as 0, so two are missing and the side stops at five.
    int theirs = 2;
    if (code == kClubs)
        theirs = mine <= 1 ? 4 : 1;
    else if (code == kDiamonds)
        theirs = mine <= 2 ? 3 : 0;
    const int missing = 5 - mine - theirs;
    const Shown& p = shown_[PartnerOf(seat)];
    // The answer may already be above five of the trump suit, for example five diamonds with clubs
    // as trumps. Five is then no longer a legal bid, and the code falls through to six.
    if (missing >= 2 && Legal(Bid(5, trump)))
        return Bid(5, trump);
    // Seven needs the full set of key cards, the queen of trumps, which only the spade answer
    // shows, and 37 points opposite partner's minimum.
    if (missing <= 0 && SupportPoints(h, trump) + p.lo >= kGrand && code == kSpades)
        return Bid(7, trump);
    return Legal(Bid(6, trump)) ? Bid(6, trump) : kPass;
}

// The trump suit of a 4NT bid by the seat: the suit agreed, a major transferred to, or
// partner's last suit; 0 when 4NT asks about no trump.
int Bidding::FourNoTrumpTrump(int seat) const
{
    // ChooseContinue asks this before bidding 4NT and ReadFourNoTrump after it, so asker and
    // answerer agree about the suit. Earlier cases take precedence.
    const Side& side = sides_[seat % 2];
    if (side.fit)
        return side.fit;
    if (side.ask == Ask::kTransfer && side.asker == seat)
        return side.trump;
    const Shown& p = shown_[PartnerOf(seat)];
    // lastSuit equals the strain bid only when the bid was natural. Artificial bids store 0 and a
    // transfer stores the major, so neither is mistaken for a suit to ask about.
    if (IsBid(p.lastBid) && IsSuit(StrainOf(p.lastBid)) && p.lastSuit == StrainOf(p.lastBid))
        return p.lastSuit;
    return 0;
}

void Bidding::ReadFourNoTrump(int seat)
{
    Side& side = sides_[seat % 2];
    const int trump = FourNoTrumpTrump(seat);
    side.asker = seat;
    side.askStep = 0;
    if (trump) {
        side.ask = Ask::kKeyCards;
        side.trump = trump;
        // From here on PlanOf takes this suit without searching, so the rest of the auction stays
        // in it.
        side.fit = trump;
        shown_[seat].Points(kSlam - shown_[PartnerOf(seat)].hi, 37);
    } else {
        const Shown& p = shown_[PartnerOf(seat)];
        side.ask = Ask::kQuantitative;
        // Facing 15-17 that is 16 to 17: enough for 33 opposite the maximum, not enough opposite
        // the minimum.
        shown_[seat].Points(kSlam - p.hi, kSlam - p.lo - 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Over the opponents' opening

// In the pass-out seat over a contract at the one or two level, values are shaded by three.
bool Bidding::Balancing() const
{
    // Works on the calls before the one being chosen or read, so ChooseDirect and ReadDirect see
    // the same answer and shade by the same three points.
    const size_t n = calls_.size();
    return n >= 2 && calls_[n - 1].call == kPass && calls_[n - 2].call == kPass && LevelOf(contract_) <= 2;
}

// Tried in order: no trump, the strong double, a natural overcall, the takeout double, pass. A
// balanced 15-18 with their suits stopped must leave first, or the double at 17 would take part of
// that range.
int Bidding::ChooseDirect(const Hand& h) const
{
    const int seat = Next();
    const int level = LevelOf(contract_), theirs = StrainOf(contract_);
    // The seat never enters at the four level or higher, over a double or redouble, or over the
    // strong two clubs.
    if (OursHold(seat) || level >= 4 || doubled_ || opening_ == Bid(2, kClubs))
        return kPass;
    const int adjust = Balancing() ? 3 : 0;
    const std::vector<int> their = TheirSuits(seat);
    auto isTheirs = [&](int s) { return std::find(their.begin(), their.end(), s) != their.end(); };
    if (theirs == kNoTrump) {
        if (level == 1 && contract_ == opening_ && h.hcp >= 15)
            return kDouble;
        const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 6);
        // Against no trump a good six-card suit is needed, from 8 points, or 5 in the pass-out
        // seat.
        if (own && !isTheirs(own) && GoodSuit(h, own) && h.hcp >= 8 - adjust && LevelOf(Cheapest(contract_, own)) <= 3)
            return Cheapest(contract_, own);
        return kPass;
    }
    bool stoppers = true;
    for (int s : their)
        if (!Stopper(h, s))
            stoppers = false;
    if (h.balanced && stoppers) {
        if (level == 1 && h.hcp >= 15 && h.hcp <= 18)
            return Bid(1, kNoTrump);
        if (level == 2 && h.hcp >= 15 && h.hcp <= 18 && Legal(Bid(2, kNoTrump)))
            return Bid(2, kNoTrump);
        if (level == 3 && h.hcp >= 16 && h.hcp <= 20 && Legal(Bid(3, kNoTrump)))
            return Bid(3, kNoTrump);
    }
    std::vector<int> unbid;
    for (int s = kSpades; s >= kClubs; --s)
        if (!isTheirs(s))
            unbid.push_back(s);
    // Takeout shape: at most two cards in each suit they named and at least three in each other
    // suit, or four when just two suits are left, because partner then has little choice.
    bool shape = true;
    for (int s : their)
        if (h.len[s] > 2)
            shape = false;
    for (int s : unbid)
        if (h.len[s] < (unbid.size() <= 2 ? 4 : 3))
            shape = false;
    int best = 0;
    // In the pass-out seat any five cards will do, since the opponents have shown they are
    // limited.
    for (int s : unbid)
        if ((GoodSuit(h, s) || (adjust && h.len[s] >= 5)) && (!best || h.len[s] > h.len[best]))
            best = s;
    // Two suits of the same length: the higher (natural) or the one with the better honours (to
    // direct the lead) are of equal merit.
    for (int s : unbid)
        if (best && s != best && h.len[s] == h.len[best] && GoodSuit(h, s) && TopThree(h, s) > TopThree(h, best) &&
            LevelOf(Cheapest(contract_, s)) <= LevelOf(Cheapest(contract_, best)) && Leans(h, 2))
            best = s;
    // Above the range of a simple overcall, which ends at 16. The double comes first and the suit
    // at the next turn tells partner of 17 or more; see the strong doubler in ChooseContinue. With
    // 19 no shape is asked.
    if (h.hcp >= 17 && (best || shape || h.hcp >= 19) && level <= 3)
        return kDouble; // strong: double first
    if (best) {
        const int call = Cheapest(contract_, best);
        const int cl = LevelOf(call);
        // Vulnerable, a point more, and above the one level a suit that plays well opposite a
        // doubleton: going down doubled costs more.
        const bool vulnerable = Vulnerable(seat);
        // Over an opening of one, an overcall at two needs 11, or 12 when vulnerable, and 8 or 9
        // in the pass-out seat.
        const int need = (cl == 1 ? 8 : cl == 2 ? (level == 1 ? 11 : 12) : 13) - adjust + (vulnerable ? 1 : 0);
        const bool sound = !vulnerable || cl == 1 || TopThree(h, best) >= 2 || h.len[best] >= 6;
        // On the lower boundary at the one level the overcall or a pass are of equal merit.
        const bool boundary = cl == 1 && h.hcp == need && h.len[best] == 5 && Leans(h, 9);
        if (h.hcp >= need && h.hcp <= 16 && cl <= 3 && sound && !boundary)
            return call;
    }
    if (shape && h.hcp >= (level == 1 ? 12 : 13) - adjust && level <= 3)
        return kDouble;
    return kPass;
}

void Bidding::ReadDirect(int seat, int call)
{
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    const int level = LevelOf(contract_), theirs = StrainOf(contract_);
    const int adjust = Balancing() ? 3 : 0;
    // A hand of 17 or more would usually have acted up to the three level. Higher up, or over two
    // clubs, passing tells nothing.
    if (call == kPass && level <= 3 && opening_ != Bid(2, kClubs))
        s.Points(0, 16);
    if (call == kPass || call == kRedouble)
        return;
    if (call == kDouble) {
        if (theirs == kNoTrump) {
            s.Points(15, 37);
            s.penalty = true;
            return;
        }
        s.Points((level == 1 ? 12 : 13) - adjust, 37);
        side.forcer = seat;
        return;
    }
    const int cl = LevelOf(call), cs = StrainOf(call);
    const std::vector<int> their = TheirSuits(seat);
    if (cs == kNoTrump) {
        if (theirs == kNoTrump) {
            s.Points(15, 37);
        } else if (cl <= 2) {
            s.Points(15, 18);
            s.balanced = true;
            // Lets partner answer the overcall with Stayman and transfers, counted against 15-18.
            StartNoTrump(seat, 15, 18, cl);
        } else {
            s.Points(16, 20);
            s.signOff = true;
        }
        return;
    }
    if (std::find(their.begin(), their.end(), cs) != their.end()) {
        s.Points(16, 37);
        side.forcer = seat;
        name_ = 0;
        return;
    }
    // A weak jump. ChooseDirect names suits at their cheapest level only, so this reading serves
    // the member's calls.
    if (cl > CheapestLevel(contract_, cs)) {
        s.Points(6, 10);
        s.Length(cs, 6);
        return;
    }
    s.Points((cl == 1 ? 8 : cl == 2 ? 11 : 13) - adjust, 16);
    s.Length(cs, theirs == kNoTrump ? 6 : 5);
}

// ---------------------------------------------------------------------------------------------
// Advancing partner's overcall or double

int Bidding::ChooseAdvance(const Hand& h) const
{
    const int seat = Next(), partner = PartnerOf(seat);
    const Side& side = sides_[seat % 2];
    const Shown& p = shown_[partner];
    // Partner's first bid or double settles how this hand answers: a no-trump overcall, a double
    // and a suit overcall each have their own part below.
    const int action = calls_[side.firstIndex].call;
    const int right = RightCall();
    const std::vector<int> their = TheirSuits(seat);
    auto isTheirs = [&](int s) { return std::find(their.begin(), their.end(), s) != their.end(); };
    bool stoppers = true;
    for (int s : their)
        if (!Stopper(h, s))
            stoppers = false;
    // The conventional responses hold while the overcall is still the contract and the right-hand
    // opponent passed. After interference the general rules take over.
    if (IsBid(action) && StrainOf(action) == kNoTrump && side.ntSeat == partner) {
        if (right == kPass && contractSeat_ == partner)
            return ResponseToNoTrump(h, side.ntLo, side.ntHi, side.ntLevel);
        return ChooseContinue(h);
    }
    if (p.penalty)
        return kPass;
    if (action == kDouble) {
        if (OursHold(seat))
            return kPass;
        const int theirSuit = StrainOf(contract_);
        std::vector<int> unbid;
        for (int s = kSpades; s >= kClubs; --s)
            if (!isTheirs(s))
                unbid.push_back(s);
        int major = 0, longest = 0;
        for (int s : unbid) {
            if (IsMajor(s) && h.len[s] >= 4 && (!major || h.len[s] > h.len[major]))
                major = s;
            if (!longest || h.len[s] > h.len[longest])
                longest = s;
        }
        // The right-hand bid has lifted the obligation, so a weak hand passes here; below this
        // point it would have to bid with nothing.
        if (IsBid(right)) { // no longer forced: bid with something to say
            const int suit = major ? major : (longest && h.len[longest] >= 5 ? longest : 0);
            if (suit && h.hcp >= 6 && LevelOf(Cheapest(contract_, suit)) <= (h.hcp >= 9 ? 3 : 2))
                return Cheapest(contract_, suit);
            return kPass;
        }
        // The marker, not a pass, is returned so that Choose will not replace it with the cheapest
        // bid that a forced seat must make.
        if (right == kPass && IsSuit(theirSuit) && PenaltyPass(h, theirSuit, 7))
            return kLeaveDoubled;
        const bool stopped = !IsSuit(theirSuit) || Stopper(h, theirSuit);
        if (h.hcp >= 12) {
            if (major && Legal(Bid(4, major)))
                return Bid(4, major);
            if (stopped && Legal(Bid(3, kNoTrump)))
                return Bid(3, kNoTrump);
            if (IsSuit(theirSuit))
                return Cheapest(contract_, theirSuit);
        }
        if (h.hcp >= 9) {
            // A jump shows 9 to 11 with four cards in a major: over one diamond doubled, hearts
            // could be bid at one, so two hearts is bid. Without it partner could not tell this
            // hand from one of no points.
            if (major && CheapestLevel(contract_, major) + 1 <= 3)
                return Bid(CheapestLevel(contract_, major) + 1, major);
            if (stopped && h.hcp >= 10 && Legal(Bid(2, kNoTrump)))
                return Bid(2, kNoTrump);
        }
        if (major)
            return Cheapest(contract_, major);
        if (stopped && h.hcp >= 6 && CheapestLevel(contract_, kNoTrump) == 1)
            return Bid(1, kNoTrump);
        // Forced and without a major or a stopper, the hand names its longest other suit, even one
        // of three cards. ReadAdvance counts on no more than three in a minor.
        return Cheapest(contract_, longest ? longest : kClubs);
    }
    const int ps = IsBid(action) ? StrainOf(action) : 0;
    if (!IsSuit(ps))
        return ChooseContinue(h);
    const bool support = h.len[ps] >= (IsMajor(ps) ? 3 : 4);
    const int cheapest = CheapestLevel(contract_, ps);
    // The cue bid: the opener's suit (the last suit they named after a no-trump opening).
    const int cueSuit = IsSuit(StrainOf(opening_)) ? StrainOf(opening_) : their.empty() ? 0 : their.back();
    // 0 when there is no suit to cue or the cue would go past three, where it would push a mere
    // raise to game. The tests further down treat 0 as no cue at hand.
    const int cue = IsSuit(cueSuit) && LevelOf(Cheapest(contract_, cueSuit)) <= 3 ? Cheapest(contract_, cueSuit) : 0;
    if (support) {
        const int sp = SupportPoints(h, ps);
        if (sp >= 13 && h.hcp >= 10) {
            if (IsMajor(ps) && Legal(Bid(4, ps)))
                return Bid(4, ps);
            if (stoppers && Legal(Bid(3, kNoTrump)))
                return Bid(3, kNoTrump);
        }
        // Partner cannot pass the cue, and learns of at least 10 points as against the 5 to 10 of
        // a plain raise.
        if (sp >= 11 && h.hcp >= 10 && cue)
            return cue; // a raise with values
        // Pre-emptive raises: four trumps and a weak hand a level higher, five and a short suit to
        // game in a major when not vulnerable.
        // Over their game that is a sacrifice: at favourable colours only.
        const bool save = LevelOf(contract_) >= 4;
        if (IsMajor(ps) && h.len[ps] >= 5 && h.shortest <= 1 && h.hcp <= 9 && !Vulnerable(seat) &&
            (!save || Favourable()) && Legal(Bid(4, ps)))
            return Bid(4, ps);
        if (h.len[ps] >= 4 && h.hcp <= 9 && sp >= 6 && cheapest + 1 <= 3 && !Unfavourable())
            return Bid(cheapest + 1, ps);
        if (sp >= 7 && cheapest <= 3)
            return Bid(cheapest, ps);
    }
    // Without support: no trump with their suits stopped, a suit of one's own (forcing), else with
    // values the cue bid; with 11 or more never a pass.
    if (stoppers && !support && !their.empty()) {
        const int nt = CheapestLevel(contract_, kNoTrump);
        if (h.hcp >= 15 && Legal(Bid(3, kNoTrump)))
            return Bid(3, kNoTrump);
        // From one no trump upward: 8 to 12 at one, 13 and 14 jump to two. When two is already the
        // cheapest level, 11 are enough for it, and 15 go to three.
        if (nt == 1 && h.hcp >= 8 && h.hcp <= 12)
            return Bid(1, kNoTrump);
        if (nt <= 2 && h.hcp >= (nt == 1 ? 13 : 11))
            return Bid(2, kNoTrump);
    }
    int own = 0;
    for (int s = kSpades; s >= kClubs; --s)
        if (s != ps && !isTheirs(s) && h.len[s] >= 5 && (GoodSuit(h, s) || h.hcp >= 11) &&
            (!own || h.len[s] > h.len[own]))
            own = s;
    if (own && h.hcp >= 8 && LevelOf(Cheapest(contract_, own)) <= (h.hcp >= 11 ? 3 : 2))
        return Cheapest(contract_, own);
    // In the pass-out seat partner bid on some of this hand's values already.
    const size_t at = side.firstIndex;
    // Looks at the two calls just before partner's. If both were passes partner may have entered
    // three points light, so this hand needs 14 in place of 11 to force further.
    const bool balancing = at >= 2 && calls_[at - 1].call == kPass && calls_[at - 2].call == kPass;
    if (h.hcp >= (balancing ? 14 : 11)) {
        if (cue)
            return cue;
        if (h.len[ps] >= 2 && cheapest <= 3)
            return Bid(cheapest, ps);
        if (CheapestLevel(contract_, kNoTrump) <= 3)
            return Cheapest(contract_, kNoTrump);
    }
    return kPass;
}

void Bidding::ReadAdvance(int seat, int call)
{
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    const int partner = PartnerOf(seat);
    const Shown& p = shown_[partner];
    const int action = calls_[side.firstIndex].call;
    const int right = RightCall();
    const std::vector<int> their = TheirSuits(seat);
    auto isTheirs = [&](int x) { return std::find(their.begin(), their.end(), x) != their.end(); };
    if (IsBid(action) && StrainOf(action) == kNoTrump && side.ntSeat == partner) {
        if (right == kPass && contractSeat_ == partner)
            ReadNoTrumpResponse(seat, call);
        else
            ReadContinue(seat, call);
        return;
    }
    if (p.penalty || call == kRedouble)
        return;
    const int cl = LevelOf(call), cs = StrainOf(call);
    if (action == kDouble) {
        if (call == kPass) {
            // Passing a takeout double is a choice to defend and shows at least five of their
            // suit.
            if (right == kPass && IsSuit(StrainOf(contract_)))
                s.Length(StrainOf(contract_), 5);
            return;
        }
        if (!IsBid(call))
            return;
        if (isTheirs(cs)) {
            s.Points(12, 37);
            side.gameForce = true;
            name_ = 0;
        } else if (cs == kNoTrump) {
            if (cl == 1)
                s.Points(6, 10);
            else if (cl == 2) {
                s.Points(10, 12);
                s.invite = true;
            } else {
                s.Points(12, 16);
                s.signOff = true;
            }
        } else if (IsGameBid(call)) {
            s.Points(12, 37);
            s.Length(cs, 4);
            s.signOff = true;
        } else if (cl > CheapestLevel(contract_, cs)) {
            s.Points(9, 11);
            s.Length(cs, 4);
            s.invite = true;
        } else {
            // Forced, the cheapest suit bid may hold nothing, hence 0 to 8; after a bid on the
            // right it is voluntary and shows 6 to 11.
            s.Points(IsBid(right) ? 6 : 0, IsBid(right) ? 11 : 8);
            s.Length(cs, IsMajor(cs) ? 4 : 3);
        }
        return;
    }
    const int ps = IsBid(action) ? StrainOf(action) : 0;
    if (!IsSuit(ps)) {
        ReadContinue(seat, call);
        return;
    }
    if (!IsBid(call)) {
        if (call == kPass)
            s.Points(0, 12);
        return;
    }
    if (cs == ps) {
        side.fit = ps;
        s.Length(ps, IsMajor(ps) ? 3 : 4);
        if (IsGameBid(call)) {
            // A leap to game may be strong or weak, so the points are left open and the sign-off
            // tells partner to leave it.
            s.Points(0, 37); // values or a pre-emptive raise
            s.signOff = true;
        } else if (cl > CheapestLevel(contract_, ps)) {
            s.Points(0, 9); // pre-emptive
            s.Length(ps, 4);
        } else {
            s.Points(5, 10);
        }
    } else if (isTheirs(cs)) {
        // A raise with values, forcing one round.
        s.Points(10, 37);
        s.Length(ps, IsMajor(ps) ? 3 : 4);
        side.fit = ps;
        side.forcer = seat;
        name_ = 0;
    } else if (cs == kNoTrump) {
        if (cl == 1)
            s.Points(8, 12);
        else if (cl == 2) {
            s.Points(CheapestLevel(contract_, kNoTrump) == 1 ? 13 : 11, 14);
            s.invite = true;
        } else {
            s.Points(15, 37);
            s.signOff = true;
        }
    } else {
        s.Points(8, s.passedHand ? 11 : 37);
        s.Length(cs, 5);
        if (!s.passedHand)
            side.forcer = seat;
    }
}

// ---------------------------------------------------------------------------------------------
// Opener's rebid

// The contract when the seat made its first double after the opening.
int Bidding::DoubledContract(int seat) const
{
    // Replays the auction and keeps the contract as it stood when the double came. The right-hand
    // opponent may have raised since; RebidAfter wants the level partner had in mind, and
    // ChooseRebid checks the result against the present contract.
    int contract = 0;
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (i > openingIndex_ && calls_[i].seat == seat && calls_[i].call == kDouble)
            return contract;
        if (IsBid(calls_[i].call))
            contract = calls_[i].call;
    }
    return contract;
}

int Bidding::ResponseOf(int opener) const
{
    // Passes are skipped, so a partner who passed first and acted later still gives a response.
    for (size_t i = openingIndex_ + 1; i < calls_.size(); ++i)
        if (calls_[i].seat == PartnerOf(opener) && calls_[i].call != kPass)
            return calls_[i].call;
    return 0;
}

constexpr int kUseContinue = -1;

// Opener's second call, as if the right-hand opponent had passed; kUseContinue when the
// response set up a game force that the general rules carry on.
int Bidding::RebidAfter(const Hand& h, int response) const
{
    const int seat = Next();
    const int o = StrainOf(opening_);
    const Shown& p = shown_[PartnerOf(seat)];
    if (response == kDouble) {
        if (p.penalty)
            return kPass;
        if (RightCall() == kPass && doubled_ == 1 && IsSuit(StrainOf(contract_)) &&
            PenaltyPass(h, StrainOf(contract_), 12))
            return kLeaveDoubled;
        const std::vector<int> their = TheirSuits(seat);
        auto isTheirs = [&](int s) { return std::find(their.begin(), their.end(), s) != their.end(); };
        const int reference = DoubledContract(PartnerOf(seat));
        for (int m : {kHearts, kSpades}) {
            // Partner's double promised four cards in an unnamed major, so four here make the fit.
            // The first such major is bid at once, hearts before spades, with a jump from 16
            // points.
            if (m == o || isTheirs(m) || h.len[m] < 4)
                continue;
            const int call = Cheapest(reference, m);
            return h.hcp >= 16 && LevelOf(call) <= 2 ? Bid(LevelOf(call) + 1, m) : call;
        }
        if (h.len[o] >= 6) {
            const int call = Cheapest(reference, o);
            return h.hcp >= 16 && LevelOf(call) <= 2 ? Bid(LevelOf(call) + 1, o) : call;
        }
        bool stoppers = true;
        for (int s : their)
            if (!Stopper(h, s))
                stoppers = false;
        if (h.balanced && stoppers) {
            const int nt = CheapestLevel(reference, kNoTrump);
            if (h.hcp >= 18 && nt <= 2)
                return Bid(nt + 1, kNoTrump);
            if (h.hcp <= 14 && nt <= 2)
                return Bid(nt, kNoTrump);
        }
        // A suit above the opening suit takes partner to a higher level when it prefers the first
        // one, so that needs 16 points.
        for (int s = kSpades; s >= kClubs; --s)
            if (s != o && !isTheirs(s) && h.len[s] >= 4 && LevelOf(Cheapest(reference, s)) <= 2 &&
                (s < o || h.hcp >= 16))
                return Cheapest(reference, s);
        return Cheapest(reference, o);
    }
    if (!IsBid(response))
        return kPass;
    const int rl = LevelOf(response), rs = StrainOf(response);
    if (rs == o) {
        if (IsMajor(o)) {
            // Length and one point for a singleton or void: 14 high-card points, a sixth trump and
            // a singleton are 16, enough to invite over a simple raise, where 19 go to game.
            const int points = LengthPoints(h) + (h.shortest <= 1 ? 1 : 0);
            if (rl == 2)
                return points >= 19 ? Bid(4, o) : points >= 16 ? Bid(3, o) : kPass;
            // Opposite a limit raise a hand of 13 is on the boundary: game or a pass are of equal merit.
            if (rl == 3)
                return points >= 14 || (points == 13 && Leans(h, 3)) ? Bid(4, o) : kPass;
            return kPass;
        }
        if (rl == 2) {
            if (h.balanced && h.hcp >= 18)
                return Bid(2, kNoTrump);
            return h.hcp >= 16 && !h.balanced ? Bid(3, o) : kPass;
        }
        if (rl == 3)
            return h.hcp >= 14 || (h.balanced && h.hcp >= 13) ? Bid(3, kNoTrump) : kPass;
        return kPass;
    }
    // Partner's 2NT already forces to game, so slow arrival shows the better hand: three of the
    // major from 15, four with a minimum.
    if (response == Bid(2, kNoTrump) && IsMajor(o))
        return LengthPoints(h) >= 15 ? Bid(3, o) : Bid(4, o);
    if (rs == kNoTrump) {
        if (rl == 1) {
            if (h.balanced)
                return h.hcp >= 18 ? Bid(2, kNoTrump) : kPass;
            if (h.len[o] >= 6) {
                const int points = LengthPoints(h);
                if (points >= 19)
                    return IsMajor(o) ? Bid(4, o) : Bid(3, kNoTrump);
                return points >= 16 ? Bid(3, o) : Bid(2, o);
            }
            int second = 0;
            for (int s = kSpades; s >= kClubs; --s)
                if (s != o && h.len[s] >= 4 && (!second || h.len[s] > h.len[second]))
                    second = s;
            // A lower second suit lets partner return to the first at the two level. A higher one
            // would force a return to three, hence the 17 points asked below.
            if (second && second < o)
                return h.hcp >= 19 ? Bid(3, second) : Bid(2, second);
            if (second && h.hcp >= 17)
                return Bid(2, second);
            if (h.hcp >= 19)
                return Bid(3, kNoTrump);
            return kPass;
        }
        if (rl == 2)
            return h.hcp >= 13 ? Bid(3, kNoTrump) : h.len[o] >= 6 ? Bid(3, o) : kPass;
        // Partner showed at least 13, so 20 make the 33 for slam.
        if (rl == 3)
            return h.hcp + 13 >= kSlam ? Bid(6, kNoTrump) : kPass;
        return kPass;
    }
    const std::vector<int> their = TheirSuits(seat);
    // A jump or their own suit from partner has set a game force when it was read, and a passed
    // partner is limited; neither fits the ranges below, so the general rules decide. ReadRebid
    // makes the same tests and must keep doing so.
    if (rl > CheapestLevel(opening_, rs) || std::find(their.begin(), their.end(), rs) != their.end())
        return kUseContinue;
    const bool oneLevel = rl == 1;
    if (!oneLevel && p.passedHand)
        return kUseContinue;
    // Partner's new suit, forcing: raise it, show a four-card major, describe the shape.
    if (h.len[rs] >= (IsMajor(rs) && !oneLevel ? 3 : 4) && (IsMajor(rs) || !oneLevel)) {
        if (!oneLevel)
            return Bid(3, rs);
        // Partner bid the suit on four cards or more and four are here. 12 to 15 raise to two, 16
        // to 18 to three, 19 to four.
        const int points = SupportPoints(h, rs);
        return points >= 19 ? Bid(4, rs) : points >= 16 ? Bid(3, rs) : Bid(2, rs);
    }
    if (oneLevel) {
        // The suit must rank above the response to be bid at one. Hearts are tried before spades,
        // and 19 points jump.
        for (int m : {kHearts, kSpades})
            if (m != o && m > rs && h.len[m] >= 4)
                return h.hcp >= 19 ? Bid(2, m) : Bid(1, m);
        if (h.balanced)
            return h.hcp >= 18 ? Bid(2, kNoTrump) : Bid(1, kNoTrump);
    } else if (h.balanced) {
        return h.hcp >= 15 ? Bid(3, kNoTrump) : Bid(2, kNoTrump);
    }
    if (h.len[o] >= 6) {
        const int points = LengthPoints(h);
        if (points >= 19 && oneLevel && IsMajor(o))
            return Bid(4, o);
        // Too strong for three of a minor, which partner could pass: a jump in a lower four-card
        // suit forces to game, else three no trump is bid.
        if (points >= 19 && oneLevel) {
            for (int s = kSpades; s >= kClubs; --s)
                if (s != o && s != rs && h.len[s] >= 4 && LevelOf(Cheapest(response, s)) <= 2 && s < o)
                    return Bid(LevelOf(Cheapest(response, s)) + 1, s);
            return Bid(3, kNoTrump);
        }
        if (points >= 16)
            return Bid(CheapestLevel(response, o) + 1, o);
        return Cheapest(response, o);
    }
    int second = 0;
    for (int s = kSpades; s >= kClubs; --s)
        if (s != o && s != rs && h.len[s] >= 4 && (!second || h.len[s] > h.len[second]))
            second = s;
    if (second) {
        const int call = Cheapest(response, second);
        // A reverse: the second suit ranks above the first and needs the two level, as hearts
        // after a one diamond opening and one spade. With under 17 it is not bid and the hand
        // falls through to one no trump or its first suit.
        const bool reverse = oneLevel && LevelOf(call) == 2 && second > o;
        if (!reverse || h.hcp >= 17) {
            if (oneLevel && !reverse && h.hcp >= 19 && LevelOf(call) == 2)
                return Bid(3, second);
            if (LevelOf(call) <= 2 || !oneLevel)
                return call;
        }
    }
    if (oneLevel && h.hcp <= 14 && h.shortest >= 2 && h.len[o] <= 5)
        return Bid(1, kNoTrump);
    return Cheapest(response, o);
}

int Bidding::ChooseRebid(const Hand& h) const
{
    const int seat = Next();
    const int response = ResponseOf(seat);
    const int right = RightCall();
    if (response == kRedouble)
        return right == kPass ? kPass : Compete(h);
    const int call = RebidAfter(h, response);
    if (call == kUseContinue)
        return ChooseContinue(h);
    if (call == kLeaveDoubled)
        return call;
    // RebidAfter found nothing to say as if the right-hand opponent had passed. That opponent bid,
    // so a fit may still be worth competing for.
    if (call == kPass && IsBid(right) && !OursHold(seat))
        return Compete(h);
    // The planned rebid may be too low now. An illegal one, or a pass while obliged to bid, is
    // replaced below by the cheapest sound call or, when free, by competing.
    if (Legal(call) && !(call == kPass && Forced(seat)))
        return call;
    if (Forced(seat))
        return MinimumCall(h);
    return OursHold(seat) ? kPass : Compete(h);
}

void Bidding::ReadRebid(int seat, int call)
{
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    const int response = ResponseOf(seat);
    const int o = StrainOf(opening_);
    const Shown& p = shown_[PartnerOf(seat)];
    const int cl = LevelOf(call), cs = StrainOf(call);
    if (response == kRedouble || !IsBid(response)) {
        if (response == kDouble && !p.penalty && IsBid(call)) {
            // A jump over the contract as it stands (a bid after the double raised it).
            const bool jump = cl > CheapestLevel(contract_, cs);
            if (cs == kNoTrump) {
                if (jump) {
                    s.Points(18, 19);
                    s.invite = true;
                } else {
                    s.Points(12, 14);
                }
                s.balanced = true;
            } else {
                s.Length(cs, cs == o ? 6 : 4);
                if (jump)
                    s.Points(16, 18);
                else
                    s.Points(12, 15);
            }
        }
        return;
    }
    const int rl = LevelOf(response), rs = StrainOf(response);
    // Interference after the response makes opener's calls competitive, so the exact ranges below
    // would claim too much.
    if (IsBid(RightCall())) { // after interference opener's calls compete
        ReadContinue(seat, call);
        return;
    }
    if (call == kPass) {
        s.Points(12, rs == o && rl == 3 ? 13 : 15);
        return;
    }
    if (!IsBid(call))
        return;
    if (rs == o) {
        if (cs == o) {
            if (IsGameBid(call)) {
                // Over a limit raise 14 is enough to accept, while a simple raise of 6 to 9 needs
                // 19.
                s.Points(rl == 3 ? 14 : 19, 21);
                s.signOff = true;
            } else {
                s.Points(16, 18);
                s.Length(o, 6);
                s.invite = true;
            }
        } else if (cs == kNoTrump) {
            if (cl == 2) {
                s.Points(18, 19);
                s.balanced = true;
                s.invite = true;
            } else {
                s.Points(13, 21);
                s.signOff = true;
            }
        }
        return;
    }
    if (response == Bid(2, kNoTrump) && IsMajor(o)) {
        if (call == Bid(4, o)) {
            s.Points(12, 14);
            s.signOff = true;
        } else {
            s.Points(15, 21);
        }
        return;
    }
    if (rs == kNoTrump) {
        if (rl >= 2) {
            s.signOff = true;
            if (cs == kNoTrump)
                s.Points(13, 21);
            return;
        }
        if (cs == kNoTrump) {
            if (cl == 2) {
                s.Points(18, 19);
                s.balanced = true;
                s.invite = true;
            } else {
                s.Points(19, 21);
                s.signOff = true;
            }
        } else if (cs == o) {
            s.Length(o, 6);
            if (IsGameBid(call)) {
                s.Points(19, 21);
                s.signOff = true;
            } else if (cl == 3) {
                s.Points(16, 18);
                s.invite = true;
            } else {
                s.Points(12, 15);
            }
        } else {
            s.Length(cs, 4);
            if (cl == 3) {
                s.Points(19, 21);
                side.gameForce = true;
            } else if (cs > o) {
                s.Points(17, 21);
                s.Length(o, 5);
                side.forcer = seat;
            } else {
                s.Points(12, 18);
            }
        }
        return;
    }
    const std::vector<int> their = TheirSuits(seat);
    if (rl > CheapestLevel(opening_, rs) || std::find(their.begin(), their.end(), rs) != their.end()) {
        ReadContinue(seat, call);
        return;
    }
    const bool oneLevel = rl == 1;
    if (!oneLevel && p.passedHand) {
        ReadContinue(seat, call);
        return;
    }
    if (cs == rs) {
        side.fit = rs;
        // One-level responses are raised on four cards, those at two on three, since partner's
        // major there shows five.
        s.Length(rs, oneLevel ? 4 : 3);
        if (!oneLevel)
            s.Points(12, 21);
        else if (cl == 2)
            s.Points(12, 15);
        else if (cl == 3) {
            s.Points(16, 18);
            s.invite = true;
        } else {
            s.Points(19, 21);
            s.signOff = true;
        }
        return;
    }
    if (cs == kNoTrump) {
        s.balanced = true;
        if (oneLevel) {
            if (cl == 1)
                s.Points(12, 14);
            else if (cl == 2) {
                s.Points(18, 19);
                s.invite = true;
            } else {
                s.Points(18, 21);
            }
        } else {
            if (cl == 2)
                s.Points(12, 14);
            else
                s.Points(15, 19);
        }
        return;
    }
    if (cs == o) {
        s.Length(o, 6);
        if (IsGameBid(call)) {
            s.Points(19, 21);
            s.signOff = true;
        } else if (cl > CheapestLevel(response, o)) {
            s.Points(16, 18);
            s.invite = true;
        } else {
            s.Points(12, 15);
        }
        return;
    }
    s.Length(cs, 4);
    if (cl > CheapestLevel(response, cs)) {
        s.Points(19, 21);
        side.gameForce = true;
    } else if (oneLevel && cl == 2 && cs > o) {
        s.Points(17, 21);
        s.Length(o, 5);
        side.forcer = seat;
    } else {
        // After a response at the two level both hands may be strong, so the new suit keeps the
        // upper limit open and obliges partner to bid again.
        s.Points(12, oneLevel ? 18 : 21);
        if (!oneLevel)
            side.forcer = seat;
    }
}

// ---------------------------------------------------------------------------------------------
// Later calls

bool Bidding::Legal(int call) const
{
    if (call == kPass)
        return true;
    const int seat = Next();
    if (call == kDouble)
        return contractSeat_ >= 0 && !Ours(seat, contractSeat_) && doubled_ == 0;
    if (call == kRedouble)
        return contractSeat_ >= 0 && Ours(seat, contractSeat_) && doubled_ == 1;
    // Range checks come with the comparison because Cheapest can build a bid at the eight level.
    return IsBid(call) && LevelOf(call) >= 1 && LevelOf(call) <= 7 && StrainOf(call) >= kClubs &&
           StrainOf(call) <= kNoTrump && Above(call, contract_);
}

// The game in a strain, or the nearest sound one: five of a minor only with the points for it.
int Bidding::GameIn(int strain, int lo) const
{
    // A minor game takes 28 points; with fewer, three no trump is tried if it can still be bid.
    if (IsMinor(strain) && lo < kMinorGame && Legal(Bid(3, kNoTrump)))
        strain = kNoTrump;
    const int call = Bid(GameLevel(strain), strain);
    if (Legal(call))
        return call;
    // The contract has passed three no trump in a suit of the side's own. Going on to game in that
    // suit is the nearest thing left; kPass tells the caller there is no game to bid.
    if (strain == kNoTrump && OursHold(Next()) && IsSuit(StrainOf(contract_))) {
        const int suit = StrainOf(contract_);
        if (Legal(Bid(GameLevel(suit), suit)))
            return Bid(GameLevel(suit), suit);
    }
    return kPass;
}

// The cheapest sound call when partner's call obliges this seat to bid: a raise, a preference,
// a long suit again, no trump, else the longest suit.
int Bidding::MinimumCall(const Hand& h) const
{
    const int seat = Next();
    const Shown& p = shown_[PartnerOf(seat)];
    const int last = p.lastSuit;
    // Keeps the preferences below at or under the four level; 0 lets the next one be tried.
    auto fits = [&](int call) { return Legal(call) && LevelOf(call) <= 4 ? call : 0; };
    if (IsSuit(last) && h.len[last] >= (p.len[last] >= 5 ? 3 : 4))
        if (int call = fits(Cheapest(contract_, last)))
            return call;
    // Goes back to partner's first suit. It takes a card less than a raise, because that suit is
    // usually the longer one.
    if (p.suits.size() >= 2 && h.len[p.suits.front()] >= (p.len[p.suits.front()] >= 5 ? 2 : 3))
        if (int call = fits(Cheapest(contract_, p.suits.front())))
            return call;
    int own = 0, longest = 0;
    for (int s = kSpades; s >= kClubs; --s) {
        if (Theirs(seat, s))
            continue;
        if (h.len[s] >= 6 && (!own || h.len[s] > h.len[own]))
            own = s;
        if (!longest || h.len[s] > h.len[longest])
            longest = s;
    }
    if (own)
        if (int call = fits(Cheapest(contract_, own)))
            return call;
    if (CheapestLevel(contract_, kNoTrump) <= 3)
        return Cheapest(contract_, kNoTrump);
    if (longest)
        if (int call = fits(Cheapest(contract_, longest)))
            return call;
    return kPass;
}

// The special turns come first: a question answered, the no-trump bidder's last word, responses to
// a fresh 2NT. Then the opponents' contract goes to Compete, and what follows deals with the
// side's own undoubled contract: slam, sign-offs, game, an invitation, a forced bid and last a
// better partscore.
int Bidding::ChooseContinue(const Hand& h) const
{
    const int seat = Next(), partner = PartnerOf(seat);
    const Side& side = sides_[seat % 2];
    const Shown& p = shown_[partner];
    const Shown& me = shown_[seat];
    const int right = RightCall();
    if (right == kPass && side.askStep == 1 && side.asker == seat) {
        if (side.ask == Ask::kStayman || side.ask == Ask::kTransfer || side.ask == Ask::kClubRelay)
            return NoTrumpFollowUp(h);
        if (side.ask == Ask::kKeyCards)
            return KeyCardDecision(h);
    }
    if (right == kPass && side.askStep == 2 && side.ntSeat == seat && side.asker == partner &&
        (side.ask == Ask::kStayman || side.ask == Ask::kTransfer))
        return NoTrumpPlacement(h);
    if (right == kPass && side.ntFresh && side.ntSeat == partner && contractSeat_ == partner)
        return ResponseToNoTrump(h, side.ntLo, side.ntHi, side.ntLevel);
    if (!OursHold(seat))
        return Compete(h);
    if (doubled_)
        return kPass;
    if (CueRaised(seat)) {
        // Game with a sound overcall, else the suit at its cheapest.
        const int points = LengthPoints(h) + (h.shortest <= 1 ? 1 : 0);
        // The cue bid promised at least 10, so 14 points with length and shortness reach 24 and
        // bid game. Fewer return to the suit, which ReadContinue takes for 8 to 13.
        if (points + p.lo >= kGame - 1) {
            const int game = GameIn(side.fit, points + p.lo);
            if (game != kPass)
                return game;
        }
        return Cheapest(contract_, side.fit);
    }
    const bool forced = Forced(seat);
    const Plan plan = PlanOf(h, seat);
    const int strain = plan.strain;
    const int points = PointsFor(h, strain, p);
    const int lo = points + p.lo, hi = points + p.hi;
    const bool keyCardsAsked = side.ask == Ask::kKeyCards || side.ask == Ask::kQuantitative;
    // Slam with the values and a place to play it; with a fit and two points fewer the key-card
    // question when partner may hold the rest (the answer decides between slam and five).
    if (!keyCardsAsked && LevelOf(contract_) <= 5) {
        // With partner's minimum the side has at least 30 and with the maximum at least 34, so the
        // answer to the key-card question is worth the risk of playing at five.
        const bool slamTry = lo >= kSlam - 3 && hi >= kSlam + 1;
        if (IsSuit(strain) && plan.fit && (lo >= kSlam || slamTry)) {
            // Partner would read 4NT by FourNoTrumpTrump. If that gives another suit the answer
            // would count the wrong king, so the question is not asked.
            if (Legal(Bid(4, kNoTrump)) && FourNoTrumpTrump(seat) == strain)
                return Bid(4, kNoTrump);
            if (lo >= kSlam && Legal(Bid(6, strain)))
                return Bid(6, strain);
        }
        if (strain == kNoTrump && (p.balanced || h.balanced)) {
            if (lo >= kSlam && Legal(Bid(6, kNoTrump)))
                return Bid(6, kNoTrump);
            // Asks about slam in no trump only straight over partner's own no-trump bid, where it
            // cannot be taken for key cards. Facing 15-17, 17 points give 32 + 34 = 66 and ask; 16
            // give 64 and do not.
            if (lo + hi >= 2 * kSlam - 1 && !p.signOff && FourNoTrumpTrump(seat) == 0 && Legal(Bid(4, kNoTrump)) &&
                contract_ == p.lastBid && StrainOf(contract_) == kNoTrump)
                return Bid(4, kNoTrump);
        }
    }
    if (p.signOff && !forced)
        return kPass;
    if (IsGameBid(contract_))
        return kPass;
    // A weak opening has told its story.
    const bool weakOpening =
        side.opener == seat && opening_ != Bid(2, kClubs) && LevelOf(opening_) >= 2 && StrainOf(opening_) != kNoTrump;
    if (weakOpening && !forced)
        return kPass;
    // The strong doubler shows a suit of its own.
    if (side.first == seat && side.opener < 0 && calls_[side.firstIndex].call == kDouble && me.bids == 0 &&
        h.hcp >= 17 && !plan.fit) {
        const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 5);
        if (own && own != StrainOf(contract_) && LevelOf(Cheapest(contract_, own)) <= 3)
            return Cheapest(contract_, own);
    }
    const bool narrow = p.hi - p.lo <= 3;
    // Doubled to avoid halves: game when this hand and the middle of partner's range reach 24 and
    // a half. Facing 12-14, 12 points give 24 + 26 = 50 against 49 and accept; 11 give 48 and
    // decline.
    const bool accept = 2 * points + p.lo + p.hi >= 2 * kGame - 1;
    if (lo >= kGame || side.gameForce || ((p.invite || narrow) && accept)) {
        if (strain == kNoTrump && right == kPass && (side.gameForce || forced)) {
            // Before three no trump ends the search, a four-card major not yet shown is bid if
            // partner may still have four of it. This is done only when partner cannot pass it
            // short of game.
            for (int m : {kHearts, kSpades}) {
                const int call = Cheapest(contract_, m);
                if (h.len[m] == 4 && !me.Named(m) && !Theirs(seat, m) && p.most[m] >= 4 && LevelOf(call) <= 3 &&
                    Above(Bid(3, kNoTrump), call) && Legal(call))
                    return call;
            }
        }
        const int game = GameIn(strain, lo);
        if (game != kPass)
            return game;
        if (IsGameBid(contract_) || !forced)
            return kPass;
    }
    // An invitation, unless partner has just made one.
    if (right == kPass && !p.invite && !me.invite && hi >= kGame && 2 * points + p.lo + p.hi >= 2 * (kGame - 1)) {
        // The condition asks for 24 with the middle of partner's range and 25 with the maximum, so
        // a good hand opposite can accept.
        int call = 0;
        if (IsSuit(strain) && plan.fit)
            call = Bid(3, strain);
        else if (strain == kNoTrump)
            call = Bid(2, kNoTrump);
        else if (IsSuit(strain))
            call = Bid(3, strain);
        if (call && Legal(call) && !IsGameBid(call))
            return call;
        if (accept) {
            const int game = GameIn(strain, lo);
            if (game != kPass)
                return game;
        }
    }
    if (forced)
        return MinimumCall(h);
    // A partscore: pass, unless partner's suit is a poor spot.
    const int current = StrainOf(contract_);
    if (contractSeat_ == partner && IsSuit(current)) {
        // With at most one card in partner's suit the contract is moved to a six-card suit, unless
        // it has been named and this hand has bid twice already; that stops the two from bidding
        // on in turn.
        if (h.len[current] <= 1) {
            const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 6);
            if (own && own != current && !Theirs(seat, own) && LevelOf(Cheapest(contract_, own)) <= 3 &&
                !(me.Named(own) && me.bids >= 2))
                return Cheapest(contract_, own);
            // Five-five with a void in partner's suit: the suit not yet shown, else the higher.
            const int two = h.len[current] == 0 ? TwoSuiter(h, current) : 0;
            if (two && h.hcp >= 8 && !Theirs(seat, two) && LevelOf(Cheapest(contract_, two)) <= 3 &&
                !(me.Named(two) && me.bids >= 2))
                return Cheapest(contract_, two);
        }
        if (LevelOf(contract_) == 1 && h.len[current] <= 2 && h.hcp >= 6 && Legal(Bid(1, kNoTrump)))
            return Bid(1, kNoTrump);
        if (p.suits.size() >= 2 && p.suits.back() == current) {
            const int first = p.suits.front();
            // Preference costs nothing when the first suit ranks above the last, as the level then
            // stays the same.
            if (h.len[first] > h.len[current] && CheapestLevel(contract_, first) == LevelOf(contract_))
                return Bid(LevelOf(contract_), first);
        }
    }
    if (IsSuit(strain) && plan.fit && current != strain && contractSeat_ == partner) {
        const int call = Cheapest(contract_, strain);
        if (LevelOf(call) <= 2 && hi >= 20)
            return call;
    }
    return kPass;
}

// Whether to leave partner's takeout or negative double of their part score in, with length and
// honours in their suit and `least` high-card points: at the one or two level, five trumps with
// three honours; at favourable colours (their undertricks doubled are worth more than our part
// score) two honours do; at unfavourable six trumps or four honours.
bool Bidding::PenaltyPass(const Hand& h, int theirs, int least) const
{
    if (LevelOf(contract_) > 2 || doubled_ != 1 || h.hcp < least)
        return false;
    const int trumps = h.len[theirs], honours = h.honours[theirs];
    if (Unfavourable())
        return trumps >= 6 || (trumps >= 5 && honours >= 4);
    if (Favourable())
        return trumps >= 5 && honours >= 2;
    return trumps >= 5 && honours >= 3;
}

// Whether partner's last call, the contract, is the cue bid that raised the seat's overcall.
bool Bidding::CueRaised(int seat) const
{
    // Asks for one bid from each partner so that it holds just at the overcaller's next turn.
    // Partner's bid of their suit is otherwise hard to tell from a natural one, since it leaves no
    // name behind.
    const Side& side = sides_[seat % 2];
    const Shown& p = shown_[PartnerOf(seat)];
    const Shown& me = shown_[seat];
    return side.opener < 0 && side.first == seat && me.bids == 1 && side.fit && me.Named(side.fit) &&
           contractSeat_ == PartnerOf(seat) && p.bids == 1 && IsSuit(StrainOf(p.lastBid)) &&
           Theirs(seat, StrainOf(p.lastBid));
}

// The opponents hold the contract.
int Bidding::Compete(const Hand& h) const
{
    const int seat = Next(), partner = PartnerOf(seat);
    const Side& side = sides_[seat % 2];
    const Shown& p = shown_[partner];
    const Shown& me = shown_[seat];
    if (doubled_ || !contract_)
        return kPass;
    const int level = LevelOf(contract_), theirs = StrainOf(contract_);
    const Plan plan = PlanOf(h, seat);
    const int points = PointsFor(h, plan.strain, p);
    const int lo = points + p.lo;
    // With a partner who has not acted nothing is known of a fit, so just a six-card suit already
    // named is repeated.
    if (!p.acted) {
        // Partner silent: a long suit of one's own once more, at the two level.
        if (!me.suits.empty()) {
            const int own = me.suits.front();
            if (h.len[own] >= 6 && LevelOf(Cheapest(contract_, own)) <= 2 && h.hcp <= 16)
                return Cheapest(contract_, own);
        }
        return kPass;
    }
    if (lo >= kGame || side.gameForce) {
        const int game = GameIn(plan.strain, lo);
        // No-trump game is bid over the opponents only with their suit stopped; without a stopper
        // the values go into a double.
        if (game != kPass && (StrainOf(game) != kNoTrump || Stopper(h, theirs)))
            return game;
        if (level >= 2 || side.gameForce)
            return kDouble;
    }
    if (IsSuit(plan.strain) && plan.fit) {
        // Eight trumps compete to the two level and nine to three, which is the limit. At
        // unfavourable colours nine go to two.
        const int trumps = h.len[plan.strain] + p.len[plan.strain];
        const int call = Cheapest(contract_, plan.strain);
        // As many tricks as trumps between the hands, a trick fewer at unfavourable colours.
        const int target = std::max(2, std::min(3, trumps - (Unfavourable() ? 7 : 6)));
        if (LevelOf(call) <= target && !IsGameBid(call))
            return call;
        // A sacrifice over their game: at favourable colours only, with ten trumps, little defence
        // and no game of our own, one level up at most.
        if (IsGameBid(contract_) && Favourable() && trumps >= 10 && h.hcp <= 7 && points + p.lo <= 20 &&
            LevelOf(call) <= std::min(5, LevelOf(contract_) + 1) && p.len[plan.strain] >= 4)
            return call;
    }
    // The side has most of the points but no bid. Three of their trumps are asked for, so the
    // double does not rest on high cards alone.
    if (lo >= 23 && level >= 2 && (theirs == kNoTrump || h.len[theirs] >= 3))
        return kDouble;
    return kPass;
}

// Serves openings, overcalls and the rebid after 2C-2D, so the bids are recognised relative to the
// level of the no trump: Stayman is clubs one level up. A pass facing 15-17 shows 0 to 7, two no
// trump 8 to 9 and three no trump 10 to 15.
void Bidding::ReadNoTrumpResponse(int seat, int call)
{
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    const int lo = side.ntLo, hi = side.ntHi, up = side.ntLevel + 1;
    const int cl = LevelOf(call), cs = StrainOf(call);
    if (call == kPass) {
        s.Points(0, kGame - hi - 1);
        return;
    }
    if (!IsBid(call))
        return;
    auto ask = [&](Ask a) {
        side.ask = a;
        side.asker = seat;
        side.askStep = 0;
    };
    if (cl == up && cs == kClubs) {
        ask(Ask::kStayman);
        s.Points(side.ntLevel == 1 ? kGame - hi : kGame - lo, 37);
        name_ = 0;
    } else if (cl == up && (cs == kDiamonds || cs == kHearts)) {
        ask(Ask::kTransfer);
        // The suit above the one bid: diamonds show hearts, hearts show spades. The name follows
        // it, so the major and not the bid suit is stored as shown.
        side.trump = cs + 1;
        s.Length(cs + 1, 5);
        name_ = cs + 1;
    } else if (side.ntLevel == 1 && call == Bid(2, kSpades)) {
        ask(Ask::kClubRelay);
        s.Points(0, kGame - hi - 1);
        name_ = 0;
    } else if (call == Bid(2, kNoTrump)) {
        s.Points(kGame - hi, kGame - lo - 1);
        s.balanced = true;
        s.invite = true;
    } else if (call == Bid(3, kNoTrump)) {
        s.Points(side.ntLevel == 1 ? kGame - lo : kGame - hi, kSlam - hi - 1);
        s.signOff = true;
    } else if (call == Bid(4, kNoTrump)) {
        ask(Ask::kQuantitative);
        s.Points(kSlam - hi, kSlam - lo - 1);
        s.balanced = true;
    } else {
        s.signOff = IsGameBid(call);
        s.Length(cs, 5);
    }
}

// Checks the special turns in the order ChooseContinue does, because each depends on how far a
// question has gone. Only then is the call read for what it says of game, suits and strength.
void Bidding::ReadContinue(int seat, int call)
{
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    const int partner = PartnerOf(seat);
    const Shown& p = shown_[partner];
    const int right = RightCall();
    if (right == kPass && side.askStep == 1 && side.asker == seat) {
        if (side.ask == Ask::kStayman || side.ask == Ask::kTransfer || side.ask == Ask::kClubRelay) {
            side.askStep = 2;
            const int cs = StrainOf(call);
            if (call == Bid(2, kNoTrump)) {
                s.Points(kGame - side.ntHi, kGame - side.ntLo - 1);
                s.invite = true;
                // A six-card major would have been repeated, so bidding no trump after a transfer
                // shows exactly five.
                if (side.ask == Ask::kTransfer)
                    s.AtMost(side.trump, 5);
            } else if (call == Bid(3, kNoTrump)) {
                s.Points(kGame - side.ntLo, 37);
                if (side.ask == Ask::kTransfer)
                    s.AtMost(side.trump, 5);
            } else if (IsBid(call) && IsMajor(cs) && !IsGameBid(call)) {
                s.Points(kGame - side.ntHi, kGame - side.ntLo - 1);
                s.invite = true;
                side.fit = cs;
                s.Length(cs, side.ask == Ask::kTransfer ? 6 : 4);
            } else if (call == Bid(4, kNoTrump)) {
                ReadFourNoTrump(seat);
            } else if (IsBid(call)) {
                s.signOff = true;
                if (IsMajor(cs))
                    side.fit = cs;
            }
            return;
        }
        if (side.ask == Ask::kKeyCards) {
            side.askStep = 2;
            s.signOff = true;
            return;
        }
    }
    if (right == kPass && side.askStep == 2 && side.ntSeat == seat && side.asker == partner &&
        (side.ask == Ask::kStayman || side.ask == Ask::kTransfer)) {
        side.askStep = 3;
        if (IsBid(call)) {
            const int cs = StrainOf(call);
            s.signOff = IsGameBid(call);
            if (IsMajor(cs)) {
                side.fit = cs;
                s.Length(cs, side.ask == Ask::kTransfer ? 3 : 4);
            }
        }
        return;
    }
    if (right == kPass && side.ntFresh && side.ntSeat == partner && contractSeat_ == partner) {
        ReadNoTrumpResponse(seat, call);
        return;
    }
    const bool ours = OursHold(seat);
    if (ours && CueRaised(seat) && IsBid(call) && StrainOf(call) == side.fit && !IsGameBid(call)) {
        s.Points(8, 13); // the overcall at its cheapest: no game opposite a cue bid
        return;
    }
    const bool forced = forcedCall_;
    const bool gameForce = side.gameForce;
    if (call == kPass) {
        // Passing a partscore of one's own denies the points for game opposite partner's minimum.
        // It says nothing when partner signed off, for then even a fair hand passes.
        if (ours && !IsGameBid(contract_) && !forced && !p.signOff)
            s.Points(0, std::max(s.lo, kGame - 1 - p.lo));
        return;
    }
    if (call == kDouble) {
        s.penalty = true;
        return;
    }
    if (!IsBid(call))
        return;
    const int cl = LevelOf(call), cs = StrainOf(call);
    // Has to stand before the test for a game bid, which four no trump would also meet.
    if (call == Bid(4, kNoTrump) && !(side.ask == Ask::kKeyCards || side.ask == Ask::kQuantitative)) {
        ReadFourNoTrump(seat);
        return;
    }
    if (IsGameBid(call)) {
        s.signOff = true;
        if (IsSuit(cs) && p.Named(cs))
            side.fit = cs;
        if (ours)
            s.Points(std::max(0, kGame - p.hi), 37);
        return;
    }
    const std::vector<int> their = TheirSuits(seat);
    if (IsSuit(cs) && std::find(their.begin(), their.end(), cs) != their.end()) {
        side.gameForce = true;
        name_ = 0;
        return;
    }
    // Uncontested, a bid short of game is a minimum or an invitation; in competition it only
    // competes.
    const bool minimum = !gameForce && !forced && right == kPass;
    auto invitation = [&]() {
        s.invite = true;
        // Below game opposite the minimum, game opposite the maximum, and 24 with the middle of
        // the range. Facing 12-14 that is 11 to 12.
        s.Points(std::max(kGame - p.hi, (2 * (kGame - 1) - p.lo - p.hi + 1) / 2), kGame - 1 - p.lo);
    };
    if (IsSuit(cs) && p.Named(cs)) {
        if (cs == p.lastSuit) {
            if (!side.fit)
                side.fit = cs;
            s.Length(cs, p.len[cs] >= 5 ? 3 : 4);
        }
        if (minimum && cl >= 3)
            invitation();
        else if (minimum)
            s.Points(0, kGame - 1 - p.lo);
        return;
    }
    if (cs == kNoTrump) {
        if (minimum && cl == 2)
            invitation();
        else if (minimum && cl == 1)
            s.Points(0, kGame - 1 - p.lo);
        return;
    }
    if (s.Named(cs)) {
        // Repeating a suit shows a card more than before and at least five.
        s.Length(cs, std::max(5, s.len[cs] + 1));
        if (minimum && cl > CheapestLevel(contract_, cs))
            invitation();
        else if (minimum)
            s.Points(0, kGame - 1 - p.lo);
        return;
    }
    // A new suit.
    s.Length(cs, 4);
    if (cl > CheapestLevel(contract_, cs)) {
        side.gameForce = true;
        return;
    }
    if (side.opener < 0 && seat == side.first && calls_[side.firstIndex].call == kDouble) {
        // The promise of a double followed by a suit: too strong for the plain overcall.
        s.Points(17, 37);
        s.Length(cs, 5);
        return;
    }
    const bool responder = side.opener >= 0 && side.opener != seat && !s.passedHand && s.bids >= 1;
    const bool reverse = side.opener == seat && cl == 2 && !s.suits.empty() && cs > s.suits.front();
    // A responder who bids a second new suit, or an opener who reverses, obliges partner to call
    // once more.
    if (responder || reverse)
        side.forcer = seat;
}

// ---------------------------------------------------------------------------------------------

void Bidding::Note(int call)
{
    const int seat = Next();
    // Taken before anything changes, so the call is read under the same stage in which Choose
    // would have made it.
    const Stage stage = StageOf(seat);
    Shown& s = shown_[seat];
    Side& side = sides_[seat % 2];
    const int partner = PartnerOf(seat);
    // These describe a seat's last call and start afresh with each one.
    s.signOff = s.invite = s.penalty = false;
    // The right-hand opponent's call took the question away, so it is dropped; left open, a later
    // turn might take some other call for the answer.
    if (side.ask != Ask::kNone && side.asker == partner && side.askStep == 0 && stage != Stage::kAnswer)
        side.ask = Ask::kNone;
    // Must be found before the next lines clear the obligation, because ReadContinue needs to know
    // whether this call was free.
    forcedCall_ = Forced(seat);
    if (side.forcer == partner || side.forcer == seat)
        side.forcer = -1;
    const bool fresh = side.ntFresh && side.ntSeat == partner;
    name_ = IsBid(call) && IsSuit(StrainOf(call)) ? StrainOf(call) : 0;
    // The readers still see the contract, the doubling and the list of calls without this call:
    // RightCall is the opponent's, and a jump is measured from the old contract. That is why all
    // of these are updated only after the switch.
    switch (stage) {
    case Stage::kOpen:
        ReadOpening(seat, call);
        break;
    case Stage::kAnswer:
        ReadAnswer(seat, call);
        break;
    case Stage::kRespond:
        ReadResponse(seat, call);
        break;
    case Stage::kDirect:
        ReadDirect(seat, call);
        break;
    case Stage::kAdvance:
        ReadAdvance(seat, call);
        break;
    case Stage::kRebid:
        ReadRebid(seat, call);
        break;
    case Stage::kContinue:
        ReadContinue(seat, call);
        break;
    }
    if (fresh)
        side.ntFresh = false;
    ++s.calls;
    if (IsBid(call)) {
        if (!opening_) {
            opening_ = call;
            openingSeat_ = seat;
            openingIndex_ = calls_.size();
        }
        contract_ = call;
        contractSeat_ = seat;
        doubled_ = 0;
        s.lastBid = call;
        // 0 for an artificial bid, which keeps partner from raising a suit this hand may not hold.
        s.lastSuit = name_;
        ++s.bids;
        if (name_ && !s.Named(name_))
            s.suits.push_back(name_);
    } else if (call == kDouble) {
        doubled_ = 1;
    } else if (call == kRedouble) {
        doubled_ = 2;
    }
    if (call != kPass) {
        s.acted = true;
        if (side.first < 0) {
            side.first = seat;
            side.firstIndex = calls_.size();
        }
    }
    // Last of all, because it moves Next on to the following seat and firstIndex and openingIndex_
    // are taken from the length before it.
    calls_.push_back({seat, call});
}

std::string Bidding::Alert(int seat, int call, const Side& before) const
{
    static const char* const kSuitNames[] = {"", "clubs", "diamonds", "hearts", "spades", "no trump"};
    const Side& side = sides_[seat % 2];
    const Shown& s = shown_[seat];
    // Comparing with the earlier state tells a question asked by this call from one still open
    // from before.
    const bool asked = side.asker == seat && side.askStep == 0 &&
                       (before.ask != side.ask || before.asker != seat || before.askStep != 0);
    if (asked) {
        switch (side.ask) {
        case Ask::kStayman:
            return "Stayman: asks for a four-card major";
        case Ask::kTransfer:
            return std::string("Transfer: five or more ") + kSuitNames[side.trump];
        case Ask::kClubRelay:
            return "Asks partner to bid three clubs";
        case Ask::kWeakTwo:
            return "Asks about the weak two: three of the suit minimum, three no trump maximum";
        case Ask::kKeyCards:
            return std::string("Key-card Blackwood in ") + kSuitNames[side.trump];
        case Ask::kWaiting:
            return "Waiting: says nothing of the hand";
        case Ask::kQuantitative:
        case Ask::kNone:
            break;
        }
    }
    // An answer to partner's question.
    const bool answered = side.asker == PartnerOf(seat) && before.askStep == 0 && side.askStep == 1 && IsBid(call);
    if (answered) {
        switch (side.ask) {
        case Ask::kStayman:
            if (StrainOf(call) == kDiamonds)
                return "No four-card major";
            break;
        case Ask::kTransfer:
            if (StrainOf(call) == side.trump)
                return "Completes the transfer";
            break;
        case Ask::kClubRelay:
            if (call == Bid(3, kClubs))
                return "Completes the relay to three clubs";
            break;
        case Ask::kKeyCards:
            if (call == Bid(5, kClubs))
                return "One or four key cards";
            if (call == Bid(5, kDiamonds))
                return "None or three key cards";
            if (call == Bid(5, kHearts))
                return "Two key cards without the queen of trumps";
            if (call == Bid(5, kSpades))
                return "Two key cards with the queen of trumps";
            break;
        case Ask::kWeakTwo:
            return StrainOf(call) == kNoTrump ? "A maximum weak two" : "A minimum weak two";
        default:
            break;
        }
    }
    // The cue bid that raises partner's overcall.
    if (IsBid(call) && IsSuit(StrainOf(call)) && name_ == 0 && side.fit && before.fit != side.fit &&
        side.forcer == seat && side.opener < 0)
        return std::string("Cue bid: 10 or more HCP, as a rule a raise of ") + kSuitNames[side.fit] + ", forcing";
    // The no-trump raise of partner's major, forcing to game.
    if (IsBid(call) && StrainOf(call) == kNoTrump && side.gameForce && !before.gameForce && IsMajor(side.fit) &&
        before.fit != side.fit)
        return std::string("A raise with four or more ") + kSuitNames[side.fit] + ", forcing to game";
    // A natural suit bid, a pass, a double and the no-trump bids not met above need no alert.
    if (!IsBid(call) || !IsSuit(StrainOf(call)) || name_ == StrainOf(call))
        return std::string();
    // Any other bid of a suit that does not show the suit.
    std::string text =
        call == opening_ && seat == openingSeat_ && call == Bid(2, kClubs) ? "Strong and artificial" : "Artificial";
    // An opening of two clubs gives "Strong and artificial: 22 or more HCP, forcing". A lower
    // limit of 0 is not mentioned.
    if (s.lo > 0)
        text += ": " + std::to_string(s.lo) + (s.hi >= 37 ? " or more HCP" : "-" + std::to_string(s.hi) + " HCP");
    if (side.gameForce)
        text += ", forcing to game";
    else if (side.forcer == seat)
        text += ", forcing";
    return text;
}

// Partner has doubled their contract for penalty and the next hand passed: with a void in their
// suit (partner counted on a trick or two there) take it out into partner's suit with four cards
// and game between the hands, or into a long suit of one's own with a weak hand; 0 to leave it in.
int Bidding::PenaltyDoubleTakeOut(const Hand& h) const
{
    const int seat = Next(), partner = PartnerOf(seat);
    const size_t n = calls_.size();
    if (n < 2 || doubled_ != 1 || OursHold(seat) || calls_[n - 1].call != kPass || calls_[n - 2].call != kDouble ||
        calls_[n - 2].seat != partner || !shown_[partner].penalty)
        return 0;
    const int theirs = StrainOf(contract_);
    if (!IsSuit(theirs) || h.len[theirs] > 0)
        return 0;
    const Shown& p = shown_[partner];
    for (int s : p.suits) {
        if (s == theirs || h.len[s] < 4)
            continue;
        // Partner's suit with four cards here: 31 points ask for key cards, 25 bid the game. The
        // weak branch below is for hands up to 10, which have little to beat the doubled contract
        // with.
        const int total = SupportPoints(h, s) + p.lo;
        if (total >= kSlam - 2 && Legal(Bid(4, kNoTrump)) && FourNoTrumpTrump(seat) == s)
            return Bid(4, kNoTrump);
        if (total >= kGame && Legal(Bid(GameLevel(s), s)))
            return Bid(GameLevel(s), s);
    }
    const int own = LongestOf(h, {kSpades, kHearts, kDiamonds, kClubs}, 6);
    const int shape = own ? own : TwoSuiter(h, theirs);
    if (shape && h.hcp <= 10 && LevelOf(Cheapest(contract_, shape)) <= 4)
        return Cheapest(contract_, shape);
    return 0;
}

int Bidding::Choose(const Hand& h) const
{
    const int seat = Next();
    const Stage stage = StageOf(seat);
    // Comes before the stages, since these would mostly pass a penalty double.
    if (const int takeOut = PenaltyDoubleTakeOut(h); takeOut && stage != Stage::kAnswer && Legal(takeOut))
        return takeOut;
    int call = kPass;
    switch (stage) {
    case Stage::kOpen:
        call = ChooseOpening(h);
        break;
    case Stage::kAnswer:
        call = ChooseAnswer(h);
        break;
    case Stage::kRespond:
        call = ChooseResponse(h);
        break;
    case Stage::kDirect:
        call = ChooseDirect(h);
        break;
    case Stage::kAdvance:
        call = ChooseAdvance(h);
        break;
    case Stage::kRebid:
        call = ChooseRebid(h);
        break;
    case Stage::kContinue:
        call = ChooseContinue(h);
        break;
    }
    // Returned at once, past the check that a forced seat must bid.
    if (call == kLeaveDoubled)
        return kPass;
    // The stage methods may suggest a bid the auction has overtaken. It becomes a pass, which the
    // next step turns into the cheapest sound bid when partner has forced, and the last check
    // catches a result that is still not legal.
    if (!Legal(call))
        call = kPass;
    if (call == kPass && Forced(seat))
        call = MinimumCall(h);
    if (!Legal(call))
        call = kPass;
    // No game without the values for it, or a long fit and a short suit that make up for them.
    if (stage != Stage::kAnswer && IsGameBid(call) && LevelOf(call) < 6 && call != Bid(4, kNoTrump) &&
        !SoundGame(h, call)) {
        // A game without the values drops one level, from four hearts to three, if that is legal
        // and below game; otherwise the seat passes.
        const int lower = Bid(LevelOf(call) - 1, StrainOf(call));
        call = Legal(lower) && !IsGameBid(lower) ? lower : kPass;
    }
    return call;
}

bool Bidding::SoundGame(const Hand& h, int call) const
{
    const int seat = Next();
    const Shown& p = shown_[PartnerOf(seat)];
    // Deliberately looser than the 25 for game, counting high cards alone: it stops only games
    // that rest on shape without nine trumps and a short suit, or ten trumps.
    if (h.hcp + p.lo >= 20)
        return true;
    const int strain = StrainOf(call);
    return IsSuit(strain) && h.len[strain] + p.len[strain] >= 9 &&
           (h.shortest <= 1 || h.len[strain] + p.len[strain] >= 10);
}

} // namespace

int HighCardPoints(const std::array<int, 13>& hand)
{
    int points = 0;
    for (int index : hand) {
        // Ranks count down from the ace at 1, so 5 - rank gives 4, 3, 2 and 1 for ace to jack.
        const int rank = RankOf(index);
        if (rank <= 4)
            points += 5 - rank;
    }
    return points;
}

int StandInCall(const std::array<int, 13>& hand, const Auction& auction, int vulnerability, unsigned seed)
{
    const auto& made = auction.Calls();
    const int seat = auction.NextSeat();
    // Counts back from the seat to call. The remainder can be negative in C++, hence the added 4:
    // seat 1 after six calls gives -5, remainder -1, dealer 3.
    const int dealer = ((seat - static_cast<int>(made.size())) % 4 + 4) % 4;
    Bidding bidding(dealer, vulnerability, seed);
    for (int code : made)
        bidding.Note(PlainCall(code));
    const int call = bidding.Choose(Evaluate(hand));
    // The auction has the last word; a call it does not allow becomes a pass.
    return auction.IsLegal(call) ? call : kPass;
}

std::string StandInAlert(const Auction& auction, int call)
{
    const auto& made = auction.Calls();
    const int seat = auction.NextSeat();
    const int dealer = ((seat - static_cast<int>(made.size())) % 4 + 4) % 4;
    // Vulnerability and seed are left at their defaults because they bear on choosing calls, not
    // on reading them.
    Bidding bidding(dealer);
    for (int code : made)
        bidding.Note(PlainCall(code));
    // A copy, since noting the call changes the side and Alert compares the two states.
    const Side before = bidding.SideOf(seat);
    bidding.Note(PlainCall(call));
    return bidding.Alert(seat, PlainCall(call), before);
}

} // namespace localserver
