#pragma once

#include <stdexcept>

#include <QString>

// The access password lives, scrambled, as "Valore" of section "Accesso" in a
// small INI file beside the executable. The file comes with the installation
// and is never created by the program.

inline const QString PasswordStoreName = QStringLiteral("unins000.dll");

// The longest password the scrambling carries back unchanged, and so the
// longest stored value: two hexadecimal digits per character.
inline constexpr qsizetype MaxPasswordLength = 255;
inline constexpr qsizetype MaxStoredValueLength = 2 * MaxPasswordLength;

class PasswordStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The stored (scrambled) value. A missing store reads as the empty value.
// Throws PasswordStoreError when the store cannot be read or holds a value
// longer than any password that could have been stored.
QString ReadPasswordValue();

// Replaces the stored value, keeping the rest of the file, and returns only
// once the store on disk reads back with the new value. The old file stays, or
// is put back, when the write fails; where the folder takes no new file the
// store is rewritten in place. Throws PasswordStoreError on failure, and when
// the store is missing: it is never created.
void WritePasswordValue(const QString& value);

// What is compared and stored for a typed password: blanks and control
// characters around it removed, a-z upper-cased, every other character kept.
QString CanonicalPassword(const QString& typed);

// Whether the scrambling carries the canonical password back unchanged: at most
// 255 characters, each within U+0000-U+00FF.
bool IsStorablePassword(const QString& canonical);
