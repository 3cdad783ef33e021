/*
 * Runs one GET at a time for a log page and reports its end through completed. The send method
 * checks the input and starts a worker in m_pool; the worker posts an Outcome through m_guiCalls
 * to OnAnswer, which passes a 200 body to the model, and the model's jsonDataLoaded leads to
 * OnModelLoaded and Finish. The counter m_generation ties an answer to its request, so a replaced
 * or cancelled request cannot end a later one. A replaced request emits no completed of its own.
 */
#include "ui/logs/EventLogQuery.h"

#include <cpprest/http_client.h>
#include <QCoreApplication>
#include <QSettings>
#include <QUrl>

#include <boost/asio/ssl/context.hpp>
#include <exception>
#include <optional>

#include "rest/HttpClient.h"
#include "ui/logs/LogTableModel.h"
#include "ui/logs/SystemLogModel.h"
#include "uicommon/PoolJobs.h"

namespace TolVoder::Ui {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("EventLogQuery", text); }

// The setting is in seconds, the result in milliseconds: 45 gives 45000. A missing, non-numeric,
// zero or negative value, or one above 86400, gives 30000.
int TimeoutSetting() {
  QSettings settings;
  settings.beginGroup(QStringLiteral("Network"));
  bool ok = false;
  const int seconds = settings.value(QStringLiteral("EventLogQueryTimeoutS")).toInt(&ok);
  return ok && seconds > 0 && seconds <= 24 * 3600 ? seconds * 1000 : 30000;
}

// A header field name is a token (RFC 9110); anything else would change the request's shape.
bool IsTokenName(const QString& name) {
  if (name.isEmpty()) return false;
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    // The ranges are spelled out because QChar's own letter and digit tests also accept characters
    // outside ASCII.
    const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                    QStringLiteral("!#$%&'*+-.^_`|~").contains(c);
    if (!ok) return false;
  }
  return true;
}

// A line break ends the header and starts another one; no control character has a place in a value.
bool HasControl(const QString& value) {
  // The tab (0x09) is refused too. The category test adds 0x80 to 0x9f; U+2028 and U+2029 are
  // separators in Unicode, not controls, and so need their own tests.
  for (const QChar c : value)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control || c.unicode() == 0x2028 ||
        c.unicode() == 0x2029)
      return true;
  return false;
}

}  // namespace

// Held by both the query and the worker, so the source survives m_job being replaced. With one
// source per request, cancelling the old one leaves the new one running.
struct EventLogQuery::Job {
  pplx::cancellation_token_source cancel;
};

struct EventLogQuery::Outcome {
  // Stays 0 until the whole body has been read, so 0 means that no complete answer came.
  int status = 0;
  std::string body;  // UTF-8, as it came: the model reads it so
  bool tooLarge = false;
  std::uint64_t limit = 0;
};

EventLogQuery::EventLogQuery(QObject* parent) : QObject(parent), m_timeoutMs(TimeoutSetting()) {
  // With two threads a replacing request can start while the cancelled one is still ending.
  m_pool.setMaxThreadCount(2);
}

EventLogQuery::~EventLogQuery() {
  // Cancelling first shortens the wait. The wait must happen here because workers use m_guiCalls,
  // which is declared after m_pool and therefore destroyed before it.
  if (m_job) m_job->cancel.cancel();
  m_pool.waitForDone();
}

// OnAnswer reads the model and the append flag again, so changing either while the exchange runs
// affects where its answer goes.
void EventLogQuery::setModel(QObject* model) {
  if (m_model == model) return;
  m_model = model;
  emit modelChanged();
}

void EventLogQuery::setAppend(bool append) {
  if (m_append == append) return;
  m_append = append;
  emit appendChanged();
}

void EventLogQuery::setTimeoutMs(int ms) {
  // A value of zero or less is ignored without a signal. A running request keeps the timeout it
  // was started with.
  if (ms <= 0 || m_timeoutMs == ms) return;
  m_timeoutMs = ms;
  emit timeoutMsChanged();
}

void EventLogQuery::SetRunning(bool running) {
  if (m_running == running) return;
  m_running = running;
  emit runningChanged();
}

// On false, the headers accepted before the bad filter are still in the list, so the caller must
// discard it.
bool EventLogQuery::BuildHeaders(const QVariantList& filters, const QStringList& names, Headers* headers,
                                 QString* error) {
  headers->clear();
  QStringList seen;
  for (const QVariant& item : filters) {
    const QVariantMap entry = item.toMap();
    const QString key = entry.value(QStringLiteral("key")).toString();
    // Skipping comes before the checks, so an unlisted filter cannot make the call fail. With
    // "level" listed, entries level=2 and level=3 produce the single header level: 2.
    if (!names.contains(key) || seen.contains(key)) continue;
    seen.push_back(key);
    const QVariant value = entry.value(QStringLiteral("value"));
    const QString text = value.typeId() == QMetaType::Bool
                             ? (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                             : value.toString();
    if (!IsTokenName(key)) {
      *error =
          Tr(QT_TRANSLATE_NOOP("EventLogQuery", "The filter name \"%1\" cannot be sent as a request header")).arg(key);
      return false;
    }
    if (HasControl(text)) {
      *error = Tr(QT_TRANSLATE_NOOP("EventLogQuery",
                                    "The filter %1 holds a line break or another control character and was not sent"))
                   .arg(key);
      return false;
    }
    headers->emplace_back(key.toStdString(), text.toUtf8().toStdString());
  }
  return true;
}

// All checks come before the running job is touched, so a refused call leaves the earlier request
// going.
QString EventLogQuery::send(const QString& url, const QVariantList& filters, const QStringList& names) {
  auto* model = qobject_cast<LogTableModel*>(m_model.data());
  if (model == nullptr) return Tr(QT_TRANSLATE_NOOP("EventLogQuery", "No log table takes the answer of %1")).arg(url);
  if (m_append && qobject_cast<SystemLogModel*>(model) == nullptr)
    return Tr(QT_TRANSLATE_NOOP("EventLogQuery", "Only the system log takes added rows from %1")).arg(url);
  const QUrl parsed(url, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || parsed.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return Tr(QT_TRANSLATE_NOOP("EventLogQuery", "The event-log query address is not valid: %1")).arg(url);
  Headers headers;
  QString error;
  if (!BuildHeaders(filters, names, &headers, &error)) return error;

  // The later request replaces the earlier one, which ends unseen.
  if (m_job) m_job->cancel.cancel();
  // If the earlier answer is already with the model, there is no job left to cancel; cutting the
  // connection keeps that load from ending the new request.
  if (m_loadConnection) disconnect(m_loadConnection);
  auto job = std::make_shared<Job>();
  m_job = job;
  m_url = url;
  // Cancelling cannot recall an answer already posted to the GUI thread. If request 1 has posted
  // and this makes the generation 2, OnAnswer drops the answer marked 1.
  const int generation = ++m_generation;
  // The worker gets copies of the settings, so setters called meanwhile do not race with it. An
  // answer limit of 0 selects the general one.
  const std::string address = url.toStdString();
  const std::uint32_t timeout = static_cast<std::uint32_t>(m_timeoutMs);
  const std::uint64_t limit = m_answerLimit != 0 ? m_answerLimit : Web::GetMaxAnswerBytes();
  SetRunning(true);
  QtCommon::StartInPool(m_pool, [this, job, generation, address, headers = std::move(headers), timeout, limit] {
    auto outcome = std::make_shared<Outcome>();
    try {
      // The whole address as the client's base keeps the path as configured (a double slash too).
      const auto client =
          Web::HttpClient::Create(web::uri(address), true, boost::asio::ssl::context_base::tlsv13, timeout);
      web::http::http_request request(web::http::methods::GET);
      for (const auto& [name, value] : headers) request.headers().add(name, value);
      // One deadline covers both the wait for the response and the reading of its body.
      Web::RequestDeadline deadline(job->cancel.get_token(), timeout);
      web::http::http_response response = deadline.Await(client->request(request, deadline.Token()));
      const int status = response.status_code();
      outcome->body = deadline.ReadBody(response, limit);
      // Set only after the body is complete; if ReadBody throws, the status stays 0.
      outcome->status = status;
    } catch (const Web::AnswerTooLarge& e) {
      outcome->tooLarge = true;
      outcome->limit = e.Limit();
    } catch (const std::exception&) {
      outcome->status = 0;
    }
    // Whoever cancelled has already reported the end or moved on to another request, so nothing is
    // posted.
    if (job->cancel.get_token().is_canceled()) return;
    m_guiCalls.Post([this, generation, outcome] { OnAnswer(generation, outcome); });
  });
  return {};
}

void EventLogQuery::cancel() {
  if (!m_running) return;
  if (m_job) m_job->cancel.cancel();
  m_job.reset();
  // Raised before Finish, so an answer already in the queue is dropped. Everything is settled by
  // then, as a completed handler may call send again.
  ++m_generation;
  if (m_loadConnection) disconnect(m_loadConnection);
  Finish(0, false, {}, true);
}

void EventLogQuery::Finish(int status, bool loaded, const QString& error, bool cancelled) {
  // Cleared before the signal, so a completed handler sees running as false.
  SetRunning(false);
  emit completed(status, loaded, error, cancelled);
}

void EventLogQuery::OnAnswer(int generation, const std::shared_ptr<Outcome>& outcome) {
  if (generation != m_generation) return;
  m_job.reset();
  // Tested first because a refused answer also has status 0 and would otherwise get the connection
  // error's text.
  if (outcome->tooLarge)
    return Finish(0, false,
                  Tr(QT_TRANSLATE_NOOP("EventLogQuery", "The answer of %1 is larger than %2 and was refused"))
                      .arg(m_url, QString::fromStdString(Web::AnswerTooLarge::LimitText(outcome->limit))),
                  false);
  if (outcome->status == 0)
    return Finish(0, false, Tr(QT_TRANSLATE_NOOP("EventLogQuery", "Error: connect ECONNREFUSED: ")) + m_url, false);
  // Any status but 200 is a failure, other 2xx codes included, and its body goes into the error
  // text.
  if (outcome->status != 200)
    return Finish(outcome->status, false,
                  Tr(QT_TRANSLATE_NOOP("EventLogQuery", "Last operation to db server ")) + m_url +
                      Tr(QT_TRANSLATE_NOOP("EventLogQuery", " failed: ")) + QString::fromStdString(outcome->body),
                  false);
  // The model may have been destroyed since send; the QPointer is then null, nothing starts, and
  // the query ends below as an unreadable answer.
  auto* model = qobject_cast<LogTableModel*>(m_model.data());
  auto* systemLog = qobject_cast<SystemLogModel*>(model);
  bool started = false;
  if (model != nullptr) {
    // The model reads on its own worker and takes the rows in one reset; its signal ends the query.
    m_loadConnection = connect(model, &LogTableModel::jsonDataLoaded, this, &EventLogQuery::OnModelLoaded);
    // The body moves on to the model's worker: no copy, no conversion on the GUI thread.
    started = m_append && systemLog != nullptr ? systemLog->PullUtf8(std::move(outcome->body))
                                               : model->LoadUtf8(std::move(outcome->body));
    if (!started) disconnect(m_loadConnection);
  }
  if (!started) OnModelLoaded(-1);
}

void EventLogQuery::OnModelLoaded(int result) {
  // Without this, a later load of the same model would end a query again. A result of 0 counts as
  // loaded; only negative ones are failures.
  if (m_loadConnection) disconnect(m_loadConnection);
  if (result < 0)
    return Finish(
        200, false,
        Tr(QT_TRANSLATE_NOOP("EventLogQuery", "The answer of %1 could not be read as a log list; the rows were kept"))
            .arg(m_url),
        false);
  Finish(200, true, {}, false);
}

}  // namespace TolVoder::Ui
