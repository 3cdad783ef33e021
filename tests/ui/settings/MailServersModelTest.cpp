// The mail servers list and its sorted view: the requests at the REST boundary with a fixed test
// key (a typed password leaves only scrambled, a reported one as it came, nothing sent without a
// key), removal rules, look-ups through the view, and the server's feed. Under the fatal model
// tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "intercom/PanelRecords.h"
#include "rest/MailConfigData.h"
#include "rest/MailServerData.h"
#include "storage/EncryptHelper.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/settings/MailServersModel.h"

namespace {

using namespace TolVoder::Ui;
using Role = MailServerModelRole;

const TolvaneCommon::EncryptKey kTestKey("mail-test-key-7f3a", "0123456789");

RestApi::MailServerData Server(const std::wstring& id, std::optional<std::wstring> name,
                               std::optional<std::wstring> address) {
  RestApi::MailServerData server;
  server.Id = id;
  server.UserAssignedName = std::move(name);
  server.MailServerAddress = std::move(address);
  server.Port.reset();
  server.WithTLS.reset();
  return server;
}

RestApi::MailServerData Parsed(const std::string& json) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(json, value)) << json;
  RestApi::MailServerData server;
  server.FromJson(value);
  return server;
}

std::string Unscrambled(const std::wstring& hex) {
  std::string secret;
  EXPECT_TRUE(EncryptHelper(kTestKey.GetKey(), kTestKey.GetPrefix()).Decode(text::UTF16_UTF8(hex), secret));
  return secret;
}

class MailServers : public ::testing::Test {
 protected:
  void SetUp() override {
    TolvaneCommon::SetEncKey(kTestKey);
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&model, Fatal));
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&sorted, Fatal));
  }
  void TearDown() override { TolvaneCommon::SetEncKey({}); }

  // The view's rows as name/address keys.
  QStringList ViewKeys() const {
    QStringList keys;
    for (int r = 0; r < sorted.rowCount(); ++r) {
      const QVariantMap row = sorted.get(r);
      keys << row.value("mailSrvUserAssignedName").toString() + "/" + row.value("mailSrvAddress").toString();
    }
    return keys;
  }

  static constexpr auto Fatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
  test::FakeRestClient rest;
  MailServersModel model{rest};
  MailServersSortModel sorted{model};
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(MailServers, RolesColumnsAndRowsOutOfRange) {
  ASSERT_EQ(model.columnCount(), 7);
  const QStringList titles{"ID", "UserAssignedName", "Address", "Port", "Login", "Password", "SslTlsVersion"};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(static_cast<int>(model.GetColumns()[static_cast<std::size_t>(c)].first), 256 + c);
    EXPECT_EQ(model.GetColumns()[static_cast<std::size_t>(c)].second, titles[c]);
  }
  EXPECT_EQ(model.roleNames().value(256), "mailSrvId");
  EXPECT_EQ(model.roleNames().value(259), "mailSrvPort");
  EXPECT_EQ(model.roleNames().value(262), "mailSslTlsVersion");
  EXPECT_EQ(MailServersModel::_rolesList.size(), 7);

  RestApi::MailServerData full = Server(L"S1", L"Office", L"smtp.example.org");
  full.Username = L"admin";
  full.Password = L"abcdef";
  full.Port = 587;
  full.SslTlsVersion = L"TLSv1.2";
  model.onMailServerCreated(full);
  const QVariantMap row = model.get(0);
  EXPECT_EQ(row.value("mailSrvId").toString(), "S1");
  EXPECT_EQ(row.value("mailSrvLogin").toString(), "admin");
  EXPECT_EQ(row.value("mailSrvPwd").toString(), "abcdef");
  EXPECT_EQ(row.value("mailSrvPort"), QVariant(587));
  EXPECT_EQ(row.value("mailSslTlsVersion").toString(), "TLSv1.2");
  // A record with only its id gives empty texts and port 0.
  model.onMailServerCreated(Server(L"S2", std::nullopt, std::nullopt));
  EXPECT_EQ(model.getMailServer(1).port, 0);
  EXPECT_EQ(model.getMailServer(1).address, "");

  EXPECT_TRUE(model.get(2).isEmpty());
  EXPECT_TRUE(sorted.get(-1).isEmpty());
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::DisplayRole).isValid());
  EXPECT_TRUE(model.getMailServer(5).id.isEmpty());
  EXPECT_EQ(sorted.getSourceRow(2), -1);
  EXPECT_FALSE(model.canBeRemoved(2));
  EXPECT_FALSE(sorted.canBeRemoved(-1));
}

TEST_F(MailServers, RequestsAtTheRestBoundary) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string call;
    std::wstring name;     // "UserAssignedName" sent
    std::string password;  // the secret behind "Password"
    bool scrambled;        // "Password" is the scrambled form of it
  };
  const Case cases[] = {
      {"create scrambles", [&] { sorted.createMailServer("N1", "Office", "smtp.x", "bob", 465, "s3cret", "TLSv1.3"); },
       "CreateMailServer", L"Office", "s3cret", true},
      {"change with a typed password",
       [&] { sorted.changeMailServer("S1", "Office", "smtp.x", "bob", 465, "typed", "TLSv1.3", true); },
       "ChangeMailServer", L"Office", "typed", true},
      {"change keeps a reported password",
       [&] { sorted.changeMailServer("S1", "Office", "smtp.x", "bob", 465, "a1b2c3", "TLSv1.3", false); },
       "ChangeMailServer", L"Office", "a1b2c3", false},
      {"test mail scrambles", [&] { sorted.sendTestMail("S1", "smtp.x", "bob", 465, "typed", "TLSv1.3", true); },
       "SendTestMailToServer", L"", "typed", true},
      {"test mail with a reported password",
       [&] { sorted.sendTestMail("S1", "smtp.x", "bob", 465, "a1b2c3", "TLSv1.3", false); }, "SendTestMailToServer",
       L"", "a1b2c3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rest.calls.clear();
    c.act();
    ASSERT_EQ(rest.calls.size(), 1u);
    EXPECT_EQ(rest.calls[0].name, c.call);
    EXPECT_EQ(rest.calls[0].json.find("\"" + c.password + "\"") == std::string::npos, c.scrambled);
    const RestApi::MailServerData sent = Parsed(rest.calls[0].json);
    EXPECT_EQ(sent.UserAssignedName, std::optional<std::wstring>(c.name));
    EXPECT_EQ(sent.MailServerAddress, std::optional<std::wstring>(L"smtp.x"));
    EXPECT_EQ(sent.Username, std::optional<std::wstring>(L"bob"));
    EXPECT_EQ(sent.Port, std::optional<std::uint32_t>(465));
    EXPECT_EQ(sent.SslTlsVersion, std::optional<std::wstring>(L"TLSv1.3"));
    EXPECT_EQ(sent.WithTLS, std::optional<bool>(true));
    ASSERT_TRUE(sent.Password);
    if (c.scrambled) {
      EXPECT_EQ(Unscrambled(*sent.Password), c.password);
    } else {
      EXPECT_EQ(*sent.Password, text::UTF8_UTF16(c.password));
    }
  }
  // Removal and the default's choice; empty texts are sent too.
  rest.calls.clear();
  sorted.createMailServer("N2", "", "", "", 25, "", "");
  sorted.deleteMailServer("S1");
  sorted.setDefault("");
  sorted.setDefault("S7");
  ASSERT_EQ(rest.calls.size(), 4u);
  EXPECT_EQ(Parsed(rest.calls[0].json).UserAssignedName, std::optional<std::wstring>(L""));
  EXPECT_EQ(rest.calls[1].name, "RemoveMailServer");
  EXPECT_EQ(rest.calls[1].json, "S1");
  EXPECT_EQ(rest.calls[2].name, "ChangeMailConfig");
  EXPECT_EQ(rest.calls[2].json, R"({"DefaultSrvId":""})");
  EXPECT_EQ(rest.calls[3].json, R"({"DefaultSrvId":"S7"})");
  // Requests change no row, and the default only changes when the server says so.
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(sorted.getDefaultMailServerGUID(), "");
}

TEST_F(MailServers, WithoutAKeyATypedPasswordIsNeverSent) {
  TolvaneCommon::SetEncKey({});
  QSignalSpy errors(&model, &MailServersModel::errorOccurred);
  sorted.createMailServer("N1", "Office", "smtp.x", "bob", 25, "s3cret", "");
  sorted.changeMailServer("S1", "Office", "smtp.x", "bob", 25, "s3cret", "", true);
  sorted.sendTestMail("S1", "smtp.x", "bob", 25, "s3cret", "", true);
  EXPECT_TRUE(rest.calls.empty());
  ASSERT_EQ(errors.size(), 3);
  for (const auto& error : errors) {
    EXPECT_TRUE(error[0].toString().contains("MailPasswordKey"));
    EXPECT_FALSE(error[0].toString().contains("s3cret"));
  }
  // A reported password needs no key.
  sorted.changeMailServer("S1", "Office", "smtp.x", "bob", 25, "a1b2", "", false);
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "ChangeMailServer");
}

TEST_F(MailServers, SortedViewAndLookUpsMapThroughIt) {
  model.onMailServerCreated(Server(L"S1", L"b", L"x"));
  model.onMailServerCreated(Server(L"S2", L"A", L"x"));
  model.onMailServerCreated(Server(L"S3", L"", L"mail.c"));
  model.onMailServerCreated(Server(L"S4", L"a", L"x"));  // equal key to S2 ignoring case: arrival order
  EXPECT_EQ(ViewKeys(), QStringList({"A/x", "a/x", "b/x", "/mail.c"}));
  EXPECT_EQ(sorted.findRowById("S1"), 2);
  EXPECT_EQ(model.findRowById("S1"), 0);
  EXPECT_EQ(sorted.findRowByName("a"), 1);
  EXPECT_EQ(sorted.findRowByName("B"), -1);  // exact, case matters
  EXPECT_EQ(sorted.findRowById("s1"), -1);
  EXPECT_EQ(sorted.getSourceRow(0), 1);
  EXPECT_TRUE(sorted.doesIdExist("S3"));
  EXPECT_FALSE(model.isUniqueServerName("b"));
  EXPECT_TRUE(model.isUniqueServerId("S9"));
  // A rename moves the row.
  RestApi::MailServerData renamed = Server(L"S3", L"0 first", std::nullopt);
  model.onMailServerChanged(renamed);
  EXPECT_EQ(ViewKeys().front(), "0 first/mail.c");
  EXPECT_EQ(sorted.get(0).value("mailSrvId").toString(), "S3");
}

TEST_F(MailServers, RemovalRulesAndTheDefault) {
  QSignalSpy viewDefault(&sorted, &MailServersSortModel::defaultChanged);
  model.onMailServerCreated(Server(L"S1", L"b", L"x"));
  model.onDefaultMailServerChanged(L"S1");
  ASSERT_EQ(viewDefault.size(), 1);
  EXPECT_EQ(viewDefault.takeFirst()[0].toString(), "S1");
  EXPECT_TRUE(sorted.canBeRemoved(0));  // the only one
  EXPECT_TRUE(sorted.hasDefault());
  model.onMailServerCreated(Server(L"S2", L"a", L"x"));
  EXPECT_FALSE(sorted.canBeRemoved(sorted.findRowById("S1")));
  EXPECT_TRUE(sorted.canBeRemoved(sorted.findRowById("S2")));
  // Removing another server keeps the default; removing the default clears it.
  model.onMailServerDeleted(L"S2");
  EXPECT_TRUE(viewDefault.isEmpty());
  EXPECT_EQ(model.getDefaultMailServerGUID(), "S1");
  model.onMailServerDeleted(L"S1");
  ASSERT_EQ(viewDefault.size(), 1);
  EXPECT_EQ(viewDefault.takeFirst()[0].toString(), "");
  EXPECT_FALSE(sorted.hasDefault());
  // A default naming no row is kept; unknown removals are ignored.
  model.onDefaultMailServerChanged(L"GHOST");
  model.onMailServerDeleted(L"NONE");
  EXPECT_EQ(sorted.getDefaultMailServerGUID(), "GHOST");
  model.reset();
  EXPECT_EQ(viewDefault.last()[0].toString(), "");
  EXPECT_EQ(model.getDefaultMailServerGUID(), "");
}

TEST_F(MailServers, ChangesEmitOnlyTheRolesThatDiffer) {
  RestApi::MailServerData first = Server(L"S1", L"b", L"x");
  first.Port = 25;
  model.onMailServerCreated(first);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.onMailServerChanged(first);  // the same values
  model.onMailServerCreated(first);  // a repeated creation is a change
  model.onMailServerChanged(Server(L"NONE", L"z", L"z"));
  EXPECT_TRUE(changed.isEmpty());
  RestApi::MailServerData next = Server(L"S1", std::nullopt, L"y");
  next.Port = 2525;
  next.Password = L"ff00";
  model.onMailServerChanged(next);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>({258, 261, 259}));
  EXPECT_EQ(model.getMailServer(0).userAssignedName, "b");  // absent fields stay
  EXPECT_EQ(model.getMailServer(0).port, 2525);
}

TEST_F(MailServers, FullConfigurationApply) {
  model.onMailServerCreated(Server(L"S1", L"one", L"x"));
  model.onMailServerCreated(Server(L"S2", L"two", L"x"));
  model.onDefaultMailServerChanged(L"S2");
  QSignalSpy defaults(&model, &MailServersModel::defaultChanged);
  RestApi::MailConfigData config;
  config.MailServers = std::vector<RestApi::MailServerData>{Server(L"S3", L"three", L"x"), Server(L"S1", L"uno", L"x")};
  model.onMailConfigChanged(config);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.getMailServer(0).userAssignedName, "uno");
  EXPECT_EQ(model.getMailServer(1).id, "S3");
  ASSERT_EQ(defaults.size(), 1);  // S2, the default, went
  EXPECT_EQ(model.getDefaultMailServerGUID(), "");
  // No list: rows stay, only the default applies.
  RestApi::MailConfigData onlyDefault;
  onlyDefault.DefaultSrvId = L"S3";
  model.onMailConfigChanged(onlyDefault);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.getDefaultMailServerGUID(), "S3");
  // An empty list removes every row.
  RestApi::MailConfigData empty;
  empty.MailServers.emplace();
  model.onMailConfigChanged(empty);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(sorted.rowCount(), 0);
}

}  // namespace
