// Every input that ever made the load path fail, rebuilt by the level
// writer from what the fuzzer found, one level per fault, named after it.
// Keep each one once its fault is fixed; add a level here for every new
// finding. The replay test runs them all on every test run, and the seed
// corpus carries them so the fuzzer starts from them.
#pragma once

#include <vector>

#include "seed_corpus.h"

namespace regression_levels {

std::vector<seed_corpus::Seed> MakeRegressionLevels();

}  // namespace regression_levels
