// Where a metrics table takes its rows and cells from. The tables keep no figures of their own:
// each `metricsReceived` resets every table attached to the source, which then reads all cells
// again. GUI thread only.
#pragma once

#include <QObject>
#include <QVariant>

#include "ui/data/UiEnums.h"

namespace TolVoder::Ui {

class IMetricsSource : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Fixed per table type; it never depends on the figures received.
  virtual int GetRowCount(MetricsTableType type) const = 0;
  // Invalid when the cell has no value.
  virtual QVariant GetData(MetricsModelRole role, int row, MetricsTableType type, MetricsSide side) const = 0;

 signals:
  void metricsReceived();
};

}  // namespace TolVoder::Ui
