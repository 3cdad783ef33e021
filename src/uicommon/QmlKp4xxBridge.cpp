/*
 * Holds a key panel's state and turns changes to it into signals. Nearly every setter goes through
 * Update, which compares, stores and only then emits, so writing an equal value is silent. DECT
 * data lives in nested variant lists indexed by board and then controller; methods that edit them
 * work on copies and hand the result to the matching setter. Screen data and key lamp colours are
 * not kept here: they are converted and passed straight on as signals.
 */
#include "uicommon/QmlKp4xxBridge.h"

#include <algorithm>

#include "intercom/DeviceTypeRules.h"
#include "uicommon/UiEnumMaps.h"

namespace Kp4xx {

namespace {

const QString kLit = QStringLiteral("white");
const QString kDark = QStringLiteral("grey");

// Matches the exact type QVariantList; a QStringList is not a list here, although it could be
// converted to one.
bool IsList(const QVariant& v) { return v.metaType() == QMetaType::fromType<QVariantList>(); }

// Element by element, nested lists all the way down; anything else as QVariant compares it.
bool SameValue(const QVariant& a, const QVariant& b);

bool SameList(const QVariantList& a, const QVariantList& b) {
  // The size check comes first because the loop indexes b by the length of a.
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!SameValue(a[i], b[i])) return false;
  return true;
}

bool SameValue(const QVariant& a, const QVariant& b) {
  if (IsList(a) && IsList(b)) return SameList(a.toList(), b.toList());
  return a == b;
}

template <class T>
bool Store(T& stored, const T& value) {
  if (stored == value) return false;
  stored = value;
  return true;
}

// For lists this overload is preferred to the template, so Update compares them through SameList
// without naming it.
bool Store(QVariantList& stored, const QVariantList& value) {
  if (SameList(stored, value)) return false;
  stored = value;
  return true;
}

// Stores a different value and announces it.
template <class T>
void Update(QmlKp4xxBridge* object, T& stored, const T& value, void (QmlKp4xxBridge::*changed)()) {
  // The value is in place before the signal goes out, so a handler that calls the getter already
  // reads the new one.
  if (Store(stored, value)) emit(object->*changed)();
}

QVariantList Filled(int count, const QVariant& value) {
  QVariantList list;
  list.reserve(count);
  for (int i = 0; i < count; ++i) list.append(value);
  return list;
}

// Builds kBoards rows of kControllers entries. The value may itself be a list, which stays nested
// as a single entry: the lamp table is therefore 4 by 4 by 4.
QVariantList Table(const QVariant& value) {
  return Filled(QmlKp4xxBridge::kBoards, Filled(QmlKp4xxBridge::kControllers, value));
}

// The entry [b][c] of a table, or an invalid value where the table has no such entry.
QVariant Entry(const QVariantList& table, int b, int c) {
  if (b < 0 || b >= table.size() || !IsList(table[b])) return {};
  const QVariantList row = table[b].toList();
  return c >= 0 && c < row.size() ? row[c] : QVariant();
}

QVariantList Counted(std::uint32_t count) { return Filled(static_cast<int>(count), false); }

}  // namespace

QmlKp4xxBridge::QmlKp4xxBridge(QObject* parent)
    : QObject(parent),
      m_kp404Boards(Filled(kBoards, static_cast<int>(TolvaneCommon::Ui::Kp404BoardType::None))),
      m_dectCtrlState(Table(false)),
      m_dectCtrlId(Table(QString())),
      m_dectCtrlType(Table(static_cast<int>(TolvaneCommon::Ui::DectCtrlType::DECT_406))),
      m_dectButtonLeds(Table(Filled(kLamps, kDark))) {
  // Both lists are sized here from the initial device type; setDeviceType leaves their length and
  // contents alone.
  const auto native = TolvaneCommon::Ui::DeviceTypeConv.Backward(m_deviceType);
  m_gpi = Counted(TolvaneCommon::GetGPIAmountForDevice(native));
  m_gpo = Counted(TolvaneCommon::GetGPOAmountForDevice(native));
  resetDectCtrId();
}

int QmlKp4xxBridge::startMonitorDevice(const QString&) { return 0; }

bool QmlKp4xxBridge::isProductEmulator() const { return false; }

// Blanks each row of the outer list as it stands, so the number of boards given to setDectCtrlId
// is kept while each row returns to kControllers empty strings. It emits without comparing, even
// if the ids were blank already.
void QmlKp4xxBridge::resetDectCtrId() {
  for (QVariant& board : m_dectCtrlId) board = Filled(kControllers, QString());
  emit dectCtrlIdChanged();
}

// Reports each active controller as gone, clears its state and darkens its lamps. The edits
// collect in local copies, so handlers of screenDect406MCtrlAction still read the old state, and
// whatever they write to these two lists is replaced by the setters at the end.
void QmlKp4xxBridge::turnOffAllDect() {
  QVariantList states = m_dectCtrlState;
  QVariantList leds = m_dectButtonLeds;
  // The setters accept lists of any shape, so the bounds come from the actual sizes, and entries
  // past kBoards or kControllers pass through untouched.
  const int boards = std::min(kBoards, static_cast<int>(states.size()));
  for (int b = 0; b < boards; ++b) {
    if (!IsList(states[b])) continue;
    QVariantList row = states[b].toList();
    const int controllers = std::min(kControllers, static_cast<int>(row.size()));
    for (int c = 0; c < controllers; ++c) {
      if (!row[c].toBool()) continue;
      emit screenDect406MCtrlAction(static_cast<int>(TolvaneCommon::Ui::DectClientStateParamId::DectUnitDisappear), b,
                                    c, 0, Entry(m_dectCtrlId, b, c).toString());
      // The lamp table may be smaller than the state table; a controller without a lamp entry
      // still has its state cleared.
      if (Entry(leds, b, c).isValid()) {
        QVariantList ledRow = leds[b].toList();
        ledRow[c] = Filled(kLamps, kDark);
        leds[b] = ledRow;
      }
      row[c] = false;
    }
    // toList gives a separate list, so the edited row must be put back or the change is lost.
    states[b] = row;
  }
  // With no controller active, both copies normally equal what is stored and neither setter emits.
  setDectCtrlState(states);
  setDectButtonLeds(leds);
}

void QmlKp4xxBridge::screenDect406MSetLed(int numOfBoard, int dectContrNum, int buttonNumber) {
  const int c = dectContrNum - 1;
  // A controller this object does not hold changes nothing.
  if (dectContrNum == 0 || !Entry(m_dectButtonLeds, numOfBoard, c).isValid()) return;
  QVariantList lamps;
  // Bit 0 is the first lamp: a buttonNumber of 5 (binary 0101) gives white, grey, white, grey.
  for (int i = 0; i < kLamps; ++i) lamps.append((buttonNumber >> i) & 1 ? kLit : kDark);
  QVariantList leds = m_dectButtonLeds;
  QVariantList row = leds[numOfBoard].toList();
  row[c] = lamps;
  leds[numOfBoard] = row;
  setDectButtonLeds(leds);
}

void QmlKp4xxBridge::SetScreenRegionData(const QString& device_id, int screen_id, int x, int y, int w, int h,
                                         const std::uint8_t* data, std::size_t len) {
  // Null data still sends the signal, with an empty list and len ignored.
  QVariantList bytes;
  if (data != nullptr) {
    bytes.reserve(static_cast<qsizetype>(len));
    // The step through int8_t gives the sign: byte 0x7F goes out as 127, 0x80 as -128 and 0xFF as
    // -1.
    for (std::size_t i = 0; i < len; ++i) bytes.append(static_cast<int>(static_cast<std::int8_t>(data[i])));
  }
  emit screenRegionUpdated(device_id, screen_id, x, y, w, h, bytes);
}

void QmlKp4xxBridge::ClearScreen(const QString& device_id, int screen_id) { emit screenCleared(device_id, screen_id); }

// Device types other than KP410 use the LED number as the index unchanged. For a KP410 the number
// is mapped back to a key, and only keys 0 and 1 are accepted.
int QmlKp4xxBridge::ResolveLedId(int led) const {
  if (led < 0) return -1;
  if (m_deviceType != DeviceType::KP410) return led;
  const auto& conv = TolvaneCommon::Kp410ButtonLedConv();
  const auto key = conv.Backward(static_cast<std::uint32_t>(led));
  // The map answers its default key for an LED it does not hold.
  if (conv.Forward(key) != static_cast<std::uint32_t>(led)) return -1;
  const int index = static_cast<int>(key);
  return index == 0 || index == 1 ? index : -1;
}

void QmlKp4xxBridge::SelLed(int led, int red, int green, int blue) {
  const int index = ResolveLedId(led);
  if (index < 0) return;
  const auto inRange = [](int v) { return v >= 0 && v <= 255; };
  if (!inRange(red) || !inRange(green) || !inRange(blue)) {
    // The invalid colour is what marks a lamp as off; 0, 0, 0 is within range and goes out as a
    // valid black.
    emit buttonLedUpdated(index, QColor());
    return;
  }
  emit buttonLedUpdated(index, QColor(red, green, blue));
}

void QmlKp4xxBridge::setDeviceId(const QString& id) {
  // An empty id is ignored, so the stored id is never empty.
  if (!id.isEmpty()) Update(this, m_deviceId, id, &QmlKp4xxBridge::deviceIdChanged);
}
void QmlKp4xxBridge::setDeviceType(DeviceType type) {
  Update(this, m_deviceType, type, &QmlKp4xxBridge::deviceTypeChanged);
}
void QmlKp4xxBridge::setKp404Boards(const QVariantList& boardType) {
  Update(this, m_kp404Boards, boardType, &QmlKp4xxBridge::kp404BoardsChanged);
}
void QmlKp4xxBridge::setDectCtrlState(const QVariantList& dectCtrlState) {
  Update(this, m_dectCtrlState, dectCtrlState, &QmlKp4xxBridge::dectCtrlStateChanged);
}
void QmlKp4xxBridge::setDectCtrlId(const QVariantList& dectCtrlId) {
  Update(this, m_dectCtrlId, dectCtrlId, &QmlKp4xxBridge::dectCtrlIdChanged);
}
void QmlKp4xxBridge::setDectCtrlType(const QVariantList& dectCtrlType) {
  Update(this, m_dectCtrlType, dectCtrlType, &QmlKp4xxBridge::dectCtrlTypeChanged);
}
void QmlKp4xxBridge::setDectButtonLeds(const QVariantList& dectButtonLeds) {
  Update(this, m_dectButtonLeds, dectButtonLeds, &QmlKp4xxBridge::dectButtonLedsChanged);
}
void QmlKp4xxBridge::setDeviceStarted(bool enabled) {
  Update(this, m_deviceStarted, enabled, &QmlKp4xxBridge::deviceStartedChanged);
}
void QmlKp4xxBridge::setConnected(bool connected) {
  Update(this, m_connected, connected, &QmlKp4xxBridge::connectedChanged);
}
void QmlKp4xxBridge::setGpi(const QVariantList& gpi) { Update(this, m_gpi, gpi, &QmlKp4xxBridge::gpiChanged); }
void QmlKp4xxBridge::setGpo(const QVariantList& gpo) { Update(this, m_gpo, gpo, &QmlKp4xxBridge::gpoChanged); }
void QmlKp4xxBridge::setInputSelect(int input) {
  Update(this, m_inputSelect, input, &QmlKp4xxBridge::inputSelectChanged);
}
void QmlKp4xxBridge::setDeviceMode(int mode) { Update(this, m_deviceMode, mode, &QmlKp4xxBridge::deviceModeChanged); }
void QmlKp4xxBridge::setNomLevel(int level) { Update(this, m_nomLevel, level, &QmlKp4xxBridge::nomLevelChanged); }
void QmlKp4xxBridge::setLed(const QVariantList& led) { Update(this, m_led, led, &QmlKp4xxBridge::ledChanged); }
void QmlKp4xxBridge::setDeviceFPIP(const QString& ip) {
  Update(this, m_deviceFPIP, ip, &QmlKp4xxBridge::deviceFPIPChanged);
}
void QmlKp4xxBridge::setDeviceFPPort(int port) {
  Update(this, m_deviceFPPort, port, &QmlKp4xxBridge::deviceFPPortChanged);
}
void QmlKp4xxBridge::setDeviceTappedChannel(int channel) {
  Update(this, m_deviceTappedChannel, channel, &QmlKp4xxBridge::deviceTappedChannelChanged);
}
void QmlKp4xxBridge::setLeds403bp(const QVariantList& leds) {
  Update(this, m_leds403bp, leds, &QmlKp4xxBridge::leds403bpChanged);
}
void QmlKp4xxBridge::setRtpStreamState(bool state) {
  Update(this, m_rtpStreamState, state, &QmlKp4xxBridge::rtpStreamStateChanged);
}

}  // namespace Kp4xx
