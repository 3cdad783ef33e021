// The sine-detector model as the sine-detector page sees it (`_sinus_detector_model`): its
// eight columns and role names, rows a test sets from QML, the three shared settings with the
// last values "received", and every call the page makes, recorded in order as "name(args)".
// The page's proxy takes only a native source, so this stand-in is native; it has no logic of
// the real model beyond what the page reads.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "ui/data/DiagnosticStates.h"
#include "ui/models/IBaseItemModel.h"
#include "uicommon/UiEnums.h"

namespace test {

// Serves a flat table from QVariantMap rows keyed by role name, so one map feeds every column of
// its row. The constructor fixes the columns; setRows and setValue change the rows and notify the
// views, and data turns a column into a role, the role into a name and the name into a map key.
// The page's commands only add text to the call list and leave the rows alone, so a test plays the
// resulting change itself. The shared settings exist twice, as edited and as last received, and a
// reset copies the received set back.
class SinusDetectorStandIn : public QAbstractTableModel, public TolVoder::Ui::IBaseItemModel {
  Q_OBJECT
  Q_PROPERTY(unsigned int sinusDetectorGenFreq MEMBER m_freq NOTIFY sinusDetectorGenFreqChanged)
  Q_PROPERTY(double sinusDetectorThreshold MEMBER m_threshold NOTIFY sinusDetectorThresholdChanged)
  Q_PROPERTY(float sinusGendBFS MEMBER m_gendBFS NOTIFY sinusGendBFSChanged)

  using Role = TolVoder::Ui::Diagnostic::SinusDetectorModelRole;

 public:
  SinusDetectorStandIn() {
    // The order here is the column order: Time is column 0, Gen is column 7. The header list and
    // the name/role list are built in one loop, so they cannot disagree.
    const std::vector<std::pair<Role, const char*>> columns = {
        {Role::Time, "Time"},    {Role::State, "State"},          {Role::Enabled, "On"},
        {Role::AbonentId, "Id"}, {Role::BoardType, "Board type"}, {Role::Errors, "Errors"},
        {Role::TextLog, "Log"},  {Role::TestMode, "Gen"}};
    QVariantList all;
    for (const auto& [role, title] : columns) {
      m_columns.push_back({static_cast<int>(role), title, title});
      all.push_back(QVariantMap{{"name", title}, {"role", static_cast<int>(role)}});
    }
    m_allColumns.setValue(all);
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The check also rejects indexes of another model or out of range, so the two vector lookups
    // below stay within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int column_role = m_columns[static_cast<std::size_t>(index.column())].role;
    // Answered from the column, not from the row map, so a test's rows need no "visualType" entry.
    if (role == static_cast<int>(Role::VisualType)) return VisualType(column_role);
    // The display text of a cell is the value of its column's role: in column 1 DisplayRole
    // becomes Role::State, named "state", and the row's "state" value is returned. A key missing
    // from the row gives an invalid QVariant.
    if (role == Qt::DisplayRole) role = column_role;
    return m_rows[static_cast<std::size_t>(index.row())].value(QString::fromLatin1(roleNames().value(role)));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    return TolVoder::Ui::ColumnHeaderData(m_columns, section, orientation, role);
  }
  // These names are also the keys of the row maps, so renaming one here means renaming it in the
  // rows passed to setRows and setValue.
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::DisplayRole, "display"},
            {static_cast<int>(Role::VisualType), "visualType"},
            {static_cast<int>(Role::AbonentId), "abonentId"},
            {static_cast<int>(Role::Time), "time"},
            {static_cast<int>(Role::State), "state"},
            {static_cast<int>(Role::Enabled), "enabled"},
            {static_cast<int>(Role::BoardType), "boardType"},
            {static_cast<int>(Role::Errors), "errors"},
            {static_cast<int>(Role::TextLog), "textLog"},
            {static_cast<int>(Role::TestMode), "testMode"}};
  }

  const TolVoder::Ui::ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const TolVoder::Ui::EntryBase&) const override { return {}; }

  // What the page calls.
  Q_INVOKABLE int getColumnRole(int column) const {
    // The range test comes first because a negative column cast to size_t would index far past the
    // end; -1 means no such column.
    return column < 0 || column >= columnCount() ? -1 : m_columns[static_cast<std::size_t>(column)].role;
  }
  Q_INVOKABLE void applySinusDetectorCommonConfig() {
    // Records the edited values, "apply(1000,0.5,-6)" with the initial ones. The received set is
    // untouched, so a later reset still returns to the last setCommonConfig.
    Record(QStringLiteral("apply(%1,%2,%3)").arg(m_freq).arg(m_threshold).arg(static_cast<double>(m_gendBFS)));
  }
  Q_INVOKABLE void resetSinusDetectorCommonConfig() {
    Record("reset()");
    // If 1000 was received and the page has set 1200, this puts 1000 back and emits only the
    // frequency signal.
    setCommonConfig(m_receivedFreq, m_receivedThreshold, m_receivedGendBFS);
  }
  Q_INVOKABLE void createDetector(const QString& abo_id) { Record("create(" + abo_id + ")"); }
  Q_INVOKABLE void deleteDetector(const QString& abo_id) { Record("delete(" + abo_id + ")"); }
  Q_INVOKABLE void activate(const QString& abo_id, int col_role, bool activate) {
    Record(QStringLiteral("activate(%1,%2,%3)").arg(abo_id).arg(col_role).arg(activate ? "true" : "false"));
  }
  Q_INVOKABLE void setAndResolveGeneratorMode(const QString& abo_id, TolvaneCommon::Ui::ETestMode mode) {
    Record(QStringLiteral("generator(%1,%2)").arg(abo_id).arg(static_cast<int>(mode)));
  }
  Q_INVOKABLE void listenAbonent(const QString& abo_id) { Record("listen(" + abo_id + ")"); }
  Q_INVOKABLE void updateInWorkTime() { Record("updateInWorkTime()"); }

  // What a test drives: the rows (maps by role name), one value of a row, the settings as the
  // server sent them, and the calls.
  Q_INVOKABLE void setRows(const QVariantList& rows) {
    beginResetModel();
    m_rows.clear();
    for (const QVariant& row : rows) m_rows.push_back(row.toMap());
    endResetModel();
  }
  Q_INVOKABLE void setValue(const QString& abo_id, const QString& role_name, const QVariant& value) {
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
      // Rows are found by "abonentId"; the first match is changed, and an unknown id changes
      // nothing and emits nothing.
      if (m_rows[row].value("abonentId").toString() != abo_id) continue;
      m_rows[row].insert(role_name, value);
      // Covers the whole row and names no roles, so views reread every cell whichever key was
      // changed.
      emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columnCount() - 1));
      return;
    }
  }
  Q_INVOKABLE void setCommonConfig(unsigned int freq, double threshold, float gendBFS) {
    // All three received values are stored before any signal goes out, so a handler that calls
    // reset already gets the complete new set.
    m_receivedFreq = freq;
    m_receivedThreshold = threshold;
    m_receivedGendBFS = gendBFS;
    // The assignment inside the argument runs before the signal is emitted, so handlers reading
    // the property see the new value; an equal value stays silent.
    if (m_freq != freq) emit sinusDetectorGenFreqChanged(m_freq = freq);
    if (m_threshold != threshold) emit sinusDetectorThresholdChanged(m_threshold = threshold);
    if (m_gendBFS != gendBFS) emit sinusGendBFSChanged(m_gendBFS = gendBFS);
  }
  Q_INVOKABLE QStringList calls() const { return m_calls; }
  Q_INVOKABLE void clearCalls() { m_calls.clear(); }

 signals:
  void sinusDetectorGenFreqChanged(unsigned int);
  void sinusDetectorThresholdChanged(double);
  void sinusGendBFSChanged(float);

 private:
  static int VisualType(int column_role) {
    using V = TolVoder::Ui::Diagnostic::SinusDetectorVisualType;
    switch (static_cast<Role>(column_role)) {
      case Role::State: return static_cast<int>(V::State);
      case Role::Enabled:
      case Role::TextLog: return static_cast<int>(V::Button);
      case Role::TestMode: return static_cast<int>(V::TestMode);
      // Time, AbonentId, BoardType and Errors end here as plain text.
      default: return static_cast<int>(V::Text);
    }
  }
  void Record(const QString& call) { m_calls << call; }

  TolVoder::Ui::ColumnHeaders m_columns;
  QProperty<QVariantList> m_allColumns;
  std::vector<QVariantMap> m_rows;
  QStringList m_calls;
  unsigned int m_freq = 1000;
  double m_threshold = 0.5;
  float m_gendBFS = -6.0f;
  // Starts equal to the edited values above, so a reset before any setCommonConfig returns to
  // these defaults.
  unsigned int m_receivedFreq = 1000;
  double m_receivedThreshold = 0.5;
  float m_receivedGendBFS = -6.0f;
};

}  // namespace test
