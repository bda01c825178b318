// The worker that solves off the server's loop: a job runs on a thread of its own while the
// caller goes on, what it hands back waits for the loop (its wake-up descriptor turns readable),
// urgent jobs pass the steps of long ones, and a dropped owner's jobs hand nothing back.
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "localserver/worker.h"

using localserver::Worker;

namespace {

// A gate a job waits at until the test opens it.
class Gate
{
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

bool Readable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) == 1 && (p.revents & POLLIN);
}

// Runs the hand-backs as the loop does, until `done` holds or ten seconds have passed.
template <class Pred> bool RunUntil(Worker& worker, Pred done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (Readable(worker.WakeFd(), 100))
            worker.RunFinished();
    }
    return true;
}

TEST(Worker, AJobRunsOffTheCallerAndHandsBackThroughTheLoop)
{
    Worker worker(2);
    Gate gate;
    std::thread::id ranOn;
    std::vector<std::string> handedBack;
    worker.Post(
        1, true,
        [&] {
            gate.Pass();
            ranOn = std::this_thread::get_id();
            return false;
        },
        [&] { handedBack.push_back("one"); });
    // The caller is not held while the job waits at the gate, and nothing is handed back.
    EXPECT_FALSE(Readable(worker.WakeFd(), 50));
    worker.RunFinished();
    EXPECT_TRUE(handedBack.empty());
    gate.Open();
    ASSERT_TRUE(RunUntil(worker, [&] { return !handedBack.empty(); }));
    EXPECT_EQ(handedBack, std::vector<std::string>{"one"});
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(Readable(worker.WakeFd(), 0)) << "the wake-up is emptied";
}

// With one thread busy on a job of many steps, an urgent job posted meanwhile runs after the
// step in progress, before the long job's next step.
TEST(Worker, UrgentJobsGoBetweenTheStepsOfLongOnes)
{
    Worker worker(1);
    Gate entered, firstStep;
    std::mutex mutex;
    std::vector<std::string> order;
    auto note = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(what);
    };
    int steps = 0;
    bool longDone = false, urgentDone = false;
    worker.Post(
        -7, false,
        [&] {
            if (steps == 0) {
                entered.Open();
                firstStep.Pass();
            }
            note("step " + std::to_string(++steps));
            return steps < 3;
        },
        [&] { longDone = true; });
    entered.Pass();
    worker.Post(
        101, true,
        [&] {
            note("urgent");
            return false;
        },
        [&] { urgentDone = true; });
    firstStep.Open();
    ASSERT_TRUE(RunUntil(worker, [&] { return longDone && urgentDone; }));
    EXPECT_EQ(order, (std::vector<std::string>{"step 1", "urgent", "step 2", "step 3"}));
}

// A table that has gone: its job in progress stops after its step, its waiting jobs never run,
// and none hands anything back; another owner's job is not touched.
TEST(Worker, ADroppedOwnersJobsHandNothingBack)
{
    Worker worker(1);
    Gate entered, gate;
    std::atomic<int> steps{0}, waitingRan{0};
    bool droppedHandedBack = false, otherDone = false;
    worker.Post(
        5, false,
        [&] {
            entered.Open();
            gate.Pass();
            ++steps;
            return true; // would go on for ever
        },
        [&] { droppedHandedBack = true; });
    entered.Pass();
    worker.Post(
        5, true,
        [&] {
            ++waitingRan;
            return false;
        },
        [&] { droppedHandedBack = true; });
    worker.Post(
        6, false, [] { return false; }, [&] { otherDone = true; });
    // The job of many steps is at the gate; the others wait behind it on the single thread.
    worker.Drop(5);
    gate.Open();
    ASSERT_TRUE(RunUntil(worker, [&] { return otherDone; }));
    ASSERT_TRUE(worker.WaitIdle(std::chrono::seconds(10)));
    worker.RunFinished();
    EXPECT_EQ(steps, 1) << "the running job stopped after its step";
    EXPECT_EQ(waitingRan, 0) << "the waiting job never ran";
    EXPECT_FALSE(droppedHandedBack);
}

} // namespace
