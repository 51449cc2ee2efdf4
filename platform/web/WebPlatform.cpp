// The web loop: the game in a page's canvas, drawn with WebGL 2, one frame per
// animation frame (the browser's own pace; the game's frame-rate cap skips
// frames on faster screens). The canvas is laid out by the page in CSS pixels;
// its drawing buffer follows at the device's pixel ratio, capped at 2, so a
// phone's screen is sharp without drawing four times the pixels a game needs.
//
// Haptic pulses buzz the phone through the browser's vibration call.
//
// A phone's app going to the background is a page being hidden: the fingers
// lift and the game hears it lose focus (and saves); it hears it gain focus
// when the page shows again, and that first frame does not count the time
// away. The data folder lives in the page's memory, mounted over the
// browser's IndexedDB (platform/web/pre.js reads it back before main): it is
// copied there after every save and whenever the page is hidden, the last
// moment a phone's browser promises to run anything.
//
// The page reads a few numbers back for its browser test and its loading
// screen (rb_web_*: frames drawn, the first frame's time, the run's summary,
// one object's place on the screen).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/Platform.h"
#include "platform/web/WebInput.h"
#include "render/Renderer.h"

// The page's JavaScript below is kept out of the formatter's hands, which
// would split its === and !== operators.
// clang-format off

// Copies the in-memory data folder to IndexedDB; a copy asked for while one
// is running starts when it ends, so the last save always gets there.
EM_JS(void, rb_sync_data_folder, (), {
    var s = Module.rbDataSync || (Module.rbDataSync = {busy: false, again: false, done: 0});
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function(err) {
        s.busy = false;
        if (err) console.error('[web] the data folder could not be kept in the browser: ' + err);
        else s.done++;
        if (s.again) { s.again = false; _rb_sync_again(); }
    });
});

// The phone's buzzer, where the browser offers one (not every browser does).
EM_JS(void, rb_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

// One line of text over the page, for what stops the game from starting.
EM_JS(void, rb_show_page_message, (const char* text), {
    var m = document.getElementById('message');
    if (m) { m.textContent = UTF8ToString(text); m.style.display = 'flex'; }
});
// clang-format on

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 2.0;
// A frame never steps more than this, seconds: a stall (a slow phone, the
// debugger) plays on slowly instead of jumping.
constexpr double kMaxFrameSeconds = 0.1;
// Haptic pulses as vibrations, milliseconds.
constexpr int kLightPulseMs = 10;
constexpr int kMediumPulseMs = 20;
constexpr int kHeavyPulseMs = 40;

struct WebRun {
    engine::World& world;
    RunOptions options;
    render::Renderer renderer;
    WebInput input;
    RunResult result;
    double startMs = 0.0;
    double lastMs = 0.0;      // the previous step, for the frame's delta
    double lastDrawMs = 0.0;  // the previous drawn frame, for the frame-rate cap
    double firstFrameMs = -1.0;
    double cssW = 0.0, cssH = 0.0;
    int bufW = 0, bufH = 0;
    uint64_t syncedChanges = 0;
    bool stopped = false;
    std::string reply;  // the last probe's answer, alive until the next

    WebRun(engine::World& w, const RunOptions& o) : world(w), options(o), input(w, kCanvas) {}
};

WebRun* g_run = nullptr;

// The canvas's CSS size and its drawing buffer at the capped pixel ratio.
void FitCanvas(WebRun& r) {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW <= 0.0 || cssH <= 0.0) return;
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (w != r.bufW || h != r.bufH) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        r.bufW = w;
        r.bufH = h;
        engine::Canvas::SetScreenSize(w, h);
    }
    r.cssW = cssW;
    r.cssH = cssH;
    r.input.SetScale(cssW, cssH, w, h);
}

void SyncIfChanged(WebRun& r) {
    if (engine::DataFolder::Changes() == r.syncedChanges) return;
    r.syncedChanges = engine::DataFolder::Changes();
    rb_sync_data_folder();
}

void Frame(void* user) {
    WebRun& r = *static_cast<WebRun*>(user);
    const double now = emscripten_get_now();
    if (int fps = engine::Application::targetFrameRate; fps > 0 && r.lastDrawMs > 0.0) {
        // A little early is on time: animation frames do not land exactly.
        if (now - r.lastDrawMs < 1000.0 / fps - 2.0) return;
    }
    r.lastDrawMs = now;
    FitCanvas(r);
    r.input.Update();

    const double dt = std::clamp((now - r.lastMs) / 1000.0, 0.0, kMaxFrameSeconds);
    r.lastMs = now;
    if (r.options.beforeFrame) r.options.beforeFrame(r.world);
    r.world.Step(static_cast<float>(dt));
    ++r.result.frames;
    r.result.gameSeconds += engine::Time::unscaledDeltaTime;
    r.result.wallSeconds = (now - r.startMs) / 1000.0;

    if (r.bufW > 0 && r.bufH > 0) {
        r.renderer.Render(r.world, r.bufW, r.bufH);
        r.renderer.Present(r.bufW, r.bufH);
        if (r.firstFrameMs < 0.0) {
            r.firstFrameMs = emscripten_get_now();
            engine::Log::Info(engine::Format("[web] first frame at {0} ms after the page began loading",
                                             {std::to_string(std::lround(r.firstFrameMs))}));
            EM_ASM({
                var l = document.getElementById('loading');
                if (l) l.style.display = 'none';
            });
        }
    }
    SyncIfChanged(r);

    if (r.options.seconds >= 0 && r.result.gameSeconds >= r.options.seconds) {
        r.stopped = true;
        emscripten_cancel_main_loop();
    }
}

int OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    WebRun& r = *static_cast<WebRun*>(user);
    const bool visible = !e->hidden;
    if (!visible) r.input.ReleaseAll();
    if (r.world.hasFocus() != visible) r.world.SendApplicationFocus(visible);
    if (visible) {
        // The time away is not played.
        r.lastMs = emscripten_get_now();
    } else {
        SyncIfChanged(r);
    }
    return 0;
}

}  // namespace

bool StartWeb(engine::World& world, const RunOptions& options) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The frame is drawn into the renderer's own buffers; the canvas only shows it.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl <= 0 || emscripten_webgl_make_context_current(gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::Log::Error("[web] no WebGL 2 context on the canvas");
        rb_show_page_message("Rubbleton needs WebGL 2, which this browser does not offer or has switched off.");
        return false;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    engine::Log::Info(engine::Format("[web] {0}", {version ? version : "?"}));

    // Owned by the page from here on: main returns into the browser's loop.
    auto* run = new WebRun(world, options);
    if (!run->renderer.Init()) {
        rb_show_page_message("Rubbleton could not set up its drawing on this browser's WebGL 2.");
        delete run;
        return false;
    }
    if (const engine::SpriteAtlas* sprites = options.sprites ? options.sprites() : nullptr)
        run->renderer.SetSpriteAtlas(sprites->width, sprites->height, sprites->pixels.data());
    g_run = run;
    engine::Haptics::SetBackend([](engine::HapticKind kind) {
        rb_vibrate(kind == engine::HapticKind::Light    ? kLightPulseMs
                   : kind == engine::HapticKind::Medium ? kMediumPulseMs
                                                        : kHeavyPulseMs);
    });
    run->startMs = run->lastMs = emscripten_get_now();
    run->syncedChanges = engine::DataFolder::Changes();
    FitCanvas(*run);
    emscripten_set_visibilitychange_callback(run, false, OnVisibility);
    emscripten_set_main_loop_arg(Frame, run, 0, EM_FALSE);
    return true;
}

}  // namespace platform

// ---- what the page reads back -------------------------------------------------

using platform::g_run;

extern "C" {

// A copy that ended while another was asked for: the next one starts.
EMSCRIPTEN_KEEPALIVE void rb_sync_again() { rb_sync_data_folder(); }

EMSCRIPTEN_KEEPALIVE const char* rb_web_stats() {
    if (!g_run) return "{}";
    nlohmann::json j;
    j["frames"] = g_run->result.frames;
    j["gameSeconds"] = g_run->result.gameSeconds;
    j["startMs"] = g_run->startMs;  // the world built, the loop about to start
    j["firstFrameMs"] = g_run->firstFrameMs;
    j["canvas"] = {g_run->cssW, g_run->cssH};
    j["buffer"] = {g_run->bufW, g_run->bufH};
    j["hasFocus"] = g_run->world.hasFocus();
    j["stopped"] = g_run->stopped;
    g_run->reply = j.dump();
    return g_run->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rb_web_summary() {
    if (!g_run || !g_run->options.summary) return "{}";
    g_run->reply = g_run->options.summary(g_run->result);
    return g_run->reply.c_str();
}

// The first active object of that name ("tag:T" for the first with tag T):
// its world position, and for UI its rectangle in CSS pixels from the
// canvas's top-left corner, where a finger would touch it.
EMSCRIPTEN_KEEPALIVE const char* rb_web_object(const char* name) {
    if (!g_run || !name) return "null";
    std::string_view query(name);
    engine::GameObject* obj =
        query.rfind("tag:", 0) == 0 ? g_run->world.FindWithTag(query.substr(4)) : g_run->world.Find(query);
    if (!obj) return "null";
    nlohmann::json j;
    glm::vec3 p = obj->transform().position();
    j["position"] = {p.x, p.y, p.z};
    if (auto* rect = obj->GetComponent<engine::RectTransform>(); rect && g_run->bufW > 0) {
        engine::Rect r = rect->screenRect();
        const double sx = g_run->cssW / g_run->bufW, sy = g_run->cssH / g_run->bufH;
        j["rect"] = {r.x * sx, (g_run->bufH - r.yMax()) * sy, r.width * sx, r.height * sy};
    }
    g_run->reply = j.dump();
    return g_run->reply.c_str();
}

}  // extern "C"
