#pragma once
// The table view's one-shot timers. The window realisation is a toolkit timer; the clock
// realisation runs on the program's clock (protocol/clock.h), so that a test steps time itself.
#include <cstdint>
#include <functional>

#include <wx/timer.h>

class TableTimer
{
public:
    virtual ~TableTimer();
    virtual void StartOnce(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

// A toolkit timer with its owner and id: the owner receives the timer event.
class WxTableTimer : public TableTimer
{
public:
    WxTableTimer(wxEvtHandler* owner, int id) : timer(owner, id) {}
    void StartOnce(int ms) override { timer.StartOnce(ms); }
    void Stop() override { timer.Stop(); }
    bool IsRunning() const override { return timer.IsRunning(); }

private:
    wxTimer timer;
};

// A timer on the program's clock: Poll() fires it once its time has come.
class ClockTableTimer : public TableTimer
{
public:
    explicit ClockTableTimer(std::function<void()> onFire) : fire(std::move(onFire)) {}
    void StartOnce(int ms) override;
    void Stop() override { running = false; }
    bool IsRunning() const override { return running; }
    // Fires (once) when running and due; returns whether it fired.
    bool Poll();

private:
    std::function<void()> fire;
    int64_t due = 0;
    bool running = false;
};
