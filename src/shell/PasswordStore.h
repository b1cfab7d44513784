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

// The stored (scrambled) value, read under a shared lock on the store. A
// missing store reads as the empty value. Throws PasswordStoreError when the
// store cannot be read (no regular file, too large, held locked by another
// program for seconds) or holds a value longer than any password that could
// have been stored.
QString ReadPasswordValue();

enum class PasswordChange {
    Changed,
    OldPasswordWrong, // the old password typed is not the stored one
    NotConfirmed,     // the confirmation differs from the new password
    NotStorable,      // the new password could not be typed again once stored
};

struct PasswordChangeOutcome
{
    PasswordChange result = PasswordChange::Changed;
    // The text of the last step taken, which the change window keeps in its
    // hidden memory label: the unscrambled stored password when the typing is
    // refused, the new password when it is not storable, its scrambled form
    // once stored.
    QString memory;
};

// The whole change of the access password as typed in the change window, in
// one call under an exclusive lock on the store, so that two programs changing
// it at once see each other's change: the stored password read and compared
// with the old one typed, the new one checked against its confirmation and
// the scrambling, then stored, keeping the rest of the file. Changed only once
// the store on disk reads back with the new value; the old file stays, or is
// put back, when the write fails; a change reported survives a power cut that
// follows. Where the folder takes no new file the store is rewritten in place,
// padded with blanks so that it never gets shorter, and it must then fit one
// 512-byte disk sector: with the shipped layout, a password of at most 246
// characters, a longer one getting the write error. Throws PasswordStoreError
// when the store cannot be read or written, and when it is missing: it is
// never created.
PasswordChangeOutcome ChangePassword(const QString& typedOld, const QString& typedNew,
                                     const QString& typedConfirmation);

// What is compared and stored for a typed password: blanks and control
// characters around it removed, a-z upper-cased, every other character kept.
QString CanonicalPassword(const QString& typed);

// Whether the scrambling carries the canonical password back unchanged: at most
// 255 characters, each within U+0000-U+00FF.
bool IsStorablePassword(const QString& canonical);
