/*
 * Converts text between QString's UTF-16 and wide strings with one character per code point, and
 * gathers small queries about the user, machine, keyboard and GUI thread. The container
 * conversions loop over the two single-string functions, so those alone define the encoding. The
 * functions keep no state of their own; results come from the arguments, the environment or the
 * running application object.
 */
#include "uicommon/QtConv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHostInfo>
#include <QInputMethod>
#include <QSysInfo>
#include <QThread>

#include "uicommon/QueuedCalls.h"

namespace QtCommon {

std::wstring qToStdWString(const QString& text) {
  // Decoded straight into the result (as QString::toUcs4 does, without its list in between): a
  // surrogate pair gives one character, an unpaired half U+FFFD.
  std::wstring out;
  // The UTF-16 length is the upper bound, since a surrogate pair shrinks from two units to one
  // character; the final resize trims the rest. A letter followed by one pair takes 3 slots and
  // keeps 2.
  out.resize(static_cast<std::size_t>(text.size()));
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  const qsizetype size = text.size();
  std::size_t n = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = in[i];
    if (!QChar::isSurrogate(c)) {
      out[n++] = static_cast<wchar_t>(c);
    } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
      out[n++] = static_cast<wchar_t>(QChar::surrogateToUcs4(c, in[i + 1]));
      // Steps over the low half, which would otherwise be read again as an unpaired one.
      ++i;
    } else {
      out[n++] = static_cast<wchar_t>(QChar::ReplacementCharacter);
    }
  }
  out.resize(n);
  return out;
}

QString stdWToQString(const std::wstring& text) {
  // Both directions need a 32-bit wchar_t: the cast below reads the text as UTF-32, and
  // qToStdWString stores whole code points.
  static_assert(sizeof(wchar_t) == sizeof(char32_t));
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::vector<std::wstring> qStringListToStdVectorWString(const QStringList& list) {
  std::vector<std::wstring> out;
  out.reserve(static_cast<std::size_t>(list.size()));
  for (const QString& text : list) out.push_back(qToStdWString(text));
  return out;
}

QStringList stdWStringVectorToQStringList(const std::vector<std::wstring>& list) {
  QStringList out;
  for (const std::wstring& text : list) out.push_back(stdWToQString(text));
  return out;
}

std::vector<std::wstring> qSetQStringToStdVectorWString(const QSet<QString>& set) {
  std::vector<std::wstring> out;
  out.reserve(static_cast<std::size_t>(set.size()));
  for (const QString& text : set) out.push_back(qToStdWString(text));
  return out;
}

QSet<QString> stdWStringVectorToQSetQString(const std::vector<std::wstring>& list) {
  QSet<QString> out;
  out.reserve(static_cast<qsizetype>(list.size()));
  for (const std::wstring& text : list) out.insert(stdWToQString(text));
  return out;
}

QString removeLineBreaks(const QString& text) {
  const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
  QString out;
  out.reserve(text.size());
  // A break is only remembered here and written once the next ordinary character or the end is
  // reached. CR LF a CR LF LF b LF thus becomes "a b " with one trailing space.
  bool inBreak = false;
  for (const QChar c : text) {
    if (isBreak(c)) {
      inBreak = true;
      continue;
    }
    if (inBreak && !out.isEmpty()) out.append(u' ');
    inBreak = false;
    out.append(c);
  }
  if (inBreak && !out.isEmpty()) out.append(u' ');
  return out;
}

QString removeWhitespaces(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text)
    if (!c.isSpace()) out.append(c);
  return out;
}

QString localUserName() {
  QString user = QString::fromUtf8(qgetenv("USER"));
  if (user.isEmpty()) user = QString::fromUtf8(qgetenv("USERNAME"));
  return user;
}

QString makeWorkStationId(const QString& host, const QString& machine, const QString& user, const QString& path) {
  // The order and the separators are part of the hashed text, so changing either gives every
  // workstation a new identifier.
  const QString joined = host + u'_' + machine + u'_' + user + u'_' + path;
  return QString::fromLatin1(QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString getWorkStationId() {
  const QByteArray machine = QSysInfo::machineUniqueId();
  // Cuts the machine id at its first zero byte so that nothing behind it enters the digest.
  const qsizetype zero = machine.indexOf('\0');
  return makeWorkStationId(QHostInfo::localHostName(), QString::fromUtf8(zero < 0 ? machine : machine.left(zero)),
                           localUserName(), QCoreApplication::applicationFilePath());
}

QString currentKeyboardLanguage() {
  // The input method belongs to QGuiApplication, so a plain QCoreApplication gets an empty answer
  // too.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return {};
  QString name = QGuiApplication::inputMethod()->locale().name();
  // Drops the territory: "en_US" loses "_US" and leaves "en".
  name.remove(2, 3);
  return name;
}

bool doInQtMainThread(const std::function<void()>& fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  // Running at once on the GUI thread means fn has finished on return. From another thread, true
  // only says that it was queued, so fn must not refer to locals of the caller.
  if (QThread::currentThread() == app->thread()) {
    fn();
    return true;
  }
  if (QueuedCalls::PostToApplication(fn)) return true;
  QMetaObject::invokeMethod(app, fn, Qt::QueuedConnection);  // before the GUI has installed its queue
  return true;
}

}  // namespace QtCommon

// X11's headers define macros (Bool, Status, None) that clash with Qt's names: kept last.
#include <X11/XKBlib.h>

namespace QtCommon {

bool checkCapsLock() {
  // Each call opens its own connection, which must be closed on every path after this check.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  unsigned int state = 0;
  const bool read = XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success;
  XCloseDisplay(display);
  // Bit 0 is the caps-lock indicator; the mask counts only if the query succeeded.
  return read && (state & 1U) != 0;
}

}  // namespace QtCommon
