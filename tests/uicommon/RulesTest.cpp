// The intercom interface rules, the byte-limit validator and the helper singleton.
#include <QMetaEnum>

#include <gtest/gtest.h>

#include "UiCommonTestSupport.h"
#include "intercom/OperationMode.h"
#include "uicommon/CharacterByteLimitValidator.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiHelper.h"
#include "uicommon/UiIntercomRules.h"

namespace Ui = TolvaneCommon::Ui;
using NativeState = TolvaneCommon::IntercomConnectionState;
using Mode = Ui::IntercomOperationMode;

// Identifiers may mix Latin and Cyrillic letters, digits, underscore, hyphen, dot and hash, while
// an empty string or one with a space is refused.
TEST(Rules, IdCheck) {
  EXPECT_TRUE(Ui::IsIdValid(QString::fromUtf8("Abc_пульт-3.#x")));
  EXPECT_FALSE(Ui::IsIdValid(QString()));
  EXPECT_FALSE(Ui::IsIdValid(QStringLiteral("a b")));
  // U+0451 sits outside the contiguous block from U+0430 to U+044F, so accepting Cyrillic letters
  // such as those in the first string does not imply accepting this one.
  EXPECT_FALSE(Ui::IsIdValid(QString::fromUtf8("ё")));
}

// The four low bits pack both sides of a call: self uses 1 for speaking and 4 for listening, the
// partner uses 2 and 8. Self Listen with partner Speak is therefore 4 + 2 = 6, and Dialog sets
// both bits of its side.
TEST(Rules, VoiceStateBits) {
  struct Row {
    NativeState self, partner;
    int bits;
  };
  // Tap, Off and Disabled add no bits where they appear here, so Tap with Listen leaves just the
  // partner's 8.
  const Row rows[] = {{NativeState::Dialog, NativeState::Dialog, 15}, {NativeState::Listen, NativeState::Speak, 6},
                      {NativeState::Tap, NativeState::Listen, 8},     {NativeState::Off, NativeState::Off, 0},
                      {NativeState::Speak, NativeState::Disabled, 1}, {NativeState::Dialog, NativeState::Off, 5}};
  for (const Row& row : rows) EXPECT_EQ(Ui::GetVoiceState(row.self, row.partner), row.bits);
  // The round trip starts from the bits, not from the states, because several states pack to zero
  // and could not be told apart again. Sixteen values cover each combination of the four bits.
  for (int bits = 0; bits < 16; ++bits) {
    const NativeState self = Ui::GetSelfIntercomState(bits);
    const NativeState partner = Ui::GetPartnerIntercomState(bits);
    EXPECT_EQ(Ui::GetVoiceState(self, partner), bits) << bits;  // the two directions agree
  }
  EXPECT_EQ(Ui::GetSelfIntercomState(5), NativeState::Dialog);
  EXPECT_EQ(Ui::GetPartnerIntercomState(10), NativeState::Dialog);
  // 0x30 sets bits 4 and 5 alone. They belong to neither side, so they must be ignored and the
  // answer is Off.
  EXPECT_EQ(Ui::GetSelfIntercomState(0x30), NativeState::Off);
}

TEST(Rules, OperationModeOrderAndComments) {
  // The input is deliberately out of order. The sort works in place and must follow the order
  // numbers below rather than the numeric values of the enumeration.
  std::vector<Mode> modes = {Mode::Any, Mode::Vox, Mode::ForcedOff, Mode::ListenDialog, Mode::ListenTapDialog};
  Ui::SortIntercomOperationModes(modes);
  EXPECT_EQ(modes,
            (std::vector<Mode>{Mode::ListenTapDialog, Mode::ListenDialog, Mode::Vox, Mode::ForcedOff, Mode::Any}));
  EXPECT_EQ(Ui::GetIntercomOperationModeOrderNum(Mode::ListenTapDialog), 1);
  EXPECT_EQ(Ui::GetIntercomOperationModeOrderNum(Mode::IndependentTapDialog), 17);
  EXPECT_EQ(Ui::GetIntercomOperationModeOrderNum(Mode::Undefined), 1000);
  // A value outside the enumeration gets 1000 plus itself, here 1000 + 50, which places it after
  // the known modes checked above, such as 17.
  EXPECT_EQ(Ui::GetIntercomOperationModeOrderNum(static_cast<Mode>(50)), 1050);
  // Every mode of the enumeration has a distinct place.
  std::set<int> places;
  const QMetaEnum meta = QMetaEnum::fromType<Mode>();
  for (int i = 0; i < meta.keyCount(); ++i)
    places.insert(Ui::GetIntercomOperationModeOrderNum(static_cast<Mode>(meta.value(i))));
  // Two modes sharing a place would collapse into one set entry and make the set smaller than the
  // key count. A second name for an existing enum value would fail here too, since keyCount counts
  // names.
  EXPECT_EQ(static_cast<int>(places.size()), meta.keyCount());
  using C = Ui::IntercomOperationModeComment;
  EXPECT_EQ(Ui::GetIntercomOperationModeComment(Mode::ForcedOff), C::None);
  EXPECT_EQ(Ui::GetIntercomOperationModeComment(Mode::OffDialog), C::TelephoneHybrid);
  EXPECT_EQ(Ui::GetIntercomOperationModeComment(Mode::OffTapDialog), C::MutableWithTap);
  EXPECT_EQ(Ui::GetIntercomOperationModeComment(Mode::ForcedTap), C::Forced);
  EXPECT_EQ(Ui::GetIntercomOperationModeComment(static_cast<Mode>(50)), C::None);
}

TEST(Rules, TestModeParts) {
  using T = Ui::ETestMode;
  // Tone, Tone2, ToneServer, Tone2Server, Loop, LoopBack.
  struct Row {
    T mode;
    // One character per question, '1' for yes, in the order given above the struct. LoopAndTone is
    // "100010": Tone in the first position and Loop in the fifth.
    const char* parts;
  };
  // MuteIn, PlayAudioFile and the out-of-range 99 must answer no to all six questions.
  const Row rows[] = {{T::Off, "000000"},           {T::Tone, "100000"},           {T::Loop, "000010"},
                      {T::LoopAndTone, "100010"},   {T::LoopBack, "000001"},       {T::Tone2, "010000"},
                      {T::LoopAndTone2, "010010"},  {T::ToneServer, "001000"},     {T::Tone2Server, "000100"},
                      {T::ToneAll, "101000"},       {T::Tone2All, "010100"},       {T::MuteIn, "000000"},
                      {T::PlayAudioFile, "000000"}, {static_cast<T>(99), "000000"}};
  for (const Row& row : rows) {
    // The calls must stay in the same order as the characters of the expected strings. Building a
    // std::string also makes the comparison below go by content and shows the whole pattern on
    // failure.
    const std::string got = {Ui::hasTone(row.mode) ? '1' : '0',       Ui::hasTone2(row.mode) ? '1' : '0',
                             Ui::hasToneServer(row.mode) ? '1' : '0', Ui::hasTone2Server(row.mode) ? '1' : '0',
                             Ui::hasLoop(row.mode) ? '1' : '0',       Ui::hasLoopBack(row.mode) ? '1' : '0'};
    EXPECT_EQ(got, row.parts) << static_cast<int>(row.mode);
  }
  EXPECT_TRUE(Ui::IsStereoMode(Ui::AudioIoMode::StereoIn));
  EXPECT_FALSE(Ui::IsStereoMode(Ui::AudioIoMode::MonoIo));
}

TEST(Rules, AutomationParameterKeys) {
  using P = Ui::AutomationParameterType;
  // UiDeviceId is a real enumerator without a key of its own: it is written as "Undefined", and
  // its name is not recognised when read back either.
  EXPECT_EQ(Ui::AutomationParameterType2Str(P::UiDeviceId), QStringLiteral("Undefined"));
  EXPECT_EQ(Ui::AutomationParameterType2Str(P::Message), QStringLiteral("Message"));
  EXPECT_EQ(Ui::AutomationParameterType2Str(P::IntercomConnectionState), QStringLiteral("IntercomConnectionState"));
  EXPECT_EQ(Ui::Str2AutomationParameterType("OnOff"), P::OnOff);
  EXPECT_EQ(Ui::Str2AutomationParameterType("Message"), P::Message);
  // Matching is exact and case-sensitive, so "message" does not find Message. Unknown and empty
  // text both fall back to Undefined.
  for (const char* text : {"UiDeviceId", "message", ""}) EXPECT_EQ(Ui::Str2AutomationParameterType(text), P::Undefined);
  EXPECT_TRUE(Ui::NotUsedAutomationParameter(P::UiDeviceId));
  EXPECT_FALSE(Ui::NotUsedAutomationParameter(P::Message));
}

TEST(Rules, ConnectionSubtype) {
  EXPECT_EQ(Ui::GetIntercomConnectionSubtype(std::nullopt), Ui::IntercomConnectionSubtype::None);
  // The alternative is picked by position, the fourth one counting from zero. Reordering the
  // alternatives of the native type changes what this line builds, and the expected subtype must
  // then be checked again.
  TolvaneCommon::IntercomConnectionSubtypeData selector{std::in_place_index<3>};
  EXPECT_EQ(Ui::GetIntercomConnectionSubtype(selector), Ui::IntercomConnectionSubtype::Selector);
}

// The expected list is computed from the native rule for each mode, so a new mode is covered
// without editing the test.
TEST(Rules, AllowedConnectionStatesFollowTheNativeRule) {
  const QMetaEnum modes = QMetaEnum::fromType<Mode>();
  for (int i = 0; i < modes.keyCount(); ++i) {
    const auto mode = static_cast<Mode>(modes.value(i));
    const auto native = Ui::IntercomOperationModeConv.Backward(mode);
    std::vector<Ui::IntercomConnectionState> want;
    // The vectors are compared element by element, so AllowedConnectionStates must return its
    // states in this same sequence, with Tap last.
    for (const auto state :
         {Ui::IntercomConnectionState::Off, Ui::IntercomConnectionState::Listen, Ui::IntercomConnectionState::Speak,
          Ui::IntercomConnectionState::Dialog, Ui::IntercomConnectionState::Tap})
      if (TolvaneCommon::IsConnectionStateAllowed(native, Ui::IntercomConnectionStateConv.Backward(state)))
        want.push_back(state);
    EXPECT_EQ(Ui::AllowedConnectionStates(mode), want) << modes.key(i);
  }
  // Undefined is not treated as forbidding everything: it allows the same states as Any.
  EXPECT_EQ(Ui::AllowedConnectionStates(Mode::Undefined), Ui::AllowedConnectionStates(Mode::Any));
}

TEST(ByteLimitValidator, MultiByteCharactersAndLengths) {
  Ui::CharacterByteLimitValidator v;
  // The length is a number of bytes per character, not a limit on the text. With the default of 2,
  // a character is refused when its code point needs a third byte.
  EXPECT_EQ(v.getLength(), 2);
  // The emoji is U+1F600, whose bytes from the lowest are 00, F6, 01, 00. Byte 2 is 1, so length 2
  // refuses it, while byte 3 is 0, so length 3 accepts it.
  const QString emoji = QString::fromUtf8("ok \xF0\x9F\x98\x80");
  EXPECT_TRUE(v.userValidate("abc"));
  EXPECT_TRUE(v.userValidate(QString::fromUtf8("Пульт оператора")));
  EXPECT_TRUE(v.userValidate(QString()));
  EXPECT_TRUE(v.userValidate(QString(QChar(0xFFFF))));
  EXPECT_TRUE(v.userValidate(QString(QChar(0xD800))));  // an unpaired half reads as U+FFFD
  EXPECT_FALSE(v.userValidate(emoji));
  // Ten thousand plain letters pass, because the total length of the text is not examined.
  EXPECT_TRUE(v.userValidate(QString(10000, u'a')));
  QString text = emoji;
  int pos = 2;
  // The text and cursor are passed by non-const reference, so a validator could rewrite them. A
  // refusal must leave both as they were, and the answer is Invalid rather than Intermediate.
  EXPECT_EQ(v.validate(text, pos), QValidator::Invalid);
  EXPECT_EQ(text, emoji);
  EXPECT_EQ(pos, 2);

  v.setLength(3);
  EXPECT_TRUE(v.userValidate(emoji));
  // A length above the four bytes of a code point is ignored without an error, and the previous
  // value 3 stays. The boundary value 4 is accepted just below.
  v.setLength(7);
  EXPECT_EQ(v.getLength(), 3);
  v.setLength(4);
  EXPECT_EQ(v.getLength(), 4);
  EXPECT_TRUE(v.userValidate(emoji));
  // A negative length is refused: the check would look before a character's first byte.
  v.setLength(-1);
  EXPECT_EQ(v.getLength(), 4);
  v.setLength(1);
  EXPECT_FALSE(v.userValidate(QString::fromUtf8("д")));  // U+0434: byte 1 is 4
  EXPECT_TRUE(v.userValidate(QString(QChar(0x8000))));   // byte 1 is 128: not refused
}

TEST(Helper, ProductNameAndBrand) {
  // Called for its effect: the first call in the program creates the one Qt application, later
  // calls return the same object.
  test::App();
  const Ui::Helper helper;
  EXPECT_EQ(helper.productName(), QStringLiteral("tolvane"));
  EXPECT_EQ(helper.ProductName(), QStringLiteral("Tolvane"));
  EXPECT_FALSE(helper.isQuarvel());
  // The helper was built before this catalogue was installed, yet its next answer is translated,
  // so the name must be looked up at each call and not stored. The catalogue is removed when the
  // variable goes out of scope, which keeps other tests in the source language.
  test::CommonCatalogue russian;
  EXPECT_EQ(helper.ProductName(), QString::fromUtf8("Толвейн"));
}
