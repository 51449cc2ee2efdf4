// One level of an upgrade line as the upgrade buttons show it: its name, a line
// of description and an icon. The entries of each line are content; the line's
// length is its number of levels.
#pragma once

#include <string>

namespace game {

struct Upgrades {
    std::string description;
    std::string name;
    // Name of the icon sprite in the town's content; the UI resolves it.
    std::string icon;
};

}  // namespace game
