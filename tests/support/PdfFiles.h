#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Reading printed PDF files back with the poppler tools, as a user's viewer
// would show them.

// Text of a PDF as pdftotext lays it out, blank runs collapsed to one blank:
// the columns' exact widths are the PDF tool's guess, the words are not.
inline QString PdfText(const QString& path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return text;
}

// The lines of PdfText, each trimmed, empty ones left out.
inline QStringList PdfLines(const QString& path, int page = 0)
{
    QStringList lines;
    for (const QString& line : PdfText(path, page).split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    return lines;
}

// A line of pdfinfo's report ("Pages", "Page size"), empty when missing.
inline QString PdfInfo(const QString& path, const QString& key)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    const QRegularExpressionMatch m =
        QRegularExpression(u'^' + QRegularExpression::escape(key) + QStringLiteral(":\\s+(.*)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

inline int PdfPages(const QString& path)
{
    bool ok = false;
    const int pages = PdfInfo(path, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

// One page of a PDF as a picture at `dpi`, through pdftoppm; null on failure.
inline QImage PdfPageImage(const QString& path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), path, stem});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QImage();
    return QImage(stem + QStringLiteral(".png"));
}
