// Writes a picture to a PNG file (screenshots). The one place that builds the
// PNG encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

class PngWriter {
public:
    // RGBA rows, top row first. Logs the path and returns false on failure.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace render
