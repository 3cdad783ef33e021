/*
 * Edits screensaver settings in place, inside a struct that belongs to someone else and has to
 * outlive this object. Writes from setters and resets alike end in Store, which changes a field
 * and emits that field's signal only when the value differs. The public setters then also ask for
 * a modified check, while the doSet methods and the resets leave that to their caller.
 */
#include "ui/data/ScreensaverObject.h"

#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

DeviceScreensaverConfigObject::DeviceScreensaverConfigObject(StoredLookup stored, DeviceScreensaverConfig& edited)
    : m_stored(std::move(stored)), m_edited(edited) {}

// Both the member pointer and the value deduce T, so the value must have exactly the type of the
// field.
template <class T>
bool DeviceScreensaverConfigObject::Store(T DeviceScreensaverConfig::*member, const T& value, Signal signal) {
  // An equal value stops here with no signal, which also ends the loop when a bound control writes
  // back the value it was just told.
  if (!detail::StoreIfDifferent(m_edited.*member, value)) return false;
  emit(this->*signal)();
  return true;
}

template <class T>
void DeviceScreensaverConfigObject::Reset(T DeviceScreensaverConfig::*member, Signal signal) {
  // Two cases change nothing: the look-up was dropped by setInvalid, or it answers null. The
  // look-up is asked again at each reset and its pointer is not kept.
  if (const DeviceScreensaverConfig* stored = m_stored ? m_stored() : nullptr) Store(member, stored->*member, signal);
}

bool DeviceScreensaverConfigObject::doSetUseScreensaver(bool use_screensaver) {
  return Store(&DeviceScreensaverConfig::useScreensaver, use_screensaver,
               &DeviceScreensaverConfigObject::useScreensaverChanged);
}
bool DeviceScreensaverConfigObject::doSetScreensaverOnTimeS(quint32 screensaver_on_time_s) {
  // The cast gives the value the field's own type, so that both arguments deduce the same T.
  return Store(&DeviceScreensaverConfig::screensaverOnTimeS, static_cast<std::uint32_t>(screensaver_on_time_s),
               &DeviceScreensaverConfigObject::screensaverOnTimeSChanged);
}
bool DeviceScreensaverConfigObject::doSetScreensaverText(const QString& screensaver_text) {
  return Store(&DeviceScreensaverConfig::screensaverText, screensaver_text,
               &DeviceScreensaverConfigObject::screensaverTextChanged);
}
bool DeviceScreensaverConfigObject::doSetForcedScreensaver(bool forced_screensaver) {
  return Store(&DeviceScreensaverConfig::forcedScreensaver, forced_screensaver,
               &DeviceScreensaverConfigObject::forcedScreensaverChanged);
}

void DeviceScreensaverConfigObject::setUseScreensaver(bool use_screensaver) {
  if (doSetUseScreensaver(use_screensaver)) emit shouldCheckModified();
}
void DeviceScreensaverConfigObject::setScreensaverOnTimeS(quint32 screensaver_on_time_s) {
  if (doSetScreensaverOnTimeS(screensaver_on_time_s)) emit shouldCheckModified();
}
void DeviceScreensaverConfigObject::setScreensaverText(const QString& screensaver_text) {
  // The comparison in Store sees the cleaned text, so input that cleans to the current text emits
  // nothing.
  if (doSetScreensaverText(QtCommon::removeLineBreaks(screensaver_text))) emit shouldCheckModified();
}
void DeviceScreensaverConfigObject::setForcedScreensaver(bool forced_screensaver) {
  if (doSetForcedScreensaver(forced_screensaver)) emit shouldCheckModified();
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
// Only fields that differ signal: if just the text was edited, screensaverTextChanged is the only
// signal emitted.
void DeviceScreensaverConfigObject::resetChanges() {
  resetUseScreensaver();
  resetScreensaverOnTimeS();
  resetScreensaverText();
  resetForcedScreensaver();
}

}  // namespace TolVoder::Ui
