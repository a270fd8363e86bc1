/*
 * Chooses between SDL's accelerated renderer and the engine's own window-surface renderer. In
 * "auto" the cheap device check comes first, then the accelerated renderer is created and
 * examined, and it is given up if it turns out to be software. Giving it up means replacing the
 * window as well.
 */
#include "host/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace host {

namespace {

// A GPU the kernel knows of. Without one, any GL the display offers is
// software, and loading it would cost its memory for nothing.
bool hasGraphicsDevice() {
    std::error_code ec;
    for (const char* dev : {"/dev/dri", "/dev/nvidia0"}) {
        // The error_code overload gives false instead of throwing when a path cannot be examined.
        if (std::filesystem::exists(dev, ec)) return true;
    }
    return false;
}

// The GL implementation behind the current context, or "" when it is not GL.
std::string glRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return "";
    const std::string name = info.name;
    // The prefix covers "opengl" as well as "opengles2". Other backends give "", which
    // isSoftwareRasteriser() does not count as software.
    if (name.rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "";
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* s = getString(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : "";
}

SDL_Window* remakeWindow(SDL_Window* old) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 480, h = 800;
    SDL_GetWindowPosition(old, &x, &y);
    SDL_GetWindowSize(old, &w, &h);
    // Copied before the window is destroyed, because SDL's title pointer belongs to the window. Of
    // the window flags, only resizable is set on the new one.
    const std::string title = SDL_GetWindowTitle(old);
    SDL_DestroyWindow(old);
    return SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE);
}

std::unique_ptr<engine::Renderer> ours(SDL_Window* window) {
    auto r = engine::Renderer::createForWindowSurface(window);
    if (r) engine::logLine("renderer: our own, through the window surface");
    return r;
}

}  // namespace

bool isSoftwareRasteriser(const std::string& glRendererName) {
    std::string n = glRendererName;
    // Lower-casing lets "SOFTWARE" match too. The lambda takes unsigned char because std::tolower
    // is undefined for negative values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe"}) {
        if (n.find(soft) != std::string::npos) return true;
    }
    return false;
}

std::unique_ptr<engine::Renderer> openWindowRenderer(SDL_Window*& window, const std::string& choice) {
    if (choice == "software") return ours(window);
    if (choice == "auto" && !hasGraphicsDevice()) return ours(window);
    auto gpu = engine::Renderer::createForWindow(window, true);
    // An explicit "gpu" is returned unexamined, even when null, with no fallback.
    if (choice == "gpu") return gpu;
    std::string why;
    SDL_RendererInfo info;
    if (!gpu) {
        why = "no accelerated renderer";
    } else if (SDL_GetRendererInfo(gpu->sdl(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        why = "SDL offers only its software renderer";
    } else if (const std::string gl = glRendererName(gpu->sdl()); isSoftwareRasteriser(gl)) {
        why = "the GL renderer is a software rasteriser (" + gl + ")";
    }
    if (why.empty()) {
        engine::logLine("renderer: SDL's accelerated renderer");
        return gpu;
    }
    engine::logLine("renderer: " + why + "; drawing with our own");
    // The renderer draws into the old window, so it is released before that window is destroyed.
    gpu.reset();
    // This changes the caller's pointer, which becomes null if the new window cannot be made.
    window = remakeWindow(window);
    if (!window) return nullptr;
    return ours(window);
}

}  // namespace host
