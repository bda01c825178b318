/*
 * Runs queued jobs one step at a time on a pool of threads and returns their results to a polling
 * loop. Post queues a job, Run executes one step unlocked, then requeues it or moves its hand-back
 * to finished_ and signals the eventfd; RunFinished calls the hand-backs in its caller's thread.
 * One mutex guards the queues, lists and flags they share.
 */
#include "localserver/worker.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace localserver {

Worker::Worker(int threads) : threadCount_(std::max(threads, 1))
{
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

Worker::~Worker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        urgent_.clear();
        background_.clear();
        for (auto& job : running_)
            job->dropped = true;
    }
    work_.notify_all();
    // A step cannot be interrupted, so this waits for running steps to return.
    for (auto& thread : threads_)
        thread.join();
    if (wakeFd_ >= 0)
        close(wakeFd_);
}

void Worker::Post(int owner, bool urgent, Step step, Done done)
{
    auto job = std::make_shared<Job>();
    job->owner = owner;
    job->urgent = urgent;
    job->step = std::move(step);
    job->done = std::move(done);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        (urgent ? urgent_ : background_).push_back(std::move(job));
        // A new thread blocks at the top of Run until this lock is released.
        while (static_cast<int>(threads_.size()) < threadCount_)
            threads_.emplace_back([this] { Run(); });
    }
    work_.notify_one();
}

void Worker::Drop(int owner)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto mine = [owner](const std::shared_ptr<Job>& job) { return job->owner == owner; };
    for (auto* queue : {&urgent_, &background_})
        queue->erase(std::remove_if(queue->begin(), queue->end(), mine), queue->end());
    for (auto& job : running_)
        if (mine(job))
            job->dropped = true;
    idle_.notify_all();
}

void Worker::DropAll()
{
    std::lock_guard<std::mutex> lock(mutex_);
    urgent_.clear();
    background_.clear();
    for (auto& job : running_)
        job->dropped = true;
    finished_.clear();
    idle_.notify_all();
}

void Worker::RunFinished()
{
    uint64_t count = 0;
    if (wakeFd_ >= 0) {
        // Reading resets the eventfd counter, so one read covers several finished jobs. A job
        // finishing between this and the swap only causes an extra, empty pass.
        ssize_t ignored = read(wakeFd_, &count, sizeof count);
        (void)ignored;
    }
    std::vector<Done> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so the hand-backs run without the mutex and may call Post or Drop.
        finished.swap(finished_);
    }
    for (auto& done : finished)
        if (done)
            done();
}

bool Worker::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Hand-backs still waiting in finished_ don't count.
    return idle_.wait_for(lock, timeout, [this] { return urgent_.empty() && background_.empty() && running_.empty(); });
}

void Worker::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !urgent_.empty() || !background_.empty(); });
        if (stop_)
            return;
        auto& queue = urgent_.empty() ? background_ : urgent_;
        std::shared_ptr<Job> job = std::move(queue.front());
        queue.pop_front();
        // Listed before unlocking, so Drop and WaitIdle still see the job.
        running_.push_back(job);
        lock.unlock();
        const bool more = job->step();
        lock.lock();
        running_.erase(std::find(running_.begin(), running_.end(), job));
        // Drop may have marked the job during its step. A three-step job is requeued twice, then
        // hands back.
        if (!job->dropped && !stop_) {
            if (more) {
                (job->urgent ? urgent_ : background_).push_back(job);
            } else {
                finished_.push_back(std::move(job->done));
                const uint64_t one = 1;
                ssize_t ignored = write(wakeFd_, &one, sizeof one);
                (void)ignored;
            }
        }
        idle_.notify_all();
    }
}

} // namespace localserver
