// Knows when the interface language changes: installing or removing a translator sends the
// application a language-change event, which bumps a generation number. Text caches compare the
// number with the one they were built under; objects with cached lists register to be rebuilt
// at once. GUI thread.
#pragma once

#include <cstdint>

namespace TolvaneCommon::Ui {

// Changes with every language change of the application, and when the application object
// itself comes or goes (the translators are then those of another object).
std::uint64_t LanguageGeneration();

class ILanguageFollower {
 public:
  // Called on the GUI thread after the application's translators changed.
  virtual void OnLanguageChanged() = 0;

 protected:
  ~ILanguageFollower() = default;
};

void FollowLanguage(ILanguageFollower* follower);
void UnfollowLanguage(ILanguageFollower* follower);

}  // namespace TolvaneCommon::Ui
