// The editable QML object of one matrix group: a private copy of its name and colour, modified
// while the copy differs from the entry, applied through the editor's group change, and reloaded
// field by field after notifications. With no entry it stands for a group still to be made. GUI
// thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "ui/data/TolBaseObject.h"
#include "ui/data/UiMatrixRecords.h"

namespace RestApi {
class Group;
}

namespace TolVoder::Ui {

class MatrixGroupEntry;

class MatrixGroupObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("MatrixGroupObject is made by its group entry.")
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)

 public:
  // A null entry gives an empty object for a new group.
  MatrixGroupObject(IUiDataEditor& editor, const MatrixGroupEntry* entry);

  QString getTitle() const override { return m_copy.name; }
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::MatrixGroup; }
  int applyChanges(bool reset_on_failure) override;
  void resetChanges() override;

  QString name() const { return m_copy.name; }
  QString color() const { return m_copy.color; }
  const MatrixGroup& copy() const { return m_copy; }

  // Store a differing value and emit its signal; `modified` is left alone.
  bool doSetName(const QString& name);
  bool doSetColor(const QString& color);
  // The copy's name and colour, both, when either differs from the entry (or there is none).
  bool applyChangesTo(RestApi::Group& group) const;

 public slots:
  void setName(const QString& name);
  void setColor(const QString& color);
  void resetName();
  void resetColor();
  void checkModified();

 signals:
  void nameChanged();
  void colorChanged();

 private:
  // The entry while valid, else null.
  const MatrixGroupEntry* Entry() const;

  const MatrixGroupEntry* const m_entry;
  MatrixGroup m_copy;
};

}  // namespace TolVoder::Ui
