// Qt's own texts in Italian, and what the fixed windows ask of the window
// manager: a title bar, no minimise or maximise button.
#include <QtTest>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "common/QtTexts.h"
#include "common/Services.h"
#include "common/WindowBase.h"
#include "register/TfrmCalendario.h"
#include "register/TfrmExpLavori.h"
#include "register/TfrmLavIncompleti.h"
#include "register/TfrmStampaLavoro.h"
#include "register/TfrmTrovaLavori.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmIstruzioni.h"
#include "shell/TfrmSplash.h"
#include "workers/TfrmAllegaCartella.h"
#include "workers/TfrmAnteprimaIstruttore.h"
#include "workers/TfrmCarta.h"
#include "workers/TfrmCodFisc.h"
#include "workers/TfrmDaRinnovare.h"
#include "workers/TfrmExpIstruttori.h"
#include "workers/TfrmIban.h"
#include "workers/TfrmPartitaIva.h"
#include "workers/TfrmStampaIstruttore.h"
#include "workers/TfrmTrovaIstruttori.h"
#include "support/OffscreenScreens.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A title bar and close only, as a dialog: what every fixed window asks for.
// (Qt adds the system menu to any window that names a button.)
bool AsksForNoMinMax(const QWidget* w)
{
    const Qt::WindowFlags f = w->windowFlags();
    // The window type must be exactly Qt::Dialog, so any other type, Qt::Tool among them, fails
    // even with the right hints. CustomizeWindowHint is required because without it the platform's
    // default buttons apply whatever else is set. The three negated hints then prove that only a
    // title and close were asked for.
    return w->windowType() == Qt::Dialog && f.testFlag(Qt::CustomizeWindowHint) && f.testFlag(Qt::WindowTitleHint)
        && f.testFlag(Qt::WindowCloseButtonHint) && !f.testFlag(Qt::WindowMinimizeButtonHint)
        && !f.testFlag(Qt::WindowMaximizeButtonHint) && !f.testFlag(Qt::WindowContextHelpButtonHint);
}

// Runs `look` on the modal window that `open` holds up, then closes it.
void WhileModalUp(QObject* context, const std::function<void()>& open, const std::function<void(QWidget*)>& look)
{
    // A zero-delay timer fires only once an event loop runs, which is the modal loop that open()
    // enters. The lambda captures by reference, and that stays valid because open() returns only
    // after the window closes. Tying the call to context drops it if that object is destroyed
    // first.
    QTimer::singleShot(0, context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        look(modal);
        // Closing the window ends the modal loop, which lets open() return to the test.
        modal->close();
    });
    open();
}

// Every fixed window of the window set, and what it is centred on.
struct FixedWindow
{
    const char* name;
    QWidget* (*make)(QWidget* owner); // nullptr: the long-lived instance
    // Holds the address of the long-lived global pointer, read only when make is null. It is
    // dereferenced at test time, not when the table is built, so it sees whatever the set-up has
    // put there.
    QWidget** instance;
    // Screen means centred on the primary screen's available geometry; Owner means centred on the
    // owner's frame, decorations included.
    WindowPlacement placement;
};

// Gives one plain function per window type, so the table can hold function pointers; the owner is
// passed to the window's constructor.
template <typename T> QWidget* Make(QWidget* owner) { return new T(owner); }

// Each row's name must equal the window's objectName, which is checked before anything is
// measured, so a row cannot silently test the wrong window.
const FixedWindow kFixedWindows[] = {
    {"frmPassword", nullptr, reinterpret_cast<QWidget**>(&frmPassword), WindowPlacement::Screen},
    {"frmCambiaPassword", nullptr, reinterpret_cast<QWidget**>(&frmCambiaPassword), WindowPlacement::Screen},
    {"frmGuida", Make<TfrmGuida>, nullptr, WindowPlacement::Screen},
    {"frmInfo", Make<TfrmInfo>, nullptr, WindowPlacement::Screen},
    {"frmSplash", Make<TfrmSplash>, nullptr, WindowPlacement::Owner},
    {"frmPartitaIva", Make<TfrmPartitaIva>, nullptr, WindowPlacement::Screen},
    {"frmCodFisc", Make<TfrmCodFisc>, nullptr, WindowPlacement::Screen},
    {"frmCarta", Make<TfrmCarta>, nullptr, WindowPlacement::Screen},
    {"frmIban", Make<TfrmIban>, nullptr, WindowPlacement::Screen},
    {"frmAllegaCartella", Make<TfrmAllegaCartella>, nullptr, WindowPlacement::Screen},
    {"frmTrovaIstruttori", Make<TfrmTrovaIstruttori>, nullptr, WindowPlacement::Screen},
    {"frmDaRinnovare", Make<TfrmDaRinnovare>, nullptr, WindowPlacement::Screen},
    {"frmExpIstruttori", Make<TfrmExpIstruttori>, nullptr, WindowPlacement::Screen},
    {"frmStampaIstruttore", Make<TfrmStampaIstruttore>, nullptr, WindowPlacement::Owner},
    {"frmAnteprimaIstruttore", Make<TfrmAnteprimaIstruttore>, nullptr, WindowPlacement::Owner},
    {"frmCalendario", Make<TfrmCalendario>, nullptr, WindowPlacement::Owner},
    {"frmLavIncompleti", Make<TfrmLavIncompleti>, nullptr, WindowPlacement::Screen},
    {"frmStampaLavoro", Make<TfrmStampaLavoro>, nullptr, WindowPlacement::Owner},
    {"frmTrovaLavori", Make<TfrmTrovaLavori>, nullptr, WindowPlacement::Screen},
    {"frmExpLavori", Make<TfrmExpLavori>, nullptr, WindowPlacement::Screen},
    {"frmIstruzioni", Make<TfrmIstruzioni>, nullptr, WindowPlacement::Screen},
};

QString Point(const QPoint& p) { return u"(%1, %2)"_s.arg(p.x()).arg(p.y()); }

} // namespace

class tst_FixedWindows : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before the application object exists, which is when the screens
    // must be set up. One 1366 by 768 screen gives a known centre, (682, 383) for that rectangle.
    static void initMain() { UseOffscreenScreens({QRect(0, 0, 1366, 768)}); }

private slots:
    void everyFixedWindowIsCentredWhereItBelongs_data()
    {
        // Each row carries only an index into the table, since the entries hold function and
        // object pointers rather than plain values.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kFixedWindows)); ++i)
            QTest::newRow(kFixedWindows[i].name) << i;
    }

    // Shown twice, at its final size, with the frame the platform puts round
    // it: centred on the screen or on its owner, which stands off the
    // screen's centre so that the two cannot be mistaken.
    void everyFixedWindowIsCentredWhereItBelongs()
    {
        QFETCH(int, row);
        const FixedWindow& fixed = kFixedWindows[row];
        const WindowSetUp set;
        QWidget owner;
        // The owner's client area runs from (150, 50) to (1049, 749), centred at (599, 399), away
        // from the screen's centre, so a window centred on the wrong one fails the one-pixel
        // check.
        owner.setGeometry(150, 50, 900, 700);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));

        // The unique_ptr owns only freshly made windows, so long-lived instances are never deleted
        // here. Declared after owner, it is destroyed first.
        std::unique_ptr<QWidget> made(fixed.make ? fixed.make(&owner) : nullptr);
        QWidget* window = made ? made.get() : *fixed.instance;
        QCOMPARE(window->objectName(), QString::fromLatin1(fixed.name));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // This is computed once, before the window appears. The owner's frame geometry includes
        // its decorations, like the frame centre measured below.
        const QPoint expected = fixed.placement == WindowPlacement::Owner ? owner.frameGeometry().center()
                                                                          : screen.center();
        // The first pass checks the initial placement; the second follows a hide and a move.
        for (int showing = 1; showing <= 2; ++showing) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Lets pending move and resize events from showing settle before the frame is read.
            QCoreApplication::processEvents();
            const QRect frame = window->frameGeometry();
            // Equal sizes would mean no decorations; then frame and client centres coincide, and
            // the check could not tell the two ways of centring apart.
            QVERIFY2(frame.size() != window->size(), "the platform drew no frame to centre");
            const QPoint off = frame.center() - expected;
            // One pixel either way allows for halving odd sizes, where the integer centre falls
            // half a pixel off.
            QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                     qPrintable(u"showing %1: centre %2, expected %3"_s.arg(showing)
                                    .arg(Point(frame.center()), Point(expected))));
            // The whole frame, title bar included, must lie inside the available area.
            QVERIFY(screen.contains(frame));
            if (made) {
                // Only fresh windows are checked here: they must be transient for the owner's
                // native window, so the window manager keeps them above it.
                QCOMPARE(window->windowHandle()->transientParent(), owner.windowHandle());
            }
            window->hide();
            if (showing == 1)
                window->move(0, 0); // wherever the user left it: the next showing centres it again
        }
    }

    void qtTextsAreItalian()
    {
        // OK is not compared because it reads the same in Italian, as the copies-prompt test
        // expects.
        QVERIFY(InstallItalianQtTexts());
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"Annulla"_s);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), u"Salva"_s);
    }

    // Qt's file dialog (the attachments window's) lists sizes and dates the
    // Italian way, under column titles shown whole.
    void fileDialogShowsItalianSizesAndDates()
    {
        QVERIFY(InstallItalianQtTexts());
        restoreRealServices();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lettera.txt"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 2274 bytes is 2274 / 1024 = 2.22 KiB, which the dialog must show with a decimal comma.
        file.write(QByteArray(2274, 'x'));
        file.close();
        // The time is set only after the content was written and the file closed, on a new open,
        // so no buffered write can move it again.
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.setFileTime(QDateTime(QDate(2024, 12, 12), QTime(10, 30)), QFileDevice::FileModificationTime));
        file.close();

        QWidget owner;
        QString size;
        QString date;
        QStringList cut;
        // getOpenFileName blocks in its own modal loop, so the inspection below runs from
        // WhileModalUp's timer while the dialog is up.
        WhileModalUp(this,
                     [&] { services().fileDialog->getOpenFileName(&owner, u" Allega file"_s, dir.path(), u"Tutti i file (*)"_s); },
                     [&](QWidget* dialog) {
                         // Looks up the detail view by its object name inside the widget-based
                         // file dialog.
                         auto* details = dialog->findChild<QTreeView*>(u"treeView"_s);
                         QVERIFY(details);
                         const QAbstractItemModel* shown = details->model();
                         // The file system model fills in asynchronously, so the single row is
                         // waited for rather than read at once.
                         QTRY_COMPARE(shown->rowCount(details->rootIndex()), 1);
                         // Column 1 holds the size and column 3 the modification time; column 0 is
                         // the name.
                         size = shown->index(0, 1, details->rootIndex()).data().toString();
                         date = shown->index(0, 3, details->rootIndex()).data().toString();
                         const QHeaderView* header = details->header();
                         QTRY_VERIFY(details->isVisible());
                         // A header longer than the viewport means some column runs past the
                         // visible area.
                         if (header->length() > details->viewport()->width())
                             cut << u"beyond the list's right edge"_s;
                         for (int column = 0; column < header->count(); ++column) {
                             const QString title = shown->headerData(column, Qt::Horizontal).toString();
                             // Eight pixels are allowed on top of the title's text width for the
                             // section's padding; a narrower section cuts the title.
                             if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(title) + 8)
                                 cut << title;
                         }
                     });
        QCOMPARE(size, u"2,22 KiB"_s);
        QCOMPARE(date, u"12/12/24 10:30"_s);
        QCOMPARE(cut, QStringList());
    }

    void everyFixedWindowAsksForNoMinimiseOrMaximise()
    {
        // Each window is made with the work card as owner and is only inspected, never shown; the
        // const objects are destroyed when the function ends.
        const WindowSetUp set;
        QVERIFY(AsksForNoMinMax(frmPassword));
        QVERIFY(AsksForNoMinMax(frmCambiaPassword));
        const TfrmCalendario picker(frmLavori);
        QVERIFY(AsksForNoMinMax(&picker));
        const TfrmTrovaLavori search(frmLavori);
        QVERIFY(AsksForNoMinMax(&search));
        const TfrmLavIncompleti incomplete(frmLavori);
        QVERIFY(AsksForNoMinMax(&incomplete));
        const TfrmGuida help(frmLavori);
        QVERIFY(AsksForNoMinMax(&help));
        const TfrmInfo about(frmLavori);
        QVERIFY(AsksForNoMinMax(&about));
        const TfrmSplash credits(frmLavori);
        QVERIFY(AsksForNoMinMax(&credits));
        const TfrmIstruzioni instructions(frmLavori);
        QVERIFY(AsksForNoMinMax(&instructions));
        const TfrmAllegaCartella attachments(frmLavori);
        QVERIFY(AsksForNoMinMax(&attachments));
    }

    void messageBoxesAskTheSame()
    {
        restoreRealServices();
        QWidget owner;
        bool seen = false;
        // The real warning box must be what comes up; any other modal fails the cast and leaves
        // seen false.
        WhileModalUp(this, [&] { ShowWarning(&owner, u"Attenzione: prova."_s); }, [&](QWidget* box) {
            seen = qobject_cast<QMessageBox*>(box) && AsksForNoMinMax(box);
        });
        QVERIFY(seen);
    }

    void copiesPromptShowsItsWholeTitleAndItalianButtons()
    {
        restoreRealServices();
        QWidget owner;
        const QString title = u"Numero copie da stampare"_s;
        QString answer = u"1"_s;
        QString shownTitle;
        QString label;
        QStringList buttons;
        int width = 0;
        bool flagsRight = false;
        // WhileModalUp closes the prompt without accepting it; only how the prompt looks is read.
        WhileModalUp(this, [&] { services().printing->inputText(&owner, title, u"Copie:"_s, answer); },
                     [&](QWidget* prompt) {
                         shownTitle = prompt->windowTitle();
                         label = prompt->findChild<QLabel*>()->text();
                         for (const QPushButton* b : prompt->findChildren<QPushButton*>())
                             buttons << b->text();
                         width = prompt->width();
                         flagsRight = AsksForNoMinMax(prompt);
                     });
        QCOMPARE(shownTitle, title);
        QCOMPARE(label, u"Copie:"_s);
        // findChildren returns the buttons in creation order, not as laid out, so the texts are
        // sorted before comparing.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{u"Annulla"_s, u"OK"_s}));
        QVERIFY(flagsRight);
        // Wide enough for the title in a bold font, with room to spare for the
        // title bar's icon and button.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The width is passed as the failure message, so a narrow prompt reports how wide it was.
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100, qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(tst_FixedWindows)
#include "tst_FixedWindows.moc"
