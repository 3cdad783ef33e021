// The entries below an abonent in the device tree: its key slots (channel slots page by page,
// then free-channel slots), each slot's three input/output nodes, under a node one row per
// connection member the key serves, and the selector layout row of a selector panel's slot; and
// the intercom state of one key, shared by the members on it and the nodes that show them.
// GUI thread only.
#pragma once

#include <QString>
#include <boost/container/stable_vector.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/data/EntryBase.h"
#include "ui/data/EntryCell.h"
#include "ui/data/ObjectEntry.h"
#include "ui/data/UiConnectionRecords.h"

namespace TolVoder::Ui {

class AbonentEntry;
class IcomAbonentEntry;
class SlotEntry;
class SlotIoNodeEntry;
class SlotObject;
class SlotIoNodeObject;
class SlotInConnectionObject;

// The intercom state of one key of one abonent.
class SlotIntercomInfoItem {
 public:
  // Gains 0, no special abilities, a null slot name; the maker fills `info` from the member.
  explicit SlotIntercomInfoItem(AbonentEntry& abonentEntry);

  QVariant GetConnectState(bool asText) const;
  QVariant GetOperationMode(bool asText) const;
  QVariant GetSpeakControlMode(bool asText) const;
  QVariant GetStateControlMode(bool asText) const;
  QVariant GetTapMode(bool asText) const;
  QVariant GetVoxMode(bool asText) const;

  EntryRef<AbonentEntry> abonent;
  SlotIntercomInfo info;
};

// One connection member a node's key serves.
class SlotInConnectionEntry : public IntercomBaseEntry,
                              public ObjectEntry<SlotInConnectionEntry, SlotInConnectionObject> {
 public:
  SlotInConnectionEntry(SlotIoNodeEntry& node, std::uint64_t index, IcomAbonentEntry& member);
  ~SlotInConnectionEntry() override;

  QVariant Data(Role role, int parentLevels, bool asText) const override;
  std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode() const override;

  // The member, or null once it is gone.
  IcomAbonentEntry* GetSelfInConnection() const { return member.Get(); }
  EntryRef<SlotInConnectionEntry> GetHandle() const { return m_self.Handle(); }
  // The partner member's first live slot-in-connection, or null.
  SlotInConnectionEntry* GetSomePartnerSlotInConnection() const;

  // Null texts while the member is gone.
  QString GetTitle() const;
  QString GetTitleOrId() const;
  QString GetTitleOrIdWithoutFormatting() const;
  // " (copy of ...)" with the prefixes of the member's other channel slots; null otherwise.
  QString GetSuffix() const;
  QString GetTreeType() const;

  SlotIoNodeEntry* const node;
  std::uint64_t index;  // the position in its node, kept by the data manager
  const EntryRef<IcomAbonentEntry> member;
  const QString id;

 private:
  bool IsOfMasterProxyTrunk() const;
  QString Title(bool orId) const;

  SelfCell<SlotInConnectionEntry> m_self;
};

// The input, output or input-and-output side of a key.
class SlotIoNodeEntry : public IntercomBaseEntry, public ObjectEntry<SlotIoNodeEntry, SlotIoNodeObject> {
 public:
  SlotIoNodeEntry(SlotEntry& slot, TolvaneCommon::Ui::IntercomIoMode mode);
  ~SlotIoNodeEntry() override;

  QVariant Data(Role role, int parentLevels, bool asText) const override;
  std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode() const override;

  QString GetTitle() const;
  // The rows' titles without the node's own, joined by "; ".
  QString GetAggregateAbonentTitles() const;
  // The node's child row under its slot.
  unsigned long GetParentListIdx() const;
  bool HasSlotsInConnection() const { return !slotsInConnection.empty(); }
  SlotInConnectionEntry* CheckGetOnlyOneSlotInConnection() const;
  IcomAbonentEntry* CheckGetOnlyOneSelfInConnection() const;
  bool IsTheOnlyIoNode() const;
  SlotInConnectionEntry* GetSomePartnerSlotInConnection() const;
  // True when a row stands for a live member used in automation.
  bool UpdateUsedInAutomationAggregated();

  SlotEntry* const slot;
  std::shared_ptr<SlotIntercomInfoItem> intercomInfo;
  const TolvaneCommon::Ui::IntercomIoMode ioMode;
  QString id;
  boost::container::stable_vector<SlotInConnectionEntry> slotsInConnection;
  bool usedInAutomationAggregated = false;
};

// A selector panel's layout on one of its channel slots.
class SelectorLayoutEntry : public IntercomBaseEntry {
 public:
  SelectorLayoutEntry(SlotEntry& slot, const QString& layoutTitle, const QString& connectionId);

  QVariant Data(Role role, int parentLevels, bool asText) const override;
  QString GetTitle() const;
  // The member's editable object, made as the member's own entry makes it; null without a live
  // member. Defined with the connection member object.
  QObject* GetObject(IUiDataEditor& editor) const;
  IcomAbonentEntry* GetMember() const { return member.Get(); }

  SlotEntry* const slot;
  EntryRef<IcomAbonentEntry> member;
  const QString layoutTitle;
  const QString connectionId;
};

class SlotEntry : public IntercomBaseEntry, public ObjectEntry<SlotEntry, SlotObject> {
 public:
  SlotEntry(AbonentEntry& abonent, SlotType slotType, std::uint64_t index);
  ~SlotEntry() override;

  QVariant Data(Role role, int parentLevels, bool asText) const override;
  std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode() const override;

  EntryRef<SlotEntry> GetHandle() const { return m_self.Handle(); }

  void UpdatePrefix();
  void UpdateAggregateAbonentNamesHeader();
  // A free slot moved up its list: its position, its and its nodes' ids follow.
  void SetIndex(std::uint64_t position);

  // The tree shape: the child rows are the three nodes while expanded, the nodes in use while
  // collapsed.
  unsigned long IoNodesCount() const;
  SlotIoNodeEntry* GetIoNode(unsigned long row) const;
  SlotIoNodeEntry& GetIoNode(TolvaneCommon::Ui::IntercomIoMode mode);
  const SlotIoNodeEntry& GetIoNode(TolvaneCommon::Ui::IntercomIoMode mode) const;
  // The node that stands for the collapsed slot, or null.
  SlotIoNodeEntry* CheckGetOnlyOneIoNode() const;
  SlotInConnectionEntry* CheckGetOnlyOneSlotInConnection() const;
  IcomAbonentEntry* CheckGetOnlyOneSelfInConnection() const;
  IcomAbonentEntry* GetPartnerIcomAbonentEntry() const;
  SlotInConnectionEntry* GetSomePartnerSlotInConnection() const;
  bool IsServiceConnection() const;

  // The live members of the nodes' rows, each once.
  bool EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& visit) const;
  void EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& visit) const;
  bool HasAnyConnections() const;
  bool HasVoderConnection() const;
  // The three nodes' flags, then the slot's; true when a node is used in automation.
  bool UpdateUsedInAutomationAggregated();

  AbonentEntry* const abonent;
  std::uint64_t index;
  const SlotType slotType;
  QString id;
  QString pageName;
  QString prefix;
  QString abonentNamesHeader;
  bool collapsed = true;
  SlotIoNodeEntry inNode;
  SlotIoNodeEntry outNode;
  SlotIoNodeEntry ioNode;
  std::unique_ptr<SelectorLayoutEntry> selectorLayout;
  bool usedInAutomationAggregated = false;

 private:
  SelfCell<SlotEntry> m_self;
};

}  // namespace TolVoder::Ui
