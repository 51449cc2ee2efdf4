// Counters that only ever go up (seconds played, seconds in an area, areas
// found) stop at the largest int instead of wrapping to a negative number:
// a save or settings file may hand us any value, the maximum included.
#pragma once

#include <climits>

namespace game {

// a + 1, or INT_MAX when that is where a already is.
constexpr int SaturatingIncrement(int a) { return a < INT_MAX ? a + 1 : INT_MAX; }

}  // namespace game
