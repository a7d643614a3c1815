/*
 * Holds RGBA8 images in memory, rows from the top down, and moves them to and from image files
 * through stb_image. Fill and FillRect end in SetPixel, which drops writes outside the image. None
 * of these writes renews the version, so code that edits a texture already uploaded has to call
 * MarkChanged() itself.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fmt/format.h>

namespace engine {

// Sizes below 1 become 1. The buffer is sized from the clamped members, which works because width_
// and height_ are declared before pixels_.
Texture::Texture(int width, int height, const glm::u8vec4& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
    Fill(fill);
}

Texture::Texture(RenderTargetTag, int width, int height)
    : renderTarget_(true), width_(std::max(1, width)), height_(std::max(1, height)) {}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, const glm::u8vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Texture::Fill(const glm::u8vec4& c) { FillRect(0, 0, width_, height_, c); }

// Clips to the image first, so parts over an edge are cut off and a zero or negative size draws
// nothing.
void Texture::FillRect(int x, int y, int w, int h, const glm::u8vec4& c) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) SetPixel(xx, yy, c);
}

std::shared_ptr<Texture> Texture::Missing() {
    auto t = std::make_shared<Texture>(8, 8);
    t->name = "missing";
    t->filter = TextureFilter::Nearest;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, ((x / 2 + y / 2) & 1) ? glm::u8vec4(255, 0, 255, 255) : glm::u8vec4(0, 0, 0, 255));
    return t;
}

// One shared texture, built on the first call; a change to it shows for every holder.
std::shared_ptr<Texture> Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->name = "white";
        t->mipmaps = false;
        return t;
    }();
    return white;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error(fmt::format("Texture: cannot load '{}': {}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        auto t = Missing();
        t->name = path;
        return t;
    }
    auto t = std::make_shared<Texture>(w, h);
    t->name = path;
    // Asking stb_image for 4 channels makes the data w * h * 4 bytes whatever the file holds,
    // matching the new buffer.
    std::memcpy(t->pixels_.data(), data, static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return t;
}

bool Texture::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Two negative sizes would multiply to a positive count, so the signs are tested apart from
    // the buffer's length. A render target fails here, as its buffer is empty.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error(fmt::format("Texture: cannot write '{}': bad image {}x{}", path, width, height));
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error(fmt::format("Texture: cannot write '{}'", path));
        return false;
    }
    return true;
}

} // namespace engine
