// The event-log query service the logging tab's tests ask: a simulated server on 127.0.0.1 over
// HTTPS with the test CA (which the console trusts), answering the four paths from the log
// fixtures, with scripted failures and the headers of every request for the tests to read.
#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <filesystem>
#include <memory>
#include <string>

#include "net/TlsTrustPaths.h"
#include "sim/SimCerts.h"
#include "sim/SimServer.h"
#include "support/HeldPorts.h"
#include "ui/logs/EventLogQuery.h"

namespace test {

class LogServiceStandIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString url READ url CONSTANT)

 signals:
  void reported(const QString& text);

 public:
  explicit LogServiceStandIn(const QString& fixtures) : m_certs(sim::Certificates::InTempFolder()) {
    Web::SetCaPemPath(m_certs.caFile);
    sim::Config config;
    config.tls = true;
    config.certFile = m_certs.good.cert;
    config.keyFile = m_certs.good.key;
    for (const auto& [path, file] : {std::pair{"/statistics", "statistics.json"},
                                     {"/logs", "logs.json"},
                                     {"/audit_logs", "audit.json"},
                                     {"/system_logs", "system_logs.json"}}) {
      QFile in(fixtures + "/" + file);
      const std::string body = in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
      config.routes.push_back({"GET", path, 200, body, "application/json", 0, false, false});
    }
    m_server = std::make_unique<sim::Server>(config);
    if (m_certs.ok()) m_server->Start();
  }
  ~LogServiceStandIn() override { m_server->Stop(); }

  QString url() const { return QString::fromStdString(m_server->BaseUrl("127.0.0.1")); }

  // The requests to `path` so far.
  Q_INVOKABLE int count(const QString& path) const {
    return static_cast<int>(m_server->Count("GET", path.toStdString()));
  }
  // The headers of the last request to `path`, less those of the HTTP library.
  Q_INVOKABLE QVariantMap lastHeaders(const QString& path) const {
    QVariantMap out;
    const auto requests = m_server->Requests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
      if (it->path != path.toStdString()) continue;
      for (const auto& [name, value] : it->headers)
        if (name != "Host" && name != "Connection" && name != "User-Agent" && name != "Content-Length")
          out.insert(QString::fromStdString(name), QString::fromUtf8(value.c_str()));
      break;
    }
    return out;
  }
  // The next requests to `path` get `kind`: "status" (with `status` and `body`), "raw" (200 with
  // `body`), "trickle" (200 with `body` in `chunks` pieces `intervalMs` apart), "silence" (held
  // until released) or "" (none).
  Q_INVOKABLE void script(const QString& kind, const QString& path, int status = 500, const QString& body = {},
                          int chunks = 1, int intervalMs = 0) {
    m_server->ClearScripts();
    m_server->ReleaseHeld();
    if (kind.isEmpty()) return;
    sim::Script script;
    script.kind = kind == "raw"       ? sim::Script::Raw
                  : kind == "trickle" ? sim::Script::Trickle
                  : kind == "silence" ? sim::Script::Silence
                                      : sim::Script::Status;
    script.method = "GET";
    script.path = path.toStdString();
    script.status = status;
    script.body = body.toStdString();
    script.chunks = chunks;
    script.intervalMs = intervalMs;
    m_server->AddScript(script);
  }
  // The largest answer `query` (a page's query element) reads, in bytes; 0 gives back the
  // console's limit. The real limit is 256 MiB, more than a test should send.
  Q_INVOKABLE bool limitAnswers(QObject* query, int bytes) const {
    auto* element = qobject_cast<TolVoder::Ui::EventLogQuery*>(query);
    if (element == nullptr) return false;
    element->SetAnswerLimit(static_cast<std::uint64_t>(bytes));
    return true;
  }
  Q_INVOKABLE void clear() {
    script({}, {});
    m_server->ClearRequests();
  }
  // What the log tables report to the console's error list (the program's reporter); one signal each.
  void Report(const QString& text) { emit reported(text); }

  // An address where nothing listens: a port this program holds unlistened, which no other
  // program can take and listen on meanwhile.
  Q_INVOKABLE QString refusedUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(test::RefusingPort()); }

 private:
  sim::Certificates m_certs;
  std::unique_ptr<sim::Server> m_server;
};

}  // namespace test
