/*
 * Copies matrix records between their REST form and Qt strings for the interface. Each constructor
 * reads a REST object and CopyTo writes the fields back. A group is only read here, its packed
 * colour becoming text. The two flag functions edit a bound-matrices store directly, so that an
 * entry exists only while one of its flags is set.
 */
#include "ui/data/UiMatrixRecords.h"

#include <cwchar>

#include "rest/Group.h"
#include "rest/Layout.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;

MatrixGroup::MatrixGroup(const RestApi::Group& group)
    : id(stdWToQString(group.Id)), name(stdWToQString(group.Name)), color(ColorToHex(group.Color)) {}

QString MatrixGroup::ColorToHex(int value) {
  // Unsigned first, so a negative value prints as its bit pattern and not with a minus: -1 gives
  // "#ffffffff", while 255 gives "ff" and is padded to "#0000ff".
  QString digits = QString::number(static_cast<std::uint32_t>(value), 16);
  if (digits.size() < 6) digits = QString(6 - digits.size(), QLatin1Char('0')) + digits;
  return QLatin1Char('#') + digits;
}

int MatrixGroup::ColorFromHex(const QString& text) {
  QString prefixed = text;
  // The "0x" makes base 0 read hex: "#0000ff" becomes "0x0000ff", 255. Text without "#" follows
  // the other C prefixes, so "10" is ten.
  prefixed.replace(QLatin1Char('#'), QStringLiteral("0x"));
  const std::wstring wide = qToStdWString(prefixed);
  const long value = std::wcstol(wide.c_str(), nullptr, 0);
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<unsigned long>(value)));
}

MatrixLayoutInfo::MatrixLayoutInfo(const RestApi::LayoutInfo& info)
    : id(stdWToQString(info.Id)), title(stdWToQString(info.Title)) {}

void MatrixLayoutInfo::CopyTo(RestApi::LayoutInfo& info) const {
  info.Id = qToStdWString(id);
  info.Title = qToStdWString(title);
}

MatrixLayoutButton::MatrixLayoutButton(const RestApi::LayoutButton& button) {
  // Without a slot only the abonent is taken; the slot keeps its Permanent default.
  if (!button.Slot) {
    abonentId = stdWToQString(button.AbonentId);
    return;
  }
  const auto& slots_ = button.Slot->Slots();
  const auto type = button.Slot->FreeChannelSlotType();
  if (slots_.empty() && type) {
    slot = EFreeChannelSlotTypeConv.Forward(*type);
    abonentId = stdWToQString(button.AbonentId);
  } else if (slots_.size() == 1) {
    slot = slots_.front();
    abonentId = stdWToQString(button.AbonentId);
  }
}

void MatrixLayoutButton::Clear() {
  abonentId.clear();
  slot = EFreeChannelSlotType::Permanent;
}

void MatrixLayoutButton::CopyTo(RestApi::LayoutButton& button) const {
  button.AbonentId = qToStdWString(abonentId);
  // The alternative the variant holds decides which kind of IntercomSlot is built.
  if (const auto* number = std::get_if<std::uint32_t>(&slot)) button.Slot = TolvaneCommon::IntercomSlot(*number);
  else
    button.Slot = TolvaneCommon::IntercomSlot(EFreeChannelSlotTypeConv.Backward(std::get<EFreeChannelSlotType>(slot)));
}

bool GetMatrixFlag(const TolvaneCommon::BoundMatrices& matrices, const std::wstring& matrixId, bool source) {
  const auto info = matrices.GetMatrixInfo(matrixId);
  return info && (source ? info->IsSource : info->IsDestination);
}

bool SetMatrixFlag(TolvaneCommon::BoundMatrices& matrices, const std::wstring& matrixId, bool source, bool value) {
  const auto held = matrices.GetMatrixInfo(matrixId);
  // Clearing a flag of an absent entry must not create one.
  if (!held && !value) return false;
  TolvaneCommon::BoundMatrixInfo info = held.value_or(TolvaneCommon::BoundMatrixInfo{});
  bool& flag = source ? info.IsSource : info.IsDestination;
  if (flag == value) return false;
  flag = value;
  if (info.IsSource || info.IsDestination) matrices.SetMatrixInfo(matrixId, info);
  else matrices.RemoveMatrix(matrixId);
  return true;
}

}  // namespace TolVoder::Ui
