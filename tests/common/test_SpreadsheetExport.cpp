#include <gtest/gtest.h>

#include <ostream>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "common/SpreadsheetExport.h"
#include "support/FileBytes.h"
#include "support/SheetBytes.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

namespace {

// A table held as rows of texts.
class RowsTable final : public ExportTable
{
public:
    explicit RowsTable(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    int rowCount() const override { return int(m_rows.size()); }
    QString cell(int row, int column) const override { return m_rows.at(row).value(column); }

private:
    QList<QStringList> m_rows;
};

// Everything before the header cells and after the last row, as every export
// has it, with the sheet name "Prova".
const QByteArray kHead = SheetHead("Prova");
const QByteArray kTail = SheetTail;

QByteArray ToBuffer(const QList<ExportColumn>& columns, const ExportTable& table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteSpreadsheetExport(buffer, u"Prova"_s, columns, table);
    return buffer.data();
}

// The bytes one cell of text becomes.
QByteArray CellBytes(const QString& text)
{
    const QByteArray doc = ToBuffer({{0, u"H"_s, 1}}, RowsTable({{text}}));
    const QByteArray start = QByteArray("<tr>") + SheetCellStart;
    const QByteArray end = "</td></tr>" + kTail;
    const qsizetype from = doc.lastIndexOf(start) + start.size();
    if (!doc.endsWith(end) || from < start.size())
        return "<malformed>";
    return doc.mid(from, doc.size() - end.size() - from);
}

const QList<ExportColumn> kTwoColumns = {{1, u"Città"_s, 250}, {2, u"Note"_s, 300}};

RowsTable SmallTable()
{
    // Column 0 is the grid's record number, which the file leaves out.
    return RowsTable({
        {u"1"_s, u"  Forlì "_s, u"Pagato 12,50 €"_s},
        {u"2"_s, u""_s, u""_s},
        {u"3"_s, u"Sant'Agata \t"_s, u"a & b <c>"_s},
    });
}

} // namespace

TEST(SpreadsheetExport, WritesTheDocumentByteForByte)
{
    // Every data cell is marked as text, the header cells are not.
    const QByteArray td = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
    const QByteArray expected = kHead
        + "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td>"
          "<td style=\"text-align: left; font-weight: bold;\" width=300>Note</td></tr>"
        + "<tr>" + td + "Forl\xEC</td>" + td + "Pagato 12,50 \x80</td></tr>"
        + "<tr>" + td + "</td>" + td + "</td></tr>"
        + "<tr>" + td + "Sant'Agata</td>" + td + "a &amp; b &lt;c&gt;</td></tr>"
        + kTail;
    const QByteArray written = ToBuffer(kTwoColumns, SmallTable());
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(written.contains('\n'));
    EXPECT_FALSE(written.contains('\r'));
}

TEST(SpreadsheetExport, TableWithoutRowsHasTheHeaderRowOnly)
{
    const QByteArray expected = kHead
        + "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td>"
          "<td style=\"text-align: left; font-weight: bold;\" width=300>Note</td></tr>"
        + kTail;
    EXPECT_EQ(ToBuffer(kTwoColumns, RowsTable({})), expected);
}

TEST(SpreadsheetExport, CellTextsAreEscapedTrimmedAndInTheCodePage)
{
    struct Row { QString cell; QByteArray bytes; };
    const Row rows[] = {
        {u"Rossi & Figli"_s, "Rossi &amp; Figli"},
        {u"</td></tr></table>"_s, "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;"},
        {u"<b>grassetto</b>"_s, "&lt;b&gt;grassetto&lt;/b&gt;"},
        {u"&amp;"_s, "&amp;amp;"},                       // typed as text, stays text
        {u"3 > 2"_s, "3 &gt; 2"},
        {u"\"virgolette\" e 'apici'"_s, "\"virgolette\" e 'apici'"},
        {u"àèéìòù ÀÉ ç ß"_s, "\xE0\xE8\xE9\xEC\xF2\xF9 \xC0\xC9 \xE7 \xDF"},
        {u"€ „“”‘’ – — … ™ Š Ž œ Ÿ"_s, "\x80 \x84\x93\x94\x91\x92 \x96 \x97 \x85 \x99 \x8A \x8E \x9C \x9F"},
        {u"Łódź 😀"_s, "?\xF3" "d? ??"},                  // outside the code page
        {u" \t\r\n x \t\r\n "_s, "x"},                    // trimmed at both ends
        {u"\u00A0x\u00A0"_s, "\xA0x\xA0"},                // a no-break space is not a blank
        {u""_s, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CellBytes(r.cell), r.bytes) << r.cell.toStdString();
}

TEST(SpreadsheetExport, ReplacesTheFileInTheProgramFolder)
{
    TestFolder folder;
    const QString path = folder.file(u"Lavori.xls"_s);
    // A longer earlier export: nothing of it may remain after the new one.
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(100000, 'x')));
    WriteSpreadsheetExport(u"Lavori.xls"_s, u"Prova"_s, kTwoColumns, SmallTable());
    EXPECT_EQ(ReadFileBytes(path), ToBuffer(kTwoColumns, SmallTable()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Lavori.xls"_s});
}

TEST(SpreadsheetExport, FailureLeavesThePreviousExportWhole)
{
    TestFolder folder;
    const QString path = folder.file(u"Lavori.xls"_s);
    const QByteArray previous = "<html>l'esportazione precedente</html>";
    ASSERT_TRUE(WriteFileBytes(path, previous));

    // Rows enough to fill several chunks: the disk fills up half-way.
    QList<QStringList> rows;
    for (int i = 0; i < 20000; ++i)
        rows.append({QString::number(i), u"Rossi Mario"_s, u"Nota "_s.repeated(20)});
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_THROW(WriteSpreadsheetExport(u"Lavori.xls"_s, u"Prova"_s, kTwoColumns, RowsTable(rows)),
                     SpreadsheetExportError);
    }
    // A few bytes only: the last ones are still in the file's buffer when
    // the disk refuses them.
    {
        FileSizeLimit limit(10);
        EXPECT_THROW(WriteSpreadsheetExport(u"Lavori.xls"_s, u"Prova"_s, kTwoColumns, SmallTable()),
                     SpreadsheetExportError);
    }
    EXPECT_EQ(ReadFileBytes(path), previous);
    // No half-written temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Lavori.xls"_s});
}

TEST(SpreadsheetExport, FileThatCannotBeCreatedIsAnError)
{
    TestFolder folder;
    // A folder of that name stands in the way.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Lavori.xls"_s));
    EXPECT_THROW(WriteSpreadsheetExport(u"Lavori.xls"_s, u"Prova"_s, kTwoColumns, SmallTable()),
                 SpreadsheetExportError);
    EXPECT_TRUE(QFileInfo(folder.file(u"Lavori.xls"_s)).isDir());

    // The program folder itself is gone.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    EXPECT_THROW(WriteSpreadsheetExport(u"Lavori.xls"_s, u"Prova"_s, kTwoColumns, SmallTable()),
                 SpreadsheetExportError);
}
