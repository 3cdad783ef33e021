// The notification factory: which answers and elements yield which notifications, and that one
// bad element never loses the others.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/json/JsonException.h"
#include "base/utfconv.h"
#include "core/TestLog.h"
#include "rest/Notify.h"
#include "rest/RecordNotifications.h"
#include "rest/RecordTestSupport.h"
#include "rest/SettingsNotifications.h"

namespace {

using namespace RestApi;
using rest_test::Json;

// Passes whole answers and single elements to the factory and checks which notifications come out,
// in which order, and what is logged. Elements are handled one by one: a type without a class is
// passed over silently, while an element that is no object or has a broken payload is left out
// with a warning. The helper joins the type names with commas, so order and number show in one
// comparison.
std::wstring TypeNames(const std::vector<std::unique_ptr<Notify>>& list) {
  std::wstring names;
  for (const auto& notify : list) names += (names.empty() ? L"" : L",") + notify->TypeName();
  return names;
}

TEST(NotifyFactory, WhatEachAnswerYields) {
  struct Case {
    const wchar_t* answer;
    const wchar_t* types;  // the type names made, in order
    std::size_t warnings;  // lines naming a notification left out
  };
  // Type names match exactly, so a lower-case name or a trailing space makes nothing. A missing,
  // empty or non-string type is passed over without a warning, just like an unknown name. The four
  // warnings come from 7, the string, null and the inner array, which are no objects. An answer
  // that is not an array gives an empty list and no warning, even when it is a valid notification
  // by itself.
  const Case cases[] = {
      {LR"([{"Type":"NoSuchNotify"},{"Type":"GroupDeleteNotify","GroupId":"g1"}])", L"GroupDeleteNotify", 0},
      {LR"([{"GroupId":"g1"},{"Type":5},{"Type":""},{"Type":null},{"Type":["ErrorNotify"]},)"
       LR"({"Type":"errornotify"},{"Type":"ErrorNotify "},{"Type":"ErrorNotify"}])",
       L"ErrorNotify", 0},
      {LR"([{"Type":"ErrorNotify"},7,"GroupDeleteNotify",null,[],{"Type":"GroupDeleteNotify"}])",
       L"ErrorNotify,GroupDeleteNotify", 4},
      {LR"([{"Type":"TrunkChangeNotify","Info":5},{"Type":"UserDeleteNotify","UserId":"u1"}])", L"UserDeleteNotify", 1},
      {LR"([{"Type":"ErrorNotify"},{"Type":"ErrorNotify"}])", L"ErrorNotify,ErrorNotify", 0},
      {LR"([])", L"", 0},
      {LR"({"Type":"ErrorNotify"})", L"", 0},
      {LR"("[]")", L"", 0},
      {LR"(null)", L"", 0},
      {LR"(17)", L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.answer));
    // Each case gets its own log, so the warnings counted belong to that answer.
    test::TestLog log;
    const auto list = Notify::GetArrayFromJson(Json(c.answer));
    EXPECT_EQ(TypeNames(list), c.types);
    EXPECT_EQ(log.Count(L"left out"), c.warnings);
  }
}

TEST(NotifyFactory, ElementsAreReadWholeIntoTheirClasses) {
  // Of four elements, the unknown type and the trunk with an array as Info fall out. The results
  // close up, so list[0] was element 1 of the answer and list[1] was element 3.
  const auto list =
      Notify::GetArrayFromJson(Json(LR"([{"Type":"NoSuchNotify"},{"Type":"GroupDeleteNotify","GroupId":"g1"},)"
                                    LR"({"Type":"TrunkChangeNotify","Info":[]},)"
                                    LR"({"Type":"ErrorNotify","Severity":"Warning","Description":"d"}])"));
  ASSERT_EQ(list.size(), 2u);
  const auto* group = dynamic_cast<const GroupDeleteNotify*>(list[0].get());
  // This has to stop the test, because the next line uses the pointer.
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GroupId, L"g1");
  const auto* error = dynamic_cast<const ErrorNotify*>(list[1].get());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Severity, TolvaneCommon::ErrorNotifySeverity::Warning);
  EXPECT_EQ(error->Description, L"d");
}

TEST(NotifyFactory, WarningNamesIndexTypeAndError) {
  test::TestLog log;
  const auto list =
      Notify::GetArrayFromJson(Json(LR"([{"Type":"UserDeleteNotify"},{"Type":"TrunkCreateNotify","Info":"x"},false])"));
  EXPECT_EQ(list.size(), 1u);
  // The index is the position in the answer counted from 0, not in the result. The type is added
  // when the element has one, so the bare false below is reported by its index alone.
  EXPECT_EQ(log.Count(L"element 1 of \"notifications, type TrunkCreateNotify\" left out: "), 1u);
  EXPECT_EQ(log.Count(L"element 2 of \"notifications\" left out: "), 1u);
}

TEST(NotifyFactory, OneElement) {
  // The factory returns a plain pointer that the caller owns, so it goes straight into a
  // unique_ptr.
  std::unique_ptr<Notify> made(Notify::CreateFromJson(Json(LR"({"Type":"DectConfigChangeNotify"})")));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<DectConfigChangeNotify*>(made.get()), nullptr);
  // Names that look right but have no class to make give a null pointer, not an exception, so a
  // caller has to check the result.
  EXPECT_EQ(Notify::CreateFromJson(Json(LR"({"Type":"Notify"})")), nullptr);
  EXPECT_EQ(Notify::CreateFromJson(Json(LR"({"Type":"GroupNotify"})")), nullptr);
  // An element that is no object throws here; GetArrayFromJson turns the same kind of element into
  // a warning and goes on with the next.
  EXPECT_THROW(Notify::CreateFromJson(Json(L"[1]")), JSON::Exception);
}

}  // namespace
