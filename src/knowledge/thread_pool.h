// A few threads that share the parts of one job. The parts write results of their own,
// so what a job computes never depends on how many threads ran it.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvella {

class ThreadPool {
public:
    // `threads` 0: one for each core the process may run on; 1: the caller's thread alone.
    explicit ThreadPool(int threads = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int threads() const { return int(workers_.size()) + 1; }
    // body(i) for every i in [0, n), the caller's thread among those that run them;
    // returns when all are done, rethrowing the first exception one threw.
    void run(int n, const std::function<void(int)>& body);

private:
    void work();
    void take();  // runs parts of the current job until none is left

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* body_ = nullptr;
    int parts_ = 0, next_ = 0, running_ = 0;
    unsigned long job_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

}  // namespace corvella
