// Well-formed UTF-8, as JSON text must be: the writers of the game's files
// (save, settings, analytics) and their readers agree on it through here, so
// a byte that is not UTF-8 becomes U+FFFD the same way everywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Length of the well-formed sequence that starts at s[i] (1 for ASCII), or 0
// when it is not one: a stray continuation byte, an overlong form, a
// surrogate, a code point beyond U+10FFFF or a sequence cut short.
size_t Utf8SequenceLength(std::string_view s, size_t i);

// Replaces every ill-formed byte of `s` with U+FFFD; returns how many.
size_t ReplaceInvalidUtf8(std::string& s);

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace engine
