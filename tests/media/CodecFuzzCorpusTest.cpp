// The seed corpora of the codec fuzz targets, run through the targets' entries.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fuzz {
// Declared by hand and not through a header, so a changed signature shows up as a link error, not
// as a compile error here.
int CodecDecodeOneInput(const std::uint8_t* data, std::size_t size);
int CodecParamsJsonOneInput(const std::uint8_t* data, std::size_t size);
}  // namespace fuzz

namespace {

void RunSeeds(const char* folder, int (*entry)(const std::uint8_t*, std::size_t)) {
  std::size_t seeds = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    SCOPED_TRACE(file.path().filename().string());
    // An empty seed file arrives as size 0, and data() may then be null, so the entries have to
    // accept that pair.
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++seeds;
  }
  // Without this check an empty folder would pass with nothing run.
  EXPECT_GT(seeds, 0u);
}

TEST(CodecFuzzCorpus, DecodeSeedsRunThroughTheFuzzEntry) {
  RunSeeds(IC_CODEC_DECODE_FUZZ_CORPUS, fuzz::CodecDecodeOneInput);
}

TEST(CodecFuzzCorpus, ParameterSeedsRunThroughTheFuzzEntry) {
  RunSeeds(IC_CODEC_PARAMS_JSON_FUZZ_CORPUS, fuzz::CodecParamsJsonOneInput);
}

}  // namespace
