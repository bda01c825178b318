/*
 * Polled one-shot timing: StartOnce sets the deadline, Poll fires it.
 */
#include "table/tabletimer.h"

#include "protocol/clock.h"

TableTimer::~TableTimer() = default;

void ClockTableTimer::StartOnce(int ms)
{
    due = GetClock().NowMs() + ms;
    running = true;
}

bool ClockTableTimer::Poll()
{
    if (!running || GetClock().NowMs() < due)
        return false;
    // Cleared first, so fire can call StartOnce again.
    running = false;
    if (fire)
        fire();
    return true;
}
