/*
 * Registers a callback for the "assets" dump section; the requested pictures, requested sprite
 * frames and missing assets are collected when the callback runs, not when it is registered.
 */
#include "engine/AssetDump.h"

#include "engine/Automation.h"
#include "engine/Platform.h"
#include "engine/Texture.h"

namespace engine {

void registerAssetDump() {
    registerDumpSection("assets", [] {
        nlohmann::json missing = nlohmann::json::array();
        for (const auto& [kind, name] : missingAssets()) missing.push_back({{"kind", kind}, {"name", name}});
        return nlohmann::json{{"pictures", TextureCache::instance().requested()},
                              {"frames", SpriteFrameCache::instance().requested()},
                              {"missing", missing}};
    });
}

}  // namespace engine
