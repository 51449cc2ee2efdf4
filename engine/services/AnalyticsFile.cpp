#include "engine/services/AnalyticsFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"

namespace engine {

AnalyticsFile::AnalyticsFile() : AnalyticsFile(DataFolder::FullPath(kFileName)) {}

AnalyticsFile::AnalyticsFile(std::filesystem::path file) : _path(std::move(file)) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without worker threads appends each line on the main thread; a
    // thread started there would throw, and the web build cannot catch it.
    return;
#endif
    try {
        _writer = std::thread([this] { WriterLoop(); });
        _threaded = true;
    } catch (const std::system_error& e) {
        Log::Warn(Format("Analytics writes {0} without a writer thread: {1}", {_path.string(), e.what()}));
    }
}

AnalyticsFile::~AnalyticsFile() {
    if (_threaded) {
        {
            std::lock_guard<std::mutex> lk(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _writer.join();
    }
    ReportFailure();
}

void AnalyticsFile::DesignEvent(std::string_view eventId) { Enqueue(DesignLine(Time::time, eventId)); }

void AnalyticsFile::ProgressionEvent(ProgressionStatus status, std::string_view stage) {
    Enqueue(ProgressionLine(Time::time, status, stage));
}

void AnalyticsFile::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    Enqueue(AdLine(Time::time, action, type, network, placement));
}

void AnalyticsFile::Flush() {
    if (_threaded) {
        std::unique_lock<std::mutex> lk(_mutex);
        _idle.wait(lk, [this] { return _doneCount == _queuedCount; });
    }
    ReportFailure();
}

int64_t AnalyticsFile::droppedLines() const {
    std::lock_guard<std::mutex> lk(_mutex);
    return _dropped;
}

void AnalyticsFile::Enqueue(std::string line) {
    line.push_back('\n');
    bool firstDrop = false;
    if (_threaded) {
        {
            std::lock_guard<std::mutex> lk(_mutex);
            if (_queue.size() >= kMaxQueuedLines) {
                firstDrop = _dropped++ == 0;
            } else {
                _queue.push_back(std::move(line));
                ++_queuedCount;
            }
        }
        _wake.notify_one();
    } else {
        std::string reason;
        bool ok = Append(line, reason);
        if (!ok && !_failing)
            _pendingError = Format("Failed to append to {0}: {1}", {_path.string(), reason});
        _failing = !ok;
    }
    if (firstDrop)
        Log::Warn(Format("Analytics events are coming faster than {0} can take them; dropping some", {_path.string()}));
    ReportFailure();
}

void AnalyticsFile::WriterLoop() {
    std::unique_lock<std::mutex> lk(_mutex);
    for (;;) {
        _wake.wait(lk, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) break;  // stopping, and everything is out
        std::string batch;
        size_t count = _queue.size();
        for (auto& line : _queue) batch += line;
        _queue.clear();
        lk.unlock();
        std::string reason;
        bool ok = Append(batch, reason);
        lk.lock();
        // One line per spell of failures: a folder that stays unwritable
        // would otherwise fill the log with one line per event.
        if (!ok && !_failing) _pendingError = Format("Failed to append to {0}: {1}", {_path.string(), reason});
        _failing = !ok;
        _doneCount += count;
        _idle.notify_all();
    }
}

bool AnalyticsFile::Append(const std::string& text, std::string& reason) const {
    if (_path.empty()) {
        reason = "no file name";
        return false;
    }
    std::error_code ec;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
    }
    std::FILE* f = std::fopen(_path.c_str(), "ab");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    size_t written = std::fwrite(text.data(), 1, text.size(), f);
    int flushed = std::fflush(f);
    int err = errno;
    int closed = std::fclose(f);
    if (written != text.size() || flushed != 0 || closed != 0) {
        reason = std::strerror(err ? err : EIO);
        return false;
    }
    return true;
}

void AnalyticsFile::ReportFailure() {
    std::string error;
    {
        std::lock_guard<std::mutex> lk(_mutex);
        error.swap(_pendingError);
    }
    if (!error.empty()) Log::Error(error);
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
    if (!std::isfinite(t)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0" || s.empty()) s = "0";
    return s;
}

namespace {
// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
size_t Utf8Length(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else
        return 0;
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}
}  // namespace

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
        size_t n = Utf8Length(s, i);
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
