/*
 * Turns analytics events into JSON lines and appends them to a file, normally on a background
 * thread. An event is formatted on the calling thread and queued in the shared state; the writer
 * loop takes the whole queue as one batch and appends it without holding the lock. Two running
 * totals, lines queued and lines dealt with, let Flush know when nothing is outstanding. The
 * writer never logs: it leaves an error text in the shared state, which the calling thread picks
 * up at the next event, Flush or destruction. ReadLines reads such a file back and skips damaged
 * lines.
 */
#include "engine/services/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/storage/DataFolder.h"

namespace engine {

AnalyticsFile::AnalyticsFile() : AnalyticsFile(DataFolder::FullPath(kFileName)) {}

AnalyticsFile::AnalyticsFile(std::filesystem::path file) : _shared(std::make_shared<Shared>()) {
    _shared->path = std::move(file);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without worker threads appends each line on the main thread; a
    // thread started there would throw, and the web build cannot catch it.
    return;
#endif
    try {
        // The thread captures the shared state and not `this`, so it may outlive the object when
        // the destructor has to detach it.
        _writer = std::thread([shared = _shared] { WriterLoop(shared); });
        // Set only once the thread exists; if its start throws, this stays false and Enqueue
        // appends directly.
        _threaded = true;
    } catch (const std::system_error& e) {
        Log::Warn(Format("Analytics writes {0} without a writer thread: {1}", {path().string(), e.what()}));
    }
}

AnalyticsFile::~AnalyticsFile() {
    if (_threaded) {
        Shared& s = *_shared;
        std::unique_lock<std::mutex> lk(s.mutex);
        // Changed under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        s.stopping = true;
        s.wake.notify_one();
        bool done = s.idle.wait_for(lk, std::chrono::duration<double>(kExitWaitSeconds), [&] { return s.finished; });
        // Includes a batch the writer has taken but not finished, since doneCount moves only after
        // the append.
        uint64_t left = s.queuedCount - s.doneCount;
        // Must be released here: a detached writer still needs the mutex, and ReportFailure below
        // locks it again.
        lk.unlock();
        if (done) {
            _writer.join();
        } else {
            // Destroying a std::thread that is still joinable would terminate the process, so a
            // stuck writer is let go.
            _writer.detach();
            Log::Warn(Format("Analytics: {0} did not take the last {1} events within {2} s; they are dropped",
                             {path().string(), std::to_string(left), JsonSeconds(kExitWaitSeconds)}));
        }
    }
    // Comes after the join, so an error from the writer's last batch is still logged.
    ReportFailure();
}

void AnalyticsFile::DesignEvent(std::string_view eventId) { Enqueue(DesignLine(Time::time, eventId)); }

void AnalyticsFile::ProgressionEvent(ProgressionStatus status, std::string_view stage) {
    Enqueue(ProgressionLine(Time::time, status, stage));
}

void AnalyticsFile::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    Enqueue(AdLine(Time::time, action, type, network, placement));
}

bool AnalyticsFile::Flush(double maxSeconds) {
    bool done = true;
    if (_threaded) {
        Shared& s = *_shared;
        std::unique_lock<std::mutex> lk(s.mutex);
        // Compares totals because an empty queue proves nothing: the writer clears it before the
        // batch is written. With 10 queued and 7 done, three lines are still in flight.
        done = s.idle.wait_for(lk, std::chrono::duration<double>(maxSeconds),
                               [&] { return s.doneCount == s.queuedCount; });
    }
    ReportFailure();
    // True means nothing is outstanding, not that every write succeeded: failed batches count as
    // done, and without a thread the result is always true.
    return done;
}

int64_t AnalyticsFile::droppedLines() const {
    std::lock_guard<std::mutex> lk(_shared->mutex);
    return _shared->dropped;
}

void AnalyticsFile::Enqueue(std::string line) {
    line.push_back('\n');
    Shared& s = *_shared;
    bool firstDrop = false;
    if (_threaded) {
        {
            std::lock_guard<std::mutex> lk(s.mutex);
            // The limit covers waiting lines only; a batch being written has already left the
            // queue.
            if (s.queue.size() >= kMaxQueuedLines) {
                // True for the first drop in this object's lifetime only, so the warning below
                // appears once however many lines follow.
                firstDrop = s.dropped++ == 0;
            } else {
                s.queue.push_back(std::move(line));
                ++s.queuedCount;
            }
        }
        s.wake.notify_one();
    } else {
        std::string reason;
        bool ok = Append(s.path, line, reason);
        // The same once-per-spell rule as in WriterLoop: only the change from working to failing
        // leaves a message.
        if (!ok && !s.failing) s.pendingError = Format("Failed to append to {0}: {1}", {s.path.string(), reason});
        s.failing = !ok;
    }
    // Logged after the lock is released, so the writer is not held up by the log.
    if (firstDrop)
        Log::Warn(
            Format("Analytics events are coming faster than {0} can take them; dropping some", {s.path.string()}));
    ReportFailure();
}

void AnalyticsFile::WriterLoop(const std::shared_ptr<Shared>& shared) {
    Shared& s = *shared;
    std::unique_lock<std::mutex> lk(s.mutex);
    for (;;) {
        s.wake.wait(lk, [&] { return s.stopping || !s.queue.empty(); });
        // Stopping alone does not end the loop; lines still queued are written first.
        if (s.queue.empty()) break;  // stopping, and everything is out
        std::string batch;
        // Taken before the clear, because doneCount must later grow by the number of lines in this
        // batch.
        size_t count = s.queue.size();
        for (auto& line : s.queue) batch += line;
        s.queue.clear();
        // File access happens unlocked, so a slow disk does not block the game in Enqueue.
        lk.unlock();
        std::string reason;
        bool ok = Append(s.path, batch, reason);
        lk.lock();
        // One line per spell of failures: a folder that stays unwritable
        // would otherwise fill the log with one line per event.
        if (!ok && !s.failing) s.pendingError = Format("Failed to append to {0}: {1}", {s.path.string(), reason});
        s.failing = !ok;
        // Counted even when the append failed, because the batch is not retried; otherwise Flush
        // would wait for it until its timeout.
        s.doneCount += count;
        s.idle.notify_all();
    }
    s.finished = true;
    s.idle.notify_all();
}

bool AnalyticsFile::Append(const std::filesystem::path& path, const std::string& text, std::string& reason) {
    if (path.empty()) {
        reason = "no file name";
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
    }
    // Read and write: the last byte tells whether an earlier append was cut
    // short. O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead
    // of waiting for one.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checked on the open descriptor rather than the path, so the answer is about the very file
    // that will be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = "not a regular file";
        return false;
    }
    // Views either `text` or `fresh`; `fresh` is declared outside the if so that it outlives the
    // write loop.
    std::string_view out = text;
    std::string fresh;
    // Starts as a newline, so an empty file or a failed read adds no extra line break.
    char last = '\n';
    // If the file ends in a torn `{"t":12.`, the new text starts with a newline: the fragment
    // becomes a line of its own and the next event stays intact.
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
        fresh.reserve(text.size() + 1);
        fresh.append(1, '\n').append(text);
        out = fresh;
    }
    int err = 0;
    while (!out.empty()) {
        ssize_t n = ::write(fd, out.data(), out.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        // write may take only part of the text; with 100 bytes left and 60 taken, the loop goes on
        // with the last 40.
        out.remove_prefix(static_cast<size_t>(n));
    }
    // Some errors surface only at close, but an earlier write error takes precedence as the
    // reason.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        reason = std::strerror(err);
        return false;
    }
    return true;
}

void AnalyticsFile::ReportFailure() {
    std::string error;
    {
        std::lock_guard<std::mutex> lk(_shared->mutex);
        // The swap empties the shared text, so each failure is logged once, and logging happens
        // outside the lock.
        error.swap(_shared->pendingError);
    }
    if (!error.empty()) Log::Error(error);
}

std::vector<std::string> AnalyticsFile::ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::string text;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return lines;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buf[65536];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            text.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // Only text up to a newline is a line; after it, a torn tail.
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string_view line(text.data() + start, nl - start);
        if (line.empty()) continue;
        // accept rejects torn lines without throwing; the brace test then leaves out valid JSON
        // that is not an object, such as a bare number.
        if (nlohmann::json::accept(line) && line.front() == '{') lines.emplace_back(line);
    }
    return lines;
}

// ---- the lines -----------------------------------------------------------------

std::string AnalyticsFile::DesignLine(double t, std::string_view eventId) {
    return "{\"t\":" + JsonSeconds(t) + ",\"kind\":\"design\",\"event\":" + JsonString(eventId) + "}";
}

std::string AnalyticsFile::ProgressionLine(double t, ProgressionStatus status, std::string_view stage) {
    return "{\"t\":" + JsonSeconds(t) + ",\"kind\":\"progression\",\"status\":" + JsonString(ToString(status)) +
           ",\"stage\":" + JsonString(stage) + "}";
}

std::string AnalyticsFile::AdLine(double t, AdAction action, AdType type, std::string_view network,
                                  std::string_view placement) {
    return "{\"t\":" + JsonSeconds(t) + ",\"kind\":\"ad\",\"action\":" + JsonString(ToString(action)) +
           ",\"adType\":" + JsonString(ToString(type)) + ",\"network\":" + JsonString(network) +
           ",\"placement\":" + JsonString(placement) + "}";
}

std::string AnalyticsFile::JsonSeconds(double t) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(t)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the zero stripping, so 100 goes from "100.000" to "100." and then "100",
    // keeping its own zeros; 1.5 goes from "1.500" to "1.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and is stripped to "-0".
    if (s == "-0" || s.empty()) s = "0";
    return s;
}

std::string AnalyticsFile::JsonString(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out += buf;
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            ++i;
            continue;
        }
        size_t n = engine::Utf8SequenceLength(s, i);
        // Zero marks an invalid sequence. Only one byte is skipped, so decoding resumes at the
        // very next byte and valid text after the damage is kept.
        if (n == 0) {
            out += "\\ufffd";
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace engine
