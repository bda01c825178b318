/*
 * Supplies monotonic milliseconds through a replaceable global clock, which a stop watch reads at
 * each call, so its start, pause and end must come from the same clock to give a meaningful time.
 */
#include "protocol/clock.h"

#include <chrono>
#include <limits>

namespace {
SteadyClock g_steadyClock;
Clock* g_clock = &g_steadyClock;
} // namespace

int64_t SteadyClock::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& GetClock()
{
    return *g_clock;
}

Clock* SetClock(Clock* clock)
{
    Clock* previous = g_clock;
    g_clock = clock ? clock : &g_steadyClock;
    return previous;
}

void StopWatch::Start()
{
    m_start = GetClock().NowMs();
    m_paused = false;
}

void StopWatch::Pause()
{
    if (!m_paused) {
        m_pausedAt = GetClock().NowMs();
        m_paused = true;
    }
}

void StopWatch::Resume()
{
    if (m_paused) {
        // Moves the start by the length of the pause: started at 1000, paused at 1500 and resumed
        // at 4500, the start becomes 4000 and Time() goes on from 500.
        m_start += GetClock().NowMs() - m_pausedAt;
        m_paused = false;
    }
}

int32_t StopWatch::Time() const
{
    int64_t elapsed = (m_paused ? m_pausedAt : GetClock().NowMs()) - m_start;
    if (elapsed < 0)
        return 0;
    if (elapsed > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(elapsed);
}
