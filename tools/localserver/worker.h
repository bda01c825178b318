// Work that takes long (solving positions for the stand-ins' cards, the field's boards and claims)
// done on threads of its own, off the loop that talks to the members. A job runs on a worker
// thread, one step at a time; when its last step is done, what it hands back is run by the loop,
// which polls the worker's wake-up descriptor and then calls RunFinished. A job never touches the
// server's state on the worker thread: it works on copies, and its hand-back checks that what it
// was for (a table, a board, a position) is still there.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace localserver {

class Worker
{
public:
    // One step of a job, on a worker thread; true when the job has more steps. Between two steps
    // of a job the workers take the urgent jobs waiting first.
    using Step = std::function<bool()>;
    // What a job hands back, run by RunFinished after the job's last step.
    using Done = std::function<void()>;

    // The threads start with the first job.
    explicit Worker(int threads);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Queues a job for `owner` (what Drop names: a table, a board). Urgent jobs (a stand-in's card
    // a member waits for) run before the others (a field's boards); a job of many steps goes to
    // the back of its queue after each step.
    void Post(int owner, bool urgent, Step step, Done done);
    // Drops the owner's jobs: those waiting never run, a running one stops after its step, and none
    // of them hands anything back.
    void Drop(int owner);
    void DropAll();
    // Readable when a job has finished and its hand-back waits for RunFinished.
    int WakeFd() const { return wakeFd_; }
    // Empties the wake-up and runs the hand-back of every finished job, in the order they finished
    // (in the caller's thread: the loop).
    void RunFinished();
    // Waits until no job waits or runs, or the time is up; false when the time was up.
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    struct Job {
        int owner = 0;
        bool urgent = false;
        bool dropped = false;
        Step step;
        Done done;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> urgent_, background_;
    std::vector<std::shared_ptr<Job>> running_;
    std::vector<Done> finished_;
    bool stop_ = false;
    int threadCount_ = 1;
    int wakeFd_ = -1;
    std::vector<std::thread> threads_;
};

} // namespace localserver
