// The web build's browser: a page opens in a new tab of the player's own
// browser, with no link back to the game's page (no opener, no referrer).
// It is opened from the frame that handled the tap, which still counts as the
// player's gesture, so pop-up blockers let it through. Only https addresses
// are handed to the page; the address goes in as a string argument, never as
// script, so nothing in it can change what runs.
#include <emscripten.h>

#include "engine/services/Browser.h"
#include "platform/Platform.h"

// 1 when the browser took the request. With no opener the browser returns no
// window either way, so only a refusal it throws is seen.
// clang-format off
EM_JS(int, rb_open_in_new_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        console.warn('[web] the browser would not open a new tab: ' + e);
        return 0;
    }
});
// clang-format on

namespace platform {

bool OpenInSystemBrowser(const std::string& url) {
    if (!engine::Browser::IsWebAddress(url) || url.compare(0, 8, "https://") != 0) return false;
    return rb_open_in_new_tab(url.c_str()) != 0;
}

}  // namespace platform
