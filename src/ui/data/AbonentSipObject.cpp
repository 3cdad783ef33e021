#include "ui/data/AbonentSipObject.h"

#include <QJSEngine>
#include <regex>
#include <string>

#include "ui/data/DeviceEntries.h"

namespace TolVoder::Ui {

AbonentSipProxySpecificObject::AbonentSipProxySpecificObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : AbonentObject(editor, entry) {
  if (!std::holds_alternative<AbonentSipProxySpecific>(WorkingCopy().specific))
    WorkingCopy().specific = AbonentSipProxySpecific();
  AbonentSipProxySpecific& sip = Sip();
  // The stored lists are looked up each time: a notification may replace the entry's part.
  auto stored = [this]<class L>(L AbonentSipProxySpecific::*member) {
    return [this, member]() -> const L* {
      if (!Record() || !std::holds_alternative<AbonentSipProxySpecific>(Record()->specific)) return nullptr;
      return &(StoredSip().*member);
    };
  };
  m_sipNumbers =
      std::make_unique<SipNumbersObject>(sip.assistNumbers, stored(&AbonentSipProxySpecific::assistNumbers), false);
  m_assistAbonentIds =
      std::make_unique<SipProxyStringsObject>(sip.assistAbonentIds, stored(&AbonentSipProxySpecific::assistAbonentIds));
  m_sipProxies =
      std::make_unique<SipProxyStringsObject>(sip.proxiesList, stored(&AbonentSipProxySpecific::proxiesList));
  for (QObject* list : {static_cast<QObject*>(m_sipNumbers.get()), static_cast<QObject*>(m_assistAbonentIds.get()),
                        static_cast<QObject*>(m_sipProxies.get())})
    QJSEngine::setObjectOwnership(list, QJSEngine::CppOwnership);
  connect(m_sipNumbers.get(), &SipNumbersObject::setModified, this, &AbonentSipProxySpecificObject::setModifiedSlot);
  connect(m_assistAbonentIds.get(), &SipProxyStringsObject::setModified, this,
          &AbonentSipProxySpecificObject::setModifiedSlot);
  connect(m_sipProxies.get(), &SipProxyStringsObject::setModified, this,
          &AbonentSipProxySpecificObject::setModifiedSlot);
  if (valid()) {
    m_sipNumbers->resetSipNumbers();
    m_sipProxies->resetSipProxyStrings();
  }
}

AbonentSipProxySpecificObject::~AbonentSipProxySpecificObject() {
  m_sipProxies.reset();
  m_assistAbonentIds.reset();
  m_sipNumbers.reset();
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
  if (!CheckKind()) return;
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
  if (!valid()) return;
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
  if (!CheckKind()) return;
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

void AbonentSipProxySpecificObject::resetAssistNumbers() {
  if (CheckKind()) m_sipNumbers->resetSipNumbers();
}
void AbonentSipProxySpecificObject::resetAssistAbonentIds() {
  if (CheckKind()) m_assistAbonentIds->resetSipProxyStrings();
}
void AbonentSipProxySpecificObject::resetSipProxies() {
  if (CheckKind()) m_sipProxies->resetSipProxyStrings();
}

void AbonentSipProxySpecificObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  // The base reload copies the whole part back in place; the SIP values' signals come first.
  resetDomain();
  resetLogin();
  resetUserName();
  resetPassword();
  resetSipStatus();
  resetAssistNumbers();
  resetAssistAbonentIds();
  resetCallActionOnBusy();
  resetTransportKey();
  resetSipProxies();
  AbonentObject::resetChanges();
}

bool AbonentSipProxySpecificObject::applyChangesTo(RestApi::Abonent& abonent) {
  if (!CheckKind()) return false;
  // Empty entries are not sent; the lists' own answers are not needed, the part compares whole.
  m_sipNumbers->applyChanges();
  m_assistAbonentIds->applyChanges();
  m_sipProxies->applyChanges();
  const bool any = AbonentObject::applyChangesTo(abonent);
  // The typed password now travels in the record; the copy forgets it, so it is sent this once
  // and the object reads clean once the server confirms the rest.
  if (any && !Sip().password.isEmpty()) {
    Sip().password.clear();
    emit passwordChanged();
  }
  return any;
}

namespace {

// Matched whole against the UTF-8 text in the classic locale: \w is an ASCII letter, digit or
// underscore, so no byte of another character passes.
const char* const kUserPattern = R"((\w+))";
const char* const kDomainPattern =
    R"((?:(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])(\.(?!$)|$)){4}|([A-Za-z0-9-]\.[A-Za-z0-9])|)"
    R"(([A-Za-z0-9]\.|[A-Za-z0-9][A-Za-z0-9-]{0,61}[A-Za-z0-9]\.){1,3}[A-Za-z]{2,6})";

bool FullMatch(const char* pattern, const QString& text) {
  std::regex expression;
  expression.imbue(std::locale::classic());
  expression.assign(pattern, std::regex::ECMAScript);
  const std::string utf8 = text.toStdString();
  return std::regex_match(utf8, expression);
}

}  // namespace

bool AbonentSipProxySpecificObject::beValidUserUri(const QString& user) const { return FullMatch(kUserPattern, user); }

bool AbonentSipProxySpecificObject::beValidDomainUri(const QString& domain, const QString& user) const {
  if (!user.isEmpty() && !beValidUserUri(user)) return false;
  return FullMatch(kDomainPattern, domain);
}

QString AbonentSipProxySpecificObject::Rejected(const char* message) {
  doSetModified(false);
  return tr(message);
}

QString AbonentSipProxySpecificObject::validateDomain(const QString& domain) {
  if (domain.isEmpty()) return QString();
  if (domain.contains(u' ')) return Rejected(QT_TR_NOOP("No space allowed"));
  if (beValidDomainUri(domain, QString())) return QString();
  return Rejected(QT_TR_NOOP("URI incorrect"));
}

// A user part is checked with the edited domain: a malformed domain rejects the login too.
QString AbonentSipProxySpecificObject::ValidateUser(const QString& user) {
  if (user.isEmpty()) return QString();
  if (user.contains(u' ')) return Rejected(QT_TR_NOOP("No space allowed"));
  const QString& domain = Sip().domain;
  const bool passes = domain.isEmpty() ? beValidUserUri(user) : beValidDomainUri(domain, user);
  return passes ? QString() : Rejected(QT_TR_NOOP("URI incorrect"));
}

QString AbonentSipProxySpecificObject::validateLogin(const QString& login) { return ValidateUser(login); }
QString AbonentSipProxySpecificObject::validateUsername(const QString& username) { return ValidateUser(username); }

}  // namespace TolVoder::Ui
