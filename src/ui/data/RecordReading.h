// How the records read the optional fields of REST records: an absent text is a null text, an
// absent list an empty one, an absent enumeration the map's default. Internal to the records.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "uicommon/QtConv.h"

namespace TolVoder::Ui::detail {

inline QString Text(const std::optional<std::wstring>& text) {
  return text ? QtCommon::stdWToQString(*text) : QString();
}

inline QStringList TextList(const std::optional<std::vector<std::wstring>>& list) {
  return list ? QtCommon::stdWStringVectorToQStringList(*list) : QStringList();
}

template <class ConvT, class Core>
auto ForwardOrDefault(const ConvT& conv, const std::optional<Core>& value) {
  return value ? conv.Forward(*value) : conv.ForwardDefault();
}

}  // namespace TolVoder::Ui::detail
