// What the tests of the editable objects share: another value for a property, and the refused
// apply every object handles alike.
#pragma once

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

#include "ui/data/TolBaseObject.h"
#include "ui/data/fakes/FakeUiData.h"

namespace test {

// Another value of the property's type: the first other enumerator but `skipKey` (as its number,
// which the property write converts), the other flag, a gain 3 dB up, a text or list with one
// more part.
inline QVariant OtherValue(const QMetaProperty& meta, const QVariant& value, const char* skipKey = nullptr) {
  if (meta.isEnumType()) {
    const QMetaEnum e = meta.enumerator();
    for (int i = 0; i < e.keyCount(); ++i)
      if (e.value(i) != value.toInt() && (skipKey == nullptr || qstrcmp(e.key(i), skipKey) != 0)) return e.value(i);
    return {};
  }
  switch (value.typeId()) {
    case QMetaType::Bool: return !value.toBool();
    case QMetaType::Float: return value.toFloat() + 3.0f;
    case QMetaType::QString: return value.toString() + "x";
    case QMetaType::QStringList: return value.toStringList() << "x";
    default: return {};
  }
}

// A refused apply drops the edits only when the object asked for it and the refusal names its
// request.
struct RefusalCase {
  bool resetOnFailure;
  bool ownId;
  bool dropped;
};
inline constexpr RefusalCase kRefusalCases[] = {{true, true, true}, {true, false, false}, {false, true, false}};

// Applies the object's edits as the case says, has the bridge refuse a request, and tells
// whether the edits were dropped.
inline bool RefusedApplyDropped(TolVoder::Ui::TolEditableObject& object, FakeUiDataEditor& editor,
                                const RefusalCase& c) {
  EXPECT_TRUE(object.modified());
  const int id = object.applyChanges(c.resetOnFailure);
  EXPECT_NE(id, -1);
  emit editor.bridge.requestFailed(c.ownId ? id : id + 1, "refused", "");
  return !object.modified();
}

}  // namespace test
