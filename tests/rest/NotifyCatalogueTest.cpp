// One notification of every type of the catalogue, as the notification poll answers them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/utfconv.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/DeviceNotifications.h"
#include "rest/MatrixConfigChangeNotify.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/MonitorDeviceConfig.h"
#include "rest/RecordNotifications.h"
#include "rest/RecordTestSupport.h"
#include "rest/RestHelper.h"
#include "rest/SettingsNotifications.h"
#include "rest/SinusDetectorRecords.h"

namespace {

using namespace RestApi;

// Ties each notification type name to a check of its class and a way to make it, then runs a
// fixture holding one notification of each type through the factory and back to text. Catalogue
// and fixture are matched by position, so their order has to be the same. A new type needs an
// entry in the catalogue, an element at the same place in the fixture and a higher expected count.
struct Entry {
  const wchar_t* name;
  std::function<bool(const Notify&)> isOfClass;
  std::function<std::unique_ptr<Notify>()> make;
};

// T has to derive from Notify, carry a static Name and be constructible without arguments. The
// class check uses a dynamic cast because equal type names alone would not show that the right
// class was made.
template <class T>
Entry Of() {
  return {T::Name, [](const Notify& n) { return dynamic_cast<const T*>(&n) != nullptr; },
          [] { return std::make_unique<T>(); }};
}

// The catalogue in the order of the fixture.
const std::vector<Entry>& Catalogue() {
  // The list is built on the first call and shared afterwards, so the reference returned stays
  // valid until the program ends.
  static const std::vector<Entry> entries = {
      Of<SessionDataNotify>(),
      Of<AbonentNotify>(),
      Of<GPICreateNotify>(),
      Of<GPIChangeNotify>(),
      Of<GPIDeleteNotify>(),
      Of<GPOCreateNotify>(),
      Of<GPOChangeNotify>(),
      Of<GPODeleteNotify>(),
      Of<DeviceCreateNotify>(),
      Of<DeviceChangeNotify>(),
      Of<DeviceDeletedNotify>(),
      Of<DeviceStateNotify>(),
      Of<ConnectionCreateNotify>(),
      Of<ConnectionChangeNotify>(),
      Of<ConnectionDeleteNotify>(),
      Of<ErrorNotify>(),
      Of<GroupCreateNotify>(),
      Of<GroupChangeNotify>(),
      Of<GroupDeleteNotify>(),
      Of<UserCreateNotify>(),
      Of<UserChangeNotify>(),
      Of<UserDeleteNotify>(),
      Of<LayoutCreateNotify>(),
      Of<LayoutChangeNotify>(),
      Of<LayoutDeleteNotify>(),
      Of<MixerConfigChangeNotify>(),
      Of<DectConfigChangeNotify>(),
      Of<TolIntercomConnectionCreateNotify>(),
      Of<TolIntercomConnectionChangeNotify>(),
      Of<TolIntercomConnectionDeleteNotify>(),
      Of<AutomationStateMachineCreateNotify>(),
      Of<AutomationStateMachineChangeNotify>(),
      Of<AutomationStateMachineDeleteNotify>(),
      Of<ServerIntercomConfigChangeNotify>(),
      Of<TrunkCreateNotify>(),
      Of<TrunkChangeNotify>(),
      Of<TrunkDeleteNotify>(),
      Of<MailConfigChangeNotify>(),
      Of<MailServerCreateNotify>(),
      Of<MailServerChangeNotify>(),
      Of<MailServerDeleteNotify>(),
      Of<ShowModalWindowNotify>(),
      Of<EventLogQueryServicesChangeNotify>(),
      Of<MatrixConfigChangeNotify>(),
      Of<InterchannelEchoCancellerConfigChangeNotify>(),
      Of<CustomAttributesConfigChangeNotify>(),
      Of<DeviceDiagnosticTestsStateChangeNotify>(),
      Of<SinusDetectorAbonentStateCreateNotify>(),
      Of<SinusDetectorAbonentStateChangeNotify>(),
      Of<SinusDetectorAbonentStateDeletedNotify>(),
      Of<MonitorDeviceChangeNotify>(),
      Of<MediaServicesChangeNotify>(),
      Of<ServerSharedConfigChangedNotify>(),
      Of<UserFiltersChangeNotify>(),
  };
  return entries;
}

TEST(NotifyCatalogue, EveryTypeDecodesToItsClassAndWritesBackByteForByte) {
  const std::wstring text = rest_test::Fixture("notifications.json");
  JSON::Value answer;
  // The fixture is held as wide text while the parser takes UTF-8, hence the conversion.
  ASSERT_TRUE(RestHelper::StringToJsonValue(text::UTF16_UTF8(text), answer));
  // The factory leaves out elements it cannot make instead of failing, so a type it does not know
  // shows up as a shorter list in the size check below.
  const auto list = Notify::GetArrayFromJson(answer);
  const auto& catalogue = Catalogue();
  // The fixed number catches a type removed from catalogue and fixture together, which comparing
  // the two sizes would miss. Both checks stop the test, since the loop uses one index for both
  // lists.
  ASSERT_EQ(catalogue.size(), 54u);
  ASSERT_EQ(list.size(), catalogue.size());
  JSON::Value written;
  written.SetTypeArray();
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(text::UTF16_UTF8(catalogue[i].name));
    EXPECT_EQ(list[i]->TypeName(), catalogue[i].name);
    // The name was compared just above; this confirms the class behind it.
    EXPECT_TRUE(catalogue[i].isOfClass(*list[i]));
    // A default-made notification reports its class name before anything is read.
    EXPECT_EQ(catalogue[i].make()->TypeName(), catalogue[i].name);
    // The index rises from 0 without gaps, so the array grows in the order of the fixture.
    list[i]->ToJson(written[static_cast<unsigned long>(i)]);
  }
  // The comparison is on the text and not on parsed values, so a changed key order, number format
  // or escape fails it. The fixture therefore has to be in exactly the form the writer produces.
  EXPECT_EQ(written.GetString(), text);
}

}  // namespace
