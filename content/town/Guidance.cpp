/*
 * Builds the guidance as object trees: a holder with a flat arrow, target points with ground
 * rings, and a hint with a sweeping hand. The arrow and the hint are templates whose builder fills
 * the root it is given, while the points are created at once in the given world. Components then
 * take over: TargetMarker follows its point's collider, and TutorialResume reads the step from
 * GameController. A ring therefore needs both its point active and that point's volume enabled.
 */
#include "content/town/Guidance.h"

#include <string>

#include "content/Look.h"
#include "content/icons/Icons.h"
#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/player/DestroyOnCount.h"
#include "game/player/DestroyOnTap.h"
#include "game/player/GuideArrow.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::World;
using glm::vec2;
using glm::vec3;

// ---- the arrow -------------------------------------------------------------------

// A flat arrow pointing along +z, a little thick so it reads from the camera's height.
engine::MeshHandle ArrowMesh() {
    // The shape is stored under this name, so another shape needs a name of its own.
    return Mesh::Cached("GuideArrowShape", [] {
        constexpr float h = 0.07f;  // half the thickness
        const vec2 outline[] = {{0.0f, 0.85f},   {0.66f, 0.12f},  {0.26f, 0.12f}, {0.26f, -0.7f},
                                {-0.26f, -0.7f}, {-0.26f, 0.12f}, {-0.66f, 0.12f}};
        constexpr uint32_t n = 7;
        Mesh m;
        // Corners 0 to 6 lie on top and 7 to 13 underneath in the same order, so i and n + i are
        // one corner of the outline at two heights.
        for (const vec2& p : outline) m.positions.push_back({p.x, h, p.y});
        for (const vec2& p : outline) m.positions.push_back({p.x, -h, p.y});
        auto tri = [&m](uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); };
        // The head and the shaft, on top and underneath.
        tri(0, 1, 6);
        tri(2, 3, 4);
        tri(2, 4, 5);
        // The underside repeats the top triangles with two corners swapped, which turns their
        // faces downwards.
        tri(n + 0, n + 6, n + 1);
        tri(n + 2, n + 4, n + 3);
        tri(n + 2, n + 5, n + 4);
        // The rim: the outline runs clockwise seen from above.
        for (uint32_t i = 0; i < n; ++i) {
            // The wrap closes the rim: the last edge runs from corner 6 back to 0.
            uint32_t j = (i + 1) % n;
            tri(i, n + i, j);
            tri(j, n + i, n + j);
        }
        m.MakeFaceted();
        return m;
    });
}

// ---- target points ------------------------------------------------------------------

// The ring of a target: shown while the point's volume waits for the
// character, turning slowly so it catches the eye; the chevron over it bobs.
class TargetMarker : public engine::Component {
public:
    engine::Ref<engine::Collider> volume;
    engine::Ref<GameObject> look;
    static constexpr float kTurnDegreesPerSecond = 40.0f;

    // This component sits on the point and not on the look it switches, so it keeps running while
    // the ring is hidden and can show it again.
    void LateUpdate() override {
        GameObject* l = look.Get();
        if (!l) return;
        engine::Collider* v = volume.Get();
        const bool waiting = v && v->enabled();
        if (l->activeSelf() != waiting) l->SetActive(waiting);
        // At 40 degrees per second a full turn takes 9 seconds.
        if (waiting) l->transform().Rotate({0.0f, kTurnDegreesPerSecond * engine::Time::deltaTime, 0.0f});
    }
};

// Shows the step a saved game stopped at once the town stands (the
// controller itself shows only a new game's first step), and after the
// tutorial lets the coin machine's point be named again by a full bag.
class TutorialResume : public engine::Component {
public:
    // Runs on the parent of the points and finds them by child index, so their order matters.
    // Status 0 changes nothing, -1 switches off the collider of point 1, and with it that point's
    // ring, and other values go to TutorialNextStep.
    void Start() override {
        game::GameController* gc = game::GameController::Instance;
        if (!gc) return;
        if (gc->tutorialStatus == -1) {
            if (engine::Transform* machine = transform().GetChild(1))
                if (auto* v = machine->gameObject().GetComponent<engine::Collider>()) v->SetEnabled(false);
            // Without this return, -1 would also pass the test below and ask for a step.
            return;
        }
        if (gc->tutorialStatus != 0) gc->TutorialNextStep();
    }
};

void BuildMarker(World& w, GameObject& point, engine::Collider& volume) {
    GameObject& look = w.CreateGameObject("Marker", &point.transform());
    const Material ring = Flat(0xFFB020, 0.9f);
    // Eight dashes of 30 degrees, one every 45, leave gaps of 15: dash 2 spans 90 to 120 degrees.
    for (int i = 0; i < 8; ++i) {
        GameObject& dash = w.CreateGameObject("Dash", &look.transform());
        dash.transform().SetLocalPosition({0.0f, 0.04f, 0.0f});
        auto& r = dash.AddComponent<engine::MeshRenderer>(
            Mesh::RingSegment(1.25f, 1.55f, static_cast<float>(i * 45), static_cast<float>(i * 45 + 30), 8), ring);
        r.castShadows = false;
    }
    GameObject& disc = w.CreateGameObject("Glow", &look.transform());
    // A centimetre lower than the dashes, whose inner edge is at the same 1.25, so the two flat
    // shapes do not share a plane.
    disc.transform().SetLocalPosition({0.0f, 0.03f, 0.0f});
    disc.AddComponent<engine::MeshRenderer>(Mesh::Cylinder(1.25f, 0.01f, 32), Flat(0xFFE38A, 0.3f)).castShadows = false;
    // The chevron floats over the ring, tip down.
    GameObject& chevron = w.CreateGameObject("Chevron", &look.transform());
    chevron.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    GameObject& cone = w.CreateGameObject("Cone", &chevron.transform());
    // The half turn about x points the tip down. It is on the child, so the chevron that the tween
    // moves stays unrotated.
    cone.transform().SetLocalRotation(glm::quat(glm::radians(vec3(180.0f, 0.0f, 0.0f))));
    Material bright = Material::Hex(0xFFB020);
    bright.emission = {0.35f, 0.22f, 0.0f};
    cone.AddComponent<engine::MeshRenderer>(Mesh::Cone(0.32f, 0.55f, 16), bright);
    // Bobs without end between the starting height of 2.0 and 2.5, taking 0.6 s each way.
    engine::Tween::LocalMoveY(chevron, 2.5f, 0.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);

    auto& marker = point.AddComponent<TargetMarker>();
    // The same collider that detects the character decides whether the ring shows, so disabling it
    // hides the ring as well.
    marker.volume = &volume;
    marker.look = &look;
}

}  // namespace

engine::Template GuideArrowHolder() {
    return {"GuideArrow", [](GameObject& root) {
                World& w = root.world();
                auto& body = root.AddComponent<engine::Rigidbody>();
                // Kinematic and without gravity, the body leaves the holder's movement to code:
                // physics neither drops nor pushes it.
                body.isKinematic = true;
                body.useGravity = false;
                root.AddComponent<engine::SphereCollider>(0.35f, true).SetCenter({0.0f, 0.5f, 0.0f});
                GameObject& arrow = w.CreateGameObject("Arrow", &root.transform());
                // The resting place comes from GuideArrow itself, so the model and the component
                // that handles it agree on it.
                arrow.transform().SetLocalPosition(game::GuideArrow::kArrowPosition);
                Material look = Material::Hex(0xFFD22E);
                look.emission = {0.45f, 0.32f, 0.0f};
                look.castShadows = false;
                arrow.AddComponent<engine::MeshRenderer>(ArrowMesh(), look);
                root.AddComponent<game::GuideArrow>().arrow = &arrow;
            }};
}

GameObject& BuildTutorialPoints(World& w, const std::vector<vec3>& spots) {
    GameObject& points = w.CreateGameObject("TutorialPoints");
    for (size_t i = 0; i < spots.size(); ++i) {
        GameObject& t = w.CreateGameObject("Point" + std::to_string(i), &points.transform());
        t.tag = "ArrowTarget";
        t.transform().SetPosition(spots[i]);
        // The box is 2 high and its centre is raised by 1, so it stands on the spot, from 0 to 2,
        // instead of sinking halfway into the ground.
        auto& volume = t.AddComponent<engine::BoxCollider>(vec3(3.0f, 2.0f, 3.0f), true);
        volume.SetCenter({0.0f, 1.0f, 0.0f});
        BuildMarker(w, t, volume);
        // Switches off the whole point, marker included; the volume itself stays enabled, so the
        // ring shows as soon as the point is activated.
        t.SetActive(false);
    }
    // Goes on the parent, which stays active while the points are off; on a point its Start would
    // have to wait for that point.
    points.AddComponent<TutorialResume>();
    return points;
}

engine::Template MoveHint() {
    return {
        "MoveHint", [](GameObject& root) {
            World& w = root.world();
            auto& rt = root.AddComponent<engine::RectTransform>();
            // Anchored and pivoted at the bottom centre, so the offset of 250 below lifts the hint
            // from the lower edge whatever the canvas height.
            rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            rt.SetPivot({0.5f, 0.0f});
            rt.SetSizeDelta({900, 420});
            rt.SetAnchoredPosition({0, 250});
            auto& group = root.AddComponent<engine::CanvasGroup>();
            group.blocksRaycasts = false;  // the first touch must reach the joystick

            // What shows; DestroyOnCount switches it on at start.
            engine::RectTransform& content = Ui(w, "Content", &rt, vec2(0.5f), vec2(0.5f), vec2(0), {900, 420});
            engine::RectTransform& caption = Ui(w, "Caption", &content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {900, 110});
            ShadowedLabel(w, caption, "TAP AND DRAG TO MOVE", 70, glm::vec4(1.0f));
            engine::RectTransform& track = Ui(w, "Track", &content, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {620, 26});
            Picture(track, IconSprite(Icon::Panel), Hex(0xFFFFFF, 0.45f), engine::Image::Type::Sliced).raycastTarget =
                false;
            engine::RectTransform& hand = Ui(w, "Hand", &content, {0.5f, 0.0f}, {0.5f, 0.0f}, {-240, 30}, {190, 190});
            Picture(hand, IconSprite(Icon::Hand)).raycastTarget = false;
            // The tween's two functions hold this reference instead of the bare pointer, so they
            // can tell when the hand is gone.
            engine::Ref<engine::RectTransform> handRef = &hand;
            engine::Tween::To<float>(
                hand, [handRef] { return handRef ? handRef->anchoredPosition().x : 0.0f; },
                [handRef](const float& x) {
                    // Writes x alone and keeps the current y. The hand sweeps from -240 to 240 on
                    // a track that reaches 310 to either side, so its middle stops 70 short of the
                    // ends.
                    if (handRef) handRef->SetAnchoredPosition({x, handRef->anchoredPosition().y});
                },
                240.0f, 1.1f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
            // Hides the content and not the root, whose components must stay active to bring it
            // up.
            content.gameObject().SetActive(false);

            auto& count = root.AddComponent<game::DestroyOnCount>();
            count.id = kMoveHintKey;
            count.maxCont = 1;
            // Gets the group on the root, so what it does there covers caption, track and hand
            // together.
            root.AddComponent<game::DestroyOnTap>()._canvasGroup = &group;
        }};
}

}  // namespace content
