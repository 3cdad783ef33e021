// Inputs and outputs with their user-set values, and the matrices an owner is bound to.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rest/BoundMatrices.h"
#include "rest/GPIO.h"
#include "rest/RecordTestSupport.h"
#include "rest/RestHelper.h"

namespace {

using namespace RestApi;
using rest_test::Json;
using rest_test::Written;

// Each row reads one JSON text into a record and compares what that record writes, so the table
// fixes the reader and the writer together. SetFromJson returns true for all rows, even for a bare
// number or an array in place of the object.
TEST(Gpio, BadInputTable) {
  struct Case {
    const wchar_t* in;
    const wchar_t* written;  // what the record read from `in` writes
  };
  // UserValue text is matched with its case, so "true" is as unknown as "Maybe" and both become
  // False, while an empty text or a number leaves it unset and the key is not written. Value takes
  // null as false and 2 as true, but the text "true" leaves it unset. Index falls back to 0 for -1
  // and for 2.0.
  const Case cases[] = {
      {LR"({"Index":3,"UserValue":"True"})", LR"({"Index":3,"UserValue":"True"})"},
      {LR"({"Index":3,"UserValue":""})", LR"({"Index":3})"},
      {LR"({"Index":3,"UserValue":"Maybe"})", LR"({"Index":3,"UserValue":"False"})"},
      {LR"({"Index":3,"UserValue":"true"})", LR"({"Index":3,"UserValue":"False"})"},
      {LR"({"Index":3,"UserValue":1})", LR"({"Index":3})"},
      {LR"({"Index":3,"UserValue":"Undefined"})", LR"({"Index":3,"UserValue":"Undefined"})"},
      {LR"({"Value":null})", LR"({"Index":0,"Value":false})"},
      {LR"({"Value":2})", LR"({"Index":0,"Value":true})"},
      {LR"({"Value":"true"})", LR"({"Index":0})"},
      {LR"({"Index":-1,"Name":5})", LR"({"Index":0})"},
      {LR"({"Index":2.0,"Name":""})", LR"({"Index":0,"Name":""})"},
      {LR"({"index":4,"name":"x"})", LR"({"Index":0})"},
      {LR"(7)", LR"({"Index":0})"},
      {LR"([{"Index":1}])", LR"({"Index":0})"},
  };
  for (const Case& c : cases) {
    // A new record for each row, so a member set by one row cannot show up in what the next one
    // writes.
    GPIData record;
    EXPECT_TRUE(record.SetFromJson(Json(c.in)));
    EXPECT_EQ(Written(record), c.written) << text::UTF16_UTF8(c.in);
  }
}

TEST(Gpio, RecordsCompareEveryMember) {
  GPOData a;
  a.Index = 1;
  GPOData b = a;
  b.Name = L"";
  EXPECT_NE(a, b);  // unset and empty are not the same
  a.Name = L"";
  EXPECT_EQ(a, b);
  b.UserValue = GPIO::UserValue::False;
  EXPECT_NE(a, b);
}

TEST(Gpio, UserValueAndOptionalFlag) {
  for (const std::optional<bool> flag :
       {std::optional<bool>{}, std::optional<bool>{false}, std::optional<bool>{true}}) {
    EXPECT_EQ(GPIO::GetOptFromUserValue(GPIO::GetUserValueFromOpt(flag)), flag);
  }
  EXPECT_EQ(GPIO::GetUserValueFromOpt(GPIO::GetOptFromUserValue(GPIO::UserValue::Undefined)),
            GPIO::UserValue::Undefined);
  // A number outside the named values becomes an unset flag, and its text is empty; neither
  // conversion raises.
  EXPECT_EQ(GPIO::GetOptFromUserValue(static_cast<GPIO::UserValue>(7)), std::nullopt);
  EXPECT_EQ(GPIO_USER_VALUE_CONV.ToStr(static_cast<GPIO::UserValue>(7)), L"");
}

TEST(Gpio, ListBodies) {
  EXPECT_EQ(RestHelper::VectorToJsonString(std::vector<GPIData>{}), "[]");
  // The element reader never raises: an element that is no object is a record with defaults.
  const auto inputs = RestHelper::JsonStringToVector<GPIData>(R"([{"Index":1},7,{"Index":2}])");
  // The 7 keeps its place between the two objects, which gives three elements. The assertion stops
  // the test here, because inputs[1] would be out of range in a shorter list.
  ASSERT_EQ(inputs.size(), 3u);
  EXPECT_EQ(inputs[1], GPIData{});
}

TEST(BoundMatrices, ReadFromTheOwner) {
  TolvaneCommon::BoundMatrices matrices;
  // Bound before reading to show that FromJson replaces the matrices instead of adding to them:
  // "old" is gone afterwards.
  matrices.AddMatrix(L"old", {true, true});
  matrices.FromJson(Json(
      LR"({"Matrices":{"":{"IsSource":true},"A":5,"B":"x","C":[],"D":true,"M1":{},"M2":{"IsSource":1,"IsDestination":null},"M3":{"IsSource":"yes","IsDestination":0.5}}})"));
  EXPECT_FALSE(matrices.IsBoundToMatrix(L"old"));
  // Of the eight entries only M1, M2 and M3 stay. The one with the empty name is dropped although
  // its value is good, and A to D are dropped because their values are no objects.
  ASSERT_EQ(matrices.GetAllMatrices().size(), 3u);
  EXPECT_EQ(matrices.GetMatrixInfo(L"M1"), TolvaneCommon::BoundMatrixInfo(false, false));
  EXPECT_EQ(matrices.GetMatrixInfo(L"M2"), TolvaneCommon::BoundMatrixInfo(true, false));
  // Any text counts as false here, even "yes", while 0.5 counts as true: the number is not cut to
  // 0 first.
  EXPECT_EQ(matrices.GetMatrixInfo(L"M3"), TolvaneCommon::BoundMatrixInfo(false, true));
  EXPECT_FALSE(matrices.GetMatrixInfo(L"A").has_value());

  // M1 to M3 are still bound when the loop starts, so a missing or wrongly typed "Matrices" is
  // seen to clear them.
  for (const wchar_t* owner : {LR"({})", LR"({"Matrices":[]})", LR"({"Matrices":"IFB"})"}) {
    EXPECT_TRUE(matrices.FromJson(Json(owner)));
    EXPECT_TRUE(matrices.IsEmpty()) << text::UTF16_UTF8(owner);
  }
  EXPECT_THROW(matrices.FromJson(Json(L"[]")), JSON::Exception);
}

TEST(BoundMatrices, WriteEditAndCompare) {
  TolvaneCommon::BoundMatrices matrices;
  EXPECT_EQ(Written(matrices), LR"({"Matrices":{}})");
  matrices.SetMatrixInfo(L"IFB", {true, false});
  matrices.AddMatrix(L"A", {false, true});
  // Setting a name that is already bound replaces its roles, so IFB appears once in the text, as a
  // destination.
  matrices.SetMatrixInfo(L"IFB", {false, true});
  const std::wstring text = Written(matrices);
  EXPECT_EQ(
      text,
      LR"({"Matrices":{"A":{"IsDestination":true,"IsSource":false},"IFB":{"IsDestination":true,"IsSource":false}}})");
  TolvaneCommon::BoundMatrices back;
  back.FromJson(Json(text));
  EXPECT_EQ(back, matrices);

  TolvaneCommon::BoundMatrices reordered;
  // The same two names in the other order: the order of adding takes no part in the comparison.
  reordered.AddMatrix(L"IFB", {false, true});
  reordered.AddMatrix(L"A", {false, true});
  EXPECT_EQ(reordered, matrices);
  reordered.SetMatrixInfo(L"A", {true, true});
  EXPECT_NE(reordered, matrices);

  EXPECT_FALSE(matrices.RemoveMatrix(L"none"));
  EXPECT_EQ(matrices.GetAllMatrices().size(), 2u);
  EXPECT_TRUE(matrices.RemoveMatrix(L"A"));
  EXPECT_FALSE(matrices.IsBoundToMatrix(L"A"));
}

TEST(BoundMatrices, OperationModeByRole) {
  using TolvaneCommon::IntercomOperationMode;
  using Info = TolvaneCommon::BoundMatrixInfo;
  // The arguments are source, then destination. With neither role the result is ForcedOff whatever
  // was asked, a source alone keeps the mode passed in, and a destination gets ForcedDialog, even
  // when ForcedOff was passed.
  EXPECT_EQ(Info(false, false).GetIntercomOperationMode(IntercomOperationMode::ListenTap),
            IntercomOperationMode::ForcedOff);
  EXPECT_EQ(Info(true, false).GetIntercomOperationMode(IntercomOperationMode::ListenTap),
            IntercomOperationMode::ListenTap);
  EXPECT_EQ(Info(false, true).GetIntercomOperationMode(IntercomOperationMode::ListenTap),
            IntercomOperationMode::ForcedDialog);
  EXPECT_EQ(Info(true, true).GetIntercomOperationMode(IntercomOperationMode::ForcedOff),
            IntercomOperationMode::ForcedDialog);
  EXPECT_TRUE(Info(true, false).AreRolesEqual(Info(true, false)));
}

}  // namespace
