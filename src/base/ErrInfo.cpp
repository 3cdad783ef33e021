// Error info: recording, nesting, formatting and the log-once duty of copies.
#include "base/ErrInfo.h"

#include <sstream>
#include <utility>

#include "base/ErrLogTarget.h"
#include "base/syserr.h"
#include "base/utfconv.h"

const std::wstring ErrInfo::_EmptyString;

namespace {

std::wstring Widen(const char* text) { return text::UTF8_UTF16(text); }
std::wstring Widen(const wchar_t* text) { return std::wstring(text); }
std::wstring Widen(std::string&& text) { return text::UTF8_UTF16(text); }

unsigned LastCode() { return static_cast<unsigned>(os::GetLastSysErrCode()); }

std::wstring LineEndOf(const std::shared_ptr<cmn::IErrLogTarget>& target) {
  return target ? target->LineEnd() : std::wstring(L"\r\n");
}

const char* LastPathComponent(const char* path) {
  const char* last = path;
  for (const char* p = path; *p != '\0'; ++p)
    if (*p == '/' || *p == '\\') last = p + 1;
  return last;
}

bool StartsWith(const std::wstring& text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && std::wstring_view(text).substr(0, prefix.size()) == prefix;
}

// Joins the pieces of one line with single blanks.
class LineWriter {
 public:
  explicit LineWriter(std::wostream& out) : m_out(out) {}
  template <class T>
  void Piece(const T& piece) {
    if (!m_first) m_out << L' ';
    m_out << piece;
    m_first = false;
  }

 private:
  std::wostream& m_out;
  bool m_first = true;
};

// A text that already starts with the label's word is written alone; otherwise the label first.
void LabelledText(LineWriter& line, const wchar_t* label, std::wstring_view word, const std::wstring& text) {
  if (StartsWith(text, word)) {
    line.Piece(text);
    return;
  }
  line.Piece(label);
  if (!text.empty()) line.Piece(text);
}

std::wstring CodePiece(uint32_t type, uint32_t code) {
  std::wostringstream piece;
  piece << L"ErrType: " << type << L" ErrCode: " << code << L'/' << std::hex << std::uppercase << code << L'h';
  if (type == ErrTypeApi) piece << L" (" << os::SystemErrCodeTextW(static_cast<int>(code)) << L')';
  return piece.str();
}

}  // namespace

ErrInfo::ErrInfo(const char* method, const char* file, int line) : m_method(method), m_file(file), m_line(line) {}

ErrInfo::ErrInfo(const ErrInfo& src)
    : m_data(src.m_data),
      m_method(src.m_method),
      m_file(src.m_file),
      m_line(src.m_line),
      m_silentIfOk(src.m_silentIfOk),
      m_silent(src.m_silent) {
  src.m_silent = true;
}

ErrInfo::ErrInfo(ErrInfo&& src) noexcept : ErrInfo(static_cast<const ErrInfo&>(src)) { src.m_data.reset(); }

// Both assignments read the source completely before the old data goes: the source may live
// inside it (a nested entry assigned to its parent).
ErrInfo& ErrInfo::operator=(const ErrInfo& src) {
  if (this != &src) {
    ErrInfo copy(src);
    *this = std::move(copy);
  }
  return *this;
}

ErrInfo& ErrInfo::operator=(ErrInfo&& src) noexcept {
  if (this != &src) {
    std::shared_ptr<ErrData> data = std::move(src.m_data);
    m_method = src.m_method;
    m_file = src.m_file;
    m_line = src.m_line;
    m_silentIfOk = src.m_silentIfOk;
    m_silent = src.m_silent;
    src.m_silent = true;
    m_data = std::move(data);
  }
  return *this;
}

ErrInfo::~ErrInfo() {
  if (m_silent || (m_silentIfOk && IsOk())) return;
  const auto target = cmn::GetErrLogTarget();
  if (!target) return;
  try {
    target->LogRecord(FormatErrorText(false));
  } catch (...) {
    // Out of memory while formatting: the record is lost, the process goes on.
  }
}

ErrData& ErrInfo::Data(bool asError) { return *DataPtr(asError); }

const std::shared_ptr<ErrData>& ErrInfo::DataPtr(bool asError) {
  if (!m_data) {
    m_data = std::make_shared<ErrData>();
    m_data->type = asError ? ErrTypeNone : ErrTypeLog;
  } else if (asError && m_data->type == ErrTypeLog) {
    m_data->type = ErrTypeNone;
  }
  return m_data;
}

ErrInfo& ErrInfo::SetError(uint32_t type, uint32_t code, std::wstring&& text) {
  ErrData& data = Data(true);
  data.type = type;
  data.code = code;
  data.text = std::move(text);
  return *this;
}

ErrInfo& ErrInfo::StrError(std::string_view text) { return StrError(text::UTF8_UTF16(text)); }
ErrInfo& ErrInfo::StrError(const wchar_t* text) { return StrError(std::wstring(text)); }
ErrInfo& ErrInfo::StrError(std::wstring_view text) { return StrError(std::wstring(text)); }
ErrInfo& ErrInfo::StrError(std::wstring&& text) {
  const uint32_t code = m_data ? m_data->code : 0;
  return SetError(ErrTypeStr, code, std::move(text));
}

ErrInfo& ErrInfo::ApiError(unsigned code, const char* text) { return SetError(ErrTypeApi, code, Widen(text)); }
ErrInfo& ErrInfo::ApiError(unsigned code, const wchar_t* text) { return SetError(ErrTypeApi, code, Widen(text)); }
ErrInfo& ErrInfo::ApiError(unsigned code, std::string&& text) {
  return SetError(ErrTypeApi, code, Widen(std::move(text)));
}
ErrInfo& ErrInfo::ApiError(unsigned code, std::wstring&& text) { return SetError(ErrTypeApi, code, std::move(text)); }

// errno is read before the call, ahead of any conversion that may allocate and touch it.
ErrInfo& ErrInfo::ApiLastError(const char* text) { return ApiError(LastCode(), text); }
ErrInfo& ErrInfo::ApiLastError(const wchar_t* text) { return ApiError(LastCode(), text); }
ErrInfo& ErrInfo::ApiLastError(std::string&& text) { return ApiError(LastCode(), std::move(text)); }
ErrInfo& ErrInfo::ApiLastError(std::wstring&& text) { return ApiError(LastCode(), std::move(text)); }

ErrInfo& ErrInfo::HResError(unsigned code, const char* text) { return SetError(ErrTypeHRes, code, Widen(text)); }
ErrInfo& ErrInfo::HResError(unsigned code, const wchar_t* text) { return SetError(ErrTypeHRes, code, Widen(text)); }
ErrInfo& ErrInfo::HResError(unsigned code, std::string&& text) {
  return SetError(ErrTypeHRes, code, Widen(std::move(text)));
}
ErrInfo& ErrInfo::HResError(unsigned code, std::wstring&& text) { return SetError(ErrTypeHRes, code, std::move(text)); }

ErrInfo& ErrInfo::GenericError(unsigned code, const char* text) { return SetError(ErrTypeGeneric, code, Widen(text)); }
ErrInfo& ErrInfo::GenericError(unsigned code, const wchar_t* text) {
  return SetError(ErrTypeGeneric, code, Widen(text));
}
ErrInfo& ErrInfo::GenericError(unsigned code, std::string&& text) {
  return SetError(ErrTypeGeneric, code, Widen(std::move(text)));
}
ErrInfo& ErrInfo::GenericError(unsigned code, std::wstring&& text) {
  return SetError(ErrTypeGeneric, code, std::move(text));
}

ErrInfo& ErrInfo::Fail() {
  ErrData& data = Data(true);
  if (data.type == ErrTypeNone) data.type = ErrTypeStr;
  return *this;
}

ErrInfo& ErrInfo::ClearError() {
  m_data.reset();
  return *this;
}

void ErrInfo::AppendLine(std::wstring&& text) {
  std::wstring& own = m_data->text;
  if (own.empty()) {
    own = std::move(text);
    return;
  }
  own += LineEndOf(cmn::GetErrLogTarget());
  own += text;
}

ErrInfo& ErrInfo::AddLog(std::wstring&& text) {
  Data(false);
  AppendLine(std::move(text));
  return *this;
}

ErrInfo& ErrInfo::AddError(std::wstring&& text) {
  Fail();
  AppendLine(std::move(text));
  return *this;
}

ErrInfo& ErrInfo::AddError(const wchar_t* text) { return AddError(text ? std::wstring(text) : std::wstring()); }

ErrInfo& ErrInfo::operator+=(const ErrInfo& other) {
  other.m_silent = true;
  if (other.m_data) {
    if (other.m_data->type != ErrTypeLog) Fail();
    else Data(false);
  } else if (other.m_method != nullptr) {
    Data(false);
  } else {
    return *this;
  }
  m_data->nested.push_back(other);
  return *this;
}

ErrInfo& ErrInfo::SilentIfOk(bool on) {
  m_silentIfOk = on;
  return *this;
}

const ErrInfo& ErrInfo::SilentIfOk(bool on) const {
  m_silentIfOk = on;
  return *this;
}

ErrInfo& ErrInfo::Silent() {
  m_silent = true;
  return *this;
}

const ErrInfo& ErrInfo::Silent() const {
  m_silent = true;
  return *this;
}

bool ErrInfo::IsOk() const { return !m_data || m_data->type == ErrTypeLog; }

bool ErrInfo::IsOkAndEmpty() const { return !m_data && m_method == nullptr; }

bool ErrInfo::IsMultiline() const {
  return m_data && (!m_data->nested.empty() || m_data->text.find_first_of(L"\r\n") != std::wstring::npos);
}

uint32_t ErrInfo::GetErrorCode() const { return m_data ? m_data->code : 0; }
uint32_t ErrInfo::GetErrorType() const { return m_data ? m_data->type : 0; }
const std::wstring& ErrInfo::GetErrorStr() const { return m_data ? m_data->text : _EmptyString; }

size_t ErrInfo::GetErrorsStrList(std::vector<std::wstring>& out) const {
  out.clear();
  if (!m_data) return 0;
  out.push_back(m_data->text);
  for (const ErrInfo& entry : m_data->nested) out.push_back(entry.GetErrorStr());
  return out.size();
}

void ErrInfo::FormatErrorText(std::wostream& out, bool shortForm, int depth) const {
  const auto target = cmn::GetErrLogTarget();
  if (target) {
    const std::wstring lineEnd = target->LineEnd();
    Format(out, shortForm, depth, &lineEnd);
  } else {
    Format(out, shortForm, depth, nullptr);
  }
}

std::wstring ErrInfo::FormatErrorText(bool shortForm) const {
  std::wostringstream out;
  FormatErrorText(out, shortForm, 0);
  return out.str();
}

void ErrInfo::Format(std::wostream& out, bool shortForm, int depth, const std::wstring* lineEnd) const {
  const bool hasNested = m_data && !m_data->nested.empty();
  if (depth > 0 || hasNested) out << std::dec << depth << L'>';

  LineWriter line(out);
  if (!m_data) {
    line.Piece(L"Ok:");
  } else if (m_data->type == ErrTypeLog) {
    LabelledText(line, L"Ok:", L"Ok", m_data->text);
  } else {
    if (m_data->type != ErrTypeStr) {
      out << std::dec;
      line.Piece(CodePiece(m_data->type, m_data->code));
    }
    LabelledText(line, L"Error:", L"Error", m_data->text);
  }
  if (!shortForm) {
    out << L' ';
    FormatMethodFileLine(out);
  }

  if (!hasNested) return;
  for (const ErrInfo& entry : m_data->nested) {
    if (lineEnd != nullptr) out << *lineEnd;
    else out << L'\n' << std::flush;
    entry.Format(out, shortForm, depth + 1, lineEnd);
  }
}

void ErrInfo::FormatMethodFileLine(std::wostream& out) const {
  if (m_method != nullptr) out << L"Method=" << Widen(m_method);
  if (m_file != nullptr) out << L" File=" << Widen(LastPathComponent(m_file)) << L':' << std::dec << m_line << L' ';
}

ErrException::ErrException(const std::string& text) : m_text(text) {}
ErrException::ErrException(const std::wstring& text) : m_text(text::UTF16_UTF8(text)) {}
ErrException::ErrException(const ErrInfo& err) : m_text(text::UTF16_UTF8(err.GetErrorText())) {}

const char* ErrException::what() const noexcept { return m_text.c_str(); }
