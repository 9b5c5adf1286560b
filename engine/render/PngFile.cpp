/*
 * Encodes the pixels to PNG in memory, then writes those bytes to disk in one go, so an encoding
 * failure never touches an existing file. Success needs the write, the flush and the close all to
 * succeed.
 */
#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool PngFile::Write(const std::string& path, int width, int height,
                    const std::vector<unsigned char>& rgba) {
    // Widened to size_t before multiplying, so large dimensions do not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("screenshot: no picture to write to " + path);
        return false;
    }
    // Encoded in memory first: stb's own file writer ignores what fwrite and fclose say.
    std::vector<unsigned char> png;
    const auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        // Appends, since stb may deliver the output in several pieces.
        static_cast<std::vector<unsigned char>*>(out)->insert(
            static_cast<std::vector<unsigned char>*>(out)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) ||
        png.empty()) {
        Log::Error("screenshot: cannot encode " + path);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("screenshot: cannot write " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The call stands left of `&&` so it runs even after a failed write, as does fclose below,
    // which must release the handle.
    ok = std::fflush(f) == 0 && ok;
    // Saved before fclose can overwrite it.
    const int err = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        Log::Error("screenshot: cannot write " + path + " (" + std::strerror(err ? err : errno) +
                   "); the partial file is removed");
        // Only a file of our own making goes (never a device such as /dev/full).
        std::error_code ec;
        // The error_code overloads keep a failed cleanup from throwing.
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace engine
