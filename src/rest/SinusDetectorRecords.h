// The sine detector as the REST interface carries it: the settings shared by all detectors, the
// detector settings of one abonent (inside the abonent record), the detector state of one abonent
// and the notifications of a new, changed or removed state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "mediatypes/SinusListenerState.h"
#include "rest/Notify.h"

namespace RestApi {

// Reading sets every member anew (unset when its key is missing or does not convert); writing
// writes only the set ones. Never raises.
class SinusDetectorCommonConfig {
 public:
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // true

  std::optional<std::uint32_t> SinusDetectorGenFreq;  // Hz
  std::optional<double> SinusDetectorThreshold;
  std::optional<float> SinusGendBFS;
};

class SinusDetectorConfig {
 public:
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // true

  std::optional<bool> Active;
  std::optional<bool> ActiveTextLog;
  std::optional<Tolvane::Core::ETestMode> GeneratorMode;  // unset for a text that names no mode
  std::optional<bool> DeleteDetector;
};

class SinusDetectorAbonentState {
 public:
  // "AbonentId" and "State" (an object).
  void GetToJson(JSON::Value& out) const;
  void ToJson(JSON::Value& out) const { GetToJson(out); }
  // A missing or non-text "AbonentId" and a missing "State" keep their values. "State" is looked
  // up directly: a value that is no object raises the JSON access error. True.
  bool SetFromJson(const JSON::Value& in);
  bool FromJson(const JSON::Value& in) { return SetFromJson(in); }

  std::wstring AbonentId;
  media::SinusListenerState State;
};

// The state under "Info"; a missing "Info" reads as an empty object, one that is no object
// raises the JSON access error.
class SinusDetectorAbonentStateNotify : public Notify {
 public:
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  SinusDetectorAbonentState Info;

 protected:
  using Notify::Notify;
};

class SinusDetectorAbonentStateCreateNotify : public SinusDetectorAbonentStateNotify {
 public:
  static constexpr wchar_t Name[] = L"SinusDetectorAbonentStateCreateNotify";
  SinusDetectorAbonentStateCreateNotify() : SinusDetectorAbonentStateNotify(Name) {}
};

class SinusDetectorAbonentStateChangeNotify : public SinusDetectorAbonentStateNotify {
 public:
  static constexpr wchar_t Name[] = L"SinusDetectorAbonentStateChangeNotify";
  SinusDetectorAbonentStateChangeNotify() : SinusDetectorAbonentStateNotify(Name) {}
};

// The removed abonent's id beside "Type".
class SinusDetectorAbonentStateDeletedNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"SinusDetectorAbonentStateDeletedNotify";
  SinusDetectorAbonentStateDeletedNotify() : Notify(Name) {}
  explicit SinusDetectorAbonentStateDeletedNotify(std::wstring abonentId)
      : Notify(Name), AbonentId(std::move(abonentId)) {}

  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;  // a missing or non-text id is empty; true

  std::wstring AbonentId;
};

}  // namespace RestApi
