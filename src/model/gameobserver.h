#pragma once

#include <vector>

#include "model/bid.h"
#include "model/card.h"
#include "model/chair.h"

// The game's notifications. Observers are never deleted through this interface.
class GameObserver
{
public:
    virtual void OnBoardChanged() = 0;
    virtual void OnBid(const Bid& bid, const Chair& chair) = 0;
    virtual void OnCardPlayed(const Card& card, const Chair& chair) = 0;
    virtual void OnUndo() = 0;
    virtual void OnBoardEnding() = 0;
    virtual void OnBoardEnded() = 0;
    virtual void OnPaused() = 0;
    virtual void OnResumed() = 0;

protected:
    ~GameObserver() = default;
};

// Passes every notification to the registered observers in registration order.
class GameObserverHandler final : public GameObserver
{
public:
    // Appends an observer that is not listed yet.
    void Add(GameObserver* observer);
    // Removes every entry equal to `observer`.
    void Remove(GameObserver* observer);

    void OnBoardChanged() override;
    void OnBid(const Bid& bid, const Chair& chair) override;
    void OnCardPlayed(const Card& card, const Chair& chair) override;
    void OnUndo() override;
    void OnBoardEnding() override;
    void OnBoardEnded() override;
    void OnPaused() override;
    void OnResumed() override;

private:
    template <class F> void ForEach(F call);

    std::vector<GameObserver*> observers;
};
