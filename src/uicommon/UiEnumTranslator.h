// The server's text keys of enumeration values (the event-log, audit and statistics services name
// values by them) to interface values and display texts, and back. Combined variable types and
// audit actions have key tables of their own; seven enumerations take the native text form of the
// native value they map to. A QML engine's instance rebuilds its two cached lists when the
// language changes; the process-wide ENUM_TRANSLATOR keeps untranslated ones, read for keys only.
// QML reads the lists through `translated`, as those of EnumConvert. GUI thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <map>

#include "uicommon/LanguageWatch.h"
#include "uicommon/UiEnums.h"

namespace TolvaneCommon::Ui {

class EnumTranslator : public QObject, private ILanguageFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(TolvaneCommon::Ui::EnumTranslator* translated READ translated NOTIFY languageChanged)

 public:
  explicit EnumTranslator(QObject* parent = nullptr);
  struct ProcessWide {};
  explicit EnumTranslator(ProcessWide);
  ~EnumTranslator() override;

  EnumTranslator* translated() { return this; }

  // Entries {"number", "string", "role" (the key)}.
  Q_INVOKABLE QVariantList getAllIntercomCommutationType() const;
  // The 22 combined variable types that have a key; the 10 audit actions but NotAuditEvent.
  Q_INVOKABLE QVariantList getAllCombinedVariableType() const { return m_combinedList; }
  Q_INVOKABLE QVariantList getAllAuditActionsType() const { return m_auditList; }
  Q_INVOKABLE QVariantList
  getFreeChannelSlotTypesExcept(const QList<TolvaneCommon::Ui::EFreeChannelSlotType>& exclude_types) const;
  Q_INVOKABLE QVariantList
  getDeviceTypesSortedExcept(const QList<TolvaneCommon::Ui::DeviceType>& exclude_devices = {}) const;

  // The key of a value; empty where a combined type or an audit action has none.
  static QString toEnumVal(CombinedVariableType value);
  static QString toEnumVal(EAuditActionType value);
  static QString toEnumVal(DeviceConnectionState value);
  static QString toEnumVal(IntercomOperationMode value);
  static QString toEnumVal(IntercomRole value);
  static QString toEnumVal(DeviceType value);
  static QString toEnumVal(IntercomConnectionState value);
  static QString toEnumVal(EFreeChannelSlotType value);
  static QString toEnumVal(IntercomCommutationType value);
  static QString toString(CombinedVariableType value);

  // The display text of the value whose key `key` is, exactly; an unknown key comes back as it is.
  // Where two values share a key, the one that maps back to itself gives the text.
  static QString GetIntercomCommutationTypeStr(const QString& key);
  static QString GetClientConnectionStateStr(const QString& key);
  static QString GetIntercomConnectionStateStr(const QString& key);
  static QString GetIntercomOperationModeStr(const QString& key);
  static QString GetIntercomRoleStr(const QString& key);
  static QString GetDeviceTypeStr(const QString& key);
  // Unknown for a key no combined type has.
  static CombinedVariableType GetCombinedVariableTypeByStrKey(const QString& key);

  template <class T>
  static QVariantList collectStrEnumValues(const QSet<T>& exclude);
  template <class T>
  static QVariantList getAllEnumStringsSorted(const QSet<T>& exclude);

  QString combinedTypeToStrVal(CombinedVariableType value) const;
  QString auditActionsTypeToStrVal(EAuditActionType value) const;
  QString intercomRoleToStrVal(IntercomRole value) const;
  QString intercomCommutationTypeToStrVal(IntercomCommutationType value) const;
  QString deviceTypeToStrVal(DeviceType value) const;
  QString freeChannelSlotTypeToStrVal(EFreeChannelSlotType value) const;
  QString intercomOperationModeToStrVal(IntercomOperationMode value) const;
  QString intercomConnectionStateToStrVal(IntercomConnectionState value) const;

 signals:
  void languageChanged();

 private:
  void OnLanguageChanged() override;
  void BuildLists();

  std::map<CombinedVariableType, QString> m_combinedKeys;
  QVariantList m_combinedList;
  std::map<EAuditActionType, QString> m_auditKeys;
  QVariantList m_auditList;
  bool m_followsLanguage;
};

extern EnumTranslator ENUM_TRANSLATOR;

}  // namespace TolvaneCommon::Ui
