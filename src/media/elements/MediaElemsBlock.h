// Element blocks of a playlist: an ordered list of media elements that receive in-block
// identities as they are added, with the block's description (identity, name, type and
// behaviour, planned begin and duration, schedule fields, commands, remote elements, a free-form
// value storage) and its JSON form. Block commands: a channel, a type and a text that travel
// with the block. Plain data objects without locks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "core/UsageCounter.h"
#include "media/LibraryInitTerm.h"
#include "media/ModuleNameTable.h"
#include "media/elements/MediaElem.h"
#include "media/elements/RmtElem.h"

namespace media {

class BlockCmd : private impl::LibraryInitTerm {
 public:
  BlockCmd() = default;
  BlockCmd(const BlockCmd&) = default;
  BlockCmd& operator=(const BlockCmd&) = default;
  virtual ~BlockCmd() = default;

  std::uint32_t GetChannel() const { return m_channel; }
  void SetChannel(std::uint32_t channel) { m_channel = channel; }
  std::uint32_t GetType() const { return m_type; }
  void SetType(std::uint32_t type) { m_type = type; }
  const std::wstring& GetCmd() const { return m_cmd; }
  void SetCmd(const std::wstring& cmd) { m_cmd = cmd; }
  void Clear();

  // {"Chan", "Type", "Cmd"}.
  void GetToJson(JSON::Value& value) const;
  // Resets, then reads what converts; true.
  bool SetFromJson(const JSON::Value& value);

 private:
  std::uint32_t m_channel = 0;
  std::uint32_t m_type = 0;
  std::wstring m_cmd;
};

using BlockCmdPtr = std::shared_ptr<BlockCmd>;
// Never empty.
BlockCmdPtr CreateBlockCmdObject(const JSON::Value& value);

enum class MediaElemBlockType : std::uint32_t {
  Invalid = 0,
  Advert = 1,
  News = 2,
  Program = 4,
  Music = 16,
  Regular = 1073741824,
};

enum class MediaElemBlockBehaviour : std::int32_t {
  Unknown = -1,
  BroadCast = 0,
  Retranslation = 1,
  Repeat = 2,
};

using MediaElemBlockFlags = std::uint32_t;
using BlockRetrFlags = std::uint32_t;

extern constinit ModuleNameTable<MediaElemBlockType> MediaElemBlockTypeEnumConvertor;
extern constinit ModuleNameTable<MediaElemBlockBehaviour> MediaElemBlockBehaviourEnumConvertor;
// Names of the table; the empty text for another value; "Invalid" and "Unknown" outside the
// library's lifetime.
const std::wstring& MediaElemBlockTypeToName(MediaElemBlockType type);
const std::wstring& MediaElemBlockBehaviourToName(MediaElemBlockBehaviour behaviour);
// Exact; Invalid and BroadCast for another text; Regular and Unknown outside the library's
// lifetime.
MediaElemBlockType MediaElemBlockTypeNameToEnum(const std::wstring& name);
MediaElemBlockBehaviour MediaElemBlockBehaviourNameToEnum(const std::wstring& name);

inline constexpr std::wstring_view StrId_FillerOwnerId = L"FillerOwnerId";
inline constexpr std::wstring_view StrId_FillerBlockId = L"FillerBlockId";
extern const std::wstring EmptyStringW;

// Sets a text member of a value storage, making the storage when there is none; an empty text
// deletes the member. False, changing nothing, for a storage that is not an object.
bool SetValStorageVal(std::shared_ptr<JSON::Value>& storage, std::wstring_view key, std::wstring_view text);

class MediaElemsBlock;

struct MediaElemRef {
  const MediaElemsBlock* block = nullptr;
  MediaElemPtr elem;
  std::uint64_t index = 0;  // the element count when none was found
};

class MediaElemsBlock : private impl::LibraryInitTerm {
 public:
  MediaElemsBlock() = default;
  // Shares elements, commands, remote elements and the value storage with the source.
  MediaElemsBlock(const MediaElemsBlock&) = default;
  MediaElemsBlock& operator=(const MediaElemsBlock&) = delete;
  virtual ~MediaElemsBlock() = default;

  void Clear();
  // Nothing shared with this block afterwards; empty entries stay empty.
  MediaElemsBlock* Clone() const;

  std::uint32_t GetDbId() const { return m_dbId; }
  void SetDbId(std::uint32_t id) { m_dbId = id; }
  const std::wstring& GetName() const { return m_name; }
  void SetName(std::wstring_view name) { m_name = name; }
  const std::wstring& GetFileName() const { return m_fileName; }
  void SetFileName(std::wstring_view name) { m_fileName = name; }
  MediaElemBlockType GetBlockType() const { return m_blockType; }
  void SetBlockType(MediaElemBlockType type) { m_blockType = type; }
  MediaElemBlockFlags GetBlockFlags() const { return m_blockFlags; }
  void SetBlockFlags(MediaElemBlockFlags flags) { m_blockFlags = flags; }
  bool BlockFlagIsSet(MediaElemBlockFlags flags) const { return (m_blockFlags & flags) == flags; }
  bool BlockFlagIsClr(MediaElemBlockFlags flags) const { return (m_blockFlags & flags) == 0; }
  std::shared_ptr<JSON::Value> GetValStorage() const { return m_valStorage; }
  void SetValStorage(std::shared_ptr<JSON::Value> storage) { m_valStorage = std::move(storage); }
  double GetPlannedBlockBeginSec() const { return m_plannedBlockBeginSec; }
  void SetPlannedBlockBeginSec(double seconds) { m_plannedBlockBeginSec = seconds; }
  double GetPlannedBlockDurationSec() const { return m_plannedBlockDurationSec; }
  void SetPlannedBlockDurationSec(double seconds) { m_plannedBlockDurationSec = seconds; }
  double GetRealBlockSizeSec() const { return m_realBlockSizeSec; }
  void SetRealBlockSizeSec(double seconds) { m_realBlockSizeSec = seconds; }
  double GetDeltaTimeMinSec() const { return m_deltaTimeMinSec; }
  void SetDeltaTimeMinSec(double seconds) { m_deltaTimeMinSec = seconds; }
  double GetDeltaTimeMaxSec() const { return m_deltaTimeMaxSec; }
  void SetDeltaTimeMaxSec(double seconds) { m_deltaTimeMaxSec = seconds; }
  std::uint64_t GetDateTime() const { return m_dateTime; }
  void SetDateTime(std::uint64_t value) { m_dateTime = value; }
  std::uint32_t GetRetrChanNum() const { return m_retrChanNum; }
  void SetRetrChanNum(std::uint32_t value) { m_retrChanNum = value; }
  BlockRetrFlags GetBlockRetrFlags() const { return m_blockRetrFlags; }
  void SetBlockRetrFlags(BlockRetrFlags flags) { m_blockRetrFlags = flags; }
  std::uint64_t GetDbTimestamp() const { return m_dbTimestamp; }
  void SetDbTimestamp(std::uint64_t value) { m_dbTimestamp = value; }
  std::uint32_t GetScheduleID() const { return m_scheduleId; }
  void SetScheduleID(std::uint32_t id) { m_scheduleId = id; }
  MediaElemBlockBehaviour GetBlockBehaviour() const { return m_blockBehaviour; }
  void SetBlockBehaviour(MediaElemBlockBehaviour behaviour) { m_blockBehaviour = behaviour; }
  std::uint32_t GetCurId() const { return m_curId; }

  // Members of the value storage; the empty text without one. False, changing nothing, when the
  // storage is not an object.
  const std::wstring& GetFillerOwnerId() const { return _StorageText(StrId_FillerOwnerId); }
  const std::wstring& GetFillerBlockId() const { return _StorageText(StrId_FillerBlockId); }
  bool SetFillerOwnerId(std::wstring_view id) { return SetValStorageVal(m_valStorage, StrId_FillerOwnerId, id); }
  bool SetFillerBlockId(std::wstring_view id) { return SetValStorageVal(m_valStorage, StrId_FillerBlockId, id); }

  // The element gets the next in-block identity.
  void AddMediaElem(MediaElemPtr& elem);
  void InsertMediaElem(std::uint32_t position, MediaElemPtr& elem);
  MediaElemPtr GetMediaElem(std::uint64_t position) const;
  std::uint64_t GetMediaElemsSize() const { return m_mediaElems.size(); }
  // The first element from the front with that identity; empty entries are skipped.
  MediaElemRef FindMediaElemByInBlockId(std::uint32_t id) const;
  void RemoveMediaElem(std::uint32_t position);
  void ClearMediaElems() { m_mediaElems.clear(); }
  void RemoveAll(const std::function<bool(const MediaElemPtr&)>& predicate);
  const std::vector<BlockCmdPtr>& GetCommands() const { return m_cmdArr; }
  std::vector<BlockCmdPtr>& GetCommands() { return m_cmdArr; }
  const RmtElemList& GetRemoteList() const { return m_rmtList; }
  RmtElemList& GetRemoteList() { return m_rmtList; }

  void GetToJson(JSON::Value& value) const;
  // True when everything was read and the block has a type. Never throws.
  bool SetFromJson(const JSON::Value& value);

  // The fields without accessors of their own.
  std::uint32_t blockVersion = 0;
  std::wstring lastOperId;
  std::uint32_t pListType = 1;
  std::uint32_t jnglBtn = 0;
  std::uint64_t lastSendTime = 0;
  std::uint32_t rqsFileId = 0;
  std::uint32_t rqsId = 0;
  std::wstring rqsOwner;
  std::uint64_t casseteLengthFps = 0;
  std::uint64_t casseteStartFps = 0;
  std::wstring media;
  std::wstring templateName;
  std::wstring comment;
  std::wstring description;
  std::wstring repeatScheduleName;
  std::int32_t repeatIntervalBegin = 0;

 private:
  const std::wstring& _StorageText(std::wstring_view key) const;

  cmn::UsageCounter<MediaElemsBlock> m_usage{"MediaElemsBlock"};
  std::uint32_t m_dbId = 0;
  std::wstring m_name;
  std::wstring m_fileName;
  MediaElemBlockType m_blockType = MediaElemBlockType::Invalid;
  std::vector<MediaElemPtr> m_mediaElems;
  std::vector<BlockCmdPtr> m_cmdArr;
  RmtElemList m_rmtList;
  MediaElemBlockFlags m_blockFlags = 0;
  std::shared_ptr<JSON::Value> m_valStorage;
  double m_plannedBlockBeginSec = 0;
  double m_plannedBlockDurationSec = 0;
  double m_realBlockSizeSec = 0;
  double m_deltaTimeMinSec = 0;
  double m_deltaTimeMaxSec = 0;
  std::uint64_t m_dateTime = 0;
  std::uint32_t m_retrChanNum = 0;
  BlockRetrFlags m_blockRetrFlags = 0;
  std::uint64_t m_dbTimestamp = 0;
  std::uint32_t m_scheduleId = 0;
  std::uint32_t m_curId = 1;
  MediaElemBlockBehaviour m_blockBehaviour = MediaElemBlockBehaviour::Unknown;
};

namespace impl {
void init_media_elem_block_type_dictionary();
void init_module_media_elem_block();
void term_module_media_elem_block();
}  // namespace impl

}  // namespace media
