#pragma once
// Files. Packaged files resolve under the asset root (the build directory by
// default: "res/..." and "data/..."); the writable directory holds the saves.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return assetRoot_; }
    // The writable directory, with a trailing '/'. SDL's per-user preference
    // path unless set; created when missing.
    std::string writablePath();
    void setWritablePath(const std::string& dir);

    // The full path of a packaged file: absolute paths as they are, else under
    // the asset root; a bare name is also looked up in the asset root's "res/"
    // folders. Returns "" when nothing exists.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& path) const;
    // Whole-file read; nullopt when the file cannot be read.
    std::optional<std::string> readFile(const std::string& path) const;
    // Writes a temporary file beside `path`, flushes it to disk, then renames
    // it over `path`. False (logged) on any failure; the old file is then untouched.
    bool writeFileAtomic(const std::string& path, const std::string& data) const;
    // Runs after every completed atomic write with its path. Tests use it to
    // stop a process between two writes, as a crash would; unset in the game.
    void setAfterWriteHook(std::function<void(const std::string&)> hook) { afterWrite_ = std::move(hook); }

private:
    std::string assetRoot_ = ".";
    std::string writable_;
    std::function<void(const std::string&)> afterWrite_;
};

}  // namespace engine
