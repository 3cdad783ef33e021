// The load of the server's media services: one set of counters per service type.
#pragma once

#include <cstdint>
#include <vector>

#include "base/json/JsonValue.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "rest/Notify.h"

namespace RestApi {

class MediaServiceStatistics {
 public:
  // The counters of one service type. Counts read as full unsigned 64-bit values (a count that
  // is absent, negative or not an integer reads as 0); an unknown type text reads as Undefined.
  class Counters {
   public:
    void GetToJson(JSON::Value& out) const;   // the six keys; other keys of `out` stay
    bool SetFromJson(const JSON::Value& in);  // each key on its own; always true

    Tolvane::Core::ServiceType ServiceType = Tolvane::Core::ServiceType::Undefined;
    std::uint64_t ActiveDevices = 0;
    std::uint64_t AssignedProviders = 0;
    std::uint64_t TotalProviders = 0;
    std::uint64_t PendingRequests = 0;  // not 0: a lack of free services of this type
    std::uint64_t TotalRequests = 0;
  };

  // A bare JSON array of counter objects.
  void GetToJson(JSON::Value& out) const;
  // False, with the list empty, when `in` is not an array; elements that are no objects give
  // default counters.
  bool SetFromJson(const JSON::Value& in);

  std::vector<Counters> List;
};

// The server's media-service load: "Counters", an array (empty when absent or no array).
class MediaServicesChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"MediaServicesChangeNotify";
  MediaServicesChangeNotify() : Notify(Name) {}
  explicit MediaServicesChangeNotify(const MediaServiceStatistics& statistics) : Notify(Name), Statistics(statistics) {}

  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;  // always true

  MediaServiceStatistics Statistics;
};

}  // namespace RestApi
