// The main window's six connection timers, by id. The program runs them on the toolkit's timers
// (WxConnectionTimers); tests step them on a test clock.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <wx/event.h>
#include <wx/timer.h>

enum ConnectionTimerId {
    TIMER_KEEP_ALIVE = 101,
    TIMER_MAIN = 102,
    TIMER_RESERVE = 103,
    TIMER_RECONNECT = 104,
    TIMER_CONNECTING = 105,
    TIMER_INPUT_HOLD = 106,
};

class ConnectionTimers
{
public:
    virtual ~ConnectionTimers() = default;
    // (Re)starts the timer: it fires after ms, then every ms unless oneShot.
    virtual void Start(int id, int ms, bool oneShot) = 0;
    virtual void Stop(int id) = 0;
    virtual bool IsRunning(int id) const = 0;
};

// The toolkit's timers, delivered to a handler by id.
class WxConnectionTimers : public wxEvtHandler, public ConnectionTimers
{
public:
    explicit WxConnectionTimers(std::function<void(int)> onTimer);
    ~WxConnectionTimers() override;

    void Start(int id, int ms, bool oneShot) override;
    void Stop(int id) override;
    bool IsRunning(int id) const override;

private:
    void OnTimerEvent(wxTimerEvent& event);

    std::function<void(int)> m_onTimer;
    std::map<int, std::unique_ptr<wxTimer>> m_timers;
};
