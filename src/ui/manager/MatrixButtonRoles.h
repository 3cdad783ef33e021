// The roles of the operator's button table that the data manager names when it tells of a
// button's connection or abonent: the table's own numbers, in its order from the first user role
// plus one (below it Qt's own roles would read them as display, size hint, check state ...).
#pragma once

#include <QList>

namespace TolVoder::Ui::MatrixButtonRoles {

inline constexpr int kFirst = 257;  // Qt::UserRole + 1

inline constexpr int DeviceConnectionState = kFirst + 1;
inline constexpr int SelfIcomAbonentEntryPtr = kFirst + 3;
inline constexpr int AbonentTitleOrId = kFirst + 5;
inline constexpr int AbonentAliasOrTitleOrId = kFirst + 6;
inline constexpr int AbonentTestMode = kFirst + 7;
inline constexpr int FreeSlotType = kFirst + 8;
inline constexpr int ChannelSlotOccupied = kFirst + 9;
inline constexpr int ChannelSlotIdx = kFirst + 10;
inline constexpr int ChannelSlotPrefix = kFirst + 11;
inline constexpr int MatrixGroupTitle = kFirst + 12;
inline constexpr int MatrixGroupColor = kFirst + 13;
inline constexpr int VuIndicator = kFirst + 15;
inline constexpr int MatrixConnectionId = kFirst + 16;
inline constexpr int MatrixConnectionType = kFirst + 17;
inline constexpr int MatrixConnectionRole = kFirst + 18;
inline constexpr int MatrixConnectionOperationMode = kFirst + 19;
inline constexpr int MatrixConnectionState = kFirst + 20;
inline constexpr int MatrixConnectionBlocked = kFirst + 21;
inline constexpr int MatrixConnectionHasReplicationMaster = kFirst + 22;

// Everything a button shows of the connection on its key.
inline const QList<int>& ConnectionRoles() {
  static const QList<int> roles{SelfIcomAbonentEntryPtr,
                                FreeSlotType,
                                ChannelSlotOccupied,
                                ChannelSlotIdx,
                                ChannelSlotPrefix,
                                MatrixConnectionId,
                                MatrixConnectionType,
                                MatrixConnectionRole,
                                MatrixConnectionOperationMode,
                                MatrixConnectionState,
                                MatrixConnectionBlocked,
                                MatrixConnectionHasReplicationMaster};
  return roles;
}

}  // namespace TolVoder::Ui::MatrixButtonRoles

// The control cells' group roles, which the data manager names in controlModelDataChanged.
namespace TolVoder::Ui::ControlCellRoles {

inline constexpr int MatrixGroupTitle = 261;  // Qt::UserRole + 5
inline constexpr int MatrixGroupColor = 262;

}  // namespace TolVoder::Ui::ControlCellRoles
