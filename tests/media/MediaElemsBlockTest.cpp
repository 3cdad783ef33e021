// Element blocks and block commands: in-block identities after adds, inserts and removals,
// filler identities in the value storage, flags, name tables before and after the hooks,
// copies and clones, and the JSON form (a block of three elements with commands, remote list,
// storage and gain list as a fixture; list shapes; the written keys read back; failing reads).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JsonTestSupport.h"
#include "base/json/JsonValue.h"
#include "media/elements/MediaElemsBlock.h"

namespace {

using media::MediaElemsBlock;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;

// Every entry is dereferenced, so the block passed in must hold no empty ones. A read that could
// not make an element leaves such a hole, and the tests on those reads look at entries one by one
// instead.
std::vector<std::uint32_t> Ids(const MediaElemsBlock& block) {
  std::vector<std::uint32_t> ids;
  for (std::uint64_t i = 0; i < block.GetMediaElemsSize(); ++i) ids.push_back(block.GetMediaElem(i)->GetInBlockId());
  return ids;
}

// Only the type is set. The in-block identity is left to the block, which gives it when the
// element is added or inserted.
media::MediaElemPtr Elem(media::MediaElemType type = media::MediaElemType::Phono) {
  auto e = media::CreateMediaElemObject();
  e->SetElemType(type);
  return e;
}

TEST(BlockCmd, JsonForm) {
  media::BlockCmd command;
  // The highest value of 32 bits: it has to appear in the text as 4294967295, not as -1.
  command.SetChannel(4294967295u);
  command.SetType(3);
  command.SetCmd(L"play");
  // The target starts as an array to show that writing replaces the whole value; nothing of [1,2]
  // is left in the expected text.
  JSON::Value target = Parsed(L"[1,2]");
  command.GetToJson(target);
  EXPECT_EQ(target.GetString(), LR"({"Chan":4294967295,"Cmd":"play","Type":3})");
  EXPECT_EQ(Written(*media::CreateBlockCmdObject(target)), target.GetString());
  // Poor input still gives a command object, with defaults in place of what cannot be read.
  // 4294967296 is one above the 32-bit range, 7.5 is not whole, 12 is not text, and the last three
  // texts are a non-object twice and an object without keys.
  for (const wchar_t* text : {LR"({"Chan":4294967296,"Cmd":12})", LR"({"Chan":7.5})", L"[]", L"\"x\"", L"{}"}) {
    const auto read = media::CreateBlockCmdObject(Parsed(text));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetChannel(), 0u) << Narrow(text);
    EXPECT_EQ(read->GetCmd(), L"");
  }
  // A negative number is not refused like the ones above: -1 is taken by its 32-bit pattern and
  // becomes 4294967295.
  EXPECT_EQ(media::CreateBlockCmdObject(Parsed(LR"({"Chan":-1})"))->GetChannel(), 4294967295u);
}

// The counter holds the next identity to give. Three adds use 1, 2 and 3; the removal does not
// free 2, so the fourth element gets 4 and the counter stands at 5.
TEST(MediaElemsBlock, InBlockIdentities) {
  MediaElemsBlock block;
  for (int i = 0; i < 3; ++i) {
    auto e = Elem();
    block.AddMediaElem(e);
  }
  // The argument is a place in the list, not an identity: place 1 holds the element with identity
  // 2.
  block.RemoveMediaElem(1);
  auto fourth = Elem();
  block.AddMediaElem(fourth);
  EXPECT_EQ(Ids(block), (std::vector<std::uint32_t>{1, 3, 4}));
  EXPECT_EQ(block.GetCurId(), 5u);
  auto first = Elem();
  // An inserted element takes the next identity wherever it lands, so the order of the list and
  // the order of identities part here: 5 stands in front of 1.
  block.InsertMediaElem(0, first);
  auto last = Elem();
  // The list has four elements at this point. A place beyond its end means append, so the element
  // becomes the fifth, with identity 6.
  block.InsertMediaElem(7, last);
  EXPECT_EQ(Ids(block), (std::vector<std::uint32_t>{5, 1, 3, 4, 6}));
  // Places outside the list are harmless: the removal does nothing, and asking for place 5 of five
  // elements gives an empty pointer.
  block.RemoveMediaElem(99);
  EXPECT_FALSE(block.GetMediaElem(5));
  const media::MediaElemRef found = block.FindMediaElemByInBlockId(3);
  EXPECT_EQ(found.index, 2u);
  EXPECT_EQ(found.elem, block.GetMediaElem(2));
  // A search that finds nothing reports the size of the list as its index, here 5. Callers have to
  // compare the index with the size before using it.
  EXPECT_EQ(block.FindMediaElemByInBlockId(2).index, 5u);
  // Identities 5, 1 and 3 are odd and go; 4 and 6 keep both their identities and their order.
  block.RemoveAll([](const media::MediaElemPtr& e) { return e->GetInBlockId() % 2 == 1; });
  EXPECT_EQ(Ids(block), (std::vector<std::uint32_t>{4, 6}));
  // Removing the elements leaves the counter at 7, so old identities are not given again. Only the
  // full clear below starts again from 1.
  block.ClearMediaElems();
  EXPECT_EQ(block.GetCurId(), 7u);
  block.Clear();
  EXPECT_EQ(block.GetCurId(), 1u);
}

TEST(MediaElemsBlock, DefaultsFlagsFillersAndNames) {
  MediaElemsBlock block;
  EXPECT_EQ(block.pListType, 1u);
  EXPECT_EQ(block.GetBlockBehaviour(), media::MediaElemBlockBehaviour::Unknown);
  EXPECT_FALSE(block.GetValStorage());
  EXPECT_EQ(block.GetFillerOwnerId(), L"");
  // The block has no storage yet, and the first filler identity creates it as an object.
  EXPECT_TRUE(block.SetFillerOwnerId(L"owner"));
  EXPECT_EQ(block.GetValStorage()->GetString(), LR"({"FillerOwnerId":"owner"})");
  // An empty text takes the key out instead of storing an empty string. The storage itself stays,
  // as an object without members.
  EXPECT_TRUE(block.SetFillerOwnerId(L""));
  EXPECT_EQ(block.GetValStorage()->GetString(), L"{}");
  block.SetValStorage(std::make_shared<JSON::Value>(Parsed(L"[1]")));
  EXPECT_FALSE(block.SetFillerBlockId(L"b"));  // a storage that is not an object
  EXPECT_EQ(block.GetFillerBlockId(), L"");

  // 5 has the bits 1 and 4. "Set" asks for all bits of the mask: 6 fails because its bit 2 is
  // missing, though bit 4 is there. "Clr" asks for none of them, so 2 passes. A mask of 0 has no
  // bits to fail on and passes both.
  block.SetBlockFlags(5);
  EXPECT_TRUE(block.BlockFlagIsSet(0));
  EXPECT_TRUE(block.BlockFlagIsClr(0));
  EXPECT_TRUE(block.BlockFlagIsSet(4));
  EXPECT_FALSE(block.BlockFlagIsSet(6));
  EXPECT_TRUE(block.BlockFlagIsClr(2));

  using media::MediaElemBlockType;
  // Names are compared with their case, so "music" is not found. The answer for a miss differs by
  // table: Invalid for types, BroadCast for behaviours, and an empty text for a number without a
  // name.
  EXPECT_EQ(media::MediaElemBlockTypeNameToEnum(L"music"), MediaElemBlockType::Invalid);
  EXPECT_EQ(media::MediaElemBlockTypeNameToEnum(L"Music"), MediaElemBlockType::Music);
  EXPECT_EQ(media::MediaElemBlockTypeToName(static_cast<MediaElemBlockType>(3)), L"");
  EXPECT_EQ(media::MediaElemBlockBehaviourNameToEnum(L"x"), media::MediaElemBlockBehaviour::BroadCast);
  // With the tables emptied, the lookups give other fixed answers than a miss in a filled table
  // does: Regular instead of Invalid, and Unknown instead of BroadCast.
  media::impl::term_module_media_elem_block();
  EXPECT_EQ(media::MediaElemBlockTypeToName(MediaElemBlockType::Music), L"Invalid");
  EXPECT_EQ(media::MediaElemBlockTypeNameToEnum(L"Music"), MediaElemBlockType::Regular);
  EXPECT_EQ(media::MediaElemBlockBehaviourToName(media::MediaElemBlockBehaviour::Repeat), L"Unknown");
  EXPECT_EQ(media::MediaElemBlockBehaviourNameToEnum(L"Repeat"), media::MediaElemBlockBehaviour::Unknown);
  // The tables live outside the block, so they must be filled again before the test ends, or later
  // tests in the same program would find no names.
  media::impl::init_module_media_elem_block();
  EXPECT_EQ(media::MediaElemBlockBehaviourToName(media::MediaElemBlockBehaviour::Repeat), L"Repeat");
}

// Three elements (the middle one with a marking and gain list), two commands, a remote list and
// a value storage.
constexpr const wchar_t* kBlock =
    LR"({"Behaviour":4294967295,"BlockID":9,"BlockTimestamp":5,"BlockVersion":2,)"
    LR"("CmdArr":{"BlkCmd":[{"Chan":1,"Cmd":"start","Type":2},{"Chan":2,"Cmd":"stop","Type":3}]},)"
    LR"("CurId":4,"DateTime":1700000000,"DeltaTimeMax":2000,"DeltaTimeMin":-1000,)"
    LR"("ELEM":[{"AvailableMeasure":"","BeatPerMinute":"","Cmd":0,"Cmd2":0,"FONO_INFO":{"RuntimePriority":0,"Type":3},)"
    LR"("ID":1,"LastAirStartTime":0,"MaxTmStamp":0,"PhonoType":4,"PlanStartTime":0,"Runtime":0,"Size":1000,)"
    LR"("SourceComp":"","SourceFile":"a","StartTime":0,"State":0,"StopTime":0},)"
    LR"({"AvailableMeasure":"","BeatPerMinute":"","Cmd":0,"Cmd2":0,"FONO_INFO":{"FadeIn":0,"FadeInType":1,"FadeOut":0,)"
    LR"("FadeOutType":1,"FadesLeastGain":-30.0,"Gain":-3.0,"Intro":0,"Intro2":0,"Intro3":0,"Loudness":0.0,"MaxLvl":0.0,)"
    LR"("MaxLvlOk":0,"Outro":0,"RollIn":4800,"RollOut":0,"RuntimePriority":0,"StartNext":0,"StartThis":0,"Type":0},)"
    LR"("Freq":48000,"GAIN_LIST":{"DbMax":6,"DbMin":-18,"GainType":1,"ge":["0x40190100002000000020000000000000"]},)"
    LR"("ID":2,"LastAirStartTime":0,"MaxTmStamp":0,"PhonoType":3,"PlanStartTime":0,"Runtime":0,"Size":0,)"
    LR"("SmplRealSize":480000,"SourceComp":"","SourceFile":"b","StartTime":0,"State":0,"StopTime":0},)"
    LR"({"AvailableMeasure":"","BeatPerMinute":"","Cmd":0,"Cmd2":0,"FONO_INFO":{"RuntimePriority":0,"Type":0},)"
    LR"("ID":3,"LastAirStartTime":0,"MaxTmStamp":0,"PhonoType":16,"PlanStartTime":0,"Runtime":0,"Size":0,)"
    LR"("SourceComp":"","SourceFile":"c","StartTime":0,"State":0,"StopTime":0}],)"
    LR"("FileName":"f","Flags":5,"LastOperId":"op","Name":"Morning","PListType":1,"RMT":{"ELEM":{"AtStart":0,)"
    LR"("Cmd":"0x01","ExtStr":"","Name":"r","Preroll":1,"ShName":"s"}},"RQS_FileID":7,"RQS_ID":8,"RQS_Owner":"me",)"
    LR"("RealBlockSize":1999,"RepeatIntervalBegin":4294967295,"RetrChanNum":3,"RetrFlags":6,"ScheduleID":11,)"
    LR"("Size":3600000,"Template":"t","Time":1500,"Type":16,"ValStorage":{"FillerOwnerId":"o"}})";

TEST(MediaElemsBlock, JsonRoundTripOfAFullBlock) {
  MediaElemsBlock block;
  ASSERT_TRUE(block.SetFromJson(Parsed(kBlock)));
  EXPECT_EQ(block.GetMediaElemsSize(), 3u);
  // The marking counts in samples and the getter answers in seconds: 4800 samples at the element's
  // 48000 Hz are 0.1 s.
  EXPECT_EQ(block.GetMediaElem(1)->GetMarking()->GetRollIn(), 0.1);
  EXPECT_EQ(block.GetCommands().size(), 2u);
  EXPECT_EQ(block.GetRemoteList().size(), 1u);
  // The text holds milliseconds: 1500 becomes 1.5 s.
  EXPECT_EQ(block.GetPlannedBlockBeginSec(), 1.5);
  EXPECT_EQ(block.GetBlockBehaviour(), media::MediaElemBlockBehaviour::Unknown);
  // The text carries this signed field as an unsigned number, so 4294967295 comes back as -1.
  EXPECT_EQ(block.repeatIntervalBegin, -1);
  EXPECT_EQ(block.rqsId, 8u);  // the written key is read
  EXPECT_EQ(block.templateName, L"t");
  EXPECT_EQ(block.GetFillerOwnerId(), L"o");
  EXPECT_EQ(block.FindMediaElemByInBlockId(2).index, 1u);
  // Write, read, write: the same text (read elements also carry their metadata's members).
  const std::wstring text = Written(block);
  MediaElemsBlock again;
  ASSERT_TRUE(again.SetFromJson(Parsed(text)));
  EXPECT_EQ(Written(again), text);

  // The alternative spellings of the four keys.
  MediaElemsBlock alt;
  // The fixture spells these keys RQS_FileID, RQS_ID, RQS_Owner and Template; both spellings must
  // fill the same fields.
  alt.SetFromJson(Parsed(LR"({"Type":1,"RqsFileID":1,"RqsID":2,"RqsOwner":"o","TemplateName":"t"})"));
  EXPECT_EQ(alt.rqsFileId, 1u);
  EXPECT_EQ(alt.rqsId, 2u);
  EXPECT_EQ(alt.rqsOwner, L"o");
  EXPECT_EQ(alt.templateName, L"t");
}

TEST(MediaElemsBlock, ListShapesAndTimes) {
  MediaElemsBlock block;
  block.SetBlockType(media::MediaElemBlockType::News);
  // An empty list writes no key at all, rather than an empty array.
  EXPECT_EQ(Written(block).find(L"\"ELEM\""), std::wstring::npos);
  auto one = Elem();
  block.AddMediaElem(one);
  block.GetCommands().push_back(std::make_shared<media::BlockCmd>());
  JSON::Value value;
  block.GetToJson(value);
  // A list of one is written as the bare object, not as an array of one. Readers of this form have
  // to accept both shapes.
  EXPECT_EQ(value[L"ELEM"].Type(), JSON::Type_Object);
  EXPECT_EQ(value[L"CmdArr"][L"BlkCmd"].Type(), JSON::Type_Object);
  auto two = Elem();
  block.AddMediaElem(two);
  block.GetCommands().push_back(std::make_shared<media::BlockCmd>());
  // The same target is written again, and the second element turns both lists from objects into
  // arrays.
  block.GetToJson(value);
  EXPECT_EQ(value[L"ELEM"].ArraySize(), 2u);
  EXPECT_EQ(value[L"CmdArr"][L"BlkCmd"].ArraySize(), 2u);

  // The time is cut to whole milliseconds, not rounded: 1.9999 s gives 1999, not 2000.
  block.SetPlannedBlockBeginSec(1.9999);
  block.GetToJson(value);
  EXPECT_EQ(static_cast<long>(value[L"Time"]), 1999);
  MediaElemsBlock read;
  EXPECT_TRUE(read.SetFromJson(value));
  // Adding 0.5 before the cut keeps a product that falls just under 1999 in floating point from
  // showing as 1998.
  EXPECT_EQ(static_cast<long>(read.GetPlannedBlockBeginSec() * 1000 + 0.5), 1999);
  const std::wstring text = Written(read);
  MediaElemsBlock again;
  EXPECT_TRUE(again.SetFromJson(Parsed(text)));
  EXPECT_EQ(Written(again), text);
  // The block already holds data from the first read. Time written as 1500.0 is not accepted as a
  // whole number and gives 0, not the earlier 1.999 s, and the missing keys fall to their
  // defaults.
  EXPECT_TRUE(read.SetFromJson(Parsed(LR"({"Type":2,"Time":1500.0})")));
  EXPECT_EQ(read.GetPlannedBlockBeginSec(), 0.0);
  EXPECT_EQ(read.GetBlockBehaviour(), media::MediaElemBlockBehaviour::BroadCast);
  EXPECT_EQ(read.GetCurId(), 1u);
  EXPECT_EQ(read.pListType, 1u);
}

TEST(MediaElemsBlock, FailingReadsKeepWhatWasRead) {
  // The counts are what the block must hold after the read, whether it succeeded or not.
  struct Case {
    const wchar_t* json;
    bool result;
    std::uint64_t elements;
    std::size_t commands;
    std::size_t remotes;
    std::uint32_t dbId;
  };
  // A missing or zero Type makes the result false, but the rest is still read: the fourth row
  // keeps its BlockID and its element. An element that cannot be made (PhonoType 0) also gives
  // false, yet the list goes on to three entries and the remote list follows. Text in place of the
  // command list, or a number in place of the remote list, passes as an empty list.
  const Case cases[] = {
      {L"{}", false, 0, 0, 0, 0},
      {L"[]", false, 0, 0, 0, 0},
      {LR"({"Type":1,"BlockID":3})", true, 0, 0, 0, 3},
      {LR"({"Type":0,"BlockID":3,"ELEM":{"PhonoType":4,"FONO_INFO":{}}})", false, 1, 0, 0, 3},
      {LR"({"Type":1,"ELEM":"x"})", false, 0, 0, 0, 0},
      {LR"({"Type":1,"ELEM":[{"PhonoType":4,"FONO_INFO":{}},{"PhonoType":0,"FONO_INFO":{}},)"
       LR"({"PhonoType":4,"FONO_INFO":{}}],"RMT":{"ELEM":{}}})",
       false, 3, 0, 1, 0},
      // A command item that is not an object ends the read before the remote list.
      {LR"({"Type":1,"CmdArr":{"BlkCmd":[{"Chan":1},5]},"RMT":{"ELEM":{}}})", false, 0, 2, 0, 0},
      {LR"({"Type":1,"CmdArr":[],"RMT":{"ELEM":{}}})", false, 0, 0, 0, 0},
      {LR"({"Type":1,"CmdArr":{"BlkCmd":"x"},"RMT":7})", true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    MediaElemsBlock block;
    // Starting from the opposite of what is expected means a read that throws cannot pass by
    // leaving the variable untouched.
    bool result = !c.result;
    EXPECT_NO_THROW(result = block.SetFromJson(Parsed(c.json)));
    EXPECT_EQ(result, c.result) << Narrow(c.json);
    EXPECT_EQ(block.GetMediaElemsSize(), c.elements) << Narrow(c.json);
    EXPECT_EQ(block.GetCommands().size(), c.commands) << Narrow(c.json);
    EXPECT_EQ(block.GetRemoteList().size(), c.remotes) << Narrow(c.json);
    EXPECT_EQ(block.GetDbId(), c.dbId) << Narrow(c.json);
  }
  // An element that was not made leaves an empty entry: skipped by the search, kept by clones.
  MediaElemsBlock holes;
  EXPECT_FALSE(holes.SetFromJson(
      Parsed(LR"({"Type":1,"ELEM":[{"PhonoType":4,"ID":7,"FONO_INFO":{}},{"PhonoType":0,"FONO_INFO":{}},)"
             LR"({"PhonoType":4,"ID":9,"FONO_INFO":{}}]})")));
  EXPECT_FALSE(holes.GetMediaElem(1));
  EXPECT_EQ(holes.FindMediaElemByInBlockId(9).index, 2u);
  // The hole does not count as an element with identity 0: the search misses and gives the list
  // size, 3.
  EXPECT_EQ(holes.FindMediaElemByInBlockId(0).index, 3u);
  // Clone hands out a plain pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<MediaElemsBlock> clone(holes.Clone());
  EXPECT_EQ(clone->GetMediaElemsSize(), 3u);
  EXPECT_FALSE(clone->GetMediaElem(1));
  EXPECT_EQ(Written(*clone), Written(holes));
}

// A copy holds the same element and command objects as its source, so a change through one shows
// in the other. A clone makes its own, down to the value storage.
TEST(MediaElemsBlock, CopiesShareAndClonesDoNot) {
  MediaElemsBlock block;
  ASSERT_TRUE(block.SetFromJson(Parsed(kBlock)));
  // The text is taken before the changes below, so the clone can be compared with the block as it
  // was when cloned.
  const std::wstring before = Written(block);
  const MediaElemsBlock copy(block);
  std::unique_ptr<MediaElemsBlock> clone(block.Clone());
  block.GetMediaElem(0)->SetSize(42);
  block.GetCommands()[0]->SetCmd(L"changed");
  EXPECT_EQ(copy.GetMediaElem(0)->GetSize(), 42u);
  EXPECT_EQ(clone->GetMediaElem(0)->GetSize(), 1000u);
  EXPECT_EQ(clone->GetCommands()[0]->GetCmd(), L"start");
  EXPECT_NE(clone->GetValStorage(), block.GetValStorage());
  EXPECT_EQ(Written(*clone), before);
}

}  // namespace
