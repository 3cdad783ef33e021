// What the model tests share: canned entries from the REST fixtures behind the fakes, and a
// recorder of the structural signals a model emits.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "rest/TolIntercomConnection.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeDeviceSources.h"

namespace test {

inline const std::vector<RestApi::Device>& Devices() {
  static const std::vector<RestApi::Device> devices = FixtureDevices();
  return devices;
}

inline std::vector<RestApi::TolIntercomConnection> FixtureConnections() {
  return RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(RestFixture("tol_intercom_connections.json"));
}

// Every structural signal as one line: "+rows P first last", "-rows ...", "reset"; P is the
// parent's path of rows from the top ("" for the invisible root).
class SignalLog {
 public:
  explicit SignalLog(QAbstractItemModel& model) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex& p, int f, int l) {
      lines << QString("+rows %1 %2 %3").arg(Path(p)).arg(f).arg(l);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex& p, int f, int l) {
      lines << QString("-rows %1 %2 %3").arg(Path(p)).arg(f).arg(l);
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { lines << "reset"; });
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
          QStringList names;
          for (int role : roles) names << QString::number(role);
          lines << QString("data %1:%2-%3 %4").arg(Path(tl)).arg(tl.column()).arg(br.column()).arg(names.join(','));
        });
  }
  static QString Path(QModelIndex index) {
    QStringList rows;
    for (; index.isValid(); index = index.parent()) rows.prepend(QString::number(index.row()));
    return rows.isEmpty() ? QString("/") : "/" + rows.join('/');
  }
  QStringList Take() { return std::exchange(lines, {}); }

  QStringList lines;
};

// Gives a DECT device of the fixture a router abonent ("DECT-1.02") beside its unit; returns the
// unit.
inline TolVoder::Ui::AbonentEntry& AddDectRouter(TolVoder::Ui::DeviceEntry& device, const RestApi::Abonent& rest) {
  TolVoder::Ui::AbonentEntry& router = device.abonents.emplace_back(device, rest, 1);
  router.abonent.id = "DECT-1.02";
  TolVoder::Ui::AbonentDectSpecific dect;
  dect.dectAbonentType = TolvaneCommon::Ui::DectAbonentType::Router;
  router.abonent.config.specific = dect;
  return device.abonents.front();
}

}  // namespace test
