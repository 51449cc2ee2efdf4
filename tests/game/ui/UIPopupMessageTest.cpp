// The speech bubble as the player sees it, made from the town's own
// templates: when it slides in and out, how it types, what dismisses it, and
// the worker's hire button with its rewarded video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/MessagePopups.h"
#include "engine/camera/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopupMessage.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using testing_support::SceneFixture;

namespace {

class FakeAds : public engine::Component, public IAdsManager {
public:
    // Tests set this to false to play the case where no video is available.
    bool loaded = true;
    std::vector<std::string> shown;
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedReady() override { return loaded; }
    void ShowRewarded(std::string_view placement) override {
        // Requests are recorded only while a video is loaded. The placement is copied into a
        // string because the view may not outlive the call.
        if (loaded) shown.emplace_back(placement);
    }
};

class FakeWorker : public engine::Component, public IHireableWorker {
public:
    int hired = 0;
    void HireWorker() override { ++hired; }
};

// Keeps each value sent through ActionRVIsShowingState in order, so a test can check both the
// value and how often it was sent.
class RvState : public engine::Component {
public:
    std::vector<bool> states;
    void On(bool showing) { states.push_back(showing); }
};

struct PopupTest : ::testing::Test {
    SceneFixture s;

    PopupTest() { engine::Canvas::SetScreenSize(1080, 1920); }
    // The time scale is static. Resetting it here covers a test that stops at a failed assertion
    // while paused, which would otherwise leave time frozen for the next one.
    ~PopupTest() override { engine::Time::timeScale = 1.0f; }

    // Spawns the plain or the worker template and sets it up before any frame runs, so the delay
    // counts from the caller's next frame. Popups that wait for an event pass -1 as duration.
    UIPopupMessage& Make(const std::string& text, PopupType type, float duration, GameEvents event, float delay,
                         bool worker = false, engine::Component* who = nullptr) {
        auto& obj = s.Spawn(worker ? content::WorkerMessagePopup() : content::MessagePopup());
        auto* popup = obj.GetComponent<UIPopupMessage>();
        popup->InitPopup(0, 1, text, type, duration, event, delay, who);
        return *popup;
    }
    static float Y(UIPopupMessage& p) { return p.bubbleRect->anchoredPosition().y; }
    // Takes a Ref because a plain reference to a destroyed popup could not be asked anything.
    static bool Gone(const engine::Ref<UIPopupMessage>& p) { return !p.IsValid(); }
};

TEST_F(PopupTest, AnAutoPopupSlidesInAfterItsDelayAndOutAtItsTime) {
    UIPopupMessage& p = Make("More types of garbages, toys and stores are somewhere around... Find them all!",
                             PopupType::AutoDestroy, 8.0f, GameEvents::NotImportant, 0.5f);
    engine::Ref<UIPopupMessage> ref = &p;
    // The delay is 0.5 s, so at 0.45 s the bubble must not have moved yet.
    s.RunSeconds(0.45f);
    EXPECT_FLOAT_EQ(Y(p), UIPopupMessage::kHiddenY);
    EXPECT_FALSE(p.bubbleRect->gameObject().activeSelf()) << "nothing peeks out during the delay";
    s.RunSeconds(0.2f);
    EXPECT_TRUE(p.bubbleRect->gameObject().activeSelf());
    EXPECT_GT(Y(p), UIPopupMessage::kHiddenY) << "sliding from 0.5 s";
    s.RunSeconds(0.3f);  // 0.95 s
    EXPECT_FLOAT_EQ(Y(p), UIPopupMessage::kShownY) << "in place at 0.9 s";
    // The 8 s count from the popup's start, with the delay included. Were they counted from the
    // end of the delay, the slide out would begin at 8.5 s and the check at 8.3 s would fail.
    s.RunSeconds(7.0f);  // 7.95 s
    EXPECT_FLOAT_EQ(Y(p), UIPopupMessage::kShownY);
    EXPECT_EQ(p.textMessage->text(), "More types of garbages, toys and stores are somewhere around... Find them all!");
    s.RunSeconds(0.35f);  // 8.3 s
    // Must stop the test on failure, since the next line reads the popup through its plain
    // reference.
    ASSERT_FALSE(Gone(ref));
    EXPECT_LT(Y(p), UIPopupMessage::kShownY) << "sliding out from 8 s";
    s.RunSeconds(0.3f);
    EXPECT_TRUE(Gone(ref)) << "gone once the slide ends";
}

TEST_F(PopupTest, AnEventPopupWaitsForItsOwnEventOrTheAdBreak) {
    // Two popups share one event and the third waits for another, so the test can tell closing by
    // event from closing everything.
    UIPopupMessage& chat = Make("Hello!", PopupType::EventDestroy, -1, GameEvents::ChatZoneLeaved, 0.25f);
    UIPopupMessage& other = Make("Hi again", PopupType::EventDestroy, -1, GameEvents::ChatZoneLeaved, 0.25f);
    UIPopupMessage& toy = Make("Find it", PopupType::EventDestroy, -1, GameEvents::TutoToyMachineFound, 0.5f);
    engine::Ref<UIPopupMessage> a = &chat, b = &other, c = &toy;
    s.RunSeconds(1.0f);
    // Walks the events by number up to BagFull, leaving out the two that these popups wait for. An
    // event numbered after BagFull is not sent here.
    for (int e = 0; e <= static_cast<int>(GameEvents::BagFull); ++e)
        if (static_cast<GameEvents>(e) != GameEvents::ChatZoneLeaved &&
            static_cast<GameEvents>(e) != GameEvents::TutoToyMachineFound)
            s.hub->OnGameEvent(static_cast<GameEvents>(e));
    s.RunSeconds(30.0f);
    ASSERT_FALSE(Gone(a) || Gone(b) || Gone(c)) << "every other event is ignored, for as long as it takes";

    s.hub->OnGameEvent(GameEvents::ChatZoneLeaved);
    // Half a second covers the 0.4 s slide out, after which the popup is destroyed.
    s.RunSeconds(0.5f);
    EXPECT_TRUE(Gone(a) && Gone(b)) << "both chat popups close together";
    EXPECT_FALSE(Gone(c));
    s.hub->OnISPopupReady();  // the ad break clears what is left
    s.RunSeconds(0.5f);
    EXPECT_TRUE(Gone(c));
}

TEST_F(PopupTest, TypingTakesTwoHundredthsALetterInRealTimeAndTagsComeWhole) {
    const std::string text = "Dispose CANS in the TOY MACHINE, go!!!!!";  // 40 letters
    ASSERT_EQ(text.size(), 40u);
    UIPopupMessage& p = Make(text, PopupType::AutoDestroy, 60, GameEvents::NotImportant, 0.0f);
    // With no delay the slide starts at once, and typing begins only when it has ended.
    s.RunSeconds(UIPopupMessage::kSlideSeconds);
    EXPECT_TRUE(p.typed().empty());
    engine::Time::timeScale = 0.0f;  // a pause does not hold the typing up
    // At 0.02 s a letter, 0.4 s gives 20 of the 40 letters, although the time scale is zero.
    s.RunSeconds(0.4f);
    EXPECT_EQ(p.typed(), text.substr(0, 20)) << "half way at 0.4 s";
    // Now 0.78 s of typing have passed, enough for 39 letters at most. The next step takes it to
    // 0.83 s, past the full 0.8 s.
    s.RunSeconds(0.38f);
    EXPECT_LT(p.typed().size(), text.size());
    s.RunSeconds(0.05f);
    EXPECT_EQ(p.textMessage->text(), text) << "done 0.8 s after the slide-in";
    engine::Time::timeScale = 1.0f;

    UIPopupMessage& tagged =
        Make("ROBOT is <color=#FF9F1C>READY</color>!\nGo", PopupType::AutoDestroy, 60, GameEvents::NotImportant, 0);
    s.RunSeconds(UIPopupMessage::kSlideSeconds);
    std::vector<std::string> seen;
    // Looks at the text after each frame, because a half-written tag might show for only one
    // letter's time. The 18 visible characters need about 0.36 s, well within these sixty frames.
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        seen.push_back(tagged.typed());
    }
    EXPECT_EQ(seen.back(), "ROBOT is <color=#FF9F1C>READY</color>!\nGo");
    for (const std::string& t : seen) {
        // Only the last opening bracket can belong to an unfinished tag, so it is enough to find a
        // closing one after it.
        size_t open = t.rfind('<');
        EXPECT_TRUE(open == std::string::npos || t.find('>', open) != std::string::npos) << "half a tag: " << t;
    }
}

TEST_F(PopupTest, TheHireButtonAsksForTheWorkerVideoAndOnlyAPaidOneHires) {
    auto& ads = s.world.CreateGameObject("Ads").AddComponent<FakeAds>();
    auto& worker = s.world.CreateGameObject("Worker").AddComponent<FakeWorker>();
    auto& rv = s.world.CreateGameObject("RV").AddComponent<RvState>();
    s.hub->ActionRVIsShowingState.Subscribe(&rv, &RvState::On);

    struct Case {
        const char* name;
        bool rewarded;
        int hired;
    };
    for (const Case& c : {Case{"closed early", false, 0}, Case{"watched", true, 1}}) {
        SCOPED_TRACE(c.name);
        worker.hired = 0;
        UIPopupMessage& offer =
            Make("I can help you!", PopupType::EventDestroy, -1, GameEvents::ChatZoneLeaved, 0.25f, true, &worker);
        // This chat waits for an event the loop never sends, so if it closes, the hire closed it.
        UIPopupMessage& chat = Make("Nice day", PopupType::EventDestroy, -1, GameEvents::ChatZoneLeaved, 0.25f);
        engine::Ref<UIPopupMessage> offerRef = &offer, chatRef = &chat;
        s.RunSeconds(1.0f);

        // The player taps the button where it shows on the screen.
        engine::GameObject* hire = nullptr;
        for (auto* t : offer.gameObject().GetComponentsInChildren<engine::RectTransform>())
            if (t->gameObject().name == "Hire") hire = &t->gameObject();
        ASSERT_NE(hire, nullptr);
        // After one second the bubble has long finished its slide, at 0.65 s, so the rectangle
        // gives the button's resting place.
        glm::vec2 at = hire->GetComponent<engine::RectTransform>()->screenRect().center();
        auto& input = s.world.GetSystem<engine::EventSystem>();
        input.PointerDown(1, at);
        input.PointerUp(1, at);
        s.Frame();
        ASSERT_EQ(ads.shown, std::vector<std::string>{"Worker"});
        EXPECT_EQ(rv.states, std::vector<bool>{true});
        // Both records are emptied so the next case compares only its own request and state.
        ads.shown.clear();
        rv.states.clear();

        // The fake never reports an end by itself, so the test does it, with the flag saying
        // whether the reward was earned.
        s.hub->OnRewardedEnded(c.rewarded);
        // A single frame is too short for a slide, so the offer has to be destroyed directly.
        s.Frame();
        EXPECT_TRUE(Gone(offerRef)) << "the offer goes at once either way";
        EXPECT_EQ(worker.hired, c.hired);
        s.RunSeconds(0.5f);
        EXPECT_EQ(Gone(chatRef), c.rewarded) << "a hire also ends the chat";
        // The popup is touched only if its Ref says it still lives. After the unpaid case this
        // clears it away before the next round.
        if (!Gone(chatRef)) chat.HidePopup();
        s.RunSeconds(0.5f);
    }

    // No video loaded: nothing happens and the offer stays.
    ads.loaded = false;
    UIPopupMessage& offer =
        Make("I can help you!", PopupType::EventDestroy, -1, GameEvents::ChatZoneLeaved, 0.25f, true, &worker);
    engine::Ref<UIPopupMessage> ref = &offer;
    s.RunSeconds(1.0f);
    offer.OnTapHireMe();
    // Long enough for a slide out to finish, so an offer that had begun to close would be gone by
    // now.
    s.RunSeconds(1.0f);
    EXPECT_FALSE(Gone(ref));
    EXPECT_TRUE(ads.shown.empty());
}

}  // namespace
