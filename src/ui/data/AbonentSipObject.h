// The editable object of a SIP line's abonent: the base abonent object plus the line's
// registration settings, its number, assistant and proxy lists, and the address checks. The
// password the server holds never reaches QML: `password` reads empty, a typed one marks the
// object modified and leaves the copy once a change record carries it.
#pragma once

#include <memory>

#include "ui/data/AbonentObject.h"
#include "ui/data/UiSipObjects.h"

namespace TolVoder::Ui {

class AbonentSipProxySpecificObject : public AbonentObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AbonentSipProxySpecificObject is made by its abonent entry.")
  Q_PROPERTY(QString domain READ domain WRITE setDomain NOTIFY domainChanged)
  Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY loginChanged)
  Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
  Q_PROPERTY(bool passwordSet READ passwordSet NOTIFY passwordChanged)
  Q_PROPERTY(QString transportKey READ transportKey WRITE setTransportKey NOTIFY transportKeyChanged)
  Q_PROPERTY(TolvaneCommon::Ui::SipStatus sipStatus READ sipStatus NOTIFY sipStatusChanged)
  Q_PROPERTY(TolvaneCommon::Ui::CallActionOnBusyAbonent callActionOnBusy READ callActionOnBusy WRITE setCallActionOnBusy
                 NOTIFY callActionOnBusyChanged)
  Q_PROPERTY(TolVoder::Ui::SipNumbersObject* sipNumbersObj READ sipNumbersObj CONSTANT)
  Q_PROPERTY(TolVoder::Ui::SipProxyStringsObject* assistAbonentIdsObj READ assistAbonentIdsObj CONSTANT)
  Q_PROPERTY(TolVoder::Ui::SipProxyStringsObject* sipProxiesObj READ sipProxiesObj CONSTANT)

 public:
  AbonentSipProxySpecificObject(IUiDataEditor& editor, const AbonentEntry& entry);
  ~AbonentSipProxySpecificObject() override;

  void resetChanges() override;
  bool applyChangesTo(RestApi::Abonent& abonent) override;

  QString domain() const { return Sip().domain; }
  QString login() const { return Sip().login; }
  QString userName() const { return Sip().userName; }
  // Never the secret: an empty text, whatever was reported or typed.
  QString password() const { return QStringLiteral(""); }
  // The server reported one, or one is typed and waiting to be sent.
  bool passwordSet() const { return Sip().passwordSet || !Sip().password.isEmpty(); }
  QString transportKey() const { return Sip().transportKey; }
  TolvaneCommon::Ui::SipStatus sipStatus() const { return Sip().sipStatus; }
  TolvaneCommon::Ui::CallActionOnBusyAbonent callActionOnBusy() const { return Sip().callActionOnBusy; }
  SipNumbersObject* sipNumbersObj() const { return m_sipNumbers.get(); }
  SipProxyStringsObject* assistAbonentIdsObj() const { return m_assistAbonentIds.get(); }
  SipProxyStringsObject* sipProxiesObj() const { return m_sipProxies.get(); }

  // The address checks as the user types: an empty text when it passes, else the message shown
  // under the field. A rejection clears `modified`, so no malformed address is offered for
  // Apply; the next accepted edit recomputes it.
  Q_INVOKABLE QString validateDomain(const QString& domain);
  Q_INVOKABLE QString validateLogin(const QString& login);
  Q_INVOKABLE QString validateUsername(const QString& username);
  bool beValidUserUri(const QString& user) const;
  bool beValidDomainUri(const QString& domain, const QString& user) const;

 public slots:
  void setDomain(const QString& domain);
  void setLogin(const QString& login);
  void setUserName(const QString& userName);
  void setPassword(const QString& password);
  void setTransportKey(const QString& transport_key);
  void setCallActionOnBusy(TolvaneCommon::Ui::CallActionOnBusyAbonent call_action_on_busy);
  // A list object's report: true marks the object modified; false recomputes the flag from the
  // whole copy, so another unsaved edit stays visible.
  void setModifiedSlot(bool modified);

  void resetDomain();
  void resetLogin();
  void resetUserName();
  // Drops a typed password.
  void resetPassword();
  void resetTransportKey();
  void resetSipStatus();
  void resetCallActionOnBusy();
  void resetAssistNumbers();
  void resetAssistAbonentIds();
  void resetSipProxies();

 signals:
  void domainChanged();
  void loginChanged();
  void userNameChanged();
  void passwordChanged();
  void transportKeyChanged();
  void sipStatusChanged();
  void callActionOnBusyChanged();

 private:
  using Signal = void (AbonentSipProxySpecificObject::*)();
  AbonentSipProxySpecific& Sip();
  const AbonentSipProxySpecific& Sip() const;
  // The entry's SIP part; an empty one when it has none.
  const AbonentSipProxySpecific& StoredSip() const;
  template <class T>
  void Set(T AbonentSipProxySpecific::*member, const T& value, Signal signal);
  template <class T>
  void Reset(T AbonentSipProxySpecific::*member, Signal signal);
  QString ValidateUser(const QString& user);
  QString Rejected(const char* message);

  // Made last, destroyed first, in the reverse order of creation.
  std::unique_ptr<SipNumbersObject> m_sipNumbers;
  std::unique_ptr<SipProxyStringsObject> m_assistAbonentIds;
  std::unique_ptr<SipProxyStringsObject> m_sipProxies;
};

}  // namespace TolVoder::Ui
