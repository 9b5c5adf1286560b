#include "engine/ui/Picture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Never destroyed: pictures held by other statics (a data asset's artwork) are freed at exit,
// after any ordinary static here would be gone, and must still have somewhere to go.
std::vector<unsigned>& Orphans() {
    static auto* textures = new std::vector<unsigned>;
    return *textures;
}
// Files decoded so far, by path: a battle's HUD loads the same portraits on every load, and
// decoding them was most of the load. Never destroyed, as above.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
std::unordered_map<std::string, Decoded>& DecodedFiles() {
    static auto* files = new std::unordered_map<std::string, Decoded>;
    return *files;
}
std::mutex decodedMutex;
}  // namespace

Picture::~Picture() {
    if (texture) Orphans().push_back(texture);
}

std::vector<unsigned> Picture::TakeOrphanedTextures() {
    std::vector<unsigned> out;
    out.swap(Orphans());
    return out;
}

std::shared_ptr<Picture> Picture::Load(const std::string& path) {
    std::lock_guard lock(decodedMutex);
    auto it = DecodedFiles().find(path);
    if (it == DecodedFiles().end()) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
            Log::Error("picture " + path + ": not a regular file");
            return nullptr;
        }
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (!data) {
            Log::Error("picture " + path + ": cannot read PNG (" + stbi_failure_reason() + ")");
            return nullptr;
        }
        Decoded d{w, h, std::vector<std::uint8_t>(data, data + size_t(w) * size_t(h) * 4)};
        stbi_image_free(data);
        it = DecodedFiles().emplace(path, std::move(d)).first;
    }
    return FromPixels(it->second.width, it->second.height, it->second.rgba);
}

std::shared_ptr<Picture> Picture::FromPixels(int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("picture: pixel data does not match " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    std::shared_ptr<Picture> p(new Picture());
    p->width_ = width;
    p->height_ = height;
    p->pixels_ = std::move(rgba);
    return p;
}

}  // namespace engine
