/*
 * Converts remote elements, singly or in lists, between their fields, JSON and a compact text
 * form. In the text form each part is preceded by a three-digit count, and the flag and preroll
 * have a fixed width, so records can follow one another without a separator. SetFromString reports
 * how many bytes it used, and the list reader advances by that amount until the text ends or a
 * record does not parse. The command bytes travel as hex in both forms, with a "0x" prefix only in
 * JSON.
 */
#include "media/elements/RmtElem.h"

#include <cstdio>
#include <cstdlib>

#include "base/utfconv.h"
#include "media/AlignedMemoryBuffer.h"
#include "media/elements/MediaElemJson.h"

namespace media {

namespace {

// The largest count that fits the three digits of the text form.
constexpr std::size_t kMaxCounted = 999;

// The three-digit count at `at`: the decimal digits there, as sscanf("%03d") reads them (an
// optional sign, up to three characters); -1 when they do not read or are negative, or the text
// ends first.
long CountAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return -1;
  // Zero-filled and one longer than the copy, so the field stays terminated even when fewer than
  // three characters remain.
  char field[4] = {};
  text.copy(field, 3, at);
  int value = 0;
  // The width of 3 keeps the count from running into the part behind it. "012" gives 12, and "-05"
  // is refused as negative.
  if (std::sscanf(field, "%03d", &value) != 1 || value < 0) return -1;
  return value;
}

void AppendCount(std::string& out, std::size_t count) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(count));
  out += digits;
}

std::wstring Wide(std::string_view text) { return Utf8ToWideReplacing(text); }

}  // namespace

void RmtElem::Clear() {
  m_atStart = false;
  m_cmd.clear();
  m_dst.clear();
  m_preroll = 0;
  m_extStr.clear();
  m_name.clear();
  m_shName.clear();
}

// No bytes give an empty text even when the prefix is wanted, never a bare "0x".
std::wstring RmtElem::BytesToHex(const Bytes& bytes, bool prefix) const {
  if (bytes.empty()) return {};
  static constexpr wchar_t kHex[] = L"0123456789abcdef";
  std::wstring text = prefix ? L"0x" : L"";
  text.reserve(text.size() + 2 * bytes.size());
  for (std::uint8_t byte : bytes) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0xF]);
  }
  return text;
}

// Accepts the text with or without "0x", so it serves both the JSON and the text form. An odd last
// digit makes a byte of its own: "0x1f3" gives 1f and 03. A piece without a hex digit becomes a
// zero byte instead of ending the reading.
RmtElem::Bytes RmtElem::HexToBytes(const std::wstring& text) const {
  Bytes bytes;
  if (text.empty()) return bytes;
  const std::string digits = text::UTF16_UTF8(text);
  std::size_t at = digits.compare(0, 2, "0x") == 0 ? 2 : 0;
  bytes.reserve(digits.size() / 2);
  for (; at < digits.size(); at += 2) {
    const std::string piece = digits.substr(at, 2);
    const long value = std::strtol(piece.c_str(), nullptr, 16);
    bytes.push_back(static_cast<std::uint8_t>(static_cast<unsigned long>(value) & 0xFFu));
  }
  return bytes;
}

// The destination list is not part of the JSON form; only the text form carries it.
void RmtElem::GetToJson(JSON::Value& value) const {
  value = JSON::Value();
  value.SetTypeObject();
  value[L"AtStart"] = m_atStart ? 1u : 0u;
  value[L"Preroll"] = m_preroll;
  value[L"Cmd"] = BytesToHex(m_cmd, true);
  value[L"ExtStr"] = m_extStr;
  value[L"Name"] = m_name;
  value[L"ShName"] = m_shName;
}

bool RmtElem::SetFromJson(const JSON::Value& value) {
  // Members missing from the JSON must not keep older values, and the destinations, which JSON
  // does not hold, end up empty.
  Clear();
  m_atStart = json::U32(value, L"AtStart") != 0;
  m_preroll = json::U32(value, L"Preroll");
  m_cmd = HexToBytes(json::Text(value, L"Cmd"));
  m_extStr = json::Text(value, L"ExtStr");
  m_name = json::Text(value, L"Name");
  m_shName = json::Text(value, L"ShName");
  return true;
}

// Writes counted name, counted short name, counted command in hex, the start flag and eight
// preroll digits. Name "A", short name "B", command byte 1f, start flag set and preroll 5 give
// "001A001B0011f100000101". The destinations are packed into the name, as in "X{DST=a,b}", and
// count towards its length.
std::string RmtElem::GetToString() const {
  std::string name = text::UTF16_UTF8(m_name);
  if (!m_dst.empty()) {
    name += "{DST=";
    for (std::size_t i = 0; i < m_dst.size(); ++i) {
      if (i != 0) name += ',';
      name += text::UTF16_UTF8(m_dst[i]);
    }
    name += '}';
  }
  const std::string shortName = text::UTF16_UTF8(m_shName);
  // The lengths are those of the UTF-8 text, not of the wide characters, because the reader steps
  // by bytes. The command is counted in bytes, though it takes two digits for each.
  if (name.size() > kMaxCounted || shortName.size() > kMaxCounted || m_cmd.size() > kMaxCounted) {
    // A count of four digits would be read as three: the element is left out instead.
    DoLogging("Remote element left out of the text form: a part is longer than 999 bytes");
    return {};
  }
  std::string text;
  AppendCount(text, name.size());
  text += name;
  AppendCount(text, shortName.size());
  text += shortName;
  AppendCount(text, m_cmd.size());
  text += text::UTF16_UTF8(BytesToHex(m_cmd, false));
  text += m_atStart ? '1' : '0';
  // Highest bit first, eight digits for the low eight bits; 5 becomes 00000101.
  for (int bit = 7; bit >= 0; --bit) text += ((m_preroll >> bit) & 1u) != 0 ? '1' : '0';
  return text;
}

// Returns the bytes used by one record, or 0 when it does not parse. Fields read before a failure
// stay set and destinations are appended, so pass a fresh element and drop it on 0, as
// RmtListFromString does.
std::uint64_t RmtElem::SetFromString(std::string_view text) {
  if (text.empty()) return 0;
  const long nameLength = CountAt(text, 0);
  if (nameLength < 0) return 0;
  const auto l = static_cast<std::size_t>(nameLength);
  if (text.size() < 3 + l) return 0;
  std::string_view name = text.substr(3, l);
  // Only the stored name ends at a zero byte; the offsets below still use the full counted length.
  name = name.substr(0, name.find('\0'));
  const std::size_t brace = name.find('{');
  if (brace == std::string_view::npos) {
    m_name = Wide(name);
  } else {
    m_name = Wide(name.substr(0, brace));
    const std::size_t dst = name.find("DST=");
    const std::size_t close = name.find('}');
    // The closing brace must not come before the end of "DST=", or the length below would wrap
    // around. In "X{DST=a,b}" the marker is at 2 and the brace at 9, so the list is the 3
    // characters from 6, "a,b".
    if (dst != std::string_view::npos && close != std::string_view::npos && close >= dst + 4) {
      const std::string_view list = name.substr(dst + 4, close - dst - 4);
      std::size_t start = 0;
      while (true) {
        const std::size_t comma = list.find(',', start);
        m_dst.push_back(
            Wide(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        // The last piece is stored before the loop ends, so an empty list "{DST=}" yields one
        // empty destination.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
      }
    }
  }

  const long shortLength = CountAt(text, l + 3);
  if (shortLength < 0) return 0;
  const auto m = static_cast<std::size_t>(shortLength);
  if (text.size() < l + 6 + m) return 0;
  m_shName = Wide(text.substr(l + 6, m));

  const long commandBytes = CountAt(text, l + m + 6);
  if (commandBytes < 0) return 0;
  const auto k = static_cast<std::size_t>(commandBytes);
  // The 18 covers three counts of 3, the flag and 8 preroll digits. The example in GetToString has
  // l = 1, m = 1 and k = 1, so 1 + 1 + 2 + 18 = 22 bytes. Checking the whole record here keeps the
  // reads below within the text.
  const std::size_t end = l + m + 2 * k + 18;
  if (text.size() < end) return 0;
  m_cmd = HexToBytes(Wide(text.substr(l + m + 9, 2 * k)));
  m_atStart = text[l + m + 9 + 2 * k] == '1';

  // The preroll is written as eight binary digits; hexadecimal is taken only from digits that
  // are not all binary.
  const std::string_view preroll = text.substr(l + m + 10 + 2 * k, 8);
  // The binary reading has to be tried first, since binary digits are valid hex too: 00000101 must
  // give 5, not 257. A field such as 0000001f falls through to hex and gives 31.
  if (preroll.find_first_not_of("01") == std::string_view::npos) {
    std::uint32_t value = 0;
    for (char c : preroll) value = (value << 1) | (c == '1' ? 1u : 0u);
    m_preroll = value;
  } else {
    const std::string field(preroll);
    unsigned int value = 0;
    if (std::sscanf(field.c_str(), "%08x", &value) != 1) return 0;
    m_preroll = value;
  }
  return end;
}

RmtElemPtr CreateRmtElemObject(const JSON::Value& value) {
  auto element = std::make_shared<RmtElem>();
  element->SetFromJson(value);
  return element;
}

// Replaces the owner's "RMT" member. A single element is stored directly as an object, while an
// empty or longer list becomes an array.
void RmtListToJson(JSON::Value& owner, const RmtElemList& list) {
  JSON::Value& object = json::AsObject(owner);
  JSON::Value& rmt = object[L"RMT"];
  rmt = JSON::Value();
  rmt.SetTypeObject();
  JSON::Value& elem = rmt[L"ELEM"];
  if (list.size() == 1) {
    if (list[0]) {
      list[0]->GetToJson(elem);
    } else {
      // A lone null entry is written as an empty object.
      elem.SetTypeObject();
    }
    return;
  }
  elem.SetTypeArray();
  unsigned long index = 0;
  for (const RmtElemPtr& element : list) {
    // The index moves only for elements that are written, so null entries leave no gaps in the
    // array.
    if (element) element->GetToJson(elem[index++]);
  }
}

// Appends to the list without clearing it. True means that "RMT" and "ELEM" were found, even if no
// item was an object and nothing was added.
bool RmtListFromJson(const JSON::Value& owner, RmtElemList& list) {
  const JSON::Value* rmt = json::Find(owner, L"RMT");
  if (rmt == nullptr) return false;
  const JSON::Value* elem = json::Find(*rmt, L"ELEM");
  if (elem == nullptr) return false;
  ComplexJsonEnumerator(*elem, [&list](const JSON::Value& item) {
    if (item.Type() == JSON::Type_Object) list.push_back(CreateRmtElemObject(item));
  });
  return true;
}

void RmtListToString(const RmtElemList& list, std::string& text) {
  for (const RmtElemPtr& element : list) {
    // An element too long for the text form returns an empty text and so vanishes here without
    // disturbing its neighbours.
    if (element) text += element->GetToString();
  }
}

// Appends to the list and keeps the elements read before a record that fails. The loop cannot
// stall, because a parsed record uses at least 18 bytes.
void RmtListFromString(const std::string& text, RmtElemList& list) {
  std::size_t at = 0;
  while (at < text.size()) {
    auto element = std::make_shared<RmtElem>();
    const std::uint64_t used = element->SetFromString(std::string_view(text).substr(at));
    // Without a valid length there is no telling where the next record starts, so the rest of the
    // text is left unread.
    if (used == 0) break;
    list.push_back(std::move(element));
    at += static_cast<std::size_t>(used);
  }
}

}  // namespace media
