// The editable QML object of one connection member (an abonent as it takes part in a connection):
// a private copy of the membership (role and slot layout, and the intercom state on the key)
// with the modified flag against the entry, the connection-state rule on operation-mode changes,
// reloads after notifications, and the operations that send one member field at once without
// touching the copy. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QVariantList>
#include <functional>

#include "ui/data/IUiDataEditor.h"
#include "ui/data/TolBaseObject.h"
#include "ui/data/UiConnectionRecords.h"

namespace TolVoder::Ui {

// Forward declarations are enough here because these types appear only as pointers or references.
// The generated meta-object code needs the full types behind the pointers that the invokable
// methods return, and the Q_MOC_INCLUDE lines in the class bring them in there without adding
// includes to this header. IcomAbonentEntry has no such line because no property, signal, slot or
// invokable method names it.
class IcomAbonentEntry;
class IcomConnectionObject;
class AbonentObject;
class DeviceObject;
class SlotObject;

// An edit can take three ways. A plain setter changes the copy and then has the modified flag
// checked, a doSet method changes the copy and leaves the flag to its caller, and a setApply
// method sends one value to the server and leaves the copy alone. A new editable field has to be
// fitted into each way that should support it, and into its getter, its changed signal and its
// reset.
class IcomAbonentObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("IcomAbonentObject is made by its member entry.")
  Q_MOC_INCLUDE("ui/data/IcomConnectionObject.h")
  Q_MOC_INCLUDE("ui/data/AbonentObject.h")
  Q_MOC_INCLUDE("ui/data/DeviceObject.h")
  Q_MOC_INCLUDE("ui/data/SlotObjects.h")
  Q_PROPERTY(qulonglong parentIcomConnectionEntryPtr READ parentIcomConnectionEntryPtr CONSTANT)
  Q_PROPERTY(QString connectionId READ connectionId CONSTANT)
  Q_PROPERTY(QString abonentId READ abonentId CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::AbonentType abonentType READ abonentType CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomConnectionType connectionType READ connectionType CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomConnectionSubtype connectionSubtype READ connectionSubtype CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomConnectionState connectionState READ connectionState WRITE setConnectionState
                 NOTIFY connectionStateChanged)
  Q_PROPERTY(float inGain READ inGain WRITE setInGain NOTIFY inGainChanged)
  Q_PROPERTY(float outGain READ outGain WRITE setOutGain NOTIFY outGainChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomOperationMode operationMode READ operationMode WRITE setOperationMode NOTIFY
                 operationModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomRole role READ role WRITE setRole NOTIFY roleChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomTapMode tapMode READ tapMode WRITE setTapMode NOTIFY tapModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomVoxMode voxMode READ voxMode WRITE setVoxMode NOTIFY voxModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomSpeakControlMode speakControlMode READ speakControlMode WRITE
                 setSpeakControlMode NOTIFY speakControlModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomStateControlMode stateControlMode READ stateControlMode WRITE
                 setStateControlMode NOTIFY stateControlModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::EFreeChannelSlotType freeChannelSlotType READ freeChannelSlotType WRITE
                 setFreeChannelSlotType NOTIFY freeChannelSlotTypeChanged)
  Q_PROPERTY(bool missedCallIndicationEnabled READ missedCallIndicationEnabled WRITE setMissedCallIndicationEnabled
                 NOTIFY missedCallIndicationEnabledChanged)
  Q_PROPERTY(bool incomingCallIndicationEnabled READ incomingCallIndicationEnabled WRITE
                 setIncomingCallIndicationEnabled NOTIFY incomingCallIndicationEnabledChanged)
  Q_PROPERTY(bool activeConnectionIndicationEnabled READ activeConnectionIndicationEnabled WRITE
                 setActiveConnectionIndicationEnabled NOTIFY activeConnectionIndicationEnabledChanged)
  Q_PROPERTY(bool partnerSignalDependentStateIndication READ partnerSignalDependentStateIndication WRITE
                 setPartnerSignalDependentStateIndication NOTIFY partnerSignalDependentStateIndicationChanged)
  Q_PROPERTY(QList<TolvaneCommon::Ui::IntercomConnectionState> allowedConnectionStates READ allowedConnectionStates
                 NOTIFY allowedConnectionStatesChanged)
  Q_PROPERTY(QList<TolvaneCommon::Ui::IntercomOperationMode> allowedOperationModes READ allowedOperationModes NOTIFY
                 allowedOperationModesChanged)
  Q_PROPERTY(
      QList<TolvaneCommon::Ui::IntercomVoxMode> allowedVoxModes READ allowedVoxModes NOTIFY allowedVoxModesChanged)
  Q_PROPERTY(QVariantList leftMenuValues READ leftMenuValues WRITE setLeftMenuValues NOTIFY leftMenuValuesChanged)
  Q_PROPERTY(QVariantList rightMenuValues READ rightMenuValues WRITE setRightMenuValues NOTIFY rightMenuValuesChanged)
  Q_PROPERTY(QString slotName READ slotName WRITE setSlotName NOTIFY slotNameChanged)
  Q_PROPERTY(bool canChangeSpeakControlMode READ canChangeSpeakControlMode NOTIFY canChangeSpeakControlModeChanged)
  Q_PROPERTY(bool canChangeStateControlMode READ canChangeStateControlMode NOTIFY canChangeStateControlModeChanged)

 public:
  IcomAbonentObject(IUiDataEditor& editor, const IcomAbonentEntry& entry);
  ~IcomAbonentObject() override;

  QString getTitle() const override;
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::IcomAbonent; }
  int applyChanges(bool reset_on_failure) override;
  void resetChanges() override;

  // Both accessors return references to the live working copy, not to what the server holds. They
  // show edits that have not been applied yet, and a reference kept by the caller follows later
  // edits, so copy the value when a snapshot is needed.
  const IntercomAbonentConfig& config() const { return m_config; }
  const SlotIntercomInfo& state() const { return m_state; }
  // The edited fields that differ from the entry, into this member's record of a connection
  // change; nothing without an intercom state. True when anything was written.
  bool applyChangesTo(RestApi::TolIntercomConnection::AbonentInfo& member) const;

  // The properties for the identifiers and types are declared CONSTANT, so a QML binding reads
  // them without listening for a change. Their results must stay the same for as long as the
  // object is in use by QML.
  qulonglong parentIcomConnectionEntryPtr() const;
  QString connectionId() const;
  QString abonentId() const;
  TolvaneCommon::Ui::AbonentType abonentType() const;
  TolvaneCommon::Ui::IntercomConnectionType connectionType() const { return m_connectionType; }
  TolvaneCommon::Ui::DeviceType deviceType() const;
  TolvaneCommon::Ui::IntercomConnectionSubtype connectionSubtype() const;
  TolvaneCommon::Ui::IntercomConnectionState connectionState() const { return m_state.connectionState; }
  float inGain() const { return m_state.inGain; }
  float outGain() const { return m_state.outGain; }
  TolvaneCommon::Ui::IntercomOperationMode operationMode() const { return m_state.operationMode; }
  // The role comes from m_config, as does the free channel slot type, while the other editable
  // values come from m_state or m_menus. Code that compares, copies or reloads the member has to
  // cover all of these places.
  TolvaneCommon::Ui::IntercomRole role() const { return m_config.role; }
  TolvaneCommon::Ui::IntercomTapMode tapMode() const { return m_state.tapMode; }
  TolvaneCommon::Ui::IntercomVoxMode voxMode() const { return m_state.voxMode; }
  TolvaneCommon::Ui::IntercomSpeakControlMode speakControlMode() const { return m_state.speakControlMode; }
  TolvaneCommon::Ui::IntercomStateControlMode stateControlMode() const { return m_state.stateControlMode; }
  // There is no field of its own for this value; it is asked of the slot layout on each call.
  // Replacing the layout in m_config can therefore change the result, and QML learns of that only
  // through freeChannelSlotTypeChanged.
  TolvaneCommon::Ui::EFreeChannelSlotType freeChannelSlotType() const {
    return m_config.slotLayout.getFreeChannelSlotType();
  }
  bool missedCallIndicationEnabled() const { return m_state.missedCallIndicationEnabled; }
  bool incomingCallIndicationEnabled() const { return m_state.incomingCallIndicationEnabled; }
  bool activeConnectionIndicationEnabled() const { return m_state.activeConnectionIndicationEnabled; }
  bool partnerSignalDependentStateIndication() const { return m_state.partnerSignalDependentStateIndication; }
  QList<TolvaneCommon::Ui::IntercomConnectionState> allowedConnectionStates() const { return m_allowedStates; }
  QString slotName() const { return m_state.slotName; }
  QList<TolvaneCommon::Ui::IntercomOperationMode> allowedOperationModes() const { return m_allowedOperationModes; }
  QList<TolvaneCommon::Ui::IntercomVoxMode> allowedVoxModes() const { return m_allowedVoxModes; }
  QVariantList leftMenuValues() const { return m_menus[0]; }
  QVariantList rightMenuValues() const { return m_menus[1]; }
  // Neither this answer nor the next is kept in a field of this class. Code that changes what they
  // depend on has to emit the matching changed signal, or QML bindings keep showing the old
  // answer.
  bool canChangeSpeakControlMode() const;
  bool canChangeStateControlMode() const;

  // The data manager's calls when the server changed the audio I/O mode of this member's
  // abonent, respectively of its partner's.
  void onSelfAudioIoModeChanged();
  void onPartnerAudioIoModeChanged();
  // As the menu setters without touching the modified flag; true when the side's set changed.
  bool doSetLeftMenuValues(const QVariantList& values) { return doSetMenuValues(values, 0); }
  // A caller that sets both menus through the doSet methods can run checkModified once afterwards.
  // With the two property setters, two changed menus on a valid object mean two runs.
  bool doSetRightMenuValues(const QVariantList& values) { return doSetMenuValues(values, 1); }

  // QML takes ownership of a QObject returned by an invokable method when the object has no parent
  // and no ownership was set for it. The objects handed out by these getters therefore need one or
  // the other, or the JavaScript garbage collector may delete them while C++ still uses them.
  Q_INVOKABLE IcomConnectionObject* getIcomConnectionObject() const;
  // The same object under a second name. QML looks up invokable methods by name at run time, so
  // removing either name would show up as an error in the QML that calls it and not in the C++
  // build.
  Q_INVOKABLE IcomConnectionObject* getParentConnectionObject() const { return getIcomConnectionObject(); }
  Q_INVOKABLE IcomAbonentObject* getPartnerIcomAbonentObject() const;
  // Whether the console may take this member out of its connection.
  Q_INVOKABLE bool canBeDisconnected() const;
  // The objects of the slot the member is on (its first), of its abonent and of that abonent's
  // device; null while invalid or not linked to an abonent.
  Q_INVOKABLE TolVoder::Ui::SlotObject* getSelfSlotObject() const;
  Q_INVOKABLE TolVoder::Ui::AbonentObject* getSelfAbonentObject() const;
  Q_INVOKABLE TolVoder::Ui::DeviceObject* getSelfDeviceObject() const;
  // The setApply methods return a result code because the value goes out at once, through
  // SendMember, which gives -1 unless the object is valid. Other edits waiting in the copy are not
  // sent along, and the property keeps its value until the entry's new data is loaded.
  Q_INVOKABLE int setApplyConnectionState(TolvaneCommon::Ui::IntercomConnectionState state);
  Q_INVOKABLE int setApplyOperationMode(TolvaneCommon::Ui::IntercomOperationMode op_mode);
  Q_INVOKABLE int setApplyRole(TolvaneCommon::Ui::IntercomRole role);
  Q_INVOKABLE int setApplyTapMode(TolvaneCommon::Ui::IntercomTapMode tap_mode);
  Q_INVOKABLE int setApplyVoxMode(TolvaneCommon::Ui::IntercomVoxMode vox_mode);
  Q_INVOKABLE int setApplySpeakControlMode(TolvaneCommon::Ui::IntercomSpeakControlMode speak_mode);
  Q_INVOKABLE int setApplyStateControlMode(TolvaneCommon::Ui::IntercomStateControlMode state_control_mode);
  Q_INVOKABLE int setApplyFreeChannelSlotType(TolvaneCommon::Ui::EFreeChannelSlotType type);
  Q_INVOKABLE int setApplyMissedCallIndicationEnabled(bool enabled);
  Q_INVOKABLE int setApplyIncomingCallIndicationEnabled(bool enabled);
  Q_INVOKABLE int setApplyActiveConnectionIndicationEnabled(bool enabled);
  Q_INVOKABLE int setApplyPartnerSignalDependentStateIndication(bool enabled);

  // As setOperationMode without checkModified; `skipStateRule` keeps the connection state as it
  // is. True when the mode changed.
  bool doSetOperationMode(TolvaneCommon::Ui::IntercomOperationMode mode, bool skipStateRule);

 public slots:
  void setConnectionState(TolvaneCommon::Ui::IntercomConnectionState state);
  void setInGain(float in_gain);
  void setOutGain(float out_gain);
  // A mode change can also move the connection state through the state rule. To end up with a
  // particular state, set the mode first and the state second; in the other order the rule may
  // replace the state just chosen. doSetOperationMode with skipStateRule set is the way to change
  // the mode alone.
  void setOperationMode(TolvaneCommon::Ui::IntercomOperationMode op_mode);
  void setRole(TolvaneCommon::Ui::IntercomRole role);
  void setTapMode(TolvaneCommon::Ui::IntercomTapMode mode);
  void setVoxMode(TolvaneCommon::Ui::IntercomVoxMode mode);
  void setSpeakControlMode(TolvaneCommon::Ui::IntercomSpeakControlMode mode);
  void setStateControlMode(TolvaneCommon::Ui::IntercomStateControlMode mode);
  void setFreeChannelSlotType(TolvaneCommon::Ui::EFreeChannelSlotType type);
  void setMissedCallIndicationEnabled(bool enabled);
  void setIncomingCallIndicationEnabled(bool enabled);
  void setActiveConnectionIndicationEnabled(bool enabled);
  void setPartnerSignalDependentStateIndication(bool enabled);
  void setSlotName(const QString& slot_name);
  // The argument is evaluated first, so the menu is stored before Checked looks at anything. On an
  // invalid object the copy can still change, and only the check of the modified flag is left out.
  void setLeftMenuValues(const QVariantList& values) { Checked(doSetLeftMenuValues(values)); }
  void setRightMenuValues(const QVariantList& values) { Checked(doSetRightMenuValues(values)); }

  // None of the Q_PROPERTY declarations names a RESET function, so assigning undefined in QML does
  // not reach these slots. They have to be called or connected by name.
  void resetConnectionState();
  void resetInGain();
  void resetOutGain();
  void resetOperationMode();
  void resetRole();
  void resetTapMode();
  void resetVoxMode();
  void resetSpeakControlMode();
  void resetStateControlMode();
  void resetFreeChannelSlotType();
  void resetMissedCallIndicationEnabled();
  void resetIncomingCallIndicationEnabled();
  void resetActiveConnectionIndicationEnabled();
  void resetPartnerSignalDependentStateIndication();
  void resetSlotName();
  // The getters for the allowed values return stored lists and compute nothing. After a change in
  // whatever decides the choices, the matching rebuild has to run before QML can see the new list.
  void rebuildAllowedConnectionStates();
  void rebuildAllowedOperationModes();
  void rebuildAllowedVoxModes();
  void rebuildLeftMenuValues() { rebuildMenuValues(0); }
  void rebuildRightMenuValues() { rebuildMenuValues(1); }
  // Both menus, the left first, from the abilities the server holds.
  void resetSpecialAbilities();
  // Callers of the doSet methods run this themselves once their changes are complete. A newly
  // added editable field has to be compared here and also written in applyChangesTo; missing the
  // first hides the edit from the flag, and missing the second keeps it from being sent.
  void checkModified();

 signals:
  // No property uses this signal as its NOTIFY, so it does not refresh a binding by itself.
  // Whoever needs it has to connect to it explicitly.
  void connectionsChanged();
  // From here on each signal is the NOTIFY of one property. They take no arguments, which is what
  // lets their addresses fit the Signal alias and be passed to Store and StoreKnown.
  void connectionStateChanged();
  void inGainChanged();
  void outGainChanged();
  void operationModeChanged();
  void roleChanged();
  void tapModeChanged();
  void voxModeChanged();
  void speakControlModeChanged();
  void stateControlModeChanged();
  void freeChannelSlotTypeChanged();
  void missedCallIndicationEnabledChanged();
  void incomingCallIndicationEnabledChanged();
  void activeConnectionIndicationEnabledChanged();
  void partnerSignalDependentStateIndicationChanged();
  void allowedConnectionStatesChanged();
  void allowedOperationModesChanged();
  void allowedVoxModesChanged();
  void leftMenuValuesChanged();
  void rightMenuValuesChanged();
  void slotNameChanged();
  void canChangeSpeakControlModeChanged();
  void canChangeStateControlModeChanged();

 private:
  using Signal = void (IcomAbonentObject::*)();
  using MemberEdit = std::function<void(RestApi::TolIntercomConnection::AbonentInfo&)>;
  // One template serves fields of different types by taking the field and its changed signal as
  // parameters, and its result is the kind of flag Checked expects. The body is not in this
  // header, so a source file that uses it with a new type needs the definition in view.
  template <class T>
  bool Store(T& field, const T& value, Signal signal);
  // Refuses an enumeration value outside `map`.
  template <class T, class Map>
  bool StoreKnown(T& field, const T& value, Signal signal, const Map& map);
  // This asks for a comparison and does not simply mark the object as modified. If the left menu
  // goes from A to B and back to A, both calls report a change and both run checkModified, the
  // second time with A in the copy again.
  void Checked(bool changed) {
    // An unchanged value needs no new comparison, and an invalid object is not compared at all, so
    // its flag stays as it was.
    if (changed && valid()) checkModified();
  }
  // The entry's intercom state while valid and the entry has one.
  const SlotIntercomInfo* EntryState() const;
  // -1 unless valid; otherwise the one member field `edit` writes goes to the server.
  int SendMember(const MemberEdit& edit) const;

  // The side is used as the index into m_menus, which has two elements, so only 0 and 1 may be
  // passed. The public wrappers fix the number, which keeps it out of the hands of QML.
  void rebuildMenuValues(int side);
  bool doSetMenuValues(const QVariantList& values, int side);
  // Left and right have separate NOTIFY signals, so the side number has to be turned back into the
  // right one: 0 stands for leftMenuValuesChanged and 1 for rightMenuValuesChanged.
  void EmitMenuChanged(int side);

  // The entry is neither owned nor copied, so it has to outlive every access made through this
  // reference. It is const, which means edits cannot be written into it from here.
  const IcomAbonentEntry& m_entry;
  IntercomAbonentConfig m_config;
  // The entry may have no intercom state, in which case EntryState gives null, yet the getters
  // still return what this copy holds. A value read from it is therefore no proof that the member
  // has a state on a key.
  SlotIntercomInfo m_state;
  // This backs a CONSTANT property, so it has to be set before QML first reads it and left
  // unchanged afterwards.
  TolvaneCommon::Ui::IntercomConnectionType m_connectionType;
  QList<TolvaneCommon::Ui::IntercomConnectionState> m_allowedStates;
  QList<TolvaneCommon::Ui::IntercomOperationMode> m_allowedOperationModes;
  QList<TolvaneCommon::Ui::IntercomVoxMode> m_allowedVoxModes;
  QVariantList m_menus[2];  // side 0 (left) and side 1 (right)
};

}  // namespace TolVoder::Ui
