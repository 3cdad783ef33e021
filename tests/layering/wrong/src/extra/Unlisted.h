// A library the architecture table does not name.
#pragma once
