/*
 * Decides a trick by one pass over its cards in playing order, keeping the best position so far;
 * first must be set beforehand, because the winner is counted from it.
 */
#include "model/trick.h"

int Trick::CalcWinner(int trump)
{
    const int led = cards[0].suit;
    int best = 0;
    bool trumpWinning = led == trump;
    for (int i = 1; i < 4; ++i) {
        const Card& card = cards[i];
        if (card.suit == trump && !trumpWinning) {
            best = i;
            trumpWinning = true;
        } else if ((card.suit == trump && trumpWinning) || (card.suit == led && !trumpWinning)) {
            // A lower index is the higher card.
            if (card.GetIndex() < cards[best].GetIndex())
                best = i;
        }
    }
    winner = first.Offset(best);
    return best;
}

void Trick::Clear()
{
    for (Card& card : cards)
        card = Card();
    winner = CHAIR_NONE;
    first = CHAIR_NONE;
}
