// The stored profiles as the GUI controller keeps them for the cell and panel models, whose
// interfaces live with those models.
#pragma once

#include "ui/operator/ProfileListStorage.h"
#include "ui/settings/ServerConnectionsStorage.h"
