#pragma once
// Picks how the window is drawn. SDL's accelerated renderer is only worth
// having with a real GPU: on a machine without one it is a software
// rasteriser (a GL context with a shader compiler and a thread per core),
// far heavier than our own renderer drawing into the window surface.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class Renderer;
}

namespace host {

// The renderer for the window. choice: "gpu", "software" or "auto" (the
// accelerated renderer when it runs on real graphics hardware, else ours).
// May replace *window (a window that had a GL context is made anew for the
// window surface). nullptr when nothing can draw the window.
std::unique_ptr<engine::Renderer> openWindowRenderer(SDL_Window*& window, const std::string& choice);

// True when the GL implementation's name is that of a software rasteriser.
bool isSoftwareRasteriser(const std::string& glRendererName);

}  // namespace host
