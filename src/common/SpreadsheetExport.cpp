#include "common/SpreadsheetExport.h"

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
constexpr std::string_view kCellStart = "<td style=\"text-align: left;\">"sv;
constexpr std::string_view kCellEnd = "</td>"sv;
constexpr std::string_view kRowStart = "<tr>"sv;
constexpr std::string_view kRowEnd = "</tr>"sv;
constexpr std::string_view kTail = "</table></body></html>"sv;

// What is gathered in memory before it goes to the device: large enough that
// the device is called rarely, small enough for any register.
constexpr qsizetype kChunk = 1 << 20;

class Output
{
public:
    explicit Output(QIODevice& device) : m_device(device) { m_buffer.reserve(kChunk + 4096); }

    void append(std::string_view piece)
    {
        m_buffer.append(piece.data(), qsizetype(piece.size()));
        spill();
    }

    void append(const QByteArray& piece)
    {
        m_buffer.append(piece);
        spill();
    }

    // A cell's text, trimmed as the program trims (U+0000-U+0020 at both
    // ends), escaped and converted in one pass.
    void appendCell(const QString& text)
    {
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        qsizetype begin = 0;
        qsizetype end = text.size();
        while (begin < end && units[begin] <= 0x20)
            ++begin;
        while (end > begin && units[end - 1] <= 0x20)
            --end;
        for (qsizetype i = begin; i < end; ++i) {
            switch (units[i]) {
            case u'&':
                m_buffer.append("&amp;", 5);
                break;
            case u'<':
                m_buffer.append("&lt;", 4);
                break;
            case u'>':
                m_buffer.append("&gt;", 4);
                break;
            default:
                m_buffer.append(Windows1252Byte(units[i]));
            }
        }
        spill();
    }

    void finish() { write(); }

private:
    void spill()
    {
        if (m_buffer.size() >= kChunk)
            write();
    }

    void write()
    {
        if (m_buffer.isEmpty())
            return;
        if (m_device.write(m_buffer) != m_buffer.size())
            throw SpreadsheetExportError("cannot write the export: " + m_device.errorString().toStdString());
        m_buffer.clear();
    }

    QIODevice& m_device;
    QByteArray m_buffer;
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
        for (const ExportColumn& c : columns) {
            out.append(kCellStart);
            out.appendCell(table.cell(row, c.column));
            out.append(kCellEnd);
        }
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
