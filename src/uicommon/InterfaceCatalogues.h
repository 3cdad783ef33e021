// The interface catalogues of one language: the console's, the common library's and the shared
// controls' (compiled into the program's resources), with Qt's own texts. GUI thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace TolvaneCommon::Ui {

class InterfaceCatalogues {
 public:
  InterfaceCatalogues();
  ~InterfaceCatalogues();

  // Installs the catalogues named `language` ("ru_RU") in place of the ones installed before;
  // returns the module catalogues that could not be loaded. Qt's own are silent when missing.
  QStringList Install(const QString& language);
  // English: none installed.
  void Remove();

 private:
  std::unique_ptr<QTranslator> m_modules[3];
  std::unique_ptr<QTranslator> m_qt;
};

}  // namespace TolvaneCommon::Ui
