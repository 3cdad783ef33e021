// Sets and lists of roles the data manager and the models share, the role list of a range for
// the column pickers, and two constants built with them: the bound-matrix id of IFB marks and
// the map of metric validations. Built once at start-up, read-only afterwards.
#pragma once

#include <QList>
#include <QSet>
#include <QVariantList>
#include <string>

#include "core/metrics/Validation.h"
#include "ui/data/UiEnums.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

// The abonent roles the member rows of the connections tree show.
extern const QSet<Role> ABONENT_ROLES_FOR_ICOM_MODEL;
// The roles a slot row never answers and an abonent change never passes on to slot rows.
extern const QSet<Role> SLOT_IGNORED_ROLES;
// The device tree export's columns, in column order.
extern const QList<Role> DEVICE_ROLES_FOR_XLSX_EXPORT;
extern const QList<Role> ABONENT_ROLES_FOR_XLSX_EXPORT;
extern const QList<Role> ABONENT_SLOT_ROLES_FOR_XLSX_EXPORT;
extern const QList<Role> SLOT_ROLES_FOR_XLSX_EXPORT;

// One {"role", "name"} map per role strictly between the two; empty unless 256 < from < to < 376.
QVariantList GetRolesInRangeWithExcludedBorders(Role from, Role to);

// The bound-matrix id of the interruptible-foldback marks.
extern const std::wstring IFB_MATRIX_ID;

// Ok, Warning and Error both ways; anything else reads Ok.
extern const TolvaneCommon::Ui::Conv<metrics::Validation, MetricsValidationType> MetricsValidationTypeConv;

}  // namespace TolVoder::Ui
