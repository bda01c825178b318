/*
 * Puts a tournament record back to its starting values; the constructor relies on it too, since
 * the numeric fields have no initializers of their own.
 */
#include "model/tournament.h"

void Tournament::Reset()
{
    id = 0;
    secondId = 0;
    name.clear();
    fee = 0;
    kind = 0;
    scoring = 0;
    valueA = 0;
    rounds = 0;
    boardsPerRound = 0;
    roundTime = 0;
    // Gives a valid date, unlike a default-constructed wxDateTime.
    start = wxDateTime(static_cast<time_t>(0));
    timeToStart = 0;
    registrationOpen = false;
    levelFrom = 0;
    levelTo = 0;
    director.clear();
    notice.clear();
    valueC = 0;
    partner.clear();
    partnershipState = 1;
    paymentMode = 0;
    valueE = 0;
    status = 0;
    valueG = 0;
    declined = false;
    described = false;
}
