// UTF-8 <-> wide text: our conversions against glibc iconv (UTF-8 <-> WCHAR_T), same inputs,
// same result shape (a new std::wstring / std::string per call). Ends with one ratio line per
// case: our time over iconv's.
#include "KeepingReporter.h"
#include "base/utfconv.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// About 1 MB of mixed ASCII, Cyrillic and CJK text.
const std::string& MixedText() {
  // Built on the first call and kept, so the large cases all convert the same string and
  // ShortTexts() cuts its pieces from it.
  static const std::string text = [] {
    const std::string pieces[] = {
        "Intercom panel 42 connected to server A; ",
        "\xD0\x9F\xD1\x83\xD0\xBB\xD1\x8C\xD1\x82 \xD0\xB4\xD0\xB8\xD1\x81\xD0\xBF\xD0\xB5\xD1\x82"
        "\xD1\x87\xD0\xB5\xD1\x80\xD0\xB0 \xE2\x84\x96 7 \xD0\xBF\xD0\xBE\xD0\xB4\xD0\xBA\xD0\xBB"
        "\xD1\x8E\xD1\x87\xD1\x91\xD0\xBD. ",
        "\xE5\xAF\xB9\xE8\xAE\xB2\xE6\x9C\xBA\xE7\xB3\xBB\xE7\xBB\x9F\xE5\xB7\xB2\xE8\xBF\x9E\xE6"
        "\x8E\xA5\xE3\x80\x82 ",
        "group=\"Night shift\" abonent=1203 key=5\n",
    };
    std::string s;
    // Whole pieces are appended until the length reaches 1,048,576 bytes, so the text runs
    // slightly over that and never ends inside a multi-byte sequence.
    for (size_t i = 0; s.size() < (1u << 20); ++i) s += pieces[i % 4];
    return s;
  }();
  return text;
}

const std::vector<std::string>& ShortTexts() {
  static const std::vector<std::string> texts = [] {
    const std::string& mixed = MixedText();
    std::vector<std::string> v;
    // Cut at sequence starts so every piece is valid UTF-8; lengths 8..63 bytes.
    size_t pos = 0;
    for (int i = 0; i < 1000; ++i) {
      // The step of 7 modulo 56 cycles through eight base lengths: i = 0 gives 8, i = 1 gives 15,
      // i = 7 gives 57, and i = 8 is back at 8. The scan below adds at most two bytes, so 1,000
      // pieces take under 35,000 bytes and the index stays well inside the mixed text.
      size_t end = pos + 8 + (i * 7) % 56;
      while ((static_cast<unsigned char>(mixed[end]) & 0xC0) == 0x80) ++end;
      v.push_back(mixed.substr(pos, end - pos));
      pos = end;
    }
    return v;
  }();
  return texts;
}

// Owns one conversion descriptor, opened once per benchmark outside the timed loop, so the figures
// hold the cost of converting but not of iconv_open.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
    // iconv_open reports failure as -1, not null. Throwing here means the destructor does not run,
    // so iconv_close is never given that value.
    if (m_cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  }
  ~Iconv() { iconv_close(m_cd); }

  // `outUnits` counts elements of Out and must cover the longest possible result: iconv stops when
  // the output is full, and its return value is not looked at. Allocating and zero-filling the
  // string is part of each timed call.
  template <class Out, class In>
  Out Convert(const In& in, size_t outUnits) {
    Out out(outUnits, typename Out::value_type{});
    char* src = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
    size_t srcLeft = in.size() * sizeof(typename In::value_type);
    char* dst = reinterpret_cast<char*>(out.data());
    size_t dstLeft = out.size() * sizeof(typename Out::value_type);
    // The call with null buffers puts the descriptor back in its initial state, as it is reused
    // for every conversion.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
    // iconv counts the room left in bytes, the string in elements. A two-byte Cyrillic letter
    // widened with outUnits 2 has 8 bytes of room with a 4-byte wchar_t, leaves 4, and so shrinks
    // to one element.
    out.resize(out.size() - dstLeft / sizeof(typename Out::value_type));
    return out;
  }

 private:
  iconv_t m_cd;
};

// `utf8` serves only for the byte count; `convert` holds its own input, which may be the wide
// form.
template <class Convert>
void RunLarge(benchmark::State& state, const std::string& utf8, Convert convert) {
  for (auto _ : state) benchmark::DoNotOptimize(convert());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}

// One iteration converts the whole list, so `utf8Bytes` must be the total over all items and the
// time shown is for the list, not for one string.
template <class Item, class Convert>
void RunShort(benchmark::State& state, const std::vector<Item>& items, size_t utf8Bytes, Convert convert) {
  for (auto _ : state)
    for (const auto& item : items) benchmark::DoNotOptimize(convert(item));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8Bytes));
}

size_t TotalSize(const std::vector<std::string>& v) {
  size_t n = 0;
  for (const auto& s : v) n += s.size();
  return n;
}

std::vector<std::wstring> Widen(const std::vector<std::string>& v) {
  std::vector<std::wstring> w;
  for (const auto& s : v) w.push_back(text::UTF8_UTF16(s));
  return w;
}

// MB/s is counted in UTF-8 bytes in both directions.
void Utf8ToWide_Own_1MB(benchmark::State& state) {
  const auto& in = MixedText();
  RunLarge(state, in, [&] { return text::UTF8_UTF16(in); });
}

void Utf8ToWide_Iconv_1MB(benchmark::State& state) {
  const auto& in = MixedText();
  Iconv cv("WCHAR_T", "UTF-8");
  // Each character takes at least one byte of UTF-8 and becomes one wchar_t, so the byte count is
  // enough room.
  RunLarge(state, in, [&] { return cv.Convert<std::wstring>(in, in.size()); });
}

void WideToUtf8_Own_1MB(benchmark::State& state) {
  const auto& utf8 = MixedText();
  const std::wstring in = text::UTF8_UTF16(utf8);
  RunLarge(state, utf8, [&] { return text::UTF16_UTF8(in); });
}

void WideToUtf8_Iconv_1MB(benchmark::State& state) {
  const auto& utf8 = MixedText();
  const std::wstring in = text::UTF8_UTF16(utf8);
  Iconv cv("UTF-8", "WCHAR_T");
  // A character needs at most four bytes in UTF-8, hence four per wide element.
  RunLarge(state, utf8, [&] { return cv.Convert<std::string>(in, in.size() * 4); });
}

void Utf8ToWide_Own_Short(benchmark::State& state) {
  const auto& items = ShortTexts();
  RunShort(state, items, TotalSize(items), [](const std::string& s) { return text::UTF8_UTF16(s); });
}

void Utf8ToWide_Iconv_Short(benchmark::State& state) {
  const auto& items = ShortTexts();
  Iconv cv("WCHAR_T", "UTF-8");
  RunShort(state, items, TotalSize(items), [&](const std::string& s) { return cv.Convert<std::wstring>(s, s.size()); });
}

void WideToUtf8_Own_Short(benchmark::State& state) {
  // Widened before the timed loop; the byte total still comes from the UTF-8 originals.
  const auto items = Widen(ShortTexts());
  RunShort(state, items, TotalSize(ShortTexts()), [](const std::wstring& s) { return text::UTF16_UTF8(s); });
}

void WideToUtf8_Iconv_Short(benchmark::State& state) {
  const auto items = Widen(ShortTexts());
  Iconv cv("UTF-8", "WCHAR_T");
  RunShort(state, items, TotalSize(ShortTexts()),
           [&](const std::wstring& s) { return cv.Convert<std::string>(s, s.size() * 4); });
}

}  // namespace

int main(int argc, char** argv) {
  bench::Compare("utf8_to_wide_1mb", Utf8ToWide_Own_1MB, "iconv", Utf8ToWide_Iconv_1MB);
  bench::Compare("wide_to_utf8_1mb", WideToUtf8_Own_1MB, "iconv", WideToUtf8_Iconv_1MB);
  bench::Compare("utf8_to_wide_short", Utf8ToWide_Own_Short, "iconv", Utf8ToWide_Iconv_Short);
  bench::Compare("wide_to_utf8_short", WideToUtf8_Own_Short, "iconv", WideToUtf8_Iconv_Short);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    // These names must match the ones given to Compare above, since the paired results are looked
    // up by them.
    for (const char* name : {"utf8_to_wide_1mb", "wide_to_utf8_1mb", "utf8_to_wide_short", "wide_to_utf8_short"})
      PrintRatio(std::string("text.") + name + "_vs_iconv", r.Paired(name));
  });
}
