#include "base/json/JsonValue.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/json/JsonTestUtil.h"

using namespace jsontest;

namespace {

// Compares two values kind by kind without recursion, so it works at any depth.
bool SameTree(const JSON::Value& a, const JSON::Value& b) {
  std::vector<std::pair<const JSON::Value*, const JSON::Value*>> pending{{&a, &b}};
  while (!pending.empty()) {
    // Plain pointers, not a structured binding: the lambdas below capture them (clang 14 cannot
    // capture a binding).
    const JSON::Value* x = pending.back().first;
    const JSON::Value* y = pending.back().second;
    pending.pop_back();
    if (x->Type() != y->Type()) return false;
    switch (x->Type()) {
      case JSON::Type_Undefined: break;
      case JSON::Type_Literal:
      case JSON::Type_Int:
        if (Outcome([&] { return static_cast<long>(*x); }) != Outcome([&] { return static_cast<long>(*y); }) ||
            static_cast<bool>(*x) != static_cast<bool>(*y)) {
          return false;
        }
        break;
      case JSON::Type_Double:
        if (static_cast<double>(*x) != static_cast<double>(*y)) return false;
        break;
      case JSON::Type_String:
        if (static_cast<const std::wstring&>(*x) != static_cast<const std::wstring&>(*y)) return false;
        break;
      case JSON::Type_Array:
        if (x->ArraySize() != y->ArraySize()) return false;
        for (unsigned long i = 0; i < x->ArraySize(); ++i) pending.emplace_back(&(*x)[i], &(*y)[i]);
        break;
      case JSON::Type_Object: {
        if (x->ObjectSize() != y->ObjectSize()) return false;
        bool same = true;
        x->EnumSubObjects([&](const std::wstring& name, const JSON::Value& member) {
          const JSON::Value* other = y->Find(name);
          if (other == nullptr) {
            same = false;
          } else {
            pending.emplace_back(&member, other);
          }
        });
        if (!same) return false;
        break;
      }
    }
  }
  return true;
}

JSON::Value Document() {
  JSON::Value v;
  v[L"name"] = L"console";
  v[L"count"] = 3;
  v[L"ratio"] = 0.5;
  v[L"on"] = true;
  v[L"none"] = JSON::Literal_Null;
  v[L"list"][0] = 1;
  v[L"list"][1][L"x"] = L"y";
  v[L"list"][2].SetTypeArray();
  v[L"empty"].SetTypeObject();
  return v;
}

TEST(JsonLifetime, CopyIsDeepAndMoveLeavesUndefined) {
  static_assert(std::is_nothrow_move_constructible_v<JSON::Value>);
  static_assert(std::is_nothrow_move_assignable_v<JSON::Value>);

  JSON::Value original = Document();
  JSON::Value copy(original);
  EXPECT_TRUE(SameTree(copy, original));
  copy[L"list"][1][L"x"] = L"changed";
  EXPECT_EQ(static_cast<const std::wstring&>(original[L"list"][1][L"x"]), L"y");

  JSON::Value assigned = Int(1);
  assigned = original;
  EXPECT_TRUE(SameTree(assigned, original));

  JSON::Value moved(std::move(original));
  EXPECT_EQ(original.Type(), JSON::Type_Undefined);
  EXPECT_TRUE(SameTree(moved, assigned));

  JSON::Value target = Str(L"old");
  target = std::move(moved);
  EXPECT_EQ(moved.Type(), JSON::Type_Undefined);
  EXPECT_TRUE(SameTree(target, assigned));

  // A vector of values keeps its elements through reallocation.
  std::vector<JSON::Value> values;
  for (int i = 0; i < 100; ++i) values.push_back(Document());
  EXPECT_TRUE(SameTree(values[0], assigned));
}

// A chain of a million nested containers: built in code, then copied, moved, compared and
// destroyed; none of these may recurse once per level.
TEST(JsonLifetime, DeepNestingNeedsNoDeepStack) {
  constexpr int kDepth = 1000000;
  auto root = std::make_unique<JSON::Value>();
  JSON::Value* current = root.get();
  for (int i = 0; i < kDepth; ++i) current = i % 8 == 7 ? &(*current)[0] : &(*current)[L"k"];
  *current = L"bottom";

  JSON::Value copy(*root);
  EXPECT_TRUE(SameTree(copy, *root));
  JSON::Value moved(std::move(copy));
  JSON::Value assigned;
  assigned = moved;
  EXPECT_TRUE(SameTree(assigned, moved));

  // Give a deep level of the copy more branches, each itself deeper than a few levels.
  JSON::Value* level = &assigned;
  for (int i = 0; i < kDepth - 2; ++i) level = i % 8 == 7 ? &(*level)[0] : &(*level)[L"k"];
  JSON::Value* branch = &(*level)[L"branch"];
  for (int i = 0; i < 500; ++i) branch = &(*branch)[i % 2 == 0 ? L"b" : L"c"][0];
  *branch = 2.5;
  (*level)[L"z"][0][L"a"] = 1;
  EXPECT_FALSE(SameTree(assigned, moved));
  JSON::Value second(assigned);
  EXPECT_TRUE(SameTree(second, assigned));
  second.At(L"k/k/k", L'/') = 1;  // the copy is a tree of its own
  EXPECT_FALSE(SameTree(second, assigned));

  root.reset();
  moved.Clear();
  assigned = Int(1);  // drops the deep content through assignment
  EXPECT_EQ(static_cast<int>(assigned), 1);
}

// A parsed document keeps its containers and names in one arena: a part moved out keeps it
// alive after the document is gone, on another thread too, and still changes and grows like
// any value; a copied part stands on its own.
TEST(JsonLifetime, PartsOfParsedDocumentOutliveIt) {
  const std::string text =
      R"({"list":[{"id":1,"name":"first"},{"id":2,"name":"second"}],"obj":{"b":[1,2],"a":"x"},"n":null})";
  std::wstring expectedList;
  std::wstring expectedObj;
  {
    JSON::Value doc;
    ASSERT_TRUE(JSON::Value::Parse(text, doc));
    expectedList = doc[L"list"].GetString();
    expectedObj = doc[L"obj"].GetString();
  }

  auto doc = std::make_unique<JSON::Value>();
  ASSERT_TRUE(JSON::Value::Parse(text, *doc));
  JSON::Value moved(std::move((*doc)[L"list"]));
  JSON::Value copied((*doc)[L"obj"]);
  JSON::Value elsewhere(std::move((*doc)[L"obj"]));
  doc.reset();

  EXPECT_EQ(moved.GetString(), expectedList);
  EXPECT_EQ(copied.GetString(), expectedObj);
  std::thread other([part = std::move(elsewhere), &expectedObj]() mutable {
    EXPECT_EQ(part.GetString(), expectedObj);
    part.Clear();
  });
  EXPECT_EQ(moved[1].FindEx(L"name").first, L"name");

  // Growing past the parsed room moves the storage to the heap; the names stay readable.
  for (int i = 0; i < 20; ++i) moved[0][L"extra" + std::to_wstring(i)] = i;
  for (unsigned long i = 2; i < 40; ++i) moved[i] = static_cast<int>(i);
  moved.Delete(0ul);
  EXPECT_EQ(static_cast<const std::wstring&>(moved[0][L"name"]), L"second");
  copied[L"c"] = 3;
  EXPECT_EQ(copied.GetString(), LR"({"a":"x","b":[1,2],"c":3})");
  other.join();

  // Containers dropped while the document is read (a repeated name keeps its first value) give
  // their share of the arena back without ending it early.
  {
    JSON::Value dup;
    ASSERT_TRUE(JSON::Value::Parse(std::string(R"({"a":[{"x":[1]}],"a":{"y":[2]},"b":[[3],{"z":4}]})"), dup));
    JSON::Value b(std::move(dup[L"b"]));
    dup.Clear();
    EXPECT_EQ(b.GetString(), LR"([[3],{"z":4}])");
  }

  // A value parsed anew into the same variable drops the old arena's parts, not the new ones.
  JSON::Value reused;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(JSON::Value::Parse(text, reused));
    JSON::Value kept(std::move(reused[L"list"][0]));
    ASSERT_TRUE(JSON::Value::Parse(std::string(R"({"k":[true]})"), reused));
    EXPECT_EQ(kept.GetString(), LR"({"id":1,"name":"first"})");
    EXPECT_EQ(reused.GetString(), LR"({"k":[true]})");
  }
}

}  // namespace

namespace {

// Strings of a parsed document are widened on their first read: threads reading the same const
// document at once all get the same text, and it stays valid while the document lives.
TEST(JsonLifetime, ConstReadsOfParsedStringsFromManyThreads) {
  std::string text = "[";
  for (int i = 0; i < 64; ++i) {
    if (i != 0) text += ',';
    text += R"({"name":"Аппаратная )" + std::to_string(i) + R"(\n","tag":"x\u00e9\ud83d\ude00"})";
  }
  text += "]";
  JSON::Value doc;
  ASSERT_TRUE(JSON::Value::Parse(text, doc));
  const JSON::Value& shared = doc;
  const std::wstring tag{L'x', L'\u00e9', wchar_t{0xD83D}, wchar_t{0xDE00}};  // as a surrogate pair
  std::vector<const std::wstring*> seen[4];
  std::vector<std::thread> readers;
  for (auto& mine : seen) {
    readers.emplace_back([&shared, &mine, &tag] {
      for (unsigned long i = 0; i < shared.ArraySize(); ++i) {
        const std::wstring& name = shared[i][L"name"];
        mine.push_back(&name);
        EXPECT_EQ(static_cast<std::wstring_view>(shared[i][L"tag"]), tag);
        EXPECT_EQ(shared[i].GetUtf8String(),
                  "{\"name\":\"Аппаратная " + std::to_string(i) + "\\n\",\"tag\":\"xé\xED\xA0\xBD\xED\xB8\x80\"}");
      }
    });
  }
  for (std::thread& t : readers) t.join();
  for (unsigned long i = 0; i < 64; ++i) {
    EXPECT_EQ(*seen[0][i], L"Аппаратная " + std::to_wstring(i) + L"\n");
    for (const auto& other : seen) EXPECT_EQ(other[i], seen[0][i]);  // one wide form per string
  }
}

}  // namespace

namespace {

// A parsed document ends with its arena in one step while nothing in it was changed; once any
// container was changed or a part moved out, each part gives its share back on its own. Both
// ways end cleanly (the sanitizer builds check for leaks and late reads).
TEST(JsonLifetime, ParsedDocumentEndsWholeOrPartByPart) {
  const std::string text = R"({"a":[{"s":"some text","n":1.5}],"b":{"c":["x","yz"]},"d":"another text"})";
  const std::wstring all = LR"({"a":[{"n":1.5,"s":"some text"}],"b":{"c":["x","yz"]},"d":"another text"})";
  // Held by another value, read (strings widened), copied, then dropped with it.
  {
    JSON::Value doc;
    ASSERT_TRUE(JSON::Value::Parse(text, doc));
    const JSON::Value& view = doc;
    EXPECT_EQ(static_cast<const std::wstring&>(view[L"d"]), L"another text");
    JSON::Value holder;
    holder[L"doc"] = std::move(doc);
    const JSON::Value copy = holder;
    EXPECT_EQ(copy[L"doc"].GetString(), all);
  }
  // Changed in each way that reaches into a container, then dropped.
  using Change = void (*)(JSON::Value&);
  const Change changes[] = {
      [](JSON::Value& d) { d[L"a"][0][L"s"] = L"changed"; },
      [](JSON::Value& d) { static_cast<void>(d.DeleteMultiKey(L"b/c", L'/')); },
      [](JSON::Value& d) { d[L"b"][L"c"].Delete(0ul); },
      [](JSON::Value& d) { d[L"a"].SetArraySize(5, JSON::Type_Int); },
      [](JSON::Value& d) { d[L"b"].DeleteAll(); },
      [](JSON::Value& d) { d[L"a"].ClearArray(); },
  };
  for (const Change change : changes) {
    JSON::Value doc;
    ASSERT_TRUE(JSON::Value::Parse(text, doc));
    change(doc);
    JSON::Value part(std::move(doc[L"d"]));
    doc.Clear();
    EXPECT_EQ(static_cast<const std::wstring&>(part), L"another text");
  }
}

}  // namespace
