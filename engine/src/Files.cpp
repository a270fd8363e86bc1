/*
 * Finds packaged assets, settles the folder for saves, and reads and writes whole files through
 * one shared FileUtils. fullPath searches relative names under the asset root and takes absolute
 * paths as they are; readFile tries the path as given before falling back to that search.
 * writeFileAtomic fills a temporary file beside the target and renames it over, so a reader sees
 * either the old content or the new.
 */
#include "engine/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Platform.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withSlash(std::string dir) {
    // An empty folder must not turn into "/", which would make joined names absolute.
    if (dir.empty()) return "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}

bool isRegularFile(const std::string& p) {
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

// The writable folder is kept absolute: callers tell saves from packaged
// names by whether a path is absolute, so a relative save folder would be
// looked for under the asset root and a save there never read back.
static std::string absoluteDir(const std::string& dir) {
    // From the working directory /work, "a/../saves" becomes "/work/saves/". If the lookup fails,
    // the folder is kept as given.
    std::error_code ec;
    fs::path abs = fs::absolute(dir.empty() ? "." : dir, ec);
    return withSlash(ec ? dir : abs.lexically_normal().string());
}

void FileUtils::setAssetRoot(const std::string& dir) { assetRoot_ = dir.empty() ? "." : dir; }

// The location is settled once, by the first call or by setWritablePath. The folder is created on
// each call, so one deleted during the run is back before the next save.
std::string FileUtils::writablePath() {
    if (writable_.empty()) {
        char* pref = SDL_GetPrefPath("bubblesea", "bubblesea");
        if (pref) {
            // Built from XDG_DATA_HOME or HOME, either of which may be relative.
            writable_ = absoluteDir(pref);
            SDL_free(pref);
        } else {
            logLine(std::string("no per-user preference path (") + SDL_GetError() +
                    "); saving in the working directory");
            writable_ = absoluteDir(".");
        }
    }
    std::error_code ec;
    fs::create_directories(writable_, ec);
    if (ec) logLine("cannot create the writable directory " + writable_ + ": " + ec.message());
    return writable_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = absoluteDir(dir);
    std::error_code ec;
    fs::create_directories(writable_, ec);
    if (ec) logLine("cannot create the writable directory " + writable_ + ": " + ec.message());
}

std::string FileUtils::fullPath(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    // Packaged names never climb out of the asset root.
    for (const auto& part : fs::path(name)) {
        // Whole path components are compared, so "a..b.png" passes while "x/../y.png" is refused
        // even though it would stay inside the root.
        if (part == "..") {
            logLine("refused asset name outside the asset root: " + name);
            return "";
        }
    }
    std::string root = withSlash(assetRoot_);
    std::string direct = root + name;
    if (isRegularFile(direct)) return direct;
    // A name with a slash already states its folder. A bare "a.png" goes on to res/a.png and then
    // to res/<folder>/a.png, one level deep, and the first match wins.
    if (name.find('/') != std::string::npos) return "";

    // A bare name: the packaged pictures live in sub-folders of res/.
    std::string res = root + "res/";
    if (isRegularFile(res + name)) return res + name;
    std::error_code ec;
    std::vector<std::string> dirs;
    for (fs::directory_iterator it(res, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) dirs.push_back(it->path().filename().string());
    }
    std::sort(dirs.begin(), dirs.end());  // the same answer on every file system
    for (const auto& d : dirs) {
        std::string p = res + d + "/" + name;
        if (isRegularFile(p)) return p;
    }
    return "";
}

// Checks the path as given, without the asset search, and is true for folders as well.
bool FileUtils::exists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& path) const {
    auto readAt = [](const std::string& p) -> std::optional<std::string> {
        // An empty file gives an empty string, while nullopt means nothing could be read.
        if (p.empty() || !isRegularFile(p)) return std::nullopt;
        std::ifstream in(p, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return ss.str();
    };
    if (auto r = readAt(path)) return r;
    if (!path.empty() && path.front() != '/') return readAt(fullPath(path));
    return std::nullopt;
}

bool FileUtils::writeFileAtomic(const std::string& path, const std::string& data) const {
    if (path.empty()) {
        logLine("write refused: empty path");
        return false;
    }
    // The temporary sits in the target's folder because rename works within one file system. The
    // process id keeps two processes from sharing it.
    const std::string tmp = path + ".tmp-" + std::to_string(static_cast<long>(getpid()));
    auto fail = [&](const std::string& what, int fd) {
        // The reason is copied first, since close and unlink may change errno.
        std::string reason = errnoText();
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        logLine("cannot write " + path + " (" + what + "): " + reason);
        return false;
    };

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logLine("cannot write " + path + " (create " + tmp + "): " + errnoText());
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop advances by what was accepted.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write", fd);
        }
        if (n == 0) {
            // A zero return sets no errno, and `fail` reports from it.
            errno = EIO;
            return fail("write", fd);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the final name on data that never reached
    // the disk.
    if (::fsync(fd) != 0) return fail("flush", fd);
    // The descriptor counts as gone even when close fails, so -1 keeps `fail` from closing it
    // twice.
    if (::close(fd) != 0) return fail("close", -1);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", -1);

    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (afterWrite_) afterWrite_(path);
    return true;
}

}  // namespace engine
