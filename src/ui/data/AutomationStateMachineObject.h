// The editable QML object of one automation state machine: a private copy of what the operator
// edits (enabled flag, name, type, texts and identifier lists), modified while it differs from
// the entry, applied through the editor's state-machine change with only the differing fields,
// and reloaded field by field after notifications; the live server state (activated, errors,
// trigger counter) is read from the entry. Switching the machine on or off and resetting its
// counter go to the server at once. With no entry it stands for a machine still to be made. GUI
// thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "ui/data/TolBaseObject.h"
#include "ui/data/UiMiscRecords.h"
#include "uicommon/UiEnums.h"

namespace RestApi {
class AutomationStateMachine;
}

namespace TolVoder::Ui {

class AutomationStateMachineEntry;
class IAutomationStateMachineEditDataSource;

// The editable fields, in the order they are reset: property, its capitalised name (setter,
// reset and doSet take it), the copy's field, the type, the REST field.
#define IC_SM_FIELDS(X) \
  X(enabled, Enabled, enabled, bool, Enabled) \
  X(userName, UserName, userName, QString, UserName) \
  X(automatonType, AutomatonType, automatonType, TolvaneCommon::Ui::AutomatonType, Type) \
  X(startActionsEnabled, StartActionsEnabled, startActionsEnabled, bool, StartActionsEnabled) \
  X(comment, Comment, comment, QString, Comment) \
  X(startConditionOn, StartConditionOn, startConditionOn, QString, StartConditionOn) \
  X(conditionOn, ConditionOn, conditionOn, QString, ConditionOn) \
  X(conditionOff, ConditionOff, conditionOff, QString, ConditionOff) \
  X(eventsOnId, EventsOnId, eventsOnId, QStringList, EventsOnId) \
  X(eventsOffId, EventsOffId, eventsOffId, QStringList, EventsOffId) \
  X(actionsOn, ActionsOn, actionsOnId, QStringList, ActionsOnId) \
  X(actionsOff, ActionsOff, actionsOffId, QStringList, ActionsOffId)

class AutomationStateMachineObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AutomationStateMachineObject is made by its state machine entry.")
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(bool activated READ activated NOTIFY activatedChanged)
  Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
  Q_PROPERTY(TolvaneCommon::Ui::AutomatonType automatonType READ automatonType WRITE setAutomatonType NOTIFY
                 automatonTypeChanged)
  Q_PROPERTY(
      bool startActionsEnabled READ startActionsEnabled WRITE setStartActionsEnabled NOTIFY startActionsEnabledChanged)
  Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
  Q_PROPERTY(QString startConditionOn READ startConditionOn WRITE setStartConditionOn NOTIFY startConditionOnChanged)
  Q_PROPERTY(QString conditionOn READ conditionOn WRITE setConditionOn NOTIFY conditionOnChanged)
  Q_PROPERTY(QString conditionOff READ conditionOff WRITE setConditionOff NOTIFY conditionOffChanged)
  Q_PROPERTY(QStringList eventsOnId READ eventsOnId WRITE setEventsOnId NOTIFY eventsOnIdChanged)
  Q_PROPERTY(QStringList eventsOffId READ eventsOffId WRITE setEventsOffId NOTIFY eventsOffIdChanged)
  Q_PROPERTY(QStringList actionsOn READ actionsOn WRITE setActionsOn NOTIFY actionsOnChanged)
  Q_PROPERTY(QStringList actionsOff READ actionsOff WRITE setActionsOff NOTIFY actionsOffChanged)
  Q_PROPERTY(QString errorStr READ errorStr NOTIFY errorStrChanged)
  Q_PROPERTY(QString validationErrorStr READ validationErrorStr NOTIFY validationErrorStrChanged)
  Q_PROPERTY(uint triggerCounter READ triggerCounter NOTIFY triggerCounterChanged)

 public:
  // A null entry gives an empty object for a new machine.
  AutomationStateMachineObject(IUiDataEditor& editor, IAutomationStateMachineEditDataSource& source,
                               const AutomationStateMachineEntry* entry);

  QString getTitle() const override { return m_copy.userName; }
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::AutomationStateMachine; }
  int applyChanges(bool reset_on_failure) override;
  void resetChanges() override;

  const AutomationStateMachine& copy() const { return m_copy; }
  IAutomationStateMachineEditDataSource& source() const { return m_source; }

#define IC_SM_DECLARE(prop, Prop, field, Type, rest) \
  Type prop() const { return m_copy.field; } \
  bool doSet##Prop(const Type& value);
  IC_SM_FIELDS(IC_SM_DECLARE)
#undef IC_SM_DECLARE

  // Read from the entry; false, empty or 0 while invalid or without one.
  bool activated() const;
  QString errorStr() const;
  QString validationErrorStr() const;
  uint triggerCounter() const;

  // Every field whose copy differs from the entry (all of them without an entry); true when any
  // was written. The variable sets, error texts and counter are never written.
  bool applyChangesTo(RestApi::AutomationStateMachine& machine) const;

  // The field editor's maker: the editor lives above this library and registers itself.
  using EditObjectFactory = std::function<QObject*(
      TolvaneCommon::Ui::StateMachineField field, const QString& stateMachineId, const QString& propertyName,
      IAutomationStateMachineEditDataSource& source, const AutomationStateMachine& machine,
      const QList<QString>& includedDeviceIds, QObject* owner)>;
  static void SetEditObjectFactory(EditObjectFactory factory);
  // A new field editor over this object's copy, owned by the QML engine; null without a maker.
  Q_INVOKABLE QObject* createEditObject(int field, const QString& property_name,
                                        const QList<QString>& included_device_ids);

  // Sent at once; the copy and `modified` stay as they are. -1 when nothing was sent.
  Q_INVOKABLE int setActivated(bool activated);
  Q_INVOKABLE int resetTriggerCounter();

 public slots:
  void setEnabled(const bool& value);
  void setUserName(const QString& value);
  void setAutomatonType(const TolvaneCommon::Ui::AutomatonType& value);
  void setStartActionsEnabled(const bool& value);
  void setComment(const QString& value);
  void setStartConditionOn(const QString& value);
  void setConditionOn(const QString& value);
  void setConditionOff(const QString& value);
  void setEventsOnId(const QStringList& value);
  void setEventsOffId(const QStringList& value);
  void setActionsOn(const QStringList& value);
  void setActionsOff(const QStringList& value);
  void resetEnabled();
  void resetUserName();
  void resetAutomatonType();
  void resetStartActionsEnabled();
  void resetComment();
  void resetStartConditionOn();
  void resetConditionOn();
  void resetConditionOff();
  void resetEventsOnId();
  void resetEventsOffId();
  void resetActionsOn();
  void resetActionsOff();
  void checkModified();

 signals:
  void enabledChanged();
  void activatedChanged();
  void userNameChanged();
  void automatonTypeChanged();
  void startActionsEnabledChanged();
  void commentChanged();
  void startConditionOnChanged();
  void conditionOnChanged();
  void conditionOffChanged();
  void eventsOnIdChanged();
  void eventsOffIdChanged();
  void actionsOnChanged();
  void actionsOffChanged();
  void errorStrChanged();
  void validationErrorStrChanged();
  void triggerCounterChanged();

 private:
  using Signal = void (AutomationStateMachineObject::*)();
  // The entry while valid, else null.
  const AutomationStateMachineEntry* Entry() const;
  void AfterReset(Signal changed);

  IAutomationStateMachineEditDataSource& m_source;
  const AutomationStateMachineEntry* const m_entry;
  AutomationStateMachine m_copy;
};

}  // namespace TolVoder::Ui
