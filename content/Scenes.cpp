/*
 * Ties each scene's index and name to the function that fills its world.
 */
#include "content/Scenes.h"

#include "content/Town.h"
#include "content/showcase/Showcase.h"

namespace content {

void RegisterScenes(engine::World& world, const SceneOptions& options) {
    // Copies the options, since a defaulted argument is a temporary gone soon after registration.
    world.RegisterScene(0, "Splash", [options](engine::World& w) { BuildSplashScene(w, options); });
    world.RegisterScene(1, "Game", BuildPlayScene);
    world.RegisterScene(kShowcaseScene, "Showcase", [](engine::World& w) { BuildShowcase(w); });
}

}  // namespace content
