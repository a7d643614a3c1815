#pragma once
#include "engine/render/ResourceStamp.h"
#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {


enum class TextureWrap { Repeat, Clamp };
// Linear blends within the nearest mip level; Trilinear also between levels, for fine repeating
// detail seen at a slant (crowds, stripes) where Linear shows bands.
enum class TextureFilter { Nearest, Linear, Trilinear };

// An RGBA8 image kept in memory; backends upload it on first use and again after MarkChanged().
// Rows run from the top of the image down, as PNG files store them; v = 0 is the top row.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, const glm::u8vec4& fill = glm::u8vec4(255));

    std::string name;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = true;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() { return pixels_; }

    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::u8vec4& c);
    void Fill(const glm::u8vec4& c);
    void FillRect(int x, int y, int w, int h, const glm::u8vec4& c);

    // See ResourceStamp: new on creation, copy and every MarkChanged().
    uint64_t Version() const { return version_.value(); }
    void MarkChanged() { version_.Renew(); }

    // Loads a PNG (or any format stb_image reads). A missing or broken file logs an error and
    // returns a magenta-and-black checker so the mistake is visible but nothing crashes.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    // A small magenta checker used wherever an image could not be had.
    static std::shared_ptr<Texture> Missing();
    static std::shared_ptr<Texture> White();

    // Writes tightly packed RGBA rows (top row first) as a PNG. Returns false with an error line.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    bool WritePng(const std::string& path) const { return WritePng(path, width_, height_, pixels_); }

    // Drawn into by the device (a RenderTexture) rather than filled from memory: it has a size
    // but no pixels here, and a backend samples what was last drawn into it.
    bool IsRenderTarget() const { return renderTarget_; }

protected:
    struct RenderTargetTag {};
    Texture(RenderTargetTag, int width, int height);

private:
    bool renderTarget_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    ResourceStamp version_;
};

} // namespace engine
