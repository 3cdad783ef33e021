// The object behind the dialog that adds one id to a field of an automation state machine: the
// capabilities of the field's kind, the parameters of the chosen one, the values offered for each
// parameter (devices, abonents, automation ids, connection states, fixed lists), and the id built
// from the choices with whether it may be added. Every list is read anew from the data manager's
// current lists. One object per opening of the dialog, owned by the QML engine. QML reads the
// lists with texts through `translated`, as those of EnumConvert. GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "ui/data/UiMiscRecords.h"
#include "uicommon/LanguageWatch.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

class DeviceEntry;
class IAutomationStateMachineEditDataSource;

class StateMachineEditObject : public QObject, private TolvaneCommon::Ui::ILanguageFollower {
  Q_OBJECT
  Q_PROPERTY(bool canCreateId READ canCreateId NOTIFY canCreateIdChanged)
  Q_PROPERTY(TolVoder::Ui::StateMachineEditObject* translated READ translated NOTIFY languageChanged)

 public:
  using Field = TolvaneCommon::Ui::StateMachineField;
  using Param = TolvaneCommon::Ui::AutomationParameterType;

  // `machine` belongs to `owner` (the machine's editable object); once the owner is gone the
  // target list reads empty.
  StateMachineEditObject(Field field, const QString& stateMachineId, const QString& propertyName,
                         IAutomationStateMachineEditDataSource& source, const AutomationStateMachine& machine,
                         const QList<QString>& includedDeviceIds, QObject* owner = nullptr);
  ~StateMachineEditObject() override;

  bool canCreateId() const { return m_canCreateId; }
  StateMachineEditObject* translated() { return this; }

  Q_INVOKABLE QVariantList getAllFieldTypes(int field) const;
  Q_INVOKABLE QVariantList getAllParametersById(int field, const QString& id) const;
  Q_INVOKABLE QVariantList getAllParameterValues(int field, int param, const QString& event_id) const;
  Q_INVOKABLE QString createStateMachineId(const QString& id, TolvaneCommon::Ui::StateMachineField field_type,
                                           const QVariant& obj);
  Q_INVOKABLE void checkCanCreateIdWithParameterValue(TolvaneCommon::Ui::AutomationParameterType parameter_type,
                                                      const QString& value);

  // The choice lists, as texts.
  QStringList GetAllDeviceIds(Field field, const QString& capabilityId) const;
  QStringList GetAllDeviceIds() const;
  QStringList GetAllGpioDeviceIds() const;
  QStringList GetAllHeadsetDeviceIds() const;
  QStringList GetAllSipDeviceIds() const;
  QStringList GetAllAbonentIds(Field field, const QString& capabilityId) const;
  QStringList GetAllAbonentIdsByDeviceId(const QString& deviceId) const;
  QStringList GetAllAbonentIdsByAutomationId(const QString& automationId) const;
  QStringList GetAllAutomationIds() const;
  QVariantList GetAllConnectionStates(Field field, const QString& capabilityId) const;
  QVariantList GetAllConnectionStatesByAbonentId(const QString& automationId, const QString& abonentId,
                                                 Field field) const;
  static QStringList GetAllSipStatuses();
  static QStringList GetAllServerRoles() { return {QStringLiteral("A"), QStringLiteral("B")}; }
  static QStringList GetAllOnOff() { return {QStringLiteral("Off"), QStringLiteral("On")}; }
  static QStringList GetAllSwitchOperations() {
    return {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Toggle")};
  }
  static QStringList GetAllDirections() { return {QStringLiteral("In"), QStringLiteral("Out")}; }
  QStringList GetGpioAmount(const QString& capabilityId) const;
  DeviceEntry* GetDeviceById(const QString& deviceId) const;
  static QString CreateIdDisplayString(const DeviceEntry& device);
  static QString CreateIdDisplayString(const QString& title, const QString& id);
  static QString ParseIdDisplayString(const QString& text);
  bool CheckId(const QString& id) const;

  const QString& paramDeviceId() const { return m_paramDeviceId; }
  const QString& paramAbonentId() const { return m_paramAbonentId; }
  const QString& paramAutomationId() const { return m_paramAutomationId; }

 signals:
  void paramDeviceIdChanged();
  void paramAutomationIdChanged();
  void paramAbonentIdChanged();
  void canCreateIdChanged();
  void languageChanged();

 private:
  void OnLanguageChanged() override { emit languageChanged(); }
  // The capability list of the field kind; null for another kind.
  const std::vector<AutomationCapability>* Capabilities(int field) const;
  const AutomationCapability* Capability(int field, const QString& id) const;
  static QVariantList GetAllTypesInternal(const std::vector<AutomationCapability>& list);
  static QVariantList GetAllParametersByIdInternal(const std::vector<AutomationCapability>& list, const QString& id);
  // One parameter's part of the id; `hasValue` false leaves a placeholder (with separator).
  static QString ReadParameter(const QVariantMap& values, Param param, bool withSeparator, bool* hasValue);

  const Field m_field;
  const QString m_stateMachineId;
  const QString m_propertyName;
  IAutomationStateMachineEditDataSource& m_source;
  const AutomationStateMachine& m_machine;
  const QPointer<QObject> m_owner;
  const bool m_hasOwner;
  const QList<QString> m_includedDeviceIds;
  bool m_canCreateId = false;
  QString m_paramDeviceId;
  QString m_paramAbonentId;
  QString m_paramAutomationId;
};

// Lets the machines' editable objects make this editor (they sit below this library).
void RegisterStateMachineEditObjectFactory();

}  // namespace TolVoder::Ui
