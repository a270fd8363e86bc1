/*
 * Shows one picture, either a whole texture or a named frame of a sheet, and draws it whole or cut
 * to a rectangle. The setters copy the texture, source rectangle, turn flag and size into the
 * sprite, so drawing needs no cache lookup. pictureRect places the picture inside the content box,
 * and both draw and drawPart start from it. Setting a null frame or texture changes nothing, and a
 * sprite without a texture draws nothing.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Renderer.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    // A known frame name wins over a file of the same name. It is tested first because
    // getSpriteFrame would record and log a miss for a plain file name.
    if (SpriteFrameCache::instance().hasSpriteFrame(file)) {
        s->setSpriteFrame(SpriteFrameCache::instance().getSpriteFrame(file));
    } else {
        s->setTexture(file);
    }
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(frameName);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& tex) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(tex);
    return s;
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame) return;  // keeps what it shows; the caller's lookup logged the miss
    frame_ = frame;
    texture_ = frame->texture;
    texRect_ = frame->rect;
    rotated_ = frame->rotated;
    frameName_ = frame->name;
    // Each setter clears the other's name, so dumpExtra reports the source set last and never
    // both.
    fileName_.clear();
    // The untrimmed size, so trimming does not change the layout: a 60x40 picture cut from a
    // 100x80 original still gives a 100x80 content box.
    setContentSize(frame->originalSize);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrame(frameName));
}

void Sprite::setTexture(const TexturePtr& tex) {
    if (!tex) return;
    // Otherwise pictureRect would go on applying the old frame's trim offset.
    frame_.reset();
    texture_ = tex;
    texRect_ = Rect{0.f, 0.f, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    rotated_ = false;
    frameName_.clear();
    fileName_ = tex->path();
    setContentSize({texRect_.size.width, texRect_.size.height});
}

// Decoded when first drawn: a screen builds popups it has not opened yet.
void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().getLazy(file)); }

// Content 100x80, picture 60x40 and offset (5, -3) give the origin (20 + 5, 20 - 3) = (25, 17);
// with flipX_ it is (15, 17).
Rect Sprite::pictureRect() const {
    const Size content = getContentSize();
    const float w = texRect_.size.width, h = texRect_.size.height;
    Vec2 offset = frame_ ? frame_->offset : Vec2{};
    // A trimmed picture sits centred in its original size, moved by the offset
    // (y up); a flip mirrors the offset with the picture.
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    return Rect{(content.width - w) * 0.5f + offset.x, (content.height - h) * 0.5f + offset.y, w, h};
}

void Sprite::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (!texture_) return;
    renderer.drawTexture(*texture_, texRect_, rotated_, pictureRect(), world, getColor(), opacity, flipX_,
                         flipY_);
}

void Sprite::drawPart(Renderer& renderer, const Affine& world, float opacity, const Rect& clip,
                      Color3 tint) const {
    if (!texture_) return;
    const Rect pic = pictureRect();
    const float x0 = std::max(pic.minX(), clip.minX()), x1 = std::min(pic.maxX(), clip.maxX());
    const float y0 = std::max(pic.minY(), clip.minY()), y1 = std::min(pic.maxY(), clip.maxY());
    // Parts that merely touch have no area and are dropped; the size test also guards the
    // divisions below.
    if (x1 <= x0 || y1 <= y0 || pic.size.width <= 0.f || pic.size.height <= 0.f) return;

    // The visible part in the upright picture's pixels (u right, v down).
    const float w = texRect_.size.width, h = texRect_.size.height;
    const float sx = w / pic.size.width, sy = h / pic.size.height;
    float u0 = (x0 - pic.minX()) * sx, u1 = (x1 - pic.minX()) * sx;
    // World y runs up and v runs down, so the top edge y1 gives the smaller v0.
    float v0 = (pic.maxY() - y1) * sy, v1 = (pic.maxY() - y0) * sy;
    // Under a flip the left edge shows the source's right side, so the range is mirrored: w = 10
    // with u 2..5 becomes 5..8. The renderer still gets the flags and mirrors the pixels within
    // that range.
    if (flipX_) {
        const float a = w - u1, b = w - u0;
        u0 = a;
        u1 = b;
    }
    if (flipY_) {
        const float a = h - v1, b = h - v0;
        v0 = a;
        v1 = b;
    }
    Rect src;
    if (!rotated_) {
        src = Rect{texRect_.origin.x + u0, texRect_.origin.y + v0, u1 - u0, v1 - v0};
    } else {
        // Turned clockwise in the sheet: picture (u, v) sits at (h - v, u).
        src = Rect{texRect_.origin.x + (h - v1), texRect_.origin.y + u0, u1 - u0, v1 - v0};
    }
    renderer.drawTexture(*texture_, src, rotated_, Rect{x0, y0, x1 - x0, y1 - y0}, world, tint, opacity, flipX_,
                         flipY_);
}

void Sprite::dumpExtra(nlohmann::json& out) const {
    if (!frameName_.empty()) out["frame"] = frameName_;
    if (!fileName_.empty()) out["file"] = fileName_;
    if (flipX_) out["flipX"] = true;
    if (flipY_) out["flipY"] = true;
}

std::shared_ptr<SpriteBatchNode> SpriteBatchNode::create(const std::string& textureFile, int capacity) {
    auto n = std::make_shared<SpriteBatchNode>();
    n->file_ = textureFile;
    n->capacity_ = capacity > 0 ? capacity : 29;
    // Uses get, not getLazy: a picture that is not cached yet is decoded here. A miss leaves
    // texture_ null.
    n->texture_ = TextureCache::instance().get(textureFile);
    return n;
}

void SpriteBatchNode::dumpExtra(nlohmann::json& out) const {
    out["file"] = file_;
    out["capacity"] = capacity_;
}

}  // namespace engine
