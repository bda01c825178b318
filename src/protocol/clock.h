// Time for the protocol's and the table's timers and stop watches. The program runs on the
// steady system clock; a test installs its own clock and steps it.
#pragma once

#include <cstdint>

class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed point; never goes back.
    virtual int64_t NowMs() const = 0;
};

// The monotonic system clock.
class SteadyClock : public Clock
{
public:
    int64_t NowMs() const override;
};

// A clock that moves only when told to (tests).
class ManualClock : public Clock
{
public:
    int64_t NowMs() const override { return m_now; }
    void Advance(int64_t ms) { m_now += ms; }
    void Set(int64_t ms) { m_now = ms; }

private:
    int64_t m_now = 1000000;
};

// The clock in use. SetClock installs another one (nullptr: the steady clock) and returns the
// previous one, so that a test can restore it.
Clock& GetClock();
Clock* SetClock(Clock* clock);

// Installs a clock for the life of a scope.
class ScopedClock
{
public:
    explicit ScopedClock(Clock& clock) : m_previous(SetClock(&clock)) {}
    ~ScopedClock() { SetClock(m_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};

// A stop watch with millisecond resolution on the current clock: started at construction,
// restartable from zero, and pausable; a paused watch keeps returning the time at which it was
// paused.
class StopWatch
{
public:
    StopWatch() { Start(); }
    void Start();
    void Pause();
    void Resume();
    // Elapsed milliseconds, clamped to the 32-bit range.
    int32_t Time() const;

private:
    int64_t m_start = 0;
    int64_t m_pausedAt = 0;
    bool m_paused = false;
};
