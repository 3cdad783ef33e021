// Runs a callback after every change of the interface language, for as long as it lives: a model
// that made texts from the catalogues makes them again and tells its views. GUI thread.
#pragma once

#include <functional>
#include <utility>

#include "uicommon/LanguageWatch.h"

namespace TolVoder::Ui {

class LanguageHook final : private TolvaneCommon::Ui::ILanguageFollower {
 public:
  explicit LanguageHook(std::function<void()> onChange) : m_onChange(std::move(onChange)) {
    TolvaneCommon::Ui::FollowLanguage(this);
  }
  ~LanguageHook() { TolvaneCommon::Ui::UnfollowLanguage(this); }
  LanguageHook(const LanguageHook&) = delete;
  LanguageHook& operator=(const LanguageHook&) = delete;

 private:
  void OnLanguageChanged() override { m_onChange(); }

  std::function<void()> m_onChange;
};

}  // namespace TolVoder::Ui
