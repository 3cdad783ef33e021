/*
 * Swaps the application's translators as one set. Install() first takes out the previous language,
 * then loads and installs each catalogue it finds, so one missing file does not hold back the
 * others. The translator objects are made once and loaded again for each language.
 */
#include "uicommon/InterfaceCatalogues.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace TolvaneCommon::Ui {

namespace {

constexpr const char* kFolders[3] = {":/tolvane/voder/translations/", ":/tolvane/common/translations/",
                                     ":/qt_common_gui/translations/"};

}  // namespace

InterfaceCatalogues::InterfaceCatalogues() {
  for (auto& translator : m_modules) translator = std::make_unique<QTranslator>();
  m_qt = std::make_unique<QTranslator>();
}

InterfaceCatalogues::~InterfaceCatalogues() { Remove(); }

QStringList InterfaceCatalogues::Install(const QString& language) {
  Remove();
  QStringList failed;
  // Qt asks the translator installed last first, so a later folder wins over an earlier one. With
  // "ru_RU" the first file is ":/tolvane/voder/translations/ru_RU".
  for (int i = 0; i < 3; ++i) {
    const QString file = QString::fromLatin1(kFolders[i]) + language;
    if (m_modules[i]->load(file)) QCoreApplication::installTranslator(m_modules[i].get());
    else failed.append(file);
  }
  // Qt's own texts: beside the program first, else Qt's installed catalogues.
  if (m_qt->load("qt_" + language, QDir::currentPath() + "/translations") ||
      m_qt->load("qt_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(m_qt.get());
  return failed;
}

void InterfaceCatalogues::Remove() {
  for (auto& translator : m_modules) QCoreApplication::removeTranslator(translator.get());
  QCoreApplication::removeTranslator(m_qt.get());
}

}  // namespace TolvaneCommon::Ui
