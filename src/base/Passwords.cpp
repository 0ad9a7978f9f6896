/*
 * Hashes passwords into libsodium's argon2id string form and checks a typed password against such
 * a hash, or against stored plain text when the row is not hashed.
 */
#include "base/Passwords.h"

#include <sodium.h>
#include <stdexcept>

static void InitSodium()
{
    // The static runs sodium_init once per process and keeps its result, so after a failure every
    // later call throws.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

QString HashPassword(const QString& password)
{
    InitSodium();
    QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), (unsigned long long)p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    // Text without the argon2id prefix is compared as it stands; an empty stored value never
    // matches, not even an empty typed one.
    if (!IsPasswordHash(stored))
        return !stored.isEmpty() && stored == typed;
    InitSodium();
    QByteArray h = stored.toLatin1();
    QByteArray p = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), (unsigned long long)p.size()) == 0;
}
