#pragma once
// Mouse and touch input to engine touches. One pointer at a time reaches the
// game, from one source: SDL makes mouse events out of touches and touches
// out of mouse events, and those copies are dropped here.
#include <SDL.h>

#include "engine/Types.h"

namespace engine {
class Renderer;
}

namespace host {

class PointerInput {
public:
    // window may be null (headless: no real input arrives).
    PointerInput(SDL_Window* window, engine::Renderer* renderer) : window_(window), renderer_(renderer) {}

    // Handles mouse and finger events; ignores everything else.
    void handle(const SDL_Event& e);
    // Ends a held touch as cancelled (e.g. the window went away).
    void cancel();
    bool isDown() const { return down_; }

    // Window coordinates (mouse) or normalised ones (finger) to design space.
    engine::Vec2 mouseToDesign(int x, int y) const;
    engine::Vec2 fingerToDesign(float nx, float ny) const;

private:
    enum class Source { None, Mouse, Finger };
    SDL_Window* window_;
    engine::Renderer* renderer_;
    bool down_ = false;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
};

}  // namespace host
