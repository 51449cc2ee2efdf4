// Web pages opened from the game: only plain web addresses ever reach the
// browser, and without one the address is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Browser.h"
#include "platform/Platform.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Browser;

TEST(Browser, OnlyPlainWebAddressesAreHandedOn) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The refused rows cover other schemes, a missing host, spaces and line breaks, shell
    // characters, a leading dash that a command could take for an option, and excess length: the
    // last row adds kMaxLength letters to a prefix, so it must be over the limit. The scheme's
    // case doesn't matter, as "HTTP" opens.
    const std::vector<Case> cases = {
        {"https://rubbleton.example/privacy", true},
        {"HTTP://rubbleton.example/terms?lang=en#top", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://rubbleton.example/", false},
        {"https://", false},
        {"https:///no-host", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"https://x.example/\"; rm -rf ~", false},
        {"https://x.example/$(reboot)`id`", false},
        {"-https://x.example", false},
        {"https://x.example/" + std::string(Browser::kMaxLength, 'a'), false},
    };
    std::vector<std::string> opened;
    // Replaces the real browser with a recorder, so an accepted address is counted and no window
    // opens.
    Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        size_t before = opened.size();
        EXPECT_EQ(Browser::OpenURL(c.url), c.opens);
        EXPECT_EQ(opened.size(), before + (c.opens ? 1 : 0));
        // The desktop's opener refuses the same addresses before starting anything.
        if (!c.opens) { EXPECT_FALSE(platform::OpenInSystemBrowser(c.url)); }
    }
    // The opener is static and captures a local vector by reference, so it must be removed before
    // this test returns.
    Browser::SetOpener(nullptr);
}

TEST(Browser, WithoutABrowserTheAddressIsLogged) {
    testing_support::LogCapture log;
    // With no opener set, an accepted address still counts as opened and is written to the log. A
    // refused one returns false and leaves a different message.
    EXPECT_TRUE(Browser::OpenURL("https://rubbleton.example/privacy"));
    EXPECT_TRUE(log.Has("[Browser] open https://rubbleton.example/privacy"));
    EXPECT_FALSE(Browser::OpenURL("mailto:someone"));
    EXPECT_TRUE(log.Has("[Browser] not a web address, not opened"));
}

}  // namespace
