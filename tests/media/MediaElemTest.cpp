// Media elements: a full element as a fixture document read, written and read again; a fresh
// element's form; reads that fail and what they leave; 32-bit members in either rendering;
// user attributes merged by name; the container form; shallow copies and clones; Clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "JsonTestSupport.h"
#include "base/json/JsonValue.h"
#include "media/elements/MediaElem.h"

namespace {

using media::MediaElem;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;

// An element with every part: metadata, marking and gain list, rotation rules, zones, remote
// elements, stored values and two user attributes.
constexpr const wchar_t* kFullElement =
    LR"({"AudioFormat":{"CodecType":"PCM16Fixed"},"AvailableMeasure":"m","BeatPerMinute":"120","CDId":"cd",)"
    LR"("CDTrackId":4,"Cmd":4294967295,"Cmd2":256,"DB_ModifyDT":1700000000000,)"
    LR"("FONO_INFO":{"CN_ZoneInfo2":{"ZoneValue":[{"ZoneBegin":1.0,"ZoneEnd":2.0,"ZoneIndex":3}]},)"
    LR"("DecroId":"d","FONO_ROTATOR_INFO":{"Mood":5},)"
    LR"("FONO_STRING_INFO":{"Album":"Al","AlbumArtist":"","Archive":0,"Artists":{"ID":4,"Name":"Ann"},"Comment":"",)"
    LR"("CreateDT":0,"DbName":"","EndCode":"","FirstReportLine":"","Genre":"","LastReportLine":"","ModifyDT":0,)"
    LR"("Name":"Song","NextPlayTime":0,"Title":"T","Year":1999},"FadeIn":4800,"FadeInType":0,"FadeOut":0,)"
    LR"("FadeOutType":0,"FadesLeastGain":-30.0,"FileName":"\/media\/song.mp3","Gain":0.0,"ID_Number":"n1",)"
    LR"("Intro":0,"Intro2":0,"Intro3":0,"LeftRightCh":-1,"Loudness":0.0,"MaxLvl":0.0,"MaxLvlOk":0,"Outro":0,)"
    LR"("RadioID":-1,"RollIn":0,"RollOut":0,"RuntimePriority":4294967295,"StartNext":0,"StartThis":0,"Type":3,)"
    LR"("Version":2,"VersionIsNull":1,"dbID":77},"Freq":48000,)"
    LR"("GAIN_LIST":{"DbMax":6,"DbMin":-18,"GainType":1,"ge":["0x40190100002000000020000000000000"]},)"
    LR"("ID":12,"JnglBtn":-3,"LastAirStartTime":5,"MaxTmStamp":9,"OwnerName":"o","PhonoType":4,)"
    LR"("PlanStartTime":0,"RMT":{"ELEM":{"AtStart":1,"Cmd":"0x0aff","ExtStr":"","Name":"r","Preroll":2,)"
    LR"("ShName":"s"}},"Runtime":0,"Size":3000000000,"SmplRealSize":9600000,"SourceComp":"","SourceFile":"src",)"
    LR"("StartTime":4294967295,"State":1,"StopTime":0,)"
    LR"("UserAttribs":{"ELEM":[{"ID":1,"Name":"Genre","Values":{"ID":0,"Name":"pop"}},{"ID":2,"Name":"Mood"}]},)"
    LR"("ValStorage":{"MediaMetadata":{"X":"y"}}})";

TEST(MediaElem, FullElementRoundTrip) {
  MediaElem element;
  // The fixture lists its members in the order the writer uses, so the text comparison at the end
  // can be exact.
  ASSERT_TRUE(element.SetFromJson(Parsed(kFullElement)));
  EXPECT_EQ(element.GetElemType(), media::MediaElemType::Phono);
  EXPECT_EQ(element.GetPhonoType(), media::PhonoElemType::Music);
  // 3000000000 is above the signed 32-bit limit of 2147483647, so it must be read as unsigned. The
  // planned duration returns the same number.
  EXPECT_EQ(element.GetSize(), 3000000000u);  // 32-bit members read either rendering
  EXPECT_EQ(element.GetPlanDuration(), 3000000000u);
  EXPECT_EQ(static_cast<std::uint32_t>(element.GetCmd()), 4294967295u);
  EXPECT_TRUE(element.IsRetrElem());
  // The reverse case: the unsigned text 4294967295 fills a signed field and reads as -1.
  EXPECT_EQ(element.Fields().startTime, -1);
  EXPECT_EQ(element.Fields().radioId, -1);
  EXPECT_TRUE(element.Fields().versionIsNull);
  // "dbID" inside "FONO_INFO" is a value of its own, apart from the top-level "ID" of 12.
  EXPECT_EQ(element.GetDbId(), 77u);
  EXPECT_EQ(element.GetMetadata()->GetArtist(), L"Ann");
  // This entry comes from "MediaMetadata" in the stored values, not from "FONO_STRING_INFO", so
  // the metadata draws on two places.
  EXPECT_EQ(element.GetMetadata()->Get(L"X"), L"y");
  EXPECT_EQ(element.GetMarking()->GetFadeIn(), 0.1);
  EXPECT_EQ(element.GetMarking()->GetRubberGainList()->GetNumPoints(), 1u);
  EXPECT_EQ(element.GetPhonoRotator()->mood, 5u);
  EXPECT_EQ(element.GetZoneInfo()->zones.at(0).zoneIndex, 3);
  // "ELEM" is a single object here, not an array, and must still give a list of one.
  ASSERT_EQ(element.GetRemoteList().size(), 1u);
  EXPECT_EQ(element.GetUserAttributes().size(), 2u);
  EXPECT_EQ(Written(element), kFullElement);
}

TEST(MediaElem, FreshElementAndFailedReads) {
  const MediaElem fresh;
  const std::wstring text = Written(fresh);
  // "FONO_INFO" is written even without metadata or marking, with its two plain members, while
  // parts that are not set leave no entry at all.
  EXPECT_EQ(text,
            LR"({"AvailableMeasure":"","BeatPerMinute":"","Cmd":0,"Cmd2":0,"FONO_INFO":{"RuntimePriority":0,"Type":0},)"
            LR"("ID":0,"LastAirStartTime":0,"MaxTmStamp":0,"PhonoType":0,"PlanStartTime":0,"Runtime":0,)"
            LR"("Size":0,"SourceComp":"","SourceFile":"","StartTime":0,"State":0,"StopTime":0})");
  MediaElem read;
  // What a fresh element writes is therefore not accepted back.
  EXPECT_FALSE(read.SetFromJson(Parsed(text)));  // element type 0

  struct Case {
    const wchar_t* json;
    const wchar_t* source;  // "SourceFile" after the read
    bool rotator;           // rules read
  };
  // The cases show the order of reading. Without a usable "FONO_INFO" nothing is taken. Otherwise
  // the element's own fields are set first, then a bad "ValStorage" or "UserAttribs" ends the read
  // before the rotation rules, so "SourceFile" is already new although the read fails. A failed
  // read is not rolled back.
  const Case cases[] = {
      {LR"({"PhonoType":4,"SourceFile":"new"})", L"old", false},  // no "FONO_INFO": own fields untouched
      {LR"({"PhonoType":4,"SourceFile":"new","FONO_INFO":[]})", L"old", false},
      {LR"({"PhonoType":4,"SourceFile":"new","FONO_INFO":{"FONO_ROTATOR_INFO":{}},"ValStorage":"x"})", L"new", false},
      {LR"({"PhonoType":4,"SourceFile":"new","FONO_INFO":{"FONO_ROTATOR_INFO":{}},"UserAttribs":[]})", L"new", false},
      {LR"({"PhonoType":4,"SourceFile":"new","FONO_INFO":{"FONO_ROTATOR_INFO":7}})", L"new", false},
      {LR"({"PhonoType":4,"SourceFile":"new","FONO_INFO":{"CN_ZoneInfo2":{"ZoneValue":1}}})", L"new", false},
      {LR"({"PhonoType":4,"SourceFile":"new","LastAirStartTime":"x","FONO_INFO":{"FONO_ROTATOR_INFO":{}}})", L"new",
       true},
  };
  for (const Case& c : cases) {
    MediaElem element;
    element.SetSourceFilePath(L"old");
    bool result = false;
    EXPECT_NO_THROW(result = element.SetFromJson(Parsed(c.json)));
    // In these cases the read succeeds exactly when the rules were read, so one column serves both
    // checks.
    EXPECT_EQ(result, c.rotator) << Narrow(c.json);
    EXPECT_EQ(element.GetSourceFilePath(), c.source) << Narrow(c.json);
    EXPECT_EQ(static_cast<bool>(element.GetPhonoRotator()), c.rotator) << Narrow(c.json);
    // The text "x" for the last air time is ignored and leaves 0 without failing the read.
    EXPECT_EQ(element.Fields().lastAirStartTime, 0u);  // a 64-bit member of another kind
  }
}

TEST(MediaElem, UserAttributesMergeByName) {
  MediaElem element;
  ASSERT_TRUE(element.SetFromJson(
      Parsed(LR"({"PhonoType":4,"FONO_INFO":{},"UserAttribs":{"ELEM":[{"ID":1,"Name":"Genre","Value":"pop"},)"
             LR"({"Name":"Genre","Value":"rock"},{"Name":"","Value":"skipped"},7]}})")));
  // The second "Genre" has no id and adds its value to the first, which keeps id 1. The entry with
  // an empty name and the number 7 are dropped without failing the read.
  ASSERT_EQ(element.GetUserAttributes().size(), 1u);
  const auto genre = element.GetUserAttributes().at(L"Genre");
  EXPECT_EQ(genre->GetValues().size(), 2u);
  // A single attribute is written as an object, not as an array of one, while its two values form
  // an array.
  EXPECT_NE(Written(element).find(LR"("UserAttribs":{"ELEM":{"ID":1,"Name":"Genre","Values":[)"), std::wstring::npos);
  // Unlike reading, adding an attribute under a name already present replaces the old one, so the
  // id becomes 2.
  element.AddUserAttribute(media::CreateUserAttribute(2, L"Genre"));
  EXPECT_EQ(element.GetUserAttributes().at(L"Genre")->GetId(), 2u);
  // Handing the element its own attributes must not empty them on the way.
  element.SetUserAttributes(element.GetUserAttributes());
  EXPECT_EQ(element.GetUserAttributes().size(), 1u);
}

TEST(MediaElem, ContainerForm) {
  const JSON::Value two = Parsed(LR"({"ELEM":[{"PhonoType":3,"FONO_INFO":{}},{"PhonoType":4,"FONO_INFO":{}}]})");
  MediaElem element;
  // The index counts from 0, so 2 is past the end of two entries and fails, while 1 picks the
  // entry with type 4.
  EXPECT_FALSE(element.SetFromJson(two, 2));
  EXPECT_TRUE(element.SetFromJson(two, 1));
  EXPECT_EQ(element.GetElemType(), media::MediaElemType::Phono);
  EXPECT_TRUE(element.SetFromJson(Parsed(LR"({"ELEM":{"PhonoType":3,"FONO_INFO":{}}})"), 5));  // index ignored
  EXPECT_EQ(element.GetElemType(), media::MediaElemType::Pause);
  // An empty object counts as a successful read and leaves an invalid element, so the Pause type
  // read just before must not remain. Callers have to check the type as well as the result.
  EXPECT_TRUE(element.SetFromJson(Parsed(L"{}"), 0));
  EXPECT_EQ(element.GetElemType(), media::MediaElemType::Invalid);
  EXPECT_TRUE(media::CreateMediaElemObject(Parsed(L"{}"), 0));
  // An entry that is no object, or a container that is none, gives null instead of an empty
  // element.
  EXPECT_FALSE(media::CreateMediaElemObject(Parsed(LR"({"ELEM":[1]})"), 0));
  EXPECT_FALSE(media::CreateMediaElemObject(Parsed(L"[]"), 0));
  const JSON::Value keys = Parsed(LR"({"b":2})");
  // The second name is tried when the first is missing. The result points into the given value, so
  // it is valid only as long as that value is.
  EXPECT_EQ(media::Find(keys, L"a", L"b"), keys.FindEx(L"b").second);
  EXPECT_EQ(media::Find(keys, L"a", L"c"), nullptr);
}

TEST(MediaElem, CopiesClonesAndClear) {
  MediaElem element;
  ASSERT_TRUE(element.SetFromJson(Parsed(kFullElement)));
  // The copy constructor shares the parts: both elements point to the same marking, and a change
  // through one shows in the other.
  const MediaElem shallow(element);
  EXPECT_EQ(shallow.GetMarking(), element.GetMarking());
  // Clone returns a raw pointer that the caller owns, with its own marking, metadata, remote
  // elements and stored values.
  std::unique_ptr<MediaElem> clone(element.Clone());
  EXPECT_NE(clone->GetMarking(), element.GetMarking());
  EXPECT_NE(clone->GetMetadata(), element.GetMetadata());
  EXPECT_NE(clone->GetRemoteList()[0], element.GetRemoteList()[0]);
  EXPECT_NE(clone->GetValStorage(), element.GetValStorage());
  EXPECT_EQ(Written(*clone), Written(element));
  clone->GetMarking()->SetRollIn(3);
  EXPECT_EQ(element.GetMarking()->GetRollIn(), 0.0);
  // The fixture gives "Mood" no values, so the one counted in the original can only have come
  // through the clone.
  clone->GetUserAttributes().at(L"Mood")->AddValue(std::wstring(L"calm"));  // attributes stay shared
  EXPECT_EQ(element.GetUserAttributes().at(L"Mood")->GetValues().size(), 1u);

  // Clear drops the marking, metadata, rotation rules and remote elements and zeroes the size, but
  // keeps the zones, the audio format and the user attributes. An element reused after Clear still
  // carries those three.
  element.Clear();
  EXPECT_FALSE(element.GetMarking());
  EXPECT_FALSE(element.GetMetadata());
  EXPECT_FALSE(element.GetPhonoRotator());
  EXPECT_TRUE(element.GetRemoteList().empty());
  EXPECT_EQ(element.GetSize(), 0u);
  EXPECT_TRUE(element.GetZoneInfo());
  EXPECT_TRUE(element.GetAudioFormat());
  EXPECT_EQ(element.GetUserAttributes().size(), 2u);
}

}  // namespace
