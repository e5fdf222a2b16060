/*
 * Makes a short-lived certificate chain with OpenSSL: a self-signed authority and a server
 * certificate that it signs, each with a P-256 key of its own. makeCert fills in the basic fields,
 * addExtension adds the v3 extensions, and signing comes last because the signature covers what
 * was set before it. The authority's private key is never written, so nothing more can be signed
 * with it after the call.
 */
#include "harness/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace e2dtest {

namespace {

struct Freer {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer>;
using Cert = std::unique_ptr<X509, Freer>;

bool addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context lets "hash" be computed from the subject's key and "keyid:always" be taken from
    // the issuer.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding it worked.
    X509_EXTENSION_free(ext);
    return ok;
}

Cert makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, long serial) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // The field counts from 0: 2 means version 3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, so a slightly slow clock does not find it not yet valid, until 24
    // hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the certificate names itself, as a self-signed one must.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

bool writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    bool ok = cert ? PEM_write_X509(f, cert) == 1 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    return ok;
}

}  // namespace

bool makeTestCertificates(const std::string& folder, const std::string& prefix, const std::string& subjectAltNames,
                          TestCertificates* out) {
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return false;

    Cert ca = makeCert(caKey.get(), "test authority", nullptr, 1);
    if (!ca || !addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
        return false;

    Cert server = makeCert(serverKey.get(), "test server", ca.get(), 2);
    // "keyid:always" copies the authority's subject key identifier and fails without one, so the
    // authority must be complete before this.
    if (!server || !addExtension(server.get(), ca.get(), NID_basic_constraints, "CA:FALSE") ||
        !addExtension(server.get(), ca.get(), NID_subject_alt_name, subjectAltNames) ||
        !addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always") ||
        X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
        return false;

    // The paths are set before anything is written, so after a false return they may name files
    // that do not exist.
    out->caFile = folder + "/" + prefix + "-ca.pem";
    out->certFile = folder + "/" + prefix + "-cert.pem";
    out->keyFile = folder + "/" + prefix + "-key.pem";
    return writePem(out->caFile, ca.get(), nullptr) && writePem(out->certFile, server.get(), nullptr) &&
           writePem(out->keyFile, nullptr, serverKey.get());
}

}  // namespace e2dtest
