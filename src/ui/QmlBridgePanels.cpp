// The bridge's remote panels: device monitoring, key names and helpers, the panel faces' actions
// sent as key events, and the regions of panel screens.
#include <QKeySequence>

#include "console/SessionEvents.h"
#include "console/VoderBrain.h"
#include "rest/IRestClient.h"
#include "rest/MonitorDeviceConfig.h"
#include "ui/QmlBridge.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// Russian standard layout over US QWERTY: each Cyrillic capital letter key gives the key in its place.
const QHash<int, int> QmlBridge::_keyboardKeyConvertTable = {
    {0x0410, 'F'}, {0x0411, ','},  {0x0412, 'D'}, {0x0413, 'U'}, {0x0414, 'L'}, {0x0415, 'T'}, {0x0416, ';'},
    {0x0417, 'P'}, {0x0418, 'B'},  {0x0419, 'Q'}, {0x041A, 'R'}, {0x041B, 'K'}, {0x041C, 'V'}, {0x041D, 'Y'},
    {0x041E, 'J'}, {0x041F, 'G'},  {0x0420, 'H'}, {0x0421, 'C'}, {0x0422, 'N'}, {0x0423, 'E'}, {0x0424, 'A'},
    {0x0425, '['}, {0x0426, 'W'},  {0x0427, 'X'}, {0x0428, 'I'}, {0x0429, 'O'}, {0x042A, ']'}, {0x042B, 'S'},
    {0x042C, 'M'}, {0x042D, '\''}, {0x042E, '.'}, {0x042F, 'Z'}};

// Two conditions together: the current server is Active and the user is not an Operator. Both are
// read afresh at each call, so the answer follows the latest poll and login.
bool QmlBridge::MonitoringAllowed() const {
  return currentServerState() == static_cast<int>(ServerRedundancyState::Active) && m_role != UserRole::Operator;
}

// Serves both start and stop. Returns 0 with nothing sent when there is no REST client or
// monitoring is not allowed; otherwise returns what the client's call returns.
int QmlBridge::RequestMonitoring(const QString& dev_id, bool start) {
  if (!m_rest || !MonitoringAllowed()) return 0;
  auto info = std::make_shared<RestApi::MonitorDeviceInfo>();
  info->DeviceId = qToStdWString(dev_id);
  info->MonitoredState = start ? RestApi::DeviceMonitoredState::Monitored : RestApi::DeviceMonitoredState::NotMonitored;
  // The device id goes out twice, as the argument and inside the body. The pointer is passed as a
  // copy, not moved, because both arguments are read from the same object.
  return start ? m_rest->StartMonitorDeviceId(info->DeviceId, info) : m_rest->StopMonitorDeviceId(info->DeviceId, info);
}

int QmlBridge::startMonitorDevice(const QString& dev_id) { return RequestMonitoring(dev_id, true); }
int QmlBridge::stopMonitorDevice(const QString& dev_id) { return RequestMonitoring(dev_id, false); }

void QmlBridge::managementStarted(const QString& device_id) { emit managementEnabled(device_id, true); }

// The result of the stop request is ignored, so the screens are cleared even when
// RequestMonitoring declined to send anything.
void QmlBridge::managementStopped(const QString& device_id) {
  stopMonitorDevice(device_id);
  emit screenCleared(device_id, -1);  // every screen of the panel
}

// Qt numbers Shift, Control, Meta and Alt consecutively, so the range covers those four. They
// count as unknown because a modifier alone does not complete a shortcut.
bool QmlBridge::isKeyUnknown(int key) { return (key >= Qt::Key_Shift && key <= Qt::Key_Alt) || key == Qt::Key_unknown; }

// A key missing from the table, such as a digit or a Latin letter, comes back unchanged; 0x0424
// gives 'A'.
int QmlBridge::convertFromRussianKey(int key) { return _keyboardKeyConvertTable.value(key, key); }

// Gives the shortcut's text in Qt's portable form, which does not vary with platform or language.
// Control with 0x0421 becomes "Ctrl+C". Control while only Shift is reported as the key is built
// with an underscore as "Ctrl+_" and shown as "Ctrl+...".
QString QmlBridge::keyToString(int key, int modifiers) {
  // Converted first, so a key reads the same under the Russian and the US layout.
  key = convertFromRussianKey(key);
  // Only modifiers held so far: they are shown with "..." where the key will go.
  if (isKeyUnknown(key))
    return QKeySequence(modifiers | Qt::Key_Underscore).toString(QKeySequence::PortableText).replace("_", "...");
  return QKeySequence(modifiers | key).toString(QKeySequence::PortableText);
}

bool QmlBridge::checkCapsLock() { return QtCommon::checkCapsLock(); }

QString QmlBridge::getCurrentKeyboardLanguage() const { return QtCommon::currentKeyboardLanguage(); }

// The one way out for the joystick and dialer actions below: the codes are packed into an event
// for the brain.
void QmlBridge::SendButton(const QString& device_id, int button_id, int btn_direction, int btn_action) {
  // The panel face's codes pass through unchanged (as their bits).
  TolVoder::DeviceButtonData data{qToStdWString(device_id), static_cast<std::uint32_t>(button_id),
                                  static_cast<std::uint32_t>(btn_direction), static_cast<std::uint32_t>(btn_action)};
  // Fired asynchronously, so nothing about the outcome comes back to the caller.
  m_brain.FireAsyncEvent(std::make_shared<TolVoder::DeviceButtonEvent>(std::move(data)));
}

// The unnamed second number is accepted but not sent; the event carries the device, the joystick
// id, the direction and the action.
void QmlBridge::doScreenJoystickAction(const QString& device_id, int, int joystick_id, int btn_direction,
                                       int btn_action) {
  SendButton(device_id, joystick_id, btn_direction, btn_action);
}
// The event does not say which of these methods it came from, so on the receiving side only the id
// tells the controls apart.
void QmlBridge::doMenuJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action) {
  SendButton(device_id, joystick_id, btn_direction, btn_action);
}
void QmlBridge::doGainJoystickAction(const QString& device_id, int joystick_id, int btn_direction, int btn_action) {
  SendButton(device_id, joystick_id, btn_direction, btn_action);
}
void QmlBridge::doDialerButtonAction(const QString& device_id, int button_id, int btn_direction, int btn_action) {
  SendButton(device_id, button_id, btn_direction, btn_action);
}

// Turns a raw buffer into the list that the signal carries. A size of 0 reads nothing and still
// emits, with an empty list.
void QmlBridge::setScreenRegionData(const QString& deviceId, int screenId, int x, int y, int w, int h,
                                    const std::uint8_t* data, std::size_t size) {
  QVariantList bytes;
  bytes.reserve(static_cast<qsizetype>(size));
  // Bytes are handed over as signed numbers: 0x7F stays 127, 0x80 becomes -128 and 0xFF becomes
  // -1. Whoever draws the region has to expect that range.
  for (std::size_t i = 0; i < size; ++i) bytes.append(static_cast<int>(static_cast<std::int8_t>(data[i])));
  emit screenRegionUpdated(deviceId, screenId, x, y, w, h, bytes);
}

// For data that is already a list: it goes out through the same signal as the raw form, with its
// values unchanged.
void QmlBridge::updateScreenRegion(const QString& device_id, int screen_id, int x, int y, int w, int h,
                                   const QVariantList& data) {
  emit screenRegionUpdated(device_id, screen_id, x, y, w, h, data);
}

// A screen_id of -1 stands for all screens of the panel, as managementStopped sends it.
void QmlBridge::clearScreen(const QString& device_id, int screen_id) { emit screenCleared(device_id, screen_id); }
}  // namespace TolVoder::Ui
