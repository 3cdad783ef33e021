// The seed corpus of the audio processing JSON fuzz target, run through the target's entry.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fuzz {
int AudioProcJsonOneInput(const std::uint8_t* data, std::size_t size);
}

namespace {

TEST(AudioProcJsonFuzzCorpus, EverySeedRunsThroughTheFuzzEntry) {
  std::size_t seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(IC_AUDIOPROC_JSON_FUZZ_CORPUS)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The default-made second iterator marks the end of the stream, so the whole file is read byte
    // for byte; an empty seed gives size 0.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(fuzz::AudioProcJsonOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()),
              0);
    ++seeds;
  }
  // An empty corpus folder would skip the loop and pass without testing anything, so at least one
  // seed is required.
  EXPECT_GT(seeds, 0u);
}

}  // namespace
