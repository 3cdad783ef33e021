// Media metadata: predefined attributes that setters add to, access by property name and the
// extra named values, the JSON form inside an element's root object (round trips, both list
// shapes, tolerant and failing reads), the database form through a fake loader, the values map
// and copies that share their attribute objects.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeDbLoader.h"
#include "JsonTestSupport.h"
#include "base/json/JsonValue.h"
#include "media/elements/MediaMetadata.h"

namespace {

using media::MediaMetadata;
using media::PhonoElemType;
using media::PredefinedAttribute;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;

// The metadata written into a root with an empty "FONO_INFO" and "ValStorage".
std::wstring Written(const MediaMetadata& metadata) {
  // Both members must exist beforehand: without a "FONO_INFO" object nothing is written, and
  // without "ValStorage" the extra values are left out.
  JSON::Value root = Parsed(LR"({"FONO_INFO":{},"ValStorage":{}})");
  metadata.GetToJson(root);
  return root.GetString();
}

// Adjacent literals joined into one JSON text. It holds both list shapes, an array for "Artists"
// and a single object for "Authors", and uses "Year" twice: as the number 1999 and as the extra
// value "ninety", which must not disturb each other.
constexpr const wchar_t* kFull =
    LR"({"FONO_INFO":{"FONO_STRING_INFO":{"Album":"Al","AlbumArtist":"AA","Archive":1,)"
    LR"("Artists":[{"ID":4,"Name":"Ann"},{"ID":5,"Name":"Bob"}],"Authors":{"ID":6,"Name":"Cy"},)"
    LR"("Comment":"Co","CreateDT":1700000000,"DbName":"Db","EndCode":"E","FirstReportLine":"F","Genre":"G",)"
    LR"("LastReportLine":"L","ModifyDT":-1,"Name":"N","NextPlayTime":1800000000,"Title":"T",)"
    LR"("Year":1999}},"Type":3,"ValStorage":{"MediaMetadata":{"Mood":"calm","Year":"ninety"}}})";

TEST(MediaMetadata, SettersAddToThePredefinedAttributes) {
  MediaMetadata metadata;
  EXPECT_EQ(metadata.GetArtist(), L"");
  // An empty text adds no value and does not even create the attribute's entry, so the map stays
  // empty.
  metadata.SetArtist(L"");
  EXPECT_TRUE(metadata.GetPredefinedAttrs().empty());
  metadata.SetArtist(L"Ann;Bob");
  EXPECT_EQ(metadata.GetArtist(), L"Ann;Bob");
  // Adds to what is there instead of replacing it; the getter joins the values with semicolons,
  // giving "Ann;Bob;Cy".
  metadata.SetArtist(L"Cy");
  EXPECT_EQ(metadata.GetArtist(), L"Ann;Bob;Cy");
  metadata.Set(L"Category", L"Pop");
  EXPECT_EQ(metadata.Get(L"Category"), L"Pop");
  // The map is keyed by the attribute's id. The property is called "Category" in the singular,
  // while the attribute it fills is id 1 with the name "Categories".
  const auto& entry = *metadata.GetPredefinedAttrs().at(1);
  EXPECT_EQ(entry.GetId(), 1u);
  EXPECT_EQ(entry.GetName(), L"Categories");
  EXPECT_EQ(metadata.GetAuthor(), L"");
}

TEST(MediaMetadata, PropertyNamesAndExtraValues) {
  MediaMetadata metadata;
  const wchar_t* names[] = {L"Album", L"Comment", L"DbName", L"Name", L"AlbumArtist", L"Title", L"Genre"};
  // Each property gets a different text, so two names that ended up in the same member would show
  // in the reads below.
  for (const wchar_t* name : names) metadata.Set(name, std::wstring(L"v-") + name);
  EXPECT_EQ(metadata.GetAlbumArtist(), L"v-AlbumArtist");
  EXPECT_EQ(metadata.GetGenre(), L"v-Genre");
  for (const wchar_t* name : names) EXPECT_EQ(metadata.Get(name), std::wstring(L"v-") + name);

  // The year is a number and is not reachable by property name. Get(L"Year") looks among the extra
  // values, which are still empty here, and Set(L"Year") stores an extra value that leaves the
  // number at 1999.
  metadata.SetYear(1999);
  EXPECT_EQ(metadata.Get(L"Year"), L"");
  metadata.Set(L"Year", L"x");
  metadata.Set(L"album", L"lower");  // names are case-sensitive
  EXPECT_EQ(metadata.GetYear(), 1999u);
  EXPECT_EQ(metadata.Get(L"Year"), L"x");
  EXPECT_EQ(metadata.GetAlbum(), L"v-Album");
  // Resets the predefined members to empty texts and zeros but leaves the extra values, so a
  // caller that reuses an object still finds them.
  metadata.Clear();
  EXPECT_EQ(metadata.GetAlbum(), L"");
  EXPECT_EQ(metadata.GetYear(), 0u);
  EXPECT_EQ(metadata.Get(L"Year"), L"x");  // extra values survive Clear
  EXPECT_EQ(metadata.Get(L"album"), L"lower");

  // Extra values go into "ValStorage"."MediaMetadata" only when the root has "ValStorage".
  JSON::Value bare = Parsed(LR"({"FONO_INFO":{}})");
  metadata.GetToJson(bare);
  EXPECT_EQ(bare.FindEx(L"ValStorage").second, nullptr);
  EXPECT_NE(Written(metadata).find(LR"("ValStorage":{"MediaMetadata":{"Year":"x","album":"lower"}})"),
            std::wstring::npos);
  // No "FONO_INFO" object: nothing written.
  for (const wchar_t* text : {L"{}", LR"({"FONO_INFO":[]})", L"[]"}) {
    // The output must equal the input text exactly, which also proves that no empty member was
    // added on the way.
    JSON::Value root = Parsed(text);
    metadata.GetToJson(root);
    EXPECT_EQ(root.GetString(), text);
  }

  // The names table comes and goes with the library.
  ASSERT_NE(metadata.GetPropNames(), nullptr);
  // Index 9 is the last name and the empty text after it marks the end of the table, so code that
  // walks the table can stop there.
  EXPECT_EQ(metadata.GetPropNames()[9], L"Genre");
  EXPECT_EQ(metadata.GetPropNames()[10], L"");
  // The table belongs to the library, not to the object: ending the module turns the pointer of an
  // existing object to null.
  media::impl::term_module_media_metadata();
  EXPECT_EQ(metadata.GetPropNames(), nullptr);
  // Restores the table for the rest of the program; without this, a repeated run of this test
  // would already fail at its first look at the names.
  media::impl::init_module_media_metadata();
  EXPECT_EQ(metadata.GetPropNames()[1], L"Artist");
}

TEST(MediaMetadata, JsonRoundTripOfEveryMember) {
  MediaMetadata empty;
  // A fresh object writes its plain members with their defaults, but a list such as "Artists" or
  // "Authors" appears only once it has values.
  EXPECT_EQ(Written(empty),
            LR"({"FONO_INFO":{"FONO_STRING_INFO":{"Album":"","AlbumArtist":"","Archive":0,"Comment":"","CreateDT":0,)"
            LR"("DbName":"","EndCode":"","FirstReportLine":"","Genre":"","LastReportLine":"","ModifyDT":0,"Name":"",)"
            LR"("NextPlayTime":0,"Title":"","Year":0}},"ValStorage":{}})");

  MediaMetadata full;
  ASSERT_TRUE(full.SetFromJson(Parsed(kFull)));
  EXPECT_EQ(full.GetArtist(), L"Ann;Bob");
  EXPECT_EQ(full.GetAuthor(), L"Cy");
  EXPECT_EQ(full.GetModifyDT(), 18446744073709551615ull);  // 64-bit: the two's complement
  EXPECT_TRUE(full.GetArchive());
  EXPECT_EQ(full.Get(L"Mood"), L"calm");
  // The "Type" of 3 at the root is applied to the values of all the lists, so each one must report
  // Music.
  for (const auto& [id, attribute] : full.GetPredefinedAttrs()) {
    for (const auto& value : attribute->GetValues()) EXPECT_EQ(value->GetType(), PhonoElemType::Music);
  }
  // Write, read, write: the same text; the one-entry list stays an object.
  const std::wstring text = Written(full);
  EXPECT_NE(text.find(LR"("Authors":{"ID":6,"Name":"Cy"})"), std::wstring::npos);
  MediaMetadata again;
  // Comparing the written texts covers all written members at once, including those without a
  // check of their own above.
  ASSERT_TRUE(again.SetFromJson(Parsed(text)));
  EXPECT_EQ(Written(again), text);
}

TEST(MediaMetadata, TolerantReads) {
  struct Case {
    const wchar_t* info;  // the "FONO_STRING_INFO" members
    const wchar_t* get;   // property read back
    const wchar_t* expected;
  };
  // The plural list member takes precedence over the singular text whenever it is present, even if
  // it is an empty array or has an unexpected shape. The singular form counts only when the list
  // is absent. Members of the wrong type, such as a number for "Album", read as empty and do not
  // fail the whole read.
  const Case cases[] = {
      {LR"("Artist":"Ann;Bob")", L"Artist", L"Ann;Bob"},
      {LR"("Artists":"Ann","Artist":"Bob")", L"Artist", L""},  // a string yields one value without a name
      {LR"("Categories":[],"Category":"Pop")", L"Category", L""},
      {LR"("Album":5,"Title":null)", L"Album", L""},
  };
  for (const Case& c : cases) {
    MediaMetadata metadata;
    const std::wstring root = std::wstring(LR"({"FONO_INFO":{"FONO_STRING_INFO":{)") + c.info + L"}}}";
    EXPECT_TRUE(metadata.SetFromJson(Parsed(root))) << Narrow(root);
    EXPECT_EQ(metadata.Get(c.get), c.expected) << Narrow(root);
  }
  MediaMetadata one;
  one.SetFromJson(Parsed(LR"({"FONO_INFO":{"FONO_STRING_INFO":{"Artists":"Ann"}}})"));
  // The plain string still creates one value under id 2, the artists, although its name is empty.
  // This tells the case apart from a list that was ignored.
  ASSERT_EQ(one.GetPredefinedAttrs().at(2)->GetValues().size(), 1u);

  struct Number {
    const wchar_t* info;
    std::uint32_t year;
    bool archive;
  };
  // Numbers that do not fit read as 0 instead of being cut to 32 bits, except negative ones such
  // as -1, which becomes 4294967295. "Archive" is true for any of the nonzero numbers tried here,
  // but a JSON true is not a number and gives false.
  const Number numbers[] = {
      {LR"("Year":-1,"Archive":5)", 4294967295u, true},  // the signed rendering of a 32-bit value
      {LR"("Year":4294967296,"Archive":true)", 0, false},
      {LR"("Year":"1999","Archive":0)", 0, false},
  };
  for (const Number& n : numbers) {
    MediaMetadata metadata;
    metadata.SetFromJson(Parsed(std::wstring(LR"({"FONO_INFO":{"FONO_STRING_INFO":{)") + n.info + L"}}}"));
    EXPECT_EQ(metadata.GetYear(), n.year) << Narrow(n.info);
    EXPECT_EQ(metadata.GetArchive(), n.archive) << Narrow(n.info);
  }
  // "Type" is read at the root's level only.
  MediaMetadata inner;
  inner.SetFromJson(Parsed(LR"({"FONO_INFO":{"Type":3,"FONO_STRING_INFO":{"Artist":"Ann"}}})"));
  EXPECT_EQ(inner.GetPredefinedAttrs().at(2)->GetValues()[0]->GetType(), PhonoElemType::Undefined);
}

TEST(MediaMetadata, StructuralFaultsFailWithoutThrowing) {
  struct Case {
    const wchar_t* root;
    bool result;
    const wchar_t* mood;  // the extra value read
  };
  // An absent member is fine, but one of the wrong kind makes the read fail. A failing read is not
  // undone: in the last case "Mood" is taken before the number under "Zed" stops the read, so the
  // result is false while the value "m" stays.
  const Case cases[] = {
      {L"{}", true, L""},
      {LR"({"FONO_INFO":[]})", false, L""},
      {LR"({"FONO_INFO":{}})", true, L""},
      {LR"({"FONO_INFO":{"FONO_STRING_INFO":7}})", false, L""},
      {L"[1]", false, L""},
      {LR"({"FONO_INFO":{"FONO_STRING_INFO":{"Album":"A"}},"ValStorage":3})", false, L""},
      {LR"({"FONO_INFO":{"FONO_STRING_INFO":{"Album":"A"}},"ValStorage":{"MediaMetadata":[]}})", false, L""},
      {LR"({"FONO_INFO":{"FONO_STRING_INFO":{"Album":"A"}},"ValStorage":{"MediaMetadata":{"Mood":"m","Zed":1}}})",
       false, L"m"},
  };
  for (const Case& c : cases) {
    MediaMetadata metadata;
    // Old values are planted first, to show that a read clears the predefined attributes even when
    // it fails.
    metadata.SetAlbum(L"old");
    metadata.SetArtist(L"old");
    // Starts as the opposite of the expected result, so a call that throws and never assigns it
    // fails the comparison too.
    bool result = !c.result;
    EXPECT_NO_THROW(result = metadata.SetFromJson(Parsed(c.root))) << Narrow(c.root);
    EXPECT_EQ(result, c.result) << Narrow(c.root);
    EXPECT_EQ(metadata.GetArtist(), L"");
    EXPECT_EQ(metadata.Get(L"Mood"), c.mood) << Narrow(c.root);
  }
  EXPECT_FALSE(media::CreateMediaMetadataObject(Parsed(L"[]")));
  EXPECT_TRUE(media::CreateMediaMetadataObject(Parsed(LR"({"FONO_INFO":{"FONO_STRING_INFO":{"Album":"x"}}})")));
  // A null pointer means no JSON to read and gives an empty object, while a JSON value that is not
  // an object gives null.
  const std::unique_ptr<MediaMetadata> made(MediaMetadata::Create(nullptr));  // the caller owns it
  EXPECT_TRUE(made);
  const JSON::Value text = Parsed(L"\"x\"");
  EXPECT_EQ(MediaMetadata::Create(&text), nullptr);
}

TEST(MediaMetadata, DatabaseFormAndValuesMap) {
  MediaMetadata fresh;
  // The keys are database column names, which differ from the JSON ones: "SongYear" for the year
  // and "ModifyFT" for the modification time. A next play time of 0 is written as the word NULL,
  // the other numbers as "0".
  const std::map<std::string, std::wstring> empty = {
      {"Name", L""},      {"Genre", L""},           {"AlbumArtist", L""},     {"Title", L""},
      {"Album", L""},     {"Comment", L""},         {"ModifyFT", L"0"},       {"Archive", L"0"},
      {"SongYear", L"0"}, {"EndCode", L""},         {"FirstReportLine", L""}, {"LastReportLine", L""},
      {"Headline", L""},  {"NextPlayTime", L"NULL"}};
  EXPECT_EQ(fresh.GetValuesMap(), empty);

  // Only some of the columns are supplied. The rest are still asked for and must leave their
  // members empty.
  auto loader = std::make_shared<test::FakeDbLoader>(std::map<std::string, test::FakeDbLoader::Field>{
      {"Name", std::string("N\xE9")},  // a Latin-1 byte, not UTF-8
      {"Album", std::string("Al")},
      {"ModifyFT", std::int64_t{1700000000123}},
      {"Archive", std::int32_t{7}},
      {"SongYear", std::int32_t{1999}},
      {"Headline", std::string("H")},
      {"NextPlayTime", std::int64_t{42}},
  });
  MediaMetadata metadata;
  // The title and the artist are not among the columns that are read, yet loading must drop their
  // old values. The extra value has to survive, as it does with Clear.
  metadata.SetTitle(L"dropped");
  metadata.SetArtist(L"dropped");
  metadata.Set(L"Mood", L"kept");
  metadata.SetFromDb(loader);
  // Pins down both the set of columns and the order in which they are asked for, so a change to
  // either one shows up here.
  EXPECT_EQ(loader->asked,
            (std::vector<std::string>{"Name", "Album", "Comment", "ModifyFT", "Archive", "SongYear", "EndCode",
                                      "FirstReportLine", "LastReportLine", "Headline", "NextPlayTime"}));
  // The byte E9 with nothing after it is not valid UTF-8, so the conversion puts the replacement
  // character in its place and keeps the rest of the text.
  EXPECT_EQ(metadata.GetName(), L"N\uFFFD");
  EXPECT_EQ(metadata.GetTitle(), L"");
  EXPECT_EQ(metadata.GetArtist(), L"");
  EXPECT_EQ(metadata.Get(L"Mood"), L"kept");
  const auto map = metadata.GetValuesMap();
  EXPECT_EQ(map.at("ModifyFT"), L"1700000000123");
  // The stored 7 passes through a bool, so it comes back as 1 and not as the original number.
  EXPECT_EQ(map.at("Archive"), L"1");
  EXPECT_EQ(map.at("SongYear"), L"1999");
  EXPECT_EQ(map.at("Headline"), L"H");
  EXPECT_EQ(map.at("NextPlayTime"), L"42");
}

TEST(MediaMetadata, CopiesShareTheirAttributeObjects) {
  MediaMetadata original;
  original.SetCategory(L"Pop");
  original.SetYear(2001);
  original.Set(L"Mood", L"calm");
  // Clone returns a plain pointer that the caller must delete; the unique_ptr takes it over.
  std::unique_ptr<media::IMediaMetadata> clone(original.Clone());
  EXPECT_EQ(clone->GetYear(), 2001u);
  EXPECT_EQ(clone->Get(L"Mood"), L"calm");
  // The categories entry existed before the clone was made, so both objects point to the same one
  // and this addition is seen from either side. The artists entry on the next line is created
  // after the copy and belongs to the clone alone.
  clone->AddPredefinedAttrValue(PredefinedAttribute::Categories, media::CreateUserAttributeValue(L"Rock"));
  clone->AddPredefinedAttrValue(PredefinedAttribute::Artists, media::CreateUserAttributeValue(L"Ann"));
  clone->Set(L"Mood", L"wild");
  EXPECT_EQ(original.GetCategory(), L"Pop;Rock");  // the shared entry
  EXPECT_EQ(original.GetArtist(), L"");            // created in the clone only
  EXPECT_EQ(original.Get(L"Mood"), L"calm");
  // Removes the entries from the original's own map without emptying the shared attribute objects,
  // so the clone keeps both categories.
  original.ClearPredefinedAttrValues();
  EXPECT_EQ(clone->GetCategory(), L"Pop;Rock");
}

}  // namespace
