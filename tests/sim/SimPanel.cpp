#include "SimPanel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

namespace sim {

namespace {

// Five columns a glyph, the top row in the lowest bit.
const std::map<char, std::array<std::uint8_t, 5>>& Font() {
  static const std::map<char, std::array<std::uint8_t, 5>> font = {
      {' ', {0x00, 0x00, 0x00, 0x00, 0x00}}, {'-', {0x08, 0x08, 0x08, 0x08, 0x08}},
      {'.', {0x00, 0x60, 0x60, 0x00, 0x00}}, {':', {0x00, 0x36, 0x36, 0x00, 0x00}},
      {'/', {0x20, 0x10, 0x08, 0x04, 0x02}}, {'#', {0x14, 0x7F, 0x14, 0x7F, 0x14}},
      {'(', {0x00, 0x1C, 0x22, 0x41, 0x00}}, {')', {0x00, 0x41, 0x22, 0x1C, 0x00}},
      {'0', {0x3E, 0x51, 0x49, 0x45, 0x3E}}, {'1', {0x00, 0x42, 0x7F, 0x40, 0x00}},
      {'2', {0x42, 0x61, 0x51, 0x49, 0x46}}, {'3', {0x21, 0x41, 0x45, 0x4B, 0x31}},
      {'4', {0x18, 0x14, 0x12, 0x7F, 0x10}}, {'5', {0x27, 0x45, 0x45, 0x45, 0x39}},
      {'6', {0x3C, 0x4A, 0x49, 0x49, 0x30}}, {'7', {0x01, 0x71, 0x09, 0x05, 0x03}},
      {'8', {0x36, 0x49, 0x49, 0x49, 0x36}}, {'9', {0x06, 0x49, 0x49, 0x29, 0x1E}},
      {'A', {0x7E, 0x11, 0x11, 0x11, 0x7E}}, {'B', {0x7F, 0x49, 0x49, 0x49, 0x36}},
      {'C', {0x3E, 0x41, 0x41, 0x41, 0x22}}, {'D', {0x7F, 0x41, 0x41, 0x22, 0x1C}},
      {'E', {0x7F, 0x49, 0x49, 0x49, 0x41}}, {'F', {0x7F, 0x09, 0x09, 0x09, 0x01}},
      {'G', {0x3E, 0x41, 0x49, 0x49, 0x7A}}, {'H', {0x7F, 0x08, 0x08, 0x08, 0x7F}},
      {'I', {0x00, 0x41, 0x7F, 0x41, 0x00}}, {'J', {0x20, 0x40, 0x41, 0x3F, 0x01}},
      {'K', {0x7F, 0x08, 0x14, 0x22, 0x41}}, {'L', {0x7F, 0x40, 0x40, 0x40, 0x40}},
      {'M', {0x7F, 0x02, 0x0C, 0x02, 0x7F}}, {'N', {0x7F, 0x04, 0x08, 0x10, 0x7F}},
      {'O', {0x3E, 0x41, 0x41, 0x41, 0x3E}}, {'P', {0x7F, 0x09, 0x09, 0x09, 0x06}},
      {'Q', {0x3E, 0x41, 0x51, 0x21, 0x5E}}, {'R', {0x7F, 0x09, 0x19, 0x29, 0x46}},
      {'S', {0x46, 0x49, 0x49, 0x49, 0x31}}, {'T', {0x01, 0x01, 0x7F, 0x01, 0x01}},
      {'U', {0x3F, 0x40, 0x40, 0x40, 0x3F}}, {'V', {0x1F, 0x20, 0x40, 0x20, 0x1F}},
      {'W', {0x3F, 0x40, 0x38, 0x40, 0x3F}}, {'X', {0x63, 0x14, 0x08, 0x14, 0x63}},
      {'Y', {0x07, 0x08, 0x70, 0x08, 0x07}}, {'Z', {0x61, 0x51, 0x49, 0x45, 0x43}},
  };
  return font;
}

}  // namespace

bool Screen::Lit(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return (bits[static_cast<std::size_t>(y / 8 * width + x)] >> (y % 8)) & 1;
}

void Screen::Set(int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  bits[static_cast<std::size_t>(y / 8 * width + x)] |= static_cast<std::uint8_t>(1u << (y % 8));
}

void Screen::Text(int x, int y, const std::string& text) {
  for (const char raw : text) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    const auto it = Font().find(c);
    const auto& glyph = it == Font().end() ? Font().at('#') : it->second;
    for (int column = 0; column < 5; ++column)
      for (int row = 0; row < 7; ++row)
        if ((glyph[static_cast<std::size_t>(column)] >> row) & 1) Set(x + column, y + row);
    x += 6;
    if (x + 5 > width) break;
  }
}

void Screen::Frame() {
  for (int x = 0; x < width; ++x) {
    Set(x, 0);
    Set(x, height - 1);
  }
  for (int y = 0; y < height; ++y) {
    Set(0, y);
    Set(width - 1, y);
  }
}

Screen PanelScreen(const std::string& title, const std::string& type, const std::string& deviceId,
                   const std::string& status) {
  Screen screen;
  screen.Frame();
  screen.Text(4, 8, title);
  screen.Text(4, 24, type + " " + deviceId);
  screen.Text(4, 48, status);
  return screen;
}

std::vector<std::string> LevelPackets(const std::vector<LevelItem>& items, std::size_t maxSize) {
  std::vector<std::string> packets;
  std::string packet;
  const auto tenths = [](float level) {
    const auto value = static_cast<std::int16_t>(static_cast<int>(level * 10.0f));
    const auto bits = static_cast<std::uint16_t>(value);
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
  };
  for (const LevelItem& item : items) {
    std::string record(1, static_cast<char>(std::min<std::size_t>(item.name.size(), 255)));
    record += item.name.substr(0, 255);
    std::size_t sent = 0;
    for (const LevelChannel& channel : item.channels) {
      // Index 255 would read as the end marker; a channel without any level is not sent.
      if (channel.index > 254 || (channel.in == -100.0f && channel.out == -100.0f) || ++sent > 254) continue;
      record += static_cast<char>(channel.index);
      record += tenths(channel.in) + tenths(channel.out);
    }
    if (sent == 0) continue;
    record += static_cast<char>(0xFF);
    if (!packet.empty() && packet.size() + record.size() > maxSize) {
      packets.push_back(packet);
      packet.clear();
    }
    packet += record;
  }
  if (!packet.empty()) packets.push_back(packet);
  return packets;
}

}  // namespace sim
