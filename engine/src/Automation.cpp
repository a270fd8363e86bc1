/*
 * Gives a driving script three ways into the running game: named commands to call, a JSON picture
 * of the engine's state, and a PNG of the screen. Commands and dump sections sit in two registries
 * that live for the whole run and are filled by name. dumpState writes the director's data and the
 * node tree first, then lets each registered section add a member of its own, and writeDump stores
 * the result through FileUtils. writeDump and saveScreenshot answer with an empty string on
 * success and with the reason as text on failure.
 */
#include "engine/Automation.h"

#include <cmath>
#include <exception>
#include <map>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// A function-local static is built on first use, so code that registers during static
// initialization finds the map ready whatever the order of the source files.
std::map<std::string, ScriptCommand>& commands() {
    static std::map<std::string, ScriptCommand> m;
    return m;
}

// Kept in registration order so that the dump reads the same run after run.
std::vector<std::pair<std::string, DumpSection>>& sections() {
    static std::vector<std::pair<std::string, DumpSection>> v;
    return v;
}

// These are the members dumpState writes itself. Sections are written after them, so a section
// with one of these names would replace the engine's own data.
bool isReservedMember(const std::string& name) {
    return name == "time" || name == "scenes" || name == "tree";
}

// Three decimals are plenty for design units and keep dumps free of float noise.
double tidy(double v) {
    // 12.34567 becomes 12345.67, rounds to 12346 and returns as 12.346. A tiny negative such as
    // -0.0002 rounds to -0.0, which compares equal to 0.0 and leaves as plain zero.
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

}  // namespace

// A second registration under the same name replaces the first, and an empty cmd removes the name.
void registerScriptCommand(const std::string& name, ScriptCommand cmd) {
    if (name.empty()) return;
    if (cmd)
        commands()[name] = std::move(cmd);
    else
        commands().erase(name);
}

bool hasScriptCommand(const std::string& name) {
    return commands().count(name) != 0;
}

// `found` tells an unknown name apart from a command that ran and returned no text. A
// std::exception thrown by the command becomes the reply, with `found` still true.
std::string runScriptCommand(const std::string& name, const std::vector<std::string>& args, bool& found) {
    auto it = commands().find(name);
    found = it != commands().end();
    if (!found) return {};
    try {
        return it->second(args);
    } catch (const std::exception& e) {
        return std::string("'") + name + "' failed: " + e.what();
    }
}

void registerDumpSection(const std::string& name, DumpSection section) {
    if (name.empty() || isReservedMember(name)) {
        logLine("automation: the dump member name '" + name + "' is reserved");
        return;
    }
    auto& v = sections();
    // A replaced section keeps its place in the list, so the order in which sections run does not
    // change. Returning straight after the erase matters, because the iterator is no longer valid
    // then.
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first != name) continue;
        if (section)
            it->second = std::move(section);
        else
            v.erase(it);  // an empty section removes the member
        return;
    }
    if (section) v.emplace_back(name, std::move(section));
}

nlohmann::json dumpNode(const Node& node) {
    nlohmann::json j;
    j["type"] = node.typeName();
    j["tag"] = node.getTag();
    j["z"] = node.getLocalZOrder();
    Size size = node.getContentSize();
    Vec2 anchor = node.getAnchorPoint();
    // The reported position is that of the anchor point: a node of 100 by 40 with anchor (0.5,
    // 0.5) converts its local point (50, 20).
    Vec2 world = node.convertToWorldSpace({anchor.x * size.width, anchor.y * size.height});
    j["x"] = tidy(world.x);
    j["y"] = tidy(world.y);
    j["localX"] = tidy(node.getPositionX());
    j["localY"] = tidy(node.getPositionY());
    j["scaleX"] = tidy(node.getScaleX());
    j["scaleY"] = tidy(node.getScaleY());
    j["rotation"] = tidy(node.getRotation());
    j["opacity"] = node.getOpacity();
    j["visible"] = node.isVisible();
    j["width"] = tidy(size.width);
    j["height"] = tidy(size.height);
    // Runs after the common members are set, so a node type may override them here, but "children"
    // is written afterwards and wins.
    node.dumpExtra(j);
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& child : node.getChildren())
        if (child) kids.push_back(dumpNode(*child));
    j["children"] = std::move(kids);
    return j;
}

nlohmann::json dumpState() {
    Director& d = Director::instance();
    nlohmann::json out;
    out["time"] = d.getTime();
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& s : d.getSceneStack())
        if (s) scenes.push_back(s->sceneName());
    out["scenes"] = std::move(scenes);
    ScenePtr running = d.getRunningScene();
    // With an empty scene stack the member is still present, as null.
    out["tree"] = running ? dumpNode(*running) : nlohmann::json(nullptr);
    for (const auto& [name, section] : sections()) {
        try {
            out[name] = section();
        } catch (const std::exception& e) {
            // One broken section must not cost the rest of the dump.
            out[name] = {{"error", e.what()}};
        }
    }
    return out;
}

std::string writeDump(const std::string& path) {
    std::string text;
    try {
        // Labels can hold bytes that are not valid UTF-8. The replace handler substitutes U+FFFD
        // for them, where the strict default would throw and lose the whole dump.
        text = dumpState().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        return std::string("cannot build the dump: ") + e.what();
    }
    if (!FileUtils::instance().writeFileAtomic(path, text)) return "cannot write the file";
    return {};
}

namespace {

// A window: read the design area back from the window's back buffer and
// scale it to the design size, so that screenshots look the same at any
// window size.
std::string screenshotFromWindow(Renderer& r, const std::string& path) {
    // Design y grows upward while pixel y grows downward, so the top left corner is (0,
    // kDesignHeight) and the bottom right one is (kDesignWidth, 0).
    Vec2 topLeft = r.designToPixels({0.f, kDesignHeight});
    Vec2 bottomRight = r.designToPixels({kDesignWidth, 0.f});
    SDL_Rect area{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                  static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                  static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
    if (area.w <= 0 || area.h <= 0) return "the window has no drawing area";
    SDL_Surface* grab = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kDesignWidth),
                                                      static_cast<int>(kDesignHeight), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    // Stays empty on success. Failures fall through to the end instead of returning, so both
    // surfaces are freed on each path.
    std::string why;
    if (!grab || !out) {
        why = std::string("out of memory: ") + SDL_GetError();
    } else if (SDL_RenderReadPixels(r.sdl(), &area, SDL_PIXELFORMAT_RGBA32, grab->pixels, grab->pitch) != 0) {
        why = std::string("cannot read the window: ") + SDL_GetError();
    } else {
        // With blending off, the scaled copy takes colour and alpha as they are instead of mixing
        // them with the empty target.
        SDL_SetSurfaceBlendMode(grab, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(grab, nullptr, out, nullptr) != 0)
            why = std::string("cannot scale: ") + SDL_GetError();
        else if (IMG_SavePNG(out, path.c_str()) != 0)
            why = std::string("cannot save: ") + IMG_GetError();
    }
    if (grab) SDL_FreeSurface(grab);
    if (out) SDL_FreeSurface(out);
    return why;
}

}  // namespace

std::string saveScreenshot(const std::string& path) {
    Renderer* r = currentRenderer();
    if (!r) return "no renderer";
    // The scene is drawn afresh, so the picture shows the state at this call, and the back buffer
    // is read before anything presents it.
    r->beginFrame();
    Director::instance().drawScene(*r);
    r->flush();
    // A renderer over a surface has no window: its output is the picture itself.
    if (!r->window()) {
        if (!r->savePng(path)) return "cannot save the picture";
        return {};
    }
    return screenshotFromWindow(*r, path);
}

}  // namespace engine
