#include "game/core/SaveData.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace game {

namespace {

using Json = nlohmann::json;

// The one list of members, in file order; writing and reading both walk it,
// so the two can never disagree about a name.
template <class Record, class Visit>
void ForEachMember(Record& r, Visit&& visit) {
    visit("coins", r.coins);
    visit("levelSpeed", r.levelSpeed);
    visit("levelVacuum", r.levelVacuum);
    visit("levelBackpack", r.levelBackpack);
    visit("levelIS", r.levelIS);
    visit("levelMachine", r.levelMachine);
    visit("levelMachineC", r.levelMachineC);
    visit("levelBurnMachine", r.levelBurnMachine);
    visit("trash", r.trash);
    visit("metal", r.metal);
    visit("papel", r.papel);
    visit("plastico", r.plastico);
    visit("organico", r.organico);
    visit("tutorialStatus", r.tutorialStatus);
    visit("incrementalGiftCoins", r.incrementalGiftCoins);
    visit("playerHat", r.playerHat);
    visit("playerBag", r.playerBag);
    visit("playerGlass", r.playerGlass);
    visit("playerCloth", r.playerCloth);
    visit("playerHead", r.playerHead);
    visit("playerBody", r.playerBody);
    visit("playerVehicle", r.playerVehicle);
    visit("staticUnlockIDCount", r.staticUnlockIDCount);
    visit("playTime", r.playTime);
    visit("retentionPlayTime", r.retentionPlayTime);
    visit("progressionEventState", r.progressionEventState);
    visit("configHaptics", r.configHaptics);
    visit("configJoystick", r.configJoystick);
    visit("configAntiAliasing", r.configAntiAliasing);
    visit("helperCoinMachineCont", r.helperCoinMachineCont);
    visit("isSoundOn", r.isSoundOn);
    visit("unlockeablesData", r.unlockeablesData);
}

template <class Record, class Visit>
void ForEachUnlockableMember(Record& u, Visit&& visit) {
    visit("idStr", u.idStr);
    visit("cost", u.cost);
    visit("isUnlocked", u.isUnlocked);
    visit("isHidden", u.isHidden);
}

// ---------------------------------------------------------------- writing

void AppendInt(std::string& out, int v) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void AppendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        // Plain printable ASCII, the whole of a normal name, goes in one piece.
        size_t run = i;
        while (run < s.size() && s[run] >= 0x20 && s[run] != '"' && s[run] != '\\') ++run;
        if (run > i) {
            out.append(s.data() + i, run - i);
            i = run;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // The reader takes a bad byte as U+FFFD too, so a name reads back
            // as it was written.
            size_t n = engine::Utf8SequenceLength(s, i);
            if (n == 0) {
                out += engine::kReplacementCharacter;
                ++i;
            } else {
                out.append(s.data() + i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

struct Writer {
    std::string& out;
    bool first = true;

    void Key(const char* name) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
    }
    void operator()(const char* name, int v) {
        Key(name);
        AppendInt(out, v);
    }
    void operator()(const char* name, bool v) {
        Key(name);
        out += v ? "true" : "false";
    }
    void operator()(const char* name, const std::string& v) {
        Key(name);
        AppendString(out, v);
    }
    void operator()(const char* name, const std::vector<int>& v) {
        Key(name);
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            AppendInt(out, v[i]);
        }
        out += ']';
    }
    void operator()(const char* name, const std::vector<SaveData::UnlockeableData>& list) {
        Key(name);
        out += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ',';
            out += '{';
            Writer inner{out};
            ForEachUnlockableMember(list[i], inner);
            out += '}';
        }
        out += ']';
    }
};

// ---------------------------------------------------------------- reading

// One scalar as the parser met it.
struct Scalar {
    enum class Kind { Null, Bool, Int, Unsigned, Float, String } kind = Kind::Null;
    bool b = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    std::string* s = nullptr;
};

// A member of the wrong type (a string for an int, a number out of 32-bit
// range, 1 for true) is left as the new record has it.
bool ReadInt(const Scalar& v, int& out) {
    if (v.kind == Scalar::Kind::Unsigned) {
        if (v.u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v.u);
        return true;
    }
    if (v.kind == Scalar::Kind::Int) {
        if (v.i < std::numeric_limits<int>::min() || v.i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v.i);
        return true;
    }
    return false;
}

// Puts a scalar into the member of that name, when the types agree.
struct Assign {
    std::string_view key;
    const Scalar& v;

    void operator()(const char* name, int& f) const {
        if (key == name) ReadInt(v, f);
    }
    void operator()(const char* name, bool& f) const {
        if (key == name && v.kind == Scalar::Kind::Bool) f = v.b;
    }
    void operator()(const char* name, std::string& f) const {
        if (key == name && v.kind == Scalar::Kind::String) f = std::move(*v.s);
    }
    template <class T>
    void operator()(const char*, std::vector<T>&) const {}  // arrays arrive as events, see SaveReader
};

// Streams the text into a new record without building a document: the
// document alone would cost more than the rest of the load together, and a
// hand-edited file that nests deeply costs no memory this way.
//
// Depth 1 holds the record's members, depth 2 the entries of levelMachine and
// unlockeablesData, depth 3 the members of one unlockable entry. Anything of
// an unexpected shape is walked over (`skip` counts its open containers).
class SaveReader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    SaveData record;
    std::string error;

    bool null() { return Value({}); }
    bool boolean(bool v) { return Value({.kind = Scalar::Kind::Bool, .b = v}); }
    bool number_integer(number_integer_t v) { return Value({.kind = Scalar::Kind::Int, .i = v}); }
    bool number_unsigned(number_unsigned_t v) { return Value({.kind = Scalar::Kind::Unsigned, .u = v}); }
    bool number_float(number_float_t, const string_t&) { return Value({.kind = Scalar::Kind::Float}); }
    bool string(string_t& v) { return Value({.kind = Scalar::Kind::String, .s = &v}); }
    bool binary(binary_t&) { return Value({}); }

    bool key(string_t& k) {
        if (skip_ > 0) return true;
        if (depth_ == 1)
            member_ = k;
        else if (depth_ == 3)
            entryKey_ = k;
        return true;
    }

    bool start_object(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        if (depth_ == 0) return depth_ = 1, true;
        if (depth_ == 2 && list_ == List::Unlockables) {
            record.unlockeablesData.emplace_back();
            return depth_ = 3, true;
        }
        if (depth_ == 2 && list_ == List::Machines) ++machineIndex_;
        skip_ = 1;
        return true;
    }

    bool start_array(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        if (depth_ == 0) return NotAnObject();
        if (depth_ == 1 && member_ == "levelMachine") {
            // The game indexes both coin machines; a hand-edited array of
            // another length must not leave it reading past the end.
            record.levelMachine.assign(SaveData::kMachineCount, 0);
            machineIndex_ = 0;
            list_ = List::Machines;
            return depth_ = 2, true;
        }
        if (depth_ == 1 && member_ == "unlockeablesData") {
            record.unlockeablesData.clear();
            list_ = List::Unlockables;
            return depth_ = 2, true;
        }
        if (depth_ == 2 && list_ == List::Machines) ++machineIndex_;
        skip_ = 1;
        return true;
    }

    bool end_object() { return End(); }
    bool end_array() { return End(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error.empty()) error = e.what();
        return false;
    }

private:
    enum class List { None, Machines, Unlockables };

    bool NotAnObject() {
        error = "not a JSON object";
        return false;
    }

    bool End() {
        if (skip_ > 0) return --skip_, true;
        if (depth_ == 2) list_ = List::None;
        --depth_;
        return true;
    }

    bool Value(const Scalar& v) {
        if (skip_ > 0) return true;
        switch (depth_) {
            case 0: return NotAnObject();
            case 1: ForEachMember(record, Assign{member_, v}); break;
            case 2:
                if (list_ == List::Machines) {
                    if (machineIndex_ < record.levelMachine.size()) ReadInt(v, record.levelMachine[machineIndex_]);
                    ++machineIndex_;
                }
                break;  // a bare value among the unlockables is dropped
            case 3: ForEachUnlockableMember(record.unlockeablesData.back(), Assign{entryKey_, v}); break;
        }
        return true;
    }

    int depth_ = 0;
    int skip_ = 0;
    List list_ = List::None;
    size_t machineIndex_ = 0;
    std::string member_;
    std::string entryKey_;
};

}  // namespace

std::string SaveData::ToJson() const {
    std::string out;
    out.reserve(700 + unlockeablesData.size() * 80);
    out += '{';
    Writer w{out};
    ForEachMember(*this, w);
    out += '}';
    return out;
}

bool SaveData::LoadFromJson(std::string_view json, std::string* why) {
    // Read into a new record so that every member the text lacks takes the
    // new-record value, whatever this record held before; a text that fails
    // part way leaves this record as it was.
    SaveReader reader;
    bool ok = false;
    try {
        std::string clean;
        if (engine::ReplaceInvalidUtf8(clean.assign(json)) > 0) json = clean;
        ok = Json::sax_parse(json, &reader);
    } catch (const std::exception& e) { reader.error = e.what(); }
    if (!ok) {
        if (reader.error.empty()) reader.error = "unreadable";
        if (why) {
            *why = std::move(reader.error);
            return false;
        }
        engine::Log::Error(engine::Format("[SaveData] Not a valid save, nothing loaded: {0}", {reader.error}));
        return false;
    }
    *this = std::move(reader.record);
    return true;
}

}  // namespace game
