#include "ui/data/ScreensaverObject.h"

#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

DeviceScreensaverConfigObject::DeviceScreensaverConfigObject(StoredLookup stored, DeviceScreensaverConfig& edited)
    : m_stored(std::move(stored)), m_edited(edited) {}

template <class T>
bool DeviceScreensaverConfigObject::Store(T DeviceScreensaverConfig::*member, const T& value, Signal signal) {
  if (!detail::StoreIfDifferent(m_edited.*member, value)) return false;
  emit(this->*signal)();
  return true;
}

template <class T>
void DeviceScreensaverConfigObject::Reset(T DeviceScreensaverConfig::*member, Signal signal) {
  if (const DeviceScreensaverConfig* stored = m_stored ? m_stored() : nullptr) Store(member, stored->*member, signal);
}

void DeviceScreensaverConfigObject::setUseScreensaver(bool value) {
  if (Store(&DeviceScreensaverConfig::useScreensaver, value, &DeviceScreensaverConfigObject::useScreensaverChanged))
    emit shouldCheckModified();
}
void DeviceScreensaverConfigObject::setScreensaverOnTimeS(quint32 value) {
  if (Store(&DeviceScreensaverConfig::screensaverOnTimeS, static_cast<std::uint32_t>(value),
            &DeviceScreensaverConfigObject::screensaverOnTimeSChanged))
    emit shouldCheckModified();
}
void DeviceScreensaverConfigObject::setScreensaverText(const QString& value) {
  if (Store(&DeviceScreensaverConfig::screensaverText, QtCommon::removeLineBreaks(value),
            &DeviceScreensaverConfigObject::screensaverTextChanged))
    emit shouldCheckModified();
}
void DeviceScreensaverConfigObject::setForcedScreensaver(bool value) {
  if (Store(&DeviceScreensaverConfig::forcedScreensaver, value,
            &DeviceScreensaverConfigObject::forcedScreensaverChanged))
    emit shouldCheckModified();
}

void DeviceScreensaverConfigObject::resetUseScreensaver() {
  Reset(&DeviceScreensaverConfig::useScreensaver, &DeviceScreensaverConfigObject::useScreensaverChanged);
}
void DeviceScreensaverConfigObject::resetScreensaverOnTimeS() {
  Reset(&DeviceScreensaverConfig::screensaverOnTimeS, &DeviceScreensaverConfigObject::screensaverOnTimeSChanged);
}
void DeviceScreensaverConfigObject::resetScreensaverText() {
  Reset(&DeviceScreensaverConfig::screensaverText, &DeviceScreensaverConfigObject::screensaverTextChanged);
}
void DeviceScreensaverConfigObject::resetForcedScreensaver() {
  Reset(&DeviceScreensaverConfig::forcedScreensaver, &DeviceScreensaverConfigObject::forcedScreensaverChanged);
}
void DeviceScreensaverConfigObject::resetChanges() {
  resetUseScreensaver();
  resetScreensaverOnTimeS();
  resetScreensaverText();
  resetForcedScreensaver();
}

}  // namespace TolVoder::Ui
