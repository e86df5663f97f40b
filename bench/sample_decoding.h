// The level view's Sounds panel decodes a sample when it is played; the
// benchmark program measures that decoding as a whole program of its own,
// on a hostile level's samples, in the table of hostile levels.
#pragma once

// The option that makes the benchmark program decode every sound sample
// of a level instead of running the benchmarks.
inline constexpr const char* kDecodeSamplesOption = "--decode-samples";

// The child's part: reads the level at `path` and decodes each of its
// samples as the Sounds panel does, printing how many were decoded and
// refused. Returns the process exit code (1 when the level cannot be read).
int RunDecodeSamplesChild(const char* path);
