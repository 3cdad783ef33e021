// The notifications of devices, their run-time states, abonents and general-purpose inputs and
// outputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rest/Abonent.h"
#include "rest/Device.h"
#include "rest/GPIO.h"
#include "rest/Notify.h"

namespace RestApi {

// A new device with its information, state and abonents, under "Info".
class DeviceCreateNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"DeviceCreateNotify";
  DeviceCreateNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  Device Info;
};

// A device's new information, and the abonents added to and removed from it.
class DeviceChangeNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"DeviceChangeNotify";
  DeviceChangeNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  // False when "RemovedAbonents" is missing or was not read to its end (an element that is not a
  // text ends it); an added abonent that cannot be read is left out with a warning line.
  bool FromJson(const JSON::Value& in) override;

  DeviceInfo Info;
  std::vector<Abonent> AddedAbonents;
  std::vector<std::wstring> RemovedAbonents;  // abonent ids
};

class DeviceDeletedNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"DeviceDeletedNotify";
  DeviceDeletedNotify() : Notify(Name) {}
  explicit DeviceDeletedNotify(const std::wstring& deviceId) : Notify(Name), DeviceId(deviceId) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring DeviceId;
};

// A device's new run-time state: "Id" and "State".
class DeviceStateNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"DeviceStateNotify";
  DeviceStateNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring Id;
  DeviceState State;
};

// One abonent as it now is, under "Info".
class AbonentNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"AbonentNotify";
  AbonentNotify() : Notify(Name) {}
  explicit AbonentNotify(const Abonent& info) : Notify(Name), Info(info) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  Abonent Info;
};

// The inputs created on a device, each with its index.
class GPICreateNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"GPICreateNotify";
  GPICreateNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring DeviceId;
  std::vector<GPIData> GPI;
};

// The inputs changed on a device, each with its index.
class GPIChangeNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"GPIChangeNotify";
  GPIChangeNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring DeviceId;
  std::vector<GPIData> GPI;
};

// The indexes of the inputs deleted from a device.
class GPIDeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"GPIDeleteNotify";
  GPIDeleteNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring DeviceId;
  std::vector<std::uint32_t> GPI;
};

// The outputs created on a device, each with its index.
class GPOCreateNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"GPOCreateNotify";
  GPOCreateNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring DeviceId;
  std::vector<GPOData> GPO;
};

// The outputs changed on a device, each with its index.
class GPOChangeNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"GPOChangeNotify";
  GPOChangeNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring DeviceId;
  std::vector<GPOData> GPO;
};

// The indexes of the outputs deleted from a device.
class GPODeleteNotify final : public Notify {
 public:
  static constexpr wchar_t Name[] = L"GPODeleteNotify";
  GPODeleteNotify() : Notify(Name) {}
  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  std::wstring DeviceId;
  std::vector<std::uint32_t> GPO;
};

}  // namespace RestApi
