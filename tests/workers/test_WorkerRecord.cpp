/*
 * Checks the worker archive's record layout against fixed numbers, and where the archive file
 * lives. The first case pins the field count, the record size and, for ten fields spread over the
 * record, each field's name, byte offset and capacity. The second compares the archive file name
 * with the program folder's path joined to the archive name.
 */
#include <gtest/gtest.h>

#include <QString>

#include "workers/WorkerRecord.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

TEST(WorkerRecord, LayoutMatchesTheArchive)
{
    const RecordLayout& layout = WorkerRecordLayout();
    ASSERT_EQ(layout.fieldCount(), 51);
    ASSERT_EQ(int(WorkerField::Count), 51);
    // Each field takes one byte more than its capacity: Preavviso at 2415 with capacity 3 is
    // followed by Totale at 2419, and Desc03 at 3792 plus 251 bytes ends the record at 4043.
    EXPECT_EQ(layout.size(), 4043);

    // Names follow the field numbers, and a few offsets that the sum of the
    // capacities before them gives.
    struct Row { int field; const char* name; int offset; int capacity; };
    const Row rows[] = {
        {WorkerField::Cognome, "Cognome", 0, 50},
        {WorkerField::Sesso, "Sesso", 119, 1},
        {WorkerField::PartitaIva, "PartitaIva", 186, 11},
        {WorkerField::Disponibilita, "Disponibilita", 360, 250},
        {WorkerField::Iban, "Iban", 1219, 27},
        {WorkerField::Pagamento, "Pagamento", 1662, 120},
        {WorkerField::Mansione, "Mansione", 2209, 30},
        {WorkerField::Preavviso, "Preavviso", 2415, 3},
        {WorkerField::Totale, "Totale", 2419, 15},
        {WorkerField::Desc03, "Desc03", 3792, 250},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(layout.name(r.field), QString::fromLatin1(r.name));
        EXPECT_EQ(layout.offset(r.field), r.offset) << r.name;
        EXPECT_EQ(layout.capacity(r.field), r.capacity) << r.name;
    }
}

TEST(WorkerRecord, ArchiveIsInTheProgramFolder)
{
    TestFolder folder;
    EXPECT_EQ(WorkerArchiveFileName(), folder.path() + u"Tarvolenzi.pro"_s);
}
