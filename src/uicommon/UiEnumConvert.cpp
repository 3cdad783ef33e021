/*
 * Turns enumeration values into interface texts in the language in force, and builds lists of
 * values with their texts. Each enumeration has a constant table of rows and a lookup column made
 * from it at first use; a toStr method asks the column, and a toString overload reaches the same
 * method through the process-wide ENUM_CONV. Columns refill themselves when LanguageGeneration()
 * changes, so single texts need no call on a language switch, while the lists kept in m_lists are
 * rebuilt by OnLanguageChanged. Lists with exclusions are made anew on each call.
 */
#include "uicommon/UiEnumConvert.h"

#include <QCoreApplication>
#include <cstdint>
#include <span>

#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolvaneCommon::Ui {

namespace {

// The context of every translated lookup. It must be spelled like the literal in each
// QT_TRANSLATE_NOOP below: Qt's lupdate tool files the texts under those literals, and it reads
// source text, so the macros cannot use this constant instead. With a mismatch translate finds no
// entry and returns the English text.
constexpr const char* kContext = "TolvaneCommon::Ui::EnumConvert";

// One value's English text (the catalogue's key); a null text is an empty one, never looked up.
struct TextRow {
  // Matches the shape QT_TRANSLATE_NOOP3 expands to, a braced pair of text and comment. A row made
  // with that macro therefore has three parts instead of four, and the two constructors tell the
  // row shapes apart by their number of arguments.
  struct Source {
    const char* text;
    const char* comment;
  };
  // The plain form with four parts. The pointers are kept, not the characters, so a row must be
  // given string literals or other text that lives as long as the program.
  constexpr TextRow(int v, const char* t, const char* c, bool tr) : value(v), text(t), comment(c), translated(tr) {}
  // A text with a disambiguation, as QT_TRANSLATE_NOOP3 gives it.
  constexpr TextRow(int v, Source s, bool tr) : value(v), text(s.text), comment(s.comment), translated(tr) {}
  // The enumerator as an int. It decides the row's place in the column, so the order of rows in a
  // table does not matter; with two rows of one value the later one would win.
  int value;
  const char* text;
  // Part of the catalogue's key: the same text with another comment is a separate entry with its
  // own translation. Null means no comment.
  const char* comment;
  // When false, the text is shown as it stands and the catalogue is not asked.
  bool translated;
};

// The texts of one enumeration in the language in force, indexed by value from the smallest.
class TextColumn {
 public:
  // Finds the range of values only. No text is translated here, so a column can be made before any
  // language is loaded. For rows with the values 3, 1 and 7 the range is 1 to 7. The rows are
  // referred to, not copied, so the table must outlive the column; the constant tables below do.
  explicit TextColumn(std::span<const TextRow> rows) : m_rows(rows) {
    for (const TextRow& row : m_rows) {
      m_min = std::min<std::int64_t>(m_min, row.value);
      m_max = std::max<std::int64_t>(m_max, row.value);
    }
  }

  // Returns the text for a value, first refilling the column if the language has changed since the
  // last fill. A value without a row, in a gap or outside the range, gives an empty string instead
  // of an error. The method may change the column and takes no lock, so calls for one column must
  // not overlap between threads.
  QString Text(int value) {
    // Compared on each call because a column gets no notice of a language switch. A refill costs
    // one step per row; after it, each lookup is an index into a vector until the next switch.
    const std::uint64_t generation = LanguageGeneration();
    if (generation != m_generation) Rebuild(generation);
    // The wide type keeps the difference of two ints from overflowing. With a smallest value of
    // -1, value -1 lands on index 0 and value 2 on index 3.
    const std::int64_t at = static_cast<std::int64_t>(value) - m_min;
    // Below the range `at` is negative, above it `at` reaches the size; either would read outside
    // the vector without this check. A column not yet filled has size 0 and ends here too.
    if (at < 0 || at >= static_cast<std::int64_t>(m_texts.size())) return {};
    return m_texts[static_cast<std::size_t>(at)];
  }

 private:
  void Rebuild(std::uint64_t generation) {
    // One slot for each value from the smallest to the largest, gaps included: values 1, 3 and 7
    // take seven slots. An enumerator with a far-off value therefore costs memory for the whole
    // distance. The assign also blanks the texts of the former language; a table without rows
    // gives no slots.
    m_texts.assign(m_max >= m_min ? static_cast<std::size_t>(m_max - m_min + 1) : 0, QString());
    for (const TextRow& row : m_rows) {
      // A null row leaves its slot blank. The check must come before `translated` is looked at,
      // since null rows carry true there and would otherwise reach translate.
      if (row.text == nullptr) continue;
      // translate searches by context, text and comment together and hands back the English text
      // if no installed translator knows it. The slot holds the finished QString, so later lookups
      // copy it and do not translate again.
      m_texts[static_cast<std::size_t>(row.value - m_min)] =
          row.translated ? QCoreApplication::translate(kContext, row.text, row.comment) : QString::fromUtf8(row.text);
    }
    // Recorded last, with the number Text read before the fill: if the generation moves on during
    // the fill, the next lookup fills again.
    m_generation = generation;
  }

  std::span<const TextRow> m_rows;
  // Start values that the first row replaces, whichever int it carries. While no row is seen the
  // maximum lies below the minimum, which Rebuild takes as empty.
  std::int64_t m_min = INT64_MAX;
  std::int64_t m_max = INT64_MIN;
  std::vector<QString> m_texts;
  // Starts at 0, so the first lookup fills the column as long as LanguageGeneration() gives
  // another number; a generation of 0 would count as already filled.
  std::uint64_t m_generation = 0;
};

// Tables and lookups both turn enumerators into ints here, so the two sides agree whatever the
// underlying type. Being constexpr, it lets the tables be compile-time constants, ready before the
// constructor of any global object runs; that matters for ENUM_CONV, which builds lists in its
// constructor.
template <class E>
constexpr int N(E value) {
  return static_cast<int>(value);
}

// A new state needs a row here; without one its text is empty, and the compiler does not warn.
// "Connected" is the same catalogue entry as in the network status and redundancy tables, so one
// translation serves all three.
constexpr TextRow kDeviceConnectionStateToStr[] = {
    {N(DeviceConnectionState::NotConfigured), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Not configured"),
     nullptr, true},
    {N(DeviceConnectionState::Disconnected), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Disconnected"),
     nullptr, true},
    {N(DeviceConnectionState::Connected), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connected"), nullptr,
     true},
};
// The column is a local static, made on the first call and kept until the program ends. Unlike a
// global, it is there whenever the constructor of some other global asks for a text. C++ lets only
// one thread run the initialisation, but that covers the making of the column, not the later calls
// of Text. The other Column_ functions work alike, one per table.
TextColumn& Column_deviceConnectionStateToStr() {
  static TextColumn column(kDeviceConnectionStateToStr);
  return column;
}

// Undefined has a row without a text and is shown blank, just as a value with no row would be. Its
// `translated` flag has no effect, since the null text is skipped first.
constexpr TextRow kDectRegistrationModeToStr[] = {
    {N(DectRegistrationMode::Roaming), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Roaming"), nullptr, true},
    {N(DectRegistrationMode::Direct), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Direct"), nullptr, true},
    {N(DectRegistrationMode::Undefined), nullptr, nullptr, true},
};
TextColumn& Column_dectRegistrationModeToStr() {
  static TextColumn column(kDectRegistrationModeToStr);
  return column;
}

// "Abonent" is a key that several tables use: a tap mode, a user role and the Desktop device type
// show the same catalogue entry. A translation changed for one changes for all of them, unless a
// row gets a comment of its own through QT_TRANSLATE_NOOP3.
constexpr TextRow kAbonentTypeToStr[] = {
    {N(AbonentType::Abonent), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Abonent"), nullptr, true},
    {N(AbonentType::Group), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Group"), nullptr, true},
};
TextColumn& Column_abonentTypeToStr() {
  static TextColumn column(kAbonentTypeToStr);
  return column;
}

// The texts are catalogue keys first. Editing one, even by putting a space into "PreAssigned",
// makes a new key: the old translation no longer applies, and the English text shows until the
// catalogue has the new key.
constexpr TextRow kAbonentCellTypeToStr[] = {
    {N(AbonentCellType::Regular), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Regular"), nullptr, true},
    {N(AbonentCellType::Enforced), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Enforced"), nullptr, true},
    {N(AbonentCellType::PreAssigned), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "PreAssigned"), nullptr,
     true},
};
TextColumn& Column_abonentCellTypeToStr() {
  static TextColumn column(kAbonentCellTypeToStr);
  return column;
}

// Here Undefined has a visible text, unlike the registration mode above. Each state word stands
// alone; the paired VOX modes have keys of their own and do not use these rows.
constexpr TextRow kIntercomConnectionStateToStr[] = {
    {N(IntercomConnectionState::Undefined), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Undefined"), nullptr,
     true},
    {N(IntercomConnectionState::Off), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off"), nullptr, true},
    {N(IntercomConnectionState::Listen), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Listen"), nullptr, true},
    {N(IntercomConnectionState::Speak), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Speak"), nullptr, true},
    {N(IntercomConnectionState::Dialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog"), nullptr, true},
    {N(IntercomConnectionState::Tap), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Tap"), nullptr, true},
};
TextColumn& Column_intercomConnectionStateToStr() {
  static TextColumn column(kIntercomConnectionStateToStr);
  return column;
}

// These texts do not follow the enumerator names: Io shows as "Dialog", In as "Talk" and Out as
// "Listen". "Dialog" and "Listen" are the connection states' catalogue entries, while "Talk"
// appears in this table alone.
constexpr TextRow kIntercomIoModeToStr[] = {
    {N(IntercomIoMode::Io), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog"), nullptr, true},
    {N(IntercomIoMode::In), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Talk"), nullptr, true},
    {N(IntercomIoMode::Out), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Listen"), nullptr, true},
};
TextColumn& Column_intercomIoModeToStr() {
  static TextColumn column(kIntercomIoModeToStr);
  return column;
}

// The disconnected row carries the comment "Not connected", so its catalogue entry is separate
// from the plain "Disconnected" of the device and redundancy states and can be worded differently.
// The macro supplies text and comment as one braced pair; a nullptr written after it, as in the
// other rows, would not compile.
constexpr TextRow kIntercomNetworkStatusToStr[] = {
    {N(IntercomNetworkStatus::NetDisconnected),
     QT_TRANSLATE_NOOP3("TolvaneCommon::Ui::EnumConvert", "Disconnected", "Not connected"), true},
    {N(IntercomNetworkStatus::NetConnected), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connected"), nullptr,
     true},
};
TextColumn& Column_intercomNetworkStatusToStr() {
  static TextColumn column(kIntercomNetworkStatusToStr);
  return column;
}

// Table, column and method are spelled with Capt, the enumeration with Caps. A search for the
// type's name finds the rows and the signatures, but not the calls of the method.
constexpr TextRow kIntercomPartnerCaptToStr[] = {
    {N(IntercomPartnerCaps::WithControl), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "With control"), nullptr,
     true},
    {N(IntercomPartnerCaps::WithoutControl), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Without control"),
     nullptr, true},
};
TextColumn& Column_intercomPartnerCaptToStr() {
  static TextColumn column(kIntercomPartnerCaptToStr);
  return column;
}

// getEnumStringsWithComments puts these texts behind a mode's name and a dash, where the
// lower-case start of "with Tap" reads on from the name. That method handles the comment values 1
// to 5 alone, so a further comment would need its bounds and its array widened besides a row here.
constexpr TextRow kIntercomOperationModeCommentToStr[] = {
    {N(IntercomOperationModeComment::None), nullptr, nullptr, true},
    {N(IntercomOperationModeComment::WithTap), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "with Tap"), nullptr,
     true},
    {N(IntercomOperationModeComment::Mutable), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Mutable"), nullptr,
     true},
    {N(IntercomOperationModeComment::MutableWithTap),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Mutable with Tap"), nullptr, true},
    {N(IntercomOperationModeComment::Forced), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Forced"), nullptr,
     true},
    {N(IntercomOperationModeComment::TelephoneHybrid),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Telephone Hybrid"), nullptr, true},
};
TextColumn& Column_intercomOperationModeCommentToStr() {
  static TextColumn column(kIntercomOperationModeCommentToStr);
  return column;
}

// Serves two enumerations: ServiceTapMode values other than Disabled are converted to
// IntercomTapMode and then looked up here, so a change of wording reaches both. The words leave
// the enumerators behind in places: TapIn shows as "Input", TapDeviceIn as "Microphone".
constexpr TextRow kIntercomTapModeToStr[] = {
    {N(IntercomTapMode::TapIn), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Input"), nullptr, true},
    {N(IntercomTapMode::TapOut), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Output"), nullptr, true},
    {N(IntercomTapMode::TapAbonent), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Abonent"), nullptr, true},
    {N(IntercomTapMode::TapDeviceIn), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Microphone"), nullptr, true},
    {N(IntercomTapMode::TapDevice), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device"), nullptr, true},
};
TextColumn& Column_intercomTapModeToStr() {
  static TextColumn column(kIntercomTapModeToStr);
  return column;
}

// Holds the single value that is not answered through the intercom tap modes. serviceTapModeToStr
// asks this column for Disabled and nothing else; any other value would come back empty from here.
constexpr TextRow kServiceTapModeToStr[] = {
    {N(ServiceTapMode::Disabled), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Disabled"), nullptr, true},
};
TextColumn& Column_serviceTapModeToStr() {
  static TextColumn column(kServiceTapModeToStr);
  return column;
}

// Each pair is one key, not put together from the words for the single states. A new translation
// of "Listen" leaves "Listen-Speak" as it is, so the catalogue has to be changed in both places.
constexpr TextRow kIntercomVoxModeToStr[] = {
    {N(IntercomVoxMode::OffSpeak), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off-Speak"), nullptr, true},
    {N(IntercomVoxMode::OffDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off-Dialog"), nullptr, true},
    {N(IntercomVoxMode::ListenSpeak), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Listen-Speak"), nullptr,
     true},
    {N(IntercomVoxMode::ListenDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Listen-Dialog"), nullptr,
     true},
    {N(IntercomVoxMode::TapSpeak), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Tap-Speak"), nullptr, true},
    {N(IntercomVoxMode::TapDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Tap-Dialog"), nullptr, true},
};
TextColumn& Column_intercomVoxModeToStr() {
  static TextColumn column(kIntercomVoxModeToStr);
  return column;
}

// The enumeration is EFreeChannelSlotType, though table, column and method speak of a channel
// type. Slot 8 of m_lists is built from it with nothing left out, and
// getFreeChannelSlotTypesExcept gives a shorter list on request.
constexpr TextRow kEFreeChannelTypeToStr[] = {
    {N(EFreeChannelSlotType::Permanent), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Permanent"), nullptr,
     true},
    {N(EFreeChannelSlotType::Temporary), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Temporary"), nullptr,
     true},
    {N(EFreeChannelSlotType::Invisible), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Invisible"), nullptr,
     true},
};
TextColumn& Column_eFreeChannelTypeToStr() {
  static TextColumn column(kEFreeChannelTypeToStr);
  return column;
}

// Unavailable gives an empty text. BuildLists leaves it out of slot 9, since a choice without
// words would be of no use there; the method still accepts the value and returns the empty string.
constexpr TextRow kIntercomSpeakControlModeToStr[] = {
    {N(IntercomSpeakControlMode::Auto), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Auto"), nullptr, true},
    {N(IntercomSpeakControlMode::Click), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Click"), nullptr, true},
    {N(IntercomSpeakControlMode::Hold), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Hold"), nullptr, true},
    {N(IntercomSpeakControlMode::Unavailable), nullptr, nullptr, true},
};
TextColumn& Column_intercomSpeakControlModeToStr() {
  static TextColumn column(kIntercomSpeakControlModeToStr);
  return column;
}

// "Cycle" is also the key of a page switching mode, so both show the same translation. For a
// language that needs two different words, one of the rows must get a comment.
constexpr TextRow kIntercomStateControlModeToStr[] = {
    {N(IntercomStateControlMode::Classic), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Classic"), nullptr,
     true},
    {N(IntercomStateControlMode::Cycle), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Cycle"), nullptr, true},
};
TextColumn& Column_intercomStateControlModeToStr() {
  static TextColumn column(kIntercomStateControlModeToStr);
  return column;
}

// "Group" is the catalogue entry of AbonentType::Group as well, so the kind of connection and the
// kind of abonent read alike; "Partner Connection" is used here only.
constexpr TextRow kIntercomConnectionTypeToStr[] = {
    {N(IntercomConnectionType::PartnerConnection),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Partner Connection"), nullptr, true},
    {N(IntercomConnectionType::GroupConnection), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Group"), nullptr,
     true},
};
TextColumn& Column_intercomConnectionTypeToStr() {
  static TextColumn column(kIntercomConnectionTypeToStr);
  return column;
}

// "Voder" is the shown text of a commutation type. UserRole has an enumerator of that name too but
// shows it as "Administrator", so the two do not share an entry.
constexpr TextRow kIntercomCommutationTypeToStr[] = {
    {N(IntercomCommutationType::Voder), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Voder"), nullptr, true},
    {N(IntercomCommutationType::Intercom), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Intercom"), nullptr,
     true},
};
TextColumn& Column_intercomCommutationTypeToStr() {
  static TextColumn column(kIntercomCommutationTypeToStr);
  return column;
}

// None is a status with a visible text here, so an empty string from sipStatusToStr points to a
// value without a row, not to None. SipRegError shows as "Registration error".
constexpr TextRow kSipStatusToStr[] = {
    {N(SipStatus::None), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "None"), nullptr, true},
    {N(SipStatus::Disabled), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Disabled"), nullptr, true},
    {N(SipStatus::SipRegError), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Registration error"), nullptr,
     true},
    {N(SipStatus::Online), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Online"), nullptr, true},
    {N(SipStatus::Connecting), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connecting"), nullptr, true},
    {N(SipStatus::Conversation), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Conversation"), nullptr, true},
};
TextColumn& Column_sipStatusToStr() {
  static TextColumn column(kSipStatusToStr);
  return column;
}

// The letters carry false for `translated`: Rebuild copies them with fromUtf8 and asks no
// translator. They are still refilled with each new generation, with the same result.
constexpr TextRow kServerRoleToStr[] = {
    {N(ServerRedundancyRole::A), "A", nullptr, false},
    {N(ServerRedundancyRole::B), "B", nullptr, false},
};
TextColumn& Column_serverRoleToStr() {
  static TextColumn column(kServerRoleToStr);
  return column;
}

// No slot of m_lists holds these states. Lists of them come from getServerRedundancyStatesExcept,
// which builds one on each call, even when nothing is excluded.
constexpr TextRow kServerStateToStr[] = {
    {N(ServerRedundancyState::Inactive), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Inactive"), nullptr,
     true},
    {N(ServerRedundancyState::Standby), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Standby"), nullptr, true},
    {N(ServerRedundancyState::Active), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Active"), nullptr, true},
};
TextColumn& Column_serverStateToStr() {
  static TextColumn column(kServerStateToStr);
  return column;
}

// "ConnectSent" and "WaitConnect" are keys in one word and appear so when no translation is found.
// "Disconnected" has no comment here and therefore takes the device state's translation, not that
// of the network status.
constexpr TextRow kRedundancyConnectionStateToStr[] = {
    {N(RedundancyConnectionState::Disconnected), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Disconnected"),
     nullptr, true},
    {N(RedundancyConnectionState::ConnectSent), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "ConnectSent"),
     nullptr, true},
    {N(RedundancyConnectionState::WaitConnect), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "WaitConnect"),
     nullptr, true},
    {N(RedundancyConnectionState::Connected), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connected"), nullptr,
     true},
};
TextColumn& Column_redundancyConnectionStateToStr() {
  static TextColumn column(kRedundancyConnectionStateToStr);
  return column;
}

// The texts give the transport alone: both values are RTP, told apart by UDP and TCP, which stay
// as they are in each language.
constexpr TextRow kStreamingProtocolToStr[] = {
    {N(StreamingProtocol::RtpOverUdp), "UDP", nullptr, false},
    {N(StreamingProtocol::RtpOverTcp), "TCP", nullptr, false},
};
TextColumn& Column_streamingProtocolToStr() {
  static TextColumn column(kStreamingProtocolToStr);
  return column;
}

// A small table that shows the whole chain. A new enumerator needs only a row; a new enumeration
// needs a table, its Column_ function, a toStr method and a toString overload, and a slot in
// BuildLists if its list is to be kept.
constexpr TextRow kCallActionOnBusyAbonentToStr[] = {
    {N(CallActionOnBusyAbonent::Join), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Join"), nullptr, true},
    {N(CallActionOnBusyAbonent::Reject), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Reject"), nullptr, true},
};
TextColumn& Column_callActionOnBusyAbonentToStr() {
  static TextColumn column(kCallActionOnBusyAbonentToStr);
  return column;
}

// A different type from AbonentType, whose texts are "Abonent" and "Group". The toString overloads
// tell the two apart by type, but a number cast to the wrong one gives a wrong or empty text
// without any error.
constexpr TextRow kDectAbonentTypeToStr[] = {
    {N(DectAbonentType::Unit), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Unit"), nullptr, true},
    {N(DectAbonentType::Router), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Router"), nullptr, true},
};
TextColumn& Column_dectAbonentTypeToStr() {
  static TextColumn column(kDectAbonentTypeToStr);
  return column;
}

// These model names are shown without asking the catalogue. The model names of DeviceType do pass
// through it, so a translator could change those but not these.
constexpr TextRow kDectCtrlTypeToStr[] = {
    {N(DectCtrlType::DECT_406), "KP406", nullptr, false},
    {N(DectCtrlType::DECT_406M), "KP406M", nullptr, false},
    {N(DectCtrlType::DECT_406M2), "KP406M2", nullptr, false},
};
TextColumn& Column_dectCtrlTypeToStr() {
  static TextColumn column(kDectCtrlTypeToStr);
  return column;
}

// "Default" is one key for the audio mode, the stretch buffer and the Qt Quick backend. In a
// language with grammatical gender the three may want different forms, which takes a comment on
// the row.
constexpr TextRow kAudioIoModeToStr[] = {
    {N(AudioIoMode::Default), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Default"), nullptr, true},
    {N(AudioIoMode::MonoIo), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Mono In/Out"), nullptr, true},
    {N(AudioIoMode::MonoIn), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Mono In"), nullptr, true},
    {N(AudioIoMode::MonoOut), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Mono Out"), nullptr, true},
    {N(AudioIoMode::StereoIo), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Stereo In/Out"), nullptr, true},
    {N(AudioIoMode::StereoIn), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Stereo In"), nullptr, true},
    {N(AudioIoMode::StereoOut), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Stereo Out"), nullptr, true},
};
TextColumn& Column_audioIoModeToStr() {
  static TextColumn column(kAudioIoModeToStr);
  return column;
}

// The language names are themselves translated: both appear in the words of the catalogue in
// force, not each in its own language.
constexpr TextRow kInterfaceLanguageToStr[] = {
    {N(UiLanguage::en_US), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "English"), nullptr, true},
    {N(UiLanguage::ru_RU), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Russian"), nullptr, true},
};
TextColumn& Column_interfaceLanguageToStr() {
  static TextColumn column(kInterfaceLanguageToStr);
  return column;
}

// The rows run from low to high, but the order in a choice list does not come from here:
// getAllEnumStrings cannot see this table, which is private to this source file and is read by
// value only.
constexpr TextRow kNoiseReductionLevelToStr[] = {
    {N(NoiseReductionLevel::Low), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Low"), nullptr, true},
    {N(NoiseReductionLevel::Moderate), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Moderate"), nullptr, true},
    {N(NoiseReductionLevel::High), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "High"), nullptr, true},
    {N(NoiseReductionLevel::VeryHigh), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "VeryHigh"), nullptr, true},
};
TextColumn& Column_noiseReductionLevelToStr() {
  static TextColumn column(kNoiseReductionLevelToStr);
  return column;
}

// Nothing below builds a list of these modes; their texts are asked for one value at a time.
constexpr TextRow kServerRunningModeToStr[] = {
    {N(ServerRunningMode::Offline), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Offline"), nullptr, true},
    {N(ServerRunningMode::Standalone), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Standalone"), nullptr,
     true},
    {N(ServerRunningMode::Redundancy), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Redundancy"), nullptr,
     true},
};
TextColumn& Column_serverRunningModeToStr() {
  static TextColumn column(kServerRunningModeToStr);
  return column;
}

// The enumerator Voder is shown as "Administrator". Code that deals with the role must go by the
// enumerator, as the shown text gives no hint of it, and a search for the text leads to this
// table.
constexpr TextRow kUserRoleToStr[] = {
    {N(UserRole::Abonent), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Abonent"), nullptr, true},
    {N(UserRole::Operator), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Operator"), nullptr, true},
    {N(UserRole::Coordinator), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Coordinator"), nullptr, true},
    {N(UserRole::Voder), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Administrator"), nullptr, true},
};
TextColumn& Column_userRoleToStr() {
  static TextColumn column(kUserRoleToStr);
  return column;
}

constexpr TextRow kPageSwitchingModeToStr[] = {
    {N(EPageSwitchingMode::Cycle), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Cycle"), nullptr, true},
    {N(EPageSwitchingMode::Shift), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Shift"), nullptr, true},
    {N(EPageSwitchingMode::Combined), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Combined"), nullptr, true},
};
TextColumn& Column_pageSwitchingModeToStr() {
  static TextColumn column(kPageSwitchingModeToStr);
  return column;
}

// Both row shapes meet in this table. "None" has the comment "IsolatedPageMode" and so an entry
// apart from the plain "None" of the SIP status, the connection subtype, the board type and the
// device type. The other two texts do not resemble their enumerators, so the link between them
// exists in these rows alone.
constexpr TextRow kIsolatedPageModeToStr[] = {
    {N(EKp4xxIsolatedPageMode::None), QT_TRANSLATE_NOOP3("TolvaneCommon::Ui::EnumConvert", "None", "IsolatedPageMode"),
     true},
    {N(EKp4xxIsolatedPageMode::SwitchSelfConnectionStateToDefault),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Turn off conversations"), nullptr, true},
    {N(EKp4xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Profile mode"), nullptr, true},
};
TextColumn& Column_isolatedPageModeToStr() {
  static TextColumn column(kIsolatedPageModeToStr);
  return column;
}

// DuplicateDelete is a known value without a text: stretchBufferTypeToStr returns an empty string
// for it, the same answer as for a value with no row, so the text cannot tell the two cases apart.
constexpr TextRow kStretchBufferTypeToStr[] = {
    {N(StretchBufferType::Default), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Default"), nullptr, true},
    {N(StretchBufferType::DuplicateDelete), nullptr, nullptr, true},
    {N(StretchBufferType::Channels), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Channels"), nullptr, true},
    {N(StretchBufferType::Soxr), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Soxr"), nullptr, true},
    {N(StretchBufferType::Bypass), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Bypass"), nullptr, true},
};
TextColumn& Column_stretchBufferTypeToStr() {
  static TextColumn column(kStretchBufferTypeToStr);
  return column;
}

// Three states, not two: Undefined is a proper setting with the text "Without fixation", so code
// that treats the value as a plain bool would lose it.
constexpr TextRow kUserValueToStr[] = {
    {N(UserValue::Undefined), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Without fixation"), nullptr, true},
    {N(UserValue::False), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Fixation OFF"), nullptr, true},
    {N(UserValue::True), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Fixation ON"), nullptr, true},
};
TextColumn& Column_userValueToStr() {
  static TextColumn column(kUserValueToStr);
  return column;
}

// Undefined has no text and is kept out of slot 18. getEncodingsExcept does not leave it out by
// itself; a caller that wants the same list as the slot must name Undefined among its exclusions.
constexpr TextRow kAudioCodecTypeToStr[] = {
    {N(AudioCodecType::Undefined), nullptr, nullptr, true},
    {N(AudioCodecType::PCM16Fixed), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "PCM Fixed 16-bit"), nullptr,
     true},
    {N(AudioCodecType::PCM24Fixed), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "PCM Fixed 24-bit"), nullptr,
     true},
    {N(AudioCodecType::PCM32Fixed), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "PCM Fixed 32-bit"), nullptr,
     true},
    {N(AudioCodecType::PCM32Float), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "PCM Float 32-bit"), nullptr,
     true},
    {N(AudioCodecType::OPUS), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Compressed (Opus)"), nullptr, true},
    {N(AudioCodecType::CompressedPCM), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Compressed (PCM)"), nullptr,
     true},
};
TextColumn& Column_audioCodecTypeToStr() {
  static TextColumn column(kAudioCodecTypeToStr);
  return column;
}

// Default shows as "Direct", the same catalogue entry as the registration mode Direct. Column and
// method start the name with a capital S, unlike their siblings, and callers must write it so.
constexpr TextRow kSourceTransmissionModeToStr[] = {
    {N(SourceTransmissionMode::Default), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Direct"), nullptr, true},
    {N(SourceTransmissionMode::ToAll), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "ToAll"), nullptr, true},
};
TextColumn& Column_SourceTransmissionModeToStr() {
  static TextColumn column(kSourceTransmissionModeToStr);
  return column;
}

// "Off" and "On" are shared words: the auto-hangup setting uses both, and "Off" also stands for a
// connection state, a forced operation mode and an indication setting. Changing the English word
// in one table separates that table from the others.
constexpr TextRow kTelHybridConferenceModeToStr[] = {
    {N(TelHybridConferenceMode::Off), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off"), nullptr, true},
    {N(TelHybridConferenceMode::On), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "On"), nullptr, true},
};
TextColumn& Column_telHybridConferenceModeToStr() {
  static TextColumn column(kTelHybridConferenceModeToStr);
  return column;
}

// A table of its own although its texts equal those of the conference mode: the enumerations are
// separate types, and either can gain a value without touching the other.
constexpr TextRow kTelHybridCallAutoHangupToStr[] = {
    {N(TelephoneHybridCallAutoHangup::Off), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off"), nullptr, true},
    {N(TelephoneHybridCallAutoHangup::On), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "On"), nullptr, true},
};
TextColumn& Column_telHybridCallAutoHangupToStr() {
  static TextColumn column(kTelHybridCallAutoHangupToStr);
  return column;
}

// "Auto" is the same entry as in the two control-mode tables, for speaking and for the commutator
// tap, so it cannot be worded for air switching alone without a comment.
constexpr TextRow kTelephoneHybridAirSwitchModeToStr[] = {
    {N(TelephoneHybridAirSwitchMode::Manual), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Manual"), nullptr,
     true},
    {N(TelephoneHybridAirSwitchMode::Auto), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Auto"), nullptr, true},
};
TextColumn& Column_telephoneHybridAirSwitchModeToStr() {
  static TextColumn column(kTelephoneHybridAirSwitchModeToStr);
  return column;
}

constexpr TextRow kAutomatonTypeToStr[] = {
    {N(AutomatonType::Full), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Full"), nullptr, true},
    {N(AutomatonType::ConditionOperated), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Condition operated"),
     nullptr, true},
};
TextColumn& Column_automatonTypeToStr() {
  static TextColumn column(kAutomatonTypeToStr);
  return column;
}

// MultiabonentReferenced shows as "Autogroup", the one text here that leaves its enumerator's
// wording. "None" is a visible text, so a connection without a subtype is not shown blank.
constexpr TextRow kIntercomConnectionSubtypeToStr[] = {
    {N(IntercomConnectionSubtype::None), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "None"), nullptr, true},
    {N(IntercomConnectionSubtype::Multiabonent), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Multiabonent"),
     nullptr, true},
    {N(IntercomConnectionSubtype::MultiabonentReferenced),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Autogroup"), nullptr, true},
    {N(IntercomConnectionSubtype::Selector), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Selector"), nullptr,
     true},
    {N(IntercomConnectionSubtype::Proxy), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Proxy"), nullptr, true},
};
TextColumn& Column_intercomConnectionSubtypeToStr() {
  static TextColumn column(kIntercomConnectionSubtypeToStr);
  return column;
}

// RestrictedDelay shows as "Min Delay". Slot 25 is built with nothing left out;
// getOpusAppTypesExcept serves callers that want fewer entries.
constexpr TextRow kOpusAppTypeToStr[] = {
    {N(OpusAppType::Voip), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "VoIP"), nullptr, true},
    {N(OpusAppType::Audio), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Audio"), nullptr, true},
    {N(OpusAppType::RestrictedDelay), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Min Delay"), nullptr, true},
};
TextColumn& Column_opusAppTypeToStr() {
  static TextColumn column(kOpusAppTypeToStr);
  return column;
}

// Frame lengths in milliseconds, going by the enumerators, but the text has no unit, so whoever
// shows it must add one. The numbers pass through the catalogue, which lets a language write "2.5"
// with a decimal comma; for the same reason the text should not be parsed back into a number.
constexpr TextRow kOpusFrameSizeToStr[] = {
    {N(OpusFrameSize::MS_2_5), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "2.5"), nullptr, true},
    {N(OpusFrameSize::MS_5), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "5"), nullptr, true},
    {N(OpusFrameSize::MS_10), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "10"), nullptr, true},
    {N(OpusFrameSize::MS_20), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "20"), nullptr, true},
    {N(OpusFrameSize::MS_40), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "40"), nullptr, true},
    {N(OpusFrameSize::MS_60), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "60"), nullptr, true},
    {N(OpusFrameSize::MS_80), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "80"), nullptr, true},
    {N(OpusFrameSize::MS_100), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "100"), nullptr, true},
    {N(OpusFrameSize::MS_120), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "120"), nullptr, true},
};
TextColumn& Column_opusFrameSizeToStr() {
  static TextColumn column(kOpusFrameSizeToStr);
  return column;
}

// The whole text, with the frequency in brackets, is the key. Changing as little as a space inside
// the brackets would already lose the translation.
constexpr TextRow kOpusBandwidthToStr[] = {
    {N(OpusBandwidth::NB), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Narrow Band (4 kHz)"), nullptr, true},
    {N(OpusBandwidth::MB), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Medium Band (6 kHz)"), nullptr, true},
    {N(OpusBandwidth::WB), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Wide Band (8 kHz)"), nullptr, true},
    {N(OpusBandwidth::SWB), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Super-wide Band (12kHz)"), nullptr,
     true},
    {N(OpusBandwidth::FB), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Full Band (20kHz)"), nullptr, true},
};
TextColumn& Column_opusBandwidthToStr() {
  static TextColumn column(kOpusBandwidthToStr);
  return column;
}

// Off is a choice like the two kinds of flashing: it has a text and is not excluded when slot 28
// is built.
constexpr TextRow kIncomingConnectionIndicationToStr[] = {
    {N(EIncomingConnectionIndication::FlashingScreen),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Flashing screen"), nullptr, true},
    {N(EIncomingConnectionIndication::FlashingIcon),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Flashing icon"), nullptr, true},
    {N(EIncomingConnectionIndication::Off), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off"), nullptr, true},
};
TextColumn& Column_incomingConnectionIndicationToStr() {
  static TextColumn column(kIncomingConnectionIndicationToStr);
  return column;
}

// Board names go through the catalogue like ordinary words. Where it has no entry the name returns
// unchanged, and "Dante_Ex" then shows with its underscore.
constexpr TextRow kKp404BoardTypeToStr[] = {
    {N(Kp404BoardType::None), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "None"), nullptr, true},
    {N(Kp404BoardType::AES), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "AES"), nullptr, true},
    {N(Kp404BoardType::Analog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Analog"), nullptr, true},
    {N(Kp404BoardType::Dante), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dante"), nullptr, true},
    {N(Kp404BoardType::Dante_Ex), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dante_Ex"), nullptr, true},
    {N(Kp404BoardType::DECT), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "DECT"), nullptr, true},
    {N(Kp404BoardType::MIC), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "MIC"), nullptr, true},
};
TextColumn& Column_kp404BoardTypeToStr() {
  static TextColumn column(kKp404BoardTypeToStr);
  return column;
}

// Unknown has a text, so it can be shown as the state of a trunk, yet slot 30 excludes it, so it
// is not offered as a choice. "Master" is the same entry as the intercom role's.
constexpr TextRow kTrunkRoleToStr[] = {
    {N(TrunkRole::Master), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Master"), nullptr, true},
    {N(TrunkRole::Partner), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Partner"), nullptr, true},
    {N(TrunkRole::Unknown), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Unknown"), nullptr, true},
};
TextColumn& Column_trunkRoleToStr() {
  static TextColumn column(kTrunkRoleToStr);
  return column;
}

// "Proxy" is also the text of a connection subtype and shares its translation.
constexpr TextRow kTrunkOperationModeToStr[] = {
    {N(TrunkOperationMode::Conference), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Conference"), nullptr,
     true},
    {N(TrunkOperationMode::Proxy), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Proxy"), nullptr, true},
};
TextColumn& Column_trunkOperationModeToStr() {
  static TextColumn column(kTrunkOperationModeToStr);
  return column;
}

// The keys equal the enumerator names. Without a catalogue entry the user sees
// "ImmediateGainUpdate" in one word, so readable wording depends on the catalogue, for English as
// well.
constexpr TextRow kKp404MicBoardGainAdjustingModeToStr[] = {
    {N(Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "ImmediateGainUpdate"), nullptr, true},
    {N(Kp404MicBoardGainAdjustingMode::ZeroCrossingGainUpdate),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "ZeroCrossingGainUpdate"), nullptr, true},
};
TextColumn& Column_kp404MicBoardGainAdjustingModeToStr() {
  static TextColumn column(kKp404MicBoardGainAdjustingModeToStr);
  return column;
}

// The texts match those of the speak control mode without its Unavailable value. Each row has a
// text, and slot 35 accordingly excludes nothing.
constexpr TextRow kCommutatorTapControlModeToStr[] = {
    {N(CommutatorTapControlMode::Auto), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Auto"), nullptr, true},
    {N(CommutatorTapControlMode::Click), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Click"), nullptr, true},
    {N(CommutatorTapControlMode::Hold), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Hold"), nullptr, true},
};
TextColumn& Column_commutatorTapControlModeToStr() {
  static TextColumn column(kCommutatorTapControlModeToStr);
  return column;
}

// The texts change with the language, so code that keeps a user's choice must keep the entry's
// number, not its word.
constexpr TextRow kQtQuickBackendToStr[] = {
    {N(QtQuickBackend::Default), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Default"), nullptr, true},
    {N(QtQuickBackend::Software), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Software"), nullptr, true},
    {N(QtQuickBackend::OpenGL), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "OpenGL"), nullptr, true},
};
TextColumn& Column_qtQuickBackendToStr() {
  static TextColumn column(kQtQuickBackendToStr);
  return column;
}

// StaysOnTop shows as "Always on top"; the other two use the enumerator's own word.
constexpr TextRow kWindowBehaviorToStr[] = {
    {N(WindowBehavior::Ordinary), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Ordinary"), nullptr, true},
    {N(WindowBehavior::Modal), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Modal"), nullptr, true},
    {N(WindowBehavior::StaysOnTop), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Always on top"), nullptr,
     true},
};
TextColumn& Column_windowBehaviorToStr() {
  static TextColumn column(kWindowBehaviorToStr);
  return column;
}

// Many modes share a base word and differ only by the letters in brackets: plain "Dialog" is
// ListenDialog, and seven more modes start with the same word. Dropping the letters would make
// list entries look alike. The plain words are the keys the connection states use too, "VOX" is
// not translated, and ForcedOff shows as "Off" without any letter.
constexpr TextRow kIntercomOperationModeToStr[] = {
    {N(IntercomOperationMode::Undefined), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Undefined"), nullptr,
     true},
    {N(IntercomOperationMode::Any), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Any"), nullptr, true},
    {N(IntercomOperationMode::Vox), "VOX", nullptr, false},
    {N(IntercomOperationMode::ListenTap), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Tap"), nullptr, true},
    {N(IntercomOperationMode::ListenDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog"), nullptr,
     true},
    {N(IntercomOperationMode::ListenTapDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog (T)"),
     nullptr, true},
    {N(IntercomOperationMode::OffTapDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog (MT)"),
     nullptr, true},
    {N(IntercomOperationMode::OffListenDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog (M)"),
     nullptr, true},
    {N(IntercomOperationMode::OffListen), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Listen (M)"), nullptr,
     true},
    {N(IntercomOperationMode::OffSpeak), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Speak (M)"), nullptr,
     true},
    {N(IntercomOperationMode::OffDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog (TH)"), nullptr,
     true},
    {N(IntercomOperationMode::OffTap), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Tap (M)"), nullptr, true},
    {N(IntercomOperationMode::ForcedOff), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off"), nullptr, true},
    {N(IntercomOperationMode::ForcedListen), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Listen (F)"), nullptr,
     true},
    {N(IntercomOperationMode::ForcedTap), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Tap (F)"), nullptr,
     true},
    {N(IntercomOperationMode::ForcedSpeak), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Speak (F)"), nullptr,
     true},
    {N(IntercomOperationMode::ForcedDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog (F)"), nullptr,
     true},
    {N(IntercomOperationMode::IndependentDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog (I)"),
     nullptr, true},
    {N(IntercomOperationMode::IndependentTapDialog), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dialog (IT)"),
     nullptr, true},
};
TextColumn& Column_intercomOperationModeToStr() {
  static TextColumn column(kIntercomOperationModeToStr);
  return column;
}

// Default shows as "Participant". TelephoneHybridAir shows as "Telephone Hybrid", the same key as
// the operation mode comment of that name. The InGroup values use their enumerator names as keys
// and appear in one word unless the catalogue says otherwise.
constexpr TextRow kIntercomRoleToStr[] = {
    {N(IntercomRole::Default), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Participant"), nullptr, true},
    {N(IntercomRole::Master), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Master"), nullptr, true},
    {N(IntercomRole::Program), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Program"), nullptr, true},
    {N(IntercomRole::ReplicationMaster), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Replication Master"),
     nullptr, true},
    {N(IntercomRole::TelephoneHybridAir), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Telephone Hybrid"),
     nullptr, true},
    {N(IntercomRole::Assistant), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Assistant"), nullptr, true},
    {N(IntercomRole::Reporter), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Reporter"), nullptr, true},
    {N(IntercomRole::InGroupSource), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InGroupSource"), nullptr,
     true},
    {N(IntercomRole::InGroupDestination), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InGroupDestination"),
     nullptr, true},
    {N(IntercomRole::InGroupExternal), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InGroupExternal"), nullptr,
     true},
    {N(IntercomRole::InGroupOut), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InGroupOut"), nullptr, true},
    {N(IntercomRole::InGroupMaster), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InGroupMaster"), nullptr,
     true},
};
TextColumn& Column_intercomRoleToStr() {
  static TextColumn column(kIntercomRoleToStr);
  return column;
}

// Rows may stand in any order, as KP407 behind DECT shows, because the column places each by its
// value. Desktop shows as "Abonent", not as a device name. The names are long lists of
// look-alikes, and getDeviceTypesSortedExcept exists to give them ordered by text.
constexpr TextRow kDeviceTypeToStr[] = {
    {N(DeviceType::None), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "None"), nullptr, true},
    {N(DeviceType::KP404), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-404"), nullptr, true},
    {N(DeviceType::Desktop), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Abonent"), nullptr, true},
    {N(DeviceType::KP401), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-401"), nullptr, true},
    {N(DeviceType::KP402), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-402"), nullptr, true},
    {N(DeviceType::KP403), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-403"), nullptr, true},
    {N(DeviceType::KP403BP), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-403 Belt Pack"), nullptr, true},
    {N(DeviceType::KP405), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-405"), nullptr, true},
    {N(DeviceType::KP408), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-408"), nullptr, true},
    {N(DeviceType::KP410), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-410"), nullptr, true},
    {N(DeviceType::KP412), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-412"), nullptr, true},
    {N(DeviceType::KP416), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-416"), nullptr, true},
    {N(DeviceType::KP416S), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-416S"), nullptr, true},
    {N(DeviceType::KP420), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-420"), nullptr, true},
    {N(DeviceType::KP424), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-424"), nullptr, true},
    {N(DeviceType::KP432), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-432"), nullptr, true},
    {N(DeviceType::KP440), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-440"), nullptr, true},
    {N(DeviceType::KP440T), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-440T"), nullptr, true},
    {N(DeviceType::SipProxy), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "SIP proxy"), nullptr, true},
    {N(DeviceType::Trunk), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Trunk"), nullptr, true},
    {N(DeviceType::Ingest), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Ingest"), nullptr, true},
    {N(DeviceType::Virtual), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Virtual device"), nullptr, true},
    {N(DeviceType::DECT), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "DECT"), nullptr, true},
    {N(DeviceType::KP407), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "KP-407"), nullptr, true},
    {N(DeviceType::Pandor), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Pandor"), nullptr, true},
};
TextColumn& Column_deviceTypeToStr() {
  static TextColumn column(kDeviceTypeToStr);
  return column;
}

// NoAbility gives an empty text, so a connection without an ability adds no words to the
// interface. CallPreDefinedNumber shows as "Telephone book", which its enumerator does not
// suggest.
constexpr TextRow kConnectionSpecialAbilityToStr[] = {
    {N(EConnectionSpecialAbility::NoAbility), nullptr, nullptr, true},
    {N(EConnectionSpecialAbility::CallPreDefinedNumber),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Telephone book"), nullptr, true},
    {N(EConnectionSpecialAbility::OnAir), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "On air"), nullptr, true},
    {N(EConnectionSpecialAbility::OffAir), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Off air"), nullptr,
     true},
    {N(EConnectionSpecialAbility::HangUp), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Hang up"), nullptr,
     true},
    {N(EConnectionSpecialAbility::CallAnyNumber),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Call any number"), nullptr, true},
    {N(EConnectionSpecialAbility::AllowingOffPartner),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Allowing to off partner"), nullptr, true},
    {N(EConnectionSpecialAbility::DialAdditionalNumber),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dial additional number"), nullptr, true},
    {N(EConnectionSpecialAbility::SetSpeakControlMode),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Speak control mode"), nullptr, true},
};
TextColumn& Column_connectionSpecialAbilityToStr() {
  static TextColumn column(kConnectionSpecialAbilityToStr);
  return column;
}

// The recommendation is part of the text of Bez6 and thus of its key. Moving it to another
// resampler means editing two rows, and both need new catalogue entries.
constexpr TextRow kAudioResamplerTypeToStr[] = {
    {N(AudioResamplerType::ByPass), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "ByPass"), nullptr, true},
    {N(AudioResamplerType::Lin), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Lin"), nullptr, true},
    {N(AudioResamplerType::Bez2), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Bez2"), nullptr, true},
    {N(AudioResamplerType::Bez3), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Bez3"), nullptr, true},
    {N(AudioResamplerType::Chb44), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Chb44"), nullptr, true},
    {N(AudioResamplerType::Bez3f), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Bez3f"), nullptr, true},
    {N(AudioResamplerType::Bez6), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Bez6 (Recommended)"), nullptr,
     true},
    {N(AudioResamplerType::Lg6), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Lg6"), nullptr, true},
    {N(AudioResamplerType::Soxr), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Soxr"), nullptr, true},
};
TextColumn& Column_audioResamplerTypeToStr() {
  static TextColumn column(kAudioResamplerTypeToStr);
  return column;
}

// Most texts name the owner of the variable, since "lifetime" alone would fit four of these
// values: device, abonent, connection and abonent in a connection. AbonentTitle breaks the pattern
// and shows as "Renaming". ConnectionAutoMuteEnabled and Unknown have no text, so a view that
// prints the result must cope with an empty string.
constexpr TextRow kCombinedTypeToStr[] = {
    {N(CombinedVariableType::DeviceEnabled), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device enabled"),
     nullptr, true},
    {N(CombinedVariableType::DeviceTitle), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device title"), nullptr,
     true},
    {N(CombinedVariableType::DeviceConnectionState),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device connection state"), nullptr, true},
    {N(CombinedVariableType::DeviceType), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device type"), nullptr,
     true},
    {N(CombinedVariableType::DeviceMicGain), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device mic gain"),
     nullptr, true},
    {N(CombinedVariableType::DeviceSpeakerGain),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device speaker gain"), nullptr, true},
    {N(CombinedVariableType::DeviceHeadsetMicGain),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device headset mic gain"), nullptr, true},
    {N(CombinedVariableType::DeviceHeadsetSpeakerGain),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device headset speaker gain"), nullptr, true},
    {N(CombinedVariableType::DeviceGPI), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "GPI"), nullptr, true},
    {N(CombinedVariableType::DeviceGPO), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "GPO"), nullptr, true},
    {N(CombinedVariableType::DeviceLifetime), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Device lifetime"),
     nullptr, true},
    {N(CombinedVariableType::AbonentEnabled), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Abonent enabled"),
     nullptr, true},
    {N(CombinedVariableType::AbonentTitle), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Renaming"), nullptr,
     true},
    {N(CombinedVariableType::AbonentLifetime), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Abonent lifetime"),
     nullptr, true},
    {N(CombinedVariableType::ConnectionTitle), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connection title"),
     nullptr, true},
    {N(CombinedVariableType::ConnectionCommutationType),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connection commutation type"), nullptr, true},
    {N(CombinedVariableType::ConnectionBlockState),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connection block state"), nullptr, true},
    {N(CombinedVariableType::ConnectionAutoMuteEnabled), nullptr, nullptr, true},
    {N(CombinedVariableType::ConnectionActivityState),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connection activity state"), nullptr, true},
    {N(CombinedVariableType::ConnectionAuthor),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connection author"), nullptr, true},
    {N(CombinedVariableType::ConnectionLifetime),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Connection lifetime"), nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentConnectState),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection abonent connect state"), nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentOperationMode),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection abonent operation mode"), nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentRole),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection abonent role"), nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentSlot),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection abonent slot"), nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentLifetime),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection abonent lifetime"), nullptr, true},
    {N(CombinedVariableType::InConnectionAbonentPartnerName),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection abonent partner name"), nullptr, true},
    {N(CombinedVariableType::InConnectionChannelMicGain),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection channel mic gain"), nullptr, true},
    {N(CombinedVariableType::InConnectionChannelSpeakerGain),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "InConnection channel speaker gain"), nullptr, true},
    {N(CombinedVariableType::ServerOperationState),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Server operation state"), nullptr, true},
    {N(CombinedVariableType::Unknown), nullptr, nullptr, true},
};
TextColumn& Column_combinedTypeToStr() {
  static TextColumn column(kCombinedTypeToStr);
  return column;
}

// MaxType has no text, and slot 31 excludes it, so the kept list does not offer it as a window.
// The method still answers for it, with an empty string.
constexpr TextRow kAudioSpectrumAnalyzerWindowTypeToStr[] = {
    {N(AudioSpectrumAnalyzerWindowType::NotUsed), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "NotUsed"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Dirichlet), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Dirichlet"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Lanczos), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Lanczos"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Hanning), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Hanning"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Hamming), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Hamming"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Blackman), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Blackman"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::Nuttall), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Nuttall"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::BlackmanNuttall),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "BlackmanNuttall"), nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::BlackmanHarris),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "BlackmanHarris"), nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::FlatTop), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "FlatTop"),
     nullptr, true},
    {N(AudioSpectrumAnalyzerWindowType::MaxType), nullptr, nullptr, true},
};
TextColumn& Column_audioSpectrumAnalyzerWindowTypeToStr() {
  static TextColumn column(kAudioSpectrumAnalyzerWindowTypeToStr);
  return column;
}

// Authorization shows as "Login", while Logout keeps its name. NotAuditEvent has a text as well,
// so an empty result means a value without a row here.
constexpr TextRow kAuditActionTypeToStr[] = {
    {N(EAuditActionType::Authorization), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Login"), nullptr, true},
    {N(EAuditActionType::Logout), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Logout"), nullptr, true},
    {N(EAuditActionType::CreateUser), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "User creation"), nullptr,
     true},
    {N(EAuditActionType::DeleteUser), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "User deletion"), nullptr,
     true},
    {N(EAuditActionType::ChangeUserRole), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "User role change"),
     nullptr, true},
    {N(EAuditActionType::ChangeUserName), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "User name change"),
     nullptr, true},
    {N(EAuditActionType::ChangeUserPassword),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "User password change"), nullptr, true},
    {N(EAuditActionType::ResetUserPassword), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "User password reset"),
     nullptr, true},
    {N(EAuditActionType::AbonentEnableDBLogging),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Abonent enabled DB logging"), nullptr, true},
    {N(EAuditActionType::LoginDoppelgangerKp4xx),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Login doppelganger KP4xx"), nullptr, true},
    {N(EAuditActionType::NotAuditEvent), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Not audit event"),
     nullptr, true},
};
TextColumn& Column_auditActionTypeToStr() {
  static TextColumn column(kAuditActionTypeToStr);
  return column;
}

// Generator and AES67 have rows without texts, so services of these types show a blank name.
// Others are worded freely: RtpProxy shows as "Transcoder" and SharedMem as "ShMemGateway", so the
// shown name is no guide to the enumerator.
constexpr TextRow kPandorServiceTypeToStr[] = {
    {N(PandorServiceType::Undefined), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Undefined"), nullptr, true},
    {N(PandorServiceType::Logging), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Logging"), nullptr, true},
    {N(PandorServiceType::Generator), nullptr, nullptr, true},
    {N(PandorServiceType::RtpProxy), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Transcoder"), nullptr, true},
    {N(PandorServiceType::SharedMem), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "ShMemGateway"), nullptr,
     true},
    {N(PandorServiceType::AES67), nullptr, nullptr, true},
    {N(PandorServiceType::SysAudio), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "SysAudioGateway"), nullptr,
     true},
    {N(PandorServiceType::Tolvane), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "TolvaneGateway"), nullptr,
     true},
    {N(PandorServiceType::HttpStreamer), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "HttpStreamer"), nullptr,
     true},
    {N(PandorServiceType::VoiceRecognition), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "VoiceRecognition"),
     nullptr, true},
    {N(PandorServiceType::Meter), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Meter"), nullptr, true},
};
TextColumn& Column_pandorServiceTypeToStr() {
  static TextColumn column(kPandorServiceTypeToStr);
  return column;
}

// The digit at the start is part of the text and of the key, not worked out from the value; a new
// level in the middle means renumbering the texts behind it by hand. NoLevel has no digit and is
// excluded from slot 33.
constexpr TextRow kDbgLevelToStr[] = {
    {N(DbgLevel::NoLevel), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "No level"), nullptr, true},
    {N(DbgLevel::ErrorsOnly), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "0 Errors only"), nullptr, true},
    {N(DbgLevel::ObjsThreads), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "1 Objects threads"), nullptr, true},
    {N(DbgLevel::ConnStatus), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "2 Connection status"), nullptr,
     true},
    {N(DbgLevel::Statistics), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "3 Statistics"), nullptr, true},
    {N(DbgLevel::ProcDetails), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "4 Process details"), nullptr, true},
    {N(DbgLevel::Everything), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "5 Everything"), nullptr, true},
};
TextColumn& Column_dbgLevelToStr() {
  static TextColumn column(kDbgLevelToStr);
  return column;
}

// No row here is translated. That includes "Undefined", which stays English in this table while
// the same word in other tables follows the catalogue.
constexpr TextRow kSystemNameToStr[] = {
    {N(SystemName::Undefined), "Undefined", nullptr, false}, {N(SystemName::Windows), "Windows", nullptr, false},
    {N(SystemName::Linux), "Linux", nullptr, false},         {N(SystemName::FreeBSD), "FreeBSD", nullptr, false},
    {N(SystemName::macOS), "macOS", nullptr, false},         {N(SystemName::iOS), "iOS", nullptr, false},
    {N(SystemName::Android), "Android", nullptr, false},
};
TextColumn& Column_systemNameToStr() {
  static TextColumn column(kSystemNameToStr);
  return column;
}

// Legacy and LegacyCorrection share one text, so what the user sees does not reveal which of them
// is in use. Among the toString overloads there is none for this enumeration; protocolVersionToStr
// takes the plain number and looks it up here.
constexpr TextRow kProtocolVersionToStr[] = {
    {N(RtpPayloadProtocolVersion::Legacy), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Legacy 16-bit"),
     nullptr, true},
    {N(RtpPayloadProtocolVersion::LegacyCorrection),
     QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Legacy 16-bit"), nullptr, true},
    {N(RtpPayloadProtocolVersion::MultiPcm), QT_TRANSLATE_NOOP("TolvaneCommon::Ui::EnumConvert", "Custom PCM"), nullptr,
     true},
};
TextColumn& Column_protocolVersionToStr() {
  static TextColumn column(kProtocolVersionToStr);
  return column;
}

// A divider for lists whose entries state their delegateRole. It carries the same three keys as an
// item, so code that reads a list finds the same fields in each entry and has to tell them apart
// by the role.
QVariant Separator() {
  return QVariantMap{{QStringLiteral("number"), -1},
                     {QStringLiteral("string"), QString()},
                     {QStringLiteral("delegateRole"), QStringLiteral("separator")}};
}

}  // namespace

// The instance behind the static toString overloads. As a global it is built during start-up,
// possibly before an application object exists, and it does not follow the language: its own
// m_lists keep the texts of that moment. The overloads are not affected, since the columns check
// the generation themselves.
EnumConvert ENUM_CONV{EnumConvert::ProcessWide{}};

// For instances made while the program runs. The lists are filled first, so the object is complete
// by the time FollowLanguage learns of it.
EnumConvert::EnumConvert(QObject* parent) : QObject(parent), m_followsLanguage(true) {
  BuildLists();
  FollowLanguage(this);
}

// The tag type selects this constructor. The flag is false so that the destructor, which for a
// global runs after main, does not take back a registration that was never made.
EnumConvert::EnumConvert(ProcessWide) : QObject(nullptr), m_followsLanguage(false) { BuildLists(); }

// Takes back the registration made by the public constructor, so that no pointer to a destroyed
// object stays behind.
EnumConvert::~EnumConvert() {
  if (m_followsLanguage) UnfollowLanguage(this);
}

// Lists first, signal second: a handler that reads a list on languageChanged finds the rebuilt
// one. Columns refill only on a new LanguageGeneration(), so the generation must have moved on
// before this runs.
void EnumConvert::OnLanguageChanged() {
  BuildLists();
  emit languageChanged();
}

// The shape of a plain list entry: the enumerator's number for the program and its text for the
// user. The mode lists with comments add a delegateRole to these two keys.
QVariant EnumConvert::Entry(int number, const QString& text) {
  return QVariantMap{{QStringLiteral("number"), number}, {QStringLiteral("string"), text}};
}

// Sorts entries by their shown text, ignoring case. The lower-case key is worked out once per
// entry and sorted along with it, not anew at each comparison. An entry without a "string" value
// gets an empty key and goes to the front.
void EnumConvert::SortByText(QVariantList& list) {
  std::vector<std::pair<QString, QVariant>> keyed;
  keyed.reserve(static_cast<std::size_t>(list.size()));
  // std::move only marks the entry here: the text is read while the arguments are formed, and the
  // entry is taken afterwards, when the pair is built. The list's places are left moved-from until
  // the last loop refills them.
  for (QVariant& entry : list)
    keyed.emplace_back(entry.toMap().value(QStringLiteral("string")).toString().toLower(), std::move(entry));
  // Only the keys are compared. QString's < goes by character code, not by the rules of a
  // language, and std::sort may put entries with equal keys in either order. "Trunk", "KP-401" and
  // "Abonent" get the keys "trunk", "kp-401" and "abonent" and come out as "Abonent", "KP-401",
  // "Trunk", in their original spelling.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // keyed has exactly one element per entry of the list, so both indexes stay in range.
  for (qsizetype i = 0; i < list.size(); ++i) list[i] = std::move(keyed[static_cast<std::size_t>(i)].second);
}

// The toStr methods read no member of the object. Two EnumConvert instances therefore give the
// same text, and the answer follows the language even on ENUM_CONV, which is not told of changes.
// An unknown value comes back as an empty string, so callers that need a visible mark must supply
// it.
QString EnumConvert::deviceConnectionStateToStr(DeviceConnectionState value) const {
  return Column_deviceConnectionStateToStr().Text(N(value));
}
QString EnumConvert::dectRegistrationModeToStr(DectRegistrationMode value) const {
  return Column_dectRegistrationModeToStr().Text(N(value));
}
QString EnumConvert::abonentTypeToStr(AbonentType value) const { return Column_abonentTypeToStr().Text(N(value)); }
QString EnumConvert::abonentCellTypeToStr(AbonentCellType value) const {
  return Column_abonentCellTypeToStr().Text(N(value));
}
QString EnumConvert::intercomConnectionStateToStr(IntercomConnectionState value) const {
  return Column_intercomConnectionStateToStr().Text(N(value));
}
QString EnumConvert::intercomIoModeToStr(IntercomIoMode value) const {
  return Column_intercomIoModeToStr().Text(N(value));
}
QString EnumConvert::intercomNetworkStatusToStr(IntercomNetworkStatus value) const {
  return Column_intercomNetworkStatusToStr().Text(N(value));
}
QString EnumConvert::intercomPartnerCaptToStr(IntercomPartnerCaps value) const {
  return Column_intercomPartnerCaptToStr().Text(N(value));
}
QString EnumConvert::intercomOperationModeCommentToStr(IntercomOperationModeComment value) const {
  return Column_intercomOperationModeCommentToStr().Text(N(value));
}
QString EnumConvert::intercomTapModeToStr(IntercomTapMode value) const {
  return Column_intercomTapModeToStr().Text(N(value));
}
// Disabled is answered first because the intercom tap table has no row of that name. The other
// values take the text of the tap mode they convert to, so a change in the conversion also changes
// the text shown.
QString EnumConvert::serviceTapModeToStr(ServiceTapMode value) const {
  if (value == ServiceTapMode::Disabled) return Column_serviceTapModeToStr().Text(N(value));
  return intercomTapModeToStr(ServiceTapModeToIntercomConv.Forward(value));
}
QString EnumConvert::intercomVoxModeToStr(IntercomVoxMode value) const {
  return Column_intercomVoxModeToStr().Text(N(value));
}
QString EnumConvert::eFreeChannelTypeToStr(EFreeChannelSlotType value) const {
  return Column_eFreeChannelTypeToStr().Text(N(value));
}
QString EnumConvert::intercomSpeakControlModeToStr(IntercomSpeakControlMode value) const {
  return Column_intercomSpeakControlModeToStr().Text(N(value));
}
QString EnumConvert::intercomStateControlModeToStr(IntercomStateControlMode value) const {
  return Column_intercomStateControlModeToStr().Text(N(value));
}
QString EnumConvert::intercomConnectionTypeToStr(IntercomConnectionType value) const {
  return Column_intercomConnectionTypeToStr().Text(N(value));
}
QString EnumConvert::intercomCommutationTypeToStr(IntercomCommutationType value) const {
  return Column_intercomCommutationTypeToStr().Text(N(value));
}
QString EnumConvert::sipStatusToStr(SipStatus value) const { return Column_sipStatusToStr().Text(N(value)); }
// Gives the bare letter; any words around it are the caller's to add and to translate.
QString EnumConvert::serverRoleToStr(ServerRedundancyRole value) const {
  return Column_serverRoleToStr().Text(N(value));
}
QString EnumConvert::serverStateToStr(ServerRedundancyState value) const {
  return Column_serverStateToStr().Text(N(value));
}
QString EnumConvert::redundancyConnectionStateToStr(RedundancyConnectionState value) const {
  return Column_redundancyConnectionStateToStr().Text(N(value));
}
QString EnumConvert::streamingProtocolToStr(StreamingProtocol value) const {
  return Column_streamingProtocolToStr().Text(N(value));
}
QString EnumConvert::callActionOnBusyAbonentToStr(CallActionOnBusyAbonent value) const {
  return Column_callActionOnBusyAbonentToStr().Text(N(value));
}
QString EnumConvert::dectAbonentTypeToStr(DectAbonentType value) const {
  return Column_dectAbonentTypeToStr().Text(N(value));
}
QString EnumConvert::dectCtrlTypeToStr(DectCtrlType value) const { return Column_dectCtrlTypeToStr().Text(N(value)); }
QString EnumConvert::audioIoModeToStr(AudioIoMode value) const { return Column_audioIoModeToStr().Text(N(value)); }
QString EnumConvert::interfaceLanguageToStr(UiLanguage value) const {
  return Column_interfaceLanguageToStr().Text(N(value));
}
QString EnumConvert::noiseReductionLevelToStr(NoiseReductionLevel value) const {
  return Column_noiseReductionLevelToStr().Text(N(value));
}
QString EnumConvert::serverRunningModeToStr(ServerRunningMode value) const {
  return Column_serverRunningModeToStr().Text(N(value));
}
QString EnumConvert::userRoleToStr(UserRole value) const { return Column_userRoleToStr().Text(N(value)); }
QString EnumConvert::pageSwitchingModeToStr(EPageSwitchingMode value) const {
  return Column_pageSwitchingModeToStr().Text(N(value));
}
QString EnumConvert::isolatedPageModeToStr(EKp4xxIsolatedPageMode value) const {
  return Column_isolatedPageModeToStr().Text(N(value));
}
QString EnumConvert::stretchBufferTypeToStr(StretchBufferType value) const {
  return Column_stretchBufferTypeToStr().Text(N(value));
}
QString EnumConvert::userValueToStr(UserValue value) const { return Column_userValueToStr().Text(N(value)); }
QString EnumConvert::audioCodecTypeToStr(AudioCodecType value) const {
  return Column_audioCodecTypeToStr().Text(N(value));
}
QString EnumConvert::SourceTransmissionModeToStr(SourceTransmissionMode value) const {
  return Column_SourceTransmissionModeToStr().Text(N(value));
}
QString EnumConvert::telHybridConferenceModeToStr(TelHybridConferenceMode value) const {
  return Column_telHybridConferenceModeToStr().Text(N(value));
}
QString EnumConvert::telHybridCallAutoHangupToStr(TelephoneHybridCallAutoHangup value) const {
  return Column_telHybridCallAutoHangupToStr().Text(N(value));
}
QString EnumConvert::telephoneHybridAirSwitchModeToStr(TelephoneHybridAirSwitchMode value) const {
  return Column_telephoneHybridAirSwitchModeToStr().Text(N(value));
}
QString EnumConvert::automatonTypeToStr(AutomatonType value) const {
  return Column_automatonTypeToStr().Text(N(value));
}
QString EnumConvert::intercomConnectionSubtypeToStr(IntercomConnectionSubtype value) const {
  return Column_intercomConnectionSubtypeToStr().Text(N(value));
}
QString EnumConvert::opusAppTypeToStr(OpusAppType value) const { return Column_opusAppTypeToStr().Text(N(value)); }
// Gives the bare number, "10" for MS_10.
QString EnumConvert::opusFrameSizeToStr(OpusFrameSize value) const {
  return Column_opusFrameSizeToStr().Text(N(value));
}
QString EnumConvert::opusBandwidthToStr(OpusBandwidth value) const {
  return Column_opusBandwidthToStr().Text(N(value));
}
QString EnumConvert::incomingConnectionIndicationToStr(EIncomingConnectionIndication value) const {
  return Column_incomingConnectionIndicationToStr().Text(N(value));
}
QString EnumConvert::kp404BoardTypeToStr(Kp404BoardType value) const {
  return Column_kp404BoardTypeToStr().Text(N(value));
}
QString EnumConvert::trunkRoleToStr(TrunkRole value) const { return Column_trunkRoleToStr().Text(N(value)); }
QString EnumConvert::trunkOperationModeToStr(TrunkOperationMode value) const {
  return Column_trunkOperationModeToStr().Text(N(value));
}
QString EnumConvert::kp404MicBoardGainAdjustingModeToStr(Kp404MicBoardGainAdjustingMode value) const {
  return Column_kp404MicBoardGainAdjustingModeToStr().Text(N(value));
}
QString EnumConvert::commutatorTapControlModeToStr(CommutatorTapControlMode value) const {
  return Column_commutatorTapControlModeToStr().Text(N(value));
}
QString EnumConvert::qtQuickBackendToStr(QtQuickBackend value) const {
  return Column_qtQuickBackendToStr().Text(N(value));
}
QString EnumConvert::windowBehaviorToStr(WindowBehavior value) const {
  return Column_windowBehaviorToStr().Text(N(value));
}
// Gives the mode's name alone. getEnumStringsWithComments starts from the same text and adds the
// comment to some of the modes.
QString EnumConvert::intercomOperationModeToStr(IntercomOperationMode value) const {
  return Column_intercomOperationModeToStr().Text(N(value));
}
QString EnumConvert::intercomRoleToStr(IntercomRole value) const { return Column_intercomRoleToStr().Text(N(value)); }
QString EnumConvert::deviceTypeToStr(DeviceType value) const { return Column_deviceTypeToStr().Text(N(value)); }
QString EnumConvert::connectionSpecialAbilityToStr(EConnectionSpecialAbility value) const {
  return Column_connectionSpecialAbilityToStr().Text(N(value));
}
QString EnumConvert::audioResamplerTypeToStr(AudioResamplerType value) const {
  return Column_audioResamplerTypeToStr().Text(N(value));
}
QString EnumConvert::combinedTypeToStr(CombinedVariableType value) const {
  return Column_combinedTypeToStr().Text(N(value));
}
QString EnumConvert::audioSpectrumAnalyzerWindowTypeToStr(AudioSpectrumAnalyzerWindowType value) const {
  return Column_audioSpectrumAnalyzerWindowTypeToStr().Text(N(value));
}
QString EnumConvert::auditActionTypeToStr(EAuditActionType value) const {
  return Column_auditActionTypeToStr().Text(N(value));
}
QString EnumConvert::pandorServiceTypeToStr(PandorServiceType value) const {
  return Column_pandorServiceTypeToStr().Text(N(value));
}
QString EnumConvert::dbgLevelToStr(DbgLevel value) const { return Column_dbgLevelToStr().Text(N(value)); }
QString EnumConvert::systemNameToStr(SystemName value) const { return Column_systemNameToStr().Text(N(value)); }
// Takes a plain number, so a caller need not cast to the enumeration. Numbers above 2 are turned
// away before the cast to int, where 4294967295 would become -1. The bound is fixed: a version
// with a higher number needs it raised, besides a row in the table.
QString EnumConvert::protocolVersionToStr(quint32 version) const {
  return version > 2 ? QString() : Column_protocolVersionToStr().Text(static_cast<int>(version));
}

// One name for many enumerations: the argument's type picks the overload, so code that handles
// several enumerations can ask for a text without knowing the method's name. The overloads are
// static and need no instance at hand. A new enumeration must get an overload here to join in.
QString EnumConvert::toString(DeviceConnectionState value) { return ENUM_CONV.deviceConnectionStateToStr(value); }
QString EnumConvert::toString(DectRegistrationMode value) { return ENUM_CONV.dectRegistrationModeToStr(value); }
QString EnumConvert::toString(AbonentType value) { return ENUM_CONV.abonentTypeToStr(value); }
QString EnumConvert::toString(AbonentCellType value) { return ENUM_CONV.abonentCellTypeToStr(value); }
QString EnumConvert::toString(IntercomConnectionState value) { return ENUM_CONV.intercomConnectionStateToStr(value); }
QString EnumConvert::toString(IntercomIoMode value) { return ENUM_CONV.intercomIoModeToStr(value); }
QString EnumConvert::toString(IntercomNetworkStatus value) { return ENUM_CONV.intercomNetworkStatusToStr(value); }
QString EnumConvert::toString(IntercomPartnerCaps value) { return ENUM_CONV.intercomPartnerCaptToStr(value); }
QString EnumConvert::toString(IntercomOperationModeComment value) {
  return ENUM_CONV.intercomOperationModeCommentToStr(value);
}
QString EnumConvert::toString(IntercomTapMode value) { return ENUM_CONV.intercomTapModeToStr(value); }
// Unlike its neighbours, which lead straight to one column, this one passes through the conversion
// to a tap mode for each value but Disabled.
QString EnumConvert::toString(ServiceTapMode value) { return ENUM_CONV.serviceTapModeToStr(value); }
QString EnumConvert::toString(IntercomVoxMode value) { return ENUM_CONV.intercomVoxModeToStr(value); }
QString EnumConvert::toString(EFreeChannelSlotType value) { return ENUM_CONV.eFreeChannelTypeToStr(value); }
QString EnumConvert::toString(IntercomSpeakControlMode value) { return ENUM_CONV.intercomSpeakControlModeToStr(value); }
QString EnumConvert::toString(IntercomStateControlMode value) { return ENUM_CONV.intercomStateControlModeToStr(value); }
QString EnumConvert::toString(IntercomConnectionType value) { return ENUM_CONV.intercomConnectionTypeToStr(value); }
QString EnumConvert::toString(IntercomCommutationType value) { return ENUM_CONV.intercomCommutationTypeToStr(value); }
QString EnumConvert::toString(SipStatus value) { return ENUM_CONV.sipStatusToStr(value); }
QString EnumConvert::toString(ServerRedundancyRole value) { return ENUM_CONV.serverRoleToStr(value); }
QString EnumConvert::toString(ServerRedundancyState value) { return ENUM_CONV.serverStateToStr(value); }
QString EnumConvert::toString(RedundancyConnectionState value) {
  return ENUM_CONV.redundancyConnectionStateToStr(value);
}
QString EnumConvert::toString(StreamingProtocol value) { return ENUM_CONV.streamingProtocolToStr(value); }
QString EnumConvert::toString(CallActionOnBusyAbonent value) { return ENUM_CONV.callActionOnBusyAbonentToStr(value); }
QString EnumConvert::toString(DectAbonentType value) { return ENUM_CONV.dectAbonentTypeToStr(value); }
QString EnumConvert::toString(DectCtrlType value) { return ENUM_CONV.dectCtrlTypeToStr(value); }
QString EnumConvert::toString(AudioIoMode value) { return ENUM_CONV.audioIoModeToStr(value); }
QString EnumConvert::toString(UiLanguage value) { return ENUM_CONV.interfaceLanguageToStr(value); }
QString EnumConvert::toString(NoiseReductionLevel value) { return ENUM_CONV.noiseReductionLevelToStr(value); }
QString EnumConvert::toString(ServerRunningMode value) { return ENUM_CONV.serverRunningModeToStr(value); }
QString EnumConvert::toString(UserRole value) { return ENUM_CONV.userRoleToStr(value); }
QString EnumConvert::toString(EPageSwitchingMode value) { return ENUM_CONV.pageSwitchingModeToStr(value); }
QString EnumConvert::toString(EKp4xxIsolatedPageMode value) { return ENUM_CONV.isolatedPageModeToStr(value); }
QString EnumConvert::toString(StretchBufferType value) { return ENUM_CONV.stretchBufferTypeToStr(value); }
QString EnumConvert::toString(UserValue value) { return ENUM_CONV.userValueToStr(value); }
QString EnumConvert::toString(AudioCodecType value) { return ENUM_CONV.audioCodecTypeToStr(value); }
QString EnumConvert::toString(SourceTransmissionMode value) { return ENUM_CONV.SourceTransmissionModeToStr(value); }
QString EnumConvert::toString(TelHybridConferenceMode value) { return ENUM_CONV.telHybridConferenceModeToStr(value); }
QString EnumConvert::toString(TelephoneHybridCallAutoHangup value) {
  return ENUM_CONV.telHybridCallAutoHangupToStr(value);
}
QString EnumConvert::toString(TelephoneHybridAirSwitchMode value) {
  return ENUM_CONV.telephoneHybridAirSwitchModeToStr(value);
}
QString EnumConvert::toString(AutomatonType value) { return ENUM_CONV.automatonTypeToStr(value); }
QString EnumConvert::toString(IntercomConnectionSubtype value) {
  return ENUM_CONV.intercomConnectionSubtypeToStr(value);
}
QString EnumConvert::toString(OpusAppType value) { return ENUM_CONV.opusAppTypeToStr(value); }
QString EnumConvert::toString(OpusFrameSize value) { return ENUM_CONV.opusFrameSizeToStr(value); }
QString EnumConvert::toString(OpusBandwidth value) { return ENUM_CONV.opusBandwidthToStr(value); }
QString EnumConvert::toString(EIncomingConnectionIndication value) {
  return ENUM_CONV.incomingConnectionIndicationToStr(value);
}
QString EnumConvert::toString(Kp404BoardType value) { return ENUM_CONV.kp404BoardTypeToStr(value); }
QString EnumConvert::toString(TrunkRole value) { return ENUM_CONV.trunkRoleToStr(value); }
QString EnumConvert::toString(TrunkOperationMode value) { return ENUM_CONV.trunkOperationModeToStr(value); }
QString EnumConvert::toString(Kp404MicBoardGainAdjustingMode value) {
  return ENUM_CONV.kp404MicBoardGainAdjustingModeToStr(value);
}
QString EnumConvert::toString(CommutatorTapControlMode value) { return ENUM_CONV.commutatorTapControlModeToStr(value); }
QString EnumConvert::toString(QtQuickBackend value) { return ENUM_CONV.qtQuickBackendToStr(value); }
QString EnumConvert::toString(WindowBehavior value) { return ENUM_CONV.windowBehaviorToStr(value); }
QString EnumConvert::toString(IntercomOperationMode value) { return ENUM_CONV.intercomOperationModeToStr(value); }
QString EnumConvert::toString(IntercomRole value) { return ENUM_CONV.intercomRoleToStr(value); }
QString EnumConvert::toString(DeviceType value) { return ENUM_CONV.deviceTypeToStr(value); }
QString EnumConvert::toString(EConnectionSpecialAbility value) {
  return ENUM_CONV.connectionSpecialAbilityToStr(value);
}
QString EnumConvert::toString(AudioResamplerType value) { return ENUM_CONV.audioResamplerTypeToStr(value); }
QString EnumConvert::toString(CombinedVariableType value) { return ENUM_CONV.combinedTypeToStr(value); }
QString EnumConvert::toString(AudioSpectrumAnalyzerWindowType value) {
  return ENUM_CONV.audioSpectrumAnalyzerWindowTypeToStr(value);
}
QString EnumConvert::toString(EAuditActionType value) { return ENUM_CONV.auditActionTypeToStr(value); }
QString EnumConvert::toString(PandorServiceType value) { return ENUM_CONV.pandorServiceTypeToStr(value); }
QString EnumConvert::toString(DbgLevel value) { return ENUM_CONV.dbgLevelToStr(value); }
QString EnumConvert::toString(SystemName value) { return ENUM_CONV.systemNameToStr(value); }

// Fills the kept lists, one per numbered slot. The number is all that identifies a list, so it
// must agree with the place that reads it, and a list put in the middle would shift the meaning of
// those behind it. The last slot is 37, so m_lists needs room for 38. Slots are assigned, not
// appended to, so the method can run again after a language change.
void EnumConvert::BuildLists() {
  m_lists[0] = getAllEnumStrings<StreamingProtocol>({});
  m_lists[1] = getAllEnumStrings<CallActionOnBusyAbonent>({});
  m_lists[2] = getAllEnumStrings<DectCtrlType>({});
  // Undefined and Any both have texts, so a blank name would not give them away if they got into
  // the list; the exclusion keeps them from being offered as modes.
  m_lists[3] = getAllEnumStrings<IntercomOperationMode>({IntercomOperationMode::Undefined, IntercomOperationMode::Any});
  m_lists[4] = getAllEnumStrings<IntercomRole>({});
  m_lists[5] = getAllEnumStrings<IntercomTapMode>({});
  m_lists[6] = getAllEnumStrings<ServiceTapMode>({});
  m_lists[7] = getAllEnumStrings<IntercomVoxMode>({});
  m_lists[8] = getAllEnumStrings<EFreeChannelSlotType>({});
  m_lists[9] = getAllEnumStrings<IntercomSpeakControlMode>({IntercomSpeakControlMode::Unavailable});
  m_lists[10] = getAllEnumStrings<IntercomStateControlMode>({});
  m_lists[11] = getAllEnumStrings<UiLanguage>({});
  m_lists[12] = getAllEnumStrings<NoiseReductionLevel>({});
  m_lists[13] = getAllEnumStrings<UserRole>({});
  m_lists[14] = getAllEnumStrings<EPageSwitchingMode>({});
  m_lists[15] = getAllEnumStrings<EKp4xxIsolatedPageMode>({});
  m_lists[16] = getAllEnumStrings<StretchBufferType>({});
  m_lists[17] = getAllEnumStrings<UserValue>({});
  m_lists[18] = getAllEnumStrings<AudioCodecType>({AudioCodecType::Undefined});
  m_lists[19] = getAllEnumStrings<SourceTransmissionMode>({});
  m_lists[20] = getAllEnumStrings<TelHybridConferenceMode>({});
  m_lists[21] = getAllEnumStrings<TelephoneHybridCallAutoHangup>({});
  m_lists[22] = getAllEnumStrings<TelephoneHybridAirSwitchMode>({});
  m_lists[23] = getAllEnumStrings<AutomatonType>({});
  // Kept whole here; a caller that must hide some resamplers uses getAudioResamplerTypesExcept
  // instead of filtering this list.
  m_lists[24] = getAllEnumStrings<AudioResamplerType>({});
  m_lists[25] = getAllEnumStrings<OpusAppType>({});
  m_lists[26] = getAllEnumStrings<OpusFrameSize>({});
  m_lists[27] = getAllEnumStrings<OpusBandwidth>({});
  m_lists[28] = getAllEnumStrings<EIncomingConnectionIndication>({});
  m_lists[29] = getAllEnumStrings<Kp404BoardType>({});
  m_lists[30] = getAllEnumStrings<TrunkRole>({TrunkRole::Unknown});
  m_lists[31] = getAllEnumStrings<AudioSpectrumAnalyzerWindowType>({AudioSpectrumAnalyzerWindowType::MaxType});
  m_lists[32] = getAllEnumStrings<TrunkOperationMode>({});
  m_lists[33] = getAllEnumStrings<DbgLevel>({DbgLevel::NoLevel});
  m_lists[34] = getAllEnumStrings<Kp404MicBoardGainAdjustingMode>({});
  m_lists[35] = getAllEnumStrings<CommutatorTapControlMode>({});
  m_lists[36] = getAllEnumStrings<QtQuickBackend>({});
  m_lists[37] = getAllEnumStrings<WindowBehavior>({});
}

// The Except methods build a fresh list on each call, as the exclusions come from the caller and
// no kept slot could fit them all. Through the set, order and repeats among the exclusions make no
// difference, and an empty argument excludes nothing. A returned list is not updated by a later
// language switch, so a caller that keeps one has to ask again on languageChanged.
QVariantList EnumConvert::getEncodingsExcept(const QList<AudioCodecType>& exclude_codec) const {
  return getAllEnumStrings<AudioCodecType>(QSet<AudioCodecType>(exclude_codec.begin(), exclude_codec.end()));
}
QVariantList EnumConvert::getOpusAppTypesExcept(const QList<OpusAppType>& exclude_types) const {
  return getAllEnumStrings<OpusAppType>(QSet<OpusAppType>(exclude_types.begin(), exclude_types.end()));
}
// Excluding MS_2_5 and MS_5, for example, takes the entries "2.5" and "5" out; the exclusion goes
// by the enumerators, so translated numbers make no difference.
QVariantList EnumConvert::getOpusFrameSizesExcept(const QList<OpusFrameSize>& exclude_sizes) const {
  return getAllEnumStrings<OpusFrameSize>(QSet<OpusFrameSize>(exclude_sizes.begin(), exclude_sizes.end()));
}
QVariantList EnumConvert::getOpusBandwidthsExcept(const QList<OpusBandwidth>& exclude_bandwidths) const {
  return getAllEnumStrings<OpusBandwidth>(QSet<OpusBandwidth>(exclude_bandwidths.begin(), exclude_bandwidths.end()));
}
QVariantList EnumConvert::getStreamingProtocolsExcept(const QList<StreamingProtocol>& exclude_protocols) const {
  return getAllEnumStrings<StreamingProtocol>(
      QSet<StreamingProtocol>(exclude_protocols.begin(), exclude_protocols.end()));
}
// Leaves the order to getAllEnumStrings; the variant below serves views that want the types by
// name.
QVariantList EnumConvert::getDeviceTypesExcept(const QList<DeviceType>& exclude_devices) const {
  return getAllEnumStrings<DeviceType>(QSet<DeviceType>(exclude_devices.begin(), exclude_devices.end()));
}
// Ordered by the translated text, so an entry's position can change with the language: it has to
// be found by its "number", not by its index. A text that begins another comes first, as "KP-403"
// before "KP-403 Belt Pack".
QVariantList EnumConvert::getDeviceTypesSortedExcept(const QList<DeviceType>& exclude_devices) const {
  return getAllEnumStringsSorted<DeviceType>(QSet<DeviceType>(exclude_devices.begin(), exclude_devices.end()));
}
QVariantList EnumConvert::getServerRedundancyStatesExcept(const QList<ServerRedundancyState>& exclude_states) const {
  return getAllEnumStrings<ServerRedundancyState>(
      QSet<ServerRedundancyState>(exclude_states.begin(), exclude_states.end()));
}
QVariantList EnumConvert::getDeviceConnectionStatesExcept(const QList<DeviceConnectionState>& exclude_states) const {
  return getAllEnumStrings<DeviceConnectionState>(
      QSet<DeviceConnectionState>(exclude_states.begin(), exclude_states.end()));
}
// In English the order is "Connected", "Disconnected", "Not configured"; translated words can sort
// differently, so no state has a fixed place.
QVariantList EnumConvert::getDeviceConnectionStatesSortedExcept(
    const QList<DeviceConnectionState>& exclude_states) const {
  return getAllEnumStringsSorted<DeviceConnectionState>(
      QSet<DeviceConnectionState>(exclude_states.begin(), exclude_states.end()));
}
QVariantList EnumConvert::getAudioResamplerTypesExcept(const QList<AudioResamplerType>& exclude_types) const {
  return getAllEnumStrings<AudioResamplerType>(QSet<AudioResamplerType>(exclude_types.begin(), exclude_types.end()));
}
QVariantList EnumConvert::getFreeChannelSlotTypesExcept(const QList<EFreeChannelSlotType>& exclude_types) const {
  return getAllEnumStrings<EFreeChannelSlotType>(
      QSet<EFreeChannelSlotType>(exclude_types.begin(), exclude_types.end()));
}

// The caller's vector decides which modes appear and in what order, unlike the Except methods,
// which start from the enumeration and take values away.
QVariantList EnumConvert::getIntercomOperationModesWithComments(const std::vector<IntercomOperationMode>& modes,
                                                                bool add_separators) const {
  return getEnumStringsWithComments(modes, add_separators);
}

QVariantList EnumConvert::getIntercomConnectionStates(const std::vector<IntercomConnectionState>& states) const {
  return getEnumStrings(states);
}

QVariantList EnumConvert::getIntercomVoxModes(const std::vector<IntercomVoxMode>& modes) const {
  return getEnumStrings(modes);
}

// Builds a mode list in which the first mode of a comment kind carries the comment, like a heading
// for those that follow, with dividers between groups on request. Nothing is sorted or dropped: a
// mode given twice appears twice, and modes of one kind should come one after another, or the
// later ones stand apart from the one that bears the comment.
QVariantList EnumConvert::getEnumStringsWithComments(const std::vector<IntercomOperationMode>& modes,
                                                     bool add_separators) {
  QVariantList list;
  // Adds nothing to an empty list, so the list does not start with a divider even when its first
  // mode asks for one.
  const auto separate = [&] {
    if (add_separators && !list.isEmpty()) list.append(Separator());
  };
  // One flag per comment kind, indexed by the comment's number. Index 0 stays unused, since only
  // the kinds 1 to 5 count.
  std::array<bool, 6> met{};
  for (const IntercomOperationMode mode : modes) {
    QString text = toString(mode);
    const IntercomOperationModeComment comment = GetIntercomOperationModeComment(mode);
    const int kind = static_cast<int>(comment);
    // Take modes of kinds 2, 2 and 3, none of them Vox or ForcedOff, with dividers on. The first
    // gets its comment but no divider, the list being empty; the second is plain; the third gets a
    // divider and its comment: three items and one divider. The range is checked before the array
    // is read, so a mode of any other kind simply goes without a comment.
    if (kind >= 1 && kind <= 5 && !met[static_cast<std::size_t>(kind)]) {
      // The first mode of kind 1 gets its comment without a divider and so stays joined to the
      // modes before it.
      if (kind != 1) separate();
      met[static_cast<std::size_t>(kind)] = true;
      text += QStringLiteral(" \u2013 ") + toString(comment);
    }
    // These two modes ask for a divider whatever their comment kind, even when that kind was met
    // before.
    if (mode == IntercomOperationMode::Vox || mode == IntercomOperationMode::ForcedOff) separate();
    // The role "item" tells this entry from a divider, which has the same keys. The number is the
    // mode's own value, so a choice made in the list can be cast back to the mode.
    list.append(QVariantMap{{QStringLiteral("number"), static_cast<int>(mode)},
                            {QStringLiteral("string"), text},
                            {QStringLiteral("delegateRole"), QStringLiteral("item")}});
  }
  return list;
}

}  // namespace TolvaneCommon::Ui
