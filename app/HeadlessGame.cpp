/*
 * Sets the global headless switches and the random seed before the scenes are registered and scene
 * 0 is loaded, so that loading is already silent and any random draw in it comes from the seeded
 * source.
 */
#include "app/HeadlessGame.h"

#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Canvas.h"
#include "platform/Platform.h"

namespace app {

void StartHeadlessNewGame(engine::World& world, uint32_t seed) {
    engine::Application::isHeadless = true;
    engine::AudioSystem::SetHeadless(true);
    engine::Random::InitState(seed);
    engine::AdNetwork::Of(world);
    content::RegisterScenes(world, content::SceneOptions{true});
    world.LoadScene(0);
    // Made only for its default width and height.
    const platform::RunOptions portrait;
    engine::Canvas::SetScreenSize(portrait.width, portrait.height);
}

}  // namespace app
