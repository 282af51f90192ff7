#pragma once

#include <QByteArray>
#include <optional>

// A 128-bit fingerprint of a file's bytes (32 hex digits), to tell whether the simulator's
// file is still what a start put there and whether a file can equal one of its copies
// without reading the copy. Not cryptographic, but at the speed of reading the bytes.
QByteArray Fingerprint(const QByteArray &bytes);

// Bytes with their fingerprint, compared with fingerprints that a list recorded.
class FingerprintedBytes {
public:
    explicit FingerprintedBytes(const QByteArray &bytes);  // kept by reference: it must outlive this

    const QByteArray &Bytes() const { return bytes_; }
    const QByteArray &Value() const { return fingerprint_; }

    // Whether bytes with the recorded fingerprint may be these: always when none was
    // recorded. A 64-bit fingerprint of an earlier version is compared with its own kind.
    bool MayBe(const QByteArray &recorded) const;

private:
    const QByteArray &bytes_;
    QByteArray fingerprint_;
    mutable std::optional<QByteArray> earlier_;  // worked out once, when a list asks for it
};
