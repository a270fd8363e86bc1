/*
 * Turns SDL mouse and finger events into the director's touch calls. A press claims the single
 * touch held in down_, source_ and finger_, and until it ends other pointers are ignored.
 * Positions become output pixels first and design coordinates second.
 */
#include "host/Input.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace host {

engine::Vec2 PointerInput::mouseToDesign(int x, int y) const {
    float px = static_cast<float>(x), py = static_cast<float>(y);
    // Mouse events come in window units; the renderer's output can have more
    // pixels than that on a high-density screen.
    if (window_) {
        // With a window 480 units wide and an output of 960 pixels, x = 100 becomes 200. A zero
        // size skips the scaling, which would divide by it.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            px *= static_cast<float>(renderer_->outputWidth()) / static_cast<float>(ww);
            py *= static_cast<float>(renderer_->outputHeight()) / static_cast<float>(wh);
        }
    }
    return renderer_->pixelsToDesign({px, py});
}

engine::Vec2 PointerInput::fingerToDesign(float nx, float ny) const {
    // SDL gives finger positions as fractions of the window, so 0.5 on a 960-pixel output is 480.
    return renderer_->pixelsToDesign({nx * static_cast<float>(renderer_->outputWidth()),
                                      ny * static_cast<float>(renderer_->outputHeight())});
}

void PointerInput::handle(const SDL_Event& e) {
    auto& d = engine::Director::instance();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || down_) return;
        down_ = true;
        source_ = Source::Mouse;
        d.touchBegan(mouseToDesign(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !down_ || source_ != Source::Mouse) return;
        d.touchMoved(mouseToDesign(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !down_ ||
            source_ != Source::Mouse)
            return;
        // The state is cleared before the director is called, so isDown() is already false for
        // code that runs in response.
        down_ = false;
        source_ = Source::None;
        d.touchEnded(mouseToDesign(e.button.x, e.button.y));
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || down_) return;
        down_ = true;
        source_ = Source::Finger;
        finger_ = e.tfinger.fingerId;
        d.touchBegan(fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        // The finger id must match too, or a second finger would drag the touch of the first.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !down_ || source_ != Source::Finger ||
            e.tfinger.fingerId != finger_)
            return;
        d.touchMoved(fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !down_ || source_ != Source::Finger ||
            e.tfinger.fingerId != finger_)
            return;
        down_ = false;
        source_ = Source::None;
        d.touchEnded(fingerToDesign(e.tfinger.x, e.tfinger.y));
        break;
    default:
        break;
    }
}

void PointerInput::cancel() {
    if (!down_) return;
    // The real release may still arrive later; with down_ false it is dropped, and the touch does
    // not end twice.
    down_ = false;
    source_ = Source::None;
    engine::Director::instance().touchCancelled();
}

}  // namespace host
