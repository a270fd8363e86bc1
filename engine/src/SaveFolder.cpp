#include "engine/SaveFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Platform.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& dir, std::string& why) {
    const std::string path = (fs::path(dir) / "bubblesea.lock").string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // flock, not fcntl locks: it belongs to the open file, so nothing else in
    // this process that opens and closes the file can drop it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        why = err == EWOULDBLOCK ? "another copy of the game is using the save folder " + dir
                                 : "cannot lock " + path + ": " + std::strerror(err);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

int removeStaleTempFiles(const std::string& dir) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        auto mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        const std::string digits = name.substr(mark + 5);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        long pid = std::stol(digits);
        // A running process may be in the middle of that write; EPERM means it
        // runs under another user, so it is not ours to judge either.
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        std::error_code rm;
        if (!it->is_regular_file(rm) || rm) continue;
        if (fs::remove(it->path(), rm)) {
            ++removed;
        } else if (rm) {
            logLine("cannot remove the leftover " + it->path().string() + ": " + rm.message());
        }
    }
    if (removed > 0)
        logLine("removed " + std::to_string(removed) + " leftover temporary file" + (removed == 1 ? "" : "s") +
                " of interrupted saves in " + dir);
    return removed;
}

}  // namespace engine
