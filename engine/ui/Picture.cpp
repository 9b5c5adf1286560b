#include "engine/ui/Picture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace engine {

namespace {
// Never destroyed: pictures held by other statics (a data asset's artwork) are freed at exit,
// after any ordinary static here would be gone, and must still have somewhere to go.
std::vector<unsigned>& Orphans() {
    static auto* textures = new std::vector<unsigned>;
    return *textures;
}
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
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("picture " + path + ": cannot read PNG (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return FromPixels(w, h, std::move(rgba));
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
