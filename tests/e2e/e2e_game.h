#pragma once
// What the end-to-end walks share: reading a file whole, and running the
// real executable headless on a walk's own save folder and asset root.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `exe --headless` on DIR/save and DIR/assets with the walks' fixed seed
// and clock, then the script and any extra arguments. Standard output goes to
// `out` and standard error to `err` (one file when they are the same). The
// exit code, or -1 when the game did not exit normally.
inline int runHeadless(const std::string& exe, const std::filesystem::path& dir, const std::filesystem::path& script,
                       const std::filesystem::path& out, const std::filesystem::path& err,
                       const std::vector<std::string>& extra = {}) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = err == out ? o : ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        std::vector<std::string> args = {exe,          "--headless", "--save-dir", (dir / "save").string(),
                                         "--asset-root", (dir / "assets").string(), "--seed", "5",
                                         "--clock",      "1798718400", "--script",   script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace e2e
