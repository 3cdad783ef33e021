// Text files with the history of each abonent's sine-detector run: the state changes the server
// reports, an hourly statistic line and a closing line, one file per abonent and run in
// "sinus_detector_logs" under the working folder. The public operations run on the GUI thread
// and only copy and queue; the files are written by one worker thread of the logger's own, in
// the order the jobs were queued.
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rest/SinusDetectorRecords.h"
#include "ui/diagnostics/SinusDetectorUiData.h"

namespace os {
class BackgroundWorker;
}

namespace TolVoder {

class SinusDetectorLogger {
 public:
  // `beforeJob` runs on the worker at the start of every job (tests hold the worker with it).
  explicit SinusDetectorLogger(std::function<void()> beforeJob = {});
  SinusDetectorLogger(const SinusDetectorLogger&) = delete;
  SinusDetectorLogger& operator=(const SinusDetectorLogger&) = delete;
  ~SinusDetectorLogger();

  // Starts the worker and makes the folder; true.
  bool Init();
  // Jobs not yet run are dropped, the worker ends, every file is closed without a closing text.
  void DeInit();
  bool IsInitialised() const { return m_initialised.load(); }

  void LogRecord(const RestApi::SinusDetectorAbonentState& state);
  void LogStatistic(const Ui::SinusDetectorAbonentState& row);
  // `text` is written last, without a line end; an empty one closes the file silently.
  void CloseFile(const std::wstring& abonentId, const std::wstring& text);
  // Returns when every job queued so far has run (at once when not initialised).
  void WaitForJobs();

  // The folder the files go to: the working folder and "sinus_detector_logs".
  std::wstring FolderPath() const;
  // What an abonent id becomes in a file name: letters, digits, "-", "_" and "." stay, every
  // other character becomes "_", and a name of dots only becomes "_".
  static std::wstring FileNameId(const std::wstring& abonentId);
  // "YYYY/MM/DD HH:MM:SS.mmm".
  static std::wstring GetStrFromIntegerTime(std::uint64_t ms);
  static std::wstring GetStrStateName(media::SinusListenerState::EState state);

 private:
  // The lines are plain ASCII: formatted as bytes and written as they are.
  using Stream = std::ofstream;

  bool OpenFile(const std::wstring& abonentId, std::uint64_t startMs);
  void LogRecordInternal(const RestApi::SinusDetectorAbonentState& state);
  void LogStatisticInternal(const Ui::SinusDetectorAbonentState& row);
  void CloseFileInternal(const std::wstring& abonentId, const std::wstring& text);
  // Appends `line` and flushes.
  static void Write(Stream& out, const std::string& line);
  void AddJob(std::function<void()> job);
  // Worker: runs the queued jobs in order until none is left.
  void RunQueued();
  // Worker only: the open file of the abonent, or null.
  Stream* Opened(const std::wstring& abonentId);
  unsigned long WorkflowId() const { return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)); }

  std::atomic<bool> m_initialised{false};
  std::unique_ptr<os::BackgroundWorker> m_worker;
  // Jobs wait here; one worker job runs all that queued up meanwhile, so a burst of records
  // wakes the worker once instead of once per line.
  std::mutex m_queueLock;
  std::vector<std::function<void()>> m_queued;
  bool m_runScheduled = false;
  std::map<std::wstring, std::shared_ptr<Stream>> m_openFiles;
  std::mutex m_filesLock;
  const std::wstring m_folderName = L"sinus_detector_logs";
  const std::function<void()> m_beforeJob;
};

}  // namespace TolVoder
