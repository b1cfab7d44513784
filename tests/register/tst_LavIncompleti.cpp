#include <functional>
#include <memory>

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "WorkCards.h"
#include "common/PictureButton.h"
#include "platform/Report.h"
#include "register/TfrmLavIncompleti.h"
#include "register/TfrmLavori.h"
#include "shell/TfrmPassword.h"
#include "shell/WindowSet.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;
using namespace WorkCards;

class tst_LavIncompleti : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<TestFolder> m_folder;
    QString m_path;

    // Opens the list from the work card's button, runs `action` on it while it
    // is up, and closes it if the action left it open.
    static void openFromCard(const std::function<void(TfrmLavIncompleti*)>& action)
    {
        bool seen = false;
        QTimer::singleShot(0, frmLavori, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* list = qobject_cast<TfrmLavIncompleti*>(modal);
            if (!list) {
                if (modal)
                    modal->close();
                return;
            }
            seen = true;
            QApplication::setActiveWindow(list);
            if (QTest::qWaitForWindowActive(list))
                action(list);
            if (list->isVisible())
                list->closeWindow();
        });
        QTest::mouseClick(frmLavori->cmdIncompleti, Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }

    static QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

private slots:
    void init()
    {
        m_fakes = std::make_unique<FakeServices>();
        m_folder = std::make_unique<TestFolder>();
        m_path = m_folder->file(u"2024.lav"_s);
        m_fakes->printing.pdfPath = m_folder->file(u"stampa.pdf"_s);
        TfrmLavIncompleti::LastFindKey.clear();
        CreateWindowSet();
        frmPassword->hide();
        frmLavori->lblFile->setText(m_path);
        frmLavori->show();
        QApplication::setActiveWindow(frmLavori);
        QVERIFY(QTest::qWaitForWindowActive(frmLavori));
    }

    void cleanup()
    {
        DestroyWindowSet();
        m_folder.reset();
        m_fakes.reset();
    }

    void listsTheUnfinishedCardsAndLoadsTheOnePicked()
    {
        Card unfinished;
        unfinished.note = "da finire";
        unfinished.incompleto = "S\xEC";
        Card done;
        done.attivita = "Pulizie";
        Card other = unfinished;
        other.attivita = "Collaudo";
        other.cognome = "Verdi";
        // The second shift of the same day, duplicated from the first and
        // completed: its line is the unfinished one's.
        Card completed = unfinished;
        completed.daOre = "14";
        completed.note = "finito";
        completed.incompleto = "No";
        QVERIFY(writeRegister(m_path, record(unfinished) + record(done) + record(other) + record(completed)));
        TfrmLavIncompleti::LastFindKey = u"rimasta"_s;

        openFromCard([](TfrmLavIncompleti* w) {
            QCOMPARE(w->windowTitle(), u" Riepilogo lavori incompleti"_s);
            QVERIFY(w->isModal());
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmLavori));
            QCOMPARE(w->size(), QSize(862, 560));
            QVERIFY(w->panContainer->isVisible());
            QVERIFY(!w->findChild<QLabel*>(u"lblTrovate"_s));
            QVERIFY(!w->findChild<QLabel*>(u"lblMemory"_s));
            QCOMPARE(w->lblRigo03->text(), u"Per richiamare i dati di una scheda, selezionarla con un doppio clic."_s);
            QVERIFY(TfrmLavIncompleti::LastFindKey.isEmpty());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTrova));

            const QStringList lines = items(w->lstRecords);
            QCOMPARE(lines.size(), 2);
            QVERIFY(lines[0].startsWith(u"Collaudo "_s));
            QVERIFY(lines[1].startsWith(u"Montaggio "_s));

            QTest::mouseClick(w->btnStampa, Qt::LeftButton);
            QCOMPARE(w->frxReport->findMemo(u"txtTitolo"_s)->text(), u"Riepilogo lavori incompleti"_s);
            QCOMPARE(w->frxReport->findMemo(u"txtRiepilogo"_s)->lines(), lines);

            const QPoint at = w->lstRecords->visualItemRect(w->lstRecords->item(1)).center();
            QTest::mouseClick(w->lstRecords->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->lstRecords->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(!w->isVisible());
            QCOMPARE(w->lstRecords->count(), 0);
        });

        // The unfinished card that was listed, not its completed copy.
        QCOMPARE(frmLavori->lblPosizione->text(), u"1"_s);
        QCOMPARE(frmLavori->txtNote->text(), u"da finire"_s);
        QCOMPARE(frmLavori->txtDaOre->currentText(), u"08"_s);
        QVERIFY(frmLavori->chkIncompleto->isChecked());
        QVERIFY(m_fakes->messages.shown.isEmpty());
        QCOMPARE(QFile(m_path).size(), 4 * S);
    }

    void yearWithoutARegisterGivesAnEmptyList()
    {
        openFromCard([this](TfrmLavIncompleti* w) {
            QCOMPARE(w->lstRecords->count(), 0);
            QVERIFY(QFileInfo(m_path).isFile());
            QCOMPARE(QFileInfo(m_path).size(), 0);
            QTest::keyClicks(w->txtTrova, u"rossi"_s);
            QTest::mouseClick(w->btnTrova, Qt::LeftButton);
            QCOMPARE(m_fakes->messages.lastText(), u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
            // Nothing picked: the window closes having loaded nothing.
            QTest::mouseDClick(w->lstRecords->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            QVERIFY(!w->isVisible());
        });
        QVERIFY(frmLavori->lblPosizione->text().isEmpty());
        QCOMPARE(m_fakes->messages.shown.size(), 1);
    }

    void registerThatCannotBeReadGivesAnEmptyListSilently()
    {
        QVERIFY(QDir().mkdir(m_path));
        openFromCard([](TfrmLavIncompleti* w) {
            QCOMPARE(w->lstRecords->count(), 0);
            QTest::mouseClick(w->btnChiudi, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(m_fakes->messages.shown.isEmpty());
        QVERIFY(QFileInfo(m_path).isDir());
    }
};

QTEST_MAIN(tst_LavIncompleti)
#include "tst_LavIncompleti.moc"
