#pragma once
// Drawing over SDL_Renderer. The same code draws into a window (letterboxed
// to the 3:5 design aspect) or, headless, into an offscreen 480 x 800 surface
// through SDL's software renderer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {

class Node;
class Texture;
struct UprightQuad;
using TexturePtr = std::shared_ptr<Texture>;

class Renderer {
public:
    // Draws into a window; the renderer belongs to the window's lifetime.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, bool vsync);
    // Draws with our own pixel code into a surface of the window's size and
    // presents through the window surface: no GPU, no GL context. For
    // machines whose accelerated renderer would be a software rasteriser.
    static std::unique_ptr<Renderer> createForWindowSurface(SDL_Window* window);
    // Draws into an offscreen surface of width x height pixels.
    static std::unique_ptr<Renderer> createOffscreen(int width = 480, int height = 800);
    ~Renderer();
    // The window drawn into, or nullptr offscreen.
    SDL_Window* window() const { return window_; }
    // True when drawing reads the pictures' pixels (offscreen and window
    // surface), so textures keep them and make no SDL copy unless a quad
    // needs SDL's own drawing; false for a GPU renderer, whose textures hold
    // the only copy.
    bool drawsFromPixels() const { return surface_ != nullptr; }
    // The pixels drawn into (offscreen and window surface), or nullptr.
    const SDL_Surface* outputSurface() const { return surface_; }

    SDL_Renderer* sdl() const { return renderer_; }

    // Starts a frame: clears to the letterbox colour and sets the design
    // viewport for the current output size.
    void beginFrame();
    void endFrame();  // presents (window) or does nothing (offscreen)
    // Lands everything drawn so far in the output, without presenting (before reading it back).
    void flush();

    // One frame drawn only where it changed. draw() visits the scene; it is
    // called once to measure what every node would draw (pictures, texts,
    // fills, their places, colours, order and clips), then once per changed
    // area with drawing clipped to it. The areas are the union of the old and
    // new bounds of every node whose drawing changed, appeared or went.
    // Returns false, drawing and presenting nothing, when nothing changed.
    // Over a surface only the changed areas are redrawn and presented; a GPU
    // renderer redraws the whole frame when anything changed.
    bool drawChanged(const std::function<void()>& draw);
    // The next drawChanged redraws everything (the window was exposed).
    void invalidate();
    // The areas (output pixels) the last drawChanged redrew.
    const std::vector<SDL_Rect>& changedAreas() const;

    // Told by Node::visit which node draws, so that drawChanged can tell the
    // draws of one node from another's between frames.
    class NodeScope {
    public:
        NodeScope(Renderer& r, const Node& n);
        ~NodeScope();
        NodeScope(const NodeScope&) = delete;
        NodeScope& operator=(const NodeScope&) = delete;

    private:
        Renderer* r_ = nullptr;
    };

    // Design space -> output pixels for the current viewport.
    Vec2 designToPixels(Vec2 p) const;
    // Output pixels (e.g. mouse) -> design space.
    Vec2 pixelsToDesign(Vec2 px) const;

    // A textured quad: the texture's sub-rectangle src (pixels, y down,
    // texture space) mapped onto the node-local rectangle dst (y up),
    // transformed by world. rotated: the sub-rectangle is stored rotated 90
    // degrees clockwise in the sheet; src then gives the picture's unrotated
    // size, so the pixels occupy {src.x, src.y, src.h, src.w} of the sheet.
    void drawTexture(Texture& tex, const Rect& src, bool rotated, const Rect& dst, const Affine& world,
                     Color3 tint, float opacity, bool flipX = false, bool flipY = false);
    void fillRect(const Rect& local, const Affine& world, Color4 color);
    // Clip in design space (for ScrollView); nest by intersecting.
    void pushClip(const Rect& designRect);
    void popClip();

    // Reads the current output into a PNG file. False with a logged reason on failure.
    bool savePng(const std::string& path);
    int outputWidth() const;
    int outputHeight() const;

    // Additive blending for the following drawTexture calls (particles).
    void setAdditiveBlend(bool on) { additive_ = on; }
    bool isAdditiveBlend() const { return additive_; }
    // Offscreen, pictures and fills whose quad stays an upright rectangle on
    // screen (any scale, flip or quarter turn) are written straight into the
    // output's pixels, which is many times quicker than SDL's triangles; off,
    // everything goes through SDL (tests compare the two).
    void setDirectBlit(bool on) { directBlit_ = on; }
    bool isDirectBlit() const { return directBlit_; }
    // Drawn directly, the runs of fully transparent pixels of an upright
    // picture are skipped without being read; off, every pixel is read and
    // blended one by one (tests compare the two).
    void setSkipTransparentRuns(bool on) { skipRuns_ = on; }
    // Unique for the run, never reused: textures remember which renderer made them.
    uint64_t id() const { return id_; }
    // True while the renderer with this id exists.
    static bool isAlive(uint64_t id);

private:
    Renderer() = default;
    // Wraps a new SDL renderer (of a window, or of an offscreen surface).
    static std::unique_ptr<Renderer> adopt(SDL_Renderer* sdl, SDL_Window* window, SDL_Surface* surface);
    // A new surface and software renderer of width x height (window surface
    // path); a new id, since SDL's textures of the old one are gone.
    bool remakeSurface(int width, int height);
    // Window surface path: follows the window's size. True when it changed.
    bool followWindowSize();
    void presentAreas(const SDL_Rect* areas, int count);
    // Sets up the clips of a frame (the design area when there are bars).
    void resetClips();
    // A changed area: clipped to it and cleared to the background.
    void beginArea(const SDL_Rect& area);
    // Measuring: notes a draw covering the quad v with these parameters.
    void noteDraw(const SDL_Vertex v[4], uint64_t texture, const float* extra, int extraCount);
    // Measuring: notes a draw of exactly these pixels, whose look hash sums up.
    void noteArea(const SDL_Rect& area, uint64_t hash);
    // Measuring: notes a picture the direct path draws, by the texels it
    // picks; false when the direct path would leave it to SDL.
    bool noteDirectDraw(const UprightQuad& q, const SDL_Rect& clip, uint64_t texture, int tx0, int ty0,
                        int tx1, int ty1, SDL_Color mod);
    // The clip of the direct path (see directTarget), without flushing SDL.
    bool directClip(SDL_Rect& clip) const;
    struct Damage;
    std::unique_ptr<Damage> damage_;
    bool measuring_ = false;
    bool windowSurface_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    struct Viewport { float x = 0, y = 0, scale = 1; } viewport_;
    struct ClipStack;
    std::unique_ptr<ClipStack> clips_;
    uint64_t id_ = 0;
    bool additive_ = false;
    bool software_ = false;
    bool directBlit_ = true;
    bool skipRuns_ = true;
    // Offscreen, the frame's first fill is put off (see beginFrame).
    bool pendingClear_ = false;
    uint32_t clearPixel_ = 0;
    void flushClear();
    void applyClip();
    void updateViewport();
    // True when this frame's pixels can be written directly (see
    // setDirectBlit); clip: the output pixels drawing may reach now.
    bool directTarget(SDL_Rect& clip);
    // True when the quad's corners (output pixels) lie wholly outside the
    // output or the current clip, so that it covers no pixel.
    bool outsideClip(const SDL_Vertex v[4]) const;
};

// The renderer that textures are created with. Set by the host (window or
// offscreen) before anything loads pictures; headless tests use offscreen.
Renderer* currentRenderer();
void setCurrentRenderer(Renderer* r);

}  // namespace engine
