// Plays whole boards through Game: deal, auction, 52 legal cards, score, end of board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"

namespace {
// Does nothing on each notification, so the boards run with an observer attached but no work done
// in its callbacks.
class NullObserver : public GameObserver
{
public:
    void OnBoardChanged() override {}
    void OnBid(const Bid&, const Chair&) override {}
    void OnCardPlayed(const Card&, const Chair&) override {}
    void OnUndo() override {}
    void OnBoardEnding() override {}
    void OnBoardEnded() override {}
    void OnPaused() override {}
    void OnResumed() override {}
};

// Shuffles one 52-character string again for each deal, each character standing for one card:
// index 1 gives 'B' and index 52 gives 'u'. The fixed seed repeats the same deals from run to run.
std::vector<std::string> MakeDeals(int count)
{
    std::mt19937 random(20261216);
    std::string cards;
    for (int index = 1; index <= 52; ++index)
        cards += static_cast<char>('A' + index);
    std::vector<std::string> deals;
    for (int i = 0; i < count; ++i) {
        std::shuffle(cards.begin(), cards.end(), random);
        deals.push_back(cards);
    }
    return deals;
}

// Takes the first unplayed card that follows the led suit, or the first unplayed card at all when
// suitLed is 0. The second loop serves a hand void in that suit; a hand with nothing left yields a
// default Card.
Card LegalCard(const Game& game)
{
    const Card* hand = game.currentBoard->hands[game.nextToPlay.value];
    for (int slot = 0; slot < 13; ++slot)
        if (!hand[slot].played && (game.suitLed == 0 || hand[slot].suit == game.suitLed))
            return Card(hand[slot].GetIndex());
    for (int slot = 0; slot < 13; ++slot)
        if (!hand[slot].played)
            return Card(hand[slot].GetIndex());
    return Card();
}

void PlayBoards(benchmark::State& state)
{
    const int boardCount = static_cast<int>(state.range(0));
    const std::vector<std::string> deals = MakeDeals(64);
    // Every board gets these same nine calls, whatever its cards or first chair.
    static const int auction[] = {81, 13, 82, 23, 81, 44, 81, 81, 81};
    // Declared before the loop so that it outlives each Game holding its address.
    NullObserver observer;
    int64_t boards = 0;
    int64_t cards = 0;
    for (auto _ : state) {
        Game game;
        game.observers->Add(&observer);
        for (int board = 0; board < boardCount; ++board) {
            // The 64 deals repeat in turn, so board 64 is dealt like board 0, while its number
            // goes on to 65.
            game.StartBoard(board + 1, 1, board % 32 + 1, Chair(board % 4), board % 4 + 1, deals[board % deals.size()]);
            game.NotifyBoardChanged();
            for (int code : auction)
                game.AcceptBid(Bid(code), game.nextToBid);
            while (game.currentHistory->cardsPlayed < 52) {
                // The loop ends only when cardsPlayed reaches 52, so a refused card could keep it
                // spinning; the run stops with an error instead.
                if (!game.PlayCard(LegalCard(game), game.nextToPlay)) {
                    state.SkipWithError("a legal card was refused");
                    return;
                }
                ++cards;
            }
            game.currentHistory->CalculateScore();
            benchmark::DoNotOptimize(game.currentHistory->score);
            game.EndBoard();
            ++boards;
        }
    }
    // Both totals span all iterations, and kIsRate divides them by the elapsed time.
    state.counters["boards/s"] = benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
    state.counters["cards/s"] = benchmark::Counter(static_cast<double>(cards), benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(PlayBoards)->Arg(10000)->Unit(benchmark::kMillisecond);
