// Crossings between Qt and native text, the two text clean-ups, the workstation identifier, the
// caps-lock query and the hand-over to the GUI thread.
#include <QCryptographicHash>
#include <QHostInfo>
#include <QSysInfo>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "UiCommonTestSupport.h"
#include "uicommon/QtConv.h"

using namespace QtCommon;

TEST(QtConv, WideTextBothWays) {
  EXPECT_TRUE(qToStdWString(QString()).empty());
  // A character beyond the Basic Multilingual Plane: two UTF-16 units, one wide character.
  const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80z");
  ASSERT_EQ(emoji.size(), 4);
  const std::wstring wide = qToStdWString(emoji);
  EXPECT_EQ(wide, (std::wstring{L'a', static_cast<wchar_t>(0x1F600), L'z'}));
  EXPECT_EQ(stdWToQString(wide), emoji);
  // Unpaired halves read as the replacement character.
  const QString halves = QString(QChar(0xD800)) + u'x' + QChar(0xDC00);
  EXPECT_EQ(qToStdWString(halves), (std::wstring{static_cast<wchar_t>(0xFFFD), L'x', static_cast<wchar_t>(0xFFFD)}));
  // An embedded zero keeps everything after it.
  const std::wstring zero{L'a', L'\0', L'b'};
  EXPECT_EQ(stdWToQString(zero).size(), 3);
  EXPECT_EQ(qToStdWString(stdWToQString(zero)), zero);
}

TEST(QtConv, EveryPlaneRoundTrips) {
  std::wstring all;
  for (char32_t c = 1; c <= 0x10FFFF; c += (c < 0x3000 ? 1 : 97))
    if (c < 0xD800 || c > 0xDFFF) all.push_back(static_cast<wchar_t>(c));
  all.push_back(static_cast<wchar_t>(0x10FFFF));
  EXPECT_EQ(qToStdWString(stdWToQString(all)), all);
}

TEST(QtConv, ListsAndSets) {
  const QStringList list{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")};
  const std::vector<std::wstring> wide = qStringListToStdVectorWString(list);
  EXPECT_EQ(wide, (std::vector<std::wstring>{L"b", L"a", L"b"}));
  EXPECT_EQ(stdWStringVectorToQStringList(wide), list);
  const QSet<QString> set = stdWStringVectorToQSetQString(wide);
  EXPECT_EQ(set, (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
  std::vector<std::wstring> back = qSetQStringToStdVectorWString(set);
  std::sort(back.begin(), back.end());
  EXPECT_EQ(back, (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(QtConv, LineBreaksBecomeOneSpaceAfterTheFirstCharacter) {
  struct Row {
    QString in;
    QString out;
  };
  const Row rows[] = {
      {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
      {QStringLiteral("\n\na"), QStringLiteral("a")},
      {QStringLiteral("a\n"), QStringLiteral("a ")},
      {QStringLiteral("a \n b"), QStringLiteral("a   b")},
      {QStringLiteral("\r\n"), QString()},
      {QStringLiteral("a\tb"), QStringLiteral("a\tb")},
      {QStringLiteral("a\r\r\n\nb\rc"), QStringLiteral("a b c")},
      {QStringLiteral("a\u2028b\vc"), QStringLiteral("a\u2028b\vc")},
      {QString(), QString()},
  };
  for (const Row& row : rows) EXPECT_EQ(removeLineBreaks(row.in), row.out) << row.in.toStdString();
}

TEST(QtConv, WhitespaceGoesEverywhere) {
  EXPECT_EQ(removeWhitespaces(QStringLiteral(" \t\r\n ")), QString());
  EXPECT_EQ(removeWhitespaces(QStringLiteral(" a\u00A0b c\td ")), QStringLiteral("abcd"));
  EXPECT_EQ(removeWhitespaces(QStringLiteral("abc")), QStringLiteral("abc"));
}

namespace {

// Sets an environment variable for a scope and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

QString Md5Hex(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

}  // namespace

TEST(QtConv, LocalUserNameFallsBackToUsername) {
  EnvVar user("USER", "");
  EnvVar username("USERNAME", "operator");
  EXPECT_EQ(localUserName(), QStringLiteral("operator"));
  EnvVar noUsername("USERNAME", nullptr);
  EXPECT_EQ(localUserName(), QString());
}

TEST(QtConv, WorkstationIdIsTheDigestOfItsParts) {
  test::App();
  EnvVar user("USER", "admin");
  const QByteArray machine = QSysInfo::machineUniqueId();
  const QString machineId =
      QString::fromUtf8(machine.left(machine.indexOf('\0') < 0 ? machine.size() : machine.indexOf('\0')));
  const QString host = QHostInfo::localHostName();
  const QString path = QCoreApplication::applicationFilePath();
  const QString id = getWorkStationId();
  EXPECT_EQ(id, Md5Hex(host + "_" + machineId + "_admin_" + path));
  EXPECT_EQ(id.size(), 32);
  EXPECT_EQ(id, id.toLower());
  EXPECT_EQ(getWorkStationId(), id);
  // Without a machine id its field stays, empty.
  EXPECT_EQ(makeWorkStationId(host, QString(), QStringLiteral("admin"), path), Md5Hex(host + "__admin_" + path));
  EXPECT_NE(makeWorkStationId(host, QString(), QStringLiteral("admin"), path),
            makeWorkStationId(host, QString(), QStringLiteral("other"), path));
}

TEST(QtConv, HandOverToTheGuiThread) {
  test::App();
  bool ran = false;
  EXPECT_TRUE(doInQtMainThread([&] { ran = true; }));
  EXPECT_TRUE(ran);  // on the GUI thread it runs at once

  std::atomic<bool> queued{false};
  std::atomic<bool> ranOnGui{false};
  const QThread* gui = QCoreApplication::instance()->thread();
  std::thread other([&] { queued = doInQtMainThread([&] { ranOnGui = QThread::currentThread() == gui; }); });
  other.join();
  EXPECT_TRUE(queued);
  for (int i = 0; i < 1000 && !ranOnGui; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(ranOnGui);
}

namespace {

// An X server of our own on a free display, for as long as the object lives; it keeps its state
// when the last client leaves (-noreset), as a desktop's server does.
class Xvfb {
 public:
  Xvfb() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    for (int n = 90 + static_cast<int>(getpid() % 200); n < 400 && m_display.empty(); ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
      const std::string display = ":" + std::to_string(n);
      m_pid = fork();
      if (m_pid == 0) {
        execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", "64x64x24",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      // Wait (bounded) for its socket, or for it to give up.
      for (int i = 0; i < 2000; ++i) {
        if (std::filesystem::exists(socket)) {
          m_display = display;
          break;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
          m_pid = -1;
          break;
        }
        usleep(5000);
      }
    }
  }
  ~Xvfb() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  const std::string& Display() const { return m_display; }

 private:
  pid_t m_pid = -1;
  std::string m_display;
};

int OpenFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

bool SetCapsLock(bool on);  // below the X11 headers

}  // namespace

TEST(QtConv, CapsLockWithoutADisplayIsOff) {
  EnvVar display("DISPLAY", ":4242");
  const int before = OpenFiles();
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(checkCapsLock());
  // No descriptor is left open; the process may have closed one of its own meanwhile.
  EXPECT_LE(OpenFiles(), before);
}

TEST(QtConv, CapsLockReadsTheKeyboardIndicator) {
  Xvfb server;
  if (server.Display().empty()) GTEST_SKIP() << "no X server could be started";
  EnvVar display("DISPLAY", server.Display().c_str());
  EXPECT_FALSE(checkCapsLock());
  ASSERT_TRUE(SetCapsLock(true));
  EXPECT_TRUE(checkCapsLock());
  ASSERT_TRUE(SetCapsLock(false));
  EXPECT_FALSE(checkCapsLock());
  const int before = OpenFiles();
  for (int i = 0; i < 200; ++i) checkCapsLock();
  EXPECT_EQ(OpenFiles(), before);  // every query closed its connection
}

// X11's macros (None, True, Status) would clash with the names above: last.
#include <X11/XKBlib.h>

namespace {

bool SetCapsLock(bool on) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const bool sent = XkbLockModifiers(display, XkbUseCoreKbd, LockMask, on ? LockMask : 0) != 0;
  XSync(display, 0);
  XCloseDisplay(display);
  return sent;
}

}  // namespace
