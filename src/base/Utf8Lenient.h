// UTF-8 to wide text that never gives up on bad input: each invalid or cut-off sequence becomes
// U+FFFD and decoding goes on, for names from peers that must still show.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::wstring UTF8_UTF16_Replacing(std::string_view src);

}  // namespace text
