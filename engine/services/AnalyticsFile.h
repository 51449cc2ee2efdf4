// The analytics service of the shipped game: every event becomes one JSON line
// appended to "analytics.jsonl" in the data folder, stamped with the game time
// (engine::Time::time) at which it was sent:
//   {"t":12.5,"kind":"design","event":"GameLaunched"}
//   {"t":12.5,"kind":"progression","status":"start","stage":"2m"}
//   {"t":12.5,"kind":"ad","action":"show","adType":"banner","network":"VORN","placement":"DEFAULT"}
//
// Sending only queues the line (main thread, no file access); a writer thread
// appends whatever is queued in one go. The queue is bounded: while the disk
// cannot keep up, or writing fails, newer lines beyond kMaxQueuedLines are
// dropped. A failed write logs one line (on the main thread, at the next event
// or Flush) and the service keeps going; nothing throws to the game. Without
// threads (a platform that cannot start one) each event is appended at once.
// Destruction writes out everything still queued, waiting at most
// kExitWaitSeconds: a disk that hangs must not hang the game's exit.
//
// Each line is whole or absent for a reader: only a regular file is opened,
// never blocking (a FIFO in its place is refused), and when the file does not
// end in a newline (an append cut short by a full disk, in this run or an
// earlier one) the next append starts a fresh line. ReadLines skips the torn
// line such a cut leaves.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class AnalyticsFile : public AnalyticsService {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr size_t kMaxQueuedLines = 4096;

    // The file's place is fixed here, from the data folder in use now.
    AnalyticsFile();
    explicit AnalyticsFile(std::filesystem::path file);
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void DesignEvent(std::string_view eventId) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view stage) override;
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) override;

    static constexpr double kExitWaitSeconds = 2.0;

    // Blocks until every line queued so far has been written (or has failed),
    // at most `maxSeconds`; reports a failure that happened meanwhile. True
    // when everything is out. For exit paths and tests.
    bool Flush(double maxSeconds = kExitWaitSeconds);

    // The whole lines of an analytics file, each one JSON object; a torn or
    // damaged line is skipped.
    static std::vector<std::string> ReadLines(const std::filesystem::path& file);

    const std::filesystem::path& path() const { return _shared->path; }
    int64_t droppedLines() const;

    // The lines as written, without the newline. `t` in game seconds.
    static std::string DesignLine(double t, std::string_view eventId);
    static std::string ProgressionLine(double t, ProgressionStatus status, std::string_view stage);
    static std::string AdLine(double t, AdAction action, AdType type, std::string_view network,
                              std::string_view placement);
    // A JSON string literal with its quotes. Invalid UTF-8 becomes U+FFFD so
    // that every line stays readable JSON.
    static std::string JsonString(std::string_view s);
    // Seconds with at most three decimals and no trailing zeros ("0", "1.5").
    static std::string JsonSeconds(double t);

private:
    // Everything the writer thread touches. The thread holds its own share, so
    // a writer stuck in the kernel at exit can be let go without it reading
    // freed memory.
    struct Shared {
        std::filesystem::path path;
        std::mutex mutex;
        std::condition_variable wake;  // the writer: lines queued or stopping
        std::condition_variable idle;  // Flush: the writer finished a batch
        std::deque<std::string> queue;
        uint64_t queuedCount = 0;  // lines ever queued
        uint64_t doneCount = 0;    // lines ever written or given up on
        int64_t dropped = 0;
        bool stopping = false;
        bool finished = false;     // the writer has left its loop
        bool failing = false;      // the last write failed; logged once per failing spell
        std::string pendingError;  // a failure the main thread has not logged yet
    };

    void Enqueue(std::string line);
    static void WriterLoop(const std::shared_ptr<Shared>& shared);
    // Appends the lines to the file; false with the reason on failure.
    static bool Append(const std::filesystem::path& path, const std::string& text, std::string& reason);
    void ReportFailure();

    std::shared_ptr<Shared> _shared;
    std::thread _writer;
    bool _threaded = false;
};

}  // namespace engine
