// The real data manager over the REST device fixture with a recording REST client, fed the
// operator's canned groups and layouts (`_operator`, its manager also `_icom_data_manager`). A
// test reads back the requests the screens send and plays the server's notices of a layout.
#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"

namespace test {

class OperatorStandIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(TolVoder::Ui::IntercomDataManager* manager READ manager CONSTANT)
  Q_PROPERTY(QObject* abonentTree READ abonentTree CONSTANT)

 public:
  OperatorStandIn();
  ~OperatorStandIn() override;
  TolVoder::Ui::IntercomDataManager* manager() const { return m_manager.get(); }
  // The data manager's own abonent tree, whose entries the grid takes.
  QObject* abonentTree() const;
  // An abonent's row in that tree, as the picker reports it.
  Q_INVOKABLE QModelIndex abonentIndex(const QString& id) const;

  // Two groups and two layouts: "l-1" ("Studio", 4 columns, 10 buttons, the third and the last five
  // empty) and "l-2" ("Hall", one button). Forgets the requests and errors.
  Q_INVOKABLE void load();
  // The demo's devices, groups and layouts instead; `load` brings the canned ones back.
  Q_INVOKABLE void loadDemo();
  Q_INVOKABLE void clear();
  // The requests as "Name body".
  Q_INVOKABLE QStringList calls() const;
  // The server's notice of a changed or a created layout, as the layout JSON.
  Q_INVOKABLE void layoutChanged(const QString& json);
  Q_INVOKABLE void layoutCreated(const QString& json);

 private:
  RestApi::fakes::FakeRestClient m_rest;
  FakeManagerBridge m_bridge;
  std::unique_ptr<TolVoder::Ui::IntercomDataManager> m_manager;
};

}  // namespace test
