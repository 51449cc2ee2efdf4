// Haptic pulses. One global switch (the player's haptics setting) silences
// them all. The phone backend is installed by the platform; the counts are
// kept either way so tests can see what the player would have felt.
#pragma once

#include <functional>

namespace engine {

enum class HapticKind { Light, Medium, Heavy };

class Haptics {
public:
    static void Light() { Pulse(HapticKind::Light); }
    static void Medium() { Pulse(HapticKind::Medium); }
    static void Heavy() { Pulse(HapticKind::Heavy); }
    static void Pulse(HapticKind kind);

    static void SetEnabled(bool enabled);
    static bool Enabled();

    // The device that buzzes (none on desktop and headless).
    static void SetBackend(std::function<void(HapticKind)> backend);
    // Pulses given (while enabled) since the last reset.
    static int Count(HapticKind kind);
    static int Total();
    static void ResetCounts();
};

}  // namespace engine
