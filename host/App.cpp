#include "host/App.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/AssetDump.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/SaveFolder.h"
#include "engine/Script.h"
#include "engine/Texture.h"
#include "foundation/Host.h"
#include "host/DesktopHost.h"
#include "host/FrameLog.h"
#include "host/Input.h"
#include "host/LeakReports.h"
#include "host/Options.h"
#include "host/WindowRenderer.h"

namespace host {

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 800;

const std::string kKel = "kel";

class App {
public:
    explicit App(Options o) : opt_(std::move(o)) {}
    ~App() { shutdown(); }
    int run();

private:
    bool openFolders();
    bool startPlatform();
    bool readScript();
    bool loadScript();
    void shutdown();
    void pollEvents();
    void onWindowEvent(const SDL_WindowEvent& e);
    void setBackground(bool background);
    bool drawFrame();
    void pace();
    std::pair<int, int> outputSize() const;
    std::string rendererChoice() const;

    Options opt_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::shared_ptr<DesktopHost> bridge_;
    std::unique_ptr<engine::ScriptRunner> script_;
    std::unique_ptr<PointerInput> input_;
    std::unique_ptr<engine::FolderLock> saveLock_;
    bool sdlUp_ = false, imgUp_ = false, gameUp_ = false;
    std::string scriptText_;
    bool quit_ = false;
    uint64_t nextFrame_ = 0;  // performance counter time of the next frame
    bool visible_ = true;
    bool background_ = false;
    int exitCode_ = 0;
    FrameLog frameLog_;
};

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return ".";
    std::string dir = base;
    SDL_free(base);
    return dir;
}

bool App::startPlatform() {
    if (opt_.headless) {
        // Set before SDL_Init so that no window system or sound device is touched.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "bubblesea: cannot start SDL: " << SDL_GetError() << '\n';
        return false;
    }
    sdlUp_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        engine::logLine(std::string("host: no audio: ") + SDL_GetError());  // the game plays silently
    imgUp_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!imgUp_) engine::logLine(std::string("host: PNG support missing: ") + IMG_GetError());
    // TrueType text starts inside the engine, with the first label.
    engine::Audio::instance().init();

    if (opt_.clockStart) engine::setClock(std::make_shared<engine::GameTimeClock>(*opt_.clockStart));
    if (opt_.seed) engine::Random::instance().seed(*opt_.seed);

    if (opt_.headless) {
        renderer_ = engine::Renderer::createOffscreen(kWindowWidth, kWindowHeight);
    } else {
        window_ = SDL_CreateWindow("bubblesea", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                   kWindowHeight, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            std::cerr << "bubblesea: cannot open a window: " << SDL_GetError() << '\n';
            return false;
        }
        renderer_ = openWindowRenderer(window_, rendererChoice());
        // Opening the window and giving it a renderer (which can recreate it)
        // report it shown, hidden and shown again; that is no trip to the
        // background, so the game is not told of it.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        Uint32 flags = SDL_GetWindowFlags(window_);
        visible_ = !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
    }
    if (!renderer_) {
        std::cerr << "bubblesea: cannot create a renderer: " << SDL_GetError() << '\n';
        return false;
    }
    engine::setCurrentRenderer(renderer_.get());
    input_ = std::make_unique<PointerInput>(window_, renderer_.get());
    return true;
}

std::string App::rendererChoice() const {
    if (opt_.renderer) return *opt_.renderer;
    const char* env = std::getenv("BUBBLESEA_RENDERER");
    if (env && *env) {
        if (isRendererChoice(env)) return env;
        engine::logLine(std::string("host: BUBBLESEA_RENDERER=") + env + " is not auto, gpu or software; using auto");
    }
    return "auto";
}

// The packaged tree holds the board's sprite sheet and the level files; a
// root without them would start a black game that cannot be played.
bool holdsPackagedTree(const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    return fs::is_regular_file(fs::path(root) / "res" / "totalPic" / "ppAll.png", ec) &&
           fs::is_directory(fs::path(root) / "data", ec);
}

bool App::openFolders() {
    auto& files = engine::FileUtils::instance();
    const std::string root = opt_.assetRoot ? *opt_.assetRoot : executableFolder();
    if (!holdsPackagedTree(root)) {
        std::cerr << "bubblesea: " << root
                  << " holds no packaged game files (res/ and data/ of a build); name a build folder with "
                     "--asset-root\n";
        return false;
    }
    files.setAssetRoot(root);
    if (opt_.saveDir) files.setWritablePath(*opt_.saveDir);
    const std::string saves = files.writablePath();
    // Two copies writing one save folder would each overwrite the other's progress.
    std::string why;
    saveLock_ = engine::FolderLock::acquire(saves, why);
    if (!saveLock_) {
        std::cerr << "bubblesea: " << why << "; close it first, or pass another --save-dir\n";
        return false;
    }
    engine::removeStaleTempFiles(saves);
    return true;
}

std::pair<int, int> App::outputSize() const {
    if (!renderer_) return {kWindowWidth, kWindowHeight};
    return {renderer_->outputWidth(), renderer_->outputHeight()};
}

bool App::readScript() {
    if (!opt_.script) return true;
    std::error_code ec;
    std::ifstream in(*opt_.script, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || std::filesystem::is_directory(*opt_.script, ec)) {
        std::cerr << "bubblesea: cannot read the script " << *opt_.script << '\n';
        return false;
    }
    scriptText_ = text.str();
    return true;
}

bool App::loadScript() {
    if (!opt_.script) return true;
    // Parsed after startGame() so that the game's own commands are known.
    engine::ParsedScript parsed = engine::parseScript(scriptText_);
    if (parsed.error) {
        std::cerr << parsed.error->text() << '\n';
        return false;
    }
    script_ = std::make_unique<engine::ScriptRunner>(std::move(parsed.lines), engine::makeDirectorScriptTarget());
    return true;
}

void App::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    // A held touch cannot be finished while the window is away.
    if (background) input_->cancel();
    engine::logLine(background ? "host: window away, game paused" : "host: window back, game resumed");
    game::androidComImpl(background ? "onPause" : "onResume", kKel, kKel, kKel, kKel, kKel);
}

void App::onWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        visible_ = false;
        setBackground(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        visible_ = true;
        setBackground(false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        renderer_->invalidate();  // the window system may have lost what it showed
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    default:
        break;
    }
}

void App::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                engine::Director::instance().keyBack();
            break;
        default:
            input_->handle(e);
            break;
        }
    }
}

bool App::drawFrame() {
    // Only what changed is drawn and presented; a frame where nothing did
    // costs a walk over the scene and nothing more.
    return renderer_->drawChanged([this] { engine::Director::instance().drawScene(*renderer_); });
}

void App::pace() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t period = static_cast<uint64_t>(freq * kFramePeriod);
    uint64_t now = SDL_GetPerformanceCounter();
    // Frames keep to a fixed schedule, so that the 1 ms steps of SDL_Delay
    // do not add up to a faster rate. With working vsync the present has
    // already waited and nothing is left; a driver that only claims vsync,
    // a hidden window and a faster display all sleep here.
    nextFrame_ += period;
    if (nextFrame_ + period < now || nextFrame_ > now + 2 * period) nextFrame_ = now;  // fell behind, or no schedule yet
    if (nextFrame_ > now) SDL_Delay(static_cast<uint32_t>(static_cast<double>(nextFrame_ - now) * 1000.0 / freq));
}

int App::run() {
    if (!readScript()) return 2;
    if (!openFolders()) return 2;
    if (!startPlatform()) return 1;

    bridge_ = std::make_shared<DesktopHost>(opt_.ads, opt_.metricsFlag, [this] { return outputSize(); });
    game::setHostApi(bridge_);
    engine::registerAssetDump();
    game::startGame();
    gameUp_ = true;
    // Both go after startGame(): the game's module initialisation puts the
    // channel back to its default and seeds the random source from the clock.
    // Nothing reads either before the first frame.
    if (opt_.channel) game::androidComImpl("operator", kKel, *opt_.channel, kKel, kKel, kKel);
    if (opt_.seed) engine::Random::instance().seed(*opt_.seed);
    if (!loadScript()) return 2;

    auto& director = engine::Director::instance();
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        uint64_t frameStart = SDL_GetPerformanceCounter();
        frameLog_.frameStart();
        pollEvents();
        if (quit_) break;
        bridge_->beginFrame();
        float dt = kHeadlessFrame;
        if (!opt_.headless) {
            dt = static_cast<float>(static_cast<double>(frameStart - last) / freq);
            last = frameStart;
        }
        director.step(dt);
        // Pictures decoded ahead of need are taken over within a small share of the frame.
        engine::Texture::adoptPrefetched(2.0);
        if (script_ && !script_->done()) {
            auto state = script_->update();
            if (state == engine::ScriptRunner::State::Failed) {
                std::cerr << script_->error()->text() << '\n';
                exitCode_ = 2;
                break;
            }
            if (state == engine::ScriptRunner::State::Quit) break;
            // Headless, a script that ran out has nothing left to do; in a
            // window the player carries on from where it stopped.
            if (state == engine::ScriptRunner::State::Finished && opt_.headless) break;
        }
        if (director.isEnded()) break;
        bool drawn = false;
        if (!opt_.headless && visible_) drawn = drawFrame();
        if (frameLog_.on()) {
            auto scene = director.getRunningScene();
            long long pixels = 0;
            for (const SDL_Rect& a : renderer_->changedAreas()) pixels += static_cast<long long>(a.w) * a.h;
            frameLog_.frameEnd(scene ? scene->sceneName() : "", drawn, pixels);
        }
        if (!opt_.headless) pace();
    }
    return exitCode_;
}

void App::shutdown() {
    if (window_) keepLibrariesForLeakReports();
    // Everything that holds a texture goes before the renderer that made it.
    script_.reset();
    if (gameUp_) {
        game::resetGame();
        gameUp_ = false;
    }
    game::setHostApi(nullptr);
    bridge_.reset();
    engine::Director::instance().reset();
    engine::SpriteFrameCache::instance().clear();
    engine::AnimationCache::instance().clear();
    engine::TextureCache::instance().clear();
    if (sdlUp_) engine::Audio::instance().shutdown();
    input_.reset();
    engine::setCurrentRenderer(nullptr);
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    engine::setClock(nullptr);
    saveLock_.reset();
    if (imgUp_) {
        IMG_Quit();
        imgUp_ = false;
    }
    if (sdlUp_) {
        SDL_Quit();
        sdlUp_ = false;
    }
}

}  // namespace

int runHost(const std::vector<std::string>& args) {
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "bubblesea: " << parsed.error << '\n' << usageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << usageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "bubblesea " << BUBBLESEA_VERSION << '\n';
        return 0;
    }
    App app(std::move(parsed.options));
    return app.run();
}

}  // namespace host
