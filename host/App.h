#pragma once
// The desktop host application: start-up, the frame loop and shut-down.
#include <string>
#include <vector>

namespace host {

// Runs the game with the given command line (without argv[0]); returns the
// process exit code: 0 on a normal end, 2 for a bad command line or a failed
// script, 1 when the platform could not start.
int runHost(const std::vector<std::string>& args);

}  // namespace host
