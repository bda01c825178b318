/*
 * Supplies fakes for the model's settings and own user, and an observer that turns notifications
 * into lines of text. The two fakes install themselves through setters that hand back the previous
 * pointer, and they put that pointer back when destroyed, so nested ones must go in the reverse
 * order of their making. Observers can share one log, which then shows the order of notifications
 * between them.
 */
#pragma once

#include <string>
#include <vector>

#include "model/gameobserver.h"
#include "model/modelapplication.h"
#include "model/modelsettings.h"
#include "model/user.h"

// Settings values for the model, installed for the life of the object.
class FakeSettings : public ModelSettings
{
public:
    FakeSettings() : previous(SetModelSettings(this)) {}
    ~FakeSettings() override { SetModelSettings(previous); }

    int GetCurrentActivityType() const override { return activityType; }
    int GetServerVersionNumber() const override { return serverVersion; }
    // Index 2 reads the second cap; other indexes, 0 and 3 included, read the first.
    int GetMaxLevel(int index) const override { return maxLevel[index == 2 ? 1 : 0]; }

    int activityType = ACTIVITY_NONE;
    int serverVersion = 60330;
    int maxLevel[2] = {12, 12};

private:
    ModelSettings* previous;
};

// The own user, installed for the life of the object.
class FakeApplication : public ModelApplication
{
public:
    FakeApplication() : previous(SetModelApplication(this)) {}
    ~FakeApplication() override { SetModelApplication(previous); }

    const User* GetOwnUser() const override { return &user; }

    User user;

private:
    ModelApplication* previous;
};

// Writes every notification, prefixed with its name, into a shared log.
class RecordingObserver : public GameObserver
{
public:
    RecordingObserver(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}

    void OnBoardChanged() override { Write("board-changed"); }
    void OnBid(const Bid& bid, const Chair& chair) override
    {
        Write("bid " + std::to_string(bid.GetInternalCode()) + " " + chair.ShortName().ToStdString());
    }
    void OnCardPlayed(const Card& card, const Chair& chair) override
    {
        Write("card " + card.ToString().ToStdString() + " " + chair.ShortName().ToStdString());
    }
    void OnUndo() override { Write("undo"); }
    void OnBoardEnding() override { Write("board-ending"); }
    void OnBoardEnded() override { Write("board-ended"); }
    void OnPaused() override { Write("paused"); }
    void OnResumed() override { Write("resumed"); }

private:
    // With an empty name "undo" is logged as it is; with the name "a" it becomes "a: undo".
    void Write(const std::string& text) { log.push_back(name.empty() ? text : name + ": " + text); }

    // Held by reference, so the log must outlive the observer.
    std::vector<std::string>& log;
    std::string name;
};
