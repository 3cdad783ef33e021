/*
 * Holds an ordered list of media elements with the block's own data, its commands and a small
 * keyed text store. Elements are shared pointers, and each one added or inserted gets an in-block
 * id from a running counter, by which it can be found after its position has changed. Cloning
 * starts from a member copy and then replaces the shared parts with copies of their own. Type and
 * behaviour names come from two tables that the init function must fill before use and the term
 * function destroys.
 */
#include "media/elements/MediaElemsBlock.h"

#include <algorithm>

#include "media/elements/MediaElemJson.h"

namespace media {

namespace {

const std::wstring& UnknownName() {
  static const std::wstring name(L"Unknown");
  return name;
}
const std::wstring& InvalidBlockName() {
  static const std::wstring name(L"Invalid");
  return name;
}

}  // namespace

const std::wstring EmptyStringW;

constinit ModuleNameTable<MediaElemBlockType> MediaElemBlockTypeEnumConvertor(InvalidBlockName);
constinit ModuleNameTable<MediaElemBlockBehaviour> MediaElemBlockBehaviourEnumConvertor(UnknownName);

const std::wstring& MediaElemBlockTypeToName(MediaElemBlockType type) {
  return MediaElemBlockTypeEnumConvertor.ToStr(type);
}
const std::wstring& MediaElemBlockBehaviourToName(MediaElemBlockBehaviour behaviour) {
  return MediaElemBlockBehaviourEnumConvertor.ToStr(behaviour);
}
MediaElemBlockType MediaElemBlockTypeNameToEnum(const std::wstring& name) {
  // Without the table the answer is Regular, not the Invalid that Clear gives a block.
  if (!MediaElemBlockTypeEnumConvertor.Exists()) return MediaElemBlockType::Regular;
  return MediaElemBlockTypeEnumConvertor.ToType(name);
}
MediaElemBlockBehaviour MediaElemBlockBehaviourNameToEnum(const std::wstring& name) {
  if (!MediaElemBlockBehaviourEnumConvertor.Exists()) return MediaElemBlockBehaviour::Unknown;
  return MediaElemBlockBehaviourEnumConvertor.ToType(name);
}

// ---- block commands -------------------------------------------------------------------------

void BlockCmd::Clear() {
  m_channel = m_type = 0;
  m_cmd.clear();
}

void BlockCmd::GetToJson(JSON::Value& value) const {
  // Whatever value held before is discarded, so the object ends up with just these three members.
  value = JSON::Value();
  value.SetTypeObject();
  value[L"Chan"] = m_channel;
  value[L"Type"] = m_type;
  value[L"Cmd"] = m_cmd;
}

bool BlockCmd::SetFromJson(const JSON::Value& value) {
  Clear();
  m_channel = json::U32(value, L"Chan");
  m_type = json::U32(value, L"Type");
  m_cmd = json::Text(value, L"Cmd");
  // There is no failing case, which is why CreateBlockCmdObject ignores the result.
  return true;
}

BlockCmdPtr CreateBlockCmdObject(const JSON::Value& value) {
  auto command = std::make_shared<BlockCmd>();
  command->SetFromJson(value);
  return command;
}

// ---- value storage --------------------------------------------------------------------------

bool SetValStorageVal(std::shared_ptr<JSON::Value>& storage, std::wstring_view key, std::wstring_view text) {
  // Only a missing, undefined or object storage can take keys; any other JSON type is refused and
  // left untouched.
  if (storage && storage->Type() != JSON::Type_Object && storage->Type() != JSON::Type_Undefined) return false;
  // Empty text means removal. It succeeds even if the key or the storage does not exist, and
  // creates no storage.
  if (text.empty()) {
    if (storage && storage->Type() == JSON::Type_Object) storage->Delete(key);
    return true;
  }
  // storage is the caller's own pointer, so the new object is handed back through it.
  if (!storage) storage = std::make_shared<JSON::Value>();
  (*storage)[key] = text;
  return true;
}

// An absent key and a value that is not a string both read as empty. The reference may point into
// the stored JSON, so it must not be kept across a change to that key or a reset of the storage.
const std::wstring& MediaElemsBlock::_StorageText(std::wstring_view key) const {
  if (!m_valStorage) return EmptyStringW;
  const JSON::Value* member = json::Find(*m_valStorage, key);
  if (member == nullptr || member->Type() != JSON::Type_String) return EmptyStringW;
  return static_cast<const std::wstring&>(*member);
}

// ---- the block ------------------------------------------------------------------------------

void MediaElemsBlock::Clear() {
  m_dbId = 0;
  m_name.clear();
  m_fileName.clear();
  m_blockType = MediaElemBlockType::Invalid;
  m_mediaElems.clear();
  m_cmdArr.clear();
  m_rmtList.clear();
  m_blockFlags = 0;
  m_valStorage.reset();
  m_plannedBlockBeginSec = m_plannedBlockDurationSec = m_realBlockSizeSec = 0;
  m_deltaTimeMinSec = m_deltaTimeMaxSec = 0;
  m_dateTime = m_dbTimestamp = 0;
  m_retrChanNum = 0;
  m_blockRetrFlags = 0;
  m_scheduleId = 0;
  // Numbering restarts, so ids handed out before Clear will be given again.
  m_curId = 1;
  m_blockBehaviour = MediaElemBlockBehaviour::Unknown;
  blockVersion = 0;
  lastOperId.clear();
  pListType = 1;
  jnglBtn = 0;
  lastSendTime = 0;
  rqsFileId = rqsId = 0;
  rqsOwner.clear();
  casseteLengthFps = casseteStartFps = 0;
  for (std::wstring* text : {&media, &templateName, &comment, &description, &repeatScheduleName}) text->clear();
  repeatIntervalBegin = 0;
}

// The caller owns the returned block. The copy constructor alone would leave both blocks pointing
// to the same storage, commands and elements, and an edit in one would show in the other. Null
// entries are kept, so positions match the source block.
MediaElemsBlock* MediaElemsBlock::Clone() const {
  auto* clone = new MediaElemsBlock(*this);
  if (clone->m_valStorage) clone->m_valStorage = std::make_shared<JSON::Value>(*clone->m_valStorage);
  for (BlockCmdPtr& command : clone->m_cmdArr) {
    if (command) command = std::make_shared<BlockCmd>(*command);
  }
  for (RmtElemPtr& element : clone->m_rmtList) {
    if (element) element.reset(element->Clone());
  }
  for (MediaElemPtr& element : clone->m_mediaElems) {
    // Clone runs before reset lets go of the original, which the source block still holds.
    if (element) element.reset(element->Clone());
  }
  return clone;
}

void MediaElemsBlock::AddMediaElem(MediaElemPtr& elem) {
  if (!elem) return;
  // The id is written into the caller's element, which the list then shares; adding it to another
  // block overwrites the id.
  elem->SetInBlockId(m_curId++);
  m_mediaElems.push_back(elem);
}

void MediaElemsBlock::InsertMediaElem(std::uint32_t position, MediaElemPtr& elem) {
  if (!elem) return;
  // Ids follow the order of insertion, not position: after two additions with ids 1 and 2, an
  // element inserted at the front gets 3.
  elem->SetInBlockId(m_curId++);
  // A position past the end appends: 99 in a list of three becomes 3.
  const std::size_t at = std::min<std::size_t>(position, m_mediaElems.size());
  m_mediaElems.insert(m_mediaElems.begin() + static_cast<std::ptrdiff_t>(at), elem);
}

MediaElemPtr MediaElemsBlock::GetMediaElem(std::uint64_t position) const {
  return position < m_mediaElems.size() ? m_mediaElems[position] : nullptr;
}

// Searches in list order, skips null entries and returns the first match. A miss gives a null
// element with the list size as its index. The result refers to this block, so the block has to
// outlive it.
MediaElemRef MediaElemsBlock::FindMediaElemByInBlockId(std::uint32_t id) const {
  for (std::size_t i = 0; i < m_mediaElems.size(); ++i) {
    if (m_mediaElems[i] && m_mediaElems[i]->GetInBlockId() == id) return {this, m_mediaElems[i], i};
  }
  return {this, nullptr, m_mediaElems.size()};
}

void MediaElemsBlock::RemoveMediaElem(std::uint32_t position) {
  // A position out of range is ignored. Later elements move down by one but keep their ids, and
  // the removed id is not returned to the counter.
  if (position < m_mediaElems.size()) m_mediaElems.erase(m_mediaElems.begin() + position);
}

// Keeps the order of the remaining elements. The predicate also receives null entries, if there
// are some, and must cope with them.
void MediaElemsBlock::RemoveAll(const std::function<bool(const MediaElemPtr&)>& predicate) {
  m_mediaElems.erase(std::remove_if(m_mediaElems.begin(), m_mediaElems.end(), predicate), m_mediaElems.end());
}

// ---- name tables ----------------------------------------------------------------------------

namespace impl {

void init_media_elem_block_type_dictionary() {
  MediaElemBlockTypeEnumConvertor.Create({
      {MediaElemBlockType::Invalid, L"Invalid"},
      {MediaElemBlockType::Advert, L"Advert"},
      {MediaElemBlockType::News, L"News"},
      {MediaElemBlockType::Program, L"Program"},
      {MediaElemBlockType::Music, L"Music"},
      {MediaElemBlockType::Regular, L"Regular"},
  });
}

void init_module_media_elem_block() {
  try {
    init_media_elem_block_type_dictionary();
    MediaElemBlockBehaviourEnumConvertor.Create({
        {MediaElemBlockBehaviour::Unknown, L"Unknown"},
        {MediaElemBlockBehaviour::BroadCast, L"BroadCast"},
        {MediaElemBlockBehaviour::Retranslation, L"Retranslation"},
        {MediaElemBlockBehaviour::Repeat, L"Repeat"},
    });
  } catch (...) {
    // A failure in the second table must not leave the first one filled, so both are destroyed
    // before the exception goes on.
    term_module_media_elem_block();
    throw;
  }
}

void term_module_media_elem_block() {
  MediaElemBlockTypeEnumConvertor.Destroy();
  MediaElemBlockBehaviourEnumConvertor.Destroy();
}

}  // namespace impl

}  // namespace media
