#include "shell/PasswordStore.h"

#include <algorithm>

#include "common/CoreServices.h"
#include "common/TextCase.h"
#include "shell/IniFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"Accesso"_s;
const QString kKey = u"Valore"_s;

} // namespace

QString ReadPasswordValue()
{
    try {
        const IniFile store(ProgramPath(PasswordStoreName));
        const QString value = store.readString(kSection, kKey, QString());
        // Nothing the program writes is this long: the store is damaged, and
        // unscrambling it would only keep the length modulo 256.
        if (value.size() > MaxStoredValueLength)
            throw PasswordStoreError("the stored password is too long");
        return value;
    } catch (const IniFileError& e) {
        throw PasswordStoreError(e.what());
    }
}

void WritePasswordValue(const QString& value)
{
    try {
        IniFile store(ProgramPath(PasswordStoreName));
        if (!store.existed())
            throw PasswordStoreError("the password store is missing");
        store.writeString(kSection, kKey, value);
        store.save();
    } catch (const IniFileError& e) {
        throw PasswordStoreError(e.what());
    }
    // The change counts only once the store, read as the access window reads
    // it, gives the new value: anything else could lock the user out.
    if (ReadPasswordValue() != value)
        throw PasswordStoreError("the password store does not read back the new value");
}

QString CanonicalPassword(const QString& typed) { return UpperAZ(TrimControls(typed)); }

bool IsStorablePassword(const QString& canonical)
{
    return canonical.size() <= MaxPasswordLength
        && std::all_of(canonical.cbegin(), canonical.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}
