#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture loaded from a PNG (or made from pixels) for Image. The pixels stay on the CPU
// so layout and tests work headless; the overlay uploads them to a texture on first draw.
class Picture {
public:
    // Returns nullptr and logs an error naming the file when it cannot be read. A file is
    // decoded once per run: loading it again copies the pixels into a new picture (with a
    // texture of its own), so a file changed on disk meanwhile is not seen.
    static std::shared_ptr<Picture> Load(const std::string& path);
    static std::shared_ptr<Picture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba);

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // GL texture name, made by the overlay; 0 until then.
    unsigned texture = 0;
    // Textures of pictures freed since the last call; the overlay deletes them in its context.
    static std::vector<unsigned> TakeOrphanedTextures();

private:
    Picture() = default;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
