// A player made of code: it reads the scene as a player sees it and acts only
// through a virtual finger on the joystick and taps on the UI.
#pragma once

namespace autopilot {

class Autopilot;

}  // namespace autopilot
