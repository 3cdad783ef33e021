// Qt conversions and small helpers shared by the interface: wide text to and from QString, the
// workstation identifier the login sends, the keyboard's state, and the hand-over of a closure to the GUI thread.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace QtCommon {

std::wstring qToStdWString(const QString& text);
QString stdWToQString(const std::wstring& text);
std::vector<std::wstring> qStringListToStdVectorWString(const QStringList& list);
QStringList stdWStringVectorToQStringList(const std::vector<std::wstring>& list);
// In the set's own order; callers rely on none.
std::vector<std::wstring> qSetQStringToStdVectorWString(const QSet<QString>& set);
// Equal texts collapse into one member.
QSet<QString> stdWStringVectorToQSetQString(const std::vector<std::wstring>& list);
// Line breaks (CR, LF) before the first other character go; every later run of them becomes one
// space. Nothing else changes.
QString removeLineBreaks(const QString& text);
// Every character QChar::isSpace calls white goes; nothing else changes.
QString removeWhitespaces(const QString& text);
// "USER", else "USERNAME", else empty.
QString localUserName();
// 32 lower-case hexadecimal digits: MD5 of host, machine id, user and application path.
QString getWorkStationId();
// The same digest of given parts, joined by "_" in that order (an empty part stays an empty field).
QString makeWorkStationId(const QString& host, const QString& machine, const QString& user, const QString& path);
// The keyboard's caps-lock indicator on the default X display; false without a display.
bool checkCapsLock();
// The input method's language as its two letters ("en", "ru"); empty without a GUI application.
QString currentKeyboardLanguage();
// Runs `fn` on the GUI thread: at once when called there, queued otherwise. False (dropped)
// without an application object.
bool doInQtMainThread(const std::function<void()>& fn);

}  // namespace QtCommon
