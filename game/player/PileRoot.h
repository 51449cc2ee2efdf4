// The bare root a trash pile is built under. Its pieces live on their own from
// their first frame, so once the last piece (or the smell over the pile) has
// left, the root holds nothing and goes too: nothing piles up with play time.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The pile root that `leaving` is the last live child of, or null: a root
// object (no parent) with no components of its own. Groups held by a spawner
// have a parent and are the spawner's to clear, so they never qualify.
engine::GameObject* BarePileRootLeftBy(engine::GameObject& leaving);

}  // namespace game
