// A FIFO where the program expects a file, and a deadline for whatever might read it. A
// read that waits on a FIFO waits for a writer: when the deadline passes the reader is let
// go (a writer opens the FIFO and closes it) and the caller fails its test, so a fault
// fails the test instead of hanging the suite.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace corvella::fake {

// Makes a FIFO at `path`; false when it could not be made.
inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Runs `action` here, where it may try to read the FIFO at `fifo`: false when it was still
// waiting after `seconds` and had to be let go.
[[nodiscard]] inline bool WithinDeadline(const std::string& fifo, const std::function<void()>& action, int seconds = 20) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false, late = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; })) return;
        late = true;
        // If nothing lets it go, there is no test left to run.
        for (int tries = 0; !cv.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }); ++tries) {
            if (tries == 1000) {
                std::fprintf(stderr, "still waiting after the FIFO %s was opened for writing\n", fifo.c_str());
                std::abort();
            }
            lock.unlock();
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            lock.lock();
        }
    });
    action();
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_all();
    watchdog.join();
    return !late;
}

inline bool IsFifo(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace corvella::fake
