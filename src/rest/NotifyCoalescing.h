// A flood of changes to one record is worth only its last state: the earlier ones of a poll's
// answer are dropped before anyone hears of them, so the models' work follows the records that
// changed, not the number of notifications.
#pragma once

#include <memory>
#include <vector>

#include "rest/Notify.h"

namespace RestApi {

// Drops a device change (without abonents added or removed), device state, abonent or intercom
// connection change when a later one of the same kind names the same record and carries every
// member the earlier one carried, with no other kind of notification between them. The order
// of what stays is kept. A device state with an error text is never dropped (its error is
// reported when it arrives). Returns how many were dropped.
std::size_t CoalesceNotifications(std::vector<std::unique_ptr<Notify>>& list);

}  // namespace RestApi
