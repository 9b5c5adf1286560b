#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGBA pixels as a PNG file. Every write and the close are checked: a file cut
// short (a full disk) is removed and reported, never left behind as if it were a picture.
class PngFile {
public:
    // `rgba` holds width * height * 4 bytes, top row first. False, with one error line naming
    // the file and why, when it could not be written whole.
    static bool Write(const std::string& path, int width, int height,
                      const std::vector<unsigned char>& rgba);
};

}  // namespace engine
