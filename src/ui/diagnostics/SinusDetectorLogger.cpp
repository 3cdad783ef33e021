/*
 * Writes the run history of sine detectors to text files from a single worker thread. A public
 * logging call wraps a copy of its arguments in a job; AddJob queues it and wakes the worker,
 * RunQueued works through the queue, and the Internal methods open, write and close. Init has to
 * come first, since jobs are dropped without it. A file opens with the first line logged for an
 * abonent, so there is no separate opening call. The atomic flag is tested again before each job,
 * which is how DeInit cuts a batch short.
 */
#include "ui/diagnostics/SinusDetectorLogger.h"

#include <QChar>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/UnpackedValue.h"
#include "base/utfconv.h"
#include "core/BackgroundWorker.h"
#include "core/Environment.h"
#include "ui/diagnostics/DeviceDiagnosticUiData.h"

namespace TolVoder {

namespace {

namespace fs = std::filesystem;
using EState = media::SinusListenerState::EState;

std::wstring Formatted(const DateTime::UnpackedValue& value, wchar_t dateSep, wchar_t timeSep, wchar_t midSep) {
  wchar_t buf[32] = {};
  value.FormatDateTime(buf, dateSep, timeSep, midSep);
  return buf;
}

std::string TimeText(const DateTime::UnpackedValue& value) {
  char buf[32] = {};
  value.FormatDateTime(buf, '/', ':', ' ');
  return buf;
}

std::string TimeText(std::uint64_t ms) {
  DateTime::UnpackedValue value;
  value.SetTotalMillisecondsFromInteger(ms);
  return TimeText(value);
}

std::string NowText() {
  DateTime::UnpackedValue now;
  now.SetCurrentLocalTime();
  return TimeText(now);
}

// Texts of the logger's own are ASCII.
std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Right-aligned to six places so the column lines up: 42 gets four leading blanks. The largest
// value has ten digits and still fits the buffer.
std::string Counter(std::uint32_t value) {
  char buf[16] = {};
  std::snprintf(buf, sizeof buf, "%6u", value);
  return buf;
}

// "2024-03-02_07_05_09": the run's start without its milliseconds.
std::wstring FileTimeText(std::uint64_t ms) {
  DateTime::UnpackedValue value;
  value.SetTotalMillisecondsFromInteger(ms);
  std::wstring text = Formatted(value, L'-', L'_', L'_');
  if (text.size() >= 4) text.resize(text.size() - 4);
  return text;
}

bool KeptInName(wchar_t c) {
  if (c == L'-' || c == L'_' || c == L'.') return true;
  // ASCII is judged by ranges, so "/" and ":" are replaced; letters and digits of other scripts
  // stay, by their Unicode class.
  if (c < 0x80) return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  return QChar::isLetterOrNumber(static_cast<char32_t>(c));
}

}  // namespace

SinusDetectorLogger::SinusDetectorLogger(std::function<void()> beforeJob) : m_beforeJob(std::move(beforeJob)) {}

SinusDetectorLogger::~SinusDetectorLogger() { DeInit(); }

bool SinusDetectorLogger::Init() {
  if (m_initialised.load()) return true;
  m_worker = std::make_unique<os::BackgroundWorker>(L"SinusDetectorLogger::BackgroundWorker");
  // One thread is what keeps lines in queue order and lets the open streams be used without a
  // lock.
  m_worker->StartThreads(1);
  std::error_code ignored;  // an open then fails, and nothing is logged
  fs::create_directories(fs::path(text::UTF16_UTF8(FolderPath())), ignored);
  // Raised last, so that a job is accepted only once the worker exists.
  m_initialised.store(true);
  return true;
}

void SinusDetectorLogger::DeInit() {
  // The exchange makes a second call do nothing, as when the destructor follows an explicit
  // DeInit.
  if (!m_initialised.exchange(false)) return;
  // The flag is down before anything goes: a job already running sees it and writes nothing.
  {
    const std::lock_guard lock(m_queueLock);
    m_queued.clear();
  }
  m_worker->ClearPending(WorkflowId());
  m_worker->StopThreads();
  m_worker.reset();
  {
    // The run flag has to be reset too: if the pending run was dropped above and the flag stayed
    // true, AddJob would never schedule another one after a new Init.
    const std::lock_guard lock(m_queueLock);
    m_queued.clear();
    m_runScheduled = false;
  }
  const std::lock_guard lock(m_filesLock);
  for (auto& [id, stream] : m_openFiles) stream->close();
  m_openFiles.clear();
}

void SinusDetectorLogger::AddJob(std::function<void()> job) {
  if (!m_initialised.load() || !m_worker) return;
  bool schedule = false;
  {
    const std::lock_guard lock(m_queueLock);
    m_queued.push_back(std::move(job));
    // True only for the call that finds no run scheduled. If 100 records arrive during one run,
    // they are queued and no further worker job is added.
    schedule = !std::exchange(m_runScheduled, true);
  }
  if (schedule) m_worker->AddJob(WorkflowId(), [this] { RunQueued(); });
}

void SinusDetectorLogger::RunQueued() {
  std::vector<std::function<void()>> jobs;
  for (;;) {
    {
      const std::lock_guard lock(m_queueLock);
      if (m_queued.empty()) {
        // Cleared under the same lock as the empty test. Otherwise a job queued in between would
        // see a run scheduled and be left waiting.
        m_runScheduled = false;
        return;
      }
      // Takes the whole batch at once, so file writing happens without the lock and AddJob is not
      // held up. jobs has to be empty here, or finished jobs would go back into the queue.
      jobs.swap(m_queued);
    }
    for (const auto& job : jobs) {
      // The hook comes before the flag test, so a DeInit that starts during the hook still stops
      // this job.
      if (m_beforeJob) m_beforeJob();
      if (m_initialised.load()) job();
    }
    jobs.clear();
  }
}

void SinusDetectorLogger::LogRecord(const RestApi::SinusDetectorAbonentState& state) {
  AddJob([this, state] { LogRecordInternal(state); });
}

void SinusDetectorLogger::LogStatistic(const Ui::SinusDetectorAbonentState& row) {
  AddJob([this, row] { LogStatisticInternal(row); });
}

void SinusDetectorLogger::CloseFile(const std::wstring& abonentId, const std::wstring& text) {
  AddJob([this, abonentId, text] { CloseFileInternal(abonentId, text); });
}

void SinusDetectorLogger::WaitForJobs() {
  if (m_initialised.load() && m_worker) m_worker->Wait(WorkflowId());
}

std::wstring SinusDetectorLogger::FolderPath() const {
  std::wstring folder = Environment()->GetWorkingPath();
  if (folder.empty() || folder.back() != L'/') folder += L'/';
  return folder + m_folderName;
}

std::wstring SinusDetectorLogger::FileNameId(const std::wstring& abonentId) {
  std::wstring name = abonentId;
  for (wchar_t& c : name)
    if (!KeptInName(c)) c = L'_';
  // The replacement above keeps dots, so ".." gets through it and is caught here, while "Desk 4/A"
  // has already become "Desk_4_A".
  if (!name.empty() && name.find_first_not_of(L'.') == std::wstring::npos) name = L"_";
  return name;
}

std::wstring SinusDetectorLogger::GetStrFromIntegerTime(std::uint64_t ms) { return text::UTF8_UTF16(TimeText(ms)); }

void SinusDetectorLogger::Write(Stream& out, const std::string& line) {
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  // Each line leaves the stream buffer at once, so the file can be followed while the run goes on.
  out.flush();
}

std::wstring SinusDetectorLogger::GetStrStateName(EState state) {
  switch (state) {
    case EState::Inactive: return L"Inact ";
    case EState::Starting: return L"Start ";
    case EState::Terminating: return L"Termg ";
    case EState::Dirty: return L"Dirty ";
    case EState::Pure: return L"Sinus ";
    case EState::NotConnected: return L"Discon";
  }
  return L"Undef";
}

SinusDetectorLogger::Stream* SinusDetectorLogger::Opened(const std::wstring& abonentId) {
  // The returned pointer is used after the lock is released. That holds because entries are
  // removed by the worker itself, or by DeInit once the worker has stopped.
  const std::lock_guard lock(m_filesLock);
  const auto it = m_openFiles.find(abonentId);
  return it == m_openFiles.end() ? nullptr : it->second.get();
}

bool SinusDetectorLogger::OpenFile(const std::wstring& abonentId, std::uint64_t startMs) {
  if (!m_initialised.load() || startMs == 0) return false;
  const std::string name = text::UTF16_UTF8(FileTimeText(startMs) + L"_" + FileNameId(abonentId) + L".txt");
  const fs::path folder = fs::path(text::UTF16_UTF8(FolderPath())).lexically_normal();
  const fs::path file = (folder / name).lexically_normal();
  // The id is only a part of the name: a path that would leave the folder is never opened.
  if (file.parent_path() != folder || file.filename() != name) return false;
  const std::lock_guard lock(m_filesLock);
  if (m_openFiles.count(abonentId) != 0) return false;
  // Append mode matters when a log is closed and opened again within one run: the start time is
  // the same, so the name is too, and the earlier lines stay.
  auto stream = std::make_shared<Stream>(file, std::ios::out | std::ios::app);
  if (!stream->is_open()) return false;
  m_openFiles.emplace(abonentId, std::move(stream));
  return true;
}

void SinusDetectorLogger::LogRecordInternal(const RestApi::SinusDetectorAbonentState& state) {
  const media::SinusListenerState& s = state.State;
  Stream* out = Opened(state.AbonentId);
  if (out == nullptr) {
    if (!OpenFile(state.AbonentId, s.StartTimeTotalMs)) return;
    out = Opened(state.AbonentId);
  }
  const char* message = "";
  switch (s.State) {
    case EState::Inactive: message = "Sinus detector module ended"; break;
    case EState::Starting: message = "Sinus detector module log opened"; break;
    case EState::Terminating: break;
    case EState::Dirty:
    case EState::Pure: message = "State changed"; break;
    case EState::NotConnected: message = "Device Net disconnected"; break;
  }
  const std::uint64_t at = s.State == EState::Starting ? s.StartTimeTotalMs : s.StateChangedTimeTotalMs;
  std::string line =
      TimeText(at) + " | " + Ascii(GetStrStateName(s.State)) + " | " + Counter(s.DirtySinusCounter) + " | " + message;
  if (s.State == EState::Pure && s.LastProblemSamples != 0) {
    char seconds[64] = {};
    // Samples are turned into seconds at 48000 per second: 24000 samples print as 0.5.
    std::snprintf(seconds, sizeof seconds, "%Lg", static_cast<long double>(s.LastProblemSamples) / 48000.0L);
    line += " | duration = " + std::to_string(s.LastProblemSamples) + " samples (" + seconds + " seconds)";
  }
  Write(*out, line + "\n");
  // Closed at once rather than queued: a record of the next run, queued already, must open its
  // own file.
  if (s.State == EState::Inactive) CloseFileInternal(state.AbonentId, {});
}

void SinusDetectorLogger::LogStatisticInternal(const Ui::SinusDetectorAbonentState& row) {
  const std::wstring id = row.abonentId.toStdWString();
  Stream* out = Opened(id);
  if (out == nullptr) {
    if (!OpenFile(id, row.startTimeMs)) return;
    out = Opened(id);
  }
  // The time stamp and the working time are computed when the worker writes the line, not when it
  // was queued.
  Write(*out, NowText() + " | Statistic | " +
                  Ascii(GetStrStateName(Ui::Diagnostic::SinusDetectorCheckStateConv.Forward(row.checkState))) + " | " +
                  Counter(row.errorCount) + " | " + row.CalculateInWorkTime().toStdString() + "\n");
}

void SinusDetectorLogger::CloseFileInternal(const std::wstring& abonentId, const std::wstring& text) {
  std::shared_ptr<Stream> stream;
  {
    const std::lock_guard lock(m_filesLock);
    const auto it = m_openFiles.find(abonentId);
    // Closing an abonent without an open file is allowed, as when an Inactive record has closed it
    // and a deletion follows.
    if (it == m_openFiles.end()) return;
    stream = std::move(it->second);
    m_openFiles.erase(it);
  }
  // The text follows the time directly, so callers begin it with " | ".
  if (!text.empty()) Write(*stream, NowText() + Ascii(text));
  stream->close();
}

}  // namespace TolVoder
