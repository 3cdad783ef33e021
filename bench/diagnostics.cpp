// GUI-thread cost of saving one test verdict with 500 devices of 10 verdicts each held: the
// verdict changes in memory and on the device entry at once and the store edit is posted to the
// brain, beside posting an empty closure to the brain (the least a save that must not wait can
// cost). Also prints how long it takes until the store holds the verdict. Ends with
// "ratio diag.save_result_gui_vs_post VALUE" (ours over the post's time).
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "QuietManagerBridge.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "console/ConsoleSettings.h"
#include "console/VoderBrain.h"
#include "rest/Device.h"
#include "rest/ServerConfig.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder::Ui::Diagnostic;

constexpr int kDevices = 500;
constexpr int kVerdicts = 10;
constexpr int kCallsPerRound = 200;
constexpr int kRounds = 15;

QString DeviceId(int i) { return QStringLiteral("KP401-%1").arg(i); }

std::shared_ptr<std::vector<RestApi::Device>> Devices() {
  auto list = std::make_shared<std::vector<RestApi::Device>>();
  for (int i = 0; i < kDevices; ++i) {
    RestApi::Device device;
    device.Id = DeviceId(i).toStdWString();
    device.Type = Tolvane::Core::DeviceType::KP401;
    list->push_back(std::move(device));
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  test::TempDir dir;
  Core::BaseBrainInfo info;
  info.storageRootPath = text::UTF8_UTF16(dir.path());
  info.noTimeEvents = true;
  auto profile = TolVoder::ServerConnectionValue::CreateNewValue();
  profile->InitDefault();
  profile->Id = L"P1";
  auto config = TolVoder::VoderConfigValue::CreateNewValue();
  config->ServerConnectionId = L"P1";
  info.initialValues = {{L"P1", profile}, {TolVoder::VoderConfigKey, config}};
  TolVoder::VoderBrain brain(info);
  if (!brain.Init().IsOk() || !brain.Start().IsOk()) {
    std::fprintf(stderr, "bench: the brain did not start\n");
    return 1;
  }
  {
    test::FakeRestClient rest;
    bench::QuietManagerBridge bridge;
    TolVoder::Ui::IntercomDataManager data(rest, bridge);
    data.ResetDevices(Devices());
    for (int i = 0; i < 100000 && data.ResetInProgress(); ++i) QCoreApplication::processEvents();
    DeviceDiagnosticManager manager(brain, rest, data, bridge);
    auto on = std::make_shared<RestApi::ServerConfig>();
    on->DevicesDiagnosticMode = true;
    manager.OnServerConfigurationReceived(on);
    const auto settle = [&brain] {
      brain.DoVoidFuncSync([] {});
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    };
    settle();
    for (int d = 0; d < kDevices; ++d)
      for (int t = 0; t < kVerdicts; ++t)
        manager.SaveTestResult(DeviceId(d), static_cast<ETestType>(t), ETestState::Passed);
    settle();

    int call = 0;
    const auto ours = [&] {
      const bench::Sample s = bench::Time([&] {
        for (int i = 0; i < kCallsPerRound; ++i, ++call)
          manager.SaveTestResult(DeviceId(call % kDevices), static_cast<ETestType>(call % kVerdicts),
                                 call % 2 == 0 ? ETestState::Error : ETestState::Passed);
      });
      settle();  // the store jobs of the round do not overlap the other side
      return s;
    };
    const auto peer = [&] {
      const bench::Sample s = bench::Time([&] {
        for (int i = 0; i < kCallsPerRound; ++i) brain.DoVoidFuncAsync([] {});
      });
      settle();
      return s;
    };
    const bench::PairRounds rounds = bench::PairUp(kRounds, ours, peer);
    const auto perCall = [&rounds](const std::vector<bench::Sample>& samples) {
      std::vector<double> wall;
      for (const bench::Sample& s : samples) wall.push_back(s.wall / kCallsPerRound);
      return bench::Median(wall);
    };
    std::printf("SaveTestResult on the GUI thread: %s per call; an empty post: %s per call\n",
                bench::ShowTime(perCall(rounds.ours)).c_str(), bench::ShowTime(perCall(rounds.peer)).c_str());

    // Until the store holds it: the save and the brain's job that writes it.
    std::vector<double> stored;
    for (int r = 0; r < kRounds; ++r) {
      const bench::Sample s = bench::Time([&] {
        manager.SaveTestResult(DeviceId(r), ETestType::Kp401ThdN, ETestState::Passed);
        brain.DoVoidFuncSync([] {});
      });
      stored.push_back(s.wall);
    }
    std::printf("until the store holds the verdict: %s\n", bench::ShowTime(bench::Median(stored)).c_str());
    bench::PrintRatio("diag.save_result_gui_vs_post", rounds.Ratio(bench::Measure::Wall));
  }
  brain.Stop();
  brain.Deinit();
  return bench::ExitCode();
}
