// What the profile list asks of the stored profiles. Writes are handed to the brain's thread and
// return at once.
#pragma once

#include <QString>
#include <memory>

#include "console/ConsoleSettings.h"
#include "ui/settings/UiServerConnection.h"

namespace TolVoder::Ui {

class IServerConnectionsStorage {
 public:
  virtual ~IServerConnectionsStorage() = default;
  // A deep copy of the value is stored under its Id; an empty pointer or Id stores nothing.
  virtual void StoreServerConnection(const std::shared_ptr<const TolVoder::ServerConnectionValue>& profile) = 0;
  // The edit goes into a copy of the profile stored under its id (a new one when there is none),
  // so the stored login, cells and panels stay.
  virtual void StoreServerConnection(const std::shared_ptr<const ServerConnection>& edited) = 0;
  virtual void RemoveServerConnection(const QString& id) = 0;
};

}  // namespace TolVoder::Ui
