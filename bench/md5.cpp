// MD5 of one buffer: our hash against OpenSSL's EVP MD5 on the same data, in the same run.
// Each call gives a complete digest; throughput is reported as bytes per second. Ends with one
// ratio line per size: our time over that of OpenSSL's one-call digest.
#include "base/MD5Hash.h"

#include "KeepingReporter.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <stdexcept>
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
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const EVP_MD* md = EVP_md5();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  for (auto _ : state) {
    if (EVP_DigestInit_ex(ctx, md, nullptr) != 1 || EVP_DigestUpdate(ctx, data, length) != 1 ||
        EVP_DigestFinal_ex(ctx, digest, &size) != 1)
      throw std::runtime_error("EVP MD5 failed");
    benchmark::DoNotOptimize(digest);
  }
  EVP_MD_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The one-call form, which makes and frees a context each time.
void OpenSslOneCall(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const unsigned char* data = Data().data();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  for (auto _ : state) {
    if (EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr) != 1) throw std::runtime_error("EVP MD5 failed");
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(Own)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(OpenSslContext)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(OpenSslOneCall)->Arg(64)->Arg(4096)->Arg(1 << 20);

int main(int argc, char** argv) {
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    for (const std::string size : {"64", "4096", "1048576"})
      PrintRatio("md5." + size + "_vs_openssl", r.PlainRatio("Own/" + size, "OpenSslOneCall/" + size));
  });
}
