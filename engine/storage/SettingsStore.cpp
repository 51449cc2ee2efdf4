#include "engine/storage/SettingsStore.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeptFile.h"

namespace engine {

namespace {

// The file keeps one object per type so that a float that happens to be whole
// (5.0) comes back as a float and an int never turns into one:
//   {"float":{"ComposerX":0.5},"int":{"firstTimeAds":1},"string":{}}
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
    bool freshStart = false;  // DeleteAll: the next save drops the backup too
};

Store& TheStore() {
    static Store store;
    return store;
}

// The shortest text that reads back as the same float, so 0.1f is stored as
// 0.1 and not as 0.10000000149011612.
double ForFile(float value) { return std::strtod(ShortestText(value).c_str(), nullptr); }

// The check both loading and saving use: the text is one JSON object. Bad
// UTF-8 is read as U+FFFD, the way the file is written.
bool ParseSettings(std::string_view text, nlohmann::json& doc, std::string& why) {
    std::string clean(text);
    ReplaceInvalidUtf8(clean);
    // Parsed without exceptions: the web build has none to catch.
    doc = nlohmann::json::parse(clean, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    return true;
}

// Each section keeps one type; an entry of another type, or a number out of
// the type's range, reads as nothing and is dropped.
std::optional<Value> IntEntry(const nlohmann::json& v) {
    bool fits = false;
    if (v.is_number_unsigned()) {
        fits = v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
    } else if (v.is_number_integer()) {
        auto n = v.get<long long>();
        fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    if (!fits) return std::nullopt;
    return v.get<int>();
}

std::optional<Value> FloatEntry(const nlohmann::json& v) {
    float f = v.is_number() ? v.get<float>() : NAN;
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

std::optional<Value> StringEntry(const nlohmann::json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

// Reads the section `name` of `doc` into the store and returns how many
// entries were dropped; a section that is not an object counts as one.
int ReadSection(const nlohmann::json& doc, const char* name, std::optional<Value> (*entry)(const nlohmann::json&),
                Store& store) {
    auto it = doc.find(name);
    if (it == doc.end()) return 0;
    if (!it->is_object()) return 1;
    int dropped = 0;
    for (auto& [key, v] : it->items()) {
        if (auto value = entry(v))
            store.values[key] = std::move(*value);
        else
            ++dropped;
    }
    return dropped;
}

void LoadInto(Store& store) {
    store.values.clear();
    store.loaded = true;
    store.dirty = false;

    nlohmann::json doc;
    auto parsed = KeptFile::Read(SettingsStore::kFileName, [&](std::string_view text, std::string& why) {
        return ParseSettings(text, doc, why);
    });
    if (parsed == KeptFile::From::Nothing) return;  // missing, or damaged and moved aside: start empty

    // In this order: a key in two sections keeps the later one's value.
    int skipped = ReadSection(doc, kIntSection, IntEntry, store);
    skipped += ReadSection(doc, kFloatSection, FloatEntry, store);
    skipped += ReadSection(doc, kStringSection, StringEntry, store);
    if (skipped > 0) {
        const auto path = DataFolder::FullPath(SettingsStore::kFileName).string();
        Log::Warn(Format("[SettingsStore] {0}: {1} damaged entries dropped", {path, std::to_string(skipped)}));
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) LoadInto(store);
    return store;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;
    } else {
        it->second = std::move(value);
    }
    store.dirty = true;
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it != store.values.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    }
    return std::string(defaultValue);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) {
    Store& store = Loaded();
    return store.values.find(key) != store.values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return;
    store.values.erase(it);
    store.dirty = true;
}

void SettingsStore::DeleteAll() {
    Store& store = Loaded();
    store.values.clear();
    store.dirty = true;
    store.freshStart = true;
}

bool SettingsStore::Save() {
    Store& store = Loaded();
    if (!store.dirty) return true;
    nlohmann::json doc = {
        {kIntSection, nlohmann::json::object()},
        {kFloatSection, nlohmann::json::object()},
        {kStringSection, nlohmann::json::object()},
    };
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[kIntSection][key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            if (std::isfinite(*f)) doc[kFloatSection][key] = ForFile(*f);
        } else {
            doc[kStringSection][key] = std::get<std::string>(value);
        }
    }
    // Bad UTF-8 in a key or a string must not stop the whole file from being
    // written: it is replaced, the rest is kept.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string why;
    nlohmann::json scratch;
    auto check = [&](std::string_view old, std::string& w) { return ParseSettings(old, scratch, w); };
    if (!KeptFile::Write(SettingsStore::kFileName, text, check, &why, !store.freshStart)) {
        Log::Error(Format("[SettingsStore] {0}: {1}", {DataFolder::FullPath(SettingsStore::kFileName).string(), why}));
        return false;
    }
    store.dirty = false;
    store.freshStart = false;
    return true;
}

void SettingsStore::Reload() { LoadInto(TheStore()); }

void SettingsStore::ResetForTests() {
    Store& store = TheStore();
    store.values.clear();
    store.loaded = false;
    store.dirty = false;
    store.freshStart = false;
}

}  // namespace engine
