// The editable object of an entry: one while QML holds it, replaced when it never reached QML,
// invalid at once on the entry's death with validChanged on the next pass, and the dropping of
// edits only for the request it remembered.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <memory>

#include "ui/data/DataTestSupport.h"
#include "ui/data/ObjectEntry.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;

struct Holder {
  explicit Holder(test::FakeUiDataEditor& editor_) : editor(&editor_) {}
  LazyObject lazy;
  test::FakeUiDataEditor* editor;
  test::FakeObject* Get() {
    return static_cast<test::FakeObject*>(
        lazy.GetOrMake([this] { return new test::FakeObject(*editor, EntryType::Device); }));
  }
};

TEST(LazyObjects, OneObjectWhileQmlHoldsIt) {
  test::App();
  test::FakeUiDataEditor editor;
  QJSEngine engine;
  Holder holder(editor);
  test::FakeObject* first = holder.Get();
  const QJSValue held = engine.newQObject(first);  // QML now has it
  EXPECT_EQ(holder.Get(), first);
  EXPECT_TRUE(first->valid());

  // Not yet seen by QML: a later request replaces it, and the old one reads invalid.
  Holder other(editor);
  QPointer<test::FakeObject> unseen = other.Get();
  test::FakeObject* replacement = other.Get();
  EXPECT_NE(replacement, unseen.data());
  ASSERT_FALSE(unseen.isNull());
  EXPECT_FALSE(unseen->valid());
  EXPECT_TRUE(test::ProcessUntil([&] { return unseen.isNull(); }));  // nothing else owned it
  engine.newQObject(replacement);
}

TEST(LazyObjects, AParentKeepsAReplacedObject) {
  test::App();
  test::FakeUiDataEditor editor;
  QObject parent;
  Holder holder(editor);
  QPointer<test::FakeObject> first = holder.Get();
  first->setParentObject(&parent);
  holder.Get();
  test::ProcessUntil([] { return false; });
  ASSERT_FALSE(first.isNull());  // its parent owns it
  EXPECT_FALSE(first->valid());
}

TEST(LazyObjects, EntryDeathMakesTheObjectInvalidThenTellsIt) {
  test::App();
  test::FakeUiDataEditor editor;
  QJSEngine engine;
  auto holder = std::make_unique<Holder>(editor);
  QPointer<test::FakeObject> object = holder->Get();
  QJSValue held = engine.newQObject(object.data());
  object->edit();
  QSignalSpy valid(object.data(), &TolBaseObject::validChanged);
  holder.reset();
  EXPECT_FALSE(object->valid());
  EXPECT_FALSE(object->modified());
  EXPECT_EQ(valid.count(), 0);
  EXPECT_TRUE(test::ProcessUntil([&] { return valid.count() == 1; }));
  EXPECT_EQ(object->applyChanges(true), -1);  // nothing is sent for a gone entry
  EXPECT_TRUE(editor.calls.isEmpty());
  held = QJSValue();
  engine.collectGarbage();  // destroying the orphan no longer reaches the gone entry
}

TEST(LazyObjects, ObjectDeathIsForgotten) {
  test::App();
  test::FakeUiDataEditor editor;
  Holder holder(editor);
  test::FakeObject* first = holder.Get();
  delete first;
  EXPECT_EQ(holder.lazy.Held(), nullptr);
  test::FakeObject* second = holder.Get();
  EXPECT_NE(second, nullptr);
  delete second;
}

TEST(LazyObjects, RefusedRequestDropsEditsOnlyForTheRememberedId) {
  test::App();
  test::FakeUiDataEditor editor;
  test::FakeObject object(editor, EntryType::Abonent);
  object.edit();
  const int id = object.applyChanges(true);
  ASSERT_NE(id, -1);
  emit editor.bridge.requestFailed(id + 1, "t", "d");  // someone else's request
  EXPECT_EQ(object.resets, 0);
  EXPECT_TRUE(object.modified());
  emit editor.bridge.requestFailed(id, "t", "d");
  EXPECT_EQ(object.resets, 1);
  EXPECT_FALSE(object.modified());
  emit editor.bridge.requestFailed(id, "t", "d");  // forgotten after once
  EXPECT_EQ(object.resets, 1);

  object.edit();
  const int kept = object.applyChanges(false);  // not asked to drop the edits
  emit editor.bridge.requestFailed(kept, "t", "d");
  EXPECT_EQ(object.resets, 1);
  EXPECT_TRUE(object.modified());
}

}  // namespace
