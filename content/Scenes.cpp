#include "content/Scenes.h"

namespace content {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(0, "Splash", [](engine::World&) {});
    world.RegisterScene(1, "Game", [](engine::World&) {});
}

}  // namespace content
