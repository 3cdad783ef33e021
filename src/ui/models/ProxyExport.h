// An export of what a view shows, run without blocking the GUI thread: the view's top-level rows
// are noted at the start (rows removed meanwhile are skipped), read in slices of the event loop
// that stay well under 100 ms each, and a worker thread writes the file (a temporary one renamed
// into place). One export at a time per owner.
#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <thread>

#include "ui/models/ExportDeviceTree.h"
#include "uicommon/QueuedCalls.h"

namespace TolVoder::Ui {

class ProxyExport : public QObject {
  Q_OBJECT

 public:
  explicit ProxyExport(QObject* parent = nullptr);
  // Waits for a worker still writing; the worker holds only its own copy of the texts.
  ~ProxyExport() override;

  // False when an export is running; the path is a local one.
  bool StartXlsx(const QAbstractItemModel& model, ExportSheetKind kind, const QString& path,
                 const ExportColumnTitle& columnTitle = {});
  bool StartCsv(const QAbstractItemModel& model, const QString& path);
  bool Running() const { return m_running; }

  // Longest stretch of reading per turn of the event loop.
  static constexpr int kSliceMs = 40;

 signals:
  void runningChanged();
  void progress(int done, int total);
  void finished(bool result, const QString& error);

 private:
  enum class Kind { Xlsx, Csv };
  bool Start(const QAbstractItemModel& model, Kind kind, const QString& path, const ExportColumnTitle& columnTitle);
  void ReadSlice();
  void Write();
  void Finish(bool result, const QString& error);

  Kind m_kind = Kind::Xlsx;
  ExportSheetKind m_sheetKind = ExportSheetKind::Devices;
  QString m_path;
  QList<QPersistentModelIndex> m_rows;
  int m_next = 0;
  ExportSheet m_sheet;
  QStringList m_lines;
  QTimer m_timer;
  std::thread m_worker;
  QtCommon::QueuedCalls m_guiCalls{this};  // the worker's outcome
  bool m_running = false;
};

}  // namespace TolVoder::Ui
