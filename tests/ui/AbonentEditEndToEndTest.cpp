// One console against the demo intercom in-process, through the data manager: a SIP line's
// domain and assistant numbers edited and applied (and a refused change kept or dropped), two
// dynamic partners added in a row, and a device's abonent titles reset. The demo's request log
// shows each request with only those fields, and the notifications clear `modified` and bring
// both partners.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <set>
#include <string>

#include "UiTestSupport.h"
#include "ui/data/AbonentSipObject.h"
#include "ui/data/DeviceObject.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

std::vector<QJsonObject> BodiesOf(sim::Intercom& demo, const std::string& method, const std::string& path) {
  std::vector<QJsonObject> out;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == method && request.path == path)
      out.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object());
  return out;
}

// The keys of a body that carry a value (empty lists and maps left out).
std::set<std::string> KeysWithValues(const QJsonObject& json) {
  std::set<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it->isArray() && it->toArray().isEmpty()) continue;
    if (it->isObject() && it->toObject().isEmpty()) continue;
    keys.insert(it.key().toStdString());
  }
  return keys;
}

QStringList Strings(const QJsonArray& array) {
  QStringList out;
  for (const QJsonValue& value : array) out << value.toString();
  return out;
}

TEST(DemoEndToEnd, SipLinePartnersAndTitlesReachTheServerWithOnlyTheirFields) {
  test::LoggedInDemo run;
  ASSERT_TRUE(run.LogIn("voder", "voder-demo"));
  Ui::IntercomDataManager& manager = run.Gui().DataManager();
  run.demo.Rest().ClearRequests();

  // The SIP line: a new domain and one more assistant number, one change for both.
  Ui::AbonentEntry* line = manager.GetAbonentEntryById("SIP-11.01");
  ASSERT_NE(line, nullptr);
  auto* sip = qobject_cast<Ui::AbonentSipProxySpecificObject*>(line->GetObject(manager));
  ASSERT_NE(sip, nullptr);
  EXPECT_TRUE(sip->validateDomain("pbx.example.org").isEmpty());
  sip->setDomain("pbx.example.org");
  const int numbers = static_cast<int>(sip->sipNumbersObj()->sipValues().size());
  sip->sipNumbersObj()->addSipValue();
  sip->sipNumbersObj()->setSipValue("3999", numbers);
  ASSERT_TRUE(sip->modified());
  ASSERT_NE(sip->applyChanges(true), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return !sip->modified(); }));
  std::vector<QJsonObject> changes = BodiesOf(run.demo, "PUT", "/api/abonent");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(KeysWithValues(changes[0]), (std::set<std::string>{"Id", "DeviceId", "SipProxySpecific"}));
  const QJsonObject part = changes[0].value("SipProxySpecific").toObject();
  EXPECT_EQ(part.value("Domain").toString(), "pbx.example.org");
  EXPECT_TRUE(Strings(part.value("AssistNumbers").toArray()).contains("3999"));
  EXPECT_FALSE(part.contains("Password"));
  EXPECT_EQ(sip->domain(), "pbx.example.org");
  EXPECT_EQ(sip->sipNumbersObj()->sipValues().size(), numbers + 1);

  // Refused: listed in the errors either way; the edit stays unless the apply asked to drop it.
  QSignalSpy errors(&run.Bridge(), &Ui::QmlBridge::newErrorAdded);
  for (const bool resetOnFailure : {false, true}) {
    SCOPED_TRACE(resetOnFailure);
    errors.clear();
    test::RefuseOnce(run.demo, "PUT", "/api/abonent", "domain refused", "pbx2.example.org");
    sip->setDomain("pbx2.example.org");
    ASSERT_NE(sip->applyChanges(resetOnFailure), -1);
    ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "returned status code 400") >= 1; }))
        << test::ErrorTexts(errors);
    EXPECT_EQ(sip->domain(), resetOnFailure ? "pbx.example.org" : "pbx2.example.org");
    EXPECT_EQ(sip->modified(), !resetOnFailure);
  }
  ASSERT_EQ(BodiesOf(run.demo, "PUT", "/api/abonent").size(), 3u);
  run.demo.Rest().ClearRequests();

  // Two partners added before the first notification: the second request keeps the first.
  Ui::AbonentEntry* presenter = manager.GetAbonentEntryById("KP408-02.01");
  ASSERT_NE(presenter, nullptr);
  Ui::AbonentObject* object = presenter->GetObject(manager);
  const QSet<QString> before = presenter->abonent.config.dynamicPartners;
  ASSERT_NE(object->addDynamicPartners({"KP408-03.01"}), -1);
  ASSERT_NE(object->addDynamicPartners({"KP404-08.01"}), -1);
  ASSERT_TRUE(test::PumpUntil([&] {
    return object->dynamicPartners().contains("KP408-03.01") && object->dynamicPartners().contains("KP404-08.01");
  }));
  EXPECT_FALSE(object->modified());
  changes = BodiesOf(run.demo, "PUT", "/api/abonent");
  ASSERT_EQ(changes.size(), 2u);
  for (std::size_t i : {0u, 1u}) {
    std::set<std::string> keys = KeysWithValues(changes[i]);
    EXPECT_TRUE(changes[i].contains("DynamicPartners"));
    keys.erase("DynamicPartners");
    EXPECT_EQ(keys, (std::set<std::string>{"Id", "DeviceId"}));
  }
  const QStringList second = Strings(changes[1].value("DynamicPartners").toArray());
  EXPECT_TRUE(second.contains("KP408-03.01") && second.contains("KP404-08.01")) << second.join(',').toStdString();
  EXPECT_EQ(second.size(), before.size() + 2);

  // The gateway's abonent titles back to their defaults, from the stored device title.
  Ui::DeviceEntry* rack = manager.GetDeviceEntryById("KP404-08");
  ASSERT_NE(rack, nullptr);
  Ui::DeviceObject* device = rack->GetObject(manager);
  device->setTitle("Not applied");
  ASSERT_NE(device->resetAllAbonentsTitles(), -1);
  ASSERT_TRUE(test::PumpUntil([&] {
    for (const Ui::AbonentEntry& abonent : rack->abonents)
      if (!abonent.abonent.config.title.contains("Interface rack 1")) return false;
    return true;
  }));
  const std::vector<QJsonObject> puts = BodiesOf(run.demo, "PUT", "/api/device");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(KeysWithValues(puts[0]), (std::set<std::string>{"Id", "Title", "Abonents"}));
  EXPECT_EQ(puts[0].value("Title").toString(), "Interface rack 1");
  for (const QJsonValue& abonent : puts[0].value("Abonents").toArray())
    EXPECT_EQ(KeysWithValues(abonent.toObject()), (std::set<std::string>{"Id", "DeviceId", "Title"}));
  EXPECT_EQ(device->title(), "Not applied");  // the unapplied edit stays the user's
}

}  // namespace
