/*
 * Counts pulses by kind and forwards them to an installable backend, both behind one process-wide
 * switch that starts on.
 */
#include "engine/services/Haptics.h"

namespace engine {

namespace {
bool g_enabled = true;
// Indexed by the value of HapticKind, so a further kind needs a larger array and changes to Total
// and ResetCounts.
int g_counts[3] = {0, 0, 0};
std::function<void(HapticKind)>& Backend() {
    static std::function<void(HapticKind)> b;
    return b;
}
}  // namespace

void Haptics::Pulse(HapticKind kind) {
    if (!g_enabled) return;
    ++g_counts[static_cast<int>(kind)];
    if (Backend()) Backend()(kind);
}

void Haptics::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Haptics::Enabled() { return g_enabled; }
void Haptics::SetBackend(std::function<void(HapticKind)> backend) { Backend() = std::move(backend); }
int Haptics::Count(HapticKind kind) { return g_counts[static_cast<int>(kind)]; }
int Haptics::Total() { return g_counts[0] + g_counts[1] + g_counts[2]; }
void Haptics::ResetCounts() { g_counts[0] = g_counts[1] = g_counts[2] = 0; }

}  // namespace engine
