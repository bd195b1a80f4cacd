#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A self-signed certificate for 127.0.0.1 and localhost with its private key, made in memory at
// run time, so no key is ever committed.
struct SimCertificate
{
    QSslCertificate certificate;
    QSslKey key;

    bool isNull() const { return certificate.isNull() || key.isNull(); }

    // A new P-256 key and a certificate valid from an hour ago for two days.
    static SimCertificate generate();
};
