/*
 * Builds a two-certificate chain with OpenSSL and keeps it as PEM text. The constructor works in a
 * fixed order: two P-256 keys, a CA certificate that signs itself, a server certificate signed
 * with the CA's key, then the PEM strings and the CA file on disk. makeCertificate serves both
 * certificates and takes the self-signed path when the issuer is null. Keys and certificates live
 * only while the constructor runs; the strings and the folder stay until the object is destroyed.
 */
#include "platform/net/testing/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace ordax::net::testing {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* x) const { X509_free(x); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

// X509_add_ext stores its own copy, so the extension made here must still be freed. A value
// OpenSSL cannot turn into an extension throws through check.
void addExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert makeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey) {
    Cert cert(X509_new());
    check(cert != nullptr, "X509_new");
    X509_set_version(cert.get(), 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // With the top bit clear, the DER integer needs no leading zero byte, so the serial never
    // takes more than 8 bytes.
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting an hour in the past keeps the certificate valid for a peer whose clock runs
    // slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells the extension strings which certificates to read: "hash" digests the
    // subject's public key, so the key must be set by now, and "keyid" copies the issuer's key
    // identifier.
    X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
    addExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
    if (!issuer) {
        addExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // "always" makes this fail if the issuer has no subject key identifier; the CA received
        // one when it was made through this same function.
        addExtension(cert.get(), &ctx, NID_authority_key_identifier, "keyid:always");
        addExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    }
    // The signature covers all the fields above, so nothing in the certificate may change after
    // this.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

std::string pemOf(X509* cert) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), cert) == 1, "PEM_write_bio_X509");
    char* data = nullptr;
    long n = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO, so they are copied out before it is freed on return.
    return std::string(data, static_cast<std::size_t>(n));
}

std::string pemOf(EVP_PKEY* key) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "PEM_write_bio_PrivateKey");
    char* data = nullptr;
    long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(n));
}

}  // namespace

TestCertificates::TestCertificates() {
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    check(caKey && serverKey, "EVP_EC_gen");
    unsigned char tag[4];
    RAND_bytes(tag, sizeof tag);
    std::string id = std::to_string(tag[0] << 24 | tag[1] << 16 | tag[2] << 8 | tag[3]);
    Cert ca = makeCertificate(caKey.get(), "ordax test CA " + id, nullptr, nullptr);
    Cert server = makeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get());
    caPem_ = pemOf(ca.get());
    certPem_ = pemOf(server.get());
    keyPem_ = pemOf(serverKey.get());

    std::string templ = (std::filesystem::temp_directory_path() / "ordax-net-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so templ holds the real folder name only after this
    // call.
    check(mkdtemp(templ.data()) != nullptr, "mkdtemp");
    dir_ = templ;
    caFile_ = dir_ + "/ca.pem";
    // The temporary stream closes at the end of the statement, so the file is written out before
    // the constructor returns.
    std::ofstream(caFile_, std::ios::binary) << caPem_;
}

TestCertificates::~TestCertificates() {
    // The error_code overload reports file system errors here instead of throwing from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace ordax::net::testing
