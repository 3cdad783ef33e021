// The entries of the connections tree: a connection (a partner connection or a group) and its
// members, each member one abonent as it takes part. A member reaches the abonent behind it
// through the shared intercom state of its key, and its partner through its connection. The data
// manager owns the connections; each connection owns its members. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <boost/container/stable_vector.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "rest/TolIntercomConnection.h"
#include "ui/data/EntryBase.h"
#include "ui/data/EntryCell.h"
#include "ui/data/ObjectEntry.h"
#include "ui/data/SlotEntries.h"
#include "ui/data/UiConnectionRecords.h"

namespace TolVoder::Ui {

class AbonentEntry;
class IcomConnectionEntry;
class IcomAbonentObject;
class IcomConnectionObject;

class IcomAbonentEntry : public IntercomBaseEntry, public ObjectEntry<IcomAbonentEntry, IcomAbonentObject> {
 public:
  IcomAbonentEntry(IcomConnectionEntry& connection, const RestApi::TolIntercomConnection::AbonentInfo& member,
                   std::uint64_t index);
  ~IcomAbonentEntry() override;

  QVariant Data(Role role, int parentLevels, bool asText) const override;
  std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode() const override;

  EntryRef<IcomAbonentEntry> GetHandle() const { return m_self.Handle(); }
  // The abonent behind the member, through its key's intercom state; null when not linked or gone.
  AbonentEntry* GetAbonentEntry() const;
  // The other member of a partner connection; null for groups and lone members.
  IcomAbonentEntry* GetPartnerEntry() const;
  AbonentEntry* GetPartnerAbonentEntry() const;

  void EnumerateSlots(const std::function<void(const SlotInConnectionEntry&)>& visit) const;
  bool EnumerateSlotsUntil(const std::function<bool(const SlotInConnectionEntry&)>& visit) const;
  SlotEntry* CheckGetOnlyOneSlot() const;

  QVariant GetRole(bool asText) const;
  QVariant GetAbonentType(bool asText) const;
  QVariant GetConnectState(bool asText) const;
  QVariant GetOppositeConnectState(bool asText) const;
  QString GetOppositeId() const;
  QString GetTitle() const;
  QString GetTitleOrId() const;
  QString GetTitleIfProxy() const;
  QString GetOppositeTitle() const;
  QString GetOppositeTitleOrId() const;
  QVariant GetPartnerAbonentEnabled(bool asText) const;
  QVariant GetPartnerAbonentAvailable(bool asText) const;
  QVariant GetPartnerDeviceEnabled(bool asText) const;
  QVariant GetPartnerDeviceConnectionState(bool asText) const;
  QVariant GetFreeChannelSlotType(bool asText) const;
  QString GetUsedInAutomationSmNames() const;
  bool IsUsedInAutomation() const { return !automationUses.empty(); }

  void IdToRestAbonent(RestApi::TolIntercomConnection::AbonentInfo& member) const;
  void copyTo(RestApi::TolIntercomConnection::AbonentInfo& member) const;
  // The connection's id and type and one record per member naming it (with its slots when asked);
  // the record of this member, or null when the member's index is outside the list.
  RestApi::TolIntercomConnection::AbonentInfo* PrepareRestAbonentChange(RestApi::TolIntercomConnection& connection,
                                                                        bool withSlots) const;
  void OnConnectionsChanged();

  IcomConnectionEntry* const connection;
  std::uint64_t index;
  IntercomAbonentInfo info;
  const QString treeId;
  std::shared_ptr<SlotIntercomInfoItem> intercomInfo;
  std::vector<EntryRef<SlotInConnectionEntry>> slotCells;
  std::map<QString, QString> automationUses;  // state machine id to its name

 private:
  SelfCell<IcomAbonentEntry> m_self;
};

class IcomConnectionEntry : public IntercomBaseEntry, public ObjectEntry<IcomConnectionEntry, IcomConnectionObject> {
 public:
  explicit IcomConnectionEntry(const RestApi::TolIntercomConnection& connection);
  ~IcomConnectionEntry() override;
  IcomConnectionObject* CreateObject(IUiDataEditor& editor) const;

  QVariant Data(Role role, int parentLevels, bool asText) const override;

  QString GetTitleOrId() const;
  QString GetGroupDescription() const { return record.config.description; }
  QString GetMatrixConnectionId() const;
  TolvaneCommon::Ui::IntercomConnectionState GetGroupConnectionState() const;
  bool HasReplicationMaster() const;
  QString GetReplicationMasterId() const;
  QString GetReplicationMasterTitle() const;
  bool ConnectedWithAbonent(const QString& abonentId) const;
  bool IsServiceConnection() const;
  bool IsGroup() const { return record.connectionType == TolvaneCommon::Ui::IntercomConnectionType::GroupConnection; }
  bool IsProxy() const;

  void IdToRestConnection(RestApi::TolIntercomConnection& connection) const;
  void SelfAndAbonentsIdsToRestConnection(RestApi::TolIntercomConnection& connection) const;
  void copyTo(RestApi::TolIntercomConnection& connection) const;
  void OnConnectionsChanged();

  IcomConnection record;
  boost::container::stable_vector<IcomAbonentEntry> members;
  std::uint64_t row = 0;
  QStringList customAttributeValues;

 private:
  const IcomAbonentEntry* ReplicationMaster() const;
};

}  // namespace TolVoder::Ui
