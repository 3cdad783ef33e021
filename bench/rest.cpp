// REST round trips over HTTPS loopback against the simulated server: GET and POST through the
// REST client's request path (queued under a kind, sent by the answer handling, event 12 fired,
// body read) beside a bare cpprestsdk http_client sending the same requests, in the same run and
// in alternating blocks. Figures: requests per second and p50/p99 latency of each side.
#include <benchmark/benchmark.h>
#include <cpprest/http_client.h>
#include <stdlib.h>

#include <algorithm>
#include <boost/asio/ssl.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/hrt.h"
#include "base/utfconv.h"
#include "brain/CoreEvents.h"
#include "core/Environment.h"
#include "rest/HttpClient.h"
#include "rest/RestClient.h"
#include "sim/SimCerts.h"
#include "sim/SimServer.h"

namespace {

constexpr int kBlocks = 10;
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

Setup* g_setup = nullptr;
std::map<std::string, double> g_ratios;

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
    for (int block = 0; block < kBlocks; ++block) {
      g_setup->Run(post, true, kRoundsPerBlock, ours);
      g_setup->Run(post, false, kRoundsPerBlock, theirs);
    }
    state.SetIterationTime(ours.seconds + theirs.seconds);
    ours.Report(state, "rest_");
    theirs.Report(state, "cpprest_");
    g_ratios[post ? "rest.post_p50_vs_cpprest" : "rest.get_p50_vs_cpprest"] =
        ours.Percentile(0.5) / theirs.Percentile(0.5);
  }
}

}  // namespace

BENCHMARK(RoundTrip)->ArgName("post")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The client's debug log and the certificates go to a folder of their own, removed at the end.
int main(int argc, char** argv) {
  char folder[] = "/tmp/bench_rest.XXXXXX";
  if (::mkdtemp(folder) == nullptr) return 1;
  const std::wstring working = text::UTF8_UTF16(folder);
  Environment::InitWithWorkingPath(working.c_str());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    Setup setup(folder);
    g_setup = &setup;
    benchmark::RunSpecifiedBenchmarks();
    g_setup = nullptr;
  }
  benchmark::Shutdown();
  for (const auto& [name, value] : g_ratios) std::printf("ratio %s %.3f\n", name.c_str(), value);
  Environment::Finalize();
  std::filesystem::remove_all(folder);
  return 0;
}
