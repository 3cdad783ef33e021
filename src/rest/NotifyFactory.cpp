// The notification factory: the table from type name to class, and the readers of one element
// and of the whole poll answer.
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/DeviceNotifications.h"
#include "rest/MatrixConfigChangeNotify.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/MonitorDeviceConfig.h"
#include "rest/Notify.h"
#include "rest/RecordNotifications.h"
#include "rest/RecordRules.h"
#include "rest/SettingsNotifications.h"
#include "rest/SinusDetectorRecords.h"

namespace RestApi {

namespace {

using Creator = Notify* (*)();

// Gives every class a creator of the same plain function type, so that its address fits in the
// table. The class must have a default constructor.
template <class T>
Notify* Make() {
  return new T();
}

// Expands to one row per listed class, keyed by its static Name, so two classes sharing a name
// would end up with a single row. The transparent std::less<> allows lookups by string_view
// without building a wstring.
template <class... T>
std::map<std::wstring, Creator, std::less<>> Table() {
  return {{T::Name, &Make<T>}...};
}

// Every notification class by its type name (54); filled before main and only read afterwards.
const std::map<std::wstring, Creator, std::less<>> NOTIFY_FACTORY_MAP =
    Table<SessionDataNotify, AbonentNotify, GPICreateNotify, GPIChangeNotify, GPIDeleteNotify, GPOCreateNotify,
          GPOChangeNotify, GPODeleteNotify, DeviceCreateNotify, DeviceChangeNotify, DeviceDeletedNotify,
          DeviceStateNotify, ConnectionCreateNotify, ConnectionChangeNotify, ConnectionDeleteNotify, ErrorNotify,
          GroupCreateNotify, GroupChangeNotify, GroupDeleteNotify, UserCreateNotify, UserChangeNotify, UserDeleteNotify,
          LayoutCreateNotify, LayoutChangeNotify, LayoutDeleteNotify, MixerConfigChangeNotify, DectConfigChangeNotify,
          TolIntercomConnectionCreateNotify, TolIntercomConnectionChangeNotify, TolIntercomConnectionDeleteNotify,
          AutomationStateMachineCreateNotify, AutomationStateMachineChangeNotify, AutomationStateMachineDeleteNotify,
          ServerIntercomConfigChangeNotify, TrunkCreateNotify, TrunkChangeNotify, TrunkDeleteNotify,
          MailConfigChangeNotify, MailServerCreateNotify, MailServerChangeNotify, MailServerDeleteNotify,
          ShowModalWindowNotify, EventLogQueryServicesChangeNotify, MatrixConfigChangeNotify,
          InterchannelEchoCancellerConfigChangeNotify, CustomAttributesConfigChangeNotify,
          DeviceDiagnosticTestsStateChangeNotify, SinusDetectorAbonentStateCreateNotify,
          SinusDetectorAbonentStateChangeNotify, SinusDetectorAbonentStateDeletedNotify, MonitorDeviceChangeNotify,
          MediaServicesChangeNotify, ServerSharedConfigChangedNotify, UserFiltersChangeNotify>();

// The type name is one of the table's (or empty for an element that is no object), never the
// server's own text.
void ReportLeftOut(std::size_t index, std::wstring_view typeName, const char* what) {
  // For a known type the list reads, for example, "notifications, type UserDeleteNotify".
  const std::wstring list = typeName.empty() ? L"notifications" : L"notifications, type " + std::wstring(typeName);
  Rules::detail::ReportDroppedElement(list, index, what);
}

// The registered type name of an element, or empty.
std::wstring_view KnownTypeOf(const JSON::Value& element) {
  // This runs while a failed element is being reported, and that element may be no object; FindEx
  // then finds nothing where Find would raise.
  const JSON::Value* type = element.FindEx(Notify::TypeKey).second;
  if (type == nullptr || type->Type() != JSON::Type_String) return {};
  const auto it = NOTIFY_FACTORY_MAP.find(static_cast<std::wstring_view>(*type));
  // The view points at the table's own key, which outlives the JSON element.
  return it == NOTIFY_FACTORY_MAP.end() ? std::wstring_view() : std::wstring_view(it->first);
}

}  // namespace

Notify* Notify::CreateFromJson(const JSON::Value& element) {
  const JSON::Value* type = element.Find(TypeKey);
  if (type == nullptr || type->Type() != JSON::Type_String) return nullptr;
  const auto it = NOTIFY_FACTORY_MAP.find(static_cast<std::wstring_view>(*type));
  if (it == NOTIFY_FACTORY_MAP.end()) return nullptr;
  // Owned here while the reader runs, so that an exception from it frees the object; release()
  // hands it over only after a complete read.
  std::unique_ptr<Notify> made(it->second());
  if (!made) return nullptr;
  // The returned flag is not consulted: a reader can reject an element only by throwing.
  made->FromJson(element);
  return made.release();
}

std::vector<std::unique_ptr<Notify>> Notify::GetArrayFromJson(const JSON::Value& answer) {
  std::vector<std::unique_ptr<Notify>> list;
  if (answer.Type() != JSON::Type_Array) return list;
  const std::size_t count = answer.ArraySize();
  // With room for every element set aside, emplace_back below never reallocates while it holds a
  // raw pointer that nobody owns yet.
  list.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const JSON::Value& element = answer[static_cast<unsigned long>(i)];
    // The try block sits inside the loop so that a failure costs one element: if the second of
    // three raises, index 1 is reported and the list holds the other two.
    try {
      if (Notify* made = CreateFromJson(element)) list.emplace_back(made);
    } catch (const std::exception& e) {
      ReportLeftOut(i, KnownTypeOf(element), e.what());
    } catch (...) {
      // Something thrown that is no std::exception has no what() to pass on, hence the null.
      ReportLeftOut(i, KnownTypeOf(element), nullptr);
    }
  }
  return list;
}

}  // namespace RestApi
