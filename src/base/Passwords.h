#pragma once

#include <QString>

// Passwords are stored as argon2id hashes (libsodium crypto_pwhash_str), never in the clear.
QString HashPassword(const QString& password);
bool IsPasswordHash(const QString& stored);
// True when `typed` is the password of `stored` (a hash; or, for rows written before hashing,
// the plain text itself).
bool PasswordMatches(const QString& stored, const QString& typed);
