// A translated text looked up once per interface language: role answers ask for the same few
// texts for every row, so they keep the translation until the language changes. GUI thread.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "uicommon/LanguageWatch.h"

namespace TolVoder::Ui {

class CachedText {
 public:
  // Both pointers must outlive the object (string literals).
  constexpr CachedText(const char* context, const char* key) : m_context(context), m_key(key) {}

  const QString& Get() const {
    const std::uint64_t generation = TolvaneCommon::Ui::LanguageGeneration();
    if (!m_built || generation != m_generation) {
      m_text = QCoreApplication::translate(m_context, m_key);
      m_generation = generation;
      m_built = true;
    }
    return m_text;
  }

 private:
  const char* m_context;
  const char* m_key;
  mutable QString m_text;
  mutable std::uint64_t m_generation = 0;
  mutable bool m_built = false;
};

}  // namespace TolVoder::Ui
