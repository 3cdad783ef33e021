// One read-only metrics table: the column set of its table type, the roles and the header; rows
// and cells come from its source, and the table resets at each `metricsReceived` of it. QML
// makes one per table and shows it through the common proxy. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractTableModel>
#include <QPointer>
#include <QProperty>
#include <QVariantList>
#include <memory>

#include "ui/data/LanguageHook.h"
#include "ui/diagnostics/IMetricsSource.h"
#include "ui/models/IBaseItemModel.h"

namespace TolVoder::Ui {

class MetricsModel : public QAbstractTableModel, public IBaseItemModel {
  Q_OBJECT
  Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)
  Q_PROPERTY(
      TolVoder::Ui::IMetricsSource* metricsSource READ metricsSource WRITE setMetricsSource NOTIFY metricsSourceChanged)
  Q_PROPERTY(TolVoder::Ui::MetricsTableType tableType READ tableType WRITE setTableType NOTIFY tableTypeChanged)
  Q_PROPERTY(TolVoder::Ui::MetricsSide metricsSide READ metricsSide WRITE setMetricsSide NOTIFY metricsSideChanged)

 public:
  explicit MetricsModel(QObject* parent = nullptr);

  QVariantList allColumns() const { return m_allColumns.value(); }
  QBindable<QVariantList> bindableAllColumns();
  IMetricsSource* metricsSource() const { return m_source; }
  void setMetricsSource(IMetricsSource* source);
  MetricsTableType tableType() const { return m_tableType; }
  void setTableType(MetricsTableType type);
  MetricsSide metricsSide() const { return m_side; }
  void setMetricsSide(MetricsSide side);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  const ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase&) const override { return {}; }

 signals:
  void metricsSourceChanged();
  void tableTypeChanged();
  void metricsSideChanged();

 private slots:
  void OnDeviceMetricsReceived();

 private:
  void SetColumns(const ColumnHeaders& columns);
  QVariantList ColumnMaps() const;
  void AssignAllColumns();

  // A source destroyed before its table (never in the program) leaves the table without one.
  QPointer<IMetricsSource> m_source;
  MetricsTableType m_tableType = MetricsTableType::StatisticsPeriod;
  MetricsSide m_side = MetricsSide::Client;
  ColumnHeaders m_columns;
  std::unique_ptr<LanguageHook> m_languageHook;
  QProperty<QVariantList> m_allColumns;
};

}  // namespace TolVoder::Ui
