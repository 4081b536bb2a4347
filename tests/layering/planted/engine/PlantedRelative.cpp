#include "../core/CHPlan.h"
