// The event-log service's audit and system-log answers: time stamps, action types, entries, and
// lists that keep only whole entries.
#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonException.h"
#include "core/TestLog.h"
#include "rest/AuditEventLog.h"
#include "rest/RecordTestSupport.h"
#include "rest/SystemLogEvents.h"

namespace {

using rest_test::Fixture;
using rest_test::Json;
using rest_test::Written;

// The writer escapes every "/" of a text.
std::wstring Slashed(std::wstring text) {
  // After the insertion the slash stands at at + 1, so the search goes on at at + 2; starting one
  // earlier would find the same slash again and never end. In "a/b/c" the first slash is at 1, the
  // text becomes "a\/b/c", and the next search starts at 3.
  for (std::size_t at = text.find(L'/'); at != std::wstring::npos; at = text.find(L'/', at + 2)) text.insert(at, L"\\");
  return text;
}

// A byte-for-byte match needs a fixture with escaped slashes and times with milliseconds, as the
// writer produces both.
TEST(AuditLog, FixtureReadsAndWritesBackByteForByte) {
  const std::wstring text = Fixture("audit_logs.json");
  AuditEventLog::RestApi::Logs logs;
  ASSERT_TRUE(logs.SetFromJson(Json(text)));
  ASSERT_EQ(logs.Records.size(), 4u);
  const auto& created = logs.Records[1];
  EXPECT_EQ(created.ActionType, AuditEventLog::CreateUser);
  // The value is JSON kept inside a text: the answer hands it on as one string and does not split
  // it into members.
  EXPECT_EQ(created.Value, LR"({"Login":"reporter","Role":"Operator"})");
  EXPECT_EQ(logs.Records[2].Reason, L"Password does not satisfy the policy");
  EXPECT_FALSE(logs.Records[3].AuthorUserId.has_value());
  EXPECT_EQ(logs.Records[3].EventTimestamp.millisecond, 1);
  EXPECT_EQ(Written(logs), text);
}

// Entries with and without milliseconds, with wrong separators and with an unknown action: the
// whole ones are kept and written in the full form.
TEST(AuditLog, MixedFixtureKeepsTheWholeEntries) {
  AuditEventLog::RestApi::Logs logs;
  // False means that at least one entry was dropped, not that nothing was read; the list still
  // holds the whole entries.
  EXPECT_FALSE(logs.SetFromJson(Json(Fixture("audit_logs_mixed.json"))));
  ASSERT_EQ(logs.Records.size(), 3u);
  EXPECT_EQ(logs.Records[1].ActionType, AuditEventLog::Logout);
  EXPECT_EQ(logs.Records[2].ActionType, AuditEventLog::ResetUserPassword);
  // The backslash is part of the searched text, because in a raw literal it stands for itself.
  EXPECT_NE(Written(logs).find(LR"("EventTimestamp":"2024\/03\/05 09:30:00.000")"), std::wstring::npos);
}

TEST(SystemLog, MixedFixtureKeepsTheWholeEntries) {
  SystemLogEvents::RestApi::Logs logs;
  EXPECT_FALSE(logs.SetFromJson(Json(Fixture("system_logs_mixed.json"))));
  ASSERT_EQ(logs.Records.size(), 3u);
  EXPECT_EQ(logs.Records[1].EventTimestamp.millisecond, 0);
  EXPECT_EQ(logs.Records[2].Message, L"No level");
  // These are the values that EntryMembers below shows for absent members: level -1, role A and
  // thread 0.
  EXPECT_EQ(logs.Records[2].Level, -1);
  EXPECT_EQ(logs.Records[2].ServerRole, Redundancy::RedundancyRoleA);
  EXPECT_EQ(logs.Records[2].ThreadId, 0u);
  ASSERT_EQ(logs.Messages.size(), 1u);
  // std::get throws if the slot holds another kind, so this also checks which message was read.
  EXPECT_EQ(std::get<SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords>(logs.Messages[0]).RowsLimit, 4u);
}

// The time stamp of both answers: what reads, what fails, and how it is written again.
TEST(AuditLog, TimeStamps) {
  struct Case {
    const wchar_t* json;
    bool reads;
    const wchar_t* written;  // the time written back when it read
  };
  // The separators and the three-digit fraction are compulsory, though the fraction may be left
  // out as a whole and then reads as .000. Text after the milliseconds is ignored, which is why "
  // UTC" passes and is gone when the time is written.
  const Case cases[] = {
      {LR"("2024/03/05 07:08:09.123")", true, L"2024/03/05 07:08:09.123"},
      {LR"("2024/03/05 07:08:09")", true, L"2024/03/05 07:08:09.000"},
      {LR"("2024/03/05 07:08:09.123 UTC")", true, L"2024/03/05 07:08:09.123"},
      {LR"("2024/13/45 25:61:61.999")", true, L"2024/13/45 25:61:61.999"},  // ranges unchecked
      {LR"("2024-03-05 07:08:09.123")", false, nullptr},
      {LR"("2024/03/05T07:08:09.123")", false, nullptr},
      {LR"("2024/03/05 07-08-09.123")", false, nullptr},
      {LR"("2024/03/05 07:08:09.12")", false, nullptr},  // ".000" appended after "12"
      {LR"("2024/03/05")", false, nullptr},
      {LR"("")", false, nullptr},
      {LR"(20240305)", false, nullptr},
      {LR"(null)", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    // Both record types get the same input. The system record reads it despite the ActionType
    // member, which it does not use.
    for (const bool system : {false, true}) {
      const JSON::Value in = Json(std::wstring(LR"({"ActionType":"Logout","EventTimestamp":)") + c.json + L"}");
      std::wstring written;
      bool read = false;
      if (system) {
        SystemLogEvents::RestApi::LogRecord record;
        read = record.SetFromJson(in);
        if (read) written = Written(record);
      } else {
        AuditEventLog::RestApi::LogRecord record;
        read = record.SetFromJson(in);
        if (read) written = Written(record);
      }
      EXPECT_EQ(read, c.reads);
      // For failing rows c.written is null, and building a string from it would be undefined, so
      // this condition has to guard the search.
      if (c.reads) {
        // The quotes around the time make the match exact; a suffix left behind, such as " UTC",
        // would not be found as equal.
        EXPECT_NE(written.find(L"\"EventTimestamp\":\"" + Slashed(c.written) + L"\""), std::wstring::npos);
      }
    }
  }
  AuditEventLog::RestApi::LogRecord record;
  record.EventTimestamp.year = 1999;
  EXPECT_FALSE(record.SetFromJson(Json(L"{}")));
  EXPECT_EQ(record.EventTimestamp.year, 1999);  // a failed read changes nothing
}

// Each action has two texts, a plain one and a formatted one, and every row is checked in all four
// directions. A new action needs both texts in both lookups.
TEST(AuditLog, ActionTypeTablesBothWays) {
  struct Row {
    AuditEventLog::EActionType type;
    const wchar_t* text;
    const wchar_t* formatted;
  };
  const Row rows[] = {
      {AuditEventLog::Authorization, L"Authorization", L"login"},
      {AuditEventLog::Logout, L"Logout", L"logout"},
      {AuditEventLog::CreateUser, L"CreateUser", L"user_creation"},
      {AuditEventLog::DeleteUser, L"DeleteUser", L"user_deletion"},
      {AuditEventLog::ChangeUserRole, L"ChangeUserRole", L"user_role_change"},
      {AuditEventLog::ChangeUserName, L"ChangeUserName", L"user_name_change"},
      {AuditEventLog::ChangeUserPassword, L"ChangeUserPassword", L"user_password_change"},
      {AuditEventLog::ResetUserPassword, L"ResetUserPassword", L"user_password_reset"},
      {AuditEventLog::AbonentEnableDBLogging, L"AbonentEnableDBLogging", L"abonent_enable_db_logging"},
      {AuditEventLog::LoginDoppelgangerKp4xx, L"LoginDoppelgangerKp4xx", L"login_doppelganger_kp4xx"},
      {AuditEventLog::NotAuditEvent, L"NotAuditEvent", L"NotAuditEvent"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(text::UTF16_UTF8(row.text));
    EXPECT_EQ(AuditEventLog::ActionTypeToStr(row.type), row.text);
    EXPECT_EQ(AuditEventLog::StrToActionType(row.text), row.type);
    EXPECT_EQ(AuditEventLog::ActionTypeToFormattedStr(row.type), row.formatted);
    EXPECT_EQ(AuditEventLog::FormattedStrToActionType(row.formatted), row.type);
  }
  // The lookups are case-sensitive and accept only their own form: "user_role_change" is no plain
  // text and "ChangeUserRole" no formatted one. An unknown text gives no value.
  EXPECT_FALSE(AuditEventLog::StrToActionType(L"notauditevent").has_value());
  EXPECT_FALSE(AuditEventLog::StrToActionType(L"user_role_change").has_value());
  EXPECT_FALSE(AuditEventLog::FormattedStrToActionType(L"ChangeUserRole").has_value());
  // Numbers without an action, here 11 and -1, give an empty text.
  EXPECT_EQ(AuditEventLog::ActionTypeToStr(static_cast<AuditEventLog::EActionType>(11)), L"");
  EXPECT_EQ(AuditEventLog::ActionTypeToFormattedStr(static_cast<AuditEventLog::EActionType>(-1)), L"");
}

TEST(AuditLog, EntryMembers) {
  const std::wstring time = LR"("EventTimestamp":"2024/03/05 07:08:09.123")";
  // A failed read is not rolled back. The time and the author are fine, but "login" is the
  // formatted form, not the plain one, so reading fails after AuthorUserId has been set.
  AuditEventLog::RestApi::LogRecord record;
  EXPECT_FALSE(record.SetFromJson(Json(L"{" + time + LR"(,"ActionType":"login","AuthorUserId":"u1"})")));
  EXPECT_EQ(record.AuthorUserId, L"u1");  // read before the action text failed

  // A new record is used because the first still carries "u1", and the text below is compared as a
  // whole.
  AuditEventLog::RestApi::LogRecord fresh;
  // An absent action reads as Authorization. A name given as a number counts as missing, the
  // number 1 counts as true, and a null Reason is not written.
  ASSERT_TRUE(fresh.SetFromJson(Json(L"{" + time + LR"(,"AuthorUserName":7,"Succeeded":1,"Reason":null})")));
  EXPECT_EQ(fresh.ActionType, AuditEventLog::Authorization);
  EXPECT_FALSE(fresh.AuthorUserName.has_value());
  EXPECT_TRUE(fresh.Succeeded);
  EXPECT_EQ(Written(fresh), L"{\"ActionType\":\"Authorization\"," + Slashed(time) + L",\"Succeeded\":true}");

  // An action text that is unknown only returns false, whereas an action that is no text throws.
  EXPECT_THROW(fresh.SetFromJson(Json(L"{" + time + LR"(,"ActionType":3})")), JSON::Exception);
}

TEST(AuditLog, ListKeepsOnlyWholeEntries) {
  const std::wstring good = LR"({"EventTimestamp":"2024/03/05 07:08:09.123","ActionType":"Logout"})";
  AuditEventLog::RestApi::Logs logs;
  // A missing time, an unknown action, an action that is no text, an element that is no object.
  ASSERT_FALSE(
      logs.SetFromJson(Json(L"{\"Logs\":[" + good + LR"(,{"ActionType":"Logout"},)" +
                            LR"({"EventTimestamp":"2024/03/05 07:08:09","ActionType":"login"},)" +
                            LR"({"EventTimestamp":"2024/03/05 07:08:09","ActionType":[]},7,)" + good + L"]}")));
  // Of six elements the first and the last remain. The entry with an array as its action would
  // throw when read alone, as EntryMembers shows, but inside the list it costs only itself and the
  // entry after it is still read.
  ASSERT_EQ(logs.Records.size(), 2u);
  EXPECT_EQ(logs.Records[1].ActionType, AuditEventLog::Logout);

  EXPECT_FALSE(logs.SetFromJson(Json(LR"({"Other":[]})")));
  EXPECT_EQ(logs.Records.size(), 2u);  // not an audit answer: the list stays
  // Here the key is present with the wrong kind of value, so the old list is cleared although the
  // read fails. Only a missing key leaves the earlier records in place.
  EXPECT_FALSE(logs.SetFromJson(Json(LR"({"Logs":{}})")));
  EXPECT_TRUE(logs.Records.empty());
  EXPECT_TRUE(logs.SetFromJson(Json(LR"({"Logs":[]})")));
  EXPECT_EQ(Written(logs), LR"({"Logs":[]})");
  EXPECT_THROW(logs.SetFromJson(Json(L"[]")), JSON::Exception);
}

// The answer has two parts, records and additional messages, and both have to survive the round
// trip.
TEST(SystemLog, FixtureReadsAndWritesBackByteForByte) {
  const std::wstring text = Fixture("system_logs.json");
  SystemLogEvents::RestApi::Logs logs;
  ASSERT_TRUE(logs.SetFromJson(Json(text)));
  ASSERT_EQ(logs.Records.size(), 2u);
  EXPECT_EQ(logs.Records[1].ServerRole, Redundancy::RedundancyRoleB);
  EXPECT_EQ(logs.Records[1].ThreadId, 4131u);
  ASSERT_EQ(logs.Messages.size(), 1u);
  // The reference points into logs.Messages, so logs must not be read again while it is in use.
  const auto& cropped = std::get<SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords>(logs.Messages[0]);
  EXPECT_EQ(cropped.RowsLimit, 2u);
  EXPECT_EQ(cropped.LoadedUntilDateTime.second, 10);
  EXPECT_EQ(Written(logs), text);
}

TEST(SystemLog, EntryMembers) {
  struct Case {
    const wchar_t* members;
    std::uint32_t thread;
    Redundancy::RedundancyRole role;
    // This is a string and not a pointer because one expected message contains a zero character,
    // which would end a plain literal early. That row passes the length 8: three characters for
    // the opening tag, one zero, four for the closing tag.
    std::wstring message;
    std::int32_t level;
  };
  // Only a bad time fails an entry; other unusable members fall back to their defaults. The role
  // must be exactly "B", so "b" gives A. Level is a signed 32-bit number: -2147483648 is accepted
  // and -2147483649 becomes -1. The lowest level is spelled as a subtraction because 2147483648
  // does not fit a 32-bit int.
  const Case cases[] = {
      {LR"("ServerRole":"B","Level":3,"ThreadId":12,"Message":"m")", 12, Redundancy::RedundancyRoleB, L"m", 3},
      {LR"("ServerRole":"b")", 0, Redundancy::RedundancyRoleA, L"", -1},
      {LR"("ServerRole":7,"Level":2.5)", 0, Redundancy::RedundancyRoleA, L"", -1},
      {LR"("ThreadId":-1,"Level":-2147483649,"Message":5)", 0, Redundancy::RedundancyRoleA, L"", -1},
      {LR"("ThreadId":4294967295,"Level":-2147483648)", 4294967295u, Redundancy::RedundancyRoleA, L"", -2147483647 - 1},
      {LR"("Message":"<b>\u0000</b>")", 0, Redundancy::RedundancyRoleA, std::wstring(L"<b>\0</b>", 8), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.members));
    SystemLogEvents::RestApi::LogRecord record;
    // Role B and the old text differ from the defaults, so the rows expecting A and an empty
    // message prove that absent or unusable members are reset rather than kept.
    record.ServerRole = Redundancy::RedundancyRoleB;
    record.Message = L"old";
    ASSERT_TRUE(
        record.SetFromJson(Json(LR"({"EventTimestamp":"2024/03/05 07:08:09",)" + std::wstring(c.members) + L"}")));
    EXPECT_EQ(record.ThreadId, c.thread);
    EXPECT_EQ(record.ServerRole, c.role);
    EXPECT_EQ(record.Message, c.message);  // kept verbatim
    EXPECT_EQ(record.Level, c.level);
  }
}

TEST(SystemLog, AnswerKeepsOnlyWholeEntriesAndMessages) {
  using SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords;
  const std::wstring entry = LR"({"EventTimestamp":"2024/03/05 07:08:09","Message":"x"})";
  // Both times are valid, so a message using them is dropped for its Type alone.
  const std::wstring times =
      LR"("LoadedFromDateTime":"2024/03/05 07:00:00","LoadedUntilDateTime":"2024/03/05 07:08:09")";
  SystemLogEvents::RestApi::Logs logs;
  // A message is put in beforehand, so the empty list after the read proves it was cleared
  // although the answer has no Messages key.
  logs.Messages.emplace_back(TooManyRecords{});

  // The messages of an earlier answer do not stay.
  ASSERT_TRUE(logs.SetFromJson(Json(L"{\"Logs\":[" + entry + L"]}")));
  EXPECT_TRUE(logs.Messages.empty());
  // An entry is written with all its members, defaults included, but an empty message list is left
  // out entirely.
  EXPECT_EQ(Written(logs), Slashed(LR"({"Logs":[{"EventTimestamp":"2024/03/05 07:08:09.000","Level":-1,"Message":"x",)"
                                   LR"("ServerRole":"A","ThreadId":0}]})"));

  // A message of another kind, one that is no object, one whose "Type" is no number, one with a
  // bad time: each is left out, the rest is read.
  ASSERT_FALSE(logs.SetFromJson(Json(L"{\"Logs\":[" + entry + LR"(,{"EventTimestamp":"2024-03-05 07:08:09"},)" + entry +
                                     LR"(],"Messages":[{"Type":1,)" + times + LR"(},"x",{"Type":"0",)" + times +
                                     LR"(},{"Type":0,"LoadedFromDateTime":"2024/03/05 07:00:00"},{)" + times +
                                     LR"(},{"Type":-1,)" + times + LR"(},{"Type":0,)" + times + L"}]}")));
  // The entry with dashes in its date is dropped and its two neighbours stay.
  EXPECT_EQ(logs.Records.size(), 2u);
  // Seven elements are given and only the last is kept. A message without a Type is left out too,
  // so 0 is not assumed for it. The kept one has no RowsLimit, which reads as 0.
  ASSERT_EQ(logs.Messages.size(), 1u);
  EXPECT_EQ(std::get<TooManyRecords>(logs.Messages[0]).RowsLimit, 0u);

  // The Logs key decides whether this is a system-log answer; a Messages key alone changes neither
  // list.
  EXPECT_FALSE(logs.SetFromJson(Json(LR"({"Messages":[]})")));
  EXPECT_EQ(logs.Records.size(), 2u);  // not a system-log answer: both lists stay
  EXPECT_EQ(logs.Messages.size(), 1u);
  // Messages may be missing, but when present it has to be an array, or the read reports failure
  // even with a valid Logs.
  EXPECT_FALSE(logs.SetFromJson(Json(LR"({"Logs":[],"Messages":{}})")));
  EXPECT_THROW(logs.SetFromJson(Json(L"\"Logs\"")), JSON::Exception);
}

TEST(SystemLog, EmptyMessageSlotIsReportedAndLeftOut) {
  // The log has to exist before the answer is written, since the report is made during writing.
  test::TestLog log;
  SystemLogEvents::RestApi::Logs logs;
  // The first slot is created without a message and the second with one. Only the second appears
  // in the text, with zero times, and exactly one report is counted.
  logs.Messages.emplace_back();
  logs.Messages.emplace_back(SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords{});
  const std::wstring text = Written(logs);  // never an undefined element
  EXPECT_EQ(text, Slashed(LR"({"Logs":[],"Messages":[{"LoadedFromDateTime":"0000/00/00 00:00:00.000",)"
                          LR"("LoadedUntilDateTime":"0000/00/00 00:00:00.000","RowsLimit":0,"Type":0}]})"));
  EXPECT_EQ(log.Count(L"Empty message is tried to serialize"), 1u);
}

// This record is more lenient than the log answers: a wrong kind of Id or even a root that is no
// object still returns true, and the members become empty. The old title is cleared as well, so
// nothing survives from an earlier read.
TEST(SystemLog, StatisticsAbonent) {
  IntercomEventLog::RestApi::Abonent abonent;
  abonent.Title = L"old";
  EXPECT_TRUE(abonent.SetFromJson(Json(LR"({"Id":5})")));
  EXPECT_EQ(abonent, IntercomEventLog::RestApi::Abonent{});
  ASSERT_TRUE(abonent.SetFromJson(Json(LR"({"Id":"a1","Title":"Studio 1"})")));
  EXPECT_EQ(Written(abonent), LR"({"Id":"a1","Title":"Studio 1"})");
  EXPECT_NE(abonent, IntercomEventLog::RestApi::Abonent{});
  EXPECT_TRUE(abonent.SetFromJson(Json(L"7")));
  EXPECT_EQ(abonent.Id, L"");
}

}  // namespace
