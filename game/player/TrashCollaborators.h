// What a piece of trash asks of the character and of the vacuum while it is
// pulled: whether the character is walking, and to keep the vacuum running.
// The character and the vacuum implement these; a piece finds them through
// IPlayerController::Instance and through the object tagged "Vacuum".
#pragma once

namespace game {

// Implemented by the character next to IPlayerController.
class IPlayerMotion {
public:
    virtual ~IPlayerMotion() = default;
    // True once the finger has held the joystick long enough to count as walking.
    virtual bool IsMoving() const = 0;
};

// Implemented by the vacuum's sound-and-suction switch, on the object tagged
// "Vacuum" or one of its ancestors.
class IVacuumMotor {
public:
    virtual ~IVacuumMotor() = default;
    // Switches the vacuum on, or keeps it on for another half second.
    virtual void ActivateVacuum() = 0;
};

}  // namespace game
