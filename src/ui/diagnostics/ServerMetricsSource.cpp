/*
 * Turns a server's statistics answer into table cells and a text block, separately for two
 * servers. UpdateServerStats parses the answer, checks that both needed objects are there, stores
 * a copy of the mixer object and signals; GetData later reads cells from that copy on demand. The
 * core object is not kept: its formatted text leaves in the signal. Figures pass through the
 * kind-checking lookups at the top, so a missing or oddly typed member ends as an empty cell or 0.
 */
#include "ui/diagnostics/ServerMetricsSource.h"

#include <QLocale>
#include <algorithm>
#include <optional>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/metrics/ClientMetric.h"
#include "core/metrics/Validation.h"
#include "rest/IRestClient.h"
#include "rest/RestHelper.h"
#include "ui/data/RoleSets.h"
#include "ui/diagnostics/MetricsCells.h"

namespace TolVoder::Ui {

namespace {

using DurationStat = metrics::ClientMetric::DurationStat;

const QString kTabStr = QStringLiteral("         ");  // nine blanks: the indent of the core lines
constexpr int kStatisticsRows = 9;
constexpr int kCountersRows = 2;

// The member of `key` when `object` is an object holding one of the kind asked for.
const JSON::Value* Member(const JSON::Value& object, std::wstring_view key, JSON::ObjectType_t kind) {
  if (object.Type() != JSON::Type_Object) return nullptr;
  const JSON::Value* member = object.FindEx(key).second;
  return member && member->Type() == kind ? member : nullptr;
}

const JSON::Value* Object(const JSON::Value& object, std::wstring_view key) {
  return Member(object, key, JSON::Type_Object);
}

// The integer "val" of the member `key`; 0 when any of it is missing or of another kind.
// Figures are read whole (64 bits).
qint64 GetMetricsValue(const JSON::Value& object, std::wstring_view key) {
  // A figure is wrapped one level deep. For {"TotalTime": {"avg": {"val": 250}}}, GetMetrics opens
  // TotalTime, and this function, asked for avg, returns 250.
  const JSON::Value* member = Object(object, key);
  const JSON::Value* val = member ? Member(*member, L"val", JSON::Type_Int) : nullptr;
  return val ? static_cast<qint64>(static_cast<long>(*val)) : 0;
}

// Empty only when the member itself is absent or not an object. A member that lacks single figures
// still gives a stat with 0 in their place, so {"avg": {"val": 250}} yields avg 250 and min, max,
// steps and ratio 0.
std::optional<DurationStat> GetMetrics(const JSON::Value& object, std::wstring_view key) {
  const JSON::Value* member = Object(object, key);
  if (!member) return std::nullopt;
  DurationStat stat;
  // A count below zero is a fault of the answer: it shows as none, not as a 20-digit figure.
  stat.steps = static_cast<std::uint64_t>(std::max<qint64>(0, GetMetricsValue(*member, L"steps")));
  stat.min = GetMetricsValue(*member, L"min");
  stat.max = GetMetricsValue(*member, L"max");
  stat.avg = GetMetricsValue(*member, L"avg");
  stat.ratio = static_cast<double>(GetMetricsValue(*member, L"ratio"));
  return stat;
}

// Three outcomes: no "validation" entry gives None, a readable string is converted, and an entry
// without a readable string counts as "Ok". The presence test must therefore come before the
// kind-checking lookups, which return null for absent and wrongly typed entries alike.
MetricsValidationType GetMetricsValidation(const JSON::Value& object, std::wstring_view key) {
  const JSON::Value* member = Object(object, key);
  if (!member || !member->FindEx(L"validation").second) return MetricsValidationType::None;
  const JSON::Value* validation = Object(*member, L"validation");
  const JSON::Value* val = validation ? Member(*validation, L"val", JSON::Type_String) : nullptr;
  const std::wstring text = val ? static_cast<const std::wstring&>(*val) : std::wstring(L"Ok");
  return MetricsValidationTypeConv.Forward(metrics::StrToMetricsValidation(text));
}

struct StatisticsRow {
  const wchar_t* member;
  bool indented;
  bool marked;  // the row shows the member's validation
};

// The position here is the row number, and GetStatisticsPeriodName labels the same numbers in its
// switch. Entries and cases must move together: row 7 is OutBufsClearTime here and the output
// buffer label there.
constexpr StatisticsRow kStatisticsRowsTable[kStatisticsRows] = {
    {L"ThreadsCount", false, true},    {L"ChannelsCount", false, false},   {L"TotalTime", false, true},
    {L"UpdateConnTime", true, false},  {L"RtpXchgTime", true, false},      {L"MixingTime", true, false},
    {L"InBufsClearTime", true, false}, {L"OutBufsClearTime", true, false}, {L"WaitTime", false, false},
};

QString GetStatisticsPeriodName(int row, const JSON::Value& mixer) {
  switch (row) {
    case 0:
      // This label carries a figure of its own, so it can change with an answer: with "available"
      // holding 8 it ends in 8. The member is tested first because the lookup result is
      // dereferenced.
      return ServerMetricsSource::tr("Number of streams per mixer, total streams: ") +
             QString::number(
                 Object(mixer, L"ThreadsCount") ? GetMetricsValue(*Object(mixer, L"ThreadsCount"), L"available") : 0);
    case 1: return ServerMetricsSource::tr("Number of devices per 1 stream");
    case 2: return ServerMetricsSource::tr("Total mixing cycle time (µs)");
    case 3: return QStringLiteral("    ") + ServerMetricsSource::tr("Connection table rebuild time (µs)");
    case 4: return QStringLiteral("    ") + ServerMetricsSource::tr("Round-trip time with audio processing (µs)");
    case 5: return QStringLiteral("    ") + ServerMetricsSource::tr("Mixing time (µs)");
    case 6: return QStringLiteral("    ") + ServerMetricsSource::tr("Time to clear input buffers (µs)");
    case 7: return QStringLiteral("    ") + ServerMetricsSource::tr("Time to clear output buffers (µs)");
    case 8: return ServerMetricsSource::tr("Downtime (µs)");
    default: return QStringLiteral("Name err");
  }
}

QVariant GetStatisticsPeriodData(MetricsModelRole role, int row, const JSON::Value& mixer) {
  // Rows outside the table are settled before the array is indexed below. Such a row still gets a
  // validation value and an error name; the other roles stay empty.
  if (row < 0 || row >= kStatisticsRows) {
    if (role == MetricsModelRole::ValidationField) return static_cast<int>(MetricsValidationType::None);
    return role == MetricsModelRole::Name ? QVariant(GetStatisticsPeriodName(row, mixer)) : QVariant();
  }
  const StatisticsRow& described = kStatisticsRowsTable[row];
  // Answered before the figures are read, so a row has a validation value even when its member is
  // missing.
  if (role == MetricsModelRole::ValidationField)
    return static_cast<int>(described.marked ? GetMetricsValidation(mixer, described.member)
                                             : MetricsValidationType::None);
  if (role == MetricsModelRole::Name) return GetStatisticsPeriodName(row, mixer);
  const std::optional<DurationStat> stat = GetMetrics(mixer, described.member);
  return stat ? DurationStatCell(role, *stat, QVariant()) : QVariant();
}

QString GetCountersPeriodName(int row) {
  switch (row) {
    case 0: return ServerMetricsSource::tr("Number of mixer connections");
    case 1: return ServerMetricsSource::tr("Number of synchronization errors in the mixer");
    default: return QString();
  }
}

QVariant GetCountersPeriodData(MetricsModelRole role, int row, const JSON::Value& mixer) {
  if (role == MetricsModelRole::ValidationField) return static_cast<int>(MetricsValidationType::None);
  if (role == MetricsModelRole::Name) return GetCountersPeriodName(row);
  // For the remaining roles the plain count is returned as it is. A missing counter shows 0 here,
  // unlike the empty cell of a missing statistics member.
  switch (row) {
    case 0: return GetMetricsValue(mixer, L"ConnectionsCount");
    case 1: return GetMetricsValue(mixer, L"SyncErrorsCount");
    default: return {};
  }
}

}  // namespace

ServerMetricsSource::ServerMetricsSource(RestApi::IRestClient& client)
    : m_client(client), m_log(Environment()->DebugLog()) {
  // Until the first usable answer both sides are objects without members: statistics cells come
  // out empty and counters as 0.
  m_serverA.SetTypeObject();
  m_serverB.SetTypeObject();
}

void ServerMetricsSource::getServerStatistics(TolvaneCommon::Ui::ServerRedundancyRole role) {
  // Only sends the request; a role other than A asks for server B. The figures come in separately
  // through UpdateServerStats.
  m_client.GetServerStatistics(role == TolvaneCommon::Ui::ServerRedundancyRole::A ? Redundancy::RedundancyRoleA
                                                                                  : Redundancy::RedundancyRoleB);
}

void ServerMetricsSource::LogUnusable(Redundancy::RedundancyRole role, const char* why) {
  bool& logged = m_unusableLogged[role == Redundancy::RedundancyRoleA ? 0 : 1];
  if (logged) return;
  // Set even when there is no log to write to. Three bad answers in a row from server A give one
  // line, while server B keeps a flag of its own.
  logged = true;
  if (!m_log) return;
  const std::string line = std::string("ServerMetricsSource: the statistics of server ") +
                           (role == Redundancy::RedundancyRoleA ? "A" : "B") + " are unusable (" + why +
                           "); the last ones stay";
  m_log->LogRecord(std::string_view(line), 1);
}

void ServerMetricsSource::UpdateServerStats(const std::wstring& answer, Redundancy::RedundancyRole role) {
  // Other roles must stop here, as the code below treats whatever is not A as B.
  if (role != Redundancy::RedundancyRoleA && role != Redundancy::RedundancyRoleB) return;
  JSON::Value value;
  if (!RestHelper::StringToJsonValue(answer, value)) return LogUnusable(role, "not JSON");
  const JSON::Value* core = Object(value, L"Core");
  const JSON::Value* mixer = Object(value, L"RtpMixer");
  if (!core || !mixer) return LogUnusable(role, "no \"Core\" or \"RtpMixer\" object");
  // Rearms the log line for this server: the next unusable answer is reported again.
  m_unusableLogged[role == Redundancy::RedundancyRoleA ? 0 : 1] = false;
  const QString text = GetFormattedCoreStatistics(*core);
  if (role == Redundancy::RedundancyRoleA) {
    // core and mixer point into the local parsed value, so the mixer object has to be copied to
    // outlive this call.
    m_serverA = *mixer;
    emit serverACoreStatisticsChanged(text);
  } else {
    m_serverB = *mixer;
    emit serverBCoreStatisticsChanged(text);
  }
  // Comes after the store, so a slot that calls GetData right away reads the new figures.
  emit metricsReceived();
}

QString ServerMetricsSource::GetFormattedCoreStatistics(const JSON::Value& core) {
  QString text;
  const QString tab = kTabStr;
  if (const auto cpu = GetMetrics(core, L"CPU")) {
    text += ServerMetricsSource::tr("CPU load") + QLatin1Char('\n');
    // The bare percent sign before the bracket is not a place marker and stays as text. The three
    // arguments are filled in one pass, so an average of 12 becomes nine blanks and "Avg (%): 12"
    // when untranslated.
    const QString line = QStringLiteral("%1%2 (%): %3\n");
    text += line.arg(tab, ServerMetricsSource::tr("Avg"), QString::number(static_cast<qint64>(cpu->avg)));
    text += line.arg(tab, ServerMetricsSource::tr("Max"), QString::number(static_cast<qint64>(cpu->max)));
    text += line.arg(tab, ServerMetricsSource::tr("Min"), QString::number(static_cast<qint64>(cpu->min)));
  }
  if (const auto events = GetMetrics(core, L"EventProcessingTime")) {
    text += ServerMetricsSource::tr("Event queue") + QLatin1Char('\n');
    const QString line = QStringLiteral("%1%2 %3 (%4): %5\n");
    const QString what = ServerMetricsSource::tr("event processing duration");
    const QString unit = ServerMetricsSource::tr("ms");
    text +=
        line.arg(tab, ServerMetricsSource::tr("Avg"), what, unit, QString::number(static_cast<qint64>(events->avg)));
    text +=
        line.arg(tab, ServerMetricsSource::tr("Max"), what, unit, QString::number(static_cast<qint64>(events->max)));
    text +=
        line.arg(tab, ServerMetricsSource::tr("Min"), what, unit, QString::number(static_cast<qint64>(events->min)));
    text += QStringLiteral("%1%2 (%): %3\n")
                .arg(tab, ServerMetricsSource::tr("Load"),
                     QString::number(events->ratio, 'g', QLocale::FloatingPointShortest));
    text +=
        QStringLiteral("%1%2: %3\n").arg(tab, ServerMetricsSource::tr("Events count"), QString::number(events->steps));
  }
  // Memory holds plain figures rather than a duration record, so its three values are looked up
  // directly and a missing one prints as 0.
  if (const JSON::Value* memory = Object(core, L"Memory")) {
    text += ServerMetricsSource::tr("Memory") + QLatin1Char('\n');
    const QString line = QStringLiteral("%1%2 (%3): %4\n");
    const QString unit = ServerMetricsSource::tr("KB");
    text +=
        line.arg(tab, ServerMetricsSource::tr("Private"), unit, QString::number(GetMetricsValue(*memory, L"private")));
    text +=
        line.arg(tab, ServerMetricsSource::tr("Shared"), unit, QString::number(GetMetricsValue(*memory, L"shared")));
    text += line.arg(tab, ServerMetricsSource::tr("Total"), unit, QString::number(GetMetricsValue(*memory, L"total")));
  }
  return text;
}

int ServerMetricsSource::GetRowCount(MetricsTableType type) const {
  switch (type) {
    case MetricsTableType::StatisticsPeriod: return kStatisticsRows;
    case MetricsTableType::CountersPeriod: return kCountersRows;
    default: return 0;
  }
}

QVariant ServerMetricsSource::GetData(MetricsModelRole role, int row, MetricsTableType type, MetricsSide side) const {
  // A side that is neither server has no stored object and gets an empty value whatever the role
  // and row.
  const JSON::Value* mixer = side == MetricsSide::ServerA   ? &m_serverA
                             : side == MetricsSide::ServerB ? &m_serverB
                                                            : nullptr;
  if (!mixer) return {};
  switch (type) {
    case MetricsTableType::StatisticsPeriod: return GetStatisticsPeriodData(role, row, *mixer);
    case MetricsTableType::CountersPeriod: return GetCountersPeriodData(role, row, *mixer);
    default: return {};
  }
}

}  // namespace TolVoder::Ui
