/*
 * Fans each game event out to the registered observers, one after another in the order they were
 * added. Each notification method wraps its matching observer call in a lambda and hands it to
 * ForEach, which does the walking. The handler keeps plain pointers and deletes none of them, so
 * an observer must be removed before it is destroyed.
 */
#include "model/gameobserver.h"

#include <algorithm>

void GameObserverHandler::Add(GameObserver* observer)
{
    // Null and an observer already listed are ignored, so adding twice still means one call per
    // event.
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void GameObserverHandler::Remove(GameObserver* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

// By index, so that an observer may unregister itself while it is told.
template <class F> void GameObserverHandler::ForEach(F call)
{
    // The size is read again on each pass, so an observer added during a notification is told of
    // that event too.
    for (size_t i = 0; i < observers.size(); ++i)
        call(observers[i]);
}

void GameObserverHandler::OnBoardChanged()
{
    ForEach([](GameObserver* o) { o->OnBoardChanged(); });
}

void GameObserverHandler::OnBid(const Bid& bid, const Chair& chair)
{
    ForEach([&](GameObserver* o) { o->OnBid(bid, chair); });
}

void GameObserverHandler::OnCardPlayed(const Card& card, const Chair& chair)
{
    ForEach([&](GameObserver* o) { o->OnCardPlayed(card, chair); });
}

void GameObserverHandler::OnUndo()
{
    ForEach([](GameObserver* o) { o->OnUndo(); });
}

void GameObserverHandler::OnBoardEnding()
{
    ForEach([](GameObserver* o) { o->OnBoardEnding(); });
}

void GameObserverHandler::OnBoardEnded()
{
    ForEach([](GameObserver* o) { o->OnBoardEnded(); });
}

void GameObserverHandler::OnPaused()
{
    ForEach([](GameObserver* o) { o->OnPaused(); });
}

void GameObserverHandler::OnResumed()
{
    ForEach([](GameObserver* o) { o->OnResumed(); });
}
