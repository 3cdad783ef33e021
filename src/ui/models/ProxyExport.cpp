#include "ui/models/ProxyExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace TolVoder::Ui {

ProxyExport::ProxyExport(QObject* parent) : QObject(parent) {
  m_timer.setInterval(0);
  connect(&m_timer, &QTimer::timeout, this, &ProxyExport::ReadSlice);
}

ProxyExport::~ProxyExport() {
  if (m_worker.joinable()) m_worker.join();
}

bool ProxyExport::StartXlsx(const QAbstractItemModel& model, ExportSheetKind kind, const QString& path,
                            const ExportColumnTitle& columnTitle) {
  // The kind is taken only once started: a refused second export must not change what the
  // running one reads.
  if (m_running) return false;
  m_sheetKind = kind;
  return Start(model, Kind::Xlsx, path, columnTitle);
}

bool ProxyExport::StartCsv(const QAbstractItemModel& model, const QString& path) {
  return Start(model, Kind::Csv, path, {});
}

bool ProxyExport::Start(const QAbstractItemModel& model, Kind kind, const QString& path,
                        const ExportColumnTitle& columnTitle) {
  if (m_running) return false;
  m_kind = kind;
  m_path = path;
  m_next = 0;
  m_rows.clear();
  m_lines.clear();
  const int count = model.rowCount();
  m_rows.reserve(count);
  for (int row = 0; row < count; ++row) m_rows << QPersistentModelIndex(model.index(row, 0));
  if (kind == Kind::Xlsx) DeviceTreeExport::BeginSheet(m_sheetKind, m_sheet, columnTitle);
  else m_lines << DeviceTreeExport::CsvHeaderLine(model);
  m_running = true;
  emit runningChanged();
  m_timer.start();
  return true;
}

void ProxyExport::ReadSlice() {
  QElapsedTimer clock;
  clock.start();
  const int total = static_cast<int>(m_rows.size());
  QString error;
  while (m_next < total && clock.elapsed() < kSliceMs) {
    const QPersistentModelIndex& row = m_rows[m_next++];
    if (!row.isValid()) continue;  // removed since the start
    if (m_kind == Kind::Csv) {
      m_lines << DeviceTreeExport::CsvLine(row);
    } else if (!DeviceTreeExport::ReadSheetRow(m_sheetKind, row, m_sheet, &error)) {
      m_timer.stop();
      Finish(false, error);
      return;
    }
  }
  emit progress(m_next, total);
  if (m_next < total) return;
  m_timer.stop();
  m_rows.clear();
  Write();
}

void ProxyExport::Write() {
  // A plain thread and our own queue back, not QThread and its signal: a thread checker sees
  // their hand-overs, while Qt's happen under locks it cannot see.
  m_worker = std::thread([this, kind = m_kind, path = m_path, sheet = std::exchange(m_sheet, {}),
                          lines = std::exchange(m_lines, {})] {
    // The worker has its own copies; nothing else it touches is shared with the GUI thread.
    QString error;
    const bool result = kind == Kind::Xlsx ? WriteXlsxSheet(path, sheet, &error) : WriteCsvFile(path, lines, &error);
    m_guiCalls.Post([this, result, error] {
      m_worker.join();
      Finish(result, error);
    });
  });
}

void ProxyExport::Finish(bool result, const QString& error) {
  m_sheet = {};
  m_lines.clear();
  m_rows.clear();
  m_running = false;
  emit runningChanged();
  emit finished(result, error);
}

}  // namespace TolVoder::Ui
