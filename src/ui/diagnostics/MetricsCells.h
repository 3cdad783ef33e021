// What both metrics sources show of a duration statistic: its figures whole, in decimal.
#pragma once

#include <QString>
#include <QVariant>

#include "core/metrics/ClientMetric.h"
#include "ui/data/UiEnums.h"

namespace TolVoder::Ui {

// The figure of the column `role`; `other` for a column that shows none.
inline QVariant DurationStatCell(MetricsModelRole role, const metrics::ClientMetric::DurationStat& stat,
                                 const QVariant& other) {
  switch (role) {
    case MetricsModelRole::Avg: return QString::number(static_cast<qint64>(stat.avg));
    case MetricsModelRole::Min: return QString::number(static_cast<qint64>(stat.min));
    case MetricsModelRole::Max: return QString::number(static_cast<qint64>(stat.max));
    case MetricsModelRole::Steps: return QString::number(static_cast<quint64>(stat.steps));
    default: return other;
  }
}

}  // namespace TolVoder::Ui
