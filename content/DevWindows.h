// The developer windows' templates: what each looks like and which button
// calls which action. Players never see them.
#pragma once

#include "engine/core/World.h"

namespace content {

engine::Template CameraWindow();
engine::Template CreativeCamPanel();
engine::Template UpgradesWindow();
engine::Template VehiclesWindow();
engine::Template GeneralWindow();
engine::Template GarbageWindow();
engine::Template CustomizeWindow();
engine::Template ABTestWindow();

}  // namespace content
