// What the common library's tests share: one Qt application for the whole program, and the
// common catalogue in a language of the test's choosing.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTranslator>
#include <memory>

#include <gtest/gtest.h>

namespace test {

inline QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "test_uicommon";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);  // lives to the end of the program
  return *app;
}

// Installs the common catalogue of one language while it lives, as the bridge does.
class CommonCatalogue {
 public:
  explicit CommonCatalogue(const char* language = "ru_RU") {
    App();
    m_loaded = m_translator.load(QStringLiteral(":/tolvane/common/translations/") + QLatin1String(language));
    if (m_loaded) QCoreApplication::installTranslator(&m_translator);
  }
  ~CommonCatalogue() {
    if (m_loaded) QCoreApplication::removeTranslator(&m_translator);
  }
  CommonCatalogue(const CommonCatalogue&) = delete;
  CommonCatalogue& operator=(const CommonCatalogue&) = delete;
  bool Loaded() const { return m_loaded; }

 private:
  QTranslator m_translator;
  bool m_loaded = false;
};

}  // namespace test
