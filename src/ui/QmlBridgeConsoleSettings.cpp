// The bridge's stored console settings: the chosen profile's id aside, every "VoderConfig" value
// the screens edit, and the interface language with its translators.
#include <QCoreApplication>
#include <QMetaEnum>
#include <algorithm>
#include <climits>

#include "console/VoderBrain.h"
#include "storage/OperationInfo.h"
#include "ui/QmlBridge.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// Queues a read, edit and write of the stored config on the brain thread, so edits queued one
// after another each start from what the last one left. The name is copied into a wstring and the
// brain reached through a local reference, since the job can run after this call has returned and
// uses neither the caller's pointer nor the bridge.
void QmlBridge::changeStorageSettings(const wchar_t* writer, std::function<void(TolVoder::VoderConfig&)> edit) {
  const std::wstring name = writer;
  TolVoder::VoderBrain& brain = m_brain;
  doInBrainThread([&brain, name, edit = std::move(edit)] {
    const auto& storage = brain.GetKeyStorage();
    const auto stored = AsValue<TolVoder::VoderConfigValue>(storage->GetAnyTypeValue(TolVoder::VoderConfigKey));
    // Missing (the brain stores one at start): the edit starts from the defaults.
    TolVoder::VoderConfigValue::Ptr copy = stored ? stored->Clone() : TolVoder::VoderConfigValue::CreateNewValue();
    if (!copy) return;
    // The edit works on a clone, so the stored object stays intact for the comparison that
    // follows.
    edit(*copy);
    // Both sides are compared as plain VoderConfig, and an edit that changes nothing writes
    // nothing. With no stored value the write goes ahead even if the edit left the defaults as
    // they were.
    if (stored && static_cast<const TolVoder::VoderConfig&>(*copy) == *stored) return;
    storage->SetValue(TolVoder::VoderConfigKey, copy, Storage::OperationInfo::CreateSystem(name));
  });
}

namespace {
// The stored form of a queue size: never below zero.
std::uint32_t StoredMs(int ms) { return static_cast<std::uint32_t>(std::max(ms, 0)); }
// The way back for the screens. Without the cap a stored 3000000000 would turn into -1294967296;
// with it the screens hold 2147483647.
int HeldMs(std::uint32_t ms) { return static_cast<int>(std::min<std::uint32_t>(ms, INT_MAX)); }
}  // namespace

// Passes each field through its own setter, so just the fields that differ from the held ones emit
// a signal. With store set, each changed field also queues its own write. A null value leaves
// everything as it is.
void QmlBridge::doSetStorageSettings(const StoredSettings& value, bool store) {
  if (!value) return;
  doSetServerConnectionId(stdWToQString(value->ServerConnectionId), store);
  doSetUiLanguage(UiLanguageConv.Forward(value->Language), store);
  doSetOutputDeviceName(stdWToQString(value->OutputAudioDevice.Name), store);
  doSetInputDeviceName(stdWToQString(value->InputAudioDevice.Name), store);
  doSetRecordQueueSizeMs(HeldMs(value->RecordQueueSizeMs), store);
  doSetPlaybackQueueSizeMs(HeldMs(value->PlaybackQueueSizeMs), store);
  doSetTreeViewShowDeviceName(value->TreeViewShowDeviceName, store);
  doSetTreeViewShowAbonentName(value->TreeViewShowAbonentName, store);
}

void QmlBridge::resetDefaultStorageSettings() {
  auto defaults = TolVoder::VoderConfigValue::CreateNewValue();
  if (!defaults) return;
  // The chosen profile and the language are carried over into the defaults, so a reset keeps them.
  defaults->ServerConnectionId = qToStdWString(m_serverConnectionId);
  defaults->Language = UiLanguageConv.Backward(m_language);
  doSetStorageSettings(defaults, true);
  // The held values are already the defaults here, while the writes queued for the brain thread
  // may still be waiting.
  emit storageSettingsResetToDefault();
}

// The common body of the plain setters: an equal value returns false with no signal and no write.
// A null writer means hold and signal only.
template <class T, class Edit>
bool QmlBridge::SetStored(T& held, const T& value, void (QmlBridge::*changed)(), const wchar_t* writer, Edit edit) {
  if (value == held) return false;
  held = value;
  // The value is held before the signal, so a handler that reads the property back gets the new
  // one.
  emit(this->*changed)();
  // Edit and value are captured by copy because the job runs later, when a temporary such as the
  // result of std::max in the queue setters is gone.
  if (writer != nullptr) changeStorageSettings(writer, [edit, value](TolVoder::VoderConfig& c) { edit(c, value); });
  return true;
}

bool QmlBridge::doSetTreeViewShowDeviceName(bool show, bool store) {
  return SetStored(m_treeViewShowDeviceName, show, &QmlBridge::treeViewShowDeviceNameChanged,
                   store ? L"QmlBridge::setTreeViewShowDeviceName" : nullptr,
                   [](TolVoder::VoderConfig& c, bool v) { c.TreeViewShowDeviceName = v; });
}

bool QmlBridge::doSetTreeViewShowAbonentName(bool show, bool store) {
  return SetStored(m_treeViewShowAbonentName, show, &QmlBridge::treeViewShowAbonentNameChanged,
                   store ? L"QmlBridge::setTreeViewShowAbonentName" : nullptr,
                   [](TolVoder::VoderConfig& c, bool v) { c.TreeViewShowAbonentName = v; });
}

// Only the name inside OutputAudioDevice is replaced; the edit does not touch the rest of the
// stored config.
bool QmlBridge::doSetOutputDeviceName(const QString& name, bool store) {
  return SetStored(m_outputDeviceName, name, &QmlBridge::outputDeviceNameChanged,
                   store ? L"QmlBridge::setOutputDeviceName" : nullptr,
                   [](TolVoder::VoderConfig& c, const QString& v) { c.OutputAudioDevice.Name = qToStdWString(v); });
}

bool QmlBridge::doSetInputDeviceName(const QString& name, bool store) {
  return SetStored(m_inputDeviceName, name, &QmlBridge::inputDeviceNameChanged,
                   store ? L"QmlBridge::setInputDeviceName" : nullptr,
                   [](TolVoder::VoderConfig& c, const QString& v) { c.InputAudioDevice.Name = qToStdWString(v); });
}

// Clamped before the comparison: -5 while 0 is held counts as no change, so it neither signals nor
// writes.
bool QmlBridge::doSetRecordQueueSizeMs(int ms, bool store) {
  return SetStored(m_recordQueueSizeMs, std::max(ms, 0), &QmlBridge::recordQueueSizeMsChanged,
                   store ? L"QmlBridge::setRecordQueueSizeMs" : nullptr,
                   [](TolVoder::VoderConfig& c, int v) { c.RecordQueueSizeMs = StoredMs(v); });
}

bool QmlBridge::doSetPlaybackQueueSizeMs(int ms, bool store) {
  return SetStored(m_playbackQueueSizeMs, std::max(ms, 0), &QmlBridge::playbackQueueSizeMsChanged,
                   store ? L"QmlBridge::setPlaybackQueueSizeMs" : nullptr,
                   [](TolVoder::VoderConfig& c, int v) { c.PlaybackQueueSizeMs = StoredMs(v); });
}

QVariantMap QmlBridge::getDefaultTableTextWidths() {
  // Keyed by the role's number as text, because a QVariantMap takes string keys.
  static const std::pair<Role, int> kWidths[] = {
      {Role::TreeType, 10},  {Role::DeviceId, 11},     {Role::TreeId, 14},       {Role::DeviceConnectionState, 15},
      {Role::AbonentId, 17}, {Role::AbonentTitle, 17}, {Role::TreeTitleOrId, 20}};
  QVariantMap widths;
  for (const auto& [role, width] : kWidths) widths.insert(QString::number(static_cast<int>(role)), width);
  return widths;
}

// Does not go through SetStored, because the translators have to be swapped between the comparison
// and the signals.
bool QmlBridge::doSetUiLanguage(UiLanguage language, bool store) {
  if (language == m_language) return false;
  // The catalogues are named by the value's key ("ru_RU"); English needs none.
  const char* key = QMetaEnum::fromType<UiLanguage>().valueToKey(static_cast<int>(language));
  // valueToKey gives null for a number outside the enum; such a value is treated as English.
  const QString name = QString::fromLatin1(key != nullptr ? key : "en_US");
  if (name == QLatin1String("en_US")) {
    m_catalogues->Remove();
  } else {
    // Install hands back the files that did not load. Each is logged as a warning and the language
    // changes all the same.
    for (const QString& file : m_catalogues->Install(name))
      logError("Failed to load translation: " + file, static_cast<int>(ErrorType::Warning));
  }
  // Held and signalled only after the translators are in place, so handlers that fetch texts again
  // get the new language.
  m_language = language;
  emit uiLanguageChanged();
  emit localeChanged();
  if (store) {
    const TolvaneCommon::Language native = UiLanguageConv.Backward(language);
    changeStorageSettings(L"QmlBridge::setUiLanguage", [native](auto& c) { c.Language = native; });
  }
  return true;
}

// A locale name, not a catalogue name: every language but ru_RU gives en_DE, English with German
// regional formats.
QString QmlBridge::locale() const { return m_language == UiLanguage::ru_RU ? "ru_RU" : "en_DE"; }
}  // namespace TolVoder::Ui
