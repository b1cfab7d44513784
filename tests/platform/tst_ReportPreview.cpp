// The print preview on the screens users have: a small one (1024 × 768) and a
// common laptop one (1366 × 768), side by side.
#include <QtTest>

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "common/ListReport.h"
#include "common/ListReportModel.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "support/FakeServices.h"
#include "support/OffscreenScreens.h"
#include "support/PdfFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QRect kSmallScreen(0, 0, 1024, 768);
const QRect kLaptopScreen(1024, 0, 1366, 768);

QString Rect(const QRect& r) { return u"(%1, %2) %3 × %4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

} // namespace

class tst_ReportPreview : public QObject
{
    Q_OBJECT

public:
    static void initMain() { UseOffscreenScreens({kSmallScreen, kLaptopScreen}); }

private:
    FakeServices m_fakes;

private slots:
    void opensOnItsOwnerWithEveryActionInView_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("ownerOffset"); // from the screen's centre
        QTest::newRow("1024, owner centred") << kSmallScreen << QPoint(0, 0);
        QTest::newRow("1024, owner in the top left corner") << kSmallScreen << QPoint(-400, -300);
        QTest::newRow("1366, owner centred") << kLaptopScreen << QPoint(0, 0);
        QTest::newRow("1366, owner right and low") << kLaptopScreen << QPoint(300, 200);
    }

    void opensOnItsOwnerWithEveryActionInView()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, ownerOffset);
        // The owner as the card's preview window is: small, fixed.
        QWidget owner;
        owner.setFixedSize(348, 287);
        QRect ownerPlace(QPoint(), owner.size());
        ownerPlace.moveCenter(screen.center() + ownerOffset);
        owner.move(ownerPlace.topLeft());
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QCOMPARE(owner.screen()->geometry(), screen);

        QObject keeper;
        Report* report = CreateListReport(&keeper);
        ReportPreview preview(*report, &owner);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCoreApplication::processEvents();

        const QRect frame = preview.frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(Rect(frame)));
        QVERIFY2(frame.top() < preview.geometry().top(), "no title bar counted in the frame");
        QVERIFY(preview.isModal());
        // X11 keeps only a dialog over the window it is transient for.
        QCOMPARE(preview.windowType(), Qt::Dialog);
        QCOMPARE(preview.windowHandle()->transientParent(), owner.windowHandle());
        if (ownerOffset.isNull()) {
            const QPoint off = frame.center() - owner.frameGeometry().center();
            QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1, qPrintable(Rect(frame)));
        }
        // Three quarters of the screen at most wide, and every action on the
        // tool bar itself, none behind its overflow button.
        QVERIFY(preview.width() <= screen.width() * 3 / 4);
        auto* tools = preview.findChild<QToolBar*>(u"tools"_s);
        QVERIFY(tools);
        QStringList hidden;
        for (QAction* action : tools->actions()) {
            if (action->isSeparator())
                continue;
            QWidget* button = tools->widgetForAction(action);
            if (!button || !button->isVisible() || !tools->rect().contains(button->geometry()))
                hidden << action->toolTip();
            QVERIFY(!action->toolTip().isEmpty());
            // A picture that really is there, or the words.
            QVERIFY2(action->icon().isNull() || !action->icon().pixmap(24).isNull(),
                     qPrintable(action->toolTip()));
        }
        QCOMPARE(hidden, QStringList());
        for (const QToolButton* button : tools->findChildren<QToolButton*>(u"qt_toolbar_ext_button"_s))
            QVERIFY(!button->isVisible());
        preview.actChiudi->trigger();
    }

    // The preview shows every page; its print button prints the range chosen
    // in the print dialog, the same page as the preview shows.
    void printButtonPrintsThePagesChosen()
    {
        QTemporaryDir dir;
        m_fakes.printing.pdfPath = dir.filePath(u"anteprima.pdf"_s);
        m_fakes.printing.dialogFrom = 2;
        m_fakes.printing.dialogTo = 2;
        QObject keeper;
        Report* report = CreateListReport(&keeper);
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines << u"Riga %1 della pagina"_s.arg(i, 3, 10, QChar(u'0'));
        FillListReport(*report, MakeListReport(u"Riepilogo"_s, lines));
        ReportPreview preview(*report);
        QCOMPARE(preview.pageCount(), 3);

        preview.actStampa->trigger();
        QCOMPARE(m_fakes.printing.offeredPages, 3);
        QCOMPARE(PdfPages(m_fakes.printing.pdfPath), 1);
        // Lines 54 to 109 stand on page 2.
        const QStringList printed = PdfLines(m_fakes.printing.pdfPath);
        QCOMPARE(printed.value(0), u"Riga 054 della pagina"_s);
        QCOMPARE(printed.value(printed.size() - 1), u"Riga 109 della pagina"_s);
        QCOMPARE(printed.size(), 56);
        QVERIFY(m_fakes.messages.shown.isEmpty());
        preview.actChiudi->trigger();
    }
};

QTEST_MAIN(tst_ReportPreview)
#include "tst_ReportPreview.moc"
