#include <gtest/gtest.h>

#include "IntercomTestSupport.h"
#include "intercom/RtpState.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;
using metrics::Validation;

TEST(RtpState, NewStateJsonAndReadBack) {
  RtpState state;
  JSON::Value out;
  state.GetToJson(out);
  const JSON::Value& receiver = out[L"Receiver"];
  for (const wchar_t* key : {L"PacketsProcessed", L"ProcessingTime", L"ProcessingIdleTime", L"TotalDataAmountProcessed",
                             L"TotalDataAmountProcessedBitrate"}) {
    EXPECT_EQ(receiver[key].ArraySize(), 2u) << text::UTF16_UTF8(key);
  }
  EXPECT_EQ(receiver[L"BufferSizeValidation"].operator const std::wstring&(), L"Ok");
  EXPECT_EQ(out[L"Sender"].Find(L"TotalAudioLengthProcessedMs"), nullptr);

  state.Receiver.PacketsDropped = 3000000000;
  state.Receiver.TotalDataAmountProcessedBitrate = {1.0f, 2.5f};
  state.Receiver.BufferSize.avg = 12.5;
  state.Sender.PacketsProcessed = 42;
  state.Sender.TotalAudioLengthProcessedValidation = Validation::Warning;
  state.GetToJson(out);
  RtpState back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, state);
}

TEST(RtpState, ReadingFallbacks) {
  RtpReceiverState r;
  ASSERT_TRUE(
      r.SetFromJson(Json(LR"({"BufferSize":{"Type":"ValueStat","Value":{}},"PacketsProcessed":[5,"x",7],)"
                         LR"("BufferSizeAvailable":-1,"TotalDataAmountProcessedBitrate":[1,2.5],)"
                         LR"("ProcessingTime":[{"Value":{"Steps":2}},{}],"BufferSizeValidation":"Warning"})")));
  EXPECT_EQ(r.PacketsProcessed, std::vector<std::int64_t>{5});
  EXPECT_EQ(r.BufferSizeAvailable, 4294967295u);
  EXPECT_EQ(r.TotalDataAmountProcessedBitrate, (std::vector<float>{1.0f, 2.5f}));
  ASSERT_EQ(r.ProcessingTime.size(), 1u);  // the second does not read
  EXPECT_TRUE(r.ProcessingIdleTime.empty());
  EXPECT_EQ(r.BufferSizeValidation, Validation::Warning);
  r.SetFromJson(Json(LR"({"BufferSize":{"Value":{}},"BufferSizeAvailable":3000000000})"));
  EXPECT_EQ(r.BufferSizeAvailable, 0u);

  // A receiver without its buffer statistic does not read; the fields before it are taken.
  RtpState state;
  state.Receiver.PacketsDropped = 9;
  EXPECT_FALSE(state.SetFromJson(Json(LR"({"Receiver":{}})")));
  EXPECT_TRUE(state.Receiver.PacketsProcessed.empty());
  EXPECT_EQ(state.Receiver.PacketsDropped, 0);

  RtpState reset;
  reset.Receiver.PacketsProcessed = {1, 2, 3};
  reset.Receiver.PacketsDropped = 4;
  ASSERT_TRUE(reset.SetFromJson(Json(LR"({"Receiver":5})")));
  EXPECT_EQ(reset.Receiver.PacketsProcessed, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(reset.Receiver.PacketsDropped, 0);

  RtpSenderState sender;
  EXPECT_FALSE(sender.SetFromJson(Json(LR"({"TotalAudioLengthProcessedMs":5})")));
}

TEST(RtpState, EqualityIsReflexive) {
  RtpReceiverState a, b;
  b.TotalDataAmountProcessedBitrate = {1e-8f, 0.0f};
  EXPECT_EQ(a, b);
  b.TotalDataAmountProcessedBitrate = {1e-6f, 0.0f};
  EXPECT_NE(a, b);
  b.BufferSizeAvailable = 7;
  b.TotalDataAmountProcessedBitrate = {0.0f, 0.0f, 5.0f};
  EXPECT_EQ(a, b);  // neither the available size nor a third entry takes part

  RtpReceiverState one;
  one.TotalDataAmountProcessedBitrate = {3.0f};
  EXPECT_EQ(one, one);
  EXPECT_NE(one, a);
  RtpReceiverState none;
  none.TotalDataAmountProcessedBitrate.clear();
  EXPECT_EQ(none, none);
  EXPECT_NE(none, one);
}

TEST(RtpState, BufferFillGrade) {
  struct Case {
    double average;
    std::uint32_t available;
    Validation grade;
  };
  const Case cases[] = {
      {50, 100, Validation::Ok},    {75, 100, Validation::Warning}, {25, 100, Validation::Warning},
      {95, 100, Validation::Error}, {5, 100, Validation::Error},    {90, 100, Validation::Error},
      {10, 100, Validation::Error}, {70, 100, Validation::Warning}, {30, 100, Validation::Warning},
      {1, 0, Validation::Error},    {0, 0, Validation::Ok},
  };
  for (const Case& c : cases) {
    RtpReceiverState r;
    r.BufferSize.avg = c.average;
    r.UpdateBufferSizeValidation(c.available);
    EXPECT_EQ(r.BufferSizeValidation, c.grade) << c.average << "/" << c.available;
    EXPECT_EQ(r.BufferSizeAvailable, c.available);
  }
}

}  // namespace
