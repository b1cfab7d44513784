#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <QtTest>

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

#include "common/PictureButton.h"
#include "register/TfrmLavIncompleti.h"
#include "register/TfrmLavori.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmPassword.h"
#include "support/FileBytes.h"
#include "support/HeldLock.h"
#include "support/ListPicking.h"
#include "support/RegisterBytes.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A left click on `target` as the window system hands it to the program: into
// its window's queue, where modality is judged when the program reads it.
// Safe from any thread; where the click lands is worked out beforehand.
class WindowSystemClick
{
public:
    explicit WindowSystemClick(QWidget* target)
        : m_window(target->window()->windowHandle()),
          m_local(target->mapTo(target->window(), target->rect().center())),
          m_global(target->mapToGlobal(target->rect().center()))
    {
    }

    void post() const
    {
        using Q = QWindowSystemInterface;
        Q::handleMouseEvent<Q::AsynchronousDelivery>(m_window, m_local, m_global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
        Q::handleMouseEvent<Q::AsynchronousDelivery>(m_window, m_local, m_global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
    }

private:
    QWindow* m_window;
    QPointF m_local;
    QPointF m_global;
};

// Another program holding `bytes` of the file for about a second, as a copy
// of the program saving on the same folder does. Halfway through, the user
// clicks `target`; the cursor the program shows then is kept.
class ClickWhileHeld
{
public:
    ClickWhileHeld(const QString& path, const std::vector<LockedBytes>& bytes, QWidget* target)
        : m_lock(std::make_unique<HeldLock>(path, Holder::OtherProgram, bytes)), m_click(target)
    {
        m_thread = std::thread([this] {
            std::this_thread::sleep_for(400ms);
            // The window thread is stuck in the wait meanwhile: nothing changes
            // the cursor under this reading.
            const QCursor* cursor = QGuiApplication::overrideCursor();
            m_cursorWhileWaiting = cursor ? cursor->shape() : Qt::ArrowCursor;
            m_click.post();
            std::this_thread::sleep_for(600ms);
            m_lock.reset();
        });
    }
    ~ClickWhileHeld()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    ClickWhileHeld(const ClickWhileHeld&) = delete;
    ClickWhileHeld& operator=(const ClickWhileHeld&) = delete;

    bool held() const { return m_lock && m_lock->held(); }

    // After the action that waited: the cursor seen during the wait.
    Qt::CursorShape cursorWhileWaiting()
    {
        m_thread.join();
        return m_cursorWhileWaiting;
    }

private:
    std::unique_ptr<HeldLock> m_lock;
    const WindowSystemClick m_click;
    Qt::CursorShape m_cursorWhileWaiting = Qt::ArrowCursor;
    std::thread m_thread;
};

// Lets the program read everything the window system queued.
void HandleQueuedInput()
{
    QTest::qWait(50);
    QTRY_COMPARE(QWindowSystemInterface::windowSystemEventsQueued(), 0);
    QTest::qWait(50);
}

QStringList VisibleWindows()
{
    QStringList names;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names.append(w->objectName());
    names.sort();
    return names;
}

} // namespace

class tst_InputGuard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkCardSetUp> m_set;

private slots:
    void init()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        TfrmLavIncompleti::LastFindKey.clear();
    }

    void cleanup()
    {
        m_set.reset();
        QTRY_VERIFY(!QGuiApplication::overrideCursor());
    }

    // The user is typing a new card and picks card 1 from the unfinished list
    // while another program saves card 1; meanwhile they click a button of
    // the card behind the list. The list up and idle ignores such a click;
    // once the pick has loaded the card, the click must not run on it either.
    void clickOnCardBehindPickThatWaitsIsDropped_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdEsci"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void clickOnCardBehindPickThatWaitsIsDropped()
    {
        QFETCH(QString, button);
        const QString path = m_set->registerPath;
        WorkCard rossi = SampleCard();
        rossi.note = "da finire";
        rossi.incompleto = "S\xEC";
        QVERIFY(WriteWorkRegister(path, {rossi}));
        const QByteArray before = ReadFileBytes(path);

        QVERIFY(ShowActive(frmLavori));
        frmLavori->txtCognome->setText(u"Bianchi"_s);
        frmLavori->txtNote->setText(u"in corso"_s);
        auto* target = frmLavori->findChild<PictureButton*>(button);
        QVERIFY(target);

        Qt::CursorShape cursorWhileWaiting = Qt::ArrowCursor;
        const bool listed = WhileModal<TfrmLavIncompleti>(
            frmLavori, [] { QTest::mouseClick(frmLavori->cmdIncompleti, Qt::LeftButton); },
            [&](TfrmLavIncompleti* list) {
                WindowSystemClick(target).post();
                HandleQueuedInput();
                QVERIFY(list->isVisible());
                QCOMPARE(frmLavori->txtCognome->text(), u"Bianchi"_s);

                ClickWhileHeld other(path, SaveUnderWay(0, kWorkRecordSize), target);
                QVERIFY(other.held());
                DoubleClickLine(list, 0);
                QVERIFY(!list->isVisible());
                cursorWhileWaiting = other.cursorWhileWaiting();
            });
        QVERIFY(listed);
        HandleQueuedInput();

        QVERIFY(frmLavori->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(frmLavori->lblPosizione->text(), u"1"_s);
        QCOMPARE(frmLavori->txtCognome->text(), u"Rossi"_s);
        QCOMPARE(frmLavori->txtNote->text(), u"da finire"_s);
        QCOMPARE(frmLavori->txtData->text(), u"05/03/2024"_s);
        QCOMPARE(m_set->fakes.messages.shown.size(), 0);
        QCOMPARE(ReadFileBytes(path), before);
        QCOMPARE(cursorWhileWaiting, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // OK pressed while another program holds the password store, then
    // "Cambia Password" clicked during the wait: the login ends on the main
    // menu alone, and the access window, hidden by then, runs nothing.
    void clickOnAccessWindowDuringLoginThatWaitsIsDropped()
    {
        const QString store = m_set->folder.file(u"unins000.dll"_s);
        QVERIFY(QFile::copy(QStringLiteral(QUIRENDOLA_SOURCE_DIR "/data/unins000.dll"), store));
        QVERIFY(ShowActive(frmPassword));
        frmPassword->txtPassword->setText(u"pianoforteblue"_s);
        QVERIFY(frmPassword->cmdOK->isEnabled());

        Qt::CursorShape cursorWhileWaiting = Qt::ArrowCursor;
        {
            ClickWhileHeld other(store, {{0, 0}}, frmPassword->btnCambiaPassword);
            QVERIFY(other.held());
            QTest::mouseClick(frmPassword->cmdOK, Qt::LeftButton);
            cursorWhileWaiting = other.cursorWhileWaiting();
        }
        HandleQueuedInput();
        QCOMPARE(VisibleWindows(), QStringList{frmAvvio->objectName()});
        QCOMPARE(cursorWhileWaiting, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());

        // The same click given to the hidden window with nothing waiting.
        WindowSystemClick(frmPassword->btnCambiaPassword).post();
        HandleQueuedInput();
        QCOMPARE(VisibleWindows(), QStringList{frmAvvio->objectName()});
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
    }
};

QTEST_MAIN(tst_InputGuard)
#include "tst_InputGuard.moc"
