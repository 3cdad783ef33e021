// The JSON form of element blocks.
#include "media/elements/MediaElemJson.h"
#include "media/elements/MediaElemsBlock.h"

namespace media {

namespace {

// Seconds as whole milliseconds, truncated; a product a few ulps short of a whole number counts
// as that number, so that what was read writes back the same.
long Millis(double seconds) { return static_cast<long>(json::SampleCount(json::SamplesOf(seconds, 1000))); }

// Inverse of Millis: a stored 1500 becomes 1.5 seconds. The product with 0.001 can land slightly
// below the exact value, which is why Millis forgives a few ulps when the same number is written
// again.
double Seconds(const JSON::Value& value, std::wstring_view key) {
  return static_cast<double>(json::ClampSampleCount(json::I64(value, key))) * 0.001;
}

// Read as a signed 64-bit number and cast modulo 2^64, so a stored -1 comes out as
// 18446744073709551615 and not as an error.
std::uint64_t U64(const JSON::Value& value, std::wstring_view key) {
  return static_cast<std::uint64_t>(json::I64(value, key));
}

// The written key first, the other spelling as the alternative.
const JSON::Value& Either(const JSON::Value& value, std::wstring_view written, std::wstring_view alternative,
                          std::wstring_view& key) {
  key = json::Find(value, written) != nullptr ? written : alternative;
  return value;
}

}  // namespace

// Writes the fixed fields in every case and the optional ones only when they differ from zero or
// the empty text. The keys must stay in step with SetFromJson, which reads them by the same
// spelling.
void MediaElemsBlock::GetToJson(JSON::Value& value) const {
  // What the caller's value held before is dropped first, so that no member of an earlier use is
  // left among the new ones.
  value = JSON::Value();
  value.SetTypeObject();
  value[L"BlockID"] = m_dbId;
  value[L"Name"] = m_name;
  value[L"FileName"] = m_fileName;
  value[L"Type"] = static_cast<std::uint32_t>(m_blockType);
  value[L"Flags"] = m_blockFlags;
  // The planned begin goes under Time and the planned duration under Size, both in milliseconds:
  // 2.5 seconds is written as 2500.
  value[L"Time"] = Millis(m_plannedBlockBeginSec);
  value[L"Size"] = Millis(m_plannedBlockDurationSec);
  value[L"RealBlockSize"] = Millis(m_realBlockSizeSec);
  value[L"DeltaTimeMin"] = Millis(m_deltaTimeMinSec);
  value[L"DeltaTimeMax"] = Millis(m_deltaTimeMaxSec);
  value[L"DateTime"] = static_cast<unsigned long>(m_dateTime);
  value[L"RetrChanNum"] = m_retrChanNum;
  value[L"RetrFlags"] = m_blockRetrFlags;
  value[L"BlockTimestamp"] = static_cast<unsigned long>(m_dbTimestamp);
  value[L"ScheduleID"] = m_scheduleId;
  value[L"BlockVersion"] = blockVersion;
  value[L"CurId"] = m_curId;
  value[L"LastOperId"] = lastOperId;
  value[L"PListType"] = pListType;
  // Cast to unsigned, so Unknown (-1) goes out as 4294967295.
  value[L"Behaviour"] = static_cast<std::uint32_t>(m_blockBehaviour);
  if (jnglBtn != 0) value[L"JnglBtn"] = jnglBtn;
  if (lastSendTime != 0) value[L"LastSendTime"] = static_cast<unsigned long>(lastSendTime);
  if (rqsFileId != 0) value[L"RQS_FileID"] = rqsFileId;
  if (rqsId != 0) value[L"RQS_ID"] = rqsId;
  if (casseteLengthFps != 0) value[L"CasseteLengthFPS"] = static_cast<unsigned long>(casseteLengthFps);
  if (casseteStartFps != 0) value[L"CasseteStartFPS"] = static_cast<unsigned long>(casseteStartFps);
  // Pairs of a key and a pointer to the member, so the table copies no text. A new optional text
  // needs a row here and a line in SetFromJson.
  const std::pair<const wchar_t*, const std::wstring*> texts[] = {
      {L"RQS_Owner", &rqsOwner},      {L"Media", &media},
      {L"Template", &templateName},   {L"Comment", &comment},
      {L"Description", &description}, {L"RepeatScheduleName", &repeatScheduleName}};
  for (const auto& [key, text] : texts) {
    if (!text->empty()) value[key] = *text;
  }
  if (repeatIntervalBegin != 0) value[L"RepeatIntervalBegin"] = static_cast<std::uint32_t>(repeatIntervalBegin);

  // One present entry is written as its object, several as an array; entries left empty by a
  // failed read take no place, so that what was read writes back in the shape it reads.
  std::vector<const MediaElem*> elements;
  // Borrowed pointers, valid while m_mediaElems is untouched. Packing them gives consecutive
  // indices: slots A, empty, B give two entries, with B at index 1.
  for (const MediaElemPtr& element : m_mediaElems) {
    if (element) elements.push_back(element.get());
  }
  json::WriteList(value, L"ELEM", elements.size(),
                  [&elements](std::size_t i, JSON::Value& entry) { elements[i]->GetToJson(entry); });
  std::vector<const BlockCmd*> commands;
  for (const BlockCmdPtr& command : m_cmdArr) {
    if (command) commands.push_back(command.get());
  }
  // Tested before the index on value, which would otherwise add a CmdArr member to a block without
  // commands.
  if (!commands.empty()) {
    json::WriteList(json::AsObject(value[L"CmdArr"]), L"BlkCmd", commands.size(),
                    [&commands](std::size_t i, JSON::Value& entry) { commands[i]->GetToJson(entry); });
  }
  if (!m_rmtList.empty()) RmtListToJson(value, m_rmtList);
  // Depends only on the pointer: a storage that exists but has no members is still written.
  if (m_valStorage) value[L"ValStorage"] = *m_valStorage;
}

// A bad element only makes the result false and reading goes on, while a malformed command list
// ends it at once. In both cases the fields read so far stay in the block, so a false result does
// not mean an empty block.
bool MediaElemsBlock::SetFromJson(const JSON::Value& value) {
  Clear();
  if (value.Type() != JSON::Type_Object) return false;
  bool whole = true;
  std::size_t count = 0;
  // A block without ELEM is valid and has no elements. A member that is neither an object nor an
  // array counts as a failure, yet the other fields are still read.
  if (const JSON::Value* elem = json::Find(value, L"ELEM")) {
    if (elem->Type() == JSON::Type_Object) {
      count = 1;
    } else if (elem->Type() == JSON::Type_Array) {
      count = elem->ArraySize();
    } else {
      whole = false;
    }
  }
  m_mediaElems.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The factory gets the whole block and an index, not the entry itself. A failed entry keeps
    // its empty slot, so positions match the source: three entries with a bad second give size 3,
    // an empty slot 1 and the result false.
    m_mediaElems[i] = CreateMediaElemObject(value, i);
    if (!m_mediaElems[i]) whole = false;
  }

  m_dbId = json::U32(value, L"BlockID");
  m_name = json::Text(value, L"Name");
  m_fileName = json::Text(value, L"FileName");
  // The number is not checked against the enumerators: 3 stays 3. Only 0, which is Invalid,
  // affects the result at the end.
  m_blockType = static_cast<MediaElemBlockType>(json::U32(value, L"Type"));
  m_blockFlags = json::U32(value, L"Flags");
  m_plannedBlockBeginSec = Seconds(value, L"Time");
  m_plannedBlockDurationSec = Seconds(value, L"Size");
  m_realBlockSizeSec = Seconds(value, L"RealBlockSize");
  m_deltaTimeMinSec = Seconds(value, L"DeltaTimeMin");
  m_deltaTimeMaxSec = Seconds(value, L"DeltaTimeMax");
  m_dateTime = U64(value, L"DateTime");
  m_retrChanNum = json::U32(value, L"RetrChanNum");
  m_blockRetrFlags = json::U32(value, L"RetrFlags");
  m_dbTimestamp = U64(value, L"BlockTimestamp");
  m_scheduleId = json::U32(value, L"ScheduleID");
  blockVersion = json::U32(value, L"BlockVersion");
  // An absent CurId gives 1, the value the member starts with, not 0. PListType below has the same
  // default.
  m_curId = json::U32(value, L"CurId", 1);
  lastOperId = json::Text(value, L"LastOperId");
  pListType = json::U32(value, L"PListType", 1);
  m_blockBehaviour = static_cast<MediaElemBlockBehaviour>(json::I32(value, L"Behaviour"));
  jnglBtn = json::U32(value, L"JnglBtn");
  lastSendTime = U64(value, L"LastSendTime");
  std::wstring_view key;
  rqsFileId = json::U32(Either(value, L"RQS_FileID", L"RqsFileID", key), key);
  rqsId = json::U32(Either(value, L"RQS_ID", L"RqsID", key), key);
  rqsOwner = json::Text(Either(value, L"RQS_Owner", L"RqsOwner", key), key);
  casseteLengthFps = U64(value, L"CasseteLengthFPS");
  casseteStartFps = U64(value, L"CasseteStartFPS");
  media = json::Text(value, L"Media");
  templateName = json::Text(Either(value, L"Template", L"TemplateName", key), key);
  comment = json::Text(value, L"Comment");
  description = json::Text(value, L"Description");
  repeatScheduleName = json::Text(value, L"RepeatScheduleName");
  repeatIntervalBegin = json::I32(value, L"RepeatIntervalBegin");

  // The block gets a Value object of its own instead of a pointer into the parsed input. Its type
  // is not checked here.
  if (const JSON::Value* storage = json::Find(value, L"ValStorage")) {
    m_valStorage = std::make_shared<JSON::Value>(*storage);
  }
  if (const JSON::Value* commands = json::Find(value, L"CmdArr")) {
    // Returning here leaves the remote list unread, since it comes last.
    if (commands->Type() != JSON::Type_Object) return false;
    if (const JSON::Value* blkCmd = json::Find(*commands, L"BlkCmd")) {
      if (blkCmd->Type() == JSON::Type_Array) {
        const std::size_t n = blkCmd->ArraySize();
        // Sized in advance so that each command keeps its array position. An undefined item leaves
        // its slot empty, and GetToJson skips such slots.
        m_cmdArr.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
          const JSON::Value& item = (*blkCmd)[static_cast<unsigned long>(i)];
          if (item.Type() == JSON::Type_Object) {
            m_cmdArr[i] = CreateBlockCmdObject(item);
          } else if (item.Type() != JSON::Type_Undefined) {
            // Commands before the bad item are kept, while its own slot and those after it stay
            // empty.
            return false;
          }
        }
      } else if (blkCmd->Type() == JSON::Type_Object) {
        // A single command may stand as a plain object without an array. A BlkCmd of another type
        // is passed over without making the result false.
        m_cmdArr.push_back(CreateBlockCmdObject(*blkCmd));
      }
    }
  }
  // What becomes of the remote list does not enter the result.
  RmtListFromJson(value, m_rmtList);
  return whole && m_blockType != MediaElemBlockType::Invalid;
}

}  // namespace media
