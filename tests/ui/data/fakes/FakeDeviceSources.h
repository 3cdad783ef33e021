// Stand-ins for the data manager's two tree faces: the devices (with their abonents and slots)
// and the intercom connections, each held in row order with its owners, its look-ups by id and
// its custom-attribute lists. A test changes the lists the way the data manager does, between the
// model's begin and end notifications. Header-only; GUI thread.
#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "base/utfconv.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/UiDataSources.h"

namespace test {

// The custom attributes of one tree: the items live here, the lists refer to them.
struct FakeCustomAttributes {
  // Appends an attribute whose value sits at `valueIndex` of the entries' value lists.
  const TolVoder::Ui::CustomAttributeItem& Add(const QString& id, int valueIndex, bool forDevices, bool forAbonents,
                                               bool forGroups = false, bool offerAsFilter = false) {
    TolVoder::Ui::CustomAttributeItem& item = items.emplace_back();
    item.attribute.id = id;
    item.attribute.enableForDevices = forDevices;
    item.attribute.enableForAbonents = forAbonents;
    item.attribute.enableForGroups = forGroups;
    item.attribute.enableFilter = offerAsFilter;
    item.valueIndex = valueIndex;
    item.columnIndex = static_cast<int>(model.size());
    model.append(item);
    if (offerAsFilter) {
      item.filterIndex = static_cast<int>(filter.size());
      filter.append(item);
    }
    return item;
  }
  void Clear() {
    model.clear();
    filter.clear();
    items.clear();
  }

  std::list<TolVoder::Ui::CustomAttributeItem> items;  // stable addresses
  TolVoder::Ui::CustomAttributeItems model;
  TolVoder::Ui::CustomAttributeItems filter;
};

class FakeDeviceSource : public TolVoder::Ui::IDeviceDataSource {
 public:
  virtual ~FakeDeviceSource() = default;

  struct CheckConnectCall {
    QList<quint64> sources;
    quint64 destination = 0;
    bool rearrangeSameAbonentSlots = false;
    bool checkOnly = false;
    bool copySlot = false;
  };

  // A device entry with the abonents of its record; not yet in the list.
  static std::unique_ptr<TolVoder::Ui::DeviceEntry> MakeDevice(const RestApi::Device& rest, bool withAbonents = true) {
    auto device = std::make_unique<TolVoder::Ui::DeviceEntry>(rest, 0);
    if (withAbonents) {
      std::uint64_t index = 0;
      for (const auto& abonent : rest.Abonents) device->abonents.emplace_back(*device, abonent, index++);
    }
    return device;
  }

  // Puts the device at `row` of the list and renumbers the rows after it.
  TolVoder::Ui::DeviceEntry& InsertDevice(std::size_t row, std::unique_ptr<TolVoder::Ui::DeviceEntry> device) {
    TolVoder::Ui::DeviceEntry& entry = *device;
    m_owned.push_back(std::move(device));
    devices.insert(devices.begin() + static_cast<std::ptrdiff_t>(row), entry);
    Renumber();
    return entry;
  }
  TolVoder::Ui::DeviceEntry& AppendDevice(std::unique_ptr<TolVoder::Ui::DeviceEntry> device) {
    return InsertDevice(devices.size(), std::move(device));
  }
  // Takes the device out of the list and destroys it with its abonents and slots.
  void RemoveDevice(std::size_t row) {
    const TolVoder::Ui::DeviceEntry* entry = &devices[row].get();
    devices.erase(devices.begin() + static_cast<std::ptrdiff_t>(row));
    m_owned.erase(
        std::remove_if(m_owned.begin(), m_owned.end(), [&](const auto& owned) { return owned.get() == entry; }),
        m_owned.end());
    Renumber();
  }
  void Clear() {
    devices.clear();
    m_owned.clear();
  }

  const TolVoder::Ui::DeviceEntryList& GetDevicesList() const override { return devices; }
  TolVoder::Ui::DeviceEntry* GetDeviceEntryById(const QString& id) const override {
    for (const auto& device : devices)
      if (device.get().device.deviceId == id) return &device.get();
    return nullptr;
  }
  TolVoder::Ui::AbonentEntry* GetAbonentEntryById(const QString& id) const override {
    for (const auto& device : devices)
      for (auto& abonent : device.get().abonents)
        if (abonent.abonent.id == id) return &abonent;
    return nullptr;
  }
  TolVoder::Ui::CustomAttributeItems GetDevAboModelCustomAttributes() const override { return attributes.model; }
  TolVoder::Ui::CustomAttributeItems GetDevAboFilterCustomAttributes() const override { return attributes.filter; }
  bool CheckConnect(const QList<quint64>& sources, quint64 destination, bool rearrangeSameAbonentSlots, bool checkOnly,
                    bool copySlot) const override {
    checkConnectCalls.push_back({sources, destination, rearrangeSameAbonentSlots, checkOnly, copySlot});
    return !sources.isEmpty() && destination != 0 && checkConnectAnswer;
  }

  TolVoder::Ui::DeviceEntryList devices;
  FakeCustomAttributes attributes;
  bool checkConnectAnswer = true;
  mutable std::vector<CheckConnectCall> checkConnectCalls;

 private:
  void Renumber() {
    for (std::size_t row = 0; row < devices.size(); ++row) devices[row].get().index = row;
  }

  std::vector<std::unique_ptr<TolVoder::Ui::DeviceEntry>> m_owned;
};

class FakeIcomConnSource : public TolVoder::Ui::IIcomConnDataSource {
 public:
  virtual ~FakeIcomConnSource() = default;

  // A connection entry with the members of its record; not yet in the list.
  static std::unique_ptr<TolVoder::Ui::IcomConnectionEntry> MakeConnection(const RestApi::TolIntercomConnection& rest,
                                                                           bool withMembers = true) {
    auto connection = std::make_unique<TolVoder::Ui::IcomConnectionEntry>(rest);
    if (withMembers) {
      std::uint64_t index = 0;
      for (const auto& member : rest.Abonents) connection->members.emplace_back(*connection, member, index++);
    }
    return connection;
  }

  TolVoder::Ui::IcomConnectionEntry& InsertConnection(std::size_t row,
                                                      std::unique_ptr<TolVoder::Ui::IcomConnectionEntry> connection) {
    TolVoder::Ui::IcomConnectionEntry& entry = *connection;
    m_owned.push_back(std::move(connection));
    connections.insert(connections.begin() + static_cast<std::ptrdiff_t>(row), entry);
    Renumber();
    return entry;
  }
  TolVoder::Ui::IcomConnectionEntry& AppendConnection(std::unique_ptr<TolVoder::Ui::IcomConnectionEntry> connection) {
    return InsertConnection(connections.size(), std::move(connection));
  }
  void RemoveConnection(std::size_t row) {
    const TolVoder::Ui::IcomConnectionEntry* entry = &connections[row].get();
    connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(row));
    m_owned.erase(
        std::remove_if(m_owned.begin(), m_owned.end(), [&](const auto& owned) { return owned.get() == entry; }),
        m_owned.end());
    Renumber();
  }
  void Clear() {
    connections.clear();
    m_owned.clear();
  }

  const TolVoder::Ui::IcomConnectionEntryList& GetIcomConnsList() const override { return connections; }
  TolVoder::Ui::CustomAttributeItems GetGroupModelCustomAttributes() const override { return attributes.model; }
  TolVoder::Ui::CustomAttributeItems GetGroupFilterCustomAttributes() const override { return attributes.filter; }

  TolVoder::Ui::IcomConnectionEntryList connections;
  FakeCustomAttributes attributes;

 private:
  void Renumber() {
    for (std::size_t row = 0; row < connections.size(); ++row) connections[row].get().row = row;
  }

  std::vector<std::unique_ptr<TolVoder::Ui::IcomConnectionEntry>> m_owned;
};

}  // namespace test
