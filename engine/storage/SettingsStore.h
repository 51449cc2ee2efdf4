// The settings store: loose ints, floats and strings by key that outlive a run
// (flags, counters, developer camera offsets). Kept in "settings.json" in the
// data folder, read on first use and written whole by Save(), which the game
// calls whenever it writes its save file (focus loss included) and at exit;
// changes before that live in memory.
//
// A key holds one value of one type. Setting a key with another type replaces
// the value; reading a key as a type it does not hold returns the default (an
// int key read with GetFloat gives the float default, not the int converted).
// The file is a KeptFile: the last good copy is kept as settings.json.bak, a
// damaged settings.json is moved aside and the backup read instead; with
// neither, the store starts empty. Entries of the wrong type are dropped with
// one line. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Non-finite values are kept for this run only; the file cannot hold them.
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Everything, the backup too at the next Save (a deliberate fresh start).
    static void DeleteAll();

    // Writes settings.json when something changed since the last load or
    // save; true when the file holds what is in memory.
    static bool Save();

    // Drops unsaved changes and reads the file of the current data folder now.
    static void Reload();
    // Forgets everything without saving; the next call reads the file of the
    // data folder in use at that moment (tests point it at a fresh folder).
    static void ResetForTests();
};

}  // namespace engine
