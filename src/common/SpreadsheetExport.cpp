#include "common/SpreadsheetExport.h"

#include <cstring>
#include <string_view>

#include <QIODevice>
#include <QSaveFile>

#include "common/CoreServices.h"
#include "common/Windows1252.h"
#include "common/Windows1252Table.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
    " xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>"sv;

constexpr std::string_view kAfterSheetName =
    "</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>"sv;

// The width goes in unquoted, as spreadsheet programs have always read it.
constexpr std::string_view kHeaderCellStart = "<td style=\"text-align: left; font-weight: bold;\" width="sv;
// Every data cell is marked as text, so that a spreadsheet shows each value as
// it was typed: a landline or VAT number keeps its leading zeros, a long digit
// string stays whole, an amount, a date or an hour is not converted in the
// reader's locale, and a note that starts with '=' is never run as a formula.
// The table's x:str asks the same of one spreadsheet program only; the style's
// number format is that program's own text format for a cell, and sdnum is the
// one LibreOffice honours (Italian, format "@": text).
constexpr std::string_view kCellStart =
    "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">"sv;
constexpr std::string_view kCellEnd = "</td>"sv;
constexpr std::string_view kRowStart = "<tr>"sv;
constexpr std::string_view kRowEnd = "</tr>"sv;
constexpr std::string_view kTail = "</table></body></html>"sv;

// What is gathered in memory before it goes to the device: large enough that
// the device is called rarely, small enough for any register.
constexpr qsizetype kChunk = 1 << 20;

// The document is built in a buffer of its own, with plain copies: an export
// of a year's register is mostly these fixed pieces, and going through the
// general string appends for each of them would cost more than the file write.
class Output
{
public:
    explicit Output(QIODevice& device) : m_device(device), m_buffer(kChunk, Qt::Uninitialized) {}

    void append(std::string_view piece)
    {
        reserve(qsizetype(piece.size()));
        put(piece);
    }

    void append(const QByteArray& piece) { append(std::string_view(piece.constData(), size_t(piece.size()))); }

    // One cell: the start tag, the text trimmed as the program trims (U+0000-
    // U+0020 at both ends), escaped and converted in one pass, the end tag.
    void appendCell(std::string_view start, const QString& text, std::string_view end)
    {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        qsizetype begin = 0;
        qsizetype stop = text.size();
        while (begin < stop && units[begin] <= 0x20)
            ++begin;
        while (stop > begin && units[stop - 1] <= 0x20)
            --stop;
        // "&amp;" is the longest a unit can grow.
        reserve(qsizetype(start.size() + end.size()) + 5 * (stop - begin));
        put(start);
        char* out = m_buffer.data() + m_used;
        for (qsizetype i = begin; i < stop; ++i) {
            const char16_t u = units[i];
            // Nearly every unit is plain ASCII, which goes in as it is.
            if (u < 0x80 && u != u'&' && u != u'<' && u != u'>') {
                *out++ = char(u);
            } else if (u == u'&') {
                std::memcpy(out, "&amp;", 5);
                out += 5;
            } else if (u == u'<') {
                std::memcpy(out, "&lt;", 4);
                out += 4;
            } else if (u == u'>') {
                std::memcpy(out, "&gt;", 4);
                out += 4;
            } else if (u >= 0xA0 && u <= 0xFF) {
                *out++ = char(u);
            } else {
                *out++ = Windows1252Byte(u);
            }
        }
        m_used = out - m_buffer.data();
        put(end);
    }

    void finish() { write(); }

private:
    void reserve(qsizetype bytes)
    {
        if (m_used + bytes <= m_buffer.size())
            return;
        write();
        if (bytes > m_buffer.size())
            m_buffer.resize(bytes);
    }

    void put(std::string_view piece)
    {
        std::memcpy(m_buffer.data() + m_used, piece.data(), piece.size());
        m_used += qsizetype(piece.size());
    }

    void write()
    {
        if (m_used == 0)
            return;
        if (m_device.write(m_buffer.constData(), m_used) != m_used)
            throw SpreadsheetExportError("cannot write the export: " + m_device.errorString().toStdString());
        m_used = 0;
    }

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};

} // namespace

void WriteSpreadsheetExport(QIODevice& device, const QString& sheetName, const QList<ExportColumn>& columns,
                            const ExportTable& table)
{
    Output out(device);
    out.append(kHead);
    out.append(ToWindows1252(sheetName));
    out.append(kAfterSheetName);
    for (const ExportColumn& c : columns) {
        out.append(kHeaderCellStart);
        out.append(QByteArray::number(c.width));
        out.append(">"sv);
        out.append(ToWindows1252(c.header));
        out.append(kCellEnd);
    }
    out.append(kRowEnd);
    const int rows = table.rowCount();
    for (int row = 0; row < rows; ++row) {
        out.append(kRowStart);
        for (const ExportColumn& c : columns)
            out.appendCell(kCellStart, table.cell(row, c.column), kCellEnd);
        out.append(kRowEnd);
    }
    out.append(kTail);
    out.finish();
}

void WriteSpreadsheetExport(const QString& fileName, const QString& sheetName, const QList<ExportColumn>& columns,
                            const ExportTable& table)
{
    const QString path = ProgramPath(fileName);
    // No direct-write fallback: where no temporary file can be made beside the
    // export, rewriting the export in place could leave it half written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SpreadsheetExportError("cannot create " + path.toStdString() + ": " + file.errorString().toStdString());
    try {
        WriteSpreadsheetExport(file, sheetName, columns, table);
    } catch (const SpreadsheetExportError&) {
        file.cancelWriting();
        throw;
    }
    // QSaveFile buffers the last bytes, and commit() would put a file cut short
    // by a failing final flush in place of the old one.
    if (!file.flush()) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        throw SpreadsheetExportError("cannot write " + path.toStdString() + ": " + reason);
    }
    if (!file.commit())
        throw SpreadsheetExportError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}
