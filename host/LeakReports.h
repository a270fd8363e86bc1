#pragma once
// Support for the leak reports of the sanitized build.

namespace host {

// Keeps every shared library loaded now in memory until the process ends, so
// that the leak report at exit can name the libraries (the GL driver is
// unloaded when the window closes, and its frames would show as unknown).
// Does nothing outside the sanitized build.
void keepLibrariesForLeakReports();

}  // namespace host
