// The colour space converters: the BT.601 studio coefficients, forward and inverse values of
// fixed colours in every layout and form, every 24-bit colour through a round trip, the
// saturation of full-range chroma, alpha handling, the bi-converter's clamps, and refusals that
// leave the destination untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "media/video/ColorSpaceConverter.h"

namespace {

using image::BiColorSpaceConverter;
using image::ColorSpaceConverter;
using Bytes = std::vector<unsigned char>;

// The arguments are Kr, Kb and the full-range flag. Both converters are constant and shared by the
// tests below, and kForward keeps pointers to them.
const ColorSpaceConverter kStudio601(0.299, 0.114, false);
const ColorSpaceConverter kFull601(0.299, 0.114, true);

// Two RGB pixels with the given step (alpha 0x40 and 0x41 with a step of 4).
Bytes Pair(std::array<unsigned char, 3> a, std::array<unsigned char, 3> b, int step) {
  Bytes out = {a[0], a[1], a[2]};
  if (step == 4) out.push_back(0x40);
  out.insert(out.end(), b.begin(), b.end());
  if (step == 4) out.push_back(0x41);
  return out;
}

// Swaps bytes 0 and 2 of each pixel, turning RGB into BGR or back, and leaves green and alpha in
// place: with a step of 4, {1, 2, 3, 0x40} becomes {3, 2, 1, 0x40}.
Bytes Reversed3(const Bytes& rgb, int step) {
  Bytes out = rgb;
  for (std::size_t i = 0; i + 2 < out.size(); i += static_cast<std::size_t>(step)) std::swap(out[i], out[i + 2]);
  return out;
}

// Red goes into the lowest byte and alpha into the highest: pure red with alpha 0x7F is
// 0x7F0000FF.
std::uint32_t RgbWord(std::array<unsigned char, 3> p, unsigned char alpha = 0) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{alpha} << 24;
}

// Blue goes into the lowest byte here, so pure red without alpha is 0x00FF0000.
std::uint32_t BgrWord(std::array<unsigned char, 3> p, unsigned char alpha = 0) {
  return RgbWord({p[2], p[1], p[0]}, alpha);
}

// Takes the lowest byte first by shifting, so the result does not depend on the byte order of the
// machine. This makes a word comparable with the bytes of the array forms.
Bytes WordBytes(std::uint32_t w) {
  return {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w >> 16),
          static_cast<unsigned char>(w >> 24)};
}

// The numbers are fractions of 65536 cut towards zero: 0.299 * 219 / 255 * 65536 = 16828.9 is
// expected as 16828. The forward rows are Y, Cb and Cr over R, G, B; the inverse rows are R, G and
// B over Y, Cb, Cr. Luma is scaled by 219 / 255 and chroma by 224 / 255 in the studio range.
TEST(ColorSpaceConverter, Bt601StudioCoefficients) {
  const ColorSpaceConverter::Coefficients forward = {16828, 33038, 6416, -9713, -19070, 28784, 28784, -24103, -4681};
  const ColorSpaceConverter::Coefficients inverse = {76309, 0, 104597, 76309, -25674, -53278, 76309, 132201, 0};
  EXPECT_EQ(kStudio601.GetForwardCoefficients(), forward);
  EXPECT_EQ(kStudio601.GetInverseCoefficients(), inverse);
  EXPECT_EQ(kStudio601.GetLumaOffset(), 16);
  EXPECT_EQ(kFull601.GetLumaOffset(), 0);
  EXPECT_EQ(kFull601.GetChromaRange(), 255);
}

// A pair of pixels and the four bytes it must give. The expectations for the other layouts are
// derived from yuyv, so each colour is written down once.
struct ForwardCase {
  const char* name;
  const ColorSpaceConverter* converter;
  std::array<unsigned char, 3> first, second;  // R, G, B
  Bytes yuyv;                                  // Y0, Cb, Y1, Cr
};

const std::array<unsigned char, 3> kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// The two pixels of a pair keep their own luma but share the average of their chroma. Red then
// blue gives Cb (90 + 240) / 2 = 165 and Cr (240 + 110) / 2 = 175, while the lumas stay 81 and 41.
const std::vector<ForwardCase> kForward = {
    {"white", &kStudio601, kWhite, kWhite, {235, 128, 235, 128}},
    {"black", &kStudio601, kBlack, kBlack, {16, 128, 16, 128}},
    {"red", &kStudio601, kRed, kRed, {81, 90, 81, 240}},
    {"blue", &kStudio601, kBlue, kBlue, {41, 240, 41, 110}},
    {"red then blue", &kStudio601, kRed, kBlue, {81, 165, 41, 175}},
    {"full range white", &kFull601, kWhite, kWhite, {255, 128, 255, 128}},
    {"full range black", &kFull601, kBlack, kBlack, {0, 128, 0, 128}},
    // Chroma 0.5 is exactly 32768 in full range: saturated blue and red reach 256, kept at 255.
    {"full range blue", &kFull601, kBlue, kBlue, {29, 255, 29, 107}},
    {"full range red", &kFull601, kRed, kRed, {76, 85, 76, 255}},
};

TEST(ColorSpaceConverter, ForwardFormsGiveTheFixedColoursInEveryLayout) {
  for (const ForwardCase& c : kForward) {
    SCOPED_TRACE(c.name);
    const Bytes& y = c.yuyv;
    // UYVY holds the same values with each luma and chroma byte swapped: {81, 90, 81, 240} becomes
    // {90, 81, 240, 81}.
    const Bytes uyvy = {y[1], y[0], y[3], y[2]};
    for (int step : {3, 4}) {
      SCOPED_TRACE(step);
      const Bytes rgb = Pair(c.first, c.second, step), bgr = Reversed3(rgb, step);
      Bytes out(4);
      ASSERT_TRUE(c.converter->RGB2YUYV(out.data(), rgb.data(), 2, step));
      EXPECT_EQ(out, y);
      ASSERT_TRUE(c.converter->BGR2YUYV(out.data(), bgr.data(), 2, step));
      EXPECT_EQ(out, y);
      ASSERT_TRUE(c.converter->RGB2UYVY(out.data(), rgb.data(), 2, step));
      EXPECT_EQ(out, uyvy);
      ASSERT_TRUE(c.converter->BGR2UYVY(out.data(), bgr.data(), 2, step));
      EXPECT_EQ(out, uyvy);
      // Alpha from the pixels with a step of 4, 255 with a step of 3.
      const unsigned char a0 = step == 4 ? 0x40 : 255, a1 = step == 4 ? 0x41 : 255;
      // Six bytes for two pixels: each pixel has its luma, one chroma byte and its alpha, with Cb
      // beside the first pixel and Cr beside the second.
      const Bytes yuayva = {y[0], y[1], a0, y[2], y[3], a1};
      Bytes out6(6);
      ASSERT_TRUE(c.converter->RGB2YUAYVA(out6.data(), rgb.data(), 2, step));
      EXPECT_EQ(out6, yuayva);
      ASSERT_TRUE(c.converter->BGR2YUAYVA(out6.data(), bgr.data(), 2, step));
      EXPECT_EQ(out6, yuayva);
    }
    // Single forms; the pixels' top bytes are ignored, except as the alphas of YUAYVA.
    EXPECT_EQ(WordBytes(c.converter->RGB2YUYV(RgbWord(c.first, 0x7F), RgbWord(c.second, 0xFF))), y);
    EXPECT_EQ(WordBytes(c.converter->BGR2YUYV(BgrWord(c.first), BgrWord(c.second, 1))), y);
    EXPECT_EQ(WordBytes(c.converter->RGB2UYVY(RgbWord(c.first), RgbWord(c.second))), uyvy);
    EXPECT_EQ(WordBytes(c.converter->BGR2UYVY(BgrWord(c.first), BgrWord(c.second))), uyvy);
    Bytes out6(6);
    // The alphas 7 and 9 differ, so a form that swapped them or used one of them twice would fail.
    c.converter->RGB2YUAYVA(RgbWord(c.first, 7), RgbWord(c.second, 9), out6.data());
    EXPECT_EQ(out6, (Bytes{y[0], y[1], 7, y[2], y[3], 9}));
    c.converter->BGR2YUAYVA(BgrWord(c.first, 7), BgrWord(c.second, 9), out6.data());
    EXPECT_EQ(out6, (Bytes{y[0], y[1], 7, y[2], y[3], 9}));
  }
}

struct InverseCase {
  const char* name;
  Bytes yuyv;
  std::array<unsigned char, 3> first, second;  // R, G, B
};

TEST(ColorSpaceConverter, InverseFormsGiveTheFixedColoursInEveryLayout) {
  // Fractions are expected to round up. Luma 126 gives (126 - 16) * 76309 / 65536 = 128.08 and
  // becomes 129, and the R of the red case is 254.4 and becomes 255; rounding to nearest would
  // fail both. In the last case luma 0 comes out negative and is clamped to 0, and luma 255 comes
  // out at 278.3 and is clamped to 255.
  const std::vector<InverseCase> cases = {
      {"black", {16, 128, 16, 128}, kBlack, kBlack},
      {"white", {235, 128, 235, 128}, kWhite, kWhite},
      {"grey rounds up", {126, 128, 126, 128}, {129, 129, 129}, {129, 129, 129}},
      {"red", {81, 90, 81, 240}, kRed, kRed},
      {"luma below the offset and above the range", {0, 128, 255, 128}, kBlack, kWhite},
  };
  for (const InverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes& y = c.yuyv;
    const Bytes uyvy = {y[1], y[0], y[3], y[2]}, yuayva = {y[0], y[1], 0x40, y[2], y[3], 0x41};
    for (int step : {3, 4}) {
      SCOPED_TRACE(step);
      Bytes expected = Pair(c.first, c.second, step);
      // YUYV and UYVY carry no alpha, so four-byte pixels must come out opaque.
      if (step == 4) expected[3] = expected[7] = 255;
      Bytes out(static_cast<std::size_t>(2 * step));
      ASSERT_TRUE(kStudio601.YUYV2RGB(out.data(), y.data(), 2, step));
      EXPECT_EQ(out, expected);
      ASSERT_TRUE(kStudio601.UYVY2RGB(out.data(), uyvy.data(), 2, step));
      EXPECT_EQ(out, expected);
      // YUAYVA does carry alpha, so the same pixels now keep 0x40 and 0x41. With a step of 3 there
      // is no place for alpha and it is dropped.
      if (step == 4) expected[3] = 0x40, expected[7] = 0x41;
      ASSERT_TRUE(kStudio601.YUAYVA2RGB(out.data(), yuayva.data(), 2, step));
      EXPECT_EQ(out, expected);
      ASSERT_TRUE(kStudio601.YUAYVA2BGR(out.data(), yuayva.data(), 2, step));
      EXPECT_EQ(out, Reversed3(expected, step));
    }
    // The word forms return both pixels in 64 bits, the first pixel in the low half.
    const std::uint64_t rgb = std::uint64_t{RgbWord(c.first, 255)} | std::uint64_t{RgbWord(c.second, 255)} << 32;
    const std::uint64_t bgr = std::uint64_t{BgrWord(c.first, 255)} | std::uint64_t{BgrWord(c.second, 255)} << 32;
    // The inverse of WordBytes: byte 0 goes into the lowest eight bits.
    const auto word = [](const Bytes& b) {
      return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    };
    EXPECT_EQ(kStudio601.YUYV2RGB(word(y)), rgb);
    EXPECT_EQ(kStudio601.YUYV2BGR(word(y)), bgr);
    EXPECT_EQ(kStudio601.UYVY2RGB(word(uyvy)), rgb);
    EXPECT_EQ(kStudio601.UYVY2BGR(word(uyvy)), bgr);
    const std::uint64_t alphas = std::uint64_t{0x40} << 24 | std::uint64_t{0x41} << 56;
    // Clears the top byte of each 32-bit half, so the 255s in rgb and bgr can be replaced by the
    // alphas 0x40 and 0x41.
    const std::uint64_t noAlpha = ~(std::uint64_t{0xFF} << 24 | std::uint64_t{0xFF} << 56);
    EXPECT_EQ(kStudio601.YUAYVA2RGB(yuayva.data()), (rgb & noAlpha) | alphas);
    EXPECT_EQ(kStudio601.YUAYVA2BGR(yuayva.data()), (bgr & noAlpha) | alphas);
  }
}

// Every colour as a pair of equal pixels, forward and back, for both ranges.
TEST(ColorSpaceConverter, EveryColourSurvivesARoundTripWithinTwo) {
  for (const ColorSpaceConverter* converter : {&kStudio601, &kFull601}) {
    // Holds one value of red at a time: 65536 combinations of green and blue, two pixels each. The
    // 256 rounds cover all 16777216 colours without keeping them in memory together.
    Bytes rgb(256 * 256 * 2 * 3), yuyv(256 * 256 * 2 * 2), back(rgb.size());
    int largest = 0;
    for (int r = 0; r < 256; ++r) {
      for (std::size_t i = 0; i < 256 * 256; ++i) {
        // Both pixels of a pair get the same colour, so averaging the chroma changes nothing and
        // the error measured comes from rounding and clamping alone.
        for (std::size_t twice = 0; twice < 2; ++twice) {
          unsigned char* p = &rgb[(2 * i + twice) * 3];
          // The high byte of i is green and the low byte is blue: i = 0x1234 gives green 0x12 and
          // blue 0x34.
          p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(i >> 8);
          p[2] = static_cast<unsigned char>(i);
        }
      }
      ASSERT_TRUE(converter->RGB2YUYV(yuyv.data(), rgb.data(), 256 * 256 * 2, 3));
      ASSERT_TRUE(converter->YUYV2RGB(back.data(), yuyv.data(), 256 * 256 * 2, 3));
      for (std::size_t k = 0; k < rgb.size(); ++k) largest = std::max(largest, std::abs(back[k] - rgb[k]));
    }
    // This is an equality and not a limit: a change that makes the round trip more exact also
    // fails here and needs a new number.
    EXPECT_EQ(largest, 2) << (converter == &kStudio601 ? "studio" : "full");
  }
}

TEST(ColorSpaceConverter, RefusedCountsAndStepsLeaveTheDestinationUntouched) {
  using Form = std::function<bool(unsigned char*, const unsigned char*, std::uint32_t, int)>;
  const ColorSpaceConverter& c = kStudio601;
  // The names are overloaded, since several also have a form taking packed words, so a lambda
  // picks the array form and gives them all one signature.
  const std::vector<std::pair<std::string, Form>> forms = {
      {"RGB2YUYV", [&](auto d, auto s, auto n, auto k) { return c.RGB2YUYV(d, s, n, k); }},
      {"BGR2YUYV", [&](auto d, auto s, auto n, auto k) { return c.BGR2YUYV(d, s, n, k); }},
      {"RGB2UYVY", [&](auto d, auto s, auto n, auto k) { return c.RGB2UYVY(d, s, n, k); }},
      {"BGR2UYVY", [&](auto d, auto s, auto n, auto k) { return c.BGR2UYVY(d, s, n, k); }},
      {"RGB2YUAYVA", [&](auto d, auto s, auto n, auto k) { return c.RGB2YUAYVA(d, s, n, k); }},
      {"BGR2YUAYVA", [&](auto d, auto s, auto n, auto k) { return c.BGR2YUAYVA(d, s, n, k); }},
      {"YUYV2RGB", [&](auto d, auto s, auto n, auto k) { return c.YUYV2RGB(d, s, n, k); }},
      {"UYVY2RGB", [&](auto d, auto s, auto n, auto k) { return c.UYVY2RGB(d, s, n, k); }},
      {"YUAYVA2RGB", [&](auto d, auto s, auto n, auto k) { return c.YUAYVA2RGB(d, s, n, k); }},
      {"YUAYVA2BGR", [&](auto d, auto s, auto n, auto k) { return c.YUAYVA2BGR(d, s, n, k); }},
  };
  const Bytes source(64, 100);
  for (const auto& [name, form] : forms) {
    SCOPED_TRACE(name);
    // 3 pixels and 1 pixel are odd counts, which cannot fill a pair that shares its chroma. The
    // other entries have an even count with a step other than 3 or 4.
    for (auto [pixels, step] : {std::pair{3u, 3}, {1u, 4}, {4u, 2}, {4u, 5}, {4u, 0}}) {
      Bytes out(64, 0xA5);
      EXPECT_FALSE(form(out.data(), source.data(), pixels, step)) << pixels << " pixels, step " << step;
      EXPECT_EQ(out, Bytes(64, 0xA5));
    }
    Bytes out(64, 0xA5);
    // Zero pixels is a valid count: the call succeeds and writes nothing, unlike the refusals
    // above.
    EXPECT_TRUE(form(out.data(), source.data(), 0, 3));
    EXPECT_EQ(out, Bytes(64, 0xA5));
    EXPECT_FALSE(form(nullptr, source.data(), 2, 3));
  }
  // The bi-converter goes from packed to packed and takes no step, so the odd count is what is
  // tried here.
  const BiColorSpaceConverter bi(kStudio601, kStudio601);
  Bytes out(64, 0xA5);
  EXPECT_FALSE(bi.YUYV2YUYV(out.data(), source.data(), 3));
  EXPECT_FALSE(bi.UYVY2UYVY(out.data(), source.data(), 1));
  EXPECT_EQ(out, Bytes(64, 0xA5));
}

TEST(BiColorSpaceConverter, ClampsToTheTargetRangesAndKeepsLayouts) {
  // The target space comes first and the source second. With the same space on both sides values
  // within the ranges stay as they are, so any difference seen below is the work of the clamps.
  const BiColorSpaceConverter same(kStudio601, kStudio601);
  // Luma outside 16-235 and chroma outside 16-240 are clamped into the studio ranges.
  const Bytes in = {0, 0, 255, 255, 255, 255, 0, 0, 16, 128, 235, 128, 100, 100, 120, 160};
  Bytes out(in.size());
  ASSERT_TRUE(same.YUYV2YUYV(out.data(), in.data(), 8));
  // The first word {0, 0, 255, 255} becomes {16, 16, 235, 240}: chroma may go up to 240, luma only
  // to 235. The last two words are already within the ranges and return unchanged.
  const Bytes clamped = {16, 16, 235, 240, 235, 240, 16, 16, 16, 128, 235, 128, 100, 100, 120, 160};
  EXPECT_EQ(out, clamped);

  // The same pixels in UYVY order give the same values in UYVY order.
  Bytes inUyvy(in.size()), outUyvy(in.size());
  for (std::size_t k = 0; k < in.size(); k += 4) {
    inUyvy[k] = in[k + 1], inUyvy[k + 1] = in[k], inUyvy[k + 2] = in[k + 3], inUyvy[k + 3] = in[k + 2];
  }
  ASSERT_TRUE(same.UYVY2UYVY(outUyvy.data(), inUyvy.data(), 8));
  for (std::size_t k = 0; k < in.size(); k += 4) {
    EXPECT_EQ((Bytes{outUyvy[k + 1], outUyvy[k], outUyvy[k + 3], outUyvy[k + 2]}),
              (Bytes{out[k], out[k + 1], out[k + 2], out[k + 3]}));
  }

  // Every word inside the ranges comes back unchanged, in every standard colour space.
  for (const auto& [kr, kb] : {std::pair{0.299, 0.114}, {0.2126, 0.0722}, {0.2627, 0.0593}}) {
    const ColorSpaceConverter space(kr, kb, false);
    const BiColorSpaceConverter identity(space, space);
    Bytes words, result;
    // Each luma is tried with all 225 * 225 = 50625 chroma pairs, and the buffers are reused from
    // one luma to the next to limit memory.
    for (int y = 16; y <= 235; ++y) {
      words.clear();
      for (int u = 16; u <= 240; ++u) {
        for (int v = 16; v <= 240; ++v) {
          // The second luma mirrors the first, 16 with 235 and 235 with 16, so both stay in range.
          // As 251 is odd they are never equal, and swapped lumas would be noticed.
          words.insert(words.end(), {static_cast<unsigned char>(y), static_cast<unsigned char>(u),
                                     static_cast<unsigned char>(251 - y), static_cast<unsigned char>(v)});
        }
      }
      result.resize(words.size());
      ASSERT_TRUE(identity.YUYV2YUYV(result.data(), words.data(), static_cast<std::uint32_t>(words.size() / 2)));
      // Stops at the first luma that differs, so one error does not print thousands of bytes for
      // each of the others.
      ASSERT_EQ(result, words) << "Kr " << kr << ", luma " << y;
    }
  }

  // A full-range target clamps chroma to 1-255: never 0.
  const BiColorSpaceConverter toFull(kFull601, kStudio601);
  Bytes lowest(4);
  ASSERT_TRUE(toFull.YUYV2YUYV(lowest.data(), Bytes{0, 0, 0, 0}.data(), 2));
  EXPECT_EQ(lowest, (Bytes{0, 1, 0, 1}));
}

}  // namespace
