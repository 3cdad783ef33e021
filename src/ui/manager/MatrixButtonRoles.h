// The roles of the operator's button table that the data manager names when it tells of a
// button's connection: the table's own numbers, in its order from 0.
#pragma once

#include <QList>

namespace TolVoder::Ui::MatrixButtonRoles {

inline constexpr int SelfIcomAbonentEntryPtr = 3;
inline constexpr int FreeSlotType = 8;
inline constexpr int ChannelSlotOccupied = 9;
inline constexpr int ChannelSlotIdx = 10;
inline constexpr int ChannelSlotPrefix = 11;
inline constexpr int MatrixConnectionId = 16;
inline constexpr int MatrixConnectionType = 17;
inline constexpr int MatrixConnectionRole = 18;
inline constexpr int MatrixConnectionOperationMode = 19;
inline constexpr int MatrixConnectionState = 20;
inline constexpr int MatrixConnectionBlocked = 21;
inline constexpr int MatrixConnectionHasReplicationMaster = 22;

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
