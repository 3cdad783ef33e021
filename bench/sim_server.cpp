// The stateful simulator against a static route answering the same request, over HTTP loopback
// with one kept-alive client each, in alternating blocks, on the large fixture (2,000 devices of
// 32 abonents, 5,000 connections; written once under the build folder):
// - a device change applied to the state and its notification queued for four sessions, beside
//   the same PUT answered by a route;
// - the large device list, whose answer text the state keeps between writes, beside the same
//   text from a route.
// Figures: the median time per request of each side.
#include <benchmark/benchmark.h>
#include <cpprest/http_client.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimServer.h"
#include "sim/SimState.h"

namespace {

// Starts two HTTP servers in this process, logs four sessions in on each side, and times equal
// requests against both. main builds Setup on its stack and publishes it through g_setup; the
// benchmark functions reach both sides through that pointer and leave their ratios in g_ratios,
// which main prints once the servers are gone. Requests are timed one by one, so the draining of
// notification queues between blocks stays out of the figures. A failed start leaves Setup's ok
// false, and the benchmarks then skip with an error.
constexpr int kBlocks = 10;
constexpr int kWritesPerBlock = 100;
constexpr int kReadsPerBlock = 3;
constexpr int kSessions = 4;

using Clock = std::chrono::steady_clock;

// The index goes into the title, so neighbouring writes differ: a block ends on "Panel 99" and the
// next starts on "Panel 0". Both sides get the same index and therefore the same bytes.
std::string DeviceChange(int round) {
  return R"({"Id":"LD-00001","Title":"Panel )" + std::to_string(round) +
         R"(","CustomAttributeValues":{},"Abonents":[]})";
}

// Owns a server, its client and the session ids. Members are destroyed in reverse order, so the
// client goes before the server it talks to.
struct Side {
  std::unique_ptr<sim::Server> server;
  std::unique_ptr<web::http::client::http_client> client;
  std::vector<std::string> sessions;

  // Overwrites address, port and TLS in its own copy of the config, so both sides run under the
  // same conditions whatever the caller passed. With port 0 the number is not fixed here, so the
  // client takes its URL from BaseUrl after Start.
  bool Start(sim::Config config) {
    config.addresses = {"127.0.0.1"};
    config.port = 0;
    config.tls = false;
    config.redundancy["127.0.0.1"] = sim::RedundancyBody("Active", "Standby");
    server = std::make_unique<sim::Server>(config);
    if (!server->Start()) return false;
    web::http::client::http_client_config clientConfig;
    clientConfig.set_timeout(std::chrono::seconds(60));
    client = std::make_unique<web::http::client::http_client>(server->BaseUrl("127.0.0.1"), clientConfig);
    for (int i = 0; i < kSessions; ++i) {
      const std::string session =
          Request("POST", "/api/authorization", {}, R"({"Login":"voder","Password":"voder-demo"})");
      if (session.empty()) return false;
      // The id arrives as a quoted JSON string; the first and last characters are cut off, so
      // "abc" in quotes becomes abc.
      sessions.push_back(session.substr(1, session.size() - 2));
    }
    return true;
  }
  // The answer's body; empty for any status but 200.
  std::string Request(const std::string& method, const std::string& path, const std::string& session,
                      const std::string& body = {}) {
    web::http::http_request request(method);
    request.set_request_uri(path);
    if (!session.empty()) request.headers().add(sim::kSessionHeader, session);
    if (!body.empty()) request.set_body(body, "application/json");
    web::http::http_response response = client->request(request).get();
    std::string text = response.extract_string(true).get();
    // Callers take an empty result as failure, so a 200 without a body is returned as a single
    // space.
    return response.status_code() == 200 ? (text.empty() ? " " : text) : std::string();
  }
  // Seconds per request, each timed on its own.
  void Time(int count, const std::function<std::string(int)>& one, std::vector<double>& out) {
    // Appends to out without clearing it, so one vector collects a whole run: 10 blocks of 100
    // writes give 1,000 values.
    for (int i = 0; i < count; ++i) {
      const auto start = Clock::now();
      if (one(i).empty()) std::fprintf(stderr, "bench_sim_server: a request failed\n");
      out.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
  }
  // The sessions' queues, emptied between blocks (not timed).
  void Drain() {
    // Without this the notifications of one block would still be queued during the next, and later
    // writes would meet longer queues than earlier ones.
    for (const std::string& session : sessions) Request("GET", "/api/notify", session);
  }
};

// The constructor's order matters: the fixture must exist before the state loads, and the stateful
// side must answer the list before the route can be given that text. An early return leaves ok
// false.
struct Setup {
  std::shared_ptr<sim::State> state;
  Side stateful, route;
  std::string devices;  // the large device list as the state answers it
  bool ok = false;

  Setup() {
    const std::string folder = IC_SIM_LARGE_DIR;
    // An existing devices.json counts as a finished fixture. After a change to the generator,
    // delete it to have the fixture built again.
    if (!std::filesystem::exists(std::filesystem::path(folder) / "devices.json")) {
      std::string error;
      if (!sim::MakeLargeFixture(folder, {}, &error)) {
        std::fprintf(stderr, "bench_sim_server: %s\n", error.c_str());
        return;
      }
    }
    std::string error;
    state = sim::State::Load(folder, &error);
    if (!state) {
      std::fprintf(stderr, "bench_sim_server: %s\n", error.c_str());
      return;
    }
    if (!stateful.Start(sim::StatefulConfig(state))) return;
    devices = stateful.Request("GET", "/api/devices", stateful.sessions.front());
    sim::Config peer;
    // Side::Start logs in with this same name and password, so the two must be changed together.
    peer.users = {{"voder", "voder-demo"}};
    peer.routes.push_back({"PUT", "/api/device", 200, "", "application/json", 0, true});
    peer.routes.push_back({"GET", "/api/devices", 200, devices, "application/json", 0, true});
    // The size check also catches a failed GET, which yields an empty string, and a fixture too
    // small to count as a large list.
    ok = route.Start(peer) && devices.size() > 1000000;
  }
};

// Not owning; set only while main's inner block keeps the Setup alive.
Setup* g_setup = nullptr;
std::map<std::string, double> g_ratios;

// Takes its own copy because it sorts. An even count gives the upper of the two middle values: 1,
// 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

void DeviceWrite(benchmark::State& state) {
  if (!g_setup || !g_setup->ok) {
    state.SkipWithError("the servers could not be started");
    return;
  }
  Setup& s = *g_setup;
  const auto ours = [&](int i) {
    return s.stateful.Request("PUT", "/api/device", s.stateful.sessions[0], DeviceChange(i));
  };
  const auto theirs = [&](int i) {
    return s.route.Request("PUT", "/api/device", s.route.sessions[0], DeviceChange(i));
  };
  // Warm-up times are thrown away; the drain after them lets the first measured block start with
  // empty queues like the later ones.
  std::vector<double> warm;
  s.stateful.Time(kWritesPerBlock, ours, warm);
  s.route.Time(kWritesPerBlock, theirs, warm);
  s.stateful.Drain();
  for (auto _ : state) {
    std::vector<double> oursTimes, theirTimes;
    // Short alternating blocks spread a change in machine load over both sides instead of putting
    // it on one.
    for (int block = 0; block < kBlocks; ++block) {
      s.stateful.Time(kWritesPerBlock, ours, oursTimes);
      s.route.Time(kWritesPerBlock, theirs, theirTimes);
      s.stateful.Drain();
    }
    // The reported time covers the stateful side only: a median of 0.0002 s over 1,000 writes is
    // reported as 0.2 s.
    state.SetIterationTime(Median(oursTimes) * static_cast<double>(oursTimes.size()));
    state.counters["sim_write_us"] = Median(oursTimes) * 1e6;
    state.counters["route_write_us"] = Median(theirTimes) * 1e6;
    g_ratios["sim.write_vs_static_route"] = Median(oursTimes) / Median(theirTimes);
  }
}

void LargeDeviceList(benchmark::State& state) {
  if (!g_setup || !g_setup->ok) {
    state.SkipWithError("the servers could not be started");
    return;
  }
  Setup& s = *g_setup;
  // After a write the state serialises the list once; the reads that follow get the kept text.
  s.stateful.Request("PUT", "/api/device", s.stateful.sessions[0], DeviceChange(-1));
  s.stateful.Drain();
  const auto ours = [&](int) { return s.stateful.Request("GET", "/api/devices", s.stateful.sessions[0]); };
  const auto theirs = [&](int) { return s.route.Request("GET", "/api/devices", s.route.sessions[0]); };
  std::vector<double> warm;
  // The first read after the write pays for serialising the list, so it goes into the discarded
  // warm-up.
  s.stateful.Time(1, ours, warm);
  s.route.Time(1, theirs, warm);
  for (auto _ : state) {
    std::vector<double> oursTimes, theirTimes;
    for (int block = 0; block < kBlocks; ++block) {
      s.stateful.Time(kReadsPerBlock, ours, oursTimes);
      s.route.Time(kReadsPerBlock, theirs, theirTimes);
    }
    state.SetIterationTime(Median(oursTimes) * static_cast<double>(oursTimes.size()));
    state.counters["sim_get_ms"] = Median(oursTimes) * 1e3;
    state.counters["route_get_ms"] = Median(theirTimes) * 1e3;
    state.counters["answer_mb"] = static_cast<double>(s.devices.size()) / 1e6;
    g_ratios["sim.large_devices_get_vs_static_route"] = Median(oursTimes) / Median(theirTimes);
  }
}

}  // namespace

// The body repeats its own blocks, so one iteration is enough. Manual time is needed because the
// loop also runs the peer and the drains.
BENCHMARK(DeviceWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeDeviceList)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    // The inner block destroys both servers before the library shuts down and the ratios are
    // printed.
    Setup setup;
    g_setup = &setup;
    benchmark::RunSpecifiedBenchmarks();
    g_setup = nullptr;
  }
  benchmark::Shutdown();
  for (const auto& [name, value] : g_ratios) std::printf("ratio %s %.3f\n", name.c_str(), value);
  return 0;
}
