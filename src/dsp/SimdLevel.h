// Which vector instructions the sample loops use. The library is built for baseline x86-64;
// wider vectors are taken only when the processor reports them, and every level gives the
// same samples bit for bit.
#pragma once

namespace dsp {

enum class SimdLevel { Baseline = 0, Avx2 = 1 };

// The best level this processor runs.
SimdLevel DetectSimdLevel();
// The level in use: the detected one unless SetSimdLevel chose another.
SimdLevel GetSimdLevel();
// Lets tests and benchmarks compare the paths. A level above the detected one is refused.
bool SetSimdLevel(SimdLevel level);

}  // namespace dsp
