/*
 * Checks lookup tables that turn enum values into text or other values and back. A lookup that
 * finds nothing returns a default, so the tests often ask for something outside the table and
 * choose a default that differs from the stored entries. They also fix which entry wins when
 * several values share one text.
 */
#include "base/Bimap.h"
#include "base/EnumConvert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Mode { Zero = 0, On = 1, Off = 2, Other = 3 };

TEST(EnumConvert, OneTextPerValue) {
  const cmn::EnumConvert<Mode> table({{Mode::On, L"On"}, {Mode::Off, L"Off"}});
  EXPECT_EQ(table.ToStr(Mode::On), L"On");
  EXPECT_EQ(table.ToStr(Mode::Other), L"");
  EXPECT_EQ(table.ToType(L"Off", Mode::Zero), Mode::Off);
  EXPECT_EQ(table.ToType(L"off", Mode::Zero), Mode::Zero);   // case-sensitive
  EXPECT_EQ(table.ToType(L"Off ", Mode::Zero), Mode::Zero);  // no trimming
  // Find reports a miss as an empty optional and so needs no default; a mere prefix of a stored
  // text is a miss.
  EXPECT_EQ(table.Find(L"On"), Mode::On);
  EXPECT_EQ(table.Find(L"O"), std::nullopt);
}

TEST(EnumConvert, SharedTextReadsBackAsTheLowerValue) {
  // Off is listed first but On has the lower number, 1 against 2, so the result does not follow
  // the order of the list.
  const cmn::EnumConvert<Mode> table({{Mode::Off, L"A"}, {Mode::On, L"A"}});
  EXPECT_EQ(table.ToStr(Mode::Off), L"A");
  EXPECT_EQ(table.ToType(L"A", Mode::Zero), Mode::On);
}

TEST(EnumConvert, EmptyTableGivesDefaults) {
  const cmn::EnumConvert<Mode> table({});
  EXPECT_EQ(table.ToStr(Mode::On), L"");
  EXPECT_EQ(table.ToType(L"", Mode::Other), Mode::Other);
  const cmn::EnumConvertEx<Mode> ex({});
  EXPECT_EQ(ex.ToType(L"x", Mode::Other), Mode::Other);
}

TEST(EnumConvertEx, MainTextAndAliases) {
  // Long names: the table's views must point at strings that stay put.
  const std::wstring longName(40, L'q');
  // The first text of a value is the one written, the others are accepted when reading; an empty
  // list leaves the value without text.
  const cmn::EnumConvertEx<Mode> table(
      {{Mode::On, {L"Listen", L"L", longName}}, {Mode::Off, {L"Mute", L"L"}}, {Mode::Other, {}}});
  EXPECT_EQ(table.ToStr(Mode::On), L"Listen");
  EXPECT_EQ(table.ToStr(Mode::Off), L"Mute");
  EXPECT_EQ(table.ToStr(Mode::Other), L"");
  EXPECT_EQ(table.ToType(L"Listen", Mode::Zero), Mode::On);
  EXPECT_EQ(table.ToType(L"L", Mode::Zero), Mode::On);  // the first value to claim it
  EXPECT_EQ(table.ToType(longName, Mode::Zero), Mode::On);
  EXPECT_EQ(table.ToType(L"Mute", Mode::Zero), Mode::Off);
  EXPECT_EQ(table.ToType(L"listen", Mode::Zero), Mode::Zero);
}

TEST(Bimap, DefaultsAndManyToOne) {
  // 1 and 2 share x, and reading it back gives 2, the opposite of EnumConvert, which gives the
  // lower value.
  const cmn::Bimap<int, std::wstring> map({{1, L"x"}, {2, L"x"}, {4, L"w"}}, 0, L"y");
  EXPECT_EQ(map.Backward(L"x"), 2);  // the highest A of a shared B
  EXPECT_EQ(map.Backward(L"w"), 4);
  EXPECT_EQ(map.Backward(L"q"), 0);
  EXPECT_EQ(map.Forward(1), L"x");
  EXPECT_EQ(map.Forward(3), L"y");
}

enum CoreState : int { Core_Idle = 0, Core_Busy = 1 };
enum UiState : int { Ui_Idle = 10, Ui_Busy = 11, Ui_Unknown = 0xF0 };

TEST(StrictBimap, OwnerSetsTheDefaults) {
  cmn::StrictBimap<UiState, CoreState> map({{Ui_Idle, Core_Idle}, {Ui_Busy, Core_Busy}});
  EXPECT_EQ(map.Forward(Ui_Unknown), Core_Idle);  // zero until set
  map.SetDefaultA(Ui_Unknown);
  map.SetDefaultB(Core_Busy);
  // 7 is not in the table, so the default set above comes back: 0xF0 = 240.
  EXPECT_EQ(map.Backward(static_cast<CoreState>(7)), 240);
  EXPECT_EQ(map.Forward(Ui_Unknown), Core_Busy);
  EXPECT_EQ(map.Backward(Core_Idle), Ui_Idle);
  EXPECT_EQ(map.Forward(Ui_Busy), Core_Busy);
}

}  // namespace
