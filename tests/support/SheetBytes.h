#pragma once

#include <span>
#include <utility>

#include <QByteArray>

// The bytes of a spreadsheet export, written out by hand in the tests.

// Everything before the header cells, as every export has it, for the sheet `name`.
inline QByteArray SheetHead(const QByteArray& name)
{
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
           "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
           "<x:Name>"
        + name
        + "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
          "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
          "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
          "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
          "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>";
}

// Everything after the last row.
inline constexpr char SheetTail[] = "</table></body></html>";

// How every cell of a row starts: left-aligned and marked as text, in the
// style for one spreadsheet program and as a number format for the other.
inline constexpr char SheetCellStart[] = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";

// One cell of text in a row.
inline QByteArray SheetCell(const QByteArray& text) { return SheetCellStart + text + "</td>"; }

// A whole export of the sheet `name`: the header row (width and text of each
// header, in Windows-1252) and `rows` rows of `cells` empty cells each.
inline QByteArray EmptySheetBytes(const QByteArray& name, std::span<const std::pair<int, QByteArray>> headers,
                                  int rows, int cells)
{
    QByteArray bytes = SheetHead(name);
    for (const auto& [width, header] : headers)
        bytes += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">"
            + header + "</td>";
    bytes += "</tr>";
    for (int row = 0; row < rows; ++row)
        bytes += "<tr>" + SheetCell("").repeated(cells) + "</tr>";
    return bytes + SheetTail;
}
