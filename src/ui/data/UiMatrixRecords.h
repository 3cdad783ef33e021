// The interface-side records of the operator's matrix: a named, coloured group of abonents, one
// layout and one button of a layout; and the source and destination flags of an owner's bound
// matrices. Plain copyable values.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <variant>

#include "rest/BoundMatrices.h"
#include "uicommon/UiEnums.h"

namespace RestApi {
class Group;
class LayoutInfo;
class LayoutButton;
}  // namespace RestApi

namespace TolVoder::Ui {

struct MatrixGroup {
  MatrixGroup() = default;
  explicit MatrixGroup(const RestApi::Group& group);
  bool IsEmpty() const { return id.isEmpty() && name.isEmpty(); }
  bool operator==(const MatrixGroup&) const = default;

  // "#" and the lower-case hex digits of the 32-bit pattern, at least six of them.
  static QString ColorToHex(int value);
  // Read as the C library reads a number of base 0 once every "#" is "0x"; 0 without a number.
  // Stored layouts rely on exactly this reading.
  static int ColorFromHex(const QString& text);

  QString id;
  QString name;
  QString color;
};

struct MatrixLayoutInfo {
  MatrixLayoutInfo() = default;
  explicit MatrixLayoutInfo(const RestApi::LayoutInfo& info);
  MatrixLayoutInfo(const QString& id_, const QString& title_) : id(id_), title(title_) {}
  void CopyTo(RestApi::LayoutInfo& info) const;
  bool operator==(const MatrixLayoutInfo&) const = default;

  QString id;
  QString title;
};

// A button: the abonent it shows and its slot, a free channel slot type or one key slot.
struct MatrixLayoutButton {
  using Slot = std::variant<TolvaneCommon::Ui::EFreeChannelSlotType, std::uint32_t>;

  MatrixLayoutButton() = default;
  // A slot that is neither one key slot nor a free channel slot leaves the button empty.
  explicit MatrixLayoutButton(const RestApi::LayoutButton& button);
  // No abonent, a Permanent free channel slot.
  void Clear();
  void CopyTo(RestApi::LayoutButton& button) const;
  bool operator==(const MatrixLayoutButton&) const = default;

  QString abonentId;
  Slot slot = TolvaneCommon::Ui::EFreeChannelSlotType::Permanent;
};

// The source (`source` true) or destination flag of the matrix's entry; false without one.
bool GetMatrixFlag(const TolvaneCommon::BoundMatrices& matrices, const std::wstring& matrixId, bool source);
// True when the matrices changed; an entry with neither flag left goes.
bool SetMatrixFlag(TolvaneCommon::BoundMatrices& matrices, const std::wstring& matrixId, bool source, bool value);

}  // namespace TolVoder::Ui
