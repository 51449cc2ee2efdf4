// Opening a web page in the device's browser (the privacy policy and the
// terms of use, from the settings window). Only plain http and https
// addresses are ever handed on: no spaces, quotes or control characters,
// at most kMaxLength bytes; anything else is refused with one log line. The
// platform installs the opener (the desktop: the system browser); without
// one the address is only logged, which is what headless runs do.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Browser {
public:
    static constexpr size_t kMaxLength = 2048;

    // True when the address was handed to the opener (or logged, with none).
    static bool OpenURL(std::string_view url);
    static bool IsWebAddress(std::string_view url);

    // The opener gets only addresses that passed IsWebAddress; it returns
    // false when it could not start the browser. Empty: log only.
    static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace engine
