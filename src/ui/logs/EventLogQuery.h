// One GET to an event-log query service for a logging page: the filters go as request headers, the
// exchange runs through the console's HTTP client (verified TLS, plain HTTP only for an "http:"
// address) on a worker, and the answer is handed to the page's log model, which reads it on its
// own worker and takes the rows in one step. Completion comes back on the GUI thread as one signal.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "uicommon/QueuedCalls.h"

namespace TolVoder::Ui {

class LogTableModel;

class EventLogQuery : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The page's log model (one of the four tables); anything else is refused at send.
  Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
  // Pulls: the answer's rows are added to the system log's rows instead of replacing them.
  Q_PROPERTY(bool append READ append WRITE setAppend NOTIFY appendChanged)
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  // The bound of one whole exchange; "EventLogQueryTimeoutS" in group "Network" (30 s unless set).
  Q_PROPERTY(int timeoutMs READ timeoutMs WRITE setTimeoutMs NOTIFY timeoutMsChanged)

 public:
  explicit EventLogQuery(QObject* parent = nullptr);
  ~EventLogQuery() override;

  // Sends GET `url` with one header per entry of `filters` ({key, value}) whose key is in
  // `names`, in list order, the first entry of a key only. Empty when sent (a running request is
  // replaced); otherwise the error text, and nothing was sent.
  Q_INVOKABLE QString send(const QString& url, const QVariantList& filters, const QStringList& names);
  // Ends the running request at once: completed(0, false, "", true) follows before it returns.
  Q_INVOKABLE void cancel();

  QObject* model() const { return m_model; }
  void setModel(QObject* model);
  bool append() const { return m_append; }
  void setAppend(bool append);
  bool running() const { return m_running; }
  int timeoutMs() const { return m_timeoutMs; }
  void setTimeoutMs(int ms);
  // The largest answer read; the console's REST limit unless set (tests make it small).
  void SetAnswerLimit(std::uint64_t bytes) { m_answerLimit = bytes; }

  using Headers = std::vector<std::pair<std::string, std::string>>;
  // The headers `send` would set, or the error text naming the filter that cannot be sent.
  static bool BuildHeaders(const QVariantList& filters, const QStringList& names, Headers* headers, QString* error);

 signals:
  // `status`: the HTTP status, 0 without an answer. `loaded`: the model took the rows. `error`:
  // the text for the error list, empty when there is none (success, cancel).
  void completed(int status, bool loaded, const QString& error, bool cancelled);
  void modelChanged();
  void appendChanged();
  void runningChanged();
  void timeoutMsChanged();

 private:
  struct Job;
  struct Outcome;

  void Finish(int status, bool loaded, const QString& error, bool cancelled);
  void OnAnswer(int generation, const std::shared_ptr<Outcome>& outcome);
  void OnModelLoaded(int result);
  void SetRunning(bool running);

  QPointer<QObject> m_model;
  QPointer<LogTableModel> m_loadingModel;  // the model reading the current answer
  QMetaObject::Connection m_loadConnection;
  std::shared_ptr<Job> m_job;
  QString m_url;
  std::uint64_t m_answerLimit = 0;
  int m_generation = 0;
  int m_timeoutMs = 30000;
  bool m_append = false;
  bool m_running = false;
  QThreadPool m_pool;
  QtCommon::QueuedCalls m_guiCalls{this};  // the workers' answers
};

}  // namespace TolVoder::Ui
