#include "ui/data/AutomationStateMachineObject.h"

#include <string>
#include <vector>

#include "rest/AutomationStateMachine.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/StoredValue.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using O = AutomationStateMachineObject;

namespace {

// The copy's values in the REST record's form.
bool ToRest(bool value) { return value; }
std::wstring ToRest(const QString& value) { return value.toStdWString(); }
std::vector<std::wstring> ToRest(const QStringList& value) {
  std::vector<std::wstring> out;
  out.reserve(static_cast<std::size_t>(value.size()));
  for (const QString& text : value) out.push_back(text.toStdWString());
  return out;
}
TolvaneCommon::Automation::AutomatonType ToRest(TolvaneCommon::Ui::AutomatonType value) {
  return TolvaneCommon::Ui::AutomatonTypeConv.Backward(value);
}

}  // namespace

AutomationStateMachineObject::AutomationStateMachineObject(IUiDataEditor& editor,
                                                           IAutomationStateMachineEditDataSource& source,
                                                           const AutomationStateMachineEntry* entry)
    : TolEditableObject(editor), m_source(source), m_entry(entry) {
  if (entry) m_copy = entry->record;
}

const AutomationStateMachineEntry* O::Entry() const { return valid() ? m_entry : nullptr; }
quint64 O::entryPtr() const { return Entry() ? m_entry->Handle() : 0; }
QString O::id() const { return Entry() ? m_entry->record.id : QString(); }
bool O::activated() const { return Entry() && m_entry->record.enabled; }
QString O::errorStr() const { return Entry() ? m_entry->record.errorStr : QString(); }
QString O::validationErrorStr() const { return Entry() ? m_entry->record.validationErrorStr : QString(); }
uint O::triggerCounter() const { return Entry() ? m_entry->record.triggerCounter : 0u; }

#define IC_SM_DEFINE(prop, Prop, field, Type, rest) \
  bool O::doSet##Prop(const Type& value) { \
    return detail::StoreAndEmit(this, m_copy.field, value, &O::prop##Changed); \
  } \
  void O::set##Prop(const Type& value) { \
    if (doSet##Prop(value) && valid()) checkModified(); \
  } \
  void O::reset##Prop() { \
    const AutomationStateMachineEntry* e = Entry(); \
    if (!e) return; \
    doSet##Prop(e->record.field); \
    AfterReset(&O::prop##Changed); \
  }
IC_SM_FIELDS(IC_SM_DEFINE)
#undef IC_SM_DEFINE

void O::checkModified() {
  if (!valid()) return;
  doSetModified(!m_entry || !(m_copy == m_entry->record));
}

void O::resetChanges() {
  if (!valid() || !modified()) return;
  doSetModified(false);
  // A handler may invalidate the object on the way; each reset then does nothing.
#define IC_SM_RESET(prop, Prop, field, Type, rest) reset##Prop();
  IC_SM_FIELDS(IC_SM_RESET)
#undef IC_SM_RESET
}

// The server's flag may have moved while the copy's did not: activated is heard on every reset
// of enabled.
void O::AfterReset(Signal changed) {
  if (changed == &O::enabledChanged) emit activatedChanged();
}

int O::applyChanges(bool reset_on_failure) {
  if (!Entry()) return -1;
  return ApplyWith(reset_on_failure, [this] { return Editor().ChangeAutomationStateMachine(*m_entry); });
}

bool O::applyChangesTo(RestApi::AutomationStateMachine& machine) const {
  if (!valid()) return false;
  bool written = false;
#define IC_SM_WRITE(prop, Prop, field, Type, rest) \
  if (!m_entry || !(m_copy.field == m_entry->record.field)) { \
    machine.rest = ToRest(m_copy.field); \
    written = true; \
  }
  IC_SM_FIELDS(IC_SM_WRITE)
#undef IC_SM_WRITE
  return written;
}

int O::setActivated(bool activated) {
  const AutomationStateMachineEntry* e = Entry();
  return e ? Editor().ChangeAutomationStateMachineEnabled(e->record.id, activated) : -1;
}

int O::resetTriggerCounter() {
  const AutomationStateMachineEntry* e = Entry();
  if (!e || e->record.triggerCounter == 0) return -1;
  return Editor().ResetAutomationStateMachineTriggerCounter(e->record.id);
}

namespace {
O::EditObjectFactory& EditFactory() {
  static O::EditObjectFactory factory;
  return factory;
}
}  // namespace

void O::SetEditObjectFactory(EditObjectFactory factory) { EditFactory() = std::move(factory); }

QObject* O::createEditObject(int field, const QString& property_name, const QList<QString>& included_device_ids) {
  if (!EditFactory()) return nullptr;
  return EditFactory()(static_cast<TolvaneCommon::Ui::StateMachineField>(field), id(), property_name, m_source, m_copy,
                       included_device_ids, this);
}

}  // namespace TolVoder::Ui
