#include "ui/data/TolBaseObject.h"

#include <QJSEngine>

#include "ui/data/IUiDataEditor.h"

namespace TolVoder::Ui {

TolBaseObject::~TolBaseObject() {
  // The entry drops the callback when it lets go of the object (or dies), so an object that turned
  // invalid by itself while still held clears the entry's cache too and leaves no stale pointer.
  if (m_cleanup) m_cleanup();
}

QString TolBaseObject::getTitleOrId() const {
  QString title = getTitle();
  return title.isEmpty() ? id() : title;
}

void TolBaseObject::SetValid(bool valid, bool silent) {
  if (valid == m_valid) return;
  m_valid = valid;
  if (!silent) emit validChanged();
}

TolEditableObject::TolEditableObject(IUiDataEditor& editor) : m_editor(editor) {
  connect(&editor.GetQmlBridge(), &BridgeSignals::requestFailed, this, &TolEditableObject::OnRequestFailed);
}

void TolEditableObject::setParentObject(QObject* parent) {
  QJSEngine::setObjectOwnership(this, parent ? QJSEngine::CppOwnership : QJSEngine::JavaScriptOwnership);
  setParent(parent);
}

bool TolEditableObject::doSetModified(bool modified) {
  if (modified == m_modified) return false;
  m_modified = modified;
  emit modifiedChanged();
  return true;
}

int TolEditableObject::ApplyWith(bool reset_on_failure, const std::function<int()>& send) {
  if (!valid()) return -1;
  const int id = send();
  if (id == -1) return id;
  if (reset_on_failure) m_lastApplyChangesRequestId = id;
  m_followedApplyId = id;
  m_editor.FollowApply(id, *this);
  return id;
}

void TolEditableObject::OnApplyAnswered(int requestId) {
  if (requestId == -1 || requestId != m_followedApplyId) return;
  m_followedApplyId = -1;
  if (requestId == m_lastApplyChangesRequestId) m_lastApplyChangesRequestId = -1;
  if (valid()) ApplyAccepted();
}

void TolEditableObject::OnApplyFailed(int requestId, bool answered) {
  if (requestId == -1 || requestId != m_followedApplyId) return;
  m_followedApplyId = -1;
  // Taken here, so that the bridge's failure signal that follows drops nothing of an unanswered apply.
  const bool drop = answered && requestId == m_lastApplyChangesRequestId;
  if (requestId == m_lastApplyChangesRequestId) m_lastApplyChangesRequestId = -1;
  if (drop && valid()) resetChanges();
}

void TolEditableObject::OnRequestFailed(int requestId) {
  if (!valid() || requestId == -1 || requestId != m_lastApplyChangesRequestId) return;
  m_lastApplyChangesRequestId = -1;
  resetChanges();
}

}  // namespace TolVoder::Ui
