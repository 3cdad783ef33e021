// The typed notification dispatch: handlers take their class, run in the order they were
// registered, and a type without a handler (or a notification of the wrong class under a known
// name) reaches no handler and is logged, an unhandled type only the first time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/json/JsonValue.h"
#include "rest/RecordNotifications.h"
#include "ui/data/NotificationRouter.h"

namespace {

using TolVoder::Ui::NotificationRouter;

// Builds a notification from JSON text. The checks are `EXPECT` because `ASSERT` cannot be used in
// a function that returns a value; after a failure the caller still gets a notification, perhaps
// only partly filled.
template <class N>
N Parsed(const char* json) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(std::string(json), value)) << json;
  N notify;
  EXPECT_TRUE(notify.FromJson(value)) << json;
  return notify;
}

// What a test observed: `lines` holds the level and text of each log call, `calls` the marks left
// by the handlers in the order they ran.
struct Recorded {
  std::vector<std::pair<int, std::wstring>> lines;
  std::vector<std::wstring> calls;
};

// The sink keeps a reference to `r`, so the record must outlive the router; the tests declare it
// first for that reason.
NotificationRouter::LogSink SinkInto(Recorded& r) {
  return [&r](int level, const std::wstring& text) { r.lines.emplace_back(level, text); };
}

TEST(NotificationRouter, HandlersTakeTheirClassInRegistrationOrder) {
  Recorded r;
  NotificationRouter router(SinkInto(r));
  router.On<RestApi::TrunkCreateNotify>(
      [&r](const RestApi::TrunkCreateNotify& n) { r.calls.push_back(L"first " + n.Info.UniqueId); });
  // Registered between the two create handlers, to show that order matters within one type only.
  router.On<RestApi::TrunkDeleteNotify>(
      [&r](const RestApi::TrunkDeleteNotify& n) { r.calls.push_back(L"delete " + n.UniqueId); });
  router.On<RestApi::TrunkCreateNotify>(
      [&r](const RestApi::TrunkCreateNotify& n) { r.calls.push_back(L"second " + n.Info.Title.value_or(L"?")); });

  router.Dispatch(Parsed<RestApi::TrunkCreateNotify>(R"({"Info":{"Config":{"UniqueId":"t1","Title":"One"}}})"));
  router.Dispatch(Parsed<RestApi::TrunkDeleteNotify>(R"({"UniqueId":"t1"})"));

  // Both create handlers run on the first dispatch, in registration order. The delete mark comes
  // last because its notification was dispatched last, though its handler was registered second.
  EXPECT_EQ(r.calls, (std::vector<std::wstring>{L"first t1", L"second One", L"delete t1"}));
  EXPECT_TRUE(r.lines.empty());
  EXPECT_TRUE(router.Handles(RestApi::TrunkCreateNotify::Name));
  EXPECT_FALSE(router.Handles(RestApi::TrunkChangeNotify::Name));
}

TEST(NotificationRouter, AnUnhandledTypeIsLoggedOnceAndTheOthersStillRun) {
  Recorded r;
  NotificationRouter router(SinkInto(r));
  router.On<RestApi::TrunkDeleteNotify>([&r](const RestApi::TrunkDeleteNotify& n) { r.calls.push_back(n.UniqueId); });

  const auto change = Parsed<RestApi::TrunkChangeNotify>(R"({"Info":{"Config":{"UniqueId":"t1"}}})");
  const auto user = Parsed<RestApi::UserDeleteNotify>(R"({"UserId":"u1"})");
  router.Dispatch(change);
  router.Dispatch(user);
  router.Dispatch(Parsed<RestApi::TrunkDeleteNotify>(R"({"UniqueId":"t2"})"));
  // Repeats of both unhandled types add no line, so five dispatches leave two lines, one for each
  // type. The memory is therefore kept by type, not as a single flag.
  router.Dispatch(change);
  router.Dispatch(user);

  EXPECT_EQ(r.calls, std::vector<std::wstring>{L"t2"});
  ASSERT_EQ(r.lines.size(), 2u);
  // Only the type's name is looked for, so the wording of the message can change freely.
  EXPECT_NE(r.lines[0].second.find(RestApi::TrunkChangeNotify::Name), std::wstring::npos) << r.lines[0].second;
  EXPECT_NE(r.lines[1].second.find(RestApi::UserDeleteNotify::Name), std::wstring::npos) << r.lines[1].second;
}

TEST(NotificationRouter, ANotificationOfAnotherClassUnderAKnownNameReachesNoHandler) {
  Recorded r;
  NotificationRouter router(SinkInto(r));
  router.On<RestApi::TrunkDeleteNotify>([&r](const RestApi::TrunkDeleteNotify&) { r.calls.push_back(L"ran"); });

  // A plain `Notify` carrying the delete name: the lookup by name finds a handler, but the object
  // is not a `TrunkDeleteNotify`, so passing it on would let the handler read members that do not
  // exist.
  router.Dispatch(RestApi::Notify(RestApi::TrunkDeleteNotify::Name));
  router.Dispatch(RestApi::Notify(RestApi::TrunkDeleteNotify::Name));

  EXPECT_TRUE(r.calls.empty());
  ASSERT_EQ(r.lines.size(), 2u);  // a fault of the program, so each time
  EXPECT_EQ(r.lines[0].first, 0);
}

// The first dispatch takes the path for an unhandled type, the second the path for a wrong class.
// Both would log, and here there is no sink to call; the test passes by getting to its end.
TEST(NotificationRouter, NoLogSinkIsSafe) {
  NotificationRouter router;
  router.Dispatch(RestApi::Notify(RestApi::TrunkDeleteNotify::Name));
  router.On<RestApi::TrunkDeleteNotify>([](const RestApi::TrunkDeleteNotify&) {});
  router.Dispatch(RestApi::Notify(RestApi::TrunkDeleteNotify::Name));
}

}  // namespace
