// MD5 of one buffer: our hash against OpenSSL's EVP MD5 on the same data, in paired rounds.
// Each call gives a complete digest; throughput is reported as bytes per second. The peer is
// OpenSSL as its documentation recommends for many digests: the algorithm fetched once and one
// context reused (init, update, final per digest). The one-call `EVP_Digest`, which fetches and
// makes a context every call, is shown beside it. Ends with one ratio line per size: our time
// over that of the reused context.
#include "base/MD5Hash.h"

#include "KeepingReporter.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <memory>

#include <cstdint>
#include <vector>

namespace {

const std::vector<unsigned char>& Data() {
  static const std::vector<unsigned char> data = [] {
    std::vector<unsigned char> v(1 << 20);
    std::uint32_t x = 2463534242u;
    for (auto& b : v) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      b = static_cast<unsigned char>(x);
    }
    return v;
  }();
  return data;
}

void Own(benchmark::State& state) {
  const auto length = static_cast<unsigned long>(state.range(0));
  const unsigned char* data = Data().data();
  cmn::MD5Hash hash;
  for (auto _ : state) {
    hash.CalculateHash(data, length);
    benchmark::DoNotOptimize(hash.GetHashDataPtr());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// One context reused: init, update and final per digest.
void OpenSslContext(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const unsigned char* data = Data().data();
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, "MD5", nullptr), EVP_MD_free);
  if (!ctx || !md) {
    state.SkipWithError("no MD5 in OpenSSL");
    return;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  for (auto _ : state) {
    if (EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) != 1 || EVP_DigestUpdate(ctx.get(), data, length) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) {
      state.SkipWithError("EVP MD5 failed");
      break;
    }
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The one-call form, which makes and frees a context each time.
void OpenSslOneCall(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const unsigned char* data = Data().data();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  for (auto _ : state) {
    if (EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr) != 1) {
      state.SkipWithError("EVP MD5 failed");
      break;
    }
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  for (const int size : {64, 4096, 1 << 20}) {
    const auto args = [size](benchmark::internal::Benchmark* b) { b->Arg(size); };
    bench::Compare("md5", Own, "openssl_context", OpenSslContext, args);
    bench::Compare("md5_one_call", Own, "openssl_evp_digest", OpenSslOneCall, args);
  }
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    for (const std::string size : {"64", "4096", "1048576"}) {
      PrintRatio("md5." + size + "_vs_openssl", r.Paired("md5/" + size));
      PrintRatio("md5." + size + "_vs_openssl_one_call", r.Paired("md5_one_call/" + size));
    }
  });
}
