// One item of a playlist: a phonogram, a pause or a movie with its file, timing and broadcast
// bookkeeping, and the records that describe it further (metadata, marking with fades and gain
// list, rotation rules, zones, user attributes, remote elements), with its JSON form. A plain
// data object without locks; every live element holds the media library.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "core/UsageCounter.h"
#include "media/LibraryInitTerm.h"
#include "media/elements/MediaElemMarking.h"
#include "media/elements/MediaElemType.h"
#include "media/elements/MediaMetadata.h"
#include "media/elements/PhonoRotatorInfo.h"
#include "media/elements/RmtElem.h"
#include "media/elements/UserAttribute.h"
#include "media/video/VideoCodecType.h"
#include "mediatypes/AudioCodecType.h"

namespace media {

class IDbMediaElemLoader;
class IMediaFile;
class IMediaSourceWithMarking;

// Maps an element's file path to the path to open for playback; supplied by whoever plays.
class IMediaElemPathResolver {
 public:
  virtual ~IMediaElemPathResolver() = default;
  virtual std::wstring ResolvePath(const std::wstring& filePath) = 0;
};

// How an element is opened for playback: the reader's buffer size, the audio delivered (rate,
// PCM type, stream id), the video delivered (raster type and stream id, or none) and the path
// resolver (none: the element's own path).
struct MediaElemPlayParams {
  std::uint64_t bufferSize = 0;
  std::uint32_t sampleFrequency = 0;
  AudioCodecType audioCodec = AudioCodecType::Undefined;
  std::wstring audioStreamId;
  VideoCodecType videoCodec = VideoCodecType::Undefined;
  std::wstring videoStreamId;
  IMediaElemPathResolver* pathResolver = nullptr;
};

enum class MediaElemCmd : std::uint32_t {};
enum class MediaElemCmd2 : std::uint32_t {};

// The element's bookkeeping fields that have no accessors of their own, by the keys they travel
// under.
struct MediaElemFields {
  std::int32_t runtime = 0;
  std::int32_t planStartTime = 0;
  std::int32_t startTime = 0;
  std::int32_t stopTime = 0;
  std::uint32_t primaryCat = 0;
  std::int32_t state = 0;
  std::int32_t jnglBtn = 0;
  std::uint64_t lastAirStartTime = 0;
  std::uint64_t lastPlayTime = 0;
  std::wstring sourceComp;
  std::wstring ownerName;
  std::wstring beatPerMinute;
  std::wstring availableMeasure;
  std::wstring cdId;
  std::wstring lcCode;
  std::wstring publisher;
  std::wstring rds;
  std::wstring subjText;
  std::uint32_t cdTrackId = 0;
  bool deleted = false;
  std::uint32_t rqsId = 0;
  std::wstring rqsOwner;
  std::uint64_t rqsTmStamp = 0;
  std::uint32_t textSizeMs = 0;
  std::uint32_t crc32 = 0;
  bool versionIsNull = false;
  std::wstring idNumber;
  std::wstring decroId;
  std::int32_t runtimePriority = 0;
  std::uint32_t version = 0;
  std::int32_t radioId = 0;
  std::int32_t remoteCmd = 0;
  std::int32_t keyFrame = 0;
  std::uint32_t protyagFirst = 0;
  std::uint32_t protyagLast = 0;
  std::int32_t leftRightCh = 0;
  std::uint32_t casseteStartFps = 0;
  std::uint32_t casseteLengthFps = 0;
  std::wstring backupTapeName;
  std::uint32_t backupTimeCode = 0;
  std::uint32_t backupLength = 0;
};

class MediaElem : private impl::LibraryInitTerm {
 public:
  using UserAttributeMap = std::map<std::wstring, std::shared_ptr<UserAttribute>>;
  using JsonPtr = std::shared_ptr<JSON::Value>;

  MediaElem() = default;
  explicit MediaElem(const std::wstring& filePath) : m_filePath(filePath) {}
  // Shares the described objects with the source.
  MediaElem(const MediaElem& other) = default;
  MediaElem& operator=(const MediaElem&) = delete;
  virtual ~MediaElem() = default;

  // A copy with objects of its own (the user attributes stay shared).
  MediaElem* Clone() const;
  // Empties the record; zones, the stored formats, quality results and user attributes stay.
  void Clear();

  const std::wstring& GetFilePath() const { return m_filePath; }
  void SetFilePath(const std::wstring& path) { m_filePath = path; }
  const std::wstring& GetSourceFilePath() const { return m_sourceFilePath; }
  void SetSourceFilePath(const std::wstring& path) { m_sourceFilePath = path; }
  MediaMetadataPtr GetMetadata() const { return m_metadata; }
  void SetMetadata(MediaMetadataPtr metadata) { m_metadata = std::move(metadata); }
  MediaElemMarkingPtr GetMarking() const { return m_marking; }
  void SetMarking(MediaElemMarkingPtr marking) { m_marking = std::move(marking); }
  std::shared_ptr<PhonoRotatorInfo> GetPhonoRotator() const { return m_phonoRotator; }
  void SetPhonoRotator(std::shared_ptr<PhonoRotatorInfo> rotator) { m_phonoRotator = std::move(rotator); }
  std::shared_ptr<MediaZoneInfo> GetZoneInfo() const { return m_zoneInfo; }
  void SetZoneInfo(std::shared_ptr<MediaZoneInfo> zones) { m_zoneInfo = std::move(zones); }
  JsonPtr GetValStorage() const { return m_valStorage; }
  void SetValStorage(JsonPtr value) { m_valStorage = std::move(value); }
  JsonPtr GetExtendedFields() const { return m_extendedFields; }
  void SetExtendedFields(JsonPtr value) { m_extendedFields = std::move(value); }
  JsonPtr GetAudioFormat() const { return m_audioFormat; }
  JsonPtr GetVideoFormat() const { return m_videoFormat; }
  JsonPtr GetAudioQualityResults() const { return m_audioQualityResults; }
  MediaElemType GetElemType() const { return m_elemType; }
  void SetElemType(MediaElemType type) { m_elemType = type; }
  PhonoElemType GetPhonoType() const { return m_phonoType; }
  void SetPhonoType(PhonoElemType type) { m_phonoType = type; }
  MediaElemCmd GetCmd() const { return m_cmd; }
  void SetCmd(MediaElemCmd cmd) { m_cmd = cmd; }
  MediaElemCmd2 GetCmd2() const { return m_cmd2; }
  void SetCmd2(MediaElemCmd2 cmd) { m_cmd2 = cmd; }
  bool IsRetrElem() const { return (static_cast<std::uint32_t>(m_cmd2) & 0x100u) != 0; }
  // Milliseconds; Size and PlanDuration are one field.
  std::uint32_t GetSize() const { return m_size; }
  void SetSize(std::uint32_t ms) { m_size = ms; }
  std::uint32_t GetPlanDuration() const { return m_size; }
  void SetPlanDuration(std::uint32_t ms) { m_size = ms; }
  std::uint32_t GetDbId() const { return m_dbId; }
  void SetDbId(std::uint32_t id) { m_dbId = id; }
  std::uint32_t GetInBlockId() const { return m_inBlockId; }
  void SetInBlockId(std::uint32_t id) { m_inBlockId = id; }
  std::uint64_t GetMaxTmStamp() const { return m_maxTmStamp; }
  void SetMaxTmStamp(std::uint64_t stamp) { m_maxTmStamp = stamp; }
  std::uint64_t GetDbModifyDt() const { return m_dbModifyDt; }
  void SetDbModifyDt(std::uint64_t stamp) { m_dbModifyDt = stamp; }
  const UserAttributeMap& GetUserAttributes() const { return m_userAttributes; }
  void SetUserAttributes(const UserAttributeMap& attributes);
  // Under its own name, replacing one of that name.
  void AddUserAttribute(std::shared_ptr<UserAttribute> attribute);
  const RmtElemList& GetRemoteList() const { return m_remoteList; }
  RmtElemList& GetRemoteList() { return m_remoteList; }
  double GetSourceDuration() const { return m_sourceDuration; }
  std::uint64_t GetSourceByteSize() const { return m_sourceByteSize; }
  std::uint64_t GetSourceLastWrite() const { return m_sourceLastWrite; }
  std::vector<std::wstring> GetSourceAudioFmtString() const { return m_sourceAudioFormats; }
  std::vector<std::wstring> GetSourceVideoFmtString() const { return m_sourceVideoFormats; }
  const MediaElemFields& Fields() const { return m_fields; }
  MediaElemFields& Fields() { return m_fields; }

  // Fills the element from the database row the loader stands on; texts that are not UTF-8 read
  // with U+FFFD. Fields the row does not supply keep their values.
  void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader);
  // Metadata, duration, size, write time, stream descriptions and a fresh marking from the file
  // at FilePath; false, changing nothing, when the file cannot be opened.
  bool LoadFileInfo();
  std::shared_ptr<IMediaFile> OpenOriginalMediaFile() const;
  // The file opened as a source played within the element's marking; empty when it cannot be.
  std::shared_ptr<IMediaSourceWithMarking> OpenMediaElemForPlayback(const MediaElemPlayParams& params) const;
  // The marking's duration, else the planned duration; seconds.
  double GetRealOrPlannedDuration() const;
  // The element as named texts, with "nc_root" (the JSON-only fields) and its MD5; the entries
  // of missing metadata, marking or rotation rules are left out.
  std::map<std::string, std::wstring> GetValuesMap() const;

  void GetToJson(JSON::Value& value) const;
  // One element object: metadata, marking, then the element's own keys; false when the metadata
  // cannot be read, "FONO_INFO" is missing, a stored value or record is of the wrong kind, or
  // the element type is 0. Never throws.
  bool SetFromJson(const JSON::Value& value);
  // The element at an index of a container's "ELEM" (one object or an array); true, leaving the
  // element cleared, when there is no "ELEM".
  bool SetFromJson(const JSON::Value& container, std::uint64_t index);

 private:
  bool _SetOurFieldsFromJson(const JSON::Value& value);
  void _DeepCloneMembers();

  cmn::UsageCounter<MediaElem> m_usage{"MediaElem"};
  std::wstring m_sourceFilePath;
  MediaMetadataPtr m_metadata;
  MediaElemMarkingPtr m_marking;
  MediaElemType m_elemType = MediaElemType::Invalid;
  MediaElemCmd m_cmd{};
  MediaElemCmd2 m_cmd2{};
  std::uint32_t m_size = 0;
  JsonPtr m_valStorage;
  std::uint64_t m_maxTmStamp = 0;
  std::uint64_t m_dbModifyDt = 0;
  std::uint32_t m_inBlockId = 0;
  MediaElemFields m_fields;
  JsonPtr m_extendedFields;
  UserAttributeMap m_userAttributes;
  std::shared_ptr<PhonoRotatorInfo> m_phonoRotator;
  std::shared_ptr<MediaZoneInfo> m_zoneInfo;
  JsonPtr m_audioFormat;
  JsonPtr m_videoFormat;
  JsonPtr m_audioQualityResults;
  std::wstring m_filePath;
  PhonoElemType m_phonoType = PhonoElemType::Undefined;
  std::uint32_t m_dbId = 0;
  RmtElemList m_remoteList;
  double m_sourceDuration = 0;
  std::uint64_t m_sourceByteSize = 0;
  std::uint64_t m_sourceLastWrite = 0;
  std::vector<std::wstring> m_sourceAudioFormats;
  std::vector<std::wstring> m_sourceVideoFormats;
};

using MediaElemPtr = std::shared_ptr<MediaElem>;

MediaElemPtr CreateMediaElemObject();
// An element of the file, filled by LoadFileInfo; empty when the file cannot be read.
MediaElemPtr CreateMediaElemObject(const std::wstring& path);
// Empty where the container form of SetFromJson answers false.
MediaElemPtr CreateMediaElemObject(const JSON::Value& container, std::uint64_t index);
// The member under the first key, else under the second, else null.
const JSON::Value* Find(const JSON::Value& value, std::wstring_view key, std::wstring_view alternative);

}  // namespace media
