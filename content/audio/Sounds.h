// Every sound of the game, synthesized by our own code the first time one is
// asked for (all of them at once, a few milliseconds) and kept by name for the
// rest of the run. Clips are mono, 44.1 kHz (footsteps are labelled faster for
// the joystick's low pitch); one-shots start and end in silence, loops wrap
// without a seam, vacuum_start runs on into vacuum_loop sample for sample.
// Each clip is brought to the loudness of its kind (clicks, feedback,
// rewards, machines, steps, ambience), not to a peak.
//
// Names: coin, button, upgrade, close, popup, special, unloading (loop),
// store_items, special_trash, trash, area_found, unlock_counter (loop), unlock,
// footstep_0..footstep_3, vacuum_start, vacuum_loop (loop), vacuum_stop,
// flies (loop), coin_burst, coin_land, shredder.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class Sounds {
public:
    // Builds every clip once; later calls return at once.
    static void MakeAll();
    // The clip of that name; null, with one log line, for a name not listed above.
    static engine::AudioClipPtr Get(std::string_view name);
    static bool IsLoop(std::string_view name);
    static const std::vector<std::string_view>& Names();
    // The four footstep variants in the order the joystick steps through them.
    // They are made for the joystick's low pitch (about 0.2): at pitch 1 they
    // are five times too fast.
    static std::vector<engine::AudioClipPtr> Footsteps();
    // Loudness in LUFS of the sounding part of `samples` (weighted as
    // broadcast loudness is, over 50 ms blocks within 20 dB of the loudest).
    static float Loudness(const std::vector<float>& samples, double rate);
};

}  // namespace content
