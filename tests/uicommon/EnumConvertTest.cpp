// Display texts and selection lists of the interface enumerations, in English and in Russian.
#include <QMetaMethod>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "UiCommonTestSupport.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumTranslator.h"

namespace Ui = TolvaneCommon::Ui;
using Ui::EnumConvert;

namespace {

// Calls a text method by name with a number, as QML does.
QString Text(const EnumConvert& conv, const char* method, int value) {
  // Searches the methods by name at run time, so a method that QML could not reach fails here
  // although C++ could call it. The loop starts at methodOffset() to leave out what QObject brings
  // along.
  const QMetaObject& meta = EnumConvert::staticMetaObject;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod m = meta.method(i);
    if (m.name() != method || m.parameterCount() != 1) continue;
    QVariant arg(value);
    // invoke() compares parameter types by name, and most methods take an enumeration, not an int.
    // The argument is therefore built as a value of the parameter's own type.
    if (m.parameterMetaType(0) != QMetaType::fromType<int>()) {
      // The number in the width of the enumeration (one unsigned enumeration is 8 bits wide).
      arg = QVariant(m.parameterMetaType(0));
      const qint64 wide = value;
      // Copies only the low bytes the type has room for: 2 stays 2 in one byte or in four, and -1
      // fills a single unsigned byte as 255. Taking the first bytes of the wide number relies on a
      // little-endian machine.
      std::memcpy(arg.data(), &wide, static_cast<std::size_t>(m.parameterMetaType(0).sizeOf()));
    }
    QString out;
    // A direct call is required to get a return value back. The generic argument holds just a
    // pointer, so `arg` must live until the call has returned.
    EXPECT_TRUE(m.invoke(const_cast<EnumConvert*>(&conv), Qt::DirectConnection, Q_RETURN_ARG(QString, out),
                         QGenericArgument(m.parameterMetaType(0).name(), arg.constData())))
        << method;
    return out;
  }
  // A misspelt name has to fail loudly. The empty string returned here would otherwise pass for
  // every row that expects no text.
  ADD_FAILURE() << "no method " << method;
  return {};
}

// One expected text. An empty `english` is a real expectation: the method must give an empty
// string for that number, whether it lies outside the enumeration or is a value without a text.
struct TextRow {
  const char* method;
  int value;
  const char* english;
};

// One or two values of every method, the irregular ones, the rows without a text and numbers outside.
const TextRow kTexts[] = {
    {"deviceConnectionStateToStr", 0, "Not configured"},
    {"dectRegistrationModeToStr", 2, ""},
    {"abonentTypeToStr", 1, "Group"},
    {"abonentCellTypeToStr", 2, "PreAssigned"},
    {"intercomConnectionStateToStr", 0, "Undefined"},
    {"intercomIoModeToStr", 1, "Talk"},
    {"intercomIoModeToStr", 2, "Listen"},
    {"intercomNetworkStatusToStr", 0, "Disconnected"},
    {"intercomPartnerCaptToStr", 1, "Without control"},
    {"intercomTapModeToStr", 3, "Microphone"},
    {"serviceTapModeToStr", 0, "Disabled"},
    {"serviceTapModeToStr", 4, "Device"},
    {"serviceTapModeToStr", 7, "Input"},
    {"intercomVoxModeToStr", 1, "Off-Dialog"},
    {"eFreeChannelTypeToStr", 0, "Permanent"},
    {"intercomSpeakControlModeToStr", 3, ""},
    {"intercomStateControlModeToStr", 1, "Cycle"},
    {"intercomConnectionTypeToStr", 1, "Group"},
    {"intercomCommutationTypeToStr", 0, "Voder"},
    {"sipStatusToStr", 2, "Registration error"},
    {"serverRoleToStr", 1, "B"},
    {"serverStateToStr", 2, "Active"},
    {"redundancyConnectionStateToStr", 1, "ConnectSent"},
    {"streamingProtocolToStr", 1, "TCP"},
    {"callActionOnBusyAbonentToStr", 1, "Reject"},
    {"dectAbonentTypeToStr", 1, "Router"},
    {"dectCtrlTypeToStr", 2, "KP406M2"},
    {"audioIoModeToStr", 1, "Mono In/Out"},
    {"interfaceLanguageToStr", 1, "Russian"},
    {"noiseReductionLevelToStr", 3, "VeryHigh"},
    {"serverRunningModeToStr", 1, "Standalone"},
    {"userRoleToStr", 3, "Administrator"},
    {"pageSwitchingModeToStr", 2, "Combined"},
    {"isolatedPageModeToStr", 2, "Profile mode"},
    {"stretchBufferTypeToStr", 1, ""},
    {"stretchBufferTypeToStr", 3, "Soxr"},
    {"userValueToStr", 0, "Without fixation"},
    {"audioCodecTypeToStr", 0, ""},
    {"audioCodecTypeToStr", 27, "Compressed (Opus)"},
    {"audioCodecTypeToStr", 4, ""},
    {"SourceTransmissionModeToStr", 0, "Direct"},
    {"telHybridConferenceModeToStr", 1, "On"},
    {"telHybridCallAutoHangupToStr", 0, "Off"},
    {"telephoneHybridAirSwitchModeToStr", 1, "Auto"},
    {"automatonTypeToStr", 1, "Condition operated"},
    {"intercomConnectionSubtypeToStr", 2, "Autogroup"},
    {"opusAppTypeToStr", 2051, "Min Delay"},
    {"opusFrameSizeToStr", 0, "2.5"},
    {"opusBandwidthToStr", 1104, "Super-wide Band (12kHz)"},
    {"incomingConnectionIndicationToStr", 1, "Flashing icon"},
    {"kp404BoardTypeToStr", 4, "Dante_Ex"},
    {"trunkRoleToStr", 2, "Unknown"},
    {"trunkOperationModeToStr", 1, "Proxy"},
    {"kp404MicBoardGainAdjustingModeToStr", 1, "ZeroCrossingGainUpdate"},
    {"commutatorTapControlModeToStr", 2, "Hold"},
    {"qtQuickBackendToStr", 2, "OpenGL"},
    {"windowBehaviorToStr", 2, "Always on top"},
    {"intercomOperationModeToStr", 2, "VOX"},
    {"intercomOperationModeToStr", 3, "Tap"},
    {"intercomOperationModeToStr", 6, "Dialog (MT)"},
    {"intercomOperationModeToStr", 7, "Dialog (M)"},
    {"intercomOperationModeToStr", 19, ""},
    {"intercomRoleToStr", 0, "Participant"},
    {"deviceTypeToStr", 2, "Abonent"},
    {"deviceTypeToStr", 6, "KP-403 Belt Pack"},
    {"deviceTypeToStr", 25, ""},
    {"deviceTypeToStr", -1, ""},
    {"connectionSpecialAbilityToStr", 0, ""},
    {"connectionSpecialAbilityToStr", 1, "Telephone book"},
    {"audioResamplerTypeToStr", -1, "ByPass"},
    {"audioResamplerTypeToStr", 5, "Bez6 (Recommended)"},
    {"combinedTypeToStr", 12, "Renaming"},
    {"combinedTypeToStr", 17, ""},
    {"combinedTypeToStr", 30, ""},
    {"audioSpectrumAnalyzerWindowTypeToStr", 10, ""},
    {"auditActionTypeToStr", 0, "Login"},
    {"pandorServiceTypeToStr", 2, ""},
    {"pandorServiceTypeToStr", 5, ""},
    {"pandorServiceTypeToStr", 3, "Transcoder"},
    {"dbgLevelToStr", -1, "No level"},
    {"systemNameToStr", 4, "macOS"},
    {"systemNameToStr", 7, ""},
    {"protocolVersionToStr", 1, "Legacy 16-bit"},
    {"protocolVersionToStr", 2, "Custom PCM"},
    {"protocolVersionToStr", 3, ""},
};

// Takes the shown texts in list order. An entry without a text stays as an empty string, so
// positions still match those of the list.
QStringList Strings(const QVariantList& list) {
  QStringList out;
  for (const QVariant& entry : list) out.append(entry.toMap().value("string").toString());
  return out;
}

QList<int> Numbers(const QVariantList& list) {
  QList<int> out;
  for (const QVariant& entry : list) out.append(entry.toMap().value("number").toInt());
  return out;
}

}  // namespace

TEST(EnumTexts, EachMethodInEnglish) {
  test::App();
  const EnumConvert conv;
  for (const TextRow& row : kTexts)
    EXPECT_EQ(Text(conv, row.method, row.value), QString(row.english)) << row.method << " " << row.value;
  // Sixty-four text methods, all reachable from QML.
  int methods = 0;
  // Counts every method whose name ends in ToStr, so adding or removing one changes the expected
  // 64. A new method also needs its own row in kTexts, since this count does not show that its
  // texts are right.
  for (int i = EnumConvert::staticMetaObject.methodOffset(); i < EnumConvert::staticMetaObject.methodCount(); ++i)
    methods += EnumConvert::staticMetaObject.method(i).name().endsWith("ToStr") ? 1 : 0;
  EXPECT_EQ(methods, 64);
}

TEST(EnumTexts, TheStaticFormsGiveTheInstanceTexts) {
  test::App();
  // With the Russian catalogue loaded, a static form that skipped translation would differ from
  // the instance. In English the two could agree by accident.
  test::CommonCatalogue russian;
  const EnumConvert conv;
  // Runs past both ends on purpose. Device types go from 0 to 24, so -2, -1 and 25 to 29 check
  // that both forms also agree on numbers outside the enumeration.
  for (int n = -2; n < 30; ++n) {
    EXPECT_EQ(EnumConvert::toString(static_cast<Ui::DeviceType>(n)),
              conv.deviceTypeToStr(static_cast<Ui::DeviceType>(n)));
    EXPECT_EQ(EnumConvert::toString(static_cast<Ui::IntercomConnectionState>(n)),
              conv.intercomConnectionStateToStr(static_cast<Ui::IntercomConnectionState>(n)));
    EXPECT_EQ(EnumConvert::toString(static_cast<Ui::ServiceTapMode>(n)),
              conv.serviceTapModeToStr(static_cast<Ui::ServiceTapMode>(n)));
    EXPECT_EQ(EnumConvert::toString(static_cast<Ui::AudioCodecType>(n)),
              conv.audioCodecTypeToStr(static_cast<Ui::AudioCodecType>(n)));
  }
}

TEST(EnumTexts, RussianAndBack) {
  test::App();
  const EnumConvert conv;
  {
    // The translation lasts as long as this object. The closing brace of the block removes it,
    // which is why the checks after it expect English again.
    test::CommonCatalogue russian;
    ASSERT_TRUE(russian.Loaded());
    // The number is held as text so that a row fits one array of strings; atoi turns it back. Rows
    // such as "Classic" or "KP-416S" show that a text without a translation comes through
    // unchanged.
    const char* quoted[][3] = {
        {"intercomOperationModeToStr", "3", "Подслушка"},
        {"intercomOperationModeToStr", "16", "Диалог (Ф)"},
        {"intercomOperationModeToStr", "7", "Диалог (О)"},
        {"intercomOperationModeToStr", "1", "Общий"},
        {"intercomOperationModeToStr", "2", "VOX"},
        {"intercomCommutationTypeToStr", "0", "Матрица"},
        {"intercomNetworkStatusToStr", "0", "Не подключен"},
        {"deviceConnectionStateToStr", "1", "Не подключен"},
        {"isolatedPageModeToStr", "0", "Выключен"},
        {"sipStatusToStr", "0", "Нет"},
        {"audioResamplerTypeToStr", "1", "Bez2"},
        {"intercomStateControlModeToStr", "0", "Classic"},
        {"deviceTypeToStr", "12", "KP-416S"},
        {"pandorServiceTypeToStr", "7", "TolvaneGateway"},
        {"auditActionTypeToStr", "10", "Not audit event"},
        {"serverRoleToStr", "0", "A"},
        {"intercomIoModeToStr", "1", "Говорить"},
    };
    for (const auto& row : quoted)
      EXPECT_EQ(Text(conv, row[0], std::atoi(row[1])), QString::fromUtf8(row[2])) << row[0] << " " << row[1];
    EXPECT_EQ(EnumConvert::toString(Ui::ServerRunningMode::Offline), QString::fromUtf8("Отключён"));
  }
  // The same instance gave Russian texts a moment ago, so texts are looked up at each call and not
  // remembered from the first.
  EXPECT_EQ(conv.intercomOperationModeToStr(Ui::IntercomOperationMode::ListenTap), QStringLiteral("Tap"));
  EXPECT_EQ(conv.sipStatusToStr(Ui::SipStatus::None), QStringLiteral("None"));
}

TEST(EnumLists, CachedListsHoldTheirValuesInDeclaredOrder) {
  test::App();
  const EnumConvert conv;
  // Seventeen modes, 2 to 18 without a gap. Values 0 and 1 exist in the enumeration and have
  // texts, but are not offered for selection.
  const QList<int> modes = Numbers(conv.getAllIntercomOperationModes());
  ASSERT_EQ(modes.size(), 17);
  EXPECT_EQ(modes.front(), 2);
  EXPECT_EQ(modes.back(), 18);
  EXPECT_FALSE(modes.contains(0) || modes.contains(1));
  // Level -1 has the text "No level" but is not in the list.
  EXPECT_EQ(Numbers(conv.getAllDbgLevels()), (QList<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Numbers(conv.getAllAudioResamplerTypes()).front(), -1);
  EXPECT_EQ(conv.getAllAudioResamplerTypes().size(), 9);
  // The two encoding lists cover different values even with nothing excluded: one starts at 3, the
  // other at 0. They cannot stand in for each other.
  EXPECT_EQ(Numbers(conv.getAllEncodings()).front(), 3);
  EXPECT_EQ(Numbers(conv.getEncodingsExcept({})).front(), 0);
  EXPECT_EQ(Strings(conv.getAllIntercomSpeakControlModes()).back(), QStringLiteral("Hold"));
  // Role 2, "Unknown", can be shown as a text but not chosen.
  EXPECT_EQ(Numbers(conv.getAllTrunkRoles()), (QList<int>{0, 1}));
  EXPECT_EQ(Numbers(conv.getAllAudioSpectrumAnalyzerWindowTypes()).back(), 9);
  // The numbers have a gap, so an entry must be found by its "number" and not by its position in
  // the list.
  EXPECT_EQ(Numbers(conv.getAllOpusAppTypes()), (QList<int>{2048, 2049, 2051}));
  // The value without a text keeps its place as an empty string. Leaving it out would shift the
  // texts after it.
  EXPECT_EQ(Strings(conv.getAllStretchBufferTypes()), (QStringList{"Default", "", "Channels", "Soxr", "Bypass"}));
  const QVariantMap entry = conv.getAllUserRoles().front().toMap();
  // These two keys are what a selection list reads. A QVariantMap sorts its keys, so the order
  // here is fixed.
  EXPECT_EQ(entry.keys(), (QStringList{"number", "string"}));
  // Handed out shared: the same data, not a copy.
  EXPECT_TRUE(conv.getAllDbgLevels().constData() == conv.getAllDbgLevels().constData());
}

TEST(EnumLists, FilteredAndSortedForms) {
  test::App();
  const EnumConvert conv;
  using S = Ui::ServerRedundancyState;
  // The states are 0, 1 and 2. Excluding Inactive, which is 0, leaves the others in their declared
  // order.
  EXPECT_EQ(Numbers(conv.getServerRedundancyStatesExcept({S::Inactive})), (QList<int>{1, 2}));
  // Repeated and foreign values in the exclusion do no harm.
  EXPECT_EQ(Numbers(conv.getServerRedundancyStatesExcept({S::Inactive, S::Inactive, static_cast<S>(40)})),
            (QList<int>{1, 2}));
  EXPECT_EQ(conv.getDeviceTypesExcept().size(), 25);
  // Sorted by the shown text without regard to case, so the order depends on the language in use.
  // The comparison below allows equal neighbours.
  const QVariantList sorted = conv.getDeviceTypesSortedExcept();
  ASSERT_EQ(sorted.size(), 25);
  const QStringList texts = Strings(sorted);
  for (qsizetype i = 1; i < texts.size(); ++i) EXPECT_LE(texts[i - 1].toLower(), texts[i].toLower()) << i;
  EXPECT_EQ(texts.front(), QStringLiteral("Abonent"));
  const QStringList states =
      Strings(conv.getDeviceConnectionStatesSortedExcept({Ui::DeviceConnectionState::Connected}));
  // "Not configured" has number 0 and would come first in declared order; by its text it comes
  // second.
  EXPECT_EQ(states, (QStringList{"Disconnected", "Not configured"}));
  EXPECT_EQ(Numbers(conv.getFreeChannelSlotTypesExcept({Ui::EFreeChannelSlotType::Invisible})), (QList<int>{0, 1}));
  // All 25 device types, 0 to 24. Excluding every one must give an empty list and not fall back to
  // the full one.
  QList<Ui::DeviceType> every;
  for (int n = 0; n <= 24; ++n) every.append(static_cast<Ui::DeviceType>(n));
  EXPECT_TRUE(conv.getDeviceTypesSortedExcept(every).isEmpty());
}

namespace {

// Writes a list as one line, with a bar for each separator: Tap, a separator and VOX give
// "Tap,|,VOX". An entry with an empty text leaves nothing between its commas.
QString Describe(const QVariantList& list) {
  QStringList parts;
  for (const QVariant& v : list) {
    const QVariantMap e = v.toMap();
    parts.append(e.value("delegateRole").toString() == "separator" ? QStringLiteral("|")
                                                                   : e.value("string").toString());
  }
  return parts.join(u',');
}

}  // namespace

TEST(EnumLists, OperationModesWithCommentsAndSeparators) {
  test::App();
  const EnumConvert conv;
  using M = Ui::IntercomOperationMode;
  // The input is the cached list itself, modes 2 to 18, so a mode added there reaches this test
  // and changes the expected line below.
  std::vector<M> all;
  for (const QVariant& v : conv.getAllIntercomOperationModes())
    all.push_back(static_cast<M>(v.toMap().value("number").toInt()));
  const QString dash = QStringLiteral(" \u2013 ");
  // A comment stands once per group, on the first mode of the group that is present. Here
  // "Mutable" goes to Dialog (M), and Listen (M) and Speak (M) after it stay plain. In the case
  // below without Dialog (M), Listen (M) carries it.
  EXPECT_EQ(Describe(conv.getIntercomOperationModesWithComments(all, true)),
            "VOX,Tap,Dialog,Dialog (T)" + dash + "with Tap,|,Dialog (MT)" + dash + "Mutable with Tap,|,Dialog (M)" +
                dash + "Mutable,Listen (M),Speak (M),|,Dialog (TH)" + dash +
                "Telephone Hybrid,Tap (M),|,Off,|,Listen (F)" + dash +
                "Forced,Tap (F),Speak (F),Dialog (F),Dialog (I),Dialog (IT)");
  // Seventeen modes and five separators. Separators come only when the second argument asks for
  // them; without it the same input gives 17 entries.
  EXPECT_EQ(conv.getIntercomOperationModesWithComments(all, true).size(), 22);
  EXPECT_EQ(conv.getIntercomOperationModesWithComments(all).size(), 17);
  // A separator stands between two modes, so a single mode gets none, and none trails at the end
  // of a list.
  EXPECT_EQ(Describe(conv.getIntercomOperationModesWithComments({M::Vox}, true)), "VOX");
  // The caller's order is kept, and it decides the separators: Tap before VOX has one between
  // them, while VOX before Tap at the head of the full list has none.
  EXPECT_EQ(Describe(conv.getIntercomOperationModesWithComments({M::ListenTap, M::Vox}, true)), "Tap,|,VOX");
  EXPECT_EQ(Describe(conv.getIntercomOperationModesWithComments({M::ListenTapDialog}, true)),
            "Dialog (T)" + dash + "with Tap");
  EXPECT_EQ(Describe(conv.getIntercomOperationModesWithComments({M::OffListen, M::OffSpeak})),
            "Listen (M)" + dash + "Mutable,Speak (M)");
  EXPECT_TRUE(conv.getIntercomOperationModesWithComments({}, true).isEmpty());
  // A mode outside the enumeration still gets an entry, without comment or separator.
  EXPECT_EQ(Describe(conv.getIntercomOperationModesWithComments({M::Vox, static_cast<M>(40)}, true)), "VOX,");

  const QVariantList withSeparator = conv.getIntercomOperationModesWithComments({M::ListenTap, M::Vox}, true);
  // A separator has the same keys as an item, so a delegate can read each entry alike. Its number
  // -1 matches no mode, so looking up a mode by number cannot land on it.
  EXPECT_EQ(withSeparator[1].toMap(),
            (QVariantMap{{"number", -1}, {"string", QString()}, {"delegateRole", QStringLiteral("separator")}}));
  EXPECT_EQ(withSeparator[0].toMap().value("delegateRole"), QStringLiteral("item"));
}

TEST(EnumLists, ListsForGivenValuesKeepRepeats) {
  test::App();
  const EnumConvert conv;
  // These forms return one entry per given value, repeats included and in the given order. The
  // lists with exclusions above work the other way round and start from the enumeration.
  const QVariantList twice =
      conv.getIntercomConnectionStates({Ui::IntercomConnectionState::Speak, Ui::IntercomConnectionState::Speak});
  ASSERT_EQ(twice.size(), 2);
  EXPECT_EQ(twice[0], twice[1]);
  EXPECT_EQ(Strings(conv.getIntercomVoxModes({Ui::IntercomVoxMode::TapDialog})), QStringList{"Tap-Dialog"});
  // The static form takes a vector of any one enumeration and returns the same kind of list
  // without an instance.
  EXPECT_EQ(Strings(EnumConvert::getEnumStrings(
                std::vector<Ui::ServiceTapMode>{Ui::ServiceTapMode::Disabled, Ui::ServiceTapMode::TapOut})),
            (QStringList{"Disabled", "Output"}));
  EXPECT_TRUE(conv.getIntercomVoxModes({}).isEmpty());
}

TEST(EnumLists, ALanguageChangeRebuildsTheCachedLists) {
  test::App();
  // Both objects are created before the catalogue is loaded, so they have to notice the change of
  // language later.
  const EnumConvert conv;  // as the QML engine makes it
  Ui::EnumTranslator translator;
  // This first call fills the cache in English. Without it the Russian check below would pass even
  // if a cached list were never rebuilt.
  const QStringList english = Strings(conv.getAllUserRoles());
  EXPECT_EQ(english, (QStringList{"Abonent", "Operator", "Coordinator", "Administrator"}));
  // Entry 8 is kept as a sample of the translator's English texts, to compare with after the
  // catalogue has gone.
  const QString gpiEnglish = Strings(translator.getAllCombinedVariableType())[8];
  {
    // Loading the catalogue is the change of language. Nothing calls the converter or the
    // translator by hand to refresh; the next request must already give Russian.
    test::CommonCatalogue russian;
    EXPECT_EQ(Strings(conv.getAllUserRoles()), (QStringList{"Абонент", "Оператор", "Координатор", "Администратор"}));
    EXPECT_EQ(Strings(conv.getDeviceTypesExcept())[2], QString::fromUtf8("Абонент"));
    EXPECT_EQ(Strings(translator.getAllCombinedVariableType())[0], QString::fromUtf8("Устройство активировано"));
    // The process-wide instance keeps its untranslated lists.
    EXPECT_EQ(Strings(Ui::ENUM_CONV.getAllUserRoles()), english);
  }
  // The catalogue went with the block, a second change of language. The lists must be rebuilt once
  // more and match the English ones taken at the start.
  EXPECT_EQ(Strings(conv.getAllUserRoles()), english);
  EXPECT_EQ(Strings(translator.getAllCombinedVariableType())[8], gpiEnglish);
}
