// Of its own library.
#pragma once
