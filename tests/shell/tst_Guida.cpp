/*
 * Checks the help window: its designed look, and that every caller's picture or button opens it
 * with that caller's topic. The window must be owned by the caller and destroyed once closed. The
 * manual link must hand the manual's path to the desktop opener, and the help text must not be
 * editable. A fresh WindowSetUp is built before each test function and dropped after it, so the
 * long-lived windows and the fakes' records, such as opener.opened, start over each time. HelpFrom
 * and WhileModal drive a modal showing and report what was seen; AsShown turns a topic's text into
 * what the plain-text edit holds.
 */
#include <memory>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "common/PictureButton.h"
#include "pay/TfrmMenuPagamenti.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmRiepPagamenti.h"
#include "pay/TfrmStatistiche.h"
#include "register/TfrmMenuLavori.h"
#include "shell/OpenTargets.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "workers/TfrmIstruttori.h"
#include "support/ShownHelp.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The memo keeps one line break where the text has CR LF.
QString AsShown(HelpTopic topic) { return HelpText(topic).replace(u"\r\n"_s, u"\n"_s); }

} // namespace

class tst_Guida : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowSetUp> m_set;

private slots:
    void init() { m_set = std::make_unique<WindowSetUp>(); }
    void cleanup() { m_set.reset(); }

    void windowAsDesigned()
    {
        TfrmGuida w;
        QCOMPARE(w.objectName(), u"frmGuida"_s);
        QCOMPARE(w.windowTitle(), u" Guida all'utilizzo del software"_s);
        // Either button hint being set fails, since the mask keeps both.
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w.lblTitolo->text(), u"Argomento della guida."_s);
        QCOMPARE(w.findChild<QLabel*>(u"imgLogo"_s)->size(), QSize(587, 69));
        QCOMPARE(w.txtGuida->size(), QSize(625, 350));
        QVERIFY(w.txtGuida->isReadOnly());
        QCOMPARE(w.txtGuida->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(w.txtGuida->font().bold());
        QCOMPARE(w.imgPDF->size(), QSize(27, 27));
        QVERIFY(!w.imgPDF->pixmap().isNull());
        QCOMPARE(w.imgPDF->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(w.lnkWeb->text(), u"Visualizza guida in formato PDF"_s);
        QVERIFY(w.lnkWeb->font().underline());
        QCOMPARE(w.lnkWeb->palette().color(QPalette::WindowText), QColor(0, 0, 139));
        QCOMPARE(w.btnChiudi->text(), u"Chiudi"_s);
        QCOMPARE(w.btnChiudi->size(), QSize(161, 41));
        // The start-up instance exists and is never shown.
        QVERIFY(frmGuida);
        QVERIFY(!frmGuida->isVisible());
    }

    // Every caller's title and text, in a window of the same outer size, owned
    // by the caller; the register help reads the same from both its windows.
    void eachCallerShowsItsHelp()
    {
        // The pay summary has no long-lived instance, so one is made under its menu and deleted at
        // the end.
        auto* summary = new TfrmRiepPagamenti(frmMenuRiepilogoPagamenti);
        struct Row { const char* caller; QWidget* window; PictureButton* picture; HelpTopic topic; };
        const Row rows[] = {
            {"main menu", frmAvvio, frmAvvio->imgGuida, HelpTopic::Overview},
            {"worker card", frmIstruttori, frmIstruttori->cmdGuida, HelpTopic::WorkerCard},
            {"year window", frmMenuLavori, frmMenuLavori->imgGuida, HelpTopic::Register},
            {"work card", frmLavori, frmLavori->cmdGuida, HelpTopic::Register},
            {"pay menu", frmMenuPagamenti, frmMenuPagamenti->imgGuida, HelpTopic::PayMenu},
            {"pay summary", summary, summary->imgGuida, HelpTopic::PaySummary},
            {"charts", frmStatistiche, frmStatistiche->imgGuida, HelpTopic::PayCharts},
            {"charts, chart page", frmStatistiche, frmStatistiche->cmdGuida, HelpTopic::PayCharts},
        };
        for (const Row& r : rows) {
            // HelpFrom works through the picture button. Its result records whether help appeared,
            // the title, the text, the owner, the outer size, and a guard that is null once the
            // window is gone.
            const ShownHelp shown = HelpFrom(r.picture);
            QVERIFY2(shown.seen, r.caller);
            QCOMPARE(shown.title, Help(r.topic).title);
            QCOMPARE(shown.text, AsShown(r.topic));
            QVERIFY2(shown.owner == r.window, r.caller);
            // The outer size, frame included, is the same for every caller.
            QCOMPARE(shown.outer, QSize(676, 598));
            // Destroyed once closed: nothing survives into the next showing.
            QVERIFY2(shown.window.isNull(), r.caller);
        }
        // The two register callers are also compared with each other, not only with the topic.
        const ShownHelp year = HelpFrom(frmMenuLavori->imgGuida);
        const ShownHelp card = HelpFrom(frmLavori->cmdGuida);
        QCOMPARE(year.title, card.title);
        QCOMPARE(year.text, card.text);
        // No help showing may open the manual by itself.
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
        delete summary;
    }

    // The link, by its text or its picture, hands the bare path of the
    // manual to the desktop and leaves the window open.
    void pdfLinkOpensTheManual()
    {
        TfrmGuida w;
        QVERIFY(ShowActive(&w));
        // The cast gives the braced list a single element type; the text link and the picture are
        // both PictureButtons.
        for (PictureButton* link : {static_cast<PictureButton*>(w.lnkWeb), w.imgPDF}) {
            QTest::mousePress(link, Qt::LeftButton);
            // Pressing either one turns the text link orange, and releasing turns it dark blue
            // again, so the picture also recolours the text.
            QCOMPARE(w.lnkWeb->palette().color(QPalette::WindowText), QColor(255, 165, 0));
            QTest::mouseRelease(link, Qt::LeftButton);
            QCOMPARE(w.lnkWeb->palette().color(QPalette::WindowText), QColor(0, 0, 139));
            QVERIFY(w.isVisible());
        }
        const QString manual = m_set->folder.file(u"Guida.pdf"_s);
        // There is one open per click, each with the bare path in the test folder.
        QCOMPARE(m_set->fakes.opener.opened, QStringList({manual, manual}));
        QCOMPARE(ManualPath(), manual);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());

        // Only "Chiudi" closes it: not Escape, not Return.
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(w.txtGuida, Qt::Key_Return);
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.btnChiudi, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    // A long help scrolls; the user cannot change it.
    void helpTextIsReadOnlyAndScrolls()
    {
        const bool seen = WhileModal<TfrmGuida>(
            frmAvvio, [] { emit frmAvvio->imgGuida->clicked(); },
            [](TfrmGuida* help) {
                // The typed keys must change nothing: the text still equals the overview's help.
                QTest::keyClicks(help->txtGuida, u"xyz"_s);
                QCOMPARE(help->txtGuida->toPlainText(), AsShown(HelpTopic::Overview));
                // A scroll bar maximum above zero means the text is taller than the view.
                QVERIFY(help->txtGuida->verticalScrollBar()->maximum() > 0);
            });
        QVERIFY(seen);
    }
};

QTEST_MAIN(tst_Guida)
#include "tst_Guida.moc"
