#include "shell/PasswordStore.h"

#include <algorithm>
#include <optional>

#include "common/CoreServices.h"
#include "common/TextCase.h"
#include "shell/Crypt.h"
#include "shell/IniFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"Accesso"_s;
const QString kKey = u"Valore"_s;

QString StoredValue(const IniFile& store)
{
    const QString value = store.readString(kSection, kKey, QString());
    // Nothing the program writes is this long: the store is damaged, and
    // unscrambling it would only keep the length modulo 256.
    if (value.size() > MaxStoredValueLength)
        throw PasswordStoreError("the stored password is too long");
    return value;
}

QString Unscrambled(const QString& value)
{
    try {
        return TCrypt::Desencripta(value);
    } catch (const ConversionError& e) {
        throw PasswordStoreError(e.what());
    }
}

} // namespace

QString ReadPasswordValue()
{
    try {
        const QString path = ProgramPath(PasswordStoreName);
        IniFileHandle file;
        if (!file.open(path, IniFileHandle::Lock::Shared))
            return QString();
        return StoredValue(IniFile(path, file.readAll()));
    } catch (const IniFileError& e) {
        throw PasswordStoreError(e.what());
    }
}

PasswordChangeOutcome ChangePassword(const QString& typedOld, const QString& typedNew,
                                     const QString& typedConfirmation)
{
    try {
        const QString path = ProgramPath(PasswordStoreName);
        // Held until the new store is read back or the old one put back:
        // another program's change either comes wholly before this one,
        // and its password is the old one compared here, or wholly after.
        IniFileHandle file;
        std::optional<IniFile> store;
        if (file.open(path, IniFileHandle::Lock::Exclusive))
            store.emplace(path, file.readAll());

        const QString stored = store ? StoredValue(*store) : QString();
        const QString storedPassword = Unscrambled(stored);
        if (TrimControls(storedPassword) != CanonicalPassword(typedOld))
            return {PasswordChange::OldPasswordWrong, storedPassword};
        // Compared as typed apart from the blanks around: "abc" does not confirm "ABC".
        if (TrimControls(typedNew) != TrimControls(typedConfirmation))
            return {PasswordChange::NotConfirmed, storedPassword};
        const QString newPassword = CanonicalPassword(typedNew);
        // A password the scrambling cannot carry back could never be typed
        // again: refuse it before anything is written.
        if (!IsStorablePassword(newPassword))
            return {PasswordChange::NotStorable, newPassword};
        const QString value = TrimControls(TCrypt::Encripta(newPassword));

        if (!store)
            throw PasswordStoreError("the password store is missing");
        store->writeString(kSection, kKey, value);
        // The change counts only once the store, read as the access window
        // reads it, gives the new value: anything else could lock the user out.
        // What save() reads back from the disk is this content, byte for byte.
        if (StoredValue(IniFile(path, store->content())) != value)
            throw PasswordStoreError("the new store would not read back the new value");
        store->save();
        return {PasswordChange::Changed, value};
    } catch (const IniFileError& e) {
        throw PasswordStoreError(e.what());
    }
}

QString CanonicalPassword(const QString& typed) { return UpperAZ(TrimControls(typed)); }

bool IsStorablePassword(const QString& canonical)
{
    return canonical.size() <= MaxPasswordLength
        && std::all_of(canonical.cbegin(), canonical.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}
