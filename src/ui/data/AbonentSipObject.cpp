#include "ui/data/AbonentSipObject.h"

#include "ui/data/DeviceEntries.h"

namespace TolVoder::Ui {

AbonentObject* AbonentEntry::CreateObject(IUiDataEditor& editor) const {
  if (std::holds_alternative<AbonentSipProxySpecific>(abonent.config.specific))
    return new AbonentSipProxySpecificObject(editor, *this);
  return new AbonentObject(editor, *this);
}

AbonentSipProxySpecificObject::AbonentSipProxySpecificObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : AbonentObject(editor, entry) {
  if (!std::holds_alternative<AbonentSipProxySpecific>(WorkingCopy().specific))
    WorkingCopy().specific = AbonentSipProxySpecific();
}

AbonentSipProxySpecific& AbonentSipProxySpecificObject::Sip() {
  return std::get<AbonentSipProxySpecific>(WorkingCopy().specific);
}
const AbonentSipProxySpecific& AbonentSipProxySpecificObject::Sip() const {
  return std::get<AbonentSipProxySpecific>(copy().specific);
}
const AbonentSipProxySpecific& AbonentSipProxySpecificObject::StoredSip() const {
  static const AbonentSipProxySpecific none;
  // An invalid object's entry may be gone: it reloads nothing.
  const AbonentConfig* record = Record();
  const auto* stored = record ? std::get_if<AbonentSipProxySpecific>(&record->specific) : nullptr;
  return stored ? *stored : none;
}

template <class T>
void AbonentSipProxySpecificObject::Set(T AbonentSipProxySpecific::*member, const T& value, Signal signal) {
  T& field = Sip().*member;
  if (field == value) return;
  field = value;
  emit(this->*signal)();
  if (valid()) checkModified();
}

template <class T>
void AbonentSipProxySpecificObject::Reset(T AbonentSipProxySpecific::*member, Signal signal) {
  if (!valid()) return;
  T& field = Sip().*member;
  const T& stored = StoredSip().*member;
  if (field == stored) return;
  field = stored;
  emit(this->*signal)();
}

void AbonentSipProxySpecificObject::setDomain(const QString& domain) {
  Set(&AbonentSipProxySpecific::domain, domain, &AbonentSipProxySpecificObject::domainChanged);
}
void AbonentSipProxySpecificObject::setLogin(const QString& login) {
  Set(&AbonentSipProxySpecific::login, login, &AbonentSipProxySpecificObject::loginChanged);
}
void AbonentSipProxySpecificObject::setUserName(const QString& userName) {
  Set(&AbonentSipProxySpecific::userName, userName, &AbonentSipProxySpecificObject::userNameChanged);
}
void AbonentSipProxySpecificObject::setPassword(const QString& password) {
  Set(&AbonentSipProxySpecific::password, password, &AbonentSipProxySpecificObject::passwordChanged);
}
void AbonentSipProxySpecificObject::setTransportKey(const QString& transport_key) {
  Set(&AbonentSipProxySpecific::transportKey, transport_key, &AbonentSipProxySpecificObject::transportKeyChanged);
}
void AbonentSipProxySpecificObject::setCallActionOnBusy(
    TolvaneCommon::Ui::CallActionOnBusyAbonent call_action_on_busy) {
  Set(&AbonentSipProxySpecific::callActionOnBusy, call_action_on_busy,
      &AbonentSipProxySpecificObject::callActionOnBusyChanged);
}

void AbonentSipProxySpecificObject::setModifiedSlot(bool modified) {
  if (modified) {
    doSetModified(true);
  } else {
    checkModified();
  }
}

void AbonentSipProxySpecificObject::resetDomain() {
  Reset(&AbonentSipProxySpecific::domain, &AbonentSipProxySpecificObject::domainChanged);
}
void AbonentSipProxySpecificObject::resetLogin() {
  Reset(&AbonentSipProxySpecific::login, &AbonentSipProxySpecificObject::loginChanged);
}
void AbonentSipProxySpecificObject::resetUserName() {
  Reset(&AbonentSipProxySpecific::userName, &AbonentSipProxySpecificObject::userNameChanged);
}
void AbonentSipProxySpecificObject::resetPassword() {
  if (!valid()) return;
  Sip().passwordSet = StoredSip().passwordSet;
  if (Sip().password.isEmpty()) return;
  Sip().password.clear();
  emit passwordChanged();
}
void AbonentSipProxySpecificObject::resetTransportKey() {
  Reset(&AbonentSipProxySpecific::transportKey, &AbonentSipProxySpecificObject::transportKeyChanged);
}
void AbonentSipProxySpecificObject::resetSipStatus() {
  Reset(&AbonentSipProxySpecific::sipStatus, &AbonentSipProxySpecificObject::sipStatusChanged);
}
void AbonentSipProxySpecificObject::resetCallActionOnBusy() {
  Reset(&AbonentSipProxySpecific::callActionOnBusy, &AbonentSipProxySpecificObject::callActionOnBusyChanged);
}

void AbonentSipProxySpecificObject::resetChanges() {
  if (!valid() || !modified()) return;
  resetDomain();
  resetLogin();
  resetUserName();
  resetPassword();
  resetTransportKey();
  resetSipStatus();
  resetCallActionOnBusy();
  AbonentObject::resetChanges();
}

bool AbonentSipProxySpecificObject::applyChangesTo(RestApi::Abonent& abonent) {
  const bool any = AbonentObject::applyChangesTo(abonent);
  // The typed password now travels in the record; the copy forgets it, so it is sent this once
  // and the object reads clean once the server confirms the rest.
  if (any && !Sip().password.isEmpty()) {
    Sip().password.clear();
    emit passwordChanged();
  }
  return any;
}

}  // namespace TolVoder::Ui
