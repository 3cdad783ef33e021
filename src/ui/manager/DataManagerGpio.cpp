// The server's general-purpose input and output notifications applied to the devices' GPIO rows:
// pins created are appended as reported, changed ones replaced, deleted ones removed; numbers a
// row does not hold are passed over. The GPIO table then patches its copy of the row by the same
// pin numbers.
#include <algorithm>
#include <vector>

#include "rest/GPIO.h"
#include "ui/automation/GPIOModel.h"
#include "ui/manager/IntercomDataManager.h"

namespace TolVoder::Ui {

namespace {

enum class PinChange { Created, Changed, Deleted };

// The numbers of the pins that were created, changed or deleted, in the order given.
template <class Pin, class Rest>
std::vector<std::uint64_t> Apply(std::vector<Pin>& pins, const std::vector<Rest>& received, PinChange change) {
  std::vector<std::uint64_t> numbers;
  for (const Rest& rest : received) {
    Pin pin(rest);
    if (change == PinChange::Created) {
      // As the server reported it: a pin created twice appears twice.
      pins.push_back(pin);
      numbers.push_back(pin.index);
      continue;
    }
    const auto found =
        std::find_if(pins.begin(), pins.end(), [&](const Pin& stored) { return stored.index == pin.index; });
    if (found == pins.end()) continue;
    if (change == PinChange::Changed) *found = pin;
    else pins.erase(found);
    numbers.push_back(pin.index);
  }
  return numbers;
}

template <class Rest>
std::vector<Rest> Numbered(const std::vector<std::uint32_t>& numbers) {
  std::vector<Rest> out(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) out[i].Index = numbers[i];
  return out;
}

}  // namespace

GPIOInfoEntry* IntercomDataManager::FindGpioRow(const QString& deviceId, const QString& unknownText) {
  const auto found = std::find_if(m_stores.gpio.begin(), m_stores.gpio.end(),
                                  [&](const GPIOInfoEntry& row) { return row.record.deviceId == deviceId; });
  if (found != m_stores.gpio.end()) return &*found;
  LogWarning(unknownText.arg(deviceId));
  return nullptr;
}

void IntercomDataManager::OnGpiCreated(const QString& deviceId, const std::vector<RestApi::GPIData>& pins) {
  if (GPIOInfoEntry* row = FindGpioRow(deviceId, tr("Unknown device gpi created, ignoring: %1")))
    m_gpioModel->OnGPICreated(*row, Apply(row->record.gpis, pins, PinChange::Created));
}

void IntercomDataManager::OnGpiChanged(const QString& deviceId, const std::vector<RestApi::GPIData>& pins) {
  if (GPIOInfoEntry* row = FindGpioRow(deviceId, tr("Unknown device gpi changed, ignoring: %1")))
    m_gpioModel->OnGPIChanged(*row, Apply(row->record.gpis, pins, PinChange::Changed));
}

void IntercomDataManager::OnGpiDeleted(const QString& deviceId, const std::vector<std::uint32_t>& numbers) {
  if (GPIOInfoEntry* row = FindGpioRow(deviceId, tr("Unknown device gpi deleted, ignoring: %1")))
    m_gpioModel->OnGPIDeleted(*row, Apply(row->record.gpis, Numbered<RestApi::GPIData>(numbers), PinChange::Deleted));
}

void IntercomDataManager::OnGpoCreated(const QString& deviceId, const std::vector<RestApi::GPOData>& pins) {
  if (GPIOInfoEntry* row = FindGpioRow(deviceId, tr("Unknown device gpo created, ignoring: %1")))
    m_gpioModel->OnGPOCreated(*row, Apply(row->record.gpos, pins, PinChange::Created));
}

void IntercomDataManager::OnGpoChanged(const QString& deviceId, const std::vector<RestApi::GPOData>& pins) {
  if (GPIOInfoEntry* row = FindGpioRow(deviceId, tr("Unknown device gpo changed, ignoring: %1")))
    m_gpioModel->OnGPOChanged(*row, Apply(row->record.gpos, pins, PinChange::Changed));
}

void IntercomDataManager::OnGpoDeleted(const QString& deviceId, const std::vector<std::uint32_t>& numbers) {
  if (GPIOInfoEntry* row = FindGpioRow(deviceId, tr("Unknown device gpo deleted, ignoring: %1")))
    m_gpioModel->OnGPODeleted(*row, Apply(row->record.gpos, Numbered<RestApi::GPOData>(numbers), PinChange::Deleted));
}

}  // namespace TolVoder::Ui
