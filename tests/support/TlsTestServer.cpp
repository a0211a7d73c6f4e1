/*
 * Makes a key and a self-signed certificate in memory, writes the certificate to a temporary file
 * and serves HTTPS from a background thread. The constructor returns only once the server is
 * running, so a test can connect at once; the destructor stops the server, joins the thread and
 * removes the file.
 */
#include "support/TlsTestServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

void AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is given as both issuer and subject because it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("TlsTestServer: bad certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

}  // namespace

struct TlsTestServer::Impl {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  std::unique_ptr<httplib::SSLServer> server;

  ~Impl() {
    // The server goes before the key and certificate it was made from. The free functions accept
    // null, so a half-filled Impl is released too when the constructor throws.
    server.reset();
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TlsTestServer::TlsTestServer() : impl_(std::make_unique<Impl>()) {
  impl_->key = EVP_EC_gen("P-256");
  impl_->cert = X509_new();
  if (!impl_->key || !impl_->cert) throw std::runtime_error("TlsTestServer: could not make a key");
  X509* cert = impl_->cert;
  // X.509 counts versions from zero, so 2 means version 3, which extensions require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Starting an hour in the past keeps the certificate valid when clocks differ slightly.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, impl_->key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("colony test"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
  // Signing comes last, since the signature covers the fields and extensions set above.
  if (X509_sign(cert, impl_->key, EVP_sha256()) == 0) throw std::runtime_error("TlsTestServer: could not sign");

  char path[] = "/tmp/colony-test-ca-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("TlsTestServer: no temporary file");
  FILE* f = fdopen(fd, "w");
  PEM_write_X509(f, cert);
  std::fclose(f);
  certFile_ = path;

  impl_->server = std::make_unique<httplib::SSLServer>(cert, impl_->key);
  impl_->server->set_keep_alive_max_count(1);
  auto ok = [this](const httplib::Request&, httplib::Response& res) {
    ++requests_;
    res.set_content("ok", "text/plain");
  };
  impl_->server->Get(".*", ok);
  impl_->server->Post(".*", ok);
  port_ = impl_->server->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("TlsTestServer: could not bind 127.0.0.1");
  thread_ = std::thread([this] { impl_->server->listen_after_bind(); });
  while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TlsTestServer::~TlsTestServer() {
  // Stopping makes the listening call return; without it the join would wait forever.
  impl_->server->stop();
  if (thread_.joinable()) thread_.join();
  impl_.reset();
  if (!certFile_.empty()) std::remove(certFile_.c_str());
}

}  // namespace testsupport
