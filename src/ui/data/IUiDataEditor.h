// The edit interface every editable object applies through (implemented by the data manager):
// the change operations of devices, abonents, connections, members, state machines and matrix
// groups, and the set-and-apply functions that send one changed value at once. GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rest/TolIntercomConnection.h"
#include "ui/data/BridgeSignals.h"
#include "ui/data/UiMiscRecords.h"
#include "ui/data/UiServerConfig.h"
#include "uicommon/UiEnums.h"

namespace RestApi {
class IRestClient;
class Abonent;
class OperatorAbonentChangeRequest;
class TrunkData;
}  // namespace RestApi

namespace TolVoder::Ui {

class DeviceEntry;
class AbonentEntry;
class SlotEntry;
class IcomConnectionEntry;
class IcomAbonentEntry;
class AutomationStateMachineEntry;
class MatrixGroupEntry;
class TolEditableObject;
}  // namespace TolVoder::Ui

class QStringListModel;

namespace TolVoder::Ui {

// One custom attribute as the data manager keeps it: the definition and where its values and
// columns sit in the per-kind lists (-1: not there).
struct CustomAttributeItem {
  CustomAttribute attribute;
  int valueIndex = -1;   // in the value list of its kind
  int columnIndex = -1;  // among the tree model's custom columns
  int filterIndex = -1;  // among the tree model's filters
};
using CustomAttributeItems = QList<std::reference_wrapper<const CustomAttributeItem>>;

// The edited values that differ from the stored ones into `out`, keyed by the attribute's id, for
// the positions both the values and the descriptors cover; true when any was written.
bool WriteChangedCustomAttributes(const QStringList& values, const QStringList& stored,
                                  const CustomAttributeItems& items, std::map<std::wstring, std::wstring>& out);

// The edited values where the stored list differs from `before` (what the server held until now)
// become the stored ones; the other edits stay.
void ResetCustomAttributeValues(QStringListModel& edited, const QStringList& before, const QStringList& stored);

using IcomConnectionList = std::shared_ptr<std::vector<RestApi::TolIntercomConnection>>;

// A connection change as the editor sends it: the connection with all its members by id, the
// connection object's edits and, `withMembers`, each modified member's edits in its own record;
// null when no object wrote anything.
IcomConnectionList BuildIcomConnectionChange(const IcomConnectionEntry& entry, bool withMembers);
// One member's edits in the change of its connection; null when nothing differs or the member's
// record cannot be made (logged).
IcomConnectionList BuildIcomAbonentChange(const IcomAbonentEntry& entry);

class IUiDataEditor {
 public:
  // Each returns the request id, or -1 when nothing was sent.
  virtual int ChangeDevice(const DeviceEntry& entry, bool withAbonents) = 0;
  virtual int EnableDevice(const DeviceEntry& entry) = 0;
  virtual int DisableDevice(const DeviceEntry& entry) = 0;
  virtual int ChangeAbonent(const AbonentEntry& entry) = 0;
  virtual int EnableAbonent(const AbonentEntry& entry) = 0;
  virtual int DisableAbonent(const AbonentEntry& entry) = 0;
  virtual int ChangeIcomConnection(const IcomConnectionEntry& entry, bool withMembers) = 0;
  virtual int ChangeIcomAbonent(const IcomAbonentEntry& entry) = 0;
  virtual int ChangeAutomationStateMachine(const AutomationStateMachineEntry& entry) = 0;
  virtual int ChangeAutomationStateMachineEnabled(const QString& id, bool enabled) = 0;
  virtual int ResetAutomationStateMachineTriggerCounter(const QString& id) = 0;
  virtual int ChangeMatrixGroup(const MatrixGroupEntry& entry) = 0;
  virtual void SetSlotCollapsed(const SlotEntry& entry, bool collapsed) = 0;
  virtual int RemoveConnection(const IcomConnectionEntry& entry) = 0;
  virtual int Disconnect(const IcomAbonentEntry& entry) = 0;
  virtual CustomAttributeItems GetDeviceCustomAttributes() const = 0;
  virtual CustomAttributeItems GetAbonentCustomAttributes() const = 0;
  virtual CustomAttributeItems GetGroupCustomAttributes() const = 0;
  virtual void UpdateTestModesSetByCurrentUser(const QString& abonentId, TolvaneCommon::Ui::ETestMode mode) = 0;
  virtual RestApi::IRestClient& GetRestClient() = 0;
  // The bridge's signals; editable objects hear its requestFailed.
  virtual BridgeSignals& GetQmlBridge() = 0;
  // The configuration of the server the console works with now.
  virtual ServerConfig ActiveServerConfig() const = 0;
  virtual void ResetChannelSpeakerGain(const DeviceEntry& entry) = 0;
  virtual void ResetChannelMicGain(const DeviceEntry& entry) = 0;
  virtual int ChangeTrunkData(const RestApi::TrunkData& trunk) = 0;
  // An object's apply went out as `requestId`: its outcome is handed to the object
  // (OnApplyAnswered, OnApplyFailed) and a failure is told naming the object.
  virtual void FollowApply(int requestId, TolEditableObject& object) = 0;

  // Set and apply: a record built from what the entry holds, `edit` changes its one field, and
  // it is sent at once; the object's other unsaved edits are not part of it.
  // A full abonent record, sent as an abonent change.
  int setApply(const AbonentEntry& entry, const std::function<void(RestApi::Abonent&)>& edit);
  // An operator change holding only the abonent's and its device's ids.
  int setApply(const AbonentEntry& entry, const std::function<void(RestApi::OperatorAbonentChangeRequest&)>& edit);
  // Records the mode as set by this user first, then sends it as an operator change.
  int setApplyTestMode(const AbonentEntry& entry, TolvaneCommon::Ui::ETestMode mode);
  // A connection holding its id, type and its members' ids, sent as a connection change.
  int setApply(const IcomConnectionEntry& entry, const std::function<void(RestApi::TolIntercomConnection&)>& edit);
  // A connection holding only what names its members, `edit` applied to this member's record.
  int setApply(const IcomAbonentEntry& entry,
               const std::function<void(RestApi::TolIntercomConnection::AbonentInfo&)>& edit);

 protected:
  ~IUiDataEditor() = default;
};

}  // namespace TolVoder::Ui
