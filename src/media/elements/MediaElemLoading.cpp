// A media element filled from a database row or from its media file, shown as named texts and
// opened for playback within its marking.
#include <cstdio>

#include "base/MD5Hash.h"
#include "base/fspath.h"
#include "base/utfconv.h"
#include "media/elements/DbMediaElemLoader.h"
#include "media/elements/MediaElem.h"
#include "media/elements/MediaElemJson.h"
#include "media/elements/MediaSourceWithMarking.h"
#include "media/elements/RubberGainList.h"
#include "media/files/MediaFileFactory.h"

namespace media {

namespace {

// The database stores 32-bit fields signed; the record keeps them unsigned where they are.
std::uint32_t U32(std::int32_t value) { return static_cast<std::uint32_t>(value); }
std::uint64_t U64(std::int64_t value) { return static_cast<std::uint64_t>(value); }

// The format must match the type of the value, which goes straight into a variadic call. The
// result is empty when formatting fails or the text does not fit in 64 characters with its
// terminator, as with 1e60 under %f, which needs 68.
std::wstring Number(const wchar_t* format, auto value) {
  wchar_t text[64];
  const int n = std::swprintf(text, sizeof text / sizeof text[0], format, value);
  return n > 0 ? std::wstring(text, static_cast<std::size_t>(n)) : std::wstring();
}

}  // namespace

// Metadata, marking and rotation rules are replaced by new objects, so elements that shared the
// old ones with this one are not affected. A null loader changes nothing.
void MediaElem::SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  if (!loader) return;
  IDbMediaElemLoader& row = *loader;
  // Absent numbers read as 0 and absent texts as empty, through the defaults given here and in
  // DbText.
  auto integer = [&row](const char* field) { return row.ReadInt(field, 0); };
  auto integer64 = [&row](const char* field) { return row.ReadInt64(field, 0); };
  auto text = [&loader](const char* field) { return DbText(loader, field); };

  m_metadata = CreateMediaMetadataObject();
  m_metadata->SetFromDb(loader);
  // The local pointer and m_marking refer to the same object, so the gain list set further down
  // through the local one reaches the element.
  MediaElemMarkingPtr marking = CreateMediaElemMarkingObject();
  marking->SetFromDb(loader);
  m_marking = marking;

  m_dbId = U32(integer("ID"));
  // The column names and the member names cross over: "Type" fills m_phonoType, while "PhonoType"
  // further down fills m_elemType. GetValuesMap uses the same pairing, so both places have to
  // change together.
  m_phonoType = static_cast<PhonoElemType>(U32(integer("Type")));
  // Milliseconds, and also the planned duration, since both share this field. As with the other
  // unsigned fields, a stored -1 comes out as 4294967295.
  m_size = U32(integer("Duration"));
  m_filePath = text("FileName");
  m_cmd = static_cast<MediaElemCmd>(U32(integer("Cmd")));
  m_fields.idNumber = text("ID_Number");
  m_dbModifyDt = U64(integer64("ModifyDate"));
  m_fields.cdId = text("CDId");
  m_fields.cdTrackId = U32(integer("CDTrackId"));
  m_fields.lcCode = text("LcCode");
  m_fields.version = U32(integer("Version"));
  m_fields.radioId = integer("RadioID");
  m_fields.remoteCmd = integer("RemoteCmd");
  m_fields.lastPlayTime = U64(integer64("LastPlayTime"));
  // Only a non-zero column changes the flag; zero leaves the value it had.
  if (integer("Deleted") != 0) m_fields.deleted = true;
  m_fields.publisher = text("Publisher");
  m_fields.rds = text("Rds");
  m_cmd2 = static_cast<MediaElemCmd2>(U32(integer("Cmd2")));
  m_fields.ownerName = text("OwnerName");
  m_fields.decroId = text("DecroId");
  m_fields.rqsOwner = text("RQS_Owner");
  m_fields.rqsId = U32(integer("RQS_ID"));
  m_fields.rqsTmStamp = U64(integer64("RqsTmStamp"));
  m_fields.crc32 = U32(integer("CRC32"));
  m_fields.textSizeMs = U32(integer("TextSizeMs"));
  m_elemType = static_cast<MediaElemType>(U32(integer("PhonoType")));
  m_fields.keyFrame = integer("KeyFrame");
  m_fields.protyagFirst = U32(integer("ProtyagFirst"));
  m_fields.protyagLast = U32(integer("ProtyagLast"));
  m_fields.leftRightCh = integer("LeftRightCh");
  m_fields.casseteStartFps = U32(integer("CasseteStartFPS"));
  m_fields.casseteLengthFps = U32(integer("CasseteLengthFPS"));
  m_fields.backupTapeName = text("BackupTapeName");
  m_fields.backupTimeCode = U32(integer("BackupTimeCode"));
  m_fields.backupLength = U32(integer("BackupLength"));
  m_maxTmStamp = U64(integer64("tmstamp"));

  // The raw bytes go to the JSON parser, so this text is read directly and not through DbText.
  const std::string ncRoot = row.ReadText("nc_root", std::string());
  JSON::Value document;
  // The checks run in this order so that the document is examined only after a successful parse.
  // Empty or unparsable text, or a document that is not an object, leaves the stored JSON members
  // as they were without stopping the rest of the load.
  if (!ncRoot.empty() && JSON::Value::Parse(ncRoot, document) && document.Type() == JSON::Type_Object) {
    if (const JSON::Value* root = document.Find(L"root"); root != nullptr && root->Type() == JSON::Type_Object) {
      // Pairing each key with the address of its field lets one loop fill all five pointers.
      const std::pair<const wchar_t*, JsonPtr*> members[] = {{L"ValStorage", &m_valStorage},
                                                             {L"ExtendedFields", &m_extendedFields},
                                                             {L"AudioFormat", &m_audioFormat},
                                                             {L"VideoFormat", &m_videoFormat},
                                                             {L"AudioQualityResults", &m_audioQualityResults}};
      for (const auto& [name, field] : members) {
        const JSON::Value* member = root->Find(name);
        // The element gets its own copy, because the parsed document is destroyed at the end of
        // this block's enclosing function. A member that is missing or not an object leaves the
        // field unchanged.
        if (member != nullptr && member->Type() == JSON::Type_Object) *field = std::make_shared<JSON::Value>(*member);
      }
      if (const JSON::Value* gains = root->Find(L"GainList"); gains != nullptr && gains->Type() == JSON::Type_Object) {
        // The gain list is converted with the sample rate from the row, so it is skipped when that
        // rate is 0 and the marking stays as its own SetFromDb left it.
        const std::int32_t freq = integer("Freq");
        if (freq != 0) {
          auto list = std::make_shared<RubberGainList>();
          list->SetFromJson(*gains, U32(freq));
          marking->SetRubberGainList(list);
        }
      }
    }
  }

  auto rotator = std::make_shared<PhonoRotatorInfo>();
  rotator->SetFromDb(loader);
  m_phonoRotator = rotator;
  // The list is filled in place from the raw text; GetValuesMap produces the same key with
  // RmtListToString.
  RmtListFromString(row.ReadText("RmtList", std::string()), m_remoteList);
}

// Uses the element's own path; a path resolver takes part only in OpenMediaElemForPlayback.
std::shared_ptr<IMediaFile> MediaElem::OpenOriginalMediaFile() const { return OpenMediaFile(m_filePath); }

bool MediaElem::LoadFileInfo() {
  // Opening comes before the first assignment, which is what keeps the element intact on failure.
  std::shared_ptr<IMediaFile> file = OpenMediaFile(m_filePath);
  if (!file) return false;
  // Every file the factory returns has a metadata object; an empty one is kept out all the same.
  if (MediaMetadataPtr metadata = file->GetFileMetadata()) m_metadata = metadata;
  m_sourceDuration = file->GetMediaDuration();
  m_sourceByteSize = file->GetFileByteSize();
  m_sourceLastWrite = static_cast<std::uint64_t>(file->GetFileLastWriteTimestamp());
  // One text per stream is created first, so an index here is the stream's number in the file. A
  // stream without a format keeps its empty text and the later ones do not shift.
  m_sourceAudioFormats.assign(file->GetNumberOfStreams(MediaType::Audio), std::wstring());
  for (std::size_t i = 0; i < m_sourceAudioFormats.size(); ++i) {
    if (const auto format = file->GetOriginAudioFormat(static_cast<unsigned long>(i)))
      m_sourceAudioFormats[i] = format->GetCodecDecriptionString();
  }
  m_sourceVideoFormats.assign(file->GetNumberOfStreams(MediaType::Video), std::wstring());
  for (std::size_t i = 0; i < m_sourceVideoFormats.size(); ++i) {
    if (const auto format = file->GetOriginVideoFormat(static_cast<unsigned long>(i)))
      m_sourceVideoFormats[i] = format->GetCodecDecriptionString();
  }
  // The first audio stream supplies the sample rate of the new marking. A file without one keeps
  // whatever marking the element already had.
  if (const auto audio = file->GetOriginAudioFormat(0)) {
    MediaElemMarkingPtr marking = CreateMediaElemMarkingObject();
    // The new marking carries the file's full duration and linear fade types; markings edited
    // earlier on this element are no longer referenced by it.
    marking->SetSourceDuration(m_sourceDuration);
    marking->SetFreq(audio->GetSampleFrequency());
    marking->SetFadeInType(FadeType::Linear);
    marking->SetFadeOutType(FadeType::Linear);
    m_marking = marking;
  }
  // Runs after the metadata has been taken over, so a name from the file wins and the last part of
  // the path is only the fallback. It also applies to metadata kept from before when the file
  // supplied none.
  if (m_metadata && m_metadata->GetName().empty()) m_metadata->SetName(fs::GetLastName(m_filePath));
  // Existing rotation rules survive a reload; an element without any gets a default object.
  if (!m_phonoRotator) m_phonoRotator = std::make_shared<PhonoRotatorInfo>();
  return true;
}

std::shared_ptr<IMediaSourceWithMarking> MediaElem::OpenMediaElemForPlayback(const MediaElemPlayParams& params) const {
  // The resolver is used only during this call and is not stored, so it need not outlive it. Its
  // answer affects this opening alone and m_filePath stays unchanged.
  const std::wstring path = params.pathResolver != nullptr ? params.pathResolver->ResolvePath(m_filePath) : m_filePath;
  // The element's marking is passed by its shared pointer, which may be empty.
  return CreateAudioVideoSourceWithMarking(path, m_marking, params.bufferSize, params.sampleFrequency,
                                           params.audioCodec, params.audioStreamId, params.videoCodec,
                                           params.videoStreamId);
}

// A marking takes precedence even if its duration is 0. Without one the milliseconds are scaled,
// so 12500 gives 12.5.
double MediaElem::GetRealOrPlannedDuration() const { return m_marking ? m_marking->GetDuration() : m_size * 0.001; }

// The map is built in layers: the element's own fields, metadata, marking, rotation rules, then
// the JSON document and its hash. Each layer assigns by key, so where two use the same key the
// later one replaces the earlier value.
std::map<std::string, std::wstring> MediaElem::GetValuesMap() const {
  std::map<std::string, std::wstring> map;
  auto put = [&map](const char* key, std::wstring value) { map[key] = std::move(value); };
  put("DbId", Number(L"%u", m_dbId));
  put("Type", Number(L"%u", static_cast<std::uint32_t>(m_phonoType)));
  put("Duration", Number(L"%u", m_size));
  put("FileName", m_filePath);
  put("Cmd", Number(L"%u", static_cast<std::uint32_t>(m_cmd)));
  put("RadioID", Number(L"%d", m_fields.radioId));
  put("RemoteCmd", Number(L"%d", m_fields.remoteCmd));
  put("CDId", m_fields.cdId);
  put("CDTrackId", Number(L"%u", m_fields.cdTrackId));
  put("ID_Number", m_fields.idNumber);
  std::string remote;
  RmtListToString(m_remoteList, remote);
  // The list is serialised as UTF-8 bytes, so it has to be widened before it can join the other
  // values.
  put("RmtList", Utf8ToWideReplacing(remote));
  // Version 0 is shown as the word NULL; the versionIsNull field is not consulted.
  put("Version", m_fields.version != 0 ? Number(L"%u", m_fields.version) : std::wstring(L"NULL"));
  put("CRC32", Number(L"%u", m_fields.crc32));
  put("SubjText", m_fields.subjText);
  put("CasseteStartFPS", Number(L"%u", m_fields.casseteStartFps));
  put("CasseteLengthFPS", Number(L"%u", m_fields.casseteLengthFps));
  put("BackupTapeName", m_fields.backupTapeName);
  put("BackupTimeCode", Number(L"%u", m_fields.backupTimeCode));
  put("KeyFrame", Number(L"%d", m_fields.keyFrame));
  put("LcCode", m_fields.lcCode);
  put("Publisher", m_fields.publisher);
  put("Rds", m_fields.rds);
  put("Cmd2", Number(L"%u", static_cast<std::uint32_t>(m_cmd2)));
  put("TextSizeMs", Number(L"%u", m_fields.textSizeMs));
  put("PhonoType", Number(L"%u", static_cast<std::uint32_t>(m_elemType)));
  put("OwnerName", m_fields.ownerName);
  // The cast makes the argument match %lu whatever type the platform uses for 64-bit integers.
  put("RqsTmStamp", Number(L"%lu", static_cast<unsigned long>(m_fields.rqsTmStamp)));
  put("DecroId", m_fields.decroId);

  if (m_metadata) {
    for (auto& [key, value] : m_metadata->GetValuesMap()) map[key] = value;
  }
  if (m_marking) {
    // The marking is read through its JSON form, so integer members it writes there appear here
    // without being listed by name. Other kinds at this level, including nested objects, are
    // passed over.
    JSON::Value marking;
    marking.SetTypeObject();
    m_marking->GetToJson(marking);
    marking.EnumSubObjects([&map](const std::wstring& name, const JSON::Value& value) {
      if (value.Type() == JSON::Type_Int) map[text::UTF16_UTF8(name)] = Number(L"%ld", static_cast<long>(value));
    });
    const JSON::Value* info = marking.Find(L"FONO_INFO");
    if (info != nullptr && info->Type() == JSON::Type_Object) {
      // Members of the nested object are flattened into the same map without a prefix, and they
      // overwrite top-level ones of the same name. Doubles get six decimals, so 0.5 reads
      // 0.500000; texts and other kinds are left out.
      info->EnumSubObjects([&map](const std::wstring& name, const JSON::Value& value) {
        if (value.Type() == JSON::Type_Int) map[text::UTF16_UTF8(name)] = Number(L"%ld", static_cast<long>(value));
        else if (value.Type() == JSON::Type_Double)
          map[text::UTF16_UTF8(name)] = Number(L"%f", static_cast<double>(value));
      });
    }
  }
  if (m_phonoRotator) {
    for (auto& [key, value] : m_phonoRotator->GetValuesMap()) map[key] = value;
  }

  // Builds the same "root" layout that SetFromDb reads back from "nc_root", so a key added on one
  // side needs its counterpart on the other.
  JSON::Value document;
  document.SetTypeObject();
  JSON::Value& root = document[L"root"];
  root.SetTypeObject();
  const std::pair<const wchar_t*, const JsonPtr*> members[] = {{L"AudioFormat", &m_audioFormat},
                                                               {L"VideoFormat", &m_videoFormat},
                                                               {L"AudioQualityResults", &m_audioQualityResults},
                                                               {L"ValStorage", &m_valStorage},
                                                               {L"ExtendedFields", &m_extendedFields}};
  for (const auto& [name, field] : members) {
    // An unset pointer adds no key, which on reading leaves the matching field alone.
    if (*field) root[name] = **field;
  }
  if (m_marking) {
    // The gain list is written at the marking's sample rate, whereas SetFromDb reads it at the
    // row's "Freq"; the two rates must agree for positions to come back unchanged.
    if (const auto gains = m_marking->GetRubberGainList()) gains->GetToJson(root[L"GainList"], m_marking->GetFreq());
  }
  // The document is serialised once, so the hash is computed from the very text stored beside it.
  const std::wstring ncRoot = document.GetString();
  put("nc_root", ncRoot);
  put("nc_root_md5", Utf8ToWideReplacing(cmn::CalculateMD5StringHash(ncRoot.c_str())));
  return map;
}

MediaElemPtr CreateMediaElemObject(const std::wstring& path) {
  // The constructor only records the path; the file is first touched by LoadFileInfo, and the new
  // element is discarded if that fails.
  auto element = std::make_shared<MediaElem>(path);
  if (!element->LoadFileInfo()) return {};
  return element;
}

}  // namespace media
