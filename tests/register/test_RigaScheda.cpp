#include <ostream>

#include <gtest/gtest.h>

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
