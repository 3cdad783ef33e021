// The settings file of a debug log created by name, "<name>.log_settings.json" in its base
// folder, and the log folder it names.
#include <sys/stat.h>

#include <memory>

#include "base/fsapi.h"
#include "base/utfconv.h"
#include "core/CDebugLog.h"

namespace {

constexpr const wchar_t* kDefaultLogFolder = L"/var/log/";
constexpr const wchar_t* kTestStreamId = L"TestLogStreamId";
// The largest size that the 32-bit count `done` in ReadSettingsText can reach; with a bigger file
// it would wrap before it got there.
constexpr std::uint64_t kMaxSettingsSize = 0xFFFFFFFFull;

// False only when the file cannot be opened; an unreadable or oversized file reads as empty.
bool ReadSettingsText(const std::wstring& path, std::string& content) {
  content.clear();
  const fs::Owned<fs::IFile> file(
      fs::fsys->OpenFile(path.c_str(), fs::OpenRead | fs::OpenExistingOnly | fs::OpenNoBlock));
  if (!file) return false;
  std::uint64_t size = 0;
  if (file->GetSize(size) && size <= kMaxSettingsSize) {
    content.resize(size);
    std::uint32_t done = 0;
    // Read may give fewer bytes than asked for, so each round goes on from `done`; a failure or a
    // read of zero bytes ends the loop.
    while (done < size) {
      std::uint32_t n = 0;
      if (!file->Read(content.data() + done, static_cast<std::uint32_t>(size - done), n) || n == 0) break;
      done += n;
    }
    // A partial read is dropped whole: if 300 of 500 bytes came, the content becomes empty and
    // ReadLogSettings applies nothing instead of parsing a cut-off text.
    if (done != size) content.clear();
  }
  return true;
}

// A "LogStates" element: an object of one member, stream id to switch.
IDebugLog::LogStatesData ReadStreamSetting(const JSON::Value& element) {
  // An element of another shape comes back as this placeholder, switched off; its id is not empty,
  // so ParseSettings keeps it in the list.
  IDebugLog::LogStatesData data{kTestStreamId, false};
  if (element.Type() != JSON::Type_Object || element.ObjectSize() != 1) return data;
  element.EnumSubObjects([&](const std::wstring& name, const JSON::Value& value) {
    data.id = name;
    data.enabled = false;
    // Only literals and integers are converted. {"Net": "true"} holds a string, so Net is listed
    // but off, as it is when the conversion throws.
    if (value.Type() == JSON::Type_Literal || value.Type() == JSON::Type_Int) {
      try {
        data.enabled = static_cast<bool>(value);
      } catch (...) {
        data.enabled = false;
      }
    }
  });
  return data;
}

}  // namespace

std::wstring CDebugLog::GetLogSettingsPath() { return m_baseFolder + L"/" + m_logName + L".log_settings.json"; }

// When the file cannot be opened, a default one is written and read back, so the defaults take the
// same parse and apply path as a user's file.
void CDebugLog::ReadLogSettings() {
  std::wstring path = GetLogSettingsPath();
  fs::EnsureNormalizedFilePath(path);
  std::string content;
  if (!ReadSettingsText(path, content)) {
    CreateDefaultSettingsFile(path);
    if (!ReadSettingsText(path, content)) return;
  }
  // Nothing is applied from an empty file: the log keeps its defaults and has no folder.
  if (content.empty()) return;
  ApplySettings(ParseSettings(content));
}

// Text that does not parse counts as a document without keys, so the fallbacks below are applied.
// This differs from an empty file, which never gets here.
CDebugLog::FileSettings CDebugLog::ParseSettings(const std::string& text) {
  FileSettings out;
  JSON::Value root;
  if (!JSON::Value::Parse(text, root)) root.Clear();
  // ApplySettings appends the log name directly, so the slash must be there: "/var/log" and "app"
  // would otherwise give "/var/logapp.logs".
  out.logFolder = fs::EnsureTrailingSlash(root.TryGet<std::wstring>(L"LogFolderPath", kDefaultLogFolder));
  out.config.segmentSize = root.TryGet<unsigned long>(L"LogSegmentSize", 1048576);
  out.config.totalBytesLimit = root.TryGet<unsigned long>(L"TotalBytesLimit", 31457280);
  out.config.maxDaysKeepAlive = root.TryGet<unsigned int>(L"MaxDaysKeepAlive", 30);
  out.level = root.TryGet<int>(L"LoggingLevel", 2);
  out.config.timeLogging = root.TryGet<bool>(L"TimeLogging", true);
  out.config.threadIdLogging = root.TryGet<bool>(L"ThreadIdLogging", true);
  out.config.useFilesFilter = root.TryGet<bool>(L"UseFilesFilter", true);
  out.entriesPerMinute = root.TryGet<unsigned int>(L"EntriesPerMinute", 10000);
  out.config.writeToDisk = root.TryGet<bool>(L"WriteToDisk", true);
  out.config.stackDumpInDebug = root.TryGet<bool>(L"StackDumpInDebug", false);
  const JSON::Value* states = root.FindEx(L"LogStates").second;
  if (states != nullptr && states->Type() == JSON::Type_Array) {
    for (std::size_t i = 0; i < states->ArraySize(); ++i) {
      IDebugLog::LogStatesData data = ReadStreamSetting((*states)[static_cast<unsigned long>(i)]);
      if (!data.id.empty()) out.streams.emplace_back(data.id, data.enabled);
    }
  }
  return out;
}

// Expects a folder that ends in a slash, as ParseSettings leaves it. The path must be resolved
// against the base folder before the mkdir, or a relative one would be made in the process's
// current directory.
void CDebugLog::ApplySettings(const FileSettings& settings) {
  m_logFolder = settings.logFolder + m_logName + L".logs";
  CheckAndMakeFolderName();
  // One level, owner only; a failure shows when the first file is opened.
  ::mkdir(text::UTF16_UTF8(m_logFolder).c_str(), 0700);
  fs::EnsureNoTrailingSlash(fs::EnsureNormalizedFilePath(m_logFolder));

  m_config = settings.config;
  m_segmenting = m_config.segmentSize != 0;
  m_level = settings.level;
  m_entriesPerMinute = settings.entriesPerMinute;
  std::lock_guard lock(m_streamMutex);
  // Merges into the streams already known: an id not in the file keeps its switch, and of an id
  // listed twice the last entry wins.
  for (const auto& [id, enabled] : settings.streams) m_streams[id] = enabled;
}

void CDebugLog::CreateDefaultSettingsFile(const std::wstring& path) {
  std::vector<IDebugLog::LogStatesData> states;
  {
    // The switches are copied under the lock and written after its release, so that no thread
    // waits on the mutex for the disk.
    std::lock_guard lock(m_streamMutex);
    for (const auto& [id, on] : m_streams) states.push_back({id, on});
  }
  if (states.empty()) states.push_back({kTestStreamId, false});

  // These values repeat the fallbacks in ParseSettings and must change with them, or a new file
  // and a missing key would mean different things. StackDumpInDebug is not written and so reads as
  // false.
  JSON::Object root;
  root[L"LogFolderPath"] = kDefaultLogFolder;
  root[L"LogSegmentSize"] = 1048576ul;
  root[L"TotalBytesLimit"] = 31457280ul;
  root[L"MaxDaysKeepAlive"] = 30u;
  root[L"LoggingLevel"] = 2;
  root[L"TimeLogging"] = true;
  root[L"ThreadIdLogging"] = true;
  root[L"UseFilesFilter"] = true;
  root[L"EntriesPerMinute"] = 10000u;
  root[L"WriteToDisk"] = true;
  root.SetArray<IDebugLog::LogStatesData>(
      L"LogStates", states, [](JSON::Value& element, const IDebugLog::LogStatesData& s) { element[s.id] = s.enabled; });
  const std::string text = root.GetUtf8String();

  fs::IFile* file = fs::fsys->OpenFile(path.c_str(), fs::OpenWrite | fs::OpenTruncate, fs::CreateOwnerOnly);
  if (file == nullptr) return;
  std::uint32_t written = 0;
  file->Write(text.data(), static_cast<std::uint32_t>(text.size()), written);
  file->Flush();
  // Given up before returning, because ReadLogSettings opens the same path again straight away.
  fs::Destroy(file);
}

// Only works out the path and creates nothing on disk. With the base "/opt/app/", "logs/svc.logs"
// becomes "/opt/app/logs/svc.logs"; a path that starts with a slash keeps its place.
void CDebugLog::CheckAndMakeFolderName() {
  // Trailing slashes go first, so that "./" is recognised as "." below.
  fs::EnsureNoTrailingSlash(m_logFolder);
  std::wstring base = m_baseFolder;
  fs::EnsureNoTrailingSlash(base);
  if (m_logFolder.empty() || m_logFolder == L".") {
    m_logFolder = base;
  } else if (m_logFolder[0] != L'/') {
    m_logFolder = base + L"/" + m_logFolder;
  }
}
