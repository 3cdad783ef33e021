// The sine-detector table of the real console against the demo intercom in diagnostic mode: the
// demo's detectors load, a detector created on a demo abonent arrives as a row from the server's
// notification with its text log on, and switching it on restarts its run, whose line the log
// writes into the run's file under the working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DiagnosticDemo.h"
#include "UiTestSupport.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "ui/diagnostics/LogFolder.h"
#include "ui/diagnostics/SinusDetectorLogger.h"
#include "ui/diagnostics/SinusDetectorModel.h"

namespace {

namespace fs = std::filesystem;
using namespace TolVoder;
using Role = Ui::Diagnostic::SinusDetectorModelRole;

// The content of the abonent's log file, empty while there is none.
std::string LogOf(const fs::path& folder, const std::string& abonentId) {
  for (const auto& [name, text] : test::FolderFiles(folder))
    if (name.ends_with("_" + abonentId + ".txt")) return text;
  return {};
}

TEST(SinusDetectorEndToEnd, ACreatedDetectorArrivesAndItsRunIsLogged) {
  const std::unique_ptr<QGuiApplication> app = test::MakeApp();
  const test::TempDir dir;
  sim::Intercom demo(test::DiagnosticDemo(dir));
  std::string error;
  ASSERT_TRUE(demo.Start(&error)) << error;
  test::GuiHarness h(
      {{L"P1", test::DemoProfile(L"P1", demo)}, {TolVoder::VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  ASSERT_TRUE(test::PumpUntil([&] { return h.Bridge().logIn("admin", "admin-pass") != -1; }));
  ASSERT_TRUE(test::PumpUntil([&] { return h.Bridge().dataLoaded(); }));
  Ui::SinusDetectorModel& model = h.Gui().SinusDetectors();
  // The servers' configuration of the load switched the diagnostic mode on.
  ASSERT_TRUE(test::PumpUntil([&] { return model.Logger() != nullptr; }));
  const fs::path folder(text::UTF16_UTF8(model.Logger()->FolderPath()));
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2; })) << model.rowCount();
  EXPECT_GE(model.findRowById("SIP-11.01"), 0);

  model.createDetector("KP412-01.02");
  ASSERT_TRUE(test::PumpUntil([&] { return model.findRowById("KP412-01.02") >= 0; }));
  const auto cell = [&](Role role) {
    return model.data(model.index(model.findRowById("KP412-01.02"), Ui::SinusDetectorModel::GetRoleColumn(role)),
                      static_cast<int>(role));
  };
  ASSERT_TRUE(test::PumpUntil([&] { return cell(Role::TextLog) == QVariant(true); }));
  EXPECT_EQ(cell(Role::Enabled), QVariant(false));

  model.activate("KP412-01.02", Ui::SinusDetectorModel::GetRoleColumn(Role::Enabled), true);
  ASSERT_TRUE(test::PumpUntil([&] { return cell(Role::Enabled) == QVariant(true); }));
  ASSERT_TRUE(test::PumpUntil([&] {
    return LogOf(folder, "KP412-01.02").find("| Sinus  |      0 | State changed\n") != std::string::npos;
  })) << LogOf(folder, "KP412-01.02");
  // Only the abonent whose log is on has a file.
  EXPECT_TRUE(LogOf(folder, "SIP-11.01").empty());
}

}  // namespace
