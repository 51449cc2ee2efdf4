// The engine's log: one line per message on stderr, with its level in front
// ("[info] ...", "[warn] ...", "[error] ..."). Tests and the debug console add
// a sink to see the same lines. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warn, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Extra receiver of every line (the debug console, a test). Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not written to stderr (sinks still get them).
    static void SetStderrLevel(LogLevel level);
    // Silence stderr entirely (tests that provoke errors on purpose).
    static void SetStderrEnabled(bool enabled);

    static const char* LevelName(LogLevel level);
};

// Replaces each "{0}", "{1}", ... in `pattern` with the matching argument.
// The game's log texts are written with these numbered holes.
std::string Format(std::string_view pattern, std::initializer_list<std::string> args);

}  // namespace engine
