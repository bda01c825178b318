/*
 * Post folds a repeat or queues a new box, Open moves the front one out and remembers its key, and
 * Close must follow before Open can hand out another.
 */
#include "protocol/serverboxes.h"

#include <utility>

ServerBoxQueue::Posted ServerBoxQueue::Post(ServerBox box)
{
    const wxString key = box.Key();
    if (m_open && key == m_openKey)
        return Posted::Folded;
    for (ServerBox& waiting : m_waiting) {
        if (waiting.Key() == key) {
            waiting = std::move(box);
            return Posted::Folded;
        }
    }
    // Checked after folding: with eight waiting, a repeat is still accepted.
    if (m_waiting.size() >= MAX_WAITING)
        return Posted::Dropped;
    m_waiting.push_back(std::move(box));
    return Posted::Waiting;
}

bool ServerBoxQueue::Open(ServerBox& box)
{
    if (m_open || m_waiting.empty())
        return false;
    box = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_open = true;
    m_openKey = box.Key();
    return true;
}

void ServerBoxQueue::Close()
{
    m_open = false;
    m_openKey.clear();
}

void ServerBoxQueue::ClearWaiting()
{
    m_waiting.clear();
}
