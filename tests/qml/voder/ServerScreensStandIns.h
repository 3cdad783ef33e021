// What the server screens read, for their tests: a metrics source of canned cells that records
// which servers were asked for statistics, the real server metrics source fed with the demo's
// statistics answer (for the shots), and the real trunks model over a recording REST client and
// data editor, fed with trunk JSON as the server's list and notifications carry it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "rest/RestHelper.h"
#include "rest/TrunkState.h"
#include "ui/data/fakes/FakeUiData.h"
#include "ui/diagnostics/FakeMetricsSource.h"
#include "ui/diagnostics/ServerMetricsSource.h"
#include "ui/settings/TrunksModel.h"

namespace test {

class ServerMetricsStandIn : public FakeMetricsSource {
  Q_OBJECT
  Q_PROPERTY(QVariantList asked READ asked NOTIFY askedChanged)

 public:
  QVariantList asked() const { return m_asked; }
  Q_INVOKABLE void getServerStatistics(int role) {
    m_asked.append(role);
    emit askedChanged();
  }
  Q_INVOKABLE void clearAsked() {
    m_asked.clear();
    emit askedChanged();
  }

 signals:
  void askedChanged();
  void serverACoreStatisticsChanged(const QString& text);
  void serverBCoreStatisticsChanged(const QString& text);

 private:
  QVariantList m_asked;
};

inline std::string DemoFile(const std::string& name) {
  std::ifstream in(std::string(IC_DEMO_FIXTURES) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DemoServerStatistics : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* source READ source CONSTANT)

 public:
  DemoServerStatistics() : m_source(m_rest) {}
  QObject* source() { return &m_source; }
  // Both servers' parts of the demo's answer; false when the file lacks one.
  Q_INVOKABLE bool feed() {
    JSON::Value all;
    if (!JSON::Value::Parse(DemoFile("metrics/server_statistics.json"), all)) return false;
    for (const auto& [key, role] :
         {std::pair{L"A", Redundancy::RedundancyRoleA}, {L"B", Redundancy::RedundancyRoleB}}) {
      const JSON::Value* part = all.Find(key);
      if (part == nullptr) return false;
      m_source.UpdateServerStats(QString::fromStdString(part->GetUtf8String()).toStdWString(), role);
    }
    return true;
  }

 private:
  RestApi::fakes::FakeRestClient m_rest;
  TolVoder::Ui::ServerMetricsSource m_source;
};

class TrunksStandIn : public QObject {
  Q_OBJECT

 public:
  TrunksStandIn() : model(editor.rest, editor, [](const QString&, TolVoder::Ui::ErrorType) {}) {}

  // A JSON list of trunk states, as the server's list answer.
  Q_INVOKABLE void load(const QString& list) {
    model.reset(std::make_shared<const std::vector<RestApi::TrunkState>>(
        RestHelper::JsonStringToVector<RestApi::TrunkState>(list.toStdString())));
  }
  Q_INVOKABLE void loadDemo() { load(QString::fromStdString(DemoFile("trunks.json"))); }
  Q_INVOKABLE void created(const QString& trunk) { model.onTrunkCreated(Parse(trunk)); }
  Q_INVOKABLE void changed(const QString& trunk) { model.onTrunkChanged(Parse(trunk)); }
  Q_INVOKABLE void deleted(const QString& id) { model.onTrunkDeleted(id.toStdWString()); }

  // The requests sent so far: REST calls and editor changes by name, in order of each kind.
  Q_INVOKABLE QStringList calls() const {
    QStringList names;
    for (const auto& call : editor.rest.calls) names << QString::fromStdString(call.name);
    names << editor.calls;
    return names;
  }
  // The JSON (or identifier) handed over by the last request of that name.
  Q_INVOKABLE QString body(const QString& name) const {
    if (const auto* call = editor.rest.Last(name.toStdString())) return QString::fromStdString(call->json);
    if (const auto* change = editor.Last(name)) return QString::fromStdString(change->json);
    return {};
  }
  // The server's answer to the last apply still waiting for one; `refuse` makes the editor send nothing.
  Q_INVOKABLE void answerLastApply(bool accepted) {
    if (editor.followed.isEmpty()) return;
    const int id = editor.followed.lastKey();
    accepted ? editor.Answer(id) : editor.Fail(id, true);
  }
  Q_INVOKABLE void refuse(bool refused) { editor.refuseTrunks = refused; }
  Q_INVOKABLE void clearCalls() {
    editor.rest.calls.clear();
    editor.calls.clear();
    editor.changes.clear();
  }

  FakeUiDataEditor editor;
  TolVoder::Ui::TrunksModel model;

 private:
  static RestApi::TrunkState Parse(const QString& text) {
    JSON::Value json;
    RestApi::TrunkState trunk;
    if (JSON::Value::Parse(text.toStdString(), json)) trunk.FromJson(json);
    return trunk;
  }
};

}  // namespace test
