/*
 * Holds the lists of SIP numbers, plain texts and transports a screen shows, each kept twice: in
 * the owner's list, which edits change in place, and in `m_sipValues`, the copy that the
 * `sipValues` property hands to QML. An edit changes the owner's list first, then a rebuild makes
 * the copy afresh and emits `sipValuesChanged`; typing into one element skips the rebuild. A reset
 * overwrites the owner's list with the stored one, and `differs` compares the two. `applyChanges`
 * drops empty elements before that comparison, so an added row left blank does not count as a
 * change.
 */
#include "ui/data/UiSipObjects.h"

#include <QVariantMap>
#include <algorithm>

#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

template <class L>
const L& StoredOrEmpty(const std::function<const L*()>& stored) {
  // Static because a reference to it is returned; there is one per list type. It serves both when
  // no look-up was given and when the look-up finds no stored list, so any edited element then
  // counts as a difference.
  static const L empty;
  const L* list = stored ? stored() : nullptr;
  return list ? *list : empty;
}

bool InRange(int index, qsizetype size) { return index >= 0 && index < size; }

}  // namespace

SipNumbersObject::SipNumbersObject(List& edited, StoredLookup stored, bool with_default)
    : m_edited(edited), m_stored(std::move(stored)), m_withDefault(with_default) {}

void SipNumbersObject::rebuildSipNumbers() {
  m_sipValues.clear();
  for (const SipNumberInfo& number : m_edited)
    m_sipValues.append(
        QVariantMap{{QStringLiteral("value"), number.number}, {QStringLiteral("defaultNumber"), number.isDefault}});
  emit sipValuesChanged();
}

// Emits only `sipValuesChanged`, not `setModified`.
void SipNumbersObject::resetSipNumbers() {
  m_edited = StoredOrEmpty(m_stored);
  rebuildSipNumbers();
}

bool SipNumbersObject::differs() const { return m_edited != StoredOrEmpty(m_stored); }

void SipNumbersObject::addSipValue() {
  // The mark is worked out before the element goes in, so only a number added to an empty list
  // starts as the default.
  m_edited.emplace_back(QString(), m_edited.empty());
  rebuildSipNumbers();
  emit setModified(true);
}

void SipNumbersObject::deleteSipValue(int index) {
  if (!InRange(index, static_cast<qsizetype>(m_edited.size()))) return;
  m_edited.erase(m_edited.begin() + index);
  rebuildSipNumbers();
  emit setModified(true);
}

// No rebuild: a field bound to the element keeps its cursor while the user types.
void SipNumbersObject::setSipValue(const QString& text, int index) {
  if (!InRange(index, static_cast<qsizetype>(m_edited.size()))) return;
  // Line breaks go before the comparison, so pasting the same number with a line break after it is
  // no edit.
  const QString value = QtCommon::removeLineBreaks(text);
  SipNumberInfo& number = m_edited[static_cast<std::size_t>(index)];
  if (number.number == value) return;
  number.number = value;
  emit setModified(true);
}

// Checking makes the number the only default. Unchecking clears every mark, which may undo an
// earlier check, so the owner hears whether the list still differs.
void SipNumbersObject::setCheckedNumber(bool checked, int index) {
  if (!InRange(index, static_cast<qsizetype>(m_edited.size()))) return;
  // The copy is needed because the loop below clears the marks before anything is compared. With
  // marks {yes, no}, checking 1 gives {no, yes}; unchecking 1 gives {no, no}, as the mark of 0
  // goes too.
  const List before = m_edited;
  for (SipNumberInfo& number : m_edited) number.isDefault = false;
  m_edited[static_cast<std::size_t>(index)].isDefault = checked;
  if (checked) {
    rebuildSipNumbers();
    emit setModified(true);
    return;
  }
  // No number was marked, so unchecking changed nothing and no signal goes out.
  if (before == m_edited) return;
  rebuildSipNumbers();
  emit setModified(differs());
}

void SipNumbersObject::setSipValues(const QVariantList& values) {
  List list;
  for (const QVariant& value : values) {
    const QVariantMap map = value.toMap();
    // An entry lacking either key is skipped, not filled with defaults, so the list can end up
    // shorter than `values`.
    if (map.isEmpty() || !map.contains(QStringLiteral("value")) || !map.contains(QStringLiteral("defaultNumber")))
      continue;
    list.emplace_back(map.value(QStringLiteral("value")).toString(),
                      map.value(QStringLiteral("defaultNumber")).toBool());
  }
  // Writing back an equal list stops here, so a binding that writes what it has just read starts
  // no chain of signals.
  if (list == m_edited) return;
  m_edited = std::move(list);
  rebuildSipNumbers();
  emit setModified(true);
}

bool SipNumbersObject::applyChanges() {
  // Moves the kept numbers to the front in their order; the leftover tail is erased below.
  const auto end = std::remove_if(m_edited.begin(), m_edited.end(),
                                  [](const SipNumberInfo& number) { return number.number.isEmpty(); });
  if (end != m_edited.end()) {
    m_edited.erase(end, m_edited.end());
    rebuildSipNumbers();
  }
  return differs();
}

SipProxyStringsObject::SipProxyStringsObject(List& edited, StoredLookup stored)
    : m_edited(edited), m_stored(std::move(stored)) {
  // Unlike the numbers, the texts are shown from construction on, without a reset.
  rebuildSipProxyStrings();
}

void SipProxyStringsObject::rebuildSipProxyStrings() {
  m_sipValues.clear();
  for (const QString& text : m_edited) m_sipValues.append(QVariantMap{{QStringLiteral("value"), text}});
  emit sipValuesChanged();
}

void SipProxyStringsObject::resetSipProxyStrings() {
  m_edited = StoredOrEmpty(m_stored);
  rebuildSipProxyStrings();
}

// Compared by position: the same texts in another order differ.
bool SipProxyStringsObject::differs() const { return m_edited != StoredOrEmpty(m_stored); }

void SipProxyStringsObject::addSipValue() {
  m_edited.append(QString());
  rebuildSipProxyStrings();
  emit setModified(true);
}

void SipProxyStringsObject::deleteSipValue(int index) {
  if (!InRange(index, m_edited.size())) return;
  m_edited.removeAt(index);
  rebuildSipProxyStrings();
  emit setModified(true);
}

void SipProxyStringsObject::setSipValue(const QString& text, int index) {
  if (!InRange(index, m_edited.size())) return;
  const QString value = QtCommon::removeLineBreaks(text);
  if (m_edited[index] == value) return;
  // `m_sipValues` keeps the earlier text until the next rebuild, as with the numbers.
  m_edited[index] = value;
  emit setModified(true);
}

void SipProxyStringsObject::setSipValues(const QVariantList& values) {
  List list;
  for (const QVariant& value : values) {
    const QVariantMap map = value.toMap();
    if (map.isEmpty() || !map.contains(QStringLiteral("value"))) continue;
    list.append(map.value(QStringLiteral("value")).toString());
  }
  if (list == m_edited) return;
  m_edited = std::move(list);
  rebuildSipProxyStrings();
  emit setModified(true);
}

bool SipProxyStringsObject::applyChanges() {
  // removeIf returns how many texts it took out, so a list without empty texts emits nothing.
  if (m_edited.removeIf([](const QString& text) { return text.isEmpty(); }) > 0) rebuildSipProxyStrings();
  return differs();
}

SipTransportsObject::SipTransportsObject(List& edited, StoredLookup stored)
    : m_edited(edited), m_stored(std::move(stored)) {}

void SipTransportsObject::rebuildSipTransports() {
  m_sipValues.clear();
  for (const SipTransportInfo& transport : m_edited) {
    // A transport that is not initialized still takes a row, so row n of the display stays element
    // n of the list.
    if (transport.initialized())
      m_sipValues.append(QVariantMap{{QStringLiteral("string"), transport.userName + u' ' + transport.internalInfo},
                                     {QStringLiteral("number"), transport.internalKey}});
    else
      m_sipValues.append(
          QVariantMap{{QStringLiteral("string"), tr("Not initialized")}, {QStringLiteral("number"), QString()}});
  }
  emit sipValuesChanged();
}

void SipTransportsObject::resetSipTransports() {
  m_edited = StoredOrEmpty(m_stored);
  rebuildSipTransports();
}

}  // namespace TolVoder::Ui
