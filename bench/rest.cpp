// REST round trips over HTTPS loopback against the simulated server: GET and POST through the
// REST client's request path (queued under a kind, sent by the answer handling, event 12 fired,
// body read) beside a bare cpprestsdk http_client sending the same requests, in the same run and
// in alternating blocks. Figures: requests per second and p50/p99 latency of each side.
// The initial load of a large configuration (2,000 devices of 32 abonents, 5,000 connections),
// from the login to event 11, beside the bare client fetching the same answers in order and
// parsing each with RapidJSON (validating UTF-8, exact numbers; the parse alone, without a
// conversion into records, so the peer does less than ours). Every figure is the median of
// paired blocks (ours and the peer in turn). Also the load's peak resident memory above what the
// process held before it, over the total size of the answers it read (the records it delivered
// are kept until the load has ended, as the console keeps them; the simulator serving the answers
// runs in this process, so its copies of the bodies on their way out count as well).
#include <benchmark/benchmark.h>
#include <cpprest/http_client.h>
#include <stdlib.h>

#include <rapidjson/document.h>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <algorithm>
#include <boost/asio/ssl.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "brain/CoreEvents.h"
#include "core/Environment.h"
#include "rest/HttpClient.h"
#include "rest/LoginParams.h"
#include "rest/RestClient.h"
#include "rest/RestClientEvents.h"
#include "rest/RestClientInternal.h"
#include "sim/SimCerts.h"
#include "sim/SimFixture.h"
#include "sim/SimServer.h"

namespace {

constexpr int kBlocks = 9;
constexpr int kRoundsPerBlock = 200;
constexpr int kWarmUp = 200;
const std::string kPath = "/api/bench";
const std::string kAnswer =
    R"({"AbonentId":"abonent-1","PflType":"Listen","Padding":")" + std::string(160, 'p') + "\"}";
const std::string kBody = R"({"Id":"device-1","Title":"Panel in studio 3","Enabled":true})";

// The client's events go nowhere here.
class DroppingSender final : public Sync::IEventSender {
 public:
  void FireSyncEvent(const std::shared_ptr<Sync::Event>&) override {}
  void FireAsyncEvent(const std::shared_ptr<Sync::Event>&) override {}
};

struct Latencies {
  std::vector<std::uint64_t> ns;
  double seconds = 0;

  double Percentile(double q) const {
    std::vector<std::uint64_t> sorted = ns;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty()
               ? 0.0
               : static_cast<double>(sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]) /
                     1000.0;
  }
  void Add(const Latencies& other) {
    ns.insert(ns.end(), other.ns.begin(), other.ns.end());
    seconds += other.seconds;
  }
  void Report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "req_per_s"] = static_cast<double>(ns.size()) / seconds;
    state.counters[prefix + "p50_us"] = Percentile(0.50);
    state.counters[prefix + "p99_us"] = Percentile(0.99);
  }
};

struct Setup {
  std::string folder;
  std::unique_ptr<sim::Certificates> certs;
  std::unique_ptr<sim::Server> server;
  DroppingSender sender;
  std::unique_ptr<RestApi::RestClient> client;
  std::shared_ptr<Web::HttpClient> http;
  std::unique_ptr<web::http::client::http_client> bare;
  bool ok = false;

  explicit Setup(const std::string& dir) : folder(dir) {
    certs = std::make_unique<sim::Certificates>(folder + "/certs");
    if (!certs->ok()) return;
    Web::SetCaPemPath(certs->caFile);
    sim::Config config;
    config.tls = true;
    config.certFile = certs->good.cert;
    config.keyFile = certs->good.key;
    config.routes = {{"GET", kPath, 200, kAnswer, "application/json", 0, false},
                     {"POST", kPath, 200, kAnswer, "application/json", 0, false}};
    server = std::make_unique<sim::Server>(config);
    if (!server->Start()) return;
    const std::string base = server->BaseUrl("127.0.0.1");
    client = std::make_unique<RestApi::RestClient>(sender);
    http = Web::HttpClient::Create(web::uri(base), true, boost::asio::ssl::context_base::tlsv13);
    // The bare client checks the same chain and address, by the library's own means.
    web::http::client::http_client_config bareConfig;
    bareConfig.set_timeout(std::chrono::seconds(5));
    const std::string ca = certs->caFile;
    bareConfig.set_ssl_context_callback([ca](boost::asio::ssl::context& context) { context.load_verify_file(ca); });
    bare = std::make_unique<web::http::client::http_client>(base, bareConfig);
    ok = true;
  }

  static web::http::http_request Request(bool post) {
    web::http::http_request request(post ? web::http::methods::POST : web::http::methods::GET);
    request.set_request_uri(web::uri(kPath));
    if (post) request.set_body(kBody, "application/json");
    return request;
  }

  // One round trip through the REST client; true when the answer came back whole.
  bool Ours(bool post) {
    const auto kind = post ? RestApi::RestClientRequestType::DeviceChangeRequest
                           : RestApi::RestClientRequestType::GetPflParamsRequest;
    auto pair = client->CreateTask<RestApi::RestErrInfo>(
        kind,
        [this, kind, post](int id) -> RestApi::RestErrInfo {
          web::http::http_request request = Request(post);
          auto answer = client->RequestResponse(id, request, kind, *http, false, true);
          if (answer.GetErrInfo().IsOk() && answer.GetValue().size() != kAnswer.size())
            return ErrInfo(ERR_INFO()).StrError("short answer");
          return answer.GetErrInfo();
        },
        false, -1);
    return pair.second.get().IsOk();
  }

  bool Bare(bool post) {
    web::http::http_response response = bare->request(Request(post)).get();
    return response.status_code() == 200 && response.extract_string(true).get().size() == kAnswer.size();
  }

  void Run(bool post, bool ours, int rounds, Latencies& out) {
    const std::uint64_t start = hrt::GetClock();
    for (int i = 0; i < rounds; ++i) {
      const std::uint64_t sent = hrt::GetClock();
      const bool whole = ours ? Ours(post) : Bare(post);
      if (!whole) std::fprintf(stderr, "bench_rest: a round trip failed\n");
      out.ns.push_back(hrt::GetClock() - sent);
    }
    out.seconds += static_cast<double>(hrt::GetClock() - start) / 1e9;
  }
};

// ---- the initial load

constexpr int kLoadRounds = 5;
constexpr unsigned kStrict = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
constexpr int kDevices = 2000;
constexpr int kAbonentsPerDevice = 32;
constexpr int kConnections = 5000;

web::json::value ReadJsonFile(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return web::json::value::parse(text.str());
}

// The record fixtures' first device (abonents copied) and connection, repeated with fresh ids.
std::pair<std::string, std::string> LargeConfiguration() {
  const std::string folder = IC_REST_FIXTURES;
  web::json::value device = ReadJsonFile(folder + "/devices.json").at(0);
  const web::json::value abonent = device.at("Abonents").at(0);
  web::json::value devices = web::json::value::array(kDevices);
  for (int d = 0; d < kDevices; ++d) {
    const std::string id = "dev-" + std::to_string(d);
    device["Id"] = web::json::value::string(id);
    web::json::value abonents = web::json::value::array(kAbonentsPerDevice);
    for (int a = 0; a < kAbonentsPerDevice; ++a) {
      web::json::value one = abonent;
      one["Id"] = web::json::value::string(id + "." + std::to_string(a));
      one["DeviceId"] = web::json::value::string(id);
      abonents[static_cast<std::size_t>(a)] = one;
    }
    device["Abonents"] = abonents;
    devices[static_cast<std::size_t>(d)] = device;
  }
  web::json::value connection = ReadJsonFile(folder + "/tol_intercom_connections.json").at(0);
  web::json::value connections = web::json::value::array(kConnections);
  for (int c = 0; c < kConnections; ++c) {
    connection["Id"] = web::json::value::string("conn-" + std::to_string(c));
    connections[static_cast<std::size_t>(c)] = connection;
  }
  return {devices.serialize(), connections.serialize()};
}

// Tells when the load has ended, and keeps the records it delivered until then.
class LoadSender final : public Sync::IEventSender {
 public:
  void FireSyncEvent(const std::shared_ptr<Sync::Event>& event) override { Note(event); }
  void FireAsyncEvent(const std::shared_ptr<Sync::Event>& event) override { Note(event); }
  // False when the load failed or did not end in time. The records kept go after `atEnd`.
  bool WaitLoaded(const std::function<void()>& atEnd = {}) {
    std::vector<std::shared_ptr<Sync::Event>> delivered;
    bool loaded = false;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_result >= 0; });
      loaded = m_result == 1;
      m_result = -1;
      delivered.swap(m_delivered);
    }
    if (atEnd) atEnd();
    return loaded;
  }

 private:
  void Note(const std::shared_ptr<Sync::Event>& event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (dynamic_cast<const TolvaneCommon::Event::RestClientDataReceived*>(event.get())) m_delivered.push_back(event);
    const auto* status = dynamic_cast<const TolvaneCommon::Event::RestClientLoadingStatus*>(event.get());
    if (!status) return;
    m_result = status->result == TolvaneCommon::Event::RestClientLoadingStatus::Loaded ? 1 : 0;
    m_changed.notify_all();
  }
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_result = -1;
  std::vector<std::shared_ptr<Sync::Event>> m_delivered;
};

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
std::uint64_t StatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return std::strtoull(line.c_str() + prefix.size(), nullptr, 10) * 1024;
  return 0;
}

// Starts a new peak of the resident memory at its current size.
void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct LoadSetup {
  std::unique_ptr<sim::Server> server;
  LoadSender sender;
  std::unique_ptr<RestApi::RestClient> client;
  std::unique_ptr<web::http::client::http_client> bare;
  std::vector<std::string> paths;  // what the load reads, in order
  std::uint64_t answerBytes = 0;   // the bodies of those answers
  bool ok = false;

  explicit LoadSetup(const sim::Certificates& certs) {
    sim::Config config;
    if (!sim::LoadFixture(std::string(IC_SIM_FIXTURES) + "/initial-load.json", config)) return;
    config.addresses = {"127.0.0.1"};
    config.tls = true;
    config.certFile = certs.good.cert;
    config.keyFile = certs.good.key;
    config.users = {{"admin", "admin-pass"}};
    config.redundancy["127.0.0.1"] = sim::RedundancyBody("Active", "Inactive");
    const auto [devices, connections] = LargeConfiguration();
    config.routes.push_back({"GET", "/api/devices", 200, devices, "application/json", 0, true});
    config.routes.push_back({"GET", "/api/tol_intercom/connections", 200, connections, "application/json", 0, true});
    for (const sim::Route& route : config.routes)
      if (!route.prefix && route.method == "GET" && route.path != "/api/devices" &&
          route.path != "/api/tol_intercom/connections" &&
          std::find(paths.begin(), paths.end(), route.path) == paths.end())
        paths.push_back(route.path);
    paths.push_back("/api/devices");
    paths.push_back("/api/tol_intercom/connections");
    paths.push_back("/api/layout/lay-1");
    paths.push_back("/api/layout/lay-2");
    // The route that answers a path is its last one (the large lists come after the fixture's).
    for (const std::string& path : paths)
      for (auto route = config.routes.rbegin(); route != config.routes.rend(); ++route)
        if (route->method == "GET" && route->path == path) {
          answerBytes += route->body.size();
          break;
        }
    server = std::make_unique<sim::Server>(config);
    if (!server->Start()) return;
    client = std::make_unique<RestApi::RestClient>(sender);
    RestApi::ClientInfo info;
    info.UseTls = true;
    info.ServerIpAddrA1 = L"127.0.0.1";
    info.ServerRestPortA = static_cast<std::uint32_t>(server->Port());
    if (!client->Init(info).IsOk() || !client->Start().IsOk()) return;
    // The poller finds the server before the first login.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client->Internal().GetState() != RestApi::RestClient::InternalData::WaitingUserCredentials) {
      if (std::chrono::steady_clock::now() > end) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    web::http::client::http_client_config bareConfig;
    bareConfig.set_timeout(std::chrono::seconds(5));
    const std::string ca = certs.caFile;
    bareConfig.set_ssl_context_callback([ca](boost::asio::ssl::context& context) { context.load_verify_file(ca); });
    bare = std::make_unique<web::http::client::http_client>(server->BaseUrl("127.0.0.1"), bareConfig);
    ok = true;
  }
  ~LoadSetup() {
    if (client) client->Stop();
  }

  // From the login to event 11; the session is closed afterwards (not timed). `peakRss` gets the
  // load's peak resident memory above what the process held before it.
  double Ours(std::uint64_t* peakRss = nullptr) {
    auto params = std::make_shared<RestApi::LoginParams>();
    params->WorkstationId = L"ws-bench";
    params->Login = L"admin";
    params->Password = L"admin-pass";
    const std::uint64_t before = StatusBytes("VmRSS");
    ResetPeakRss();
    const std::uint64_t start = hrt::GetClock();
    double seconds = 0;
    const bool loaded = client->LogIn(params) != -1 && sender.WaitLoaded([&] {
      seconds = static_cast<double>(hrt::GetClock() - start) / 1e9;
      const std::uint64_t peak = StatusBytes("VmHWM");
      if (peakRss) *peakRss = peak > before ? peak - before : 0;
    });
    if (!loaded) std::fprintf(stderr, "bench_rest: a load failed\n");
    client->LogOut();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client->Internal().GetSessionId() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return seconds;
  }

  // The same answers read one after the other and parsed; false on any failure.
  double Bare(bool& whole) {
    const std::uint64_t start = hrt::GetClock();
    web::http::http_request login(web::http::methods::POST);
    login.set_request_uri(web::uri("/api/authorization"));
    login.set_body(std::string(R"({"Login":"admin","Password":"admin-pass","WorkstationId":"ws-bare"})"),
                   "application/json");
    const std::string answer = bare->request(login).get().extract_string(true).get();
    rapidjson::Document token;
    token.Parse<kStrict>(answer.data(), answer.size());
    whole = whole && token.IsString();
    const std::string session = token.IsString() ? token.GetString() : "";
    std::size_t elements = 0;
    for (const std::string& path : paths) {
      web::http::http_request request(web::http::methods::GET);
      request.set_request_uri(web::uri(path));
      request.headers().add(sim::kSessionHeader, session);
      web::http::http_response response = bare->request(request).get();
      const std::string body = response.extract_string(true).get();
      rapidjson::Document parsed;
      parsed.Parse<kStrict>(body.data(), body.size());
      whole = whole && response.status_code() == 200 && !parsed.HasParseError();
      elements += parsed.IsArray() ? parsed.Size() : parsed.IsObject() ? parsed.MemberCount() : 0;
    }
    const double seconds = static_cast<double>(hrt::GetClock() - start) / 1e9;
    whole = whole && elements > static_cast<std::size_t>(kDevices + kConnections);
    web::http::http_request logout(web::http::methods::DEL);
    logout.set_request_uri(web::uri("/api/authorization"));
    logout.headers().add(sim::kSessionHeader, session);
    bare->request(logout).wait();
    return seconds;
  }
};

Setup* g_setup = nullptr;
LoadSetup* g_load = nullptr;

bench::Sample P50Sample(const Latencies& l) {
  bench::Sample s;
  s.wall = s.cpu = l.Percentile(0.5) / 1e6;  // microseconds to seconds
  return s;
}

void RoundTrip(benchmark::State& state) {
  const bool post = state.range(0) != 0;
  if (!g_setup || !g_setup->ok) {
    state.SkipWithError("the simulator or its certificates could not be made");
    return;
  }
  Latencies warm;
  g_setup->Run(post, true, kWarmUp, warm);
  g_setup->Run(post, false, kWarmUp, warm);
  for (auto _ : state) {
    Latencies ours, theirs;
    const auto pairs = bench::PairUp(
        kBlocks,
        [&] {
          Latencies block;
          g_setup->Run(post, true, kRoundsPerBlock, block);
          ours.Add(block);
          return P50Sample(block);
        },
        [&] {
          Latencies block;
          g_setup->Run(post, false, kRoundsPerBlock, block);
          theirs.Add(block);
          return P50Sample(block);
        });
    state.SetIterationTime(ours.seconds + theirs.seconds);
    ours.Report(state, "rest_");
    theirs.Report(state, "cpprest_");
    bench::Keep(post ? "post_p50" : "get_p50", "cpprest", pairs);
  }
}

// The initial load's peak resident memory over the answers it read (median of the rounds).
std::optional<double> g_peakRatio;

void InitialLoad(benchmark::State& state) {
  if (!g_load || !g_load->ok) {
    state.SkipWithError("the simulator or the client could not be started");
    return;
  }
  bool whole = true;
  g_load->Ours();
  g_load->Bare(whole);
  for (auto _ : state) {
    std::vector<std::uint64_t> peaks;
    const auto pairs = bench::PairUp(
        kLoadRounds,
        [&] {
          bench::Sample s;
          std::uint64_t peak = 0;
          s.wall = s.cpu = g_load->Ours(&peak);
          peaks.push_back(peak);
          return s;
        },
        [&] {
          bench::Sample s;
          s.wall = s.cpu = g_load->Bare(whole);
          return s;
        });
    std::sort(peaks.begin(), peaks.end());
    const std::uint64_t peakMedian = peaks.empty() ? 0 : peaks[peaks.size() / 2];
    state.counters["rest_load_peak_rss_mib"] = static_cast<double>(peakMedian) / (1 << 20);
    state.counters["answer_mib"] = static_cast<double>(g_load->answerBytes) / (1 << 20);
    g_peakRatio =
        static_cast<double>(peakMedian) / static_cast<double>(std::max<std::uint64_t>(g_load->answerBytes, 1));
    const double oursMedian = pairs.Time(true, bench::Measure::Wall);
    state.SetIterationTime(oursMedian);
    state.counters["rest_load_ms"] = oursMedian * 1e3;
    state.counters["cpprest_rapidjson_load_ms"] = pairs.Time(false, bench::Measure::Wall) * 1e3;
    bench::Keep("initial_load", "cpprest_rapidjson", pairs);
  }
  if (!whole) state.SkipWithError("the bare load failed");
}

}  // namespace

BENCHMARK(InitialLoad)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip)->ArgName("post")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The client's debug log and the certificates go to a folder of their own, removed at the end.
int main(int argc, char** argv) {
  char folder[] = "/tmp/bench_rest.XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    bench::Fail("no scratch folder");
    return bench::ExitCode();
  }
  const std::wstring working = text::UTF8_UTF16(folder);
  Environment::InitWithWorkingPath(working.c_str());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    Setup setup(folder);
    g_setup = &setup;
    std::unique_ptr<LoadSetup> load;
    if (setup.ok) load = std::make_unique<LoadSetup>(*setup.certs);
    g_load = load.get();
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_load = nullptr;
    load.reset();
    g_setup = nullptr;
  }
  benchmark::Shutdown();
  std::printf("\n");
  {
    const KeepingReporter r;
    PrintRatio("rest.get_p50_vs_cpprest", r.Paired("get_p50"));
    PrintRatio("rest.post_p50_vs_cpprest", r.Paired("post_p50"));
    PrintRatio("rest.initial_load_vs_peer", r.Paired("initial_load"));
    PrintRatio("rest.load_peak_rss_vs_answer_bytes", g_peakRatio);
  }
  Environment::Finalize();
  std::filesystem::remove_all(folder);
  return bench::ExitCode();
}
