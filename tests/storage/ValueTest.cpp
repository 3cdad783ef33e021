#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "TestValues.h"
#include "storage/OperationInfo.h"
#include "storage/Value.h"
#include "storage/ValueBase.h"

namespace test {

// Registered for the whole test program, as value types register in the product.
static PointValue::AutoRegister PointValueReg;
static CounterValue::AutoRegister CounterValueReg;

}  // namespace test

namespace {

using Storage::ValueBase;
using test::CounterValue;
using test::PointValue;

JSON::Value Parse(const std::string& text) {
  JSON::Value v;
  EXPECT_TRUE(ValueBase::_StringToJsonValue(text, v)) << text;
  return v;
}

std::unique_ptr<ValueBase> FromString(const std::string& text, std::wstring* key) {
  return std::unique_ptr<ValueBase>(ValueBase::CreateNewValueFromString(text, key));
}

TEST(StoredValue, EnvelopeText) {
  PointValue p;
  p.x = 7;
  p.name = L"Wßy";
  EXPECT_EQ(p.GetTypeId(), L"Point");
  EXPECT_TRUE(p.IsPermanent());
  EXPECT_FALSE(CounterValue().IsPermanent());

  EXPECT_EQ(p.Serialize(nullptr), R"({"type":"Point","value":{"name":"Wßy","x":7}})");
  const std::wstring key = L"k1";
  EXPECT_EQ(p.Serialize(&key), R"({"key":"k1","type":"Point","value":{"name":"Wßy","x":7}})");

  // A value that is no object travels as it is; the envelope replaces what the output held.
  JSON::Value out = Parse(R"({"stale":1,"type":"x"})");
  CounterValue c;
  c.count = 2.5;
  c.GetJsonValue(out, nullptr);
  EXPECT_EQ(out.GetString(), LR"({"type":"Counter","value":2.5})");

  // Round trip through text, key included.
  std::wstring readKey = L"old";
  auto back = FromString(p.Serialize(&key), &readKey);
  ASSERT_TRUE(back);
  auto* typed = dynamic_cast<PointValue*>(back.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->x, 7);
  EXPECT_EQ(typed->name, L"Wßy");
  EXPECT_EQ(readKey, L"k1");

  PointValue into;
  EXPECT_TRUE(into.Deserialize(p.Serialize(nullptr)));
  EXPECT_EQ(into.x, 7);
}

TEST(StoredValue, EmptySerialisationIsReportedAsError) {
  CounterValue failing;
  failing.failWrite = true;
  std::string text = "previous";
  const std::wstring key = L"c";
  ErrInfo err = failing.Serialize(&key, text);
  EXPECT_FALSE(err.IsOk());
  EXPECT_NE(err.GetErrorStr().find(L"Counter"), std::wstring::npos);
  EXPECT_NE(err.GetErrorStr().find(L"counter cannot be written"), std::wstring::npos);
  err.Silent();
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(failing.Serialize(&key).empty());

  // A number the writer refuses gives the same.
  CounterValue infinite;
  infinite.count = std::numeric_limits<double>::infinity();
  std::string out;
  EXPECT_FALSE(infinite.Serialize(nullptr, out).Silent().IsOk());
  EXPECT_TRUE(out.empty());

  // A good value reports success, and even an empty envelope has text.
  CounterValue good;
  EXPECT_TRUE(good.Serialize(nullptr, out).IsOk());
  EXPECT_FALSE(out.empty());
  JSON::Value empty;
  ValueBase::GetEmptyJsonValue(empty, L"Counter", L"");
  EXPECT_EQ(empty.GetString(), LR"({"key":"","type":"Counter"})");
}

TEST(StoredValue, ReadingEnvelopes) {
  struct Case {
    const char* text;
    bool builds;
    const wchar_t* key;  // key read back when it builds
  };
  const Case cases[] = {
      {R"({"type":"Point","key":"a","value":{"x":1,"name":"n"}})", true, L"a"},
      {R"({"type":"Point","value":{"x":1,"name":"n"}})", true, L""},          // no key: empty
      {R"({"type":"Point","key":5,"value":{"x":1,"name":"n"}})", true, L""},  // key no string
      {R"({"type":"Point","key":"a"})", false, nullptr},                      // empty envelope
      {R"({"type":"Point","value":{"x":1}})", false, nullptr},                // reader throws
      {R"({"type":"Point","value":null})", false, nullptr},                   // reader throws
      {R"({"type":5,"value":{"x":1,"name":"n"}})", false, nullptr},           // type no string
      {R"({"type":"","value":1})", false, nullptr},
      {R"({"type":"Unknown","value":1})", false, nullptr},
      {R"({"type":"Counter","value":"text"})", false, nullptr},  // reader says false
      {R"([1,2])", false, nullptr},
      {R"({"type":"Point",)", false, nullptr},  // no JSON
      {"", false, nullptr},
  };
  for (const auto& c : cases) {
    std::wstring key = L"untouched";
    auto v = FromString(c.text, &key);
    EXPECT_EQ(static_cast<bool>(v), c.builds) << c.text;
    EXPECT_EQ(key, c.builds ? std::wstring(c.key) : L"untouched") << c.text;
  }

  // Without a key pointer the value still builds.
  EXPECT_TRUE(FromString(R"({"type":"Counter","key":"a","value":3})", nullptr));

  // An envelope of another registered type is refused by SetJsonValue; fields the reader
  // filled before it failed keep their new contents.
  PointValue p;
  EXPECT_FALSE(p.SetJsonValue(Parse(R"({"type":"Counter","value":{"x":1,"name":"n"}})")));
  EXPECT_FALSE(p.SetJsonValue(Parse(R"({"type":"Point","value":{"x":9}})")));
  EXPECT_EQ(p.x, 9);
  EXPECT_FALSE(p.Deserialize("not json"));
}

TEST(StoredValue, EmptyEnvelopeHelpers) {
  JSON::Value v = Parse(R"({"type":"Point","key":"k"})");
  EXPECT_TRUE(ValueBase::IsValueEmpty(v));
  EXPECT_FALSE(ValueBase::IsValueEmpty(Parse(R"({"type":"Point","value":null})")));
  EXPECT_TRUE(ValueBase::IsValueEmpty(Parse("[1]")));

  std::wstring type = L"x", key = L"y";
  ValueBase::ExtractEmptyJsonValue(v, type, key);
  EXPECT_EQ(type, L"Point");
  EXPECT_EQ(key, L"k");
  ValueBase::ExtractEmptyJsonValue(Parse(R"(["type","key"])"), type, key);
  EXPECT_EQ(type, L"");
  EXPECT_EQ(key, L"");
  ValueBase::ExtractEmptyJsonValue(Parse(R"({"type":1,"key":"k2"})"), type, key);
  EXPECT_EQ(type, L"");
  EXPECT_EQ(key, L"k2");
}

// A second record type used to check what the registry does with a foreign builder.
struct OtherRecord {
  void GetToJson(JSON::Value& out) const { out = 1; }
  bool SetFromJson(const JSON::Value&) { return true; }
};
constexpr wchar_t kScratchTypeId[] = L"RegistryScratch";
using ScratchValue = Storage::Value<OtherRecord, &kScratchTypeId, true>;
using ScratchPoint = Storage::Value<test::PointRecord, &kScratchTypeId, true>;

TEST(StoredValue, BuilderRegistry) {
  EXPECT_EQ(ValueBase::CreateNewValue(L"RegistryScratch"), nullptr);
  EXPECT_FALSE(ScratchValue::CreateNewValue());
  {
    ScratchValue::AutoRegister reg;
    std::unique_ptr<ValueBase> made(ValueBase::CreateNewValue(L"RegistryScratch"));
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<ScratchValue*>(made.get()), nullptr);
    EXPECT_TRUE(ScratchValue::CreateNewValue());

    // A second registration of the id replaces the builder; the template refuses a value that
    // the registry now makes of another type.
    ValueBase::_RegisterValueBuilder(L"RegistryScratch", &ScratchPoint::UserValueBuilder);
    made.reset(ValueBase::CreateNewValue(L"RegistryScratch"));
    EXPECT_NE(dynamic_cast<ScratchPoint*>(made.get()), nullptr);
    EXPECT_FALSE(ScratchValue::CreateNewValue());
    EXPECT_TRUE(ScratchPoint::CreateNewValue());
  }
  EXPECT_EQ(ValueBase::CreateNewValue(L"RegistryScratch"), nullptr);
  ValueBase::_UnregisterValueBuilder(L"RegistryScratch");  // not registered: nothing happens
  ValueBase::_RegisterValueBuilder(L"RegistryScratch", nullptr);
  EXPECT_EQ(ValueBase::CreateNewValue(L"RegistryScratch"), nullptr);
  ValueBase::_UnregisterValueBuilder(L"RegistryScratch");
}

TEST(StoredValue, CloneCopiesTheRecord) {
  PointValue p;
  p.x = 3;
  p.name = L"orig";
  PointValue::Ptr copy = p.Clone();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetTypeId(), L"Point");
  EXPECT_EQ(copy->x, 3);
  copy->name = L"changed";
  EXPECT_EQ(p.name, L"orig");

  ScratchValue unregistered;
  EXPECT_FALSE(unregistered.Clone());
}

// The type-id constant may be a wide array, a wide pointer or a wide string.
const wchar_t* const kPointerTypeId = L"ByPointer";
const std::wstring kStringTypeId = L"ByString";

TEST(StoredValue, TypeIdConstantForms) {
  EXPECT_EQ((Storage::Value<OtherRecord, &kPointerTypeId, false>().GetTypeId()), L"ByPointer");
  EXPECT_EQ((Storage::Value<OtherRecord, &kStringTypeId, false>().GetTypeId()), L"ByString");
  EXPECT_EQ(ScratchValue().GetTypeId(), L"RegistryScratch");
}

TEST(OperationContext, Creation) {
  const auto a = Storage::OperationInfo::Create();
  const auto b = Storage::OperationInfo::Create();
  EXPECT_EQ(a->operationId.size(), 35u);
  EXPECT_NE(a->operationId, b->operationId);
  EXPECT_TRUE(a->userName.empty() && a->operationName.empty() && a->description.empty());

  const auto sys = Storage::OperationInfo::CreateSystem(L"Import");
  EXPECT_EQ(sys->userName, L"System");
  EXPECT_EQ(sys->operationName, L"Import");
  EXPECT_EQ(&Storage::OperationInfo::GetSystemUserName(), &Storage::OperationInfo::GetSystemUserName());
}

}  // namespace
