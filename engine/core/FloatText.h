// Floats to text and back, the same in every build: the web toolchain's
// standard library has no float std::from_chars / std::to_chars. Both read and
// write the "C" way (a '.' for the decimal point, whatever the locale says).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole text as one float, written as std::from_chars takes it: an
// optional '-', digits with an optional '.', an optional exponent, or
// inf / nan. Empty when anything else is in the text (a leading '+' or space,
// hex digits, trailing characters) or when the value is beyond a float.
std::optional<float> ParseFloat(std::string_view text);

// The shortest text that reads back as exactly `value` ("0.1", "1e+10", "-2").
std::string ShortestText(float value);

}  // namespace engine
