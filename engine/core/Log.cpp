/*
 * Sends each message to stderr when that is enabled and the level is high enough, then to every
 * sink in the order they were added. The sink list, the id counter and the two stderr settings are
 * statics without a lock, so callers must share one thread. Format stands apart: it builds the
 * text a caller then passes on.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace engine {

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// A function-local static is built on first use, so a sink can be added even during static
// initialization elsewhere.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int g_nextSink = 1;
LogLevel g_stderrLevel = LogLevel::Info;
bool g_stderrEnabled = true;
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (g_stderrEnabled && level >= g_stderrLevel) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    // A sink may remove itself while it runs: walk a copy.
    auto sinks = Sinks();
    // A sink removed by an earlier one still gets this message, as the copy holds it.
    for (auto& s : sinks) s.sink(level, message);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warn(std::string_view message) { Write(LogLevel::Warn, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

int Log::AddSink(Sink sink) {
    int id = g_nextSink++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrLevel(LogLevel level) { g_stderrLevel = level; }
void Log::SetStderrEnabled(bool enabled) { g_stderrEnabled = enabled; }

// An index with no argument stays as text: "{0} of {2}" with "3" and "9" gives "3 of {2}".
std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::vector<const std::string*> list;
    for (auto& a : args) list.push_back(&a);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t n = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (digits && n < list.size()) {
                    out += *list[n];
                    i = close;
                    continue;
                }
            }
        }
        // Only the brace is copied, so a hole further on still counts: "{a{0}" with "x" gives
        // "{ax".
        out += pattern[i];
    }
    return out;
}

}  // namespace engine
