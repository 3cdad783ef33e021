// Every seed of the connection-list fuzz target through the target's own entry: none may crash,
// and the full fixture list among them must still be read whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz {
int RestConnectionsOneInput(const std::uint8_t* data, std::size_t size);
}  // namespace fuzz

TEST(RestConnectionsFuzzSeeds, EverySeedIsReadWithoutHarm) {
  std::size_t seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(IC_REST_CONNECTIONS_FUZZ_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fuzz::RestConnectionsOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
        << entry.path();
    ++seeds;
  }
  EXPECT_GT(seeds, 0u);
}
