// What the control-cell and the remote-panel models ask of the stored profiles.
// Writes are handed to the brain's thread and return at once; reads wait for the brain.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "console/ConsoleSettings.h"

namespace TolVoder::Ui {

class IControlListStorage {
 public:
  virtual ~IControlListStorage() = default;
  // Grows the cell list to index + 1 (new cells empty) when shorter.
  virtual void StoreCell(unsigned long index, const QString& abonentId) = 0;
  virtual void RemoveCell(unsigned long index) = 0;
  virtual void RemoveAllCells() = 0;
  // Every cell empty; the count stays.
  virtual void ClearAllCells() = 0;
  virtual std::vector<std::wstring> ReadStorageCells() = 0;
};

class IKp4xxListStorage {
 public:
  virtual ~IKp4xxListStorage() = default;
  virtual void StorePanel(unsigned long index, const QString& deviceId, bool detached) = 0;
  virtual void DetachPanel(const QString& deviceId, bool detached) = 0;
  virtual void RemovePanel(unsigned long index) = 0;
  virtual void RemoveAllPanels() = 0;
  virtual std::vector<TolVoder::Kp4xxPanelState> ReadStoragePanels() = 0;
};

}  // namespace TolVoder::Ui
