// One copy of the program on a data folder at a time. The first copy takes the folder's
// lock, a lock file of its own (one left by a process that has died is taken over), and
// listens for the copies started after it: each asks it to come to the front and ends.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

namespace corvella::qtui {

// The lock file's name in the data folder: hidden, so no file list shows it.
inline constexpr const char* kDataFolderLockName = ".Corvella.lock";
inline constexpr const char* kAlreadyRunning = "Corvella is already running.";

class SingleCopy : public QObject {
    Q_OBJECT
public:
    explicit SingleCopy(const QString& dataFolder);
    ~SingleCopy() override;

    enum class Outcome {
        Ours,         // the folder is this copy's until it ends
        AnotherCopy,  // a live copy holds it
        Unavailable,  // the lock cannot be made there (a folder that cannot be written)
    };
    Outcome take();

    // The copy that holds the lock: `raise` runs whenever a later copy asks for it.
    void listen(std::function<void()> raise);
    // A later copy: asks the copy that holds the lock to come to the front; false when
    // none answered (a platform without the means, or one that is starting or ending).
    bool askToRaise() const;

private:
    void answer();
    QLockFile lock_;
    QByteArray address_;  // the listening socket's name, from the folder and the user
    int listener_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> raise_;
};

}  // namespace corvella::qtui
