/*
 * Tests the start menu window frmAvvio: its title, maximised state, fixed panel and the pictures
 * laid out on it, and what clicking each picture or closing the window does. Before each test,
 * init builds a new WindowSetUp and shows the menu; cleanup drops it. Results are read from the
 * fakes that WindowSetUp holds: the count of application terminations and the list of messages
 * shown. HideWatcher checks the order of a handover, so the next window must be visible before the
 * menu hides.
 */
#include <memory>

#include <QLabel>
#include <QtTest>

#include "common/PictureButton.h"
#include "pay/TfrmMenuPagamenti.h"
#include "register/TfrmMenuLavori.h"
#include "shell/TfrmAvvio.h"
#include "workers/TfrmIstruttori.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Records whether a given window was already visible when the watched one hid:
// the next window must be up before the menu goes, or for a moment the program
// has no window at all.
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget* watched, QWidget* next) : m_next(next) { watched->installEventFilter(this); }
    bool hidden = false;
    bool nextWasVisible = false;

protected:
    // Returns false so the Hide event still reaches the menu; the filter only records it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            hidden = true;
            // The next window's visibility is read at the moment the menu hides, so a window shown
            // only after the hide leaves this false.
            nextWasVisible = m_next->isVisible();
        }
        return false;
    }

private:
    QWidget* m_next;
};

} // namespace

class tst_Avvio : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new set-up for each test means the termination count and shown messages that a test
        // reads come only from that test's clicks.
        m_set = std::make_unique<WindowSetUp>();
        frmAvvio->show();
        // Geometry, visibility and mouse clicks are only checked on a window that is already
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(frmAvvio));
    }

    void cleanup() { m_set.reset(); }

    void windowAndControls()
    {
        QCOMPARE(frmAvvio->objectName(), u"frmAvvio"_s);
        QCOMPARE(frmAvvio->windowTitle(), u" Quirendola"_s);
        QVERIFY(frmAvvio->windowState() & Qt::WindowMaximized);
        QCOMPARE(frmAvvio->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

        auto* panel = frmAvvio->findChild<QWidget*>(u"pnlMenu"_s);
        QVERIFY(panel);
        QCOMPARE(panel->size(), QSize(995, 692));

        // A default QSize is (-1, -1) and so is not valid; rows written with {} check placement
        // but skip the size comparison.
        struct Row { QString name; QSize size; };
        const Row rows[] = {
            {u"imgInfo"_s, {30, 30}},        {u"icoIcona"_s, {}},
            {u"icoTitolo"_s, {}},            {u"icoSottotitolo"_s, {}},
            {u"imgGuida"_s, {29, 28}},
            {u"imgLavoratori"_s, {}},        {u"btnLavoratori"_s, {308, 38}},
            {u"infLavoratori"_s, {313, 129}},
            {u"imgLavori"_s, {}},            {u"btnLavori"_s, {308, 38}},
            {u"infLavori"_s, {313, 129}},
            {u"imgCompensi"_s, {}},          {u"btnCompensi"_s, {308, 38}},
            {u"infCompensi"_s, {313, 129}},
            {u"icoSito"_s, {961, 22}},       {u"imgCopyright"_s, {23, 22}},
            {u"imgEsci"_s, {17, 18}},
        };
        for (const Row& r : rows) {
            auto* picture = frmAvvio->findChild<QLabel*>(r.name);
            QVERIFY2(picture, qPrintable(r.name));
            QVERIFY2(picture->parentWidget() == panel, qPrintable(r.name));
            // A picture missing from the resources would leave an empty label.
            QVERIFY2(!picture->pixmap().isNull(), qPrintable(r.name));
            // The panel's rect is in its own coordinates and a child's geometry is in its
            // parent's, which is the panel, so both are in the same frame.
            QVERIFY2(panel->rect().contains(picture->geometry()), qPrintable(r.name));
            if (r.size.isValid())
                QCOMPARE(picture->size(), r.size);
        }

        // The panel stays centred when the window changes size.
        frmAvvio->setWindowState(Qt::WindowNoState);
        frmAvvio->resize(1400, 900);
        // Polled, because the panel may only move after the resize events have been processed;
        // both rectangles are in frmAvvio's coordinates.
        QTRY_COMPARE(panel->geometry().center(), frmAvvio->rect().center());
    }

    void picturesActButNeverTakeFocus()
    {
        // Every picture that acts on a click must be a PictureButton that never takes keyboard
        // focus and shows a pointing hand.
        const QStringList acting = {u"imgInfo"_s,      u"imgGuida"_s,      u"imgLavoratori"_s,
                                    u"btnLavoratori"_s, u"infLavoratori"_s, u"imgLavori"_s,
                                    u"btnLavori"_s,    u"infLavori"_s,     u"imgCompensi"_s,
                                    u"btnCompensi"_s,  u"infCompensi"_s,   u"icoSito"_s,
                                    u"imgCopyright"_s, u"imgEsci"_s};
        for (const QString& name : acting) {
            auto* picture = frmAvvio->findChild<PictureButton*>(name);
            QVERIFY2(picture, qPrintable(name));
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
            QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
        }
        // The icon, title and subtitle are plain labels with the ordinary arrow cursor.
        for (const QString& name : {u"icoIcona"_s, u"icoTitolo"_s, u"icoSottotitolo"_s}) {
            auto* picture = frmAvvio->findChild<QLabel*>(name);
            QVERIFY2(picture, qPrintable(name));
            QVERIFY2(!qobject_cast<PictureButton*>(picture), qPrintable(name));
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
            QCOMPARE(picture->cursor().shape(), Qt::ArrowCursor);
        }
    }

    void entryPicturesOpenTheirWindow_data()
    {
        QTest::addColumn<QString>("picture");
        // Indexes the windows array in entryPicturesOpenTheirWindow, so the order there must match
        // these numbers.
        QTest::addColumn<int>("entry"); // 0 workers, 1 work register, 2 pay
        for (const char* name : {"imgLavoratori", "btnLavoratori", "infLavoratori"})
            QTest::newRow(name) << QString::fromLatin1(name) << 0;
        for (const char* name : {"imgLavori", "btnLavori", "infLavori"})
            QTest::newRow(name) << QString::fromLatin1(name) << 1;
        for (const char* name : {"imgCompensi", "btnCompensi", "infCompensi"})
            QTest::newRow(name) << QString::fromLatin1(name) << 2;
    }

    void entryPicturesOpenTheirWindow()
    {
        QFETCH(QString, picture);
        QFETCH(int, entry);
        QWidget* const windows[] = {frmIstruttori, frmMenuLavori, frmMenuPagamenti};
        QWidget* target = windows[entry];
        // Made before the click so it is already filtering when the click hides the menu.
        HideWatcher watcher(frmAvvio, target);

        auto* label = frmAvvio->findChild<PictureButton*>(picture);
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton);

        // Exactly the target window is visible; for example, btnLavori has entry 1, so only
        // frmMenuLavori may be shown.
        for (QWidget* window : windows)
            QCOMPARE(window->isVisible(), window == target);
        QVERIFY(!frmAvvio->isVisible());
        QVERIFY(watcher.hidden);
        QVERIFY(watcher.nextWasVisible);
        // Moving to another window must not end the program.
        QCOMPARE(m_set->fakes.application.terminations, 0);
    }

    void otherPicturesNeitherLeaveNorExit()
    {
        // Each has its own action; none of them may leave the menu or end the program.
        for (const QString& name : {u"icoSito"_s, u"icoIcona"_s, u"icoTitolo"_s}) {
            auto* picture = frmAvvio->findChild<QLabel*>(name);
            QVERIFY2(picture, qPrintable(name));
            QTest::mouseClick(picture, Qt::LeftButton);
            QVERIFY2(frmAvvio->isVisible(), qPrintable(name));
        }
        // These three hold up a window of their own until it is closed.
        for (const QString& name : {u"imgInfo"_s, u"imgGuida"_s, u"imgCopyright"_s}) {
            auto* picture = frmAvvio->findChild<QLabel*>(name);
            QVERIFY2(picture, qPrintable(name));
            // The opened flag tells whether the click brought up a modal window; the empty
            // callback does nothing with it.
            const bool opened = WhileModal<FreshWindow>(
                frmAvvio, [&] { QTest::mouseClick(picture, Qt::LeftButton); }, [](FreshWindow*) {});
            QVERIFY2(opened, qPrintable(name));
            QVERIFY2(frmAvvio->isVisible(), qPrintable(name));
        }
        // None of the pictures tried above may open an entry window or show a message.
        QVERIFY(!frmIstruttori->isVisible());
        QVERIFY(!frmMenuLavori->isVisible());
        QVERIFY(!frmMenuPagamenti->isVisible());
        QCOMPARE(m_set->fakes.application.terminations, 0);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
    }

    void exitPictureEndsTheProgram()
    {
        QTest::mouseClick(frmAvvio->findChild<PictureButton*>(u"imgEsci"_s), Qt::LeftButton);
        // One click ends the program exactly once, with no confirmation message.
        QCOMPARE(m_set->fakes.application.terminations, 1);
        QVERIFY(m_set->fakes.messages.shown.isEmpty()); // no question asked
    }

    void closingTheWindowEndsTheProgram()
    {
        // What the title bar's close button does.
        QVERIFY(frmAvvio->close());
        // close() returns true only when the close was accepted, and that must count as one
        // termination.
        QCOMPARE(m_set->fakes.application.terminations, 1);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
    }

private:
    std::unique_ptr<WindowSetUp> m_set;
};

QTEST_MAIN(tst_Avvio)
#include "tst_Avvio.moc"
