// The device tree's entries over the large fixture (2,000 devices of 32 abonents), beside a
// QStandardItemModel holding the same rows and texts:
// - build: the device and abonent entries (with the key slots an abonent makes) from the REST
//   device list, beside the item model's rows made from the same REST records, each column's
//   value or display text stored under its role;
// - data: every device and abonent row asked each column role as a display text, beside reading
//   the stored texts back from the items.
// The REST list is read once, outside the measured rounds. Ends with one ratio line per pair
// (ours over the item model's, the median of paired rounds by CPU time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "LargeDevices.h"
#include "rest/Device.h"
#include "ui/data/DeviceEntries.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;
using QtCommon::stdWToQString;

// The device tree's columns, as the export lists them, that both sides hold.
const Role kDeviceColumns[] = {Role::DeviceId,          Role::DeviceTitle,           Role::DeviceEnabled,
                               Role::DeviceType,        Role::DeviceConnectionState, Role::DeviceLAN1,
                               Role::DeviceSoftVersion, Role::DeviceAbonentsCount};
const Role kAbonentColumns[] = {Role::AbonentId,
                                Role::AbonentTitle,
                                Role::AbonentEnabled,
                                Role::AbonentInGain,
                                Role::AbonentOutGain,
                                Role::Comment,
                                Role::AbonentGlobalAutoMuteEnabled};

std::vector<RestApi::Device>* g_devices = nullptr;

using Tree = std::vector<std::unique_ptr<DeviceEntry>>;

Tree BuildEntries() {
  Tree tree;
  tree.reserve(g_devices->size());
  std::uint64_t row = 0;
  for (const RestApi::Device& rest : *g_devices) {
    auto& device = tree.emplace_back(std::make_unique<DeviceEntry>(rest, row++));
    std::uint64_t index = 0;
    for (const RestApi::Abonent& abonent : rest.Abonents) device->abonents.emplace_back(*device, abonent, index++);
  }
  return tree;
}

QString YesNo(bool value, bool emptyWhenFalse) { return GetBoolValue(value, true, emptyWhenFalse).toString(); }

// The rows of the item model: a device row per device, an abonent row under it per abonent, the
// values converted from the REST records as the entries convert them.
std::unique_ptr<QStandardItemModel> BuildItems() {
  auto model = std::make_unique<QStandardItemModel>();
  QStandardItem* root = model->invisibleRootItem();
  QList<QStandardItem*> deviceRows;
  deviceRows.reserve(static_cast<qsizetype>(g_devices->size()));
  for (const RestApi::Device& rest : *g_devices) {
    auto* device = new QStandardItem;
    const int first = Qt::UserRole;
    device->setData(stdWToQString(rest.Id), first + static_cast<int>(Role::DeviceId));
    device->setData(rest.Title ? stdWToQString(*rest.Title) : QString(), first + static_cast<int>(Role::DeviceTitle));
    device->setData(YesNo(rest.Enabled.value_or(false), false), first + static_cast<int>(Role::DeviceEnabled));
    device->setData(
        U::EnumConvert::toString(U::DeviceTypeConv.Forward(rest.Type.value_or(Tolvane::Core::DeviceType::None))),
        first + static_cast<int>(Role::DeviceType));
    device->setData(U::EnumConvert::toString(U::DeviceConnectionStateConv.Forward(rest.State)),
                    first + static_cast<int>(Role::DeviceConnectionState));
    device->setData(stdWToQString(rest.IpAddr), first + static_cast<int>(Role::DeviceLAN1));
    device->setData(stdWToQString(rest.BuildVersion), first + static_cast<int>(Role::DeviceSoftVersion));
    device->setData(static_cast<unsigned>(rest.Abonents.size()), first + static_cast<int>(Role::DeviceAbonentsCount));
    QList<QStandardItem*> abonentRows;
    abonentRows.reserve(static_cast<qsizetype>(rest.Abonents.size()));
    for (const RestApi::Abonent& a : rest.Abonents) {
      auto* abonent = new QStandardItem;
      abonent->setData(stdWToQString(a.Id), first + static_cast<int>(Role::AbonentId));
      abonent->setData(a.Title ? stdWToQString(*a.Title) : QString(), first + static_cast<int>(Role::AbonentTitle));
      abonent->setData(YesNo(a.Enabled.value_or(false), false), first + static_cast<int>(Role::AbonentEnabled));
      abonent->setData(a.InGain.value_or(0.0f), first + static_cast<int>(Role::AbonentInGain));
      abonent->setData(a.OutGain.value_or(0.0f), first + static_cast<int>(Role::AbonentOutGain));
      abonent->setData(a.Comment ? stdWToQString(*a.Comment) : QString(), first + static_cast<int>(Role::Comment));
      abonent->setData(YesNo(a.GlobalAutoMuteEnabled.value_or(false), true),
                       first + static_cast<int>(Role::AbonentGlobalAutoMuteEnabled));
      abonentRows.append(abonent);
    }
    device->appendRows(abonentRows);
    deviceRows.append(device);
  }
  root->appendRows(deviceRows);
  return model;
}

void Build_Entries(benchmark::State& state) {
  for (auto _ : state) {
    Tree tree = BuildEntries();
    benchmark::DoNotOptimize(tree.data());
    benchmark::ClobberMemory();
  }
}

void Build_Items(benchmark::State& state) {
  for (auto _ : state) {
    auto model = BuildItems();
    benchmark::DoNotOptimize(model.get());
    benchmark::ClobberMemory();
  }
}

Tree* g_tree = nullptr;
QStandardItemModel* g_items = nullptr;

void Data_Entries(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& device : *g_tree) {
      for (const Role role : kDeviceColumns) benchmark::DoNotOptimize(device->Data(role, -1, true));
      for (const AbonentEntry& abonent : device->abonents)
        for (const Role role : kAbonentColumns) benchmark::DoNotOptimize(abonent.Data(role, -1, true));
    }
  }
}

void Data_Items(benchmark::State& state) {
  const QStandardItem* root = g_items->invisibleRootItem();
  for (auto _ : state) {
    for (int d = 0; d < root->rowCount(); ++d) {
      const QStandardItem* device = root->child(d);
      for (const Role role : kDeviceColumns)
        benchmark::DoNotOptimize(device->data(Qt::UserRole + static_cast<int>(role)));
      for (int a = 0; a < device->rowCount(); ++a) {
        const QStandardItem* abonent = device->child(a);
        for (const Role role : kAbonentColumns)
          benchmark::DoNotOptimize(abonent->data(Qt::UserRole + static_cast<int>(role)));
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);
  std::vector<RestApi::Device> devices;
  if (!bench::LoadLargeDevices(devices, "bench_ui_entries")) return 1;
  g_devices = &devices;
  std::size_t abonents = 0;
  for (const RestApi::Device& device : devices) abonents += device.Abonents.size();
  std::printf("large fixture: %zu devices, %zu abonents\n", devices.size(), abonents);

  const std::size_t before = EntryBase::LiveCount();
  Tree tree = BuildEntries();
  g_tree = &tree;
  // Each abonent makes its first page of key slots, each slot its three nodes: all are entries.
  std::printf("entries per build: %zu\n", EntryBase::LiveCount() - before);
  auto items = BuildItems();
  g_items = items.get();

  bench::Compare("build", Build_Entries, "qstandarditemmodel", Build_Items);
  bench::Compare("data", Data_Entries, "qstandarditem", Data_Items);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("uientries.build_vs_qstandarditemmodel", r.Paired("build"));
    PrintRatio("uientries.data_vs_qstandarditem", r.Paired("data"));
  });
}
