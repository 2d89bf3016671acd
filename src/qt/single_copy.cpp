#include "qt/single_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#ifdef __linux__
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#endif

namespace corvella::qtui {

namespace {

QString lockPath(const QString& folder) { return QDir(folder).filePath(QString::fromLatin1(kDataFolderLockName)); }

#ifdef __linux__
// A name in the abstract namespace: no file to leave behind, gone with the process.
socklen_t addressOf(const QByteArray& name, sockaddr_un& a) {
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    const size_t n = std::min<size_t>(size_t(name.size()), sizeof a.sun_path - 1);
    std::memcpy(a.sun_path + 1, name.constData(), n);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}
#endif

}  // namespace

SingleCopy::SingleCopy(const QString& dataFolder) : lock_(lockPath(dataFolder)) {
    // Held for the whole run however long it lasts; only a dead process's lock is stale.
    lock_.setStaleLockTime(0);
#ifdef __linux__
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QByteArray folder = (canonical.isEmpty() ? QFileInfo(dataFolder).absoluteFilePath() : canonical).toUtf8();
    address_ = "corvella." + QByteArray::number(qulonglong(::getuid())) + "." +
               QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(24);
#endif
}

SingleCopy::~SingleCopy() {
#ifdef __linux__
    if (listener_ >= 0) ::close(listener_);
#endif
}

SingleCopy::Outcome SingleCopy::take() {
    if (lock_.tryLock(0)) return Outcome::Ours;
    return lock_.error() == QLockFile::LockFailedError ? Outcome::AnotherCopy : Outcome::Unavailable;
}

void SingleCopy::listen(std::function<void()> raise) {
    raise_ = std::move(raise);
#ifdef __linux__
    if (listener_ >= 0) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    sockaddr_un a;
    const socklen_t length = addressOf(address_, a);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), length) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { answer(); });
#endif
}

void SingleCopy::answer() {
#ifdef __linux__
    bool asked = false;
    for (int c; (c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        // Only a copy of this user's is answered.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid()) asked = true;
        ::close(c);
    }
    if (asked && raise_) raise_();
#endif
}

bool SingleCopy::askToRaise() const {
#ifdef __linux__
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un a;
    const socklen_t length = addressOf(address_, a);
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&a), length) == 0;
    ::close(fd);
    return answered;
#else
    return false;
#endif
}

}  // namespace corvella::qtui
