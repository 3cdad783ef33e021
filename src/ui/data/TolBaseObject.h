// The bases of the QML objects bound to one entry: validity and the clean-up that tells the entry
// its object is gone (TolBaseObject), and unsaved edits with apply, reset and the dropping of
// edits the server refused (TolEditableObject). GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <functional>

#include "ui/data/UiEnums.h"

namespace TolVoder::Ui {

class IUiDataEditor;

class TolBaseObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TolBaseObject is an abstract base class.")
  Q_PROPERTY(qulonglong entryPtr READ entryPtr CONSTANT)
  Q_PROPERTY(QString id READ id CONSTANT)
  Q_PROPERTY(TolVoder::Ui::EntryType type READ type CONSTANT)
  Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

 public:
  ~TolBaseObject() override;

  Q_INVOKABLE virtual QString getTitle() const = 0;
  // The entry's handle, 0 once invalid.
  virtual quint64 entryPtr() const = 0;
  // The entry's id, empty once invalid.
  virtual QString id() const = 0;
  virtual EntryType type() const = 0;

  Q_INVOKABLE QString getTitleOrId() const;

  bool valid() const { return m_valid; }
  // Nothing when unchanged; `silent` keeps validChanged back.
  void SetValid(bool valid, bool silent);
  void SetCleanupCallback(const std::function<void()>& callback) { m_cleanup = callback; }

 signals:
  void validChanged();

 protected:
  TolBaseObject() = default;

 private:
  bool m_valid = true;
  std::function<void()> m_cleanup;
};

class TolEditableObject : public TolBaseObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TolEditableObject is an abstract base class.")
  Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)

 public:
  // Returns the request id, or -1 when nothing was sent.
  Q_INVOKABLE virtual int applyChanges(bool reset_on_failure) = 0;
  Q_INVOKABLE virtual void resetChanges() = 0;
  // With a parent the parent owns the object (C++ ownership); without one QML owns it again.
  Q_INVOKABLE void setParentObject(QObject* parent);

  // False while the object is invalid.
  bool modified() const { return valid() && m_modified; }
  int lastApplyChangesRequestId() const { return m_lastApplyChangesRequestId; }
  void setLastApplyChangesRequestId(int id) { m_lastApplyChangesRequestId = id; }
  // The outcome of this object's last apply, handed over by the editor (older requests are
  // ignored). No answer (server lost, time-out) keeps the edits for another Apply; a refusal drops
  // them when that apply asked so.
  void OnApplyAnswered(int requestId);
  void OnApplyFailed(int requestId, bool answered);

 signals:
  void modifiedChanged();

 protected:
  // Listens to the editor's bridge for refused requests for as long as the object lives.
  explicit TolEditableObject(IUiDataEditor& editor);

  IUiDataEditor& Editor() const { return m_editor; }
  // False when the flag already had the value; otherwise stores it and emits modifiedChanged.
  bool doSetModified(bool modified);
  // The apply step every object shares: -1 for an invalid object, otherwise `send`'s request id,
  // remembered for dropping the edits when asked and something was sent.
  int ApplyWith(bool reset_on_failure, const std::function<int()>& send);
  // The server accepted the last apply.
  virtual void ApplyAccepted() {}

 private slots:
  void OnRequestFailed(int requestId);

 private:
  IUiDataEditor& m_editor;
  bool m_modified = false;
  int m_lastApplyChangesRequestId = -1;
  int m_followedApplyId = -1;
};

}  // namespace TolVoder::Ui
