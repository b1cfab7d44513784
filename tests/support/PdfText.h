#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading back what was printed into a PDF. The text comes as pdftotext lays
// it out, with every run of blanks collapsed to one blank: the widths of the
// gaps are the tool's guess, the words and their order are not.
inline QString PdfText(const QString& path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return text;
}

// A list line as PdfText gives it back: blank runs collapsed, no trailing blank.
inline QString AsPdfLine(QString line)
{
    line.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    return line.trimmed();
}
