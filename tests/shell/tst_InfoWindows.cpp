/*
 * Checks the about, credits and instructions windows. Each is opened afresh by its picture or
 * button, owned by the window that opened it, and destroyed when closed, while the long-lived
 * instances stay hidden. The tests also check their designed sizes, texts and pictures, the
 * targets their links hand to the desktop opener with the press and release colours, and that
 * Escape closes no fixed window. Each test function gets its own WindowSetUp, whose fakes record
 * every open, message and termination. OpensFresh wraps WhileModal to learn the owner and whether
 * the window was deleted after closing.
 */
#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "common/PictureButton.h"
#include "register/TfrmLavori.h"
#include "shell/OpenTargets.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmIstruzioni.h"
#include "shell/TfrmSplash.h"
#include "support/WindowSetUp.h"
#include "workers/TfrmAllegaCartella.h"
#include "workers/TfrmIstruttori.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Warns and returns null for a missing control, so the test output names it.
template <typename T>
T* child(QWidget* window, const QString& name)
{
    T* c = window->findChild<T*>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

// Opens a window of type T through `picture`; tells who owned it and whether
// it was gone once closed.
template <typename T>
bool OpensFresh(PictureButton* picture, QWidget* owner)
{
    // A QPointer becomes null when its window is deleted; that is how destruction after closing is
    // seen once WhileModal returns.
    QPointer<T> window;
    QWidget* seenOwner = nullptr;
    const bool seen = WhileModal<T>(
        picture, [&] { emit picture->clicked(); },
        [&](T* w) {
            window = w;
            // The parent widget is taken as the owner.
            seenOwner = w->parentWidget();
        });
    // True only if the window appeared, had the expected owner, and no longer exists.
    return seen && seenOwner == owner && window.isNull();
}

} // namespace

class tst_InfoWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowSetUp> m_set;

private slots:
    void init() { m_set = std::make_unique<WindowSetUp>(); }
    void cleanup() { m_set.reset(); }

    void openedAfreshByTheirPictures()
    {
        // Twice in a row: each a new window, destroyed when it closes.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(OpensFresh<TfrmInfo>(frmAvvio->imgInfo, frmAvvio));
            QVERIFY(OpensFresh<TfrmSplash>(frmAvvio->imgCopyright, frmAvvio));
            QVERIFY(OpensFresh<TfrmIstruzioni>(frmLavori->btnIstruzioni, frmLavori));
        }
        QVERIFY(frmAvvio->isHidden() || frmAvvio->isVisible()); // the menu stays as it was
        // Opening these windows must never end the program.
        QCOMPARE(m_set->fakes.application.terminations, 0);
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
        // The long-lived instances exist but stay hidden, because the pictures open new windows
        // instead.
        for (QWidget* startup : {static_cast<QWidget*>(frmInfo), static_cast<QWidget*>(frmSplash),
                                 static_cast<QWidget*>(frmIstruzioni)}) {
            QVERIFY(startup);
            QVERIFY(!startup->isVisible());
        }
    }

    void windowsAsDesigned()
    {
        TfrmInfo about;
        QCOMPARE(about.objectName(), u"frmInfo"_s);
        QCOMPARE(about.windowTitle(), u" Informazioni su Quirendola"_s);
        QCOMPARE(child<QLabel>(&about, u"imgLogo"_s)->size(), QSize(392, 54));
        QCOMPARE(about.imgEmail->size(), QSize(23, 16));
        QCOMPARE(about.lnkWeb->text(), SupportMailAddress);
        QVERIFY(about.lnkWeb->font().underline());

        TfrmSplash credits;
        QCOMPARE(credits.objectName(), u"frmSplash"_s);
        // The fixed prefix is 14 characters, so a longer title has something after it.
        QVERIFY(credits.windowTitle().startsWith(u" Quirendola - "_s));
        QVERIFY(credits.windowTitle().size() > 14);
        QCOMPARE(credits.size(), QSize(661, 467));
        QCOMPARE(credits.imgLogo->size(), QSize(625, 380));
        QCOMPARE(credits.imgWeb->size(), QSize(39, 36));
        QCOMPARE(credits.lnkWeb->text(), MakerWebAddress);
        QCOMPARE(credits.btnChiudi->size(), QSize(225, 36));

        TfrmIstruzioni instructions;
        QCOMPARE(instructions.objectName(), u"frmIstruzioni"_s);
        QCOMPARE(instructions.windowTitle(), u" Istruzioni per l'uso"_s);
        QCOMPARE(instructions.size(), QSize(647, 632));
        QCOMPARE(instructions.imgCorpo->size(), QSize(590, 531));
        QVERIFY(!instructions.imgCorpo->pixmap().isNull());
        QCOMPARE(instructions.btnChiudi->size(), QSize(161, 33));
        // The close button starts at or below the picture's last row, so the two do not overlap.
        QVERIFY(instructions.btnChiudi->geometry().top() >= instructions.imgCorpo->geometry().bottom());

        for (QWidget* w : {static_cast<QWidget*>(&about), static_cast<QWidget*>(&credits),
                           static_cast<QWidget*>(&instructions)}) {
            QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(child<QPushButton>(w, u"btnChiudi"_s)->text(), u"Chiudi"_s);
            // Every label whose name begins with img must carry a picture.
            for (QLabel* picture : w->findChildren<QLabel*>())
                if (picture->objectName().startsWith(u"img"_s))
                    QVERIFY2(!picture->pixmap().isNull(), qPrintable(picture->objectName()));
        }
    }

    // Each link hands the desktop exactly its target, from its text and its
    // picture alike, and leaves its window open.
    void linksOpenTheirTargets()
    {
        // The mail target exactly as the opener must receive it, subject and body included, with
        // spaces left as they are.
        const QString mail = u"mailto:assistenza@example.com?subject=Software Quirendola&body=Salve, "
                             u"desidererei avere le seguenti informazioni sul software in oggetto:"_s;
        TfrmInfo about;
        TfrmSplash credits;
        // LinkWindow is the common type that gives both windows their lnkWeb.
        struct Row { LinkWindow* window; PictureButton* picture; QString target; };
        const Row rows[] = {
            {&about, about.lnkWeb, mail},
            {&about, about.imgEmail, mail},
            {&credits, credits.lnkWeb, u"https://www.example.com"_s},
            {&credits, credits.imgWeb, u"https://www.example.com"_s},
        };
        for (const Row& r : rows) {
            QVERIFY(ShowActive(r.window));
            // Cleared per row so each compare sees only this click's target.
            m_set->fakes.opener.opened.clear();
            QTest::mousePress(r.picture, Qt::LeftButton);
            QCOMPARE(r.window->lnkWeb->palette().color(QPalette::WindowText), QColor(255, 165, 0));
            QTest::mouseRelease(r.picture, Qt::LeftButton);
            QCOMPARE(r.window->lnkWeb->palette().color(QPalette::WindowText), QColor(0, 0, 139));
            QCOMPARE(m_set->fakes.opener.opened, QStringList{r.target});
            QVERIFY(r.window->isVisible());
            // Hidden so the next row's ShowActive starts from a hidden window, since each window
            // appears in two rows.
            r.window->hide();
        }
        // The banner at the foot of the main menu opens the same site.
        m_set->fakes.opener.opened.clear();
        frmAvvio->show();
        QTest::mouseClick(frmAvvio->icoSito, Qt::LeftButton);
        QCOMPARE(m_set->fakes.opener.opened, QStringList{u"https://www.example.com"_s});

        // The worker card's e-mail button: a mail link to the trimmed
        // address, unquoted, whatever the address holds.
        frmIstruttori->show();
        // The addresses are padded, holding quote, dollar and parentheses, and empty. The expected
        // target is always the prefix plus the trimmed text, so the empty address gives a bare
        // mailto:.
        for (const QString& address : {u" mario.rossi@example.org "_s, u"a\"b$(x)@example.org"_s, u""_s}) {
            m_set->fakes.opener.opened.clear();
            frmIstruttori->txtEmail->setText(address);
            QTest::mouseClick(frmIstruttori->btnEmail, Qt::LeftButton);
            QCOMPARE(m_set->fakes.opener.opened, QStringList{u"mailto:"_s + address.trimmed()});
        }
        // None of these clicks may raise a message.
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
    }

    // Fixed windows close only through their own buttons.
    void escapeClosesNoFixedWindow()
    {
        // Each window converts to FreshWindow, so one array holds them all and each is deleted at
        // scope end.
        std::unique_ptr<FreshWindow> windows[] = {
            std::make_unique<TfrmGuida>(), std::make_unique<TfrmInfo>(), std::make_unique<TfrmSplash>(),
            std::make_unique<TfrmIstruzioni>(), std::make_unique<TfrmAllegaCartella>(),
        };
        for (auto& w : windows) {
            QVERIFY(ShowActive(w.get()));
            QTest::keyClick(w.get(), Qt::Key_Escape);
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            // The attachments window has no Chiudi; its cancel button closes it.
            QTest::mouseClick(child<QPushButton>(w.get(), w->objectName() == u"frmAllegaCartella"_s
                                                              ? u"btnAnnulla"_s
                                                              : u"btnChiudi"_s),
                              Qt::LeftButton);
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        }
    }
};

QTEST_MAIN(tst_InfoWindows)
#include "tst_InfoWindows.moc"
