#include "knowledge/thread_pool.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace corvella {

namespace {

// The cores this process may run on (a `taskset` narrows them), else every core.
int CoresToUse() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

ThreadPool::ThreadPool(int threads) {
    if (threads <= 0) threads = CoresToUse();
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void ThreadPool::run(int n, const std::function<void(int)>& body) {
    if (n <= 0) return;
    if (workers_.empty() || n == 1) {
        for (int i = 0; i < n; ++i) body(i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        body_ = &body;
        parts_ = n;
        next_ = 0;
        failure_ = nullptr;
        ++job_;
    }
    wake_.notify_all();
    take();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return next_ >= parts_ && running_ == 0; });
    body_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
}

void ThreadPool::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (body_ && next_ < parts_) {
        const int i = next_++;
        ++running_;
        const std::function<void(int)>& body = *body_;
        lock.unlock();
        std::exception_ptr failed;
        try {
            body(i);
        } catch (...) {
            failed = std::current_exception();
        }
        lock.lock();
        if (failed && !failure_) failure_ = failed;
        if (failed) next_ = parts_;  // the job has failed: nothing more of it runs
        --running_;
    }
    if (next_ >= parts_ && running_ == 0) done_.notify_all();
}

void ThreadPool::work() {
    unsigned long seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (job_ != seen && body_ && next_ < parts_); });
            if (stopping_) return;
            seen = job_;
        }
        take();
    }
}

}  // namespace corvella
