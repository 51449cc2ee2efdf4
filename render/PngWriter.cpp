#include "render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace render {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        engine::Log::Error(engine::Format("[render] no picture to write to {0}", {path}));
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        engine::Log::Error(engine::Format("[render] cannot write {0}", {path}));
        return false;
    }
    return true;
}

}  // namespace render
