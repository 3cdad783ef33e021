// Qt conversions and small helpers shared by the interface: wide text to and from QString, the
// workstation identifier the login sends, and the hand-over of a closure to the GUI thread.
#pragma once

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
// "USER", else "USERNAME", else empty.
QString localUserName();
// 32 lower-case hexadecimal digits: MD5 of host, machine id, user and application path.
QString getWorkStationId();
// The keyboard's caps-lock indicator on the default X display; false without a display.
bool checkCapsLock();
// Runs `fn` on the GUI thread: at once when called there, queued otherwise. False (dropped)
// without an application object.
bool doInQtMainThread(const std::function<void()>& fn);

}  // namespace QtCommon
