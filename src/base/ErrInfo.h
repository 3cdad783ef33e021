// ErrInfo: the status value native operations return instead of throwing. It records where it
// was made and, once something is recorded, shared error data; an unhandled error logs itself.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Makes an error info for the calling function: its bare name, full source path and line.
// Write `ErrInfo err = ERR_INFO();` at the top of an operation and return `err`.
#define ERR_INFO() ErrInfo(__func__, __FILE__, __LINE__)

enum ErrType : uint32_t {
  ErrTypeNone = 0,     // data made as an error, before its kind is set
  ErrTypeApi = 1,      // operating-system error code; the text of the code is printed too
  ErrTypeHRes = 2,     // 32-bit result value
  ErrTypeStr = 3,      // text only
  ErrTypeGeneric = 6,  // code of the caller's choosing
  ErrTypeLog = 7,      // notes only; not an error
};

struct ErrData;

// Copies share the data (no copy-on-write). The duty to log moves with copies: the newest copy
// or move target keeps the flags and every source turns silent, so an error is logged once, by
// its last holder. Nesting must form a tree; adding an error info to itself is not checked.
// Method and file must be texts that live as long as the program (see ERR_INFO).
class ErrInfo {
 public:
  ErrInfo(const char* method, const char* file, int line);
  ErrInfo(const ErrInfo& src);
  ErrInfo(ErrInfo&& src) noexcept;
  ErrInfo& operator=(const ErrInfo& src);
  ErrInfo& operator=(ErrInfo&& src) noexcept;
  virtual ~ErrInfo();

  // Setters: make this an error of the given type, replacing the text; nested entries stay.
  // 8-bit texts are UTF-8.
  ErrInfo& StrError(std::string_view text);
  ErrInfo& StrError(std::wstring&& text);
  ErrInfo& StrError(const wchar_t* text);
  ErrInfo& StrError(std::wstring_view text);
  ErrInfo& ApiError(unsigned code, const char* text);
  ErrInfo& ApiError(unsigned code, const wchar_t* text);
  ErrInfo& ApiError(unsigned code, std::string&& text);
  ErrInfo& ApiError(unsigned code, std::wstring&& text);
  // The code is the calling thread's errno at the time of the call.
  ErrInfo& ApiLastError(const char* text);
  ErrInfo& ApiLastError(const wchar_t* text);
  ErrInfo& ApiLastError(std::string&& text);
  ErrInfo& ApiLastError(std::wstring&& text);
  ErrInfo& HResError(unsigned code, const char* text);
  ErrInfo& HResError(unsigned code, const wchar_t* text);
  ErrInfo& HResError(unsigned code, std::string&& text);
  ErrInfo& HResError(unsigned code, std::wstring&& text);
  ErrInfo& GenericError(unsigned code, const char* text);
  ErrInfo& GenericError(unsigned code, const wchar_t* text);
  ErrInfo& GenericError(unsigned code, std::string&& text);
  ErrInfo& GenericError(unsigned code, std::wstring&& text);

  // A failure without a text of its own; a coded error keeps its type.
  ErrInfo& Fail();
  // Back to OK: drops this holder's share of the data (notes and nested entries included).
  ErrInfo& ClearError();
  // Adds a note on a new line without making this an error.
  ErrInfo& AddLog(std::wstring&& text);
  // Adds a line to the error text and makes this an error (null counts as empty).
  ErrInfo& AddError(std::wstring&& text);
  ErrInfo& AddError(const wchar_t* text);
  // Nests `other` (which turns silent; this error info now logs it as part of its own text).
  // An erroneous entry makes this an error; an OK entry with a location becomes an "Ok:" line.
  ErrInfo& operator+=(const ErrInfo& other);

  ErrInfo& SilentIfOk(bool on);
  const ErrInfo& SilentIfOk(bool on) const;
  ErrInfo& Silent();
  const ErrInfo& Silent() const;
  ErrInfo& NoLogWnd() { return *this; }

  // True when there is no error (no data, or notes only).
  bool IsOk() const;
  explicit operator bool() const { return IsOk(); }
  bool IsOkAndEmpty() const;
  bool IsMultiline() const;
  bool IsSilent() const { return m_silent; }
  bool IsSilentIfOk() const { return m_silentIfOk; }
  uint32_t GetErrorCode() const;
  uint32_t GetErrorType() const;
  const std::wstring& GetErrorStr() const;
  // Own text, then the text of each direct nested entry; returns their number (0 without data).
  size_t GetErrorsStrList(std::vector<std::wstring>& out) const;

  // The short form leaves out the location. Nested entries follow on their own lines,
  // prefixed with their depth and ">".
  void FormatErrorText(std::wostream& out, bool shortForm, int depth) const;
  std::wstring FormatErrorText(bool shortForm) const;
  std::wstring GetErrorText() const { return FormatErrorText(false); }
  std::wstring GetErrorTextShort() const { return FormatErrorText(true); }
  void GetErrorText(std::wostream& out) const { FormatErrorText(out, false, 0); }
  // "Method=<method> File=<last path component>:<line> "
  void FormatMethodFileLine(std::wostream& out) const;

  static const std::wstring _EmptyString;

 protected:
  // The data, made when absent: as notes, or with asError as an error (notes turn into one).
  ErrData& Data(bool asError);
  const std::shared_ptr<ErrData>& DataPtr(bool asError);

 private:
  ErrInfo& SetError(uint32_t type, uint32_t code, std::wstring&& text);
  void AppendLine(std::wstring&& text);
  void Format(std::wostream& out, bool shortForm, int depth, const std::wstring* lineEnd) const;

  std::shared_ptr<ErrData> m_data;
  const char* m_method;
  const char* m_file;
  int m_line;
  mutable bool m_silentIfOk = true;
  mutable bool m_silent = false;
};

// The error data shared by the copies of one error info.
struct ErrData {
  uint32_t code = 0;
  uint32_t type = ErrTypeNone;
  std::wstring text;            // error text, or the accumulated notes
  std::vector<ErrInfo> nested;  // silent copies, in the order of adding
};

// Carries an error text (UTF-8) across the few places that throw.
class ErrException : public std::exception {
 public:
  explicit ErrException(const std::string& text);
  explicit ErrException(const std::wstring& text);
  // The full text of `err`, location and nested lines included; `err` is left as it is.
  explicit ErrException(const ErrInfo& err);

  const char* what() const noexcept override;

 private:
  std::string m_text;
};
