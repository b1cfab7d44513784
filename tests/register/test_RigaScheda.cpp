#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include <QByteArray>

#include "common/RecordLayout.h"
#include "register/RigaScheda.h"
#include "register/WorkRecord.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

Record Work(const QString& attivita, const QString& data, const QString& cognome,
            const QString& nome, const QString& codFisc, const QString& recapito,
            const QString& totDovuto)
{
    Record r(WorkRecordLayout());
    r.setField(WorkField::Attivita, attivita);
    r.setField(WorkField::Data, data);
    r.setField(WorkField::Cognome, cognome);
    r.setField(WorkField::Nome, nome);
    r.setField(WorkField::CodFisc, codFisc);
    r.setField(WorkField::Recapito, recapito);
    r.setField(WorkField::TotDovuto, totDovuto);
    // Fields that are not in the line must not reach it.
    r.setField(WorkField::Luogo, u"Milano"_s);
    r.setField(WorkField::Note, u"nota"_s);
    return r;
}

} // namespace

TEST(RigaScheda, ColumnsSeparatorsAndAmountAtCharacter145)
{
    const Record r = Work(u"Potatura siepi"_s, u"03/03/2014"_s, u"Rossi"_s, u"Mario"_s,
                          u"RSSMRA80A01H501U"_s, u"333 1234567"_s, u"19,75"_s);
    const QString expected =
        u"Potatura siepi                              "_s   // 44
        u" Data: 03/03/2014"_s
        u"  Rossi Mario                 "_s                 // 2 + 28
        u"  C.F. RSSMRA80A01H501U"_s
        u"  Tel. 333 1234567   "_s                          // 7 + 14
        u"  Tot. \u20AC 19,75"_s;
    const QString line = RigaScheda(r);
    EXPECT_EQ(line, expected);
    EXPECT_EQ(line.indexOf(u"19,75"_s), 144); // character 145, counted from 1
    EXPECT_EQ(line.at(142), QChar(0x20AC));
}

TEST(RigaScheda, LongValuesAreCutAndShortOnesFilled)
{
    struct Row { Record record; QString expected; };
    const Row rows[] = {
        // An activity over 44 characters keeps its first 44; surname and name
        // are joined before their column is cut.
        {Work(u"Manutenzione ordinaria del verde pubblico comunale"_s, u"1/2/2014"_s,
              u"Della Valle Bianchi"_s, u"Maria Giovanna"_s, u"DLLMGV"_s, QString(), u"1200,00"_s),
         u"Manutenzione ordinaria del verde pubblico co"_s
         u" Data: 1/2/2014  "_s
         u"  Della Valle Bianchi Maria Gi"_s
         u"  C.F. DLLMGV          "_s
         u"  Tel.               "_s
         u"  Tot. \u20AC 1200,00"_s},
        // An empty record still gives every column; the amount is free width.
        {Work(QString(), QString(), QString(), QString(), QString(), QString(), QString()),
         QString(44, u' ') + u" Data: "_s + QString(10, u' ') + u"  "_s + QString(28, u' ')
             + u"  C.F. "_s + QString(16, u' ') + u"  Tel. "_s + QString(14, u' ')
             + u"  Tot. \u20AC "_s},
    };
    for (const Row& r : rows) {
        const QString line = RigaScheda(r.record);
        EXPECT_EQ(line, r.expected);
        EXPECT_GE(line.size(), 144);
    }
}

// The line read from the record's own bytes: a length byte past the capacity
// stops at the capacity, bytes 0x00-0x20 are trimmed at both ends, every other
// byte is its Windows-1252 character (the undefined 0x81 included).
TEST(RigaScheda, ReadsTheFieldBytesAsTheCodecDoes)
{
    Record r(WorkRecordLayout());
    char* bytes = r.data();
    const auto put = [bytes](int offset, const QByteArray& field) {
        std::copy(field.cbegin(), field.cend(), bytes + offset);
    };
    put(334, QByteArray("\xFF\x01 Sfalcio\xE0 \x80", 13)); // Attivita, length 255 in a 250 field
    put(585, QByteArray("\x02" "08", 3));                  // DaOre, right after it
    put(272, QByteArray("\x0A" "01/03/2024", 11));         // Data
    put(0, QByteArray("\x02" "D\x81", 3));                 // Cognome
    put(51, QByteArray("\x07 \tAnna\x1F", 8));             // Nome
    put(632, QByteArray("\x08  12,50\x00", 9));            // TotDovuto
    const QString expected = u"Sfalcio\u00E0 \u20AC"_s + QString(34, u' ') + u" Data: 01/03/2024"_s
        + u"  D\u0081 Anna"_s + QString(21, u' ') + u"  C.F. "_s + QString(16, u' ') + u"  Tel. "_s
        + QString(14, u' ') + u"  Tot. \u20AC 12,50"_s;
    EXPECT_EQ(RigaScheda(r), expected);
}

TEST(RigaScheda, WorkerColumnCutsSurnameBlankAndNameTogether)
{
    struct Row { QString cognome, nome, column; };
    const QString s27 = u"Abcdefghijklmnopqrstuvwxyza"_s;
    const Row rows[] = {
        {s27, u"Eva"_s, s27 + u' '},
        {s27 + u'b', u"Eva"_s, s27 + u'b'},
        {s27 + u"bcd"_s, u"Eva"_s, s27 + u'b'},
        {QString(), u"Eva"_s, u" Eva"_s + QString(24, u' ')},
        {u"Neri"_s, QString(), u"Neri"_s + QString(24, u' ')},
    };
    for (const Row& r : rows) {
        Record record(WorkRecordLayout());
        record.setField(WorkField::Cognome, r.cognome);
        record.setField(WorkField::Nome, r.nome);
        EXPECT_EQ(RigaScheda(record).mid(63, 28), r.column) << r.cognome.toStdString();
    }
}
