// The one log of uniform names set.
#include "render/uniform_set_log.hpp"

UniformSetLog uniformSets;
