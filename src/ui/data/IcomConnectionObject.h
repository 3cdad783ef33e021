// The editable QML object of one intercom connection (a partner connection or a group): a private
// copy of the connection's settings with the modified flag against the entry's record, reloads of
// single values after notifications, the apply through the editor, and the two flags (blocked,
// auto-mute) sent at once without touching the copy. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QSet>
#include <QStringListModel>
#include <memory>

#include "ui/data/IUiDataEditor.h"
#include "ui/data/TolBaseObject.h"
#include "ui/data/UiConnectionRecords.h"
#include "ui/data/UiSipObjects.h"

namespace TolVoder::Ui {

// Held only by reference here, so the full type is needed just in the source file.
class IcomConnectionEntry;
// Named only as a pointer in this header. The generated meta-object code needs the full type for
// the invokable that returns a list of these, which is what Q_MOC_INCLUDE in the class provides.
class IcomAbonentObject;

// Two states stand side by side: the entry, which holds the stored settings, and m_copy, which
// holds what the user sees and edits. Properties with a NOTIFY signal read the copy. The CONSTANT
// ones read the entry, except for the two list objects, which are owned here and keep their
// address for life. A new editable setting needs a property, getter, setter, signal and reset, and
// a call of that reset in resetChanges.
class IcomConnectionObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("IcomConnectionObject is made by its connection entry.")
  Q_MOC_INCLUDE("ui/data/IcomAbonentObject.h")
  Q_PROPERTY(bool isServiceConnection READ isServiceConnection CONSTANT)
  Q_PROPERTY(QString userCreated READ userCreated CONSTANT)
  Q_PROPERTY(QString dateCreated READ dateCreated CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomConnectionType connectionType READ connectionType CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomCommutationType commutationType READ commutationType CONSTANT)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
  Q_PROPERTY(bool blocked READ blocked WRITE setBlocked NOTIFY blockedChanged)
  Q_PROPERTY(bool autoMuteEnabled READ autoMuteEnabled WRITE setAutoMuteEnabled NOTIFY autoMuteEnabledChanged)
  Q_PROPERTY(QString automationId READ automationId WRITE setAutomationId NOTIFY automationIdChanged)
  Q_PROPERTY(TolvaneCommon::Ui::SourceTransmissionMode sourceTransmissionMode READ sourceTransmissionMode WRITE
                 setSourceTransmissionMode NOTIFY sourceTransmissionModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomOperationMode igsDefaultMode READ igsDefaultMode WRITE setIgsDefaultMode NOTIFY
                 igsDefaultModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::TelHybridConferenceMode telHybridConferenceMode READ telHybridConferenceMode WRITE
                 setTelHybridConferenceMode NOTIFY telHybridConferenceModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::TelephoneHybridCallAutoHangup telHybridCallAutoHangup READ telHybridCallAutoHangup WRITE
                 setTelHybridCallAutoHangup NOTIFY telHybridCallAutoHangupChanged)
  Q_PROPERTY(TolvaneCommon::Ui::TelephoneHybridAirSwitchMode telHybridAirSwitchMode READ telHybridAirSwitchMode WRITE
                 setTelHybridAirSwitchMode NOTIFY telHybridAirSwitchModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomConnectionSubtype subtype READ subtype CONSTANT)
  Q_PROPERTY(bool isDynamic READ isDynamic CONSTANT)
  Q_PROPERTY(QString dynamicConnectionCreatorAbonentId READ dynamicConnectionCreatorAbonentId CONSTANT)
  Q_PROPERTY(bool isIfbDestination READ isIfbDestination WRITE setIsIfbDestination NOTIFY isIfbDestinationChanged)
  Q_PROPERTY(bool enableMasterRoleMute READ enableMasterRoleMute WRITE setEnableMasterRoleMute NOTIFY
                 enableMasterRoleMuteChanged)
  Q_PROPERTY(int masterRoleMuteValueDb READ masterRoleMuteValueDb WRITE setMasterRoleMuteValueDb NOTIFY
                 masterRoleMuteValueDbChanged)
  Q_PROPERTY(bool enableReplicationMasterRoleMute READ enableReplicationMasterRoleMute WRITE
                 setEnableReplicationMasterRoleMute NOTIFY enableReplicationMasterRoleMuteChanged)
  Q_PROPERTY(int replicationMasterRoleMuteValueDb READ replicationMasterRoleMuteValueDb WRITE
                 setReplicationMasterRoleMuteValueDb NOTIFY replicationMasterRoleMuteValueDbChanged)
  Q_PROPERTY(bool enableProgramRoleMute READ enableProgramRoleMute WRITE setEnableProgramRoleMute NOTIFY
                 enableProgramRoleMuteChanged)
  Q_PROPERTY(int programRoleMuteValueDb READ programRoleMuteValueDb WRITE setProgramRoleMuteValueDb NOTIFY
                 programRoleMuteValueDbChanged)
  Q_PROPERTY(bool enableIgsRoleMute READ enableIgsRoleMute WRITE setEnableIgsRoleMute NOTIFY enableIgsRoleMuteChanged)
  Q_PROPERTY(
      int igsRoleMuteValueDb READ igsRoleMuteValueDb WRITE setIgsRoleMuteValueDb NOTIFY igsRoleMuteValueDbChanged)
  Q_PROPERTY(bool enableIgoRoleMute READ enableIgoRoleMute WRITE setEnableIgoRoleMute NOTIFY enableIgoRoleMuteChanged)
  Q_PROPERTY(
      int igoRoleMuteValueDb READ igoRoleMuteValueDb WRITE setIgoRoleMuteValueDb NOTIFY igoRoleMuteValueDbChanged)
  Q_PROPERTY(bool enableIgeRoleMute READ enableIgeRoleMute WRITE setEnableIgeRoleMute NOTIFY enableIgeRoleMuteChanged)
  Q_PROPERTY(
      int igeRoleMuteValueDb READ igeRoleMuteValueDb WRITE setIgeRoleMuteValueDb NOTIFY igeRoleMuteValueDbChanged)
  Q_PROPERTY(bool enableIgdRoleMute READ enableIgdRoleMute WRITE setEnableIgdRoleMute NOTIFY enableIgdRoleMuteChanged)
  Q_PROPERTY(
      int igdRoleMuteValueDb READ igdRoleMuteValueDb WRITE setIgdRoleMuteValueDb NOTIFY igdRoleMuteValueDbChanged)
  Q_PROPERTY(bool enableThRoleMute READ enableThRoleMute WRITE setEnableThRoleMute NOTIFY enableThRoleMuteChanged)
  Q_PROPERTY(int thRoleMuteValueDb READ thRoleMuteValueDb WRITE setThRoleMuteValueDb NOTIFY thRoleMuteValueDbChanged)
  Q_PROPERTY(bool showLastActiveAbonentInGroup READ showLastActiveAbonentInGroup WRITE setShowLastActiveAbonentInGroup
                 NOTIFY showLastActiveAbonentInGroupChanged)
  Q_PROPERTY(bool ignoreIgsAsLastActiveEnabled READ ignoreIgsAsLastActiveEnabled WRITE setIgnoreIgsAsLastActiveEnabled
                 NOTIFY ignoreIgsAsLastActiveEnabledChanged)
  Q_PROPERTY(QStringListModel* customAttributesModel READ customAttributesModel CONSTANT)
  Q_PROPERTY(TolVoder::Ui::SipNumbersObject* sipNumbersObj READ sipNumbersObj CONSTANT)

 public:
  using C = IcomConnectionConfig;

  // Both arguments are kept for later use and not just read, the editor for applying and the entry
  // for every comparison and reset.
  IcomConnectionObject(IUiDataEditor& editor, const IcomConnectionEntry& entry);
  ~IcomConnectionObject() override;

  // Comes from the copy, so a title follows a new name while it is still unsaved.
  QString getTitle() const override { return m_copy.name; }
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::IcomConnection; }
  int applyChanges(bool reset_on_failure) override;
  void resetChanges() override;

  // The live copy with its unsaved edits, not a snapshot: the reference shows later edits as well.
  const IcomConnectionConfig& copy() const { return m_copy; }
  // The edited fields that differ from the entry, into a record that already names the
  // connection; a group's changed custom attributes too. True when anything was written.
  bool applyChangesTo(RestApi::TolIntercomConnection& connection);

  // From here to dynamicConnectionCreatorAbonentId the values describe what the connection is.
  // They have no setter and take no part in the modified flag.
  bool isServiceConnection() const;
  QString userCreated() const;
  QString dateCreated() const;
  TolvaneCommon::Ui::IntercomConnectionType connectionType() const;
  TolvaneCommon::Ui::IntercomCommutationType commutationType() const;
  TolvaneCommon::Ui::IntercomConnectionSubtype subtype() const;
  bool isDynamic() const;
  QString dynamicConnectionCreatorAbonentId() const;
  // The getters that read m_copy need no validity test, as the copy belongs to this object. They
  // go on giving the last edited values after the entry is gone.
  QString name() const { return m_copy.name; }
  QString description() const { return m_copy.description; }
  bool blocked() const { return m_copy.blocked; }
  bool autoMuteEnabled() const { return m_copy.autoMuteEnabled; }
  QString automationId() const { return m_copy.automationId; }
  TolvaneCommon::Ui::SourceTransmissionMode sourceTransmissionMode() const { return m_copy.sourceTransmissionMode; }
  TolvaneCommon::Ui::IntercomOperationMode igsDefaultMode() const { return m_copy.igsDefaultMode; }
  TolvaneCommon::Ui::TelHybridConferenceMode telHybridConferenceMode() const { return m_copy.telHybridConferenceMode; }
  // The property and the field carry slightly different names for the same value; the setter and
  // the reset use the field's longer one too.
  TolvaneCommon::Ui::TelephoneHybridCallAutoHangup telHybridCallAutoHangup() const {
    return m_copy.telephoneHybridCallAutoHangup;
  }
  TolvaneCommon::Ui::TelephoneHybridAirSwitchMode telHybridAirSwitchMode() const {
    return m_copy.telHybridAirSwitchMode;
  }
  bool isIfbDestination() const { return m_copy.IsIfbDestination(); }
  // The enable and the level of a role are stored apart. Switching a role's mute off keeps its
  // level, so switching it on again brings the same value back.
  bool enableMasterRoleMute() const { return m_copy.roleMutes[C::Master].enabled; }
  int masterRoleMuteValueDb() const { return m_copy.roleMutes[C::Master].levelDb; }
  bool enableReplicationMasterRoleMute() const { return m_copy.roleMutes[C::ReplicationMaster].enabled; }
  int replicationMasterRoleMuteValueDb() const { return m_copy.roleMutes[C::ReplicationMaster].levelDb; }
  bool enableProgramRoleMute() const { return m_copy.roleMutes[C::Program].enabled; }
  int programRoleMuteValueDb() const { return m_copy.roleMutes[C::Program].levelDb; }
  bool enableIgsRoleMute() const { return m_copy.roleMutes[C::Igs].enabled; }
  int igsRoleMuteValueDb() const { return m_copy.roleMutes[C::Igs].levelDb; }
  bool enableIgoRoleMute() const { return m_copy.roleMutes[C::Igo].enabled; }
  int igoRoleMuteValueDb() const { return m_copy.roleMutes[C::Igo].levelDb; }
  bool enableIgeRoleMute() const { return m_copy.roleMutes[C::Ige].enabled; }
  int igeRoleMuteValueDb() const { return m_copy.roleMutes[C::Ige].levelDb; }
  bool enableIgdRoleMute() const { return m_copy.roleMutes[C::Igd].enabled; }
  int igdRoleMuteValueDb() const { return m_copy.roleMutes[C::Igd].levelDb; }
  bool enableThRoleMute() const { return m_copy.roleMutes[C::Th].enabled; }
  int thRoleMuteValueDb() const { return m_copy.roleMutes[C::Th].levelDb; }
  bool showLastActiveAbonentInGroup() const { return m_copy.showLastActiveAbonentInGroup; }
  // The counterpart of the ignoreIgsAsLastActive field; only the property and its methods add
  // "Enabled" to the name.
  bool ignoreIgsAsLastActiveEnabled() const { return m_copy.ignoreIgsAsLastActive; }
  // Null for a partner connection and for an invalid object.
  QStringListModel* customAttributesModel() const;
  // The phone book, edited in place in the copy.
  SipNumbersObject* sipNumbersObj() const { return m_sipNumbers.get(); }

  // Makes the same editor call as applyChanges, but with the flag that takes the members' edits
  // along. Nothing is returned and no reset on failure is asked for, so the edits stay in place if
  // the request fails.
  Q_INVOKABLE void applyConnectionAndAbonentsChanges();
  Q_INVOKABLE void resetConnectionAndAbonentsChanges();
  Q_INVOKABLE void removeConnection();
  // Counts member entries, whether or not an object has been made for them; 0 for an invalid
  // object.
  Q_INVOKABLE int abonentsCount() const;
  Q_INVOKABLE QSet<QString> getAbonentIds() const;
  // The members' objects, made where missing.
  Q_INVOKABLE QList<TolVoder::Ui::IcomAbonentObject*> getAllIcomAbonentObjects() const;
  // Meant for a switch that acts at once. It returns the editor's result, or -1 when the object is
  // invalid or the record already has this value.
  Q_INVOKABLE int setApplyBlocked(bool blocked);
  Q_INVOKABLE int setApplyAutoMuteEnabled(bool enabled);
  Q_INVOKABLE bool isTelHybridGroup() const;
  Q_INVOKABLE bool containSipAbonent() const;

  // The same as the setters without checkModified; true when the value changed.
  bool doSetName(const QString& name);
  // After one or several of these the caller has to run checkModified, or the flag still describes
  // the state before them. Changing all eight role mutes this way costs one full comparison
  // instead of eight.
  bool doSetBlocked(bool blocked);
  bool doSetAutoMuteEnabled(bool enabled);
  bool doSetRoleMuteEnabled(IcomConnectionConfig::MuteRole role, bool enabled);
  bool doSetRoleMuteValueDb(IcomConnectionConfig::MuteRole role, int valueDb);

 public slots:
  // Each value setter stores first, then emits the value's signal and only then updates the
  // modified flag. A handler of nameChanged therefore sees the new name but may still read the old
  // flag.
  void setName(const QString& name);
  void setDescription(const QString& descr);
  void setBlocked(bool blocked);
  void setAutoMuteEnabled(bool enabled);
  void setModifiedSlot(bool value);
  void setAutomationId(const QString& id);
  // A mode missing from its conversion table leaves the copy as it was and sends no signal; the
  // other three telephone-hybrid setters and the one for the default mode follow the same rule.
  void setSourceTransmissionMode(TolvaneCommon::Ui::SourceTransmissionMode mode);
  void setIgsDefaultMode(TolvaneCommon::Ui::IntercomOperationMode mode);
  void setTelHybridConferenceMode(TolvaneCommon::Ui::TelHybridConferenceMode mode);
  void setTelHybridCallAutoHangup(TolvaneCommon::Ui::TelephoneHybridCallAutoHangup thcah);
  void setTelHybridAirSwitchMode(TolvaneCommon::Ui::TelephoneHybridAirSwitchMode mode);
  void setIsIfbDestination(bool is_destination);
  void setEnableMasterRoleMute(bool enable_master_role_mute);
  // The level goes into the copy as passed, so a control that wants a certain range has to apply
  // it before calling.
  void setMasterRoleMuteValueDb(qint32 master_role_mute_value_db);
  void setEnableReplicationMasterRoleMute(bool enable_replication_master_role_mute);
  void setReplicationMasterRoleMuteValueDb(qint32 replication_master_role_mute_value_db);
  void setEnableProgramRoleMute(bool enable_program_role_mute);
  void setProgramRoleMuteValueDb(qint32 program_role_mute_value_db);
  void setEnableIgsRoleMute(bool enable_igs_role_mute);
  void setIgsRoleMuteValueDb(qint32 igs_role_mute_value_db);
  void setEnableIgoRoleMute(bool enable_igo_role_mute);
  void setIgoRoleMuteValueDb(qint32 igo_role_mute_value_db);
  void setEnableIgeRoleMute(bool enable_ige_role_mute);
  void setIgeRoleMuteValueDb(qint32 ige_role_mute_value_db);
  void setEnableIgdRoleMute(bool enable_igd_role_mute);
  void setIgdRoleMuteValueDb(qint32 igd_role_mute_value_db);
  void setEnableThRoleMute(bool enable_th_role_mute);
  void setThRoleMuteValueDb(qint32 th_role_mute_value_db);
  void setShowLastActiveAbonentInGroup(bool show);
  void setIgnoreIgsAsLastActiveEnabled(bool enabled);

  // The resets also serve to reload one value after the record changed. If the server renames the
  // connection while a description is being edited, resetName brings in the new name and the edit
  // stays. Apart from the SIP list's own signal, they do not recompute the flag, so checkModified
  // has to follow.
  void resetName();
  void resetDescription();
  void resetBlocked();
  void resetAutoMuteEnabled();
  void resetSipNumbers();
  void resetAutomationId();
  void resetSourceTransmissionMode();
  void resetIgsDefaultMode();
  // This and the next two also refresh the members' special abilities, even when the mode itself
  // did not change.
  void resetTelHybridConferenceMode();
  void resetTelHybridCallAutoHangup();
  void resetTelHybridAirSwitchMode();
  void resetIsIfbDestination();
  // An index outside the roles does nothing, since both halves check it for themselves.
  void resetRoleMute(int role);  // the enable and the value of one role
  void resetRoleMuteEnabled(int role);
  void resetRoleMuteValueDb(int role);
  void resetShowLastActiveAbonentInGroup();
  void resetIgnoreIgsAsLastActiveEnabled();
  // Drops unsaved edits of every attribute, which suits a full reset but not a notification about
  // a single value.
  void resetCustomAttributes();
  // Only the values the server changed from `before`, so an unsaved edit of another stays.
  void resetCustomAttributeValues(const QStringList& before);
  void resetSpecialAbilities();
  // Public because the doSet methods and most resets leave the flag to whoever called them.
  void checkModified();

 signals:
  void connectionsChanged();
  void commutationTypeChanged();  // the commutation type never changes on a live connection
  // The change signals carry no argument, because Store takes a pointer to a member function
  // without parameters. Handlers read the new value through the getter.
  void nameChanged();
  void descriptionChanged();
  void blockedChanged();
  void autoMuteEnabledChanged();
  void automationIdChanged();
  void sourceTransmissionModeChanged();
  void igsDefaultModeChanged();
  void telHybridConferenceModeChanged();
  void telHybridCallAutoHangupChanged();
  void telHybridAirSwitchModeChanged();
  void isIfbDestinationChanged();
  // Every role has one signal for the enable and one for the level, paired in kMuteSignals in the
  // source file. A new role needs both signals and a row at its own position there: a wrong order
  // would announce another role, and a missing last row would leave null pointers to emit through.
  void enableMasterRoleMuteChanged();
  void masterRoleMuteValueDbChanged();
  void enableReplicationMasterRoleMuteChanged();
  void replicationMasterRoleMuteValueDbChanged();
  void enableProgramRoleMuteChanged();
  void programRoleMuteValueDbChanged();
  void enableIgsRoleMuteChanged();
  void igsRoleMuteValueDbChanged();
  void enableIgoRoleMuteChanged();
  void igoRoleMuteValueDbChanged();
  void enableIgeRoleMuteChanged();
  void igeRoleMuteValueDbChanged();
  void enableIgdRoleMuteChanged();
  void igdRoleMuteValueDbChanged();
  void enableThRoleMuteChanged();
  void thRoleMuteValueDbChanged();
  void showLastActiveAbonentInGroupChanged();
  void ignoreIgsAsLastActiveEnabledChanged();

 private:
  using Signal = void (IcomConnectionObject::*)();
  // The body is in the source file, so this and StoreKnown can be used only there.
  template <class T>
  bool Store(T& field, const T& value, Signal signal);
  // Refuses an enumeration value outside `map`.
  template <class T, class Map>
  bool StoreKnown(T& field, const T& value, Signal signal, const Map& map);
  // Validity is tested here although the setter may have started on a valid object: by now the
  // value's signal has been emitted, and a handler may have invalidated the object.
  void Checked(bool changed) {
    if (changed && valid()) checkModified();
  }
  // The entry's record while valid.
  const IcomConnectionConfig* Record() const;

  // Refers to the entry and not to its record, because a notification may replace the record. Once
  // the object is invalid the entry may be gone, so reads go through valid() or Record().
  const IcomConnectionEntry& m_entry;
  // Must stay declared before m_sipNumbers, which edits the list inside this copy. Members are
  // destroyed in reverse order, so the SIP object goes first and never refers to a dead list.
  IcomConnectionConfig m_copy;
  // Holds the edited attribute values, which are no part of m_copy; comparing, resetting and
  // writing them therefore each need a step of their own.
  std::unique_ptr<QStringListModel> m_customAttributes;
  std::unique_ptr<SipNumbersObject> m_sipNumbers;
  // Taken from the editor once, in the constructor, and used only when a group's changed values
  // are written into a request.
  CustomAttributeItems m_customAttributeItems;
};

}  // namespace TolVoder::Ui
