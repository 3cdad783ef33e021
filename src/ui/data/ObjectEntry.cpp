#include "ui/data/ObjectEntry.h"

#include <QJSEngine>
#include <QMetaObject>

#include "ui/data/EntryBase.h"

namespace TolVoder::Ui {

namespace {

// Nothing but this entry ever owned an object that never reached QML and has no parent.
void DropIfUnowned(TolBaseObject* object) {
  if (!CheckObjectOwnedByJavaScript(*object) && object->parent() == nullptr) object->deleteLater();
}

}  // namespace

LazyObject::~LazyObject() {
  TolBaseObject* object = m_object;
  if (object == nullptr) return;
  m_object = nullptr;
  // The object's own later destruction no longer reaches this entry.
  object->SetCleanupCallback({});
  object->SetValid(false, true);
  QMetaObject::invokeMethod(
      object, [object] { emit object->validChanged(); }, Qt::QueuedConnection);
  DropIfUnowned(object);
}

TolBaseObject* LazyObject::GetOrMake(const std::function<TolBaseObject*()>& make) const {
  if (m_object != nullptr) {
    // An object that turned invalid (its entry's part changed kind) is replaced as well.
    if (m_object->valid() && CheckObjectOwnedByJavaScript(*m_object)) return m_object;
    TolBaseObject* replaced = m_object;
    m_object = nullptr;
    replaced->SetCleanupCallback({});
    replaced->SetValid(false, true);
    DropIfUnowned(replaced);
  }
  TolBaseObject* object = make();
  m_object = object;
  object->SetCleanupCallback([this] { m_object = nullptr; });
  QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
  return object;
}

}  // namespace TolVoder::Ui
