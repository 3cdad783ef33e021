// The lists a SIP screen edits inside an editable object's copy: SIP numbers (with or without a
// default mark), plain texts (assistant ids, proxies) and the read-only transports of a SIP proxy
// device. Each edits the owner's list in place, reads the stored list through a look-up (a
// replaced entry record is never read through a stale address) and reports through `setModified`:
// true after an edit, or whether the list differs from the stored one where an edit may have
// undone another. GUI thread only; owned by the object that made them.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <vector>

#include "ui/data/UiDeviceParts.h"

namespace TolVoder::Ui {

class SipNumbersObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SipNumbersObject is made by its owner.")
  Q_PROPERTY(QVariantList sipValues READ sipValues WRITE setSipValues NOTIFY sipValuesChanged)
  Q_PROPERTY(bool withDefault READ withDefault CONSTANT)

 public:
  using List = std::vector<SipNumberInfo>;
  using StoredLookup = std::function<const List*()>;
  // The display list stays empty until `resetSipNumbers`.
  SipNumbersObject(List& edited, StoredLookup stored, bool with_default);

  QVariantList sipValues() const { return m_sipValues; }
  bool withDefault() const { return m_withDefault; }

  Q_INVOKABLE void addSipValue();
  Q_INVOKABLE void deleteSipValue(int index);
  Q_INVOKABLE void setSipValue(const QString& text, int index);
  Q_INVOKABLE void setCheckedNumber(bool checked, int index);

  void rebuildSipNumbers();
  void resetSipNumbers();
  // Drops the empty numbers; true when the list then differs from the stored one.
  bool applyChanges();
  bool differs() const;

 public slots:
  void setSipValues(const QVariantList& values);

 signals:
  void sipValuesChanged();
  void setModified(bool modified);

 private:
  QVariantList m_sipValues;
  List& m_edited;
  StoredLookup m_stored;
  bool m_withDefault;
};

class SipProxyStringsObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SipProxyStringsObject is made by its owner.")
  Q_PROPERTY(QVariantList sipValues READ sipValues WRITE setSipValues NOTIFY sipValuesChanged)
  Q_PROPERTY(bool withDefault READ withDefault CONSTANT)

 public:
  using List = QStringList;
  using StoredLookup = std::function<const List*()>;
  SipProxyStringsObject(List& edited, StoredLookup stored);

  QVariantList sipValues() const { return m_sipValues; }
  bool withDefault() const { return false; }

  Q_INVOKABLE void addSipValue();
  Q_INVOKABLE void deleteSipValue(int index);
  Q_INVOKABLE void setSipValue(const QString& text, int index);

  void rebuildSipProxyStrings();
  void resetSipProxyStrings();
  // Drops the empty texts; true when the list then differs from the stored one.
  bool applyChanges();
  bool differs() const;

 public slots:
  void setSipValues(const QVariantList& values);

 signals:
  void sipValuesChanged();
  void setModified(bool modified);

 private:
  QVariantList m_sipValues;
  List& m_edited;
  StoredLookup m_stored;
};

class SipTransportsObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SipTransportsObject is made by its owner.")
  Q_PROPERTY(QVariantList sipValues READ sipValues NOTIFY sipValuesChanged)

 public:
  using List = std::vector<SipTransportInfo>;
  using StoredLookup = std::function<const List*()>;
  SipTransportsObject(List& edited, StoredLookup stored);

  QVariantList sipValues() const { return m_sipValues; }
  void rebuildSipTransports();
  void resetSipTransports();

 signals:
  // Never emitted: the list is read-only; owners connect it like the others'.
  void setModified(bool modified);
  void sipValuesChanged();

 private:
  QVariantList m_sipValues;
  List& m_edited;
  StoredLookup m_stored;
};

}  // namespace TolVoder::Ui
