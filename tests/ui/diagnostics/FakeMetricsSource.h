// A metrics source of canned cells: each cell names its role, row, table type and side
// ("259:1:0:2"), the validation column is Warning, and the row counts are set by the test. QML
// may change a count and announce new figures. The device source's calls are recorded as
// "id:<device>" and "auto:<0|1>", and its two flags are set by the test.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "ui/diagnostics/IMetricsSource.h"

namespace test {

class FakeMetricsSource : public TolVoder::Ui::IMetricsSource {
  Q_OBJECT
  Q_PROPERTY(bool onlyServerSide MEMBER onlyServerSide NOTIFY onlyServerSideChanged)
  Q_PROPERTY(bool timeDesynchronization MEMBER timeDesynchronization NOTIFY timeDesynchronizationChanged)
  Q_PROPERTY(QStringList calls MEMBER calls NOTIFY callsChanged)

 public:
  using Type = TolVoder::Ui::MetricsTableType;
  using Role = TolVoder::Ui::MetricsModelRole;
  using Side = TolVoder::Ui::MetricsSide;

  FakeMetricsSource() { rows = {{Type::StatisticsPeriod, 3}, {Type::CountersPeriod, 2}}; }

  int GetRowCount(Type type) const override {
    const auto it = rows.find(type);
    return it == rows.end() ? 0 : it->second;
  }
  QVariant GetData(Role role, int row, Type type, Side side) const override {
    if (row < 0 || row >= GetRowCount(type)) return {};
    if (role == Role::ValidationField) return static_cast<int>(TolVoder::Ui::MetricsValidationType::Warning);
    return QStringLiteral("%1:%2:%3:%4")
        .arg(static_cast<int>(role))
        .arg(row)
        .arg(static_cast<int>(type))
        .arg(static_cast<int>(side));
  }

  // New figures: the rows of `type` become `count`.
  Q_INVOKABLE void announce(int type, int count) {
    rows[static_cast<Type>(type)] = count;
    emit metricsReceived();
  }

  Q_INVOKABLE void setLoadDeviceId(const QString& id) {
    calls.append(QStringLiteral("id:") + id);
    emit callsChanged();
  }
  Q_INVOKABLE void setAutoLoadDeviceMetrics(bool load) {
    calls.append(QStringLiteral("auto:%1").arg(load ? 1 : 0));
    emit callsChanged();
  }

  std::map<Type, int> rows;
  bool onlyServerSide = false;
  bool timeDesynchronization = false;
  QStringList calls;

 signals:
  void onlyServerSideChanged();
  void timeDesynchronizationChanged();
  void callsChanged();
};

}  // namespace test
