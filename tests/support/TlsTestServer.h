#pragma once
// A local HTTPS server for tests of certificate checking: it makes a fresh self-signed certificate
// for the IP address 127.0.0.1 (not for "localhost"), serves every GET and POST with 200 "ok", and
// writes the certificate as PEM to a file that a client may choose to trust.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

class TlsTestServer {
 public:
  TlsTestServer();
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  int Port() const { return port_; }
  // The certificate as a PEM file (removed with the server).
  const std::string& CertificateFile() const { return certFile_; }
  // Requests that got past the TLS handshake.
  int Requests() const { return requests_.load(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  int port_ = 0;
  std::string certFile_;
  std::atomic<int> requests_{0};
};

}  // namespace testsupport
