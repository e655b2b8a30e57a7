// A scenario: one country with its economy, term rules, starting policies and its override and script
// folders.
#include "SIM_Mission.h"

void SIM_Mission::ApplyPolicies() {}
