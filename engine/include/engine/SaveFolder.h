#pragma once
// The writable folder as one run owns it: a lock that keeps a second copy of
// the game off the folder, and the clean-up of what interrupted saves left.
#include <memory>
#include <string>

namespace engine {

// An exclusive lock on "<dir>/bubblesea.lock", held until the object goes
// (or the process ends, which the system releases for it).
class FolderLock {
public:
    // The lock, or nullptr with the reason in `why` when another process holds
    // it or the lock file cannot be opened.
    static std::unique_ptr<FolderLock> acquire(const std::string& dir, std::string& why);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

// Removes "<name>.tmp-<pid>" files of atomic writes (FileUtils::writeFileAtomic)
// whose process no longer runs: a save interrupted before its rename. Gives
// how many went.
int removeStaleTempFiles(const std::string& dir);

}  // namespace engine
