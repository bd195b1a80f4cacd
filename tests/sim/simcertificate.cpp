#include "simcertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// Deleter that lets unique_ptr call the matching OpenSSL free function, so every early return
// releases the key, certificate and buffers.
template <typename T, void (*Free)(T*)> struct OpenSslFree
{
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, OpenSslFree<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, OpenSslFree<BIO, BIO_free_all>>;

// Builds the extension from OpenSSL configuration text with the certificate as both subject and
// issuer; X509_add_ext stores its own copy, so the local one is freed either way.
bool addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Copies the memory BIO's whole contents; the pointer belongs to the BIO, so the copy must be
// taken before the BIO is freed.
QByteArray bioText(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

} // namespace

SimCertificate SimCertificate::generate()
{
    SimCertificate out;
    KeyPtr key(EVP_EC_gen("P-256"));
    CertPtr cert(X509_new());
    if (!key || !cert)
        return out;

    // Sixteen random bytes with the top bit cleared give a positive serial of up to 127 bits,
    // written into the certificate's own serial field.
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        return out;
    serial[0] &= 0x7F; // a positive serial number
    BIGNUM* serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet =
        serialNumber && BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert.get()));
    BN_free(serialNumber);

    // Subject and issuer get the same name, which makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Pellix test controller"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Version value 2 means X.509 v3, which the extensions need. Validity starts an hour back and
    // ends two days ahead. The chain stops at the first failing step.
    const bool ok = serialSet && X509_set_version(cert.get(), 2) == 1 &&
                    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) &&
                    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 86400) &&
                    X509_set_issuer_name(cert.get(), name) == 1 &&
                    X509_set_pubkey(cert.get(), key.get()) == 1 &&
                    addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
                    addExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE") &&
                    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature") &&
                    addExtension(cert.get(), NID_ext_key_usage, "serverAuth") &&
                    X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    if (!ok)
        return out;

    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    if (!certBio || !keyBio || PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return out;
    out.certificate = QSslCertificate(bioText(certBio.get()), QSsl::Pem);
    out.key = QSslKey(bioText(keyBio.get()), QSsl::Ec, QSsl::Pem);
    return out;
}
