#include "autopilot/Autopilot.h"
