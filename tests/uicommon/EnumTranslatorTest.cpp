// The server's text keys: both key tables, the derived keys, keys back to texts and types.
#include <QMetaEnum>

#include <gtest/gtest.h>

#include "UiCommonTestSupport.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiEnumTranslator.h"

namespace Ui = TolvaneCommon::Ui;
using T = Ui::EnumTranslator;

namespace {

// Checks the text keys in both directions, from enum values to keys and from keys back to display
// texts or types, and the lists of entries that carry them. This helper reduces such a list to its
// "number" fields in list order, so the first test compares whole lists, order included. Each test
// calls test::App() before it uses the translator. The last one loads a translation at its very
// end, because the texts it expects before that are the untranslated ones.
QList<int> Numbers(const QVariantList& list) {
  QList<int> out;
  for (const QVariant& entry : list) out.append(entry.toMap().value("number").toInt());
  return out;
}

}  // namespace

TEST(WireKeys, KeyTablesAndTheirLists) {
  test::App();
  const T translator;
  // The expected numbers are 0 to 13 and then 21 to 28, 22 entries in that order. A value from the
  // gap, 14 to 20, must not turn up in the list.
  QList<int> combined;
  for (int n = 0; n <= 13; ++n) combined.append(n);
  for (int n = 21; n <= 28; ++n) combined.append(n);
  EXPECT_EQ(Numbers(translator.getAllCombinedVariableType()), combined);
  for (const QVariant& entry : translator.getAllCombinedVariableType()) {
    const QVariantMap e = entry.toMap();
    // A QVariantMap keeps its keys sorted, so they are expected alphabetically, whatever order the
    // entry was filled in.
    EXPECT_EQ(e.keys(), (QStringList{"number", "role", "string"}));
    // Each entry's role has to be the key that toEnumVal gives for the entry's own number, so the
    // list and the key table cannot drift apart.
    EXPECT_EQ(e.value("role").toString(),
              T::toEnumVal(static_cast<Ui::CombinedVariableType>(e.value("number").toInt())));
  }
  EXPECT_EQ(Numbers(translator.getAllAuditActionsType()), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(T::toEnumVal(Ui::EAuditActionType::NotAuditEvent), QStringLiteral("NotAuditEvent"));
  EXPECT_EQ(T::toEnumVal(Ui::EAuditActionType::ChangeUserRole), QStringLiteral("user_role_change"));
  EXPECT_EQ(T::toEnumVal(Ui::CombinedVariableType::ConnectionLifetime), QString());
  // The key may differ from the enumerator name, as "GPO" does for DeviceGPO. toString on the next
  // line gives a display text, which is separate from the key.
  EXPECT_EQ(T::toEnumVal(Ui::CombinedVariableType::DeviceGPO), QStringLiteral("GPO"));
  EXPECT_EQ(T::toString(Ui::CombinedVariableType::AbonentTitle), QStringLiteral("Renaming"));

  struct Row {
    const char* key;
    Ui::CombinedVariableType type;
  };
  using C = Ui::CombinedVariableType;
  // The lookup is exact and case-sensitive: "GPI" finds DeviceGPI while "gpi" finds nothing. A
  // text that is no key here, the empty one included, gives Unknown.
  const Row rows[] = {{"GPI", C::DeviceGPI},
                      {"InConnectionAbonentRole", C::InConnectionAbonentRole},
                      {"ConnectionTitle", C::Unknown},
                      {"ServerOperationState", C::Unknown},
                      {"gpi", C::Unknown},
                      {"", C::Unknown}};
  for (const Row& row : rows) EXPECT_EQ(T::GetCombinedVariableTypeByStrKey(row.key), row.type) << row.key;
}

TEST(WireKeys, DerivedKeysAreTheNativeTextsOfTheMappedValues) {
  test::App();
  EXPECT_EQ(T::toEnumVal(Ui::DeviceType::Pandor), QStringLiteral("PANDOR"));
  EXPECT_EQ(T::toEnumVal(Ui::DeviceType::KP403BP), QStringLiteral("KP403BP"));
  // Undefined has no key of its own in these two enums: it shares "Disabled" here and "Any" on the
  // next line. Going back from such a key therefore cannot tell the two values apart.
  EXPECT_EQ(T::toEnumVal(Ui::IntercomConnectionState::Undefined), QStringLiteral("Disabled"));
  EXPECT_EQ(T::toEnumVal(Ui::IntercomOperationMode::Undefined), QStringLiteral("Any"));
  EXPECT_EQ(T::toEnumVal(Ui::IntercomOperationMode::OffTapDialog), QStringLiteral("OffTapDialog"));
  EXPECT_EQ(T::toEnumVal(Ui::DeviceConnectionState::NotConfigured), QStringLiteral("NotConfigured"));
  EXPECT_EQ(T::toEnumVal(Ui::EFreeChannelSlotType::Permanent), QStringLiteral("Permanent"));
  EXPECT_EQ(T::toEnumVal(Ui::IntercomCommutationType::Intercom), QStringLiteral("Intercom"));
  EXPECT_EQ(T::toEnumVal(Ui::IntercomRole::TelephoneHybridAir), QStringLiteral("TelephoneHybridAir"));
  const T translator;
  EXPECT_EQ(translator.intercomRoleToStrVal(Ui::IntercomRole::Master), QStringLiteral("Master"));

  const QVariantList commutation = translator.getAllIntercomCommutationType();
  // ASSERT ends the test on a wrong size, before the indexing below could run past the list.
  ASSERT_EQ(commutation.size(), 2);
  EXPECT_EQ(commutation[0].toMap().value("role"), QStringLiteral("Voder"));
  EXPECT_EQ(commutation[1].toMap().value("role"), QStringLiteral("Intercom"));
  // Leaving out Invisible must keep the other two in their order, Permanent before Temporary.
  const QVariantList freeSlots = translator.getFreeChannelSlotTypesExcept({Ui::EFreeChannelSlotType::Invisible});
  ASSERT_EQ(freeSlots.size(), 2);
  EXPECT_EQ(freeSlots[0].toMap().value("role"), QStringLiteral("Permanent"));
  EXPECT_EQ(freeSlots[1].toMap().value("role"), QStringLiteral("Temporary"));
  EXPECT_EQ(translator.getDeviceTypesSortedExcept().size(), 25);
}

TEST(WireKeys, KeysBackToTexts) {
  test::App();
  using Ui::EnumConvert;
  // Every value that maps back to itself gets its own text from its own key.
  const QMetaEnum types = QMetaEnum::fromType<Ui::DeviceType>();
  // The index i counts enumerators and is not itself an enum value; types.value(i) supplies that.
  // A device type added to the enum is thus covered without touching the test.
  for (int i = 0; i < types.keyCount(); ++i) {
    const auto type = static_cast<Ui::DeviceType>(types.value(i));
    EXPECT_EQ(T::GetDeviceTypeStr(T::toEnumVal(type)), EnumConvert::toString(type)) << types.key(i);
  }
  // A text that is no known key comes back unchanged. "Pandor" is not the key "PANDOR", and
  // "kp404" fails on case alone, while the real key "KP404" becomes the display text "KP-404".
  EXPECT_EQ(T::GetDeviceTypeStr("Pandor"), QStringLiteral("Pandor"));
  EXPECT_EQ(T::GetDeviceTypeStr("kp404"), QStringLiteral("kp404"));
  EXPECT_EQ(T::GetDeviceTypeStr("KP404"), QStringLiteral("KP-404"));
  // Undefined shares Any's key but maps to Any on the way back: the key shows Any's text.
  EXPECT_EQ(T::GetIntercomOperationModeStr("Any"), EnumConvert::toString(Ui::IntercomOperationMode::Any));
  // Proves that the two texts differ; if they were equal, the check above would pass for either
  // value.
  EXPECT_NE(T::GetIntercomOperationModeStr("Any"), EnumConvert::toString(Ui::IntercomOperationMode::Undefined));
  EXPECT_EQ(T::GetIntercomOperationModeStr("AlwaysListen"), QStringLiteral("AlwaysListen"));
  EXPECT_EQ(T::GetIntercomOperationModeStr("ListenTap"), QStringLiteral("Tap"));
  // Undefined is Disabled's own value: the native 240 reads back as Undefined.
  EXPECT_EQ(T::GetIntercomConnectionStateStr("Disabled"), QStringLiteral("Undefined"));
  EXPECT_EQ(T::GetIntercomConnectionStateStr("Off"), QStringLiteral("Off"));
  EXPECT_EQ(T::GetClientConnectionStateStr("NotConfigured"), QStringLiteral("Not configured"));
  EXPECT_EQ(T::GetIntercomRoleStr("Default"), QStringLiteral("Participant"));
  EXPECT_EQ(T::GetIntercomCommutationTypeStr("Voder"), QStringLiteral("Voder"));
  EXPECT_EQ(T::GetIntercomCommutationTypeStr(""), QString());
  // From here the same key gives the Russian text, though it gave "Voder" a few lines up, so the
  // text is looked up at each call. Checks that expect untranslated texts must stay above this
  // line.
  test::CommonCatalogue russian;
  EXPECT_EQ(T::GetIntercomCommutationTypeStr("Voder"), QString::fromUtf8("Матрица"));
}
