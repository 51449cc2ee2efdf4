// The offer popup's words for every accessory: the name and the one-line
// description the player reads, by Accesories value. The two retake values
// have no entry; only the retake popup offers them, with a picture instead.
#pragma once

#include <array>
#include <string_view>

#include "game/core/Vocabulary.h"

namespace game {

struct AccesoryEntry {
    Accesories accesory;
    std::string_view name;
    std::string_view description;
};

// The costume slot an accessory sets when taken, and the value it sets there.
enum class CostumeSlot { Hat, Bag, Glass, Cloth, Vehicle };
struct CostumePiece {
    CostumeSlot slot;
    int value;
};

class AccesoryCatalogue {
public:
    static constexpr int kOffered = 25;  // OrangeHat .. Scooter
    static const std::array<AccesoryEntry, kOffered>& Entries();
    // Null for the retake values and for a value outside the list.
    static const AccesoryEntry* Find(Accesories accesory);
    // Every value, retakes included (their vehicle); a value outside the list
    // gives the bare head.
    static CostumePiece PieceOf(Accesories accesory);
};

}  // namespace game
