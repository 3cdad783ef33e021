#include "rest/HttpClient.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "base/fspath.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "rest/SharedTrustStore.h"

namespace Web {

namespace {

// OpenSSL is set up before the HTTP library's thread pool exists, so that OpenSSL's clean-up at
// exit runs after the pool's threads have ended and handed back their OpenSSL thread state.
const bool g_openSslFirst = OPENSSL_init_ssl(0, nullptr) == 1;

constexpr std::uint32_t kLibraryTimerMarginMs = 1000;

std::atomic<std::uint64_t> g_maxAnswerBytes{kDefaultMaxAnswerBytes};

// Read in steps of this many bytes, so that the limit is checked as the body arrives.
constexpr std::size_t kBodyStep = 256 * 1024;
// A body whose length is announced (and checked against the limit) is read in steps this large.
constexpr std::size_t kAnnouncedStep = 8 * 1024 * 1024;

bool IsIpAddress(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// The note a TLS context fills when the server's chain does not verify: a shared pointer kept in
// the context's own data, freed with the context.
using NoteHolder = std::shared_ptr<void>;

void FreeNote(void*, void* ptr, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<NoteHolder*>(ptr); }

int NoteIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &FreeNote);
  return index;
}

// Reading the system's trust bundle costs milliseconds of CPU, and every new connection (the
// server poll opens several a second, answered or not) would pay it again: the trust material
// is read once and shared, and read again once one of its files has changed.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

std::string DefaultCertFile() {
  const char* env = std::getenv(X509_get_default_cert_file_env());
  return env != nullptr ? env : X509_get_default_cert_file();
}

std::string DefaultCertDir() {
  const char* env = std::getenv(X509_get_default_cert_dir_env());
  return env != nullptr ? env : X509_get_default_cert_dir();
}

struct TrustStore {
  FileStamp caFile;
  FileStamp systemFile;
  X509_STORE* store = nullptr;  // one reference held here
};

}  // namespace

// As the context's own loaders read them; when `caFile` cannot be read, the caller's own loading
// reports why.
X509_STORE* SharedTrustStore(const std::string& caFile, const std::string& caFolder) {
  static std::mutex mutex;
  // Never destroyed: connections of other threads may still take a store while the process ends,
  // and the stores stay reachable, so a leak check does not count them.
  static auto& stores = *new std::map<std::pair<std::string, std::string>, TrustStore>();
  const FileStamp ca = StampOf(caFile);
  const FileStamp system = StampOf(DefaultCertFile());
  std::lock_guard<std::mutex> lock(mutex);
  TrustStore& held = stores[{caFile, caFolder}];
  if (held.store == nullptr || !(held.caFile == ca) || !(held.systemFile == system)) {
    if (held.store != nullptr) X509_STORE_free(held.store);
    held = TrustStore{};
    X509_STORE* store = X509_STORE_new();
    // The CA file first: when it cannot be read, the system's bundle is not read in vain.
    // The system's bundle and hashed folder, as the default paths name them, but not the default
    // store's listing of that folder: a chain that does not verify would list it at every issuer
    // looked for, and the poller checks an untrusted server every second.
    const std::string systemFile = DefaultCertFile();
    const bool loaded = store != nullptr && ca.exists && X509_STORE_load_file(store, caFile.c_str()) == 1 &&
                        (!system.exists || X509_STORE_load_file(store, systemFile.c_str()) == 1) &&
                        X509_STORE_load_path(store, DefaultCertDir().c_str()) == 1 &&
                        X509_STORE_load_path(store, caFolder.c_str()) == 1;
    ERR_clear_error();
    if (!loaded) {
      if (store != nullptr) X509_STORE_free(store);
      return nullptr;
    }
    held = TrustStore{ca, system, store};
  }
  X509_STORE_up_ref(held.store);
  return held.store;
}

void SetMaxAnswerBytes(std::uint64_t bytes) { g_maxAnswerBytes = bytes; }

std::uint64_t GetMaxAnswerBytes() { return g_maxAnswerBytes.load(); }

AnswerTooLarge::AnswerTooLarge(std::uint64_t limit)
    : std::runtime_error("the answer is larger than the limit of " + LimitText(limit)), m_limit(limit) {}

std::string AnswerTooLarge::LimitText(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
  if (bytes < kMiB) return std::to_string(bytes) + " bytes";
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / static_cast<double>(kMiB));
  return text;
}

std::shared_ptr<HttpClient> HttpClient::Create(const web::uri& baseUri, bool verify, TlsMethod method,
                                               std::uint32_t timeoutMs) {
  std::shared_ptr<HttpClient> client(new HttpClient(baseUri, verify, method, timeoutMs));
  client->Init();
  return client;
}

HttpClient::HttpClient(const web::uri& baseUri, bool verify, TlsMethod method, std::uint32_t timeoutMs)
    : m_baseUri(baseUri),
      m_timeoutMs(timeoutMs),
      m_tlsMethod(method),
      m_caFile(ResolveTrustPath(GetCaPemPath())),
      m_caFolder(ResolveTrustPath(CA_VERIFY_PATH)),
      m_verify(verify) {
  // The deadline of each exchange (RequestDeadline) ends it after the time-out. The library's own
  // timer, a second later, is only a back-stop: it restarts at every read, and when it fires on a
  // reused connection the library sends the request again.
  m_config.set_timeout(std::chrono::milliseconds(m_timeoutMs + kLibraryTimerMarginMs));
  m_config.set_validate_certificates(m_verify);
  // A redirect is an answer like any other, not followed: following it would send the session
  // header to wherever the answer points. It also keeps the library from copying the request's
  // headers after it has handed the request to its own thread, which edits them when the answer
  // comes (a race that a fast answer meets).
  m_config.set_max_redirects(0);
}

HttpClient::~HttpClient() = default;

void HttpClient::Init() {
  if (m_baseUri.scheme() == "https") {
    m_config.set_validate_certificates(m_verify);
    std::weak_ptr<HttpClient> weak = weak_from_this();
    m_config.set_ssl_context_callback([weak](boost::asio::ssl::context& context) {
      if (auto self = weak.lock()) self->ConfigureTls(context);
    });
  }
  m_client = std::make_unique<web::http::client::http_client>(m_baseUri, m_config);
}

void HttpClient::ConfigureTls(boost::asio::ssl::context& context) const {
  context.set_options(boost::asio::ssl::context::default_workarounds);
  SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
  if (!m_verify) {
    context.set_verify_mode(boost::asio::ssl::verify_peer);
    return;
  }
  if (X509_STORE* store = SharedTrustStore(m_caFile, m_caFolder)) {
    SSL_CTX_set_cert_store(context.native_handle(), store);
    set_root_certs(context);
    context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
  } else {
    // The CA file first: when it cannot be read, the system's bundle is not read in vain.
    try {
      context.load_verify_file(m_caFile);
    } catch (const boost::system::system_error& e) {
      throw web::http::http_exception("cannot load the CA file '" + m_caFile + "': " + e.what());
    }
    context.set_default_verify_paths();
    context.add_verify_path(m_caFolder);
    set_root_certs(context);
    context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
  }
  // OpenSSL's own check of the address, against the subjectAltName only: the library's check
  // would fall back to the certificate's common name.
  std::string host = m_baseUri.host();
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  X509_VERIFY_PARAM* param = SSL_CTX_get0_param(context.native_handle());
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
  if (IsIpAddress(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  } else {
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
  }
  // The chain is checked by the TLS library as always (the HTTP library's own callback included);
  // a refusal leaves its reason here, for the poller to tell the administrator.
  SSL_CTX* ctx = context.native_handle();
  delete static_cast<NoteHolder*>(SSL_CTX_get_ex_data(ctx, NoteIndex()));
  auto* holder = new NoteHolder(m_verifyNote);
  SSL_CTX_set_ex_data(ctx, NoteIndex(), holder);
  SSL_CTX_set_cert_verify_callback(
      ctx,
      [](X509_STORE_CTX* store, void* arg) {
        const int verified = X509_verify_cert(store);
        if (verified <= 0 && arg != nullptr) {
          const int error = X509_STORE_CTX_get_error(store);
          auto& note = *std::static_pointer_cast<VerifyNote>(*static_cast<NoteHolder*>(arg));
          std::lock_guard<std::mutex> lock(note.mutex);
          note.text = error == X509_V_OK ? "the certificate does not name the server's address"
                                         : X509_verify_cert_error_string(error);
        }
        return verified;
      },
      holder);
}

std::string HttpClient::TakeVerifyFailure() {
  std::lock_guard<std::mutex> lock(m_verifyNote->mutex);
  return std::exchange(m_verifyNote->text, std::string());
}

web::http::http_request HttpClient::MakeRequest(const std::string& method, const std::string& path) {
  web::http::http_request request(method);
  if (!path.empty()) request.set_request_uri(web::uri(path));
  return request;
}

pplx::task<web::http::http_response> HttpClient::request(web::http::http_request request,
                                                         const pplx::cancellation_token& token) {
  return m_client->request(std::move(request), token);
}

pplx::task<web::http::http_response> HttpClient::request(const std::string& method,
                                                         const pplx::cancellation_token& token) {
  return request(MakeRequest(method, {}), token);
}

pplx::task<web::http::http_response> HttpClient::request(const std::string& method, const std::string& path,
                                                         const pplx::cancellation_token& token) {
  return request(MakeRequest(method, path), token);
}

pplx::task<web::http::http_response> HttpClient::request(const std::string& method, const std::string& path,
                                                         const web::json::value& body,
                                                         const pplx::cancellation_token& token) {
  return request(method, path, body.serialize(), "application/json", token);
}

pplx::task<web::http::http_response> HttpClient::request(const std::string& method, const std::string& path,
                                                         const std::string& body, const std::string& contentType,
                                                         const pplx::cancellation_token& token) {
  web::http::http_request req = MakeRequest(method, path);
  req.set_body(body, contentType);
  return request(std::move(req), token);
}

RequestDeadline::RequestDeadline(const pplx::cancellation_token& outer, std::uint32_t timeoutMs)
    : m_outer(outer), m_timeoutMs(timeoutMs), m_timer([this] { Expire(); }) {
  // Work stopped before the exchange began: the library then does not even send it (it looks at
  // the token before it connects, so nothing can race).
  if (m_outer.is_canceled()) m_source.cancel();
  if (m_outer.is_cancelable()) {
    const std::shared_ptr<Shared> shared = m_shared;
    m_outerRegistration = m_outer.register_callback([shared] {
      {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->cancelled = true;
      }
      shared->changed.notify_all();
    });
  }
  m_timer.StartTimer(timeoutMs);
}

RequestDeadline::~RequestDeadline() {
  m_timer.SyncDestroy();
  if (m_outer.is_cancelable()) m_outer.deregister_callback(m_outerRegistration);
}

std::string RequestDeadline::ReadBody(web::http::http_response& response, std::uint64_t limit) {
  concurrency::streams::streambuf<std::uint8_t> body = response.body().streambuf();
  // Closing the body's write side with the failure ends the exchange in the library's thread, at
  // its next write, and it then drops the connection (see the class comment).
  const auto refuse = [&body, limit] {
    try {
      body.close(std::ios_base::out, std::make_exception_ptr(AnswerTooLarge(limit))).wait();
    } catch (...) {
      // Already closed by the library: nothing is left to stop.
    }
    throw AnswerTooLarge(limit);
  };
  const std::uint64_t announced = response.headers().content_length();
  if (announced > limit) refuse();
  // Read straight into the text, shared with the read: one still under way when the time is up
  // goes on filling it. Room for an announced body is reserved up front (one more byte for the
  // read that meets the end) and only touched as the body comes.
  const auto text = std::make_shared<std::string>();
  if (announced > 0) text->reserve(static_cast<std::size_t>(announced) + 1);
  std::size_t filled = 0;
  for (;;) {
    // An announced body in large steps (few hand-offs between threads), other bodies in small
    // ones, so that the limit is checked as the body arrives.
    std::size_t room = kBodyStep;
    if (announced > filled)
      room = static_cast<std::size_t>(std::min<std::uint64_t>(announced - filled, kAnnouncedStep));
    else if (announced > 0) room = 1;
    text->resize(filled + room);
    auto* at = reinterpret_cast<std::uint8_t*>(text->data()) + filled;
    std::size_t n = 0;
    const pplx::task<std::size_t> read =
        body.getn(at, room).then([text](pplx::task<std::size_t> done) { return done.get(); });
    try {
      n = Await(read);
    } catch (...) {
      // Abandoned (time up or work stopped): the library stops at its next write of the body
      // instead of filling memory with what nobody reads. The stream is closed once the read
      // under way has ended: until then the library's thread is still at work on the stream's
      // state for that read, which is not guarded against a close from another thread.
      read.then([body, failure = std::current_exception()](pplx::task<std::size_t> done) mutable {
        try {
          done.wait();
        } catch (...) {
        }
        body.close(std::ios_base::out, failure).then([](pplx::task<void> closed) {
          try {
            closed.wait();
          } catch (...) {
            // Already closed by the library: nothing is left to stop.
          }
        });
      });
      throw;
    }
    if (n == 0) break;
    if (n > limit - filled) refuse();
    filled += n;
  }
  text->resize(filled);
  return std::move(*text);
}

bool RequestDeadline::Expired() const {
  std::lock_guard<std::mutex> lock(m_shared->mutex);
  return m_shared->expired;
}

void RequestDeadline::Expire() {
  {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->expired = true;
  }
  m_shared->changed.notify_all();
  m_source.cancel();
}

void set_root_certs(boost::asio::ssl::context&) {}
bool set_tls_protocol(void*, HttpClient::TlsMethod) { return false; }
bool set_certificate_from_store_to_context(void*, const std::wstring&) { return false; }
bool import_certificate_to_store(void*, const std::string&, const std::string&) { return false; }

}  // namespace Web
