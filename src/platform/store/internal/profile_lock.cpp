#include "platform/store/internal/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace dig {

ProfileLock::~ProfileLock() {
    release();
}

void ProfileLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

ProfileLock::Result ProfileLock::take(const std::string& profilePath, double waitSeconds) {
    release();
    // A lock file of its own: SQLite's locks on the profile itself are of another kind and
    // come and go with each transaction.
    const std::string file = profilePath + ".lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // another user's lock file
    if (fd < 0) return Result::NoLock;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {  // a file system without locks: nothing to keep apart
            ::close(fd);
            return Result::NoLock;
        }
        if (std::chrono::steady_clock::now() >= until) {
            ::close(fd);
            return Result::HeldElsewhere;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace dig
