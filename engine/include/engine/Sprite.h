#pragma once
// Pictures on screen. A Sprite's anchor is its centre by default and its
// content size is the picture's size in design units (1 pixel = 1 unit).
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    // An empty sprite: draws nothing until given a frame or texture.
    static std::shared_ptr<Sprite> create();
    // From a picture file (resolved by FileUtils). Missing: an empty sprite, logged once.
    static std::shared_ptr<Sprite> create(const std::string& file);
    // From a sprite-frame name in the frame cache. Missing: an empty sprite, logged once.
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(const SpriteFramePtr& frame);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& tex);
    const char* typeName() const override { return "Sprite"; }

    void setSpriteFrame(const SpriteFramePtr& frame);
    void setSpriteFrame(const std::string& frameName);
    void setTexture(const TexturePtr& tex);  // whole texture
    void setTexture(const std::string& file);
    SpriteFramePtr getSpriteFrame() const { return frame_; }
    TexturePtr getTexture() const { return texture_; }
    // The frame name or file the sprite shows ("" when empty).
    const std::string& getFrameName() const { return frameName_; }
    const std::string& getFileName() const { return fileName_; }
    bool isFrameDisplayed(const SpriteFramePtr& frame) const { return frame_ == frame; }

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    void dumpExtra(nlohmann::json& out) const override;
    // Draws only the part of the picture inside localClip (node-local, y up),
    // with the given tint; used by ProgressTimer.
    void drawPart(Renderer& renderer, const Affine& world, float opacity, const Rect& localClip,
                  Color3 tint) const;

protected:
    // Where the (possibly trimmed) picture sits in node-local space.
    Rect pictureRect() const;
    SpriteFramePtr frame_;
    TexturePtr texture_;
    Rect texRect_;  // pixels, y down
    bool rotated_ = false;
    std::string frameName_;
    std::string fileName_;
    bool flipX_ = false, flipY_ = false;
};
using SpritePtr = std::shared_ptr<Sprite>;

// A parent for many sprites from one sheet. With SDL_Renderer every sprite is
// its own draw call anyway; the node keeps the capacity and the texture so that
// callers can group sprites as they would on a batching renderer.
class SpriteBatchNode : public Node {
public:
    static std::shared_ptr<SpriteBatchNode> create(const std::string& textureFile, int capacity = 29);
    const char* typeName() const override { return "SpriteBatchNode"; }
    int getCapacity() const { return capacity_; }
    TexturePtr getTexture() const { return texture_; }
    void dumpExtra(nlohmann::json& out) const override;

private:
    TexturePtr texture_;
    std::string file_;
    int capacity_ = 29;
};
using SpriteBatchNodePtr = std::shared_ptr<SpriteBatchNode>;

}  // namespace engine
