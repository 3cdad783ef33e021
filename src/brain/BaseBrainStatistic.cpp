// The core's statistics tree: event handling times, CPU load and memory of the process,
// refreshed every minute, and the names of a mixer's section.
#include <utility>

#include "brain/BaseBrain.h"
#include "core/IDebugLog.h"
#include "core/metrics/StatisticCollector.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/IHardwareComputation.h"
#include "core/stats/StatSupport.h"

namespace Core {

namespace {

// The path is split at '/', and its parts lead from the root of the tree down to the node.
struct StatNode {
  const wchar_t* path;
  const wchar_t* name;
};

// Each parent stands before its children. The Core paths are repeated as literals in the publish
// methods below, so a path must be changed in both places or the value and its title no longer
// meet. The RtpMixer rows get their titles here but no values from these methods.
constexpr StatNode kNodes[] = {
    {L"Core", L"Общая статистика"},
    {L"Core/CPU", L"Загрузка процессора"},
    {L"Core/CPU/min", L"Минимальная (%)"},
    {L"Core/CPU/avg", L"Средняя (%)"},
    {L"Core/CPU/max", L"Максимальная (%)"},
    {L"Core/Memory", L"Память"},
    {L"Core/Memory/shared", L"Разделяемая (kB)"},
    {L"Core/Memory/private", L"Приватная (kB)"},
    {L"Core/Memory/total", L"Общая (kB)"},
    {L"Core/EventProcessingTime", L"Очередь событий"},
    {L"Core/EventProcessingTime/steps", L"Количество событий"},
    {L"Core/EventProcessingTime/max", L"Максимальная длительность обработки события (мс)"},
    {L"Core/EventProcessingTime/avg", L"Средняя длительность обработки события (мс)"},
    {L"Core/EventProcessingTime/min", L"Минимальная длительность обработки события (мс)"},
    {L"Core/EventProcessingTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer", L"Статистика микшера"},
    {L"RtpMixer/TotalTime", L"Общее время работы"},
    {L"RtpMixer/TotalTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/TotalTime/max", L"Максимальная длительность обработки (мкс)"},
    {L"RtpMixer/TotalTime/avg", L"Средняя длительность обработки (мкс)"},
    {L"RtpMixer/TotalTime/min", L"Минимальная длительность обработки (мкс)"},
    {L"RtpMixer/TotalTime/sum", L"Общее время работы (мкс)"},
    {L"RtpMixer/TotalTime/whole", L"Общее время измерения (мкс)"},
    {L"RtpMixer/TotalTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer/RtpXchgTime", L"Прием-передача с обработкой аудио"},
    {L"RtpMixer/RtpXchgTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/RtpXchgTime/max", L"Максимальная длительность обработки (мкс)"},
    {L"RtpMixer/RtpXchgTime/avg", L"Средняя длительность обработки (мкс)"},
    {L"RtpMixer/RtpXchgTime/min", L"Минимальная длительность обработки (мкс)"},
    {L"RtpMixer/RtpXchgTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer/MixingTime", L"Время микширования"},
    {L"RtpMixer/MixingTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/MixingTime/max", L"Максимальная длительность обработки (мкс)"},
    {L"RtpMixer/MixingTime/avg", L"Средняя длительность обработки (мкс)"},
    {L"RtpMixer/MixingTime/min", L"Минимальная длительность обработки (мкс)"},
    {L"RtpMixer/MixingTime/ratio", L"Загрузка (%)"},
    {L"RtpMixer/WaitTime", L"Время ожидания"},
    {L"RtpMixer/WaitTime/steps", L"Количество циклов обработки"},
    {L"RtpMixer/WaitTime/max", L"Максимальная длительность ожидания (мкс)"},
    {L"RtpMixer/WaitTime/avg", L"Средняя длительность ожидания (мкс)"},
    {L"RtpMixer/WaitTime/min", L"Минимальная длительность ожидания (мкс)"},
    {L"RtpMixer/WaitTime/ratio", L"Загрузка (%)"},
};

}  // namespace

// Sets titles only; the numbers of the Core section come later from the two publish methods.
void BaseBrain::InitStatistic() {
  for (const StatNode& node : kNodes) m_statisticCollector->AddNode(node.path, std::wstring(node.name));
}

// The value goes into the member "val" of the node: for Core/CPU/avg that is root, Core, CPU, avg,
// then "val". The collector is marked changed on every call, even when the new value equals the
// old one.
void BaseBrain::SetStatValue(const wchar_t* path, JSON::Value&& value) {
  m_statisticCollector->root.At(path, L'/')[L"val"] = std::move(value);
  m_statisticCollector->changed = true;
}

namespace {

// The type of the argument selects the assignment of JSON::Value, which is why the callers cast to
// int, long or unsigned first.
template <class T>
JSON::Value Json(T v) {
  JSON::Value j;
  j = v;
  return j;
}

}  // namespace

void BaseBrain::PublishEventStatistic() {
  // One snapshot feeds all five nodes and the log record, so the figures belong to the same set of
  // events.
  const DurStatData data = m_eventStatistic->GetStatData(true);
  SetStatValue(L"Core/EventProcessingTime/steps", Json(static_cast<int>(data.steps)));
  SetStatValue(L"Core/EventProcessingTime/max", Json(static_cast<long>(data.max)));
  SetStatValue(L"Core/EventProcessingTime/avg", Json(static_cast<long>(data.avg)));
  SetStatValue(L"Core/EventProcessingTime/min", Json(static_cast<long>(data.min)));
  // The ratio is a fraction and the node's title promises percent: 0.25 is published as 25.
  SetStatValue(L"Core/EventProcessingTime/ratio", Json(stats::Narrow<unsigned>(data.ratio * 100.0)));
  data.ToLog();
}

// The order matters. The CPU figures are logged and published before counting restarts, and memory
// and handles are measured before their records and values are read. Handles go to the log only
// and have no node in the tree.
void BaseBrain::PublishHardwareStatistic() {
  LogRecord(m_hardware->GetCpuLogRecord(), -1);
  SetStatValue(L"Core/CPU/min", Json(stats::Narrow<unsigned>(m_hardware->MinCpu())));
  SetStatValue(L"Core/CPU/avg", Json(stats::Narrow<unsigned>(m_hardware->AverageCpu())));
  SetStatValue(L"Core/CPU/max", Json(stats::Narrow<unsigned>(m_hardware->MaxCpu())));
  // Ends the measuring period that was just published, so the next minimum, average and maximum
  // start afresh. Moved above the CPU lines, it would discard the figures before they were read.
  m_hardware->RestartCounting();
  // Refreshes what the memory log record and the three Current getters below report.
  m_hardware->CalculateMem();
  m_hardware->ReadHandles();
  LogRecord(m_hardware->GetMemoryLogRecord(), -1);
  LogRecord(m_hardware->GetHandlesLogRecord(), -1);
  // The three memory values are published without conversion, so they must already be in the kB
  // that the titles name.
  SetStatValue(L"Core/Memory/shared", Json(static_cast<unsigned>(m_hardware->CurrentSharedMemory())));
  SetStatValue(L"Core/Memory/private", Json(static_cast<unsigned>(m_hardware->CurrentPrivateMemory())));
  SetStatValue(L"Core/Memory/total", Json(static_cast<unsigned>(m_hardware->CurrentTotalMemory())));
}

}  // namespace Core
