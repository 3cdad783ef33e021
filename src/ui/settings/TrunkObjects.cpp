#include "ui/settings/TrunkObjects.h"

#include <QJSEngine>
#include <QMetaObject>

#include "rest/TrunkData.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/settings/TrunkStateEntry.h"

namespace TolVoder::Ui {

namespace {

// A child of the tree: never deleted by QML, its owner does.
template <class T>
std::unique_ptr<T> Native(std::unique_ptr<T> object) {
  QJSEngine::setObjectOwnership(object.get(), QJSEngine::CppOwnership);
  return object;
}

// Silent now, heard from the event loop, as for the state object itself.
void InvalidateLater(TolBaseObject& object) {
  object.SetValid(false, true);
  TolBaseObject* target = &object;
  QMetaObject::invokeMethod(
      target, [target] { emit target->validChanged(); }, Qt::QueuedConnection);
}

// Each server field of `edited` that differs from `entry` replaces that field of `into`.
void MergeServers(const TrunkSideDataY& edited, const TrunkSideDataY& entry, TrunkSideDataY& into) {
  const auto take = [&](auto TrunkSideDataY::*field) {
    if (edited.*field != entry.*field) into.*field = edited.*field;
  };
  take(&TrunkSideDataY::aServerIpAddr0);
  take(&TrunkSideDataY::aServerIpAddr1);
  take(&TrunkSideDataY::aServerTcpPort);
  take(&TrunkSideDataY::bServerIpAddr0);
  take(&TrunkSideDataY::bServerIpAddr1);
  take(&TrunkSideDataY::bServerTcpPort);
  take(&TrunkSideDataY::serverSecureTCP);
}

void MergeAddresses(const TrunkSideDataX& edited, const TrunkSideDataX& entry, TrunkSideDataX& into) {
  for (QString TrunkSideDataX::*field : {&TrunkSideDataX::trunkIpAddrA0, &TrunkSideDataX::trunkIpAddrA1,
                                         &TrunkSideDataX::trunkIpAddrB0, &TrunkSideDataX::trunkIpAddrB1})
    if (edited.*field != entry.*field) into.*field = edited.*field;
}

}  // namespace

// ---- side Y (and side X's servers)

TrunkDataSideYObject::TrunkDataSideYObject(IUiDataEditor& editor, const TrunkStateObject& root,
                                           const TrunkSideDataY& data)
    : TolEditableObject(editor), m_root(root), m_edit(data) {}

const TrunkStateEntry* TrunkDataSideYObject::Entry() const { return valid() ? m_root.LiveEntry() : nullptr; }

const TrunkSideDataY* TrunkDataSideYObject::GetRefSideData() const {
  const TrunkStateEntry* entry = Entry();
  return entry ? &entry->state.config.sideY : nullptr;
}

template <class T>
void TrunkDataSideYObject::Set(T TrunkSideDataY::*field, const T& value, void (TrunkDataSideYObject::*changed)()) {
  if (m_edit.*field == value) return;
  m_edit.*field = value;
  emit(this->*changed)();
  const TrunkSideDataY* ref = GetRefSideData();
  if (ref == nullptr || m_edit == *ref) return;
  doSetModified(true);
  emit setModified(true);
}

void TrunkDataSideYObject::setAServerIpAddr0(const QString& value) {
  Set(&TrunkSideDataY::aServerIpAddr0, value, &TrunkDataSideYObject::aServerIpAddr0Changed);
}
void TrunkDataSideYObject::setAServerIpAddr1(const QString& value) {
  Set(&TrunkSideDataY::aServerIpAddr1, value, &TrunkDataSideYObject::aServerIpAddr1Changed);
}
void TrunkDataSideYObject::setAServerTcpPort(uint value) {
  Set(&TrunkSideDataY::aServerTcpPort, static_cast<std::uint16_t>(value), &TrunkDataSideYObject::aServerTcpPortChanged);
}
void TrunkDataSideYObject::setBServerIpAddr0(const QString& value) {
  Set(&TrunkSideDataY::bServerIpAddr0, value, &TrunkDataSideYObject::bServerIpAddr0Changed);
}
void TrunkDataSideYObject::setBServerIpAddr1(const QString& value) {
  Set(&TrunkSideDataY::bServerIpAddr1, value, &TrunkDataSideYObject::bServerIpAddr1Changed);
}
void TrunkDataSideYObject::setBServerTcpPort(uint value) {
  Set(&TrunkSideDataY::bServerTcpPort, static_cast<std::uint16_t>(value), &TrunkDataSideYObject::bServerTcpPortChanged);
}
void TrunkDataSideYObject::setServerSecureTCP(bool value) {
  Set(&TrunkSideDataY::serverSecureTCP, value, &TrunkDataSideYObject::serverSecureTCPChanged);
}

void TrunkDataSideYObject::TakeServers(const TrunkSideDataY* before) {
  const TrunkSideDataY* ref = GetRefSideData();
  if (ref == nullptr) return;
  const auto take = [&](auto TrunkSideDataY::*field, void (TrunkDataSideYObject::*changed)()) {
    if (before != nullptr && before->*field == ref->*field) return;  // not the server's change: an edit stays
    if (m_edit.*field == ref->*field) return;
    m_edit.*field = ref->*field;
    emit(this->*changed)();
  };
  take(&TrunkSideDataY::aServerIpAddr0, &TrunkDataSideYObject::aServerIpAddr0Changed);
  take(&TrunkSideDataY::aServerIpAddr1, &TrunkDataSideYObject::aServerIpAddr1Changed);
  take(&TrunkSideDataY::aServerTcpPort, &TrunkDataSideYObject::aServerTcpPortChanged);
  take(&TrunkSideDataY::bServerIpAddr0, &TrunkDataSideYObject::bServerIpAddr0Changed);
  take(&TrunkSideDataY::bServerIpAddr1, &TrunkDataSideYObject::bServerIpAddr1Changed);
  take(&TrunkSideDataY::bServerTcpPort, &TrunkDataSideYObject::bServerTcpPortChanged);
  take(&TrunkSideDataY::serverSecureTCP, &TrunkDataSideYObject::serverSecureTCPChanged);
}

void TrunkDataSideYObject::resetChanges() { TakeServers(nullptr); }

bool TrunkDataSideYObject::EditDiffers() const {
  const TrunkSideDataY* ref = GetRefSideData();
  return ref != nullptr && m_edit != *ref;
}

void TrunkDataSideYObject::FollowServers(const TrunkSideDataY& before) {
  if (GetRefSideData() == nullptr) return;
  TakeServers(&before);
  doSetModified(EditDiffers());
}

// ---- side X

TrunkDataSideXObject::TrunkDataSideXObject(IUiDataEditor& editor, const TrunkStateObject& root,
                                           const TrunkSideDataX& data)
    : TrunkDataSideYObject(editor, root, data), m_editX(data) {}

const TrunkSideDataY* TrunkDataSideXObject::GetRefSideData() const {
  const TrunkStateEntry* entry = Entry();
  return entry ? &entry->state.config.sideX : nullptr;
}

void TrunkDataSideXObject::SetAddress(QString TrunkSideDataX::*field, const QString& value,
                                      void (TrunkDataSideXObject::*changed)()) {
  if (m_editX.*field == value) return;
  m_editX.*field = value;
  emit(this->*changed)();
  const TrunkStateEntry* entry = Entry();
  if (entry == nullptr) return;
  const bool differs = m_editX != entry->state.config.sideX;
  doSetModified(differs);
  emit setModified(differs);
}

void TrunkDataSideXObject::setTrunkIpAddrA0(const QString& address) {
  SetAddress(&TrunkSideDataX::trunkIpAddrA0, address, &TrunkDataSideXObject::trunkIpAddrA0Changed);
}
void TrunkDataSideXObject::setTrunkIpAddrA1(const QString& address) {
  SetAddress(&TrunkSideDataX::trunkIpAddrA1, address, &TrunkDataSideXObject::trunkIpAddrA1Changed);
}
void TrunkDataSideXObject::setTrunkIpAddrB0(const QString& address) {
  SetAddress(&TrunkSideDataX::trunkIpAddrB0, address, &TrunkDataSideXObject::trunkIpAddrB0Changed);
}
void TrunkDataSideXObject::setTrunkIpAddrB1(const QString& address) {
  SetAddress(&TrunkSideDataX::trunkIpAddrB1, address, &TrunkDataSideXObject::trunkIpAddrB1Changed);
}

void TrunkDataSideXObject::TakeAddresses(const TrunkSideDataX* before) {
  const TrunkStateEntry* entry = Entry();
  if (entry == nullptr) return;
  const TrunkSideDataX& ref = entry->state.config.sideX;
  const auto take = [&](QString TrunkSideDataX::*field, void (TrunkDataSideXObject::*changed)()) {
    if (before != nullptr && before->*field == ref.*field) return;  // not the server's change: an edit stays
    if (m_editX.*field == ref.*field) return;
    m_editX.*field = ref.*field;
    emit(this->*changed)();
  };
  take(&TrunkSideDataX::trunkIpAddrA0, &TrunkDataSideXObject::trunkIpAddrA0Changed);
  take(&TrunkSideDataX::trunkIpAddrA1, &TrunkDataSideXObject::trunkIpAddrA1Changed);
  take(&TrunkSideDataX::trunkIpAddrB0, &TrunkDataSideXObject::trunkIpAddrB0Changed);
  take(&TrunkSideDataX::trunkIpAddrB1, &TrunkDataSideXObject::trunkIpAddrB1Changed);
}

void TrunkDataSideXObject::resetChanges() {
  TakeAddresses(nullptr);
  TrunkDataSideYObject::resetChanges();
}

bool TrunkDataSideXObject::EditDiffers() const {
  const TrunkStateEntry* entry = Entry();
  return entry != nullptr && (TrunkDataSideYObject::EditDiffers() || m_editX != entry->state.config.sideX);
}

void TrunkDataSideXObject::FollowEntry(const TrunkSideDataX& before) {
  const TrunkStateEntry* entry = Entry();
  if (entry == nullptr) return;
  TakeAddresses(&before);
  // The servers of the address copy are compared with the entry's: they follow the server too.
  MergeServers(entry->state.config.sideX, before, m_editX);
  FollowServers(before);
}

// ---- the configuration

TrunkDataObject::TrunkDataObject(IUiDataEditor& editor, const TrunkStateObject& root)
    : TolEditableObject(editor),
      m_root(root),
      m_edit(root.LiveEntry() ? root.LiveEntry()->state.config : TrunkData()),
      m_sideY(Native(std::make_unique<TrunkDataSideYObject>(editor, root, m_edit.sideY))),
      m_sideX(Native(std::make_unique<TrunkDataSideXObject>(editor, root, m_edit.sideX))) {
  connect(m_sideY.get(), &TrunkDataSideYObject::setModified, this, &TrunkDataObject::setModifiedSlot);
  connect(m_sideX.get(), &TrunkDataSideYObject::setModified, this, &TrunkDataObject::setModifiedSlot);
}

TrunkDataObject::~TrunkDataObject() = default;

QString TrunkDataObject::getTitle() const {
  const TrunkStateEntry* entry = m_root.LiveEntry();
  return valid() && entry ? entry->state.config.title : QString();
}

quint64 TrunkDataObject::entryPtr() const {
  const TrunkStateEntry* entry = m_root.LiveEntry();
  return valid() && entry ? entry->Handle() : 0;
}

QString TrunkDataObject::id() const {
  const TrunkStateEntry* entry = m_root.LiveEntry();
  return valid() && entry ? entry->state.config.uniqueId : QString();
}

template <class T>
void TrunkDataObject::Set(T TrunkData::*field, const T& value, void (TrunkDataObject::*changed)()) {
  if (m_edit.*field == value) return;
  m_edit.*field = value;
  emit(this->*changed)();
  const TrunkStateEntry* entry = valid() ? m_root.LiveEntry() : nullptr;
  if (entry == nullptr) return;
  const bool differs = m_edit != entry->state.config;
  emit setModified(differs);
  doSetModified(differs);
}

void TrunkDataObject::setUniqueId(const QString& value) {
  Set(&TrunkData::uniqueId, value, &TrunkDataObject::uniqueIdChanged);
}
void TrunkDataObject::setTitle(const QString& value) { Set(&TrunkData::title, value, &TrunkDataObject::titleChanged); }
void TrunkDataObject::setComment(const QString& value) {
  Set(&TrunkData::comment, value, &TrunkDataObject::commentChanged);
}
void TrunkDataObject::setNumOfChannels(uint value) {
  Set(&TrunkData::numOfChannels, static_cast<std::int32_t>(value), &TrunkDataObject::numOfChannelsChanged);
}
void TrunkDataObject::setTrunkEnabled(bool value) {
  Set(&TrunkData::enabled, value, &TrunkDataObject::trunkEnabledChanged);
}
void TrunkDataObject::setOperationMode(TolvaneCommon::Ui::TrunkOperationMode value) {
  Set(&TrunkData::operationMode, value, &TrunkDataObject::operationModeChanged);
}

void TrunkDataObject::setModifiedSlot(bool modified) {
  if (!modified) return;
  emit setModified(true);
  doSetModified(true);
}

int TrunkDataObject::applyChanges(bool reset_on_failure) {
  const TrunkStateEntry* entry = m_root.LiveEntry();
  if (entry == nullptr) return -1;
  const TrunkData& stored = entry->state.config;
  MergeServers(m_sideX->getEditTrunkSideDataY(), stored.sideX, m_edit.sideX);
  MergeAddresses(m_sideX->getEditTrunkSideDataX(), stored.sideX, m_edit.sideX);
  MergeServers(m_sideY->getEditTrunkSideDataY(), stored.sideY, m_edit.sideY);
  const int id = ApplyWith(reset_on_failure, [this] {
    RestApi::TrunkData rest;
    m_edit.CopyTo(rest);
    return Editor().ChangeTrunkData(rest);
  });
  // Still modified until the server accepts: a lost or refused apply can be sent again.
  return id;
}

void TrunkDataObject::ApplyAccepted() {
  doSetModified(false);
  emit setModified(false);
}

void TrunkDataObject::TakeFromEntry(const TrunkData* before) {
  const TrunkStateEntry* entry = valid() ? m_root.LiveEntry() : nullptr;
  if (entry == nullptr) return;
  const TrunkData& stored = entry->state.config;
  const auto take = [&](auto TrunkData::*field, void (TrunkDataObject::*changed)()) {
    if (before != nullptr && before->*field == stored.*field) return;  // not the server's change: an edit stays
    if (m_edit.*field == stored.*field) return;
    m_edit.*field = stored.*field;
    emit(this->*changed)();
  };
  take(&TrunkData::uniqueId, &TrunkDataObject::uniqueIdChanged);
  take(&TrunkData::title, &TrunkDataObject::titleChanged);
  take(&TrunkData::comment, &TrunkDataObject::commentChanged);
  take(&TrunkData::numOfChannels, &TrunkDataObject::numOfChannelsChanged);
  take(&TrunkData::enabled, &TrunkDataObject::trunkEnabledChanged);
  take(&TrunkData::operationMode, &TrunkDataObject::operationModeChanged);
  if (before == nullptr) {
    m_sideY->resetChanges();
    m_sideX->resetChanges();
  } else {
    m_sideY->FollowServers(before->sideY);
    m_sideX->FollowEntry(before->sideX);
  }
  // The sides' edits stay in the side objects until an apply merges them in.
  m_edit.sideX = stored.sideX;
  m_edit.sideY = stored.sideY;
}

void TrunkDataObject::resetChanges() { TakeFromEntry(nullptr); }

void TrunkDataObject::FollowEntry(const TrunkData& before) {
  const TrunkStateEntry* entry = valid() ? m_root.LiveEntry() : nullptr;
  if (entry == nullptr) return;
  TakeFromEntry(&before);
  const bool differs = m_edit != entry->state.config || m_sideY->EditDiffers() || m_sideX->EditDiffers();
  doSetModified(differs);
  emit setModified(differs);
}

// ---- link states

TrunkSideStatusObject::State TrunkSideStatusObject::Read(State TrunkSideStatus::*field) const {
  const TrunkStateEntry* entry = m_root.LiveEntry();
  if (entry == nullptr) return State::NotConfigured;
  const TrunkStatus& status = entry->state.status;
  return (m_side == Side::X ? status.x : status.y).*field;
}

void TrunkSideStatusObject::EmitAll() {
  emit overallLinkStateChanged();
  emit linkStateA1Changed();
  emit linkStateA2Changed();
  emit linkStateB1Changed();
  emit linkStateB2Changed();
}

TrunkStatusObject::TrunkStatusObject(const TrunkStateObject& root)
    : m_x(Native(std::make_unique<TrunkSideStatusObject>(root, TrunkSideStatusObject::Side::X))),
      m_y(Native(std::make_unique<TrunkSideStatusObject>(root, TrunkSideStatusObject::Side::Y))) {}

// ---- the trunk

TrunkStateObject::TrunkStateObject(IUiDataEditor& editor, const TrunkStateEntry& entry)
    : TolEditableObject(editor),
      m_entry(&entry),
      m_status(Native(std::make_unique<TrunkStatusObject>(*this))),
      m_data(Native(std::make_unique<TrunkDataObject>(editor, *this))) {
  connect(m_data.get(), &TrunkDataObject::setModified, this, &TrunkStateObject::setModifiedSlot);
}

TrunkStateObject::~TrunkStateObject() = default;

QString TrunkStateObject::getTitle() const {
  const TrunkStateEntry* entry = LiveEntry();
  return entry ? entry->state.config.title : QString();
}

quint64 TrunkStateObject::entryPtr() const {
  const TrunkStateEntry* entry = LiveEntry();
  return entry ? entry->Handle() : 0;
}

QString TrunkStateObject::id() const {
  const TrunkStateEntry* entry = LiveEntry();
  return entry ? entry->state.config.uniqueId : QString();
}

int TrunkStateObject::applyChanges(bool reset_on_failure) { return m_data->applyChanges(reset_on_failure); }

void TrunkStateObject::resetChanges() {
  m_data->resetChanges();
  m_status->xStatus()->EmitAll();
  m_status->yStatus()->EmitAll();
  doSetModified(false);
}

void TrunkStateObject::FollowEntry(const TrunkData& before) {
  if (LiveEntry() == nullptr) return;
  m_data->FollowEntry(before);  // its setModified sets this object's flag
  m_status->xStatus()->EmitAll();
  m_status->yStatus()->EmitAll();
}

void TrunkStateObject::Detach() {
  m_entry = nullptr;
  InvalidateLater(*m_data);
  InvalidateLater(*m_data->sideY());
  InvalidateLater(*m_data->sideX());
}

}  // namespace TolVoder::Ui
