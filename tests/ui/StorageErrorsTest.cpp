// Settings that cannot be saved reach the error list: one entry for each cause while writing
// fails (a full disk, injected here as failing writes), and what could not be written is saved
// once writing works again.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>

#include "UiTestSupport.h"
#include "base/WriteFailure.h"

namespace {

using namespace TolVoder;

TEST(StorageErrors, SettingsThatCannotBeSavedAreListedOnceAndSavedWhenWritingWorks) {
  auto app = test::MakeApp();
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  ASSERT_TRUE(h.Gui().InitInUiThread().IsOk());
  Ui::QmlBridge& bridge = h.Bridge();
  ASSERT_TRUE(h.brain.brain->SyncStorage());
  QSignalSpy errors(&bridge, &Ui::QmlBridge::newErrorAdded);
  const std::string file = h.brain.dir / "storage/VoderConfig-VoderConfig.json";
  const auto saved = [&] {
    JSON::Value stored;
    return JSON::Value::Parse(test::ReadFile(file), stored) &&
           stored.TryGet<JSON::Value>(L"value", {}).TryGet<std::wstring>(L"Language", {}) == L"ru";
  };
  {
    test::WriteFailure full;
    // Three edits, each written (and failing) before the next.
    for (const auto language : {TolvaneCommon::Ui::UiLanguage::ru_RU, TolvaneCommon::Ui::UiLanguage::en_US,
                                TolvaneCommon::Ui::UiLanguage::ru_RU}) {
      bridge.setUiLanguage(static_cast<int>(language));
      h.brain.brain->DoVoidFuncSync([] {});  // the edit has reached the storage
      EXPECT_FALSE(h.brain.brain->SyncStorage());
    }
    ASSERT_TRUE(test::PumpUntil([&] {
      for (const QList<QVariant>& entry : errors)
        if (entry.at(1).toString().startsWith("settings could not be saved")) return true;
      return false;
    }));
    EXPECT_FALSE(saved());
  }
  ASSERT_TRUE(test::PumpUntil([&] { return h.brain.brain->SyncStorage() && saved(); }));
  // Only the storage's entries: the harness has no servers, whose refusals are listed as well.
  QList<QList<QVariant>> storage;
  for (const QList<QVariant>& entry : errors)
    if (entry.at(1).toString().startsWith("settings could not be saved")) storage << entry;
  ASSERT_EQ(storage.count(), 1);
  EXPECT_EQ(storage.at(0).at(1).toString(), "settings could not be saved: No space left on device");
  EXPECT_EQ(storage.at(0).at(2).toInt(), static_cast<int>(Ui::ErrorType::Error));
}

}  // namespace
