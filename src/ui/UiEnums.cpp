#include "ui/UiEnums.h"

namespace TolvaneCommon::Ui {

namespace {
template <class Out, class In>
Out InRange(In value, int last, Out def) {
  const int number = static_cast<int>(value);
  return number >= 0 && number <= last ? static_cast<Out>(number) : def;
}
}  // namespace

UserRole ToUi(TolvaneCommon::UserRole role) { return InRange(role, 3, UserRole::Operator); }
ServerRedundancyRole ToUi(Redundancy::RedundancyRole role) { return InRange(role, 1, ServerRedundancyRole::A); }
ServerRedundancyState ToUi(Redundancy::ServicesControl state) {
  return InRange(state, 2, ServerRedundancyState::Inactive);
}
RedundancyConnectionState ToUi(Redundancy::RedundancyConnectionState state) {
  return InRange(state, 3, RedundancyConnectionState::Disconnected);
}
UiLanguage ToUi(TolvaneCommon::Language language) { return InRange(language, 1, UiLanguage::English); }
TolvaneCommon::Language ToNative(UiLanguage language) { return InRange(language, 1, TolvaneCommon::Language::en); }
Redundancy::RedundancyRole ToNative(ServerRedundancyRole role) { return InRange(role, 1, Redundancy::RedundancyRoleA); }
QString LanguageName(UiLanguage language) { return language == UiLanguage::Russian ? "ru_RU" : "en_US"; }

}  // namespace TolvaneCommon::Ui
