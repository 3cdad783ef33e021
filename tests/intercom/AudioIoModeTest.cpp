/*
 * Checks the audio direction and width modes of the intercom, their texts, and the abonent ids and
 * titles built from them. A mode with no usable direction or width counts as mono input and output
 * in the predicates and in ==, while its stored number stays as it was. The texts go by the stored
 * number, so two modes can be equal and still have different texts. The mixer has an enum and
 * predicates of the same names in the global namespace, which compare without that step.
 */
#include <gtest/gtest.h>

#include <optional>

#include "intercom/AudioIoMode.h"

namespace {

using namespace TolvaneCommon;
using M = TolvaneCommon::EAudioIoMode;

// The cast makes values that have no enumerator, such as 8 or -3, to test how they are normalised.
M Mode(int n) { return static_cast<M>(n); }

TEST(AudioIoMode, PredicatesAfterNormalisation) {
  struct Row {
    int mode;
    bool in, out, io, inOnly, outOnly, mono, stereo;
    unsigned dim;
  };
  // Numbers 5 to 7 are mono and 9 to 11 stereo, each in the order input, output, both. The rest,
  // even 8, must behave exactly like 7.
  const Row rows[] = {
      {5, true, false, false, true, false, true, false, 1},   {6, false, true, false, false, true, true, false, 1},
      {7, true, true, true, false, false, true, false, 1},    {9, true, false, false, true, false, false, true, 2},
      {10, false, true, false, false, true, false, true, 2},  {11, true, true, true, false, false, false, true, 2},
      {0, true, true, true, false, false, true, false, 1},    {8, true, true, true, false, false, true, false, 1},
      {4, true, true, true, false, false, true, false, 1},    {-3, true, true, true, false, false, true, false, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    const M m = Mode(r.mode);
    EXPECT_EQ(HasAudioIoModeInput(m), r.in);
    EXPECT_EQ(HasAudioIoModeOutput(m), r.out);
    EXPECT_EQ(IsAudioIoModeIO(m), r.io);
    EXPECT_EQ(IsAudioIoModeInputOnly(m), r.inOnly);
    EXPECT_EQ(IsAudioIoModeOutputOnly(m), r.outOnly);
    EXPECT_EQ(IsMonoAudioIoMode(m), r.mono);
    EXPECT_EQ(IsStereoAudioIoMode(m), r.stereo);
    EXPECT_EQ(GetAudioIoModeDimension(m), r.dim);
  }
  // The == used here normalises both sides. That is why other checks cast to int: comparing the
  // modes themselves would not tell 0 from 7.
  EXPECT_TRUE(Mode(8) == M::MonoIo);
  EXPECT_TRUE(M::Default == M::MonoIo);
  EXPECT_TRUE(M::MonoIn != M::StereoIn);
  EXPECT_EQ(static_cast<int>(ToRtpMixerAudioIoMode(M::Default)), 7);
  EXPECT_EQ(static_cast<int>(ToRtpMixerAudioIoMode(M::StereoOut)), 10);
}

TEST(AudioIoMode, PartnersAndDirections) {
  struct Pair {
    M a, b;
    bool partners, sameDirection;
  };
  // Partners need an output on one side facing an input on the other, so two inputs cannot
  // connect. The direction check ignores width: MonoIn and StereoIn agree, and Default agrees with
  // StereoIo because it counts as both ways.
  const Pair pairs[] = {
      {M::MonoIn, M::StereoIn, false, true},   {M::MonoIn, M::MonoOut, true, false},
      {M::MonoOut, M::StereoIo, true, false},  {M::Default, M::MonoOut, true, false},
      {M::Default, M::StereoIo, true, true},   {M::MonoOut, M::StereoOut, false, true},
      {M::StereoIo, M::MonoIo, true, true},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(IsPartnerConnectionPossible(p.a, p.b), p.partners) << static_cast<int>(p.a) << "," << static_cast<int>(p.b);
    EXPECT_EQ(HaveAudioIoModesSameDirection(p.a, p.b), p.sameDirection)
        << static_cast<int>(p.a) << "," << static_cast<int>(p.b);
  }
  // The mixer's own predicates see raw bits: a mode with no direction matches only itself.
  EXPECT_FALSE(::HaveAudioIoModesSameDirection(static_cast<::EAudioIoMode>(4), static_cast<::EAudioIoMode>(8)));
  EXPECT_TRUE(::HaveAudioIoModesSameDirection(static_cast<::EAudioIoMode>(4), static_cast<::EAudioIoMode>(4)));
  // Sharing the input is not enough; both directions have to agree.
  EXPECT_FALSE(::HaveAudioIoModesSameDirection(::EAudioIoMode::MonoIn, ::EAudioIoMode::MonoIo));
}

TEST(AudioIoMode, TextsAndServiceModes) {
  // Value 8 equals MonoIo under == but has no text of its own, since the text is not taken from
  // the normalised mode.
  EXPECT_EQ(AudioIoModeToStr(Mode(8)), L"");
  EXPECT_EQ(AudioIoModeToStr(M::StereoOut), L"StereoOut");
  // Names are case-sensitive, and an unknown one becomes 0, the same number as Default. The
  // optional form below keeps the two apart: no value for Mono, 0 for Default.
  EXPECT_EQ(static_cast<int>(StrToAudioIoMode(L"monoin")), 0);
  EXPECT_EQ(static_cast<int>(StrToAudioIoMode(L"MonoIn")), 5);
  EXPECT_EQ(StrOptToAudioIoModeOpt(std::nullopt), std::nullopt);
  EXPECT_FALSE(StrOptToAudioIoModeOpt(L"Mono").has_value());
  EXPECT_EQ(static_cast<int>(StrOptToAudioIoModeOpt(L"Default").value()), 0);
  EXPECT_EQ(static_cast<int>(ResolveAudioIoMode(Tolvane::Core::ServiceType::Logging)), 6);
  EXPECT_EQ(static_cast<int>(ResolveAudioIoMode(Tolvane::Core::ServiceType::Meter)), 0);
}

TEST(AudioIoMode, AbonentIdentifiersAndTitles) {
  // Titles count from 1 and ids from 0, so index 0 gives .01 in a title and .00 in an id. Numbers
  // have at least two digits and grow when needed, as in 100; a mode with both directions gets no
  // suffix.
  EXPECT_EQ(CreateAbonentTitle(L"Gateway", 0, M::MonoIn), L"Gateway.01.In");
  EXPECT_EQ(CreateAbonentTitle(L"Gateway", 11, M::StereoIo), L"Gateway.12");
  EXPECT_EQ(CreateAbonentTitle(L"Gateway", 99, M::MonoOut), L"Gateway.100.Out");
  EXPECT_EQ(CreateAbonentId(L"P", 0, M::Default), L"P.00");
  // A long device title keeps its whole name.
  const std::wstring longName(3000, L'x');
  EXPECT_EQ(CreateAbonentId(longName, 3, M::StereoIn), longName + L".03.In");
}

}  // namespace
