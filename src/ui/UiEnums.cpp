/*
 * Translates item-model role numbers to QML names and back. Predefined roles go through two hash
 * tables, filled from the enumeration's meta-object on first use and only read afterwards; custom
 * roles are computed from their number and never stored. A new enumerator below FirstCustom
 * therefore gets a name by itself unless it is listed as unnamed.
 */
#include "ui/UiEnums.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaEnum>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace TolVoder::Ui {

namespace {
constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);
constexpr QLatin1StringView kCustom("custom");

// Both directions, built once from the enumerator names with the first letter in lower case.
struct RoleNames {
  QHash<int, QString> names;
  QHash<QString, int> roles;

  RoleNames() {
    static const Role kUnnamed[] = {Role::First,
                                    Role::FirstDevice,
                                    Role::DeviceKp4xxForcedScreensaver,
                                    Role::LastDevice,
                                    Role::IcomSelfMissiedCallIndicationEnabled,
                                    Role::IcomSelfIncomingCallIndicationEnabled,
                                    Role::IcomSelfActiveConnectionIndicationEnabled,
                                    Role::IcomSelfPartnerSignalDependentStateIndication,
                                    Role::LastPredefined};
    const QMetaEnum meta = QMetaEnum::fromType<Role>();
    for (int i = 0; i < meta.keyCount(); ++i) {
      const int role = meta.value(i);
      // Skipped enumerators get no entry in either table, so RoleToStr gives an empty text for
      // them and StrToRole gives -1 for their would-be names.
      if (role >= kFirstCustom || std::find(std::begin(kUnnamed), std::end(kUnnamed), Role(role)) != std::end(kUnnamed))
        continue;
      QString name = QString::fromLatin1(meta.key(i));
      name[0] = name[0].toLower();
      names.insert(role, name);
      roles.insert(name, role);
    }
    // Names that stored column settings may still carry.
    static const std::pair<const char*, Role> kOlder[] = {
        {"treeViewId", Role::TreeId},
        {"treeViewTitle", Role::TreeTitleOrId},
        {"treeViewType", Role::TreeType},
        {"treeViewVuIndicator", Role::VuIndicator},
        {"treeViewVuText", Role::VuText},
        {"treeViewAbonentTestMode", Role::Status},
        {"treeViewAbonentPflType", Role::PflType},
        {"treeViewSpecificIcon", Role::SpecificIcon},
        {"treeViewWorkError", Role::WorkError},
        {"treeViewWorkErrorDesc", Role::WorkErrorDesc},
        {"treeViewComment", Role::Comment},
        {"treeViewControlled", Role::Controlled},
        {"treeViewEnabled", Role::Enabled},
        {"matrixGroupName", Role::AbonentMatrixGroupName},
        {"icomConnectionMultiabonentType", Role::IcomConnectionSubtype}};
    // Entered in one direction only: "treeViewId" reads as TreeId, but TreeId is written back as
    // "treeId".
    for (const auto& [name, role] : kOlder) roles.insert(QString::fromLatin1(name), static_cast<int>(role));
  }
};

const RoleNames& Names() {
  // A local static is built on the first call, and the language makes that initialisation
  // thread-safe.
  static const RoleNames names;
  return names;
}
}  // namespace

QString RoleToStr(int role) {
  // FirstCustom is 1376, so role 1381 becomes "custom5".
  if (role >= kFirstCustom) return kCustom + QString::number(role - kFirstCustom);
  return Names().names.value(role);
}

int StrToRole(const QString& name) {
  // The bare word "custom" has no number and falls through to the table look-up.
  if (name.startsWith(kCustom) && name.size() > kCustom.size()) {
    const QStringView digits = QStringView(name).mid(kCustom.size());
    // Decimal digits only: no sign, blank or base prefix, and no number past the int range.
    const bool allDigits = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const int number = allDigits ? digits.toInt(&ok) : 0;
    // The bound is tested by subtraction, before the sum could overflow: the largest number
    // accepted is 2147482271, which gives the int maximum. "custom12" gives 1388; "custom007"
    // gives 1383, which is written back as "custom7".
    return ok && number <= std::numeric_limits<int>::max() - kFirstCustom ? kFirstCustom + number : -1;
  }
  return Names().roles.value(name, -1);
}

}  // namespace TolVoder::Ui
