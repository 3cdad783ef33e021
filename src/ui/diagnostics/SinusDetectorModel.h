// The table of the abonents' sine detectors: one row per abonent whose detector exists on the
// server, the editor of the settings every detector shares, the requests that create, delete and
// switch a detector, its text log and the abonent's generator, and the owner of the text logs.
// It follows the server only in diagnostic mode; outside it the last rows stay. GUI thread only;
// the log files are written by the logger's worker.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QProperty>
#include <QTimer>
#include <QVariantList>
#include <boost/container/stable_vector.hpp>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "ui/data/DiagnosticStates.h"
#include "ui/data/LanguageHook.h"
#include "ui/diagnostics/SinusDetectorUiData.h"
#include "ui/models/IBaseItemModel.h"
#include "uicommon/UiEnums.h"

namespace RestApi {
class IRestClient;
class Abonent;
class SinusDetectorCommonConfig;
class SinusDetectorAbonentState;
}  // namespace RestApi

namespace TolVoder {
class SinusDetectorLogger;
}

namespace TolVoder::Ui {

class NotificationRouter;

class IntercomDataManager;
class AbonentEntry;
namespace Diagnostic {
class DeviceDiagnosticManager;
}

class SinusDetectorModel : public QAbstractTableModel, public IBaseItemModel {
  Q_OBJECT
  Q_PROPERTY(uint sinusDetectorGenFreq READ sinusDetectorGenFreq WRITE setSinusDetectorGenFreq NOTIFY
                 sinusDetectorGenFreqChanged)
  Q_PROPERTY(double sinusDetectorThreshold READ sinusDetectorThreshold WRITE setSinusDetectorThreshold NOTIFY
                 sinusDetectorThresholdChanged)
  Q_PROPERTY(float sinusGendBFS READ sinusGendBFS WRITE setSinusGendBFS NOTIFY sinusGendBFSChanged)

 public:
  using Role = Diagnostic::SinusDetectorModelRole;

  SinusDetectorModel(RestApi::IRestClient& restClient, IntercomDataManager& dataManager,
                     Diagnostic::DeviceDiagnosticManager& diagnosticManager);
  ~SinusDetectorModel() override;

  uint sinusDetectorGenFreq() const { return m_editedConfig.genFreq; }
  double sinusDetectorThreshold() const { return m_editedConfig.threshold; }
  float sinusGendBFS() const { return m_editedConfig.gendBFS; }

  Q_INVOKABLE void applySinusDetectorCommonConfig();
  Q_INVOKABLE void resetSinusDetectorCommonConfig();
  Q_INVOKABLE int getColumnRole(int column) const;
  Q_INVOKABLE int findRowById(const QString& abo_id) const;
  Q_INVOKABLE void createDetector(const QString& abo_id);
  Q_INVOKABLE void deleteDetector(const QString& abo_id);
  // `col_role` is a column number: that of "On" switches the detector, that of "Log" its log.
  Q_INVOKABLE void activate(const QString& abo_id, int col_role, bool activate);
  Q_INVOKABLE void setAndResolveGeneratorMode(const QString& abonent_id, TolvaneCommon::Ui::ETestMode mode);
  Q_INVOKABLE void listenAbonent(const QString& abo_id);
  Q_INVOKABLE void updateInWorkTime();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

  const ColumnHeaders& GetColumnHeaders() const override { return m_columnHeaders; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase&) const override { return {}; }

  static QString GetRoleName(Role role);
  static QString GetRoleTitle(Role role);
  static int GetRoleColumn(Role role);
  static Diagnostic::SinusDetectorVisualType GetVisibleRoleValue(Role role);
  // The generator mode to send when `requested` is asked for while `current` plays.
  static TolvaneCommon::Ui::ETestMode ResolveGeneratorMode(TolvaneCommon::Ui::ETestMode current,
                                                           TolvaneCommon::Ui::ETestMode requested);

  // ---- for the GUI controller, on the GUI thread
  void OnSinusDetectorCommonConfigReceived(const std::shared_ptr<RestApi::SinusDetectorCommonConfig>& config);
  void OnSinusDetectorAbonentStatesReceived(
      const std::shared_ptr<std::vector<RestApi::SinusDetectorAbonentState>>& states);
  void OnSinusDetectorAbonentStateCreated(const RestApi::SinusDetectorAbonentState& state);
  void OnSinusDetectorAbonentStateChanged(const RestApi::SinusDetectorAbonentState& state);
  void OnSinusDetectorAbonentStateDeleted(const std::wstring& abonentId);
  // After the data manager has applied the notification.
  void OnAbonentChanged(const RestApi::Abonent& abonent);
  // Registers the sine-detector notifications and the abonent's, to run after the data manager's.
  void RegisterNotificationHandlers(NotificationRouter& router);

  // For the tests: the logger of the current diagnostic mode, null outside it.
  const std::shared_ptr<SinusDetectorLogger>& Logger() const { return m_logger; }

 public slots:
  void setSinusDetectorGenFreq(uint freq);
  void setSinusDetectorThreshold(double threshold);
  void setSinusGendBFS(float dBFs);

 signals:
  void sinusDetectorGenFreqChanged();
  void sinusDetectorThresholdChanged();
  void sinusGendBFSChanged();

 private slots:
  void onDiagnosticModeChanged();
  void onHourLogFileTimeOut();

 private:
  using Rows = boost::container::stable_vector<SinusDetectorAbonentState>;

  bool FindAbonent(const QString& abonentId) const { return m_rowIndex.contains(abonentId); }
  // The change record of the abonent with the detector settings `fill` writes; null for an
  // abonent the data manager does not know.
  std::shared_ptr<RestApi::Abonent> CreatRestAbo(const QString& abonentId) const;
  void SendDetectorChange(const QString& abonentId, const std::function<void(RestApi::Abonent&)>& fill);
  void OnDataChanged(const QString& abonentId, const QList<int>& roles);
  // One dataChanged per role, on the row's cell of the role's column.
  void EmitCells(int row, const QList<int>& roles);
  void EmitCells(int row, std::span<const int> roles);
  bool CheckLogEnabled(const QString& abonentId) const;
  void CreateHeaderData();
  void LoadSinusDetectorCommonConfig();
  void LoadSinusDetectorAbonentStates();
  // Copies the received settings into the edited ones, signalling each that changes.
  void TakeReceivedConfig();
  // Rows lock held.
  void RebuildIndex();

  bool m_diagnosticMode = false;
  RestApi::IRestClient& m_restClient;
  IntercomDataManager& m_dataManager;
  Diagnostic::DeviceDiagnosticManager& m_diagnosticManager;
  std::shared_ptr<SinusDetectorLogger> m_logger;
  QTimer m_hourTimer;
  // Held only while the rows change or are copied; never while calling out.
  mutable std::mutex m_rowsLock;
  SinusDetectorCommonConfig m_receivedConfig;
  SinusDetectorCommonConfig m_editedConfig;
  Rows m_rows;
  // Abonent id to its first row, beside the rows: a burst of notifications costs no search.
  QHash<QString, int> m_rowIndex;
  ColumnHeaders m_columnHeaders;
  QProperty<QVariantList> m_allColumns;
  std::unique_ptr<LanguageHook> m_languageHook;
};

}  // namespace TolVoder::Ui
