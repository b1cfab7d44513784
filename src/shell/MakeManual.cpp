// Prints the manual Guida.pdf from the program's help texts, so that the
// manual the help window opens always says what the help windows say. Run
// at build time: make_manual <output.pdf>

#include <cstdio>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "shell/HelpTexts.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString ManualHtml()
{
    QString html = u"<html><body>"
                   u"<h1 align=\"center\" style=\"color:#7d2f3c; font-size:30pt\">Quirendola</h1>"
                   u"<p align=\"center\" style=\"color:#2b6a90; font-size:15pt\">"
                   u"Guida all'utilizzo del software</p>"
                   u"<p align=\"center\">Lavoratori &middot; Registro lavori &middot; Compensi</p>"_s;
    html += u"<h3>Indice</h3><ol>"_s;
    for (HelpTopic topic : ManualTopics())
        html += u"<li>"_s + Help(topic).title.toHtmlEscaped() + u"</li>"_s;
    html += u"</ol>"_s;
    int chapter = 0;
    for (HelpTopic topic : ManualTopics()) {
        const HelpEntry& help = Help(topic);
        html += u"<h2 style=\"page-break-before: always; color:#7d2f3c\">"_s + QString::number(++chapter)
                + u". "_s + help.title.toHtmlEscaped() + u"</h2>"_s;
        for (const QString& paragraph : help.paragraphs)
            html += u"<p align=\"justify\">"_s + paragraph.toHtmlEscaped() + u"</p>"_s;
    }
    return html + u"</body></html>"_s;
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown: the build machine may have no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_manual <output.pdf>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    {
        QPdfWriter writer(path);
        writer.setTitle(u"Quirendola - Guida all'utilizzo del software"_s);
        writer.setCreator(u"Quirendola"_s);
        // No margins of the page's own: printing a document adds two
        // centimetres all round.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QTextDocument document;
        QFont font(u"DejaVu Sans"_s);
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(11);
        document.setDefaultFont(font);
        document.setHtml(ManualHtml());
        document.print(&writer);
    }
    if (QFileInfo(path).size() <= 0) {
        std::fprintf(stderr, "make_manual: %s was not written\n", argv[1]);
        return 1;
    }
    return 0;
}
