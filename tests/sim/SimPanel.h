// What the simulated server draws and measures for the session links: panel screens as the
// "screen" message's one-bit bitmap (bands of eight rows, one byte per column and band, the top
// row in the lowest bit) with a small font of its own, and level-meter packets (one record per
// device: the name, then per channel its index and two levels in tenths of a dB, then 0xFF).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Screen {
  int width = 128;
  int height = 64;
  std::vector<std::uint8_t> bits;  // ((height + 7) / 8) * width bytes

  Screen(int w = 128, int h = 64) : width(w), height(h), bits(static_cast<std::size_t>((h + 7) / 8 * w), 0) {}
  bool Lit(int x, int y) const;
  void Set(int x, int y);
  // Upper-case letters, digits and a few signs, 6 pixels a character; `y` a multiple of 8.
  void Text(int x, int y, const std::string& text);
  void Frame();
};

// A panel's screen: its title, model and id, and a status line.
Screen PanelScreen(const std::string& title, const std::string& type, const std::string& deviceId,
                   const std::string& status);

struct LevelChannel {
  std::uint32_t index = 0;  // the abonent's audio number
  float in = -100.0f;       // dB; -100: no level
  float out = -100.0f;
};
struct LevelItem {
  std::string name;  // the device id
  std::vector<LevelChannel> channels;
};
// The items as packets of at most `maxSize` bytes; a record never spans two packets.
std::vector<std::string> LevelPackets(const std::vector<LevelItem>& items, std::size_t maxSize = 1400);

}  // namespace sim
