#pragma once
// A throw-away certificate authority and a server certificate it signed for 127.0.0.1, made at
// run time for TLS tests. The CA's PEM file lives in a private temporary folder removed with the
// object.
#include <string>

namespace ordax::net::testing {

class TestCertificates {
  public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // PEM file holding only this CA: what a client adds to trust the server.
    const std::string& caFile() const { return caFile_; }
    const std::string& caPem() const { return caPem_; }
    // The server's certificate (subject alternative name IP 127.0.0.1) and its private key.
    const std::string& serverCertPem() const { return certPem_; }
    const std::string& serverKeyPem() const { return keyPem_; }

  private:
    std::string dir_, caFile_, caPem_, certPem_, keyPem_;
};

}  // namespace ordax::net::testing
