// Arbitrary bytes as the texts users type and the password store the program
// reads. Beyond not crashing, each rule must keep its promise:
// - a money text, once normalised, reads back as the amount it shows, or it
//   is one that no card would store;
// - every date the date rule accepts, written back as "dd/mm/yyyy", reads
//   back as the same date;
// - unscrambling what was scrambled gives the password back;
// - rewriting the stored password keeps every other line of the store.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include "common/TextCase.h"
#include "common/TextRules.h"
#include "shell/Crypt.h"
#include "shell/IniFile.h"
#include "shell/PasswordStore.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void MoneyTexts(const QString& typed)
{
    for (const int decimals : {2, 4}) {
        const QString money = NormalizeMoneyText(typed, decimals);
        if (money.contains(u'E')) {
            // The exponent forms ("1E15,00") are no amount the register can
            // keep: the cards must refuse them in every field width.
            Check(StoredAmountReadsBack(money, 15) == (money.size() <= 15 && TextToNumber(money).has_value()));
            continue;
        }
        const std::optional<double> value = TextToNumber(money);
        Check(value.has_value());
        // Read back and normalised again, it is the same text: the amount
        // shown is the amount kept.
        Check(NormalizeMoneyText(money, decimals) == money);
        Check(StoredAmountReadsBack(money, int(money.size())));
        Check(StoredAmountReadsBack(money, 15) == (money.size() <= 15));
    }
    // Any number the rule reads writes back as a text that reads the same.
    if (const std::optional<double> v = TextToNumber(typed)) {
        const QString text = NumberToText(*v);
        const std::optional<double> again = TextToNumber(text);
        Check(again.has_value() && NumberToText(*again) == text);
    }
}

void DateTexts(const QString& typed, int currentYear)
{
    const std::optional<QDate> date = TextToDate(typed, currentYear);
    if (!date)
        return;
    Check(date->isValid() && date->year() >= 1 && date->year() <= 9999);
    Check(TextToDate(DateToText(*date), currentYear) == date);
}

void Scrambling(const QString& password, const QString& stored)
{
    const QString canonical = CanonicalPassword(password).left(MaxPasswordLength);
    const QString hex = TCrypt::Encripta(canonical);
    Check(hex.size() == 2 * canonical.size());
    Check(TCrypt::Desencripta(hex) == canonical);
    Check(TCrypt::Desencripta(hex.toLower()) == canonical);
    // Whatever the store holds, reading it fails cleanly or gives at most
    // 255 characters.
    try {
        Check(TCrypt::Desencripta(stored).size() <= 255);
    } catch (const ConversionError&) {
    }
}

// The lines of a text, each without its line end ("\n" or "\r\n").
QList<QByteArray> LinesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].endsWith('\r'))
            lines[i].chop(1);
    }
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// `after` is `before` with one line changed, or with one or two lines added
// in one place, and nothing else.
bool KeepsOtherLines(const QList<QByteArray>& before, const QList<QByteArray>& after)
{
    if (after.size() == before.size()) {
        int changed = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            changed += before.at(i) != after.at(i);
        return changed <= 1;
    }
    const qsizetype added = after.size() - before.size();
    if (added < 1 || added > 2)
        return false;
    for (qsizetype i = 0; i <= before.size(); ++i) {
        if (after.mid(0, i) == before.mid(0, i) && after.mid(i + added) == before.mid(i))
            return true;
    }
    return false;
}

void StoreRewrite(const QByteArray& bytes, const QString& value)
{
    // A store past 64 KiB is refused whole, by design.
    if (bytes.size() > 64 * 1024)
        return;
    // In memory where there is such a folder: the rewrite syncs to disk.
    static const QString path = QStringLiteral("%1/fuzz_texts_%2.ini")
                                    .arg(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                                   : QStringLiteral("/tmp"))
                                    .arg(getpid());
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(bytes) == bytes.size());
    }
    IniFile store(path);
    Check(store.content() == bytes);
    store.writeString(QStringLiteral("Accesso"), QStringLiteral("Valore"), value);
    const QByteArray after = store.content();
    store.save();
    Check(IniFile(path).readString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QString()) == value);

    // Every line but the one that held the value comes back, in order, with
    // at most a section header and the value's line added.
    Check(KeepsOtherLines(LinesOf(bytes), LinesOf(after)));
    Check(IniFile(path).content() == after);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString latin = QString::fromLatin1(bytes);
    const QString utf8 = QString::fromUtf8(bytes);

    MoneyTexts(latin);
    MoneyTexts(utf8);
    const int year = size >= 2 ? 1 + (data[0] << 8 | data[1]) % 9999 : 2024;
    DateTexts(latin, year);
    DateTexts(utf8, year);
    Scrambling(latin, latin);

    // The stored value is always upper-case hexadecimal; no line end or
    // blank can get into it.
    const QString value = TCrypt::Encripta(latin.left(16).trimmed());
    if (TrimControls(value) == value)
        StoreRewrite(bytes, value);
    return 0;
}
