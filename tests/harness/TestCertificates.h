#pragma once
// A certificate authority and a server certificate signed by it, made at run time and
// written as PEM files into a folder.
#include <string>

namespace e2dtest {

struct TestCertificates {
    std::string caFile;      // the authority's certificate
    std::string certFile;    // the server's certificate
    std::string keyFile;     // the server's private key
};

// The server certificate names `subjectAltNames` (OpenSSL's syntax: "IP:127.0.0.1,DNS:localhost").
// Returns false when something could not be made.
bool makeTestCertificates(const std::string& folder, const std::string& prefix,
                          const std::string& subjectAltNames, TestCertificates* out);

}  // namespace e2dtest
