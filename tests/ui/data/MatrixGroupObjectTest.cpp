// The matrix group object: name and colour set, reset and applied (both always go, the colour as
// the number the server stores), refused applies, a group still to be made, and the object once
// its group is gone.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QSignalSpy>
#include <memory>

#include "base/utfconv.h"
#include "rest/Group.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/data/ObjectTestSupport.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;

// Reads a recorded request's JSON back into a `Group`: the UTF-8 text is widened, parsed and
// loaded, so the tests compare typed fields and don't depend on key order or spacing.
RestApi::Group Sent(const std::string& json) {
  RestApi::Group group;
  group.FromJson(test::Json(text::UTF8_UTF16(json)));
  return group;
}

// A stored group with its object already handed to a script engine. With no parent, the object
// belongs to the engine, so it outlives the entry, and the tests can still use it after
// `entry.reset()`.
struct Fixture {
  Fixture() {
    test::App();
    engine = std::make_unique<QJSEngine>();
    RestApi::Group rest;
    rest.Id = L"grp-news";
    rest.Name = L"News desk";
    rest.Color = 0xff0000;
    entry = std::make_unique<MatrixGroupEntry>(rest, 0);
    object = entry->GetObject(editor);
    engine->newQObject(object);  // QML holds it, so the entry hands out this one from now on
  }
  // The entry goes first, while object, engine and editor still exist. The condition never holds,
  // so the call just lets work queued by the entry's death run before the members are destroyed.
  ~Fixture() {
    entry.reset();
    test::ProcessUntil([] { return false; });
  }
  // Declared first and so destroyed last: the object was built on this editor and may live until
  // the engine goes.
  test::FakeUiDataEditor editor;
  std::unique_ptr<MatrixGroupEntry> entry;
  // Not owned here; the engine decides when it is deleted.
  MatrixGroupObject* object = nullptr;
  std::unique_ptr<QJSEngine> engine;
};

TEST(MatrixGroupObjectTest, NameAndColourSetResetAndApplied) {
  struct Case {
    const char* name;
    QString edited;
    QString MatrixGroup::*field;
    void (MatrixGroupObject::*reset)();
  };
  // Each row ties a property name to the record field behind it and to its own reset, so one
  // sequence serves both properties.
  const Case cases[] = {
      {"name", "Sports desk", &MatrixGroup::name, &MatrixGroupObject::resetName},
      {"color", "#1A2B3C", &MatrixGroup::color, &MatrixGroupObject::resetColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    MatrixGroupObject& o = *f.object;
    const QString stored = f.entry->record.*c.field;
    ASSERT_EQ(o.property(c.name).toString(), stored);
    // `SIGNAL()` needs a literal, so its leading "2" is added by hand: the name row gives
    // "2nameChanged()".
    QSignalSpy changed(&o, QByteArray("2") + c.name + "Changed()");
    QSignalSpy modifiedChanged(&o, SIGNAL(modifiedChanged()));

    o.setProperty(c.name, stored);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(o.applyChanges(false), -1);  // nothing to send
    o.setProperty(c.name, c.edited);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(o.modified());
    o.setProperty(c.name, stored);
    EXPECT_FALSE(o.modified());
    // Once to true with the edit, once back to false when the stored value was typed in again.
    EXPECT_EQ(modifiedChanged.count(), 2);

    // Both fields go, whichever changed; the colour as the number the server keeps.
    o.setProperty(c.name, c.edited);
    EXPECT_NE(o.applyChanges(false), -1);
    const RestApi::Group sent = Sent(f.editor.Last("ChangeMatrixGroup")->json);
    EXPECT_EQ(sent.Id, L"grp-news");
    EXPECT_EQ(sent.Name, o.name().toStdWString());
    // 0x1A2B3C is 26 * 65536 + 43 * 256 + 60 = 1715004. In the name row the colour was not edited,
    // so the stored 0xff0000 goes along.
    EXPECT_EQ(sent.Color, c.field == &MatrixGroup::color ? 1715004 : 0xff0000);

    // The server took it: the reset reloads, once.
    f.entry->record.*c.field = c.edited + "!";
    (o.*c.reset)();
    EXPECT_EQ(o.property(c.name).toString(), c.edited + "!");
    // Edit, back to stored, edit again and this reset make four; the second reset finds the value
    // already equal and stays silent.
    EXPECT_EQ(changed.count(), 4);
    (o.*c.reset)();
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(o.modified());  // a reset leaves the flag to checkModified
    o.checkModified();
    EXPECT_FALSE(o.modified());

    // The record now ends in "!", so the same text counts as an edit again. Unlike the single
    // reset, `resetChanges` clears the flag itself.
    o.setProperty(c.name, c.edited);
    o.resetChanges();
    EXPECT_FALSE(o.modified());
    EXPECT_TRUE(o.copy() == f.entry->record);
  }
}

TEST(MatrixGroupObjectTest, ARefusedApplyDropsTheEditsOnlyWhenAsked) {
  for (const test::RefusalCase& c : test::kRefusalCases) {
    SCOPED_TRACE(testing::Message() << c.resetOnFailure << c.ownId);
    Fixture f;
    f.object->setName("Sports desk");
    // The helper applies the edit and emits the refusal. A fresh fixture for each row keeps a
    // remembered request id from reaching the next one.
    EXPECT_EQ(test::RefusedApplyDropped(*f.object, f.editor, c), c.dropped);
    EXPECT_EQ(f.object->name(), c.dropped ? QString("News desk") : QString("Sports desk"));
  }
}

TEST(MatrixGroupObjectTest, AGroupStillToBeMade) {
  test::App();
  test::FakeUiDataEditor editor;
  // A null entry means no stored group: the name starts null, and edits can leave only through
  // `applyChangesTo`.
  MatrixGroupObject o(editor, nullptr);
  EXPECT_TRUE(o.name().isNull());
  EXPECT_EQ(o.entryPtr(), 0u);
  o.setName("Cameras");
  EXPECT_TRUE(o.modified());
  EXPECT_EQ(o.applyChanges(true), -1);
  RestApi::Group group;
  o.setName("Cameras");
  o.setColor("#00ff00");
  // Fills the caller's group instead of sending a request; "#00ff00" arrives as the number
  // 0x00ff00.
  EXPECT_TRUE(o.applyChangesTo(group));
  EXPECT_EQ(group.Name, L"Cameras");
  EXPECT_EQ(group.Color, 0x00ff00);
  EXPECT_TRUE(editor.changes.empty());
}

TEST(MatrixGroupObjectTest, OnceTheGroupIsGone) {
  Fixture f;
  MatrixGroupObject& o = *f.object;
  o.setColor("#123456");
  ASSERT_TRUE(o.modified());
  // The engine still holds the object, so only the entry dies; the pending colour edit no longer
  // counts as a modification.
  f.entry.reset();
  EXPECT_FALSE(o.valid());
  EXPECT_EQ(o.entryPtr(), 0u);
  EXPECT_EQ(o.id(), QString());
  EXPECT_EQ(o.type(), EntryType::MatrixGroup);
  EXPECT_FALSE(o.modified());
  QSignalSpy changed(&o, SIGNAL(nameChanged()));
  o.setName("Archive");
  EXPECT_EQ(o.name(), "Archive");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(o.applyChanges(true), -1);
  RestApi::Group group;
  // Refused here, although an object that never had an entry accepts the same call: a group that
  // died must not be made again from its leftovers.
  EXPECT_FALSE(o.applyChangesTo(group));
  // With no record to reload from, both resets leave the typed name alone.
  o.resetName();
  o.resetChanges();
  EXPECT_EQ(o.name(), "Archive");
  EXPECT_TRUE(f.editor.changes.empty());
}

}  // namespace
