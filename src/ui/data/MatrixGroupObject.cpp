/*
 * Lets QML edit a private copy of a group's name and colour. Setters store into the copy and
 * recompute modified against the entry, resets load the entry's values back, and applying hands
 * the entry to the editor, while applyChangesTo writes the copy into the server's group. An
 * invalid object may have outlived its entry, so after construction the entry is read only once
 * valid() has been checked.
 */
#include "ui/data/MatrixGroupObject.h"

#include "rest/Group.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/StoredValue.h"

namespace TolVoder::Ui {

MatrixGroupObject* MatrixGroupEntry::CreateObject(IUiDataEditor& editor) const {
  return new MatrixGroupObject(editor, this);
}

MatrixGroupObject::MatrixGroupObject(IUiDataEditor& editor, const MatrixGroupEntry* entry)
    : TolEditableObject(editor), m_entry(entry) {
  if (entry) m_copy = entry->record;
}

const MatrixGroupEntry* MatrixGroupObject::Entry() const { return valid() ? m_entry : nullptr; }
quint64 MatrixGroupObject::entryPtr() const { return Entry() ? m_entry->Handle() : 0; }
QString MatrixGroupObject::id() const { return Entry() ? m_entry->record.id : QString(); }

bool MatrixGroupObject::doSetName(const QString& name) {
  return detail::StoreAndEmit(this, m_copy.name, name, &MatrixGroupObject::nameChanged);
}
bool MatrixGroupObject::doSetColor(const QString& color) {
  return detail::StoreAndEmit(this, m_copy.color, color, &MatrixGroupObject::colorChanged);
}
void MatrixGroupObject::setName(const QString& name) {
  if (doSetName(name) && valid()) checkModified();
}
void MatrixGroupObject::setColor(const QString& color) {
  if (doSetColor(color) && valid()) checkModified();
}

// The entry is kept even once invalid: the data manager reloads only live objects.
void MatrixGroupObject::resetName() {
  if (const MatrixGroupEntry* e = Entry()) doSetName(e->record.name);
}
void MatrixGroupObject::resetColor() {
  if (const MatrixGroupEntry* e = Entry()) doSetColor(e->record.color);
}

void MatrixGroupObject::checkModified() {
  if (!valid()) return;
  // With no entry there is nothing to match, so a new group counts as modified whenever this runs.
  doSetModified(!m_entry || !(m_copy == m_entry->record));
}

void MatrixGroupObject::resetChanges() {
  if (!valid() || !modified()) return;
  // Cleared here because resetName and resetColor leave the flag alone.
  doSetModified(false);
  resetName();
  resetColor();
}

int MatrixGroupObject::applyChanges(bool reset_on_failure) {
  // A new group also gets -1, as it has no entry to change.
  if (!Entry()) return -1;
  return ApplyWith(reset_on_failure, [this] { return Editor().ChangeMatrixGroup(*m_entry); });
}

bool MatrixGroupObject::applyChangesTo(RestApi::Group& group) const {
  if (!valid()) return false;
  if (m_entry && m_copy.name == m_entry->record.name && m_copy.color == m_entry->record.color) return false;
  // Both go, as the server replaces the whole group.
  group.Name = m_copy.name.toStdWString();
  group.Color = MatrixGroup::ColorFromHex(m_copy.color);
  return true;
}

}  // namespace TolVoder::Ui
