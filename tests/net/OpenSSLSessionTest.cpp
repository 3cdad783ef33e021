// The TLS session: certificate loading, the process-wide contexts and data index, the session's
// TLS object over its memory buffers, and the session cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TlsTestSupport.h"
#include "base/TempDir.h"
#include "net/NetManager.h"
#include "net/OpenSSLSession.h"
#include "net/OpenSSLSessionCache.h"

namespace {

using Network::OpenSSLSessionImpl;

// Each case loads into a new server context, so nothing from one case can help the next one pass.
// The error text is compared in full, including the path converted from UTF-8.
TEST(OpenSSLSessionTest, LoadCertificatesReportsWhatFailed) {
  auto& certs = test::TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  struct Case {
    std::string cert, key;
    std::wstring error;  // empty: success
  };
  const std::string missing = certs.dir + "/missing.pem";
  // Two empty names succeed. The certificate is tried before the key: with a good certificate and
  // a missing key, the error names the key. The last case needs both files to load, since only
  // then does the pair check have something to compare.
  const Case cases[] = {
      {"", "", L""},
      {certs.good.cert, certs.good.key, L""},
      {missing, certs.good.key, L"SSL_CTX_use_certificate_file failed to load " + text::UTF8_UTF16(missing)},
      {certs.good.cert, missing, L"SSL_CTX_use_PrivateKey_file failed to load " + text::UTF8_UTF16(missing)},
      {certs.mismatched.cert, certs.mismatched.key,
       L"SSL_CTX_check_private_key failed. The public key doesn't match to certificate"},
  };
  for (const Case& c : cases) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    ErrInfo err = OpenSSLSessionImpl::LoadCertificates(ctx, c.cert, c.key);
    EXPECT_EQ(err.GetErrorStr(), c.error);
    EXPECT_EQ(err.IsOk(), c.error.empty());
    err.Silent();
    SSL_CTX_free(ctx);
    // OpenSSL's error queue belongs to the thread, not to the context just freed. Entries left by
    // a failed load could be taken for the error of a later TLS call.
    ERR_clear_error();
  }
}

TEST(OpenSSLSessionTest, SessionsMakeFreshTlsObjectsUnderOneProcessWideIndex) {
  ASSERT_TRUE(test::TlsCerts::Get().ok);
  Network::NetManager reactor(L"session", false, false);
  // Both sessions are declared after the reactor, so they are destroyed before it.
  OpenSSLSessionImpl first(nullptr, reactor, nullptr);
  OpenSSLSessionImpl second(nullptr, reactor, nullptr);
  EXPECT_TRUE(OpenSSLSessionImpl::HasContext(Network::SSLRoleClient));
  EXPECT_TRUE(OpenSSLSessionImpl::HasContext(Network::SSLRoleServer));
  // Read before any TLS object exists, so the loop can show that creating objects never registers
  // a second index. OpenSSL gives -1 when it can't allocate one.
  const int index = OpenSSLSessionImpl::SockIndex();
  EXPECT_NE(index, -1);

  // The same two sessions serve both roles in turn. This works because each pass ends with both
  // cleaned up.
  for (auto role : {Network::SSLRoleClient, Network::SSLRoleServer}) {
    first.InitContext(role);
    second.InitContext(role);
    ASSERT_TRUE(first.CreateSSL().IsOk());
    ASSERT_TRUE(second.CreateSSL().IsOk());
    EXPECT_EQ(OpenSSLSessionImpl::SockIndex(), index);
    // Both TLS objects use the same index but hold different values, each pointing back to its own
    // session. Code that is handed only the SSL pointer can find the session this way.
    EXPECT_EQ(SSL_get_ex_data(first.Ssl(), index), &first);
    EXPECT_EQ(SSL_get_ex_data(second.Ssl(), index), &second);
    // BioIn is what the TLS object reads from and BioOut what it writes to. Swapped, the session
    // would read back its own output.
    EXPECT_EQ(SSL_get_rbio(first.Ssl()), first.BioIn());
    EXPECT_EQ(SSL_get_wbio(first.Ssl()), first.BioOut());
    EXPECT_EQ(SSL_is_server(first.Ssl()) == 1, role == Network::SSLRoleServer);
    // With this mode a write may succeed after taking only part of the data, so the caller has to
    // continue from the returned count.
    EXPECT_TRUE(SSL_get_mode(first.Ssl()) & SSL_MODE_ENABLE_PARTIAL_WRITE);
    // The library's default suites at security level 2.
    EXPECT_EQ(SSL_get_security_level(first.Ssl()), 2);

    first.Cleanup();
    EXPECT_EQ(first.Ssl(), nullptr);
    EXPECT_EQ(first.BioIn(), nullptr);
    EXPECT_EQ(first.GetSSLState(), Network::SSLStateIdle);
    first.Cleanup();  // idle: nothing changes
    EXPECT_EQ(first.Ssl(), nullptr);
    // InitContext isn't called again: the session can make a new TLS object after Cleanup without
    // it.
    ASSERT_TRUE(first.CreateSSL().IsOk());
    EXPECT_NE(first.Ssl(), nullptr);
    EXPECT_NE(first.BioOut(), nullptr);
    first.Cleanup();
    second.Cleanup();
  }
}

// The unreadable file is reported by CreateSSL, not by SetCertInfo, which returns nothing that is
// checked here.
TEST(OpenSSLSessionTest, ClientWithAnUnreadableTrustFileCannotStart) {
  ASSERT_TRUE(test::TlsCerts::Get().ok);
  Network::NetManager reactor(L"session", false, false);
  OpenSSLSessionImpl session(nullptr, reactor, nullptr);
  session.InitContext(Network::SSLRoleClient);
  session.SetVerifyPeer(true, false);
  Network::SSLCertInfo info;
  info.caFile = test::TlsCerts::Get().dir + "/missing-ca.pem";
  session.SetCertInfo(info);
  ErrInfo err = session.CreateSSL();
  EXPECT_EQ(err.GetErrorStr(), L"Can't load trusted certificates from " + text::UTF8_UTF16(info.caFile));
  err.Silent();
  ERR_clear_error();
}

// A missing file is tolerated only when the set has other sources. A file that is there but holds
// no certificate fails the whole set, even with system trust on.
TEST(OpenSSLSessionTest, TrustSetTakesFileFolderAndSystemAndLeavesOutAMissingFile) {
  auto& certs = test::TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  struct Case {
    const char* what;
    std::string caFile;
    std::vector<std::string> caPaths;
    bool systemTrust;
    bool store;   // a store results
    int objects;  // certificates loaded at once (folders are looked up lazily); -1: not checked
  };
  const std::string missing = certs.dir + "/missing-in-set.pem";
  const std::string garbage = certs.dir + "/garbage.pem";
  test::WriteFile(garbage, "not a certificate");
  // For example, the missing file gives no store alone, but does give one together with a folder
  // and system trust. The count is checked only for the file alone, where it depends on nothing
  // installed on the machine.
  const Case cases[] = {
      {"file alone", certs.caFile, {}, false, true, 1},
      {"missing file alone", missing, {}, false, false, -1},
      {"missing file in a set", missing, {certs.dir}, true, true, -1},
      {"file in a set", certs.caFile, {"./"}, true, true, -1},
      {"unreadable file in a set", garbage, {"./"}, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Network::SSLCertInfo info;
    info.caFile = c.caFile;
    info.caPaths = c.caPaths;
    info.systemTrust = c.systemTrust;
    X509_STORE* store = Network::OpenSSLSessionImpl::TrustStore(info);
    EXPECT_EQ(store != nullptr, c.store);
    if (store && c.objects >= 0) {
      EXPECT_EQ(sk_X509_OBJECT_num(X509_STORE_get0_objects(store)), c.objects);
    }
    // Freeing a null store does nothing, so the cases that yield none need no branch.
    X509_STORE_free(store);
  }
  ERR_clear_error();
}

TEST(OpenSSLSessionTest, TrustFilesAreReadOnceAndAgainWhenEdited) {
  auto& certs = test::TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  const std::string file = certs.dir + "/trust-edited.pem";
  // A copy is edited, so the CA file shared with the other tests stays as it was. Overwriting
  // keeps a leftover copy from making this throw.
  std::filesystem::copy_file(certs.caFile, file, std::filesystem::copy_options::overwrite_existing);
  X509_STORE* first = OpenSSLSessionImpl::TrustStore(file);
  X509_STORE* again = OpenSSLSessionImpl::TrustStore(file);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(again, first);
  // Another CA appended: the next session trusts both.
  test::WriteFile(file, test::ReadFile(certs.caFile) + test::ReadFile(certs.dir + "/other-ca.pem"));
  // The first store is still held here, so its address can't be reused and the pointer comparison
  // below really tells a new store from the old one.
  X509_STORE* edited = OpenSSLSessionImpl::TrustStore(file);
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(edited, first);
  STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(edited);
  EXPECT_EQ(sk_X509_OBJECT_num(objects), 2);
  EXPECT_EQ(OpenSSLSessionImpl::TrustStore(certs.dir + "/missing.pem"), nullptr);
  // The first two pointers are equal, yet both are freed: each call hands its caller a reference
  // of its own.
  X509_STORE_free(first);
  X509_STORE_free(again);
  X509_STORE_free(edited);
}

TEST(OpenSSLSessionTest, SessionCacheKeepsOneSessionPerKey) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  {
    Network::OpenSSLSessionCache cache(Network::SSLModeDefault, ctx);
    EXPECT_EQ(cache.GetSSLContext(), ctx);
    EXPECT_EQ(cache.Lookup("10.0.0.1:443"), nullptr);
    // Neither session is freed by the test, because AddSession takes over the caller's reference.
    // Once b replaces a under the same key, a must not be touched.
    SSL_SESSION* a = SSL_SESSION_new();
    SSL_SESSION* b = SSL_SESSION_new();
    cache.AddSession("10.0.0.1:443", a);
    EXPECT_EQ(cache.Lookup("10.0.0.1:443"), a);
    cache.AddSession("10.0.0.1:443", b);  // frees a
    EXPECT_EQ(cache.Lookup("10.0.0.1:443"), b);
  }
  // The cache's own reference on the context is gone with it; ours is still there.
  EXPECT_NE(SSL_CTX_get_cert_store(ctx), nullptr);
  SSL_CTX_free(ctx);
}

}  // namespace
