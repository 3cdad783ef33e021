/*
 * Turns a media element into JSON and back, and clones and clears it. Plain fields go through
 * tables that pair a JSON key with a member pointer; one set serves the top level of the object,
 * the other the nested "FONO_INFO", and the same rows drive both writing and reading. Loading by
 * container and index clears the element, picks one item of "ELEM", then reads metadata, marking
 * and the element's own fields in that order, stopping at the first part that fails. A failed load
 * can therefore leave the element partly filled, which is why the creating function hands out an
 * element only after success.
 */
#include "media/elements/MediaElem.h"

#include "media/elements/MediaElemJson.h"

namespace media {

namespace {

using F = MediaElemFields;

// When a member is written: always, or only when it is not 0 or empty.
enum class Write { Always, NonZero };

// A row ties one key to one member, so a new plain field needs only a row here to be both written
// and read. The write rule matters to writing alone.
struct Unsigned {
  const wchar_t* key;
  std::uint32_t F::*field;
  Write write;
};
struct Signed {
  const wchar_t* key;
  std::int32_t F::*field;
  Write write;
  bool asUnsigned;  // the bits written as an unsigned number
};
struct Text {
  const wchar_t* key;
  std::wstring F::*field;
  Write write;
};

// Top level.
constexpr Unsigned kTopUnsigned[] = {
    {L"PrimaryCat", &F::primaryCat, Write::NonZero},
    {L"CDTrackId", &F::cdTrackId, Write::NonZero},
};
// JnglBtn is the one row here that is left out at 0 and keeps its sign; the times and the state
// are written even when 0.
constexpr Signed kTopSigned[] = {
    {L"Runtime", &F::runtime, Write::Always, true},     {L"PlanStartTime", &F::planStartTime, Write::Always, true},
    {L"StartTime", &F::startTime, Write::Always, true}, {L"StopTime", &F::stopTime, Write::Always, true},
    {L"State", &F::state, Write::Always, true},         {L"JnglBtn", &F::jnglBtn, Write::NonZero, false},
};
constexpr Text kTopText[] = {
    {L"SourceComp", &F::sourceComp, Write::Always},
    {L"BeatPerMinute", &F::beatPerMinute, Write::Always},
    {L"AvailableMeasure", &F::availableMeasure, Write::Always},
    {L"OwnerName", &F::ownerName, Write::NonZero},
    {L"CDId", &F::cdId, Write::NonZero},
    {L"LcCode", &F::lcCode, Write::NonZero},
    {L"Publisher", &F::publisher, Write::NonZero},
    {L"Rds", &F::rds, Write::NonZero},
};
// Inside "FONO_INFO".
constexpr Unsigned kInfoUnsigned[] = {
    {L"Version", &F::version, Write::NonZero},
    {L"ProtyagFirst", &F::protyagFirst, Write::NonZero},
    {L"ProtyagLast", &F::protyagLast, Write::NonZero},
    {L"CasseteStartFPS", &F::casseteStartFps, Write::NonZero},
    {L"CasseteLengthFPS", &F::casseteLengthFps, Write::NonZero},
};
constexpr Signed kInfoSigned[] = {
    {L"RuntimePriority", &F::runtimePriority, Write::Always, true}, {L"RadioID", &F::radioId, Write::NonZero, false},
    {L"RemoteCmd", &F::remoteCmd, Write::NonZero, false},           {L"KeyFrame", &F::keyFrame, Write::NonZero, false},
    {L"LeftRightCh", &F::leftRightCh, Write::NonZero, false},
};
constexpr Text kInfoText[] = {
    {L"ID_Number", &F::idNumber, Write::NonZero},
    {L"DecroId", &F::decroId, Write::NonZero},
};

// The tables are taken by array reference, so their lengths are deduced and a row can be added
// without touching a count. Members already in the object stay, which lets GetToJson put its
// hand-written members in first.
template <std::size_t NU, std::size_t NS, std::size_t NT>
void WriteFields(const F& fields, JSON::Value& object, const Unsigned (&u)[NU], const Signed (&s)[NS],
                 const Text (&t)[NT]) {
  for (const Unsigned& d : u) {
    if (d.write == Write::Always || fields.*d.field != 0) object[d.key] = fields.*d.field;
  }
  for (const Signed& d : s) {
    if (d.write == Write::NonZero && fields.*d.field == 0) continue;
    if (d.asUnsigned) {
      // A runtime of -1, for example, is written as 4294967295.
      object[d.key] = static_cast<unsigned int>(fields.*d.field);
    } else {
      object[d.key] = fields.*d.field;
    }
  }
  for (const Text& d : t) {
    if (d.write == Write::Always || !(fields.*d.field).empty()) object[d.key] = fields.*d.field;
  }
}

// Every field in the tables is assigned, whether or not its key is present. Since writing leaves
// out zero and empty members, a round trip relies on the json helpers answering 0 or an empty text
// for a missing key.
template <std::size_t NU, std::size_t NS, std::size_t NT>
void ReadFields(F& fields, const JSON::Value& object, const Unsigned (&u)[NU], const Signed (&s)[NS],
                const Text (&t)[NT]) {
  for (const Unsigned& d : u) fields.*d.field = json::U32(object, d.key);
  for (const Signed& d : s) fields.*d.field = json::I32(object, d.key);
  for (const Text& d : t) fields.*d.field = json::Text(object, d.key);
}

// Reads a signed 64-bit number and keeps its bits, so a stored -1 comes back as the largest
// unsigned value.
std::uint64_t U64(const JSON::Value& value, std::wstring_view key) {
  return static_cast<std::uint64_t>(json::I64(value, key));
}

// The stored JSON values, in reading order.
struct Stored {
  const wchar_t* key;
  MediaElem::JsonPtr (MediaElem::*get)() const;
};

// The pointer is dereferenced unchecked, so callers test it for null first.
JSON::Value Copy(const MediaElem::JsonPtr& value) { return *value; }

}  // namespace

// The copy constructor copies the pointers first, then _DeepCloneMembers swaps the copied ones for
// objects of the clone's own. The caller owns the returned element.
MediaElem* MediaElem::Clone() const {
  auto* clone = new MediaElem(*this);
  clone->_DeepCloneMembers();
  return clone;
}

void MediaElem::_DeepCloneMembers() {
  if (m_metadata) m_metadata.reset(m_metadata->Clone());
  if (m_marking) m_marking.reset(m_marking->Clone());
  // The loop runs over addresses of the members, so that the new pointer lands in the member and
  // not in a copy of it.
  for (JsonPtr* value : {&m_valStorage, &m_extendedFields, &m_audioFormat, &m_videoFormat, &m_audioQualityResults}) {
    if (*value) *value = std::make_shared<JSON::Value>(Copy(*value));
  }
  if (m_phonoRotator) m_phonoRotator = std::make_shared<PhonoRotatorInfo>(*m_phonoRotator);
  if (m_zoneInfo) m_zoneInfo = std::make_shared<MediaZoneInfo>(*m_zoneInfo);
  // Null entries stay in the list as null, so positions match those of the source.
  for (RmtElemPtr& element : m_remoteList) {
    if (element) element.reset(element->Clone());
  }
}

void MediaElem::Clear() {
  m_sourceFilePath.clear();
  m_filePath.clear();
  m_metadata.reset();
  m_marking.reset();
  m_valStorage.reset();
  m_extendedFields.reset();
  m_phonoRotator.reset();
  m_remoteList.clear();
  m_elemType = MediaElemType::Invalid;
  m_phonoType = PhonoElemType::Undefined;
  m_cmd = MediaElemCmd{};
  m_cmd2 = MediaElemCmd2{};
  m_size = m_inBlockId = m_dbId = 0;
  m_maxTmStamp = m_dbModifyDt = 0;
  m_fields = MediaElemFields();
  m_sourceDuration = 0;
  m_sourceByteSize = m_sourceLastWrite = 0;
  m_sourceAudioFormats.clear();
  m_sourceVideoFormats.clear();
}

void MediaElem::SetUserAttributes(const UserAttributeMap& attributes) {
  if (&attributes != &m_userAttributes) m_userAttributes = attributes;
}

// A null attribute is ignored; one whose name is already in the map replaces the earlier one.
void MediaElem::AddUserAttribute(std::shared_ptr<UserAttribute> attribute) {
  if (!attribute) return;
  const std::wstring name = attribute->GetName();
  m_userAttributes[name] = std::move(attribute);
}

void MediaElem::GetToJson(JSON::Value& value) const {
  value = JSON::Value();
  value.SetTypeObject();
  // The names cross over: "PhonoType" at the top level carries the element type, while the phono
  // type goes to "Type" inside "FONO_INFO". The reader follows the same pairing.
  value[L"PhonoType"] = static_cast<std::uint32_t>(m_elemType);
  value[L"Cmd"] = static_cast<std::uint32_t>(m_cmd);
  value[L"Cmd2"] = static_cast<std::uint32_t>(m_cmd2);
  value[L"Size"] = m_size;
  value[L"ID"] = m_inBlockId;
  value[L"SourceFile"] = m_sourceFilePath;
  value[L"LastAirStartTime"] = static_cast<unsigned long>(m_fields.lastAirStartTime);
  value[L"MaxTmStamp"] = static_cast<unsigned long>(m_maxTmStamp);
  if (m_dbModifyDt != 0) value[L"DB_ModifyDT"] = static_cast<unsigned long>(m_dbModifyDt);
  WriteFields(m_fields, value, kTopUnsigned, kTopSigned, kTopText);

  JSON::Value& info = value[L"FONO_INFO"];
  info.SetTypeObject();
  info[L"Type"] = static_cast<std::uint32_t>(m_phonoType);
  if (!m_filePath.empty()) info[L"FileName"] = m_filePath;
  if (m_dbId != 0) info[L"dbID"] = m_dbId;
  if (m_fields.versionIsNull) info[L"VersionIsNull"] = 1u;
  WriteFields(m_fields, info, kInfoUnsigned, kInfoSigned, kInfoText);
  if (m_phonoRotator) m_phonoRotator->GetToJson(info[L"FONO_ROTATOR_INFO"]);
  if (m_zoneInfo) m_zoneInfo->GetToJson(info[L"CN_ZoneInfo2"]);

  // Marking and metadata add their members straight to the top-level object, not under a key of
  // their own, so their keys must not collide with the ones written here.
  if (m_marking) m_marking->GetToJson(value);
  if (m_metadata) m_metadata->GetToJson(value);
  if (!m_remoteList.empty()) RmtListToJson(value, m_remoteList);
  const Stored stored[] = {{L"AudioFormat", &MediaElem::GetAudioFormat},
                           {L"VideoFormat", &MediaElem::GetVideoFormat},
                           {L"AudioQualityResults", &MediaElem::GetAudioQualityResults},
                           {L"ValStorage", &MediaElem::GetValStorage},
                           {L"ExtendedFields", &MediaElem::GetExtendedFields}};
  for (const Stored& s : stored) {
    // A stored value that is null gets no member at all, because the reader rejects a member of
    // these names that is not an object.
    if (const JsonPtr v = (this->*s.get)()) value[s.key] = *v;
  }
  if (!m_userAttributes.empty()) {
    // WriteList asks for entries by index, which the map can't answer, so the attributes are first
    // lined up in a vector. The raw pointers are borrowed from the map and used only within this
    // call.
    std::vector<const UserAttribute*> ordered;
    for (const auto& [name, attribute] : m_userAttributes) ordered.push_back(attribute.get());
    JSON::Value& attributes = value[L"UserAttribs"];
    attributes = JSON::Value();
    attributes.SetTypeObject();
    json::WriteList(attributes, L"ELEM", ordered.size(), [&ordered](std::size_t i, JSON::Value& entry) {
      if (ordered[i] != nullptr) ordered[i]->GetToJson(entry);
    });
  }
}

// Does not clear first: existing metadata is reused, and optional members absent from the JSON
// keep their present value. If the metadata fails to load, marking and fields are left untouched.
bool MediaElem::SetFromJson(const JSON::Value& value) {
  if (!m_metadata) m_metadata = CreateMediaMetadataObject();
  if (!m_metadata->SetFromJson(value)) return false;
  m_marking = CreateMediaElemMarkingObject(value);
  return _SetOurFieldsFromJson(value);
}

bool MediaElem::_SetOurFieldsFromJson(const JSON::Value& value) {
  // Checked before the first assignment, so a value without a "FONO_INFO" object changes none of
  // the fields set below.
  const JSON::Value* infoMember = json::Find(value, L"FONO_INFO");
  if (infoMember == nullptr || infoMember->Type() != JSON::Type_Object) return false;
  const JSON::Value& info = *infoMember;

  m_elemType = static_cast<MediaElemType>(json::U32(value, L"PhonoType"));
  m_cmd = static_cast<MediaElemCmd>(json::U32(value, L"Cmd"));
  m_cmd2 = static_cast<MediaElemCmd2>(json::U32(value, L"Cmd2"));
  m_size = json::U32(value, L"Size");
  m_inBlockId = json::U32(value, L"ID");
  m_sourceFilePath = json::Text(value, L"SourceFile");
  m_fields.lastAirStartTime = U64(value, L"LastAirStartTime");
  m_dbModifyDt = U64(value, L"DB_ModifyDT");
  m_maxTmStamp = U64(value, L"MaxTmStamp");
  ReadFields(m_fields, value, kTopUnsigned, kTopSigned, kTopText);

  m_filePath = json::Text(info, L"FileName");
  m_dbId = json::U32(info, L"dbID");
  m_phonoType = static_cast<PhonoElemType>(json::U32(info, L"Type"));
  m_fields.versionIsNull = json::U32(info, L"VersionIsNull") != 0;
  ReadFields(m_fields, info, kInfoUnsigned, kInfoSigned, kInfoText);

  struct Target {
    const wchar_t* key;
    JsonPtr* field;
  };
  const Target stored[] = {{L"ValStorage", &m_valStorage},
                           {L"ExtendedFields", &m_extendedFields},
                           {L"AudioFormat", &m_audioFormat},
                           {L"VideoFormat", &m_videoFormat},
                           {L"AudioQualityResults", &m_audioQualityResults}};
  for (const Target& t : stored) {
    const JSON::Value* member = json::Find(value, t.key);
    // A missing member is fine and leaves the field as it was; one that is present but not an
    // object fails the load.
    if (member == nullptr) continue;
    if (member->Type() != JSON::Type_Object) return false;
    *t.field = std::make_shared<JSON::Value>(*member);
  }

  if (const JSON::Value* attributes = json::Find(value, L"UserAttribs")) {
    if (attributes->Type() != JSON::Type_Object) return false;
    if (const JSON::Value* elem = json::Find(*attributes, L"ELEM")) {
      ComplexJsonEnumerator(*elem, [this](const JSON::Value& item) {
        const std::wstring name = json::Text(item, L"Name");
        if (name.empty()) return;
        const auto found = m_userAttributes.find(name);
        // An item whose name the map already holds adds its value to that attribute, so two items
        // with one name end up as one attribute with both added. The lookup uses find, not the
        // index operator, so an item that yields no attribute leaves no null entry behind.
        if (found != m_userAttributes.end() && found->second) {
          found->second->AddValue(item);
        } else if (auto attribute = CreateUserAttribute(item)) {
          m_userAttributes[name] = std::move(attribute);
        }
      });
    }
  }

  if (const JSON::Value* rotator = json::Find(info, L"FONO_ROTATOR_INFO")) {
    if (rotator->Type() != JSON::Type_Object) return false;
    m_phonoRotator = std::make_shared<PhonoRotatorInfo>();
    m_phonoRotator->SetFromJson(*rotator);
  }
  if (const JSON::Value* zones = json::Find(info, L"CN_ZoneInfo2")) {
    if (zones->Type() != JSON::Type_Object) return false;
    // A new object is made for each load, so nothing from an earlier zone info mixes with what is
    // read.
    m_zoneInfo = std::make_shared<MediaZoneInfo>();
    if (!m_zoneInfo->SetFromJson(*zones)) return false;
  }
  RmtListFromJson(value, m_remoteList);
  // The type is judged last: an element of type Invalid has all its fields read and still counts
  // as failed.
  return m_elemType != MediaElemType::Invalid;
}

bool MediaElem::SetFromJson(const JSON::Value& container, std::uint64_t index) {
  // Runs ahead of the checks, so even a failed load has already dropped the earlier paths, ids and
  // fields.
  Clear();
  if (container.Type() != JSON::Type_Object) return false;
  const JSON::Value* elem = json::Find(container, L"ELEM");
  // A container without "ELEM" counts as success and leaves the element with type Invalid, so
  // callers can't take true to mean that something was read.
  if (elem == nullptr) return true;
  const JSON::Value* item = elem;
  // "ELEM" may be an array or a single object. In an array of 3, index 2 is the last one accepted
  // and 3 fails; for a single object the index is not looked at.
  if (elem->Type() == JSON::Type_Array) {
    if (index >= elem->ArraySize()) return false;
    item = &(*elem)[static_cast<unsigned long>(index)];
  }
  if (item->Type() != JSON::Type_Object) return false;
  return SetFromJson(*item);
}

MediaElemPtr CreateMediaElemObject() { return std::make_shared<MediaElem>(); }

// Gives an empty pointer when loading fails, so the partly filled element is never seen outside.
MediaElemPtr CreateMediaElemObject(const JSON::Value& container, std::uint64_t index) {
  auto element = std::make_shared<MediaElem>();
  if (!element->SetFromJson(container, index)) return {};
  return element;
}

// The alternative key is tried only when the first is not found; the type of what is found is left
// to the caller to check.
const JSON::Value* Find(const JSON::Value& value, std::wstring_view key, std::wstring_view alternative) {
  if (const JSON::Value* found = json::Find(value, key)) return found;
  return json::Find(value, alternative);
}

}  // namespace media
