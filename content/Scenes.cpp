#include "content/Scenes.h"

#include "content/Town.h"

namespace content {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(0, "Splash", BuildSplashScene);
    world.RegisterScene(1, "Game", BuildPlayScene);
}

}  // namespace content
