// The one-line JSON report of a run (--summary). Tests, benchmarks and scripts
// read it, so its keys stay stable.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace app {

std::string MakeSummary(const platform::RunResult& run, int interstitialsShown, int rewardedShown);

}  // namespace app
