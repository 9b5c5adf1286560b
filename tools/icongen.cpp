// icongen: makes the desktop icons from the Zorbul's own portrait (rendered by portraitgen).
//
//   icongen PORTRAIT_PNG OUT_DIR
//
// Crops the head in its bowl, rounds the corners, and writes OUT_DIR/NxN.png for each size the
// desktop's icon theme asks for. Each size is an area average of the crop, so small icons stay
// crisp instead of aliased. The output is the same on every run.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// The head and the bowl's rim in the 256 px portrait.
constexpr int kCropX = 44, kCropY = 52, kCropSize = 168;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

struct Image {
    int size = 0;
    std::vector<float> rgba;  // premultiplied, 0..1
};

Image Crop(const unsigned char* pixels, int width) {
    Image out{kCropSize, std::vector<float>(size_t(kCropSize) * kCropSize * 4)};
    for (int y = 0; y < kCropSize; ++y)
        for (int x = 0; x < kCropSize; ++x) {
            const unsigned char* p = pixels + ((kCropY + y) * width + kCropX + x) * 4;
            float* q = &out.rgba[(size_t(y) * kCropSize + x) * 4];
            const float a = p[3] / 255.f;
            for (int c = 0; c < 3; ++c)
                q[c] = p[c] / 255.f * a;
            q[3] = a;
        }
    return out;
}

// Area average of the source onto a size x size grid, with the corners rounded off.
std::vector<unsigned char> Shrink(const Image& src, int size) {
    std::vector<unsigned char> out(size_t(size) * size * 4);
    const double scale = double(src.size) / size;
    const double radius = size * 0.22;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
            for (int sy = int(y0); sy < std::min(src.size, int(std::ceil(y1))); ++sy)
                for (int sx = int(x0); sx < std::min(src.size, int(std::ceil(x1))); ++sx) {
                    const double w = (std::min(x1, sx + 1.0) - std::max(x0, double(sx))) *
                                     (std::min(y1, sy + 1.0) - std::max(y0, double(sy)));
                    const float* p = &src.rgba[(size_t(sy) * src.size + sx) * 4];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c] * w;
                    weight += w;
                }
            // Rounded corners: coverage of the pixel centre against a corner circle.
            const double cx = std::clamp(x + 0.5, radius, size - radius);
            const double cy = std::clamp(y + 0.5, radius, size - radius);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            const double a = sum[3] / weight * cover;
            unsigned char* q = &out[(size_t(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<unsigned char>(
                    std::lround(a > 0 ? std::clamp(sum[c] / sum[3], 0.0, 1.0) * 255 : 0));
            q[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen PORTRAIT_PNG OUT_DIR\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 4);
    if (!pixels || w < kCropX + kCropSize || h < kCropY + kCropSize) {
        std::fprintf(stderr, "icongen: %s is not a 256 px portrait\n", argv[1]);
        return 1;
    }
    const Image crop = Crop(pixels, w);
    stbi_image_free(pixels);
    std::filesystem::create_directories(argv[2]);
    for (int size : kSizes) {
        const std::vector<unsigned char> icon = Shrink(crop, size);
        const std::string file =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!stbi_write_png(file.c_str(), size, size, 4, icon.data(), size * 4)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
