/*
 * Six wxTimers share this object as their owner, so one bound handler receives their events and
 * passes the id to the callback. An id outside the six is ignored by Start and Stop and is never
 * running.
 */
#include "protocol/connectiontimers.h"

WxConnectionTimers::WxConnectionTimers(std::function<void(int)> onTimer) : m_onTimer(std::move(onTimer))
{
    // Created in the order the main window creates them.
    for (int id : {TIMER_KEEP_ALIVE, TIMER_CONNECTING, TIMER_RESERVE, TIMER_RECONNECT, TIMER_INPUT_HOLD, TIMER_MAIN})
        m_timers[id] = std::make_unique<wxTimer>(this, id);
    Bind(wxEVT_TIMER, &WxConnectionTimers::OnTimerEvent, this);
}

WxConnectionTimers::~WxConnectionTimers()
{
    // Stopped first, so that no tick is sent to this handler while its members are being
    // destroyed.
    for (auto& t : m_timers)
        t.second->Stop();
}

void WxConnectionTimers::Start(int id, int ms, bool oneShot)
{
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second->Start(ms, oneShot ? wxTIMER_ONE_SHOT : wxTIMER_CONTINUOUS);
}

void WxConnectionTimers::Stop(int id)
{
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second->Stop();
}

bool WxConnectionTimers::IsRunning(int id) const
{
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->IsRunning();
}

void WxConnectionTimers::OnTimerEvent(wxTimerEvent& event)
{
    if (m_onTimer)
        m_onTimer(event.GetId());
}
