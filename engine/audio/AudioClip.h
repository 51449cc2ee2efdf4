// A sound held in memory: mono float samples (-1..1) at the clip's own sample
// rate. Clips are immutable once made and shared by pointer, so a voice that is
// still playing keeps its clip alive however its source's clip field changes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;      // frames per second of `samples`
    std::vector<float> samples;  // mono

    size_t frames() const { return samples.size(); }
    // Seconds at pitch 1.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(samples.size()) / sampleRate) : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
