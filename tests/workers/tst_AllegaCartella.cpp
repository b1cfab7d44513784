/*
 * Drives the attachments window, which edits three path-and-description pairs for either the work
 * card or the worker card. The window is loaded from a card's six attachment labels. Each slot is
 * filled through its browse button's file dialog, emptied by its clear picture or opened by its
 * open button. The apply button writes the six texts back, trimmed, into the card named by the
 * hidden caller word in lblMemory. Each case builds a fresh window set and drops it afterwards;
 * the later cases save the cards and compare the bytes each archive holds, and the last one reads
 * the real file dialog's filter and listing.
 */
#include <memory>

#include <QFileDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "common/PictureButton.h"
#include "common/Services.h"
#include "register/TfrmLavori.h"
#include "support/FileBytes.h"
#include "support/RegisterBytes.h"
#include "support/WindowSetUp.h"
#include "support/WorkerBytes.h"
#include "workers/Attachments.h"
#include "workers/TfrmAllegaCartella.h"
#include "workers/TfrmIstruttori.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A card's six attachment labels, in the window's order.
template <typename Card = TfrmLavori>
QStringList CardLabels(Card* card = frmLavori)
{
    QStringList texts;
    for (QLabel* label : CardAttachmentLabels(card).labels)
        texts << label->text();
    return texts;
}

// Writes six texts into a card's attachment labels, in the order CardLabels reads them; the list
// needs at least six entries, since at() is used for each index.
template <typename Card = TfrmLavori>
void SetCardLabels(const QStringList& texts, Card* card = frmLavori)
{
    const AttachmentLabels labels = CardAttachmentLabels(card);
    for (int i = 0; i < 6; ++i)
        labels.labels[i]->setText(texts.at(i));
}

// Reads the window's six edits in the same path, description order as a card's labels, so the two
// lists compare directly.
QStringList Fields(const TfrmAllegaCartella* w)
{
    return {w->txtFile01->text(), w->txtDesc01->text(), w->txtFile02->text(),
            w->txtDesc02->text(), w->txtFile03->text(), w->txtDesc03->text()};
}

} // namespace

class tst_AllegaCartella : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() before every case and destroyed by cleanup(), so each case starts from a
    // new set-up.
    std::unique_ptr<WorkCardSetUp> m_set;

    // The set-up's file dialog: a browse click takes the name put in nextFileName, and an empty
    // name acts as a cancelled choice; it also counts calls and keeps the last caption and filter.
    FakeFileDialog& dialog() { return m_set->fakes.fileDialog; }

    // The window as the work card opens it, shown but not modal, so that the
    // test can act on it between steps.
    std::unique_ptr<TfrmAllegaCartella> openedByWorkCard()
    {
        auto w = std::make_unique<TfrmAllegaCartella>(frmLavori);
        // The caller word the work card itself sets; cases that need another caller overwrite it
        // afterwards.
        w->lblMemory->setText(kAttachCallerWorkCard);
        // Copies the work card's current six labels into the window, so labels set before this
        // call show up in its edits.
        w->LoadAttachments(CardAttachmentLabels(frmLavori));
        // A window that fails to become active only logs a warning here; the key and mouse steps
        // that follow still run.
        if (!ShowActive(w.get()))
            qWarning("attachments window not active");
        return w;
    }

private slots:
    void init() { m_set = std::make_unique<WorkCardSetUp>(); }
    void cleanup() { m_set.reset(); }

    void windowAsDesigned()
    {
        TfrmAllegaCartella w;
        QCOMPARE(w.objectName(), u"frmAllegaCartella"_s);
        QCOMPARE(w.windowTitle(), u" Allega file"_s);
        QCOMPARE(w.size(), QSize(634, 534));
        QCOMPARE(w.lblRigo01->text(),
                 u"Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia."_s);
        QCOMPARE(w.lblRigo02->text(),
                 u"Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche."_s);
        QCOMPARE(w.lblRigo03->text(), u"Per aprire un file è sufficiente premere il pulsante Apri."_s);
        // The caller word label keeps its placeholder text until an opener sets it, and is hidden
        // from the user.
        QCOMPARE(w.lblMemory->text(), u"lblMemory"_s);
        QVERIFY(w.lblMemory->isHidden());
        QCOMPARE(w.btnApplica->text(), u"Applica e chiudi"_s);
        QCOMPARE(w.btnAnnulla->text(), u"Annulla"_s);
        for (const QString& n : {u"01"_s, u"02"_s, u"03"_s}) {
            // n.back() is the slot's last digit, so slot 01 gives the caption ending "1° file
            // allegato:".
            const QString nth = QString(n.back()) + u"° file allegato:"_s;
            QVERIFY(w.findChild<QLineEdit*>(u"txtFile"_s + n)->isReadOnly());
            QVERIFY(!w.findChild<QLineEdit*>(u"txtDesc"_s + n)->isReadOnly());
            QCOMPARE(w.findChild<QPushButton*>(u"btnSfoglia"_s + n)->text(), u"Sfoglia..."_s);
            QCOMPARE(w.findChild<QPushButton*>(u"btnApri"_s + n)->text(), u"Apri"_s);
            QVERIFY(!w.findChild<QPushButton*>(u"btnApri"_s + n)->isEnabled());
            QVERIFY(!w.findChild<PictureButton*>(u"imgCancella"_s + n)->pixmap().isNull());
            QCOMPARE(w.findChild<PictureButton*>(u"imgCancella"_s + n)->focusPolicy(), Qt::NoFocus);
            // The caption labels are not looked up by object name, so any child label with the
            // expected text counts.
            bool labels = false, descriptions = false;
            for (QLabel* label : w.findChildren<QLabel*>()) {
                labels |= label->text() == u"Percorso "_s + nth;
                descriptions |= label->text() == u"Descrizione "_s + nth;
            }
            QVERIFY2(labels && descriptions, qPrintable(n));
        }

        // Tab order: path, browse, description of each slot (a disabled open
        // button is passed over), then apply and cancel.
        QVERIFY(ShowActive(&w));
        // A path in slot 1 enables btnApri01, so it joins the tab chain; slots 2 and 3 stay empty,
        // which is why btnApri02 and btnApri03 are missing from the order.
        w.txtFile01->setText(u"/a"_s);
        w.txtFile01->setFocus();
        const QStringList order = {u"btnSfoglia01"_s, u"btnApri01"_s, u"txtDesc01"_s, u"txtFile02"_s,
                                   u"btnSfoglia02"_s, u"txtDesc02"_s, u"txtFile03"_s, u"btnSfoglia03"_s,
                                   u"txtDesc03"_s, u"btnApplica"_s, u"btnAnnulla"_s};
        for (const QString& next : order) {
            // Each Tab goes to whatever holds the focus now, so one wrong step throws off every
            // later comparison.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    // From a card without attachments: choose, cancel a choice, clear, open.
    void slotsChooseClearAndOpen()
    {
        auto w = openedByWorkCard();
        // The work card starts blank here, so all six edits come up empty.
        QCOMPARE(Fields(w.get()), QStringList(6, QString()));

        // Blanks, quotes and digits in the name check that the path reaches the edit and the
        // opener unchanged.
        const QString path = u"/home/utente/Documenti/contratto firmato \"2024\".pdf"_s;
        dialog().nextFileName = path;
        QTest::mouseClick(w->btnSfoglia02, Qt::LeftButton);
        // One click makes one dialog call, with the attachment caption and filter.
        QCOMPARE(dialog().calls, 1);
        QCOMPARE(dialog().lastCaption, u"Selezionare il file da allegare:"_s);
        QCOMPARE(dialog().lastFilter, kAttachDialogFilter);
        QCOMPARE(w->txtFile02->text(), path);
        QVERIFY(w->btnApri02->isEnabled());
        // Only the slot that received a path gets its open button enabled.
        QVERIFY(!w->btnApri01->isEnabled());

        // A cancelled dialog leaves the slot as it was.
        dialog().nextFileName.clear();
        QTest::mouseClick(w->btnSfoglia02, Qt::LeftButton);
        QCOMPARE(w->txtFile02->text(), path);

        // "Apri" hands the path over bare, quotes and blanks included.
        QTest::mouseClick(w->btnApri02, Qt::LeftButton);
        QCOMPARE(m_set->fakes.opener.opened, QStringList{path});

        // Clearing keeps the description and disables "Apri".
        QTest::keyClicks(w->txtDesc02, u"Contratto"_s);
        QTest::mouseClick(w->imgCancella02, Qt::LeftButton);
        QCOMPARE(w->txtFile02->text(), QString());
        QCOMPARE(w->txtDesc02->text(), u"Contratto"_s);
        QVERIFY(!w->btnApri02->isEnabled());
        // None of these steps shows a message box.
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
    }

    // Apply writes all six texts, trimmed, into the card named by the caller
    // word, and closes; any other word writes nothing and keeps the window.
    void applyWritesIntoTheCallersCard_data()
    {
        // The caller word put into lblMemory, and which of the two cards should receive the
        // applied texts.
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("toWorkCard");
        QTest::addColumn<bool>("toWorkerCard");
        QTest::newRow("lavori") << u"lavori"_s << true << false;
        // Blanks around the word still reach the work card, so the word is trimmed before it is
        // matched.
        QTest::newRow("lavori, blanks around") << u" lavori "_s << true << false;
        QTest::newRow("istruttori") << u"istruttori"_s << false << true;
        // A capital letter matches neither card: the word is matched case by case.
        QTest::newRow("Lavori") << u"Lavori"_s << false << false;
        // The placeholder text, as a window that no caller set would carry.
        QTest::newRow("no word") << u"lblMemory"_s << false << false;
    }

    void applyWritesIntoTheCallersCard()
    {
        QFETCH(QString, word);
        QFETCH(bool, toWorkCard);
        QFETCH(bool, toWorkerCard);
        const QStringList before = {u"/vecchio/1.pdf"_s, u"Vecchio 1"_s, u"/vecchio/2.pdf"_s,
                                    u"Vecchio 2"_s, u"/vecchio/3.pdf"_s, u"Vecchio 3"_s};
        // The two cards get different attachments beforehand, so a write into the wrong card, or
        // into both, shows up in the comparisons below.
        SetCardLabels(before);
        const QStringList worker = {u"/lavoratore/1.pdf"_s, u"L1"_s, u""_s, u""_s, u""_s, u"L3"_s};
        SetCardLabels(worker, frmIstruttori);

        auto w = openedByWorkCard();
        // The window is always opened by the work card here; only the word decides the target,
        // whatever the parent.
        w->lblMemory->setText(word);
        QCOMPARE(Fields(w.get()), before);
        // All three slots hold paths from the card, so each open button starts enabled.
        QVERIFY(w->btnApri01->isEnabled() && w->btnApri02->isEnabled() && w->btnApri03->isEnabled());
        // Clearing slot 1 empties its path but, as the applied list shows, keeps "Vecchio 1" as
        // its description.
        QTest::mouseClick(w->imgCancella01, Qt::LeftButton);
        // Blanks and a tab around the description are trimmed on apply, leaving "Nuova
        // descrizione".
        w->txtDesc02->setText(u"  Nuova descrizione \t"_s);
        // A name without a dot is taken like any other.
        dialog().nextFileName = u"/nuovo/LEGGIMI"_s;
        QTest::mouseClick(w->btnSfoglia03, Qt::LeftButton);

        QTest::mouseClick(w->btnApplica, Qt::LeftButton);
        const QStringList applied = {u""_s, u"Vecchio 1"_s, u"/vecchio/2.pdf"_s,
                                     u"Nuova descrizione"_s, u"/nuovo/LEGGIMI"_s, u"Vecchio 3"_s};
        // Worked: slot 1 has an empty path and its old description, slot 2 its old path with the
        // trimmed new description, slot 3 the chosen "/nuovo/LEGGIMI" with its old description.
        QCOMPARE(CardLabels(), toWorkCard ? applied : before);
        QCOMPARE(CardLabels(frmIstruttori), toWorkerCard ? applied : worker);
        // The window closes only when a card was written; with an unknown word it stays open.
        QCOMPARE(w->isVisible(), !toWorkCard && !toWorkerCard);
    }

    // Clears a path, edits a description and picks a new file, then cancels: the window hides and
    // the card's six labels are as set before.
    void cancelWritesNothing()
    {
        const QStringList before = {u"/a.pdf"_s, u"A"_s, u""_s, u""_s, u"/c.pdf"_s, u"C"_s};
        SetCardLabels(before);
        auto w = openedByWorkCard();
        QTest::mouseClick(w->imgCancella01, Qt::LeftButton);
        w->txtDesc03->setText(u"cambiata"_s);
        dialog().nextFileName = u"/b.pdf"_s;
        QTest::mouseClick(w->btnSfoglia02, Qt::LeftButton);
        QTest::mouseClick(w->btnAnnulla, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(CardLabels(), before);
    }

    // A path the record cannot keep as it is stays chosen, with a warning.
    void unstorablePathIsKeptWithAWarning()
    {
        auto w = openedByWorkCard();
        // 251 characters: a slash followed by 250 x's.
        const QString tooLong = u"/"_s + QString(250, u'x');
        // The Greek name draws the warning and the accented Latin name does not, so the check is
        // about characters the record can store, not about any non-ASCII letter.
        const QString greek = u"/home/utente/Ελληνικά.pdf"_s;
        const QString fine = u"/home/utente/perché.pdf"_s;
        for (const QString& path : {tooLong, greek, fine}) {
            // Cleared for each path, so the count belongs to that choice alone.
            m_set->fakes.messages.shown.clear();
            dialog().nextFileName = path;
            QTest::mouseClick(w->btnSfoglia01, Qt::LeftButton);
            // The path stays in the edit and its open button is enabled even when the warning is
            // shown.
            QCOMPARE(w->txtFile01->text(), path);
            QVERIFY(w->btnApri01->isEnabled());
            if (path == fine) {
                QVERIFY(m_set->fakes.messages.shown.isEmpty());
            } else {
                QCOMPARE(m_set->fakes.messages.shown.size(), 1);
                QCOMPARE(m_set->fakes.messages.shown.first().kind, MessageKind::Warning);
                QCOMPARE(m_set->fakes.messages.shown.first().text, msgPercorsoNonArchiviabile);
            }
        }
        // Slot 1 ends with the last path chosen, the accented one, which is what apply writes into
        // the work card.
        QTest::mouseClick(w->btnApplica, Qt::LeftButton);
        QCOMPARE(frmLavori->lblFile01->text(), fine);
    }

    // The work card's attachments button: the window comes up with the
    // card's attachments; applied and saved, the register holds them.
    void workCardSavesThreeAttachments()
    {
        // The work card is shown so its attachments button can open the modal window over it.
        frmLavori->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmLavori));
        // Text typed before saving; the expected record below holds it at the fields' own offsets.
        frmLavori->txtCognome->setText(u"Rossi"_s);
        frmLavori->txtNome->setText(u"Mario"_s);
        frmLavori->txtCodFisc->setText(u"RSSMRA80A01H501U"_s);
        frmLavori->txtAttivita->setText(u"Montaggio"_s);

        const QString paths[] = {u"/home/utente/Documenti/contratto.pdf"_s,
                                 u"/home/utente/Immagini/foto cantiere è.jpg"_s,
                                 u"/srv/condivisa/LEGGIMI"_s};
        // WhileModal clicks the card's attachments button and runs the lambda while the modal
        // window is up; its result tells whether the window was seen.
        const bool seen = WhileModal<TfrmAllegaCartella>(
            frmLavori, [] { emit frmLavori->cmdFile->clicked(); },
            [&](TfrmAllegaCartella* w) {
                // Opened by the card's own button, the window is parented to the card and carries
                // the word "lavori".
                QVERIFY(w->parentWidget() == frmLavori);
                QCOMPARE(w->lblMemory->text(), u"lavori"_s);
                QCOMPARE(Fields(w), QStringList(6, QString()));
                QPushButton* browse[] = {w->btnSfoglia01, w->btnSfoglia02, w->btnSfoglia03};
                for (int i = 0; i < 3; ++i) {
                    dialog().nextFileName = paths[i];
                    QTest::mouseClick(browse[i], Qt::LeftButton);
                }
                // The blanks around this description are gone in the card's labels below.
                w->txtDesc01->setText(u" Contratto di lavoro "_s);
                w->txtDesc02->setText(u"Foto del cantiere"_s);
                w->txtDesc03->setText(u"Istruzioni"_s);
                QTest::mouseClick(w->btnApplica, Qt::LeftButton);
            });
        QVERIFY(seen);
        QCOMPARE(CardLabels(), QStringList({paths[0], u"Contratto di lavoro"_s, paths[1],
                                            u"Foto del cantiere"_s, paths[2], u"Istruzioni"_s}));

        // Saving inserts the card into the register, as the message reports.
        frmLavori->cmdSalvaClick();
        QCOMPARE(m_set->fakes.messages.lastText(), u"La scheda corrente è stata inserita in archivio."_s);

        using namespace WorkOffset;
        // The register must hold exactly one zero-filled record with these fields put at their
        // offsets; any other bytes, or a second record, fail the comparison.
        QByteArray expected(kWorkRecordSize, '\0');
        Put(expected, Cognome, "Rossi");
        Put(expected, Nome, "Mario");
        Put(expected, CodFisc, "RSSMRA80A01H501U");
        // Besides the typed text, the card fills in on its own, when saving, the day, zeroed
        // hours, minutes and amounts, and the incomplete flag.
        Put(expected, Data, "15/06/2024");
        Put(expected, Attivita, "Montaggio");
        Put(expected, DaOre, "00");
        Put(expected, DaMin, "00");
        Put(expected, AOre, "00");
        Put(expected, AMin, "00");
        Put(expected, OraInizio, "00:00");
        Put(expected, OraFine, "00:00");
        Put(expected, TotOre, "0");
        Put(expected, CompensoOra, "0,00");
        Put(expected, TotDovuto, "0,00");
        Put(expected, Incompleto, "No");
        Put(expected, File01, "/home/utente/Documenti/contratto.pdf");
        // The accented letter is written as a single byte, so the stored path keeps one byte per
        // character.
        Put(expected, File02, "/home/utente/Immagini/foto cantiere \xe8.jpg");
        Put(expected, File03, "/srv/condivisa/LEGGIMI");
        Put(expected, Desc01, "Contratto di lavoro");
        Put(expected, Desc02, "Foto del cantiere");
        Put(expected, Desc03, "Istruzioni");
        QCOMPARE(ReadFileBytes(m_set->registerPath), expected);

        // Read back onto a blank card, the window shows them again.
        frmLavori->cmdNuovoClick();
        QCOMPARE(CardLabels(), QStringList(6, QString()));
        frmLavori->cmdPrimoClick();
        const bool again = WhileModal<TfrmAllegaCartella>(
            frmLavori, [] { emit frmLavori->cmdFile->clicked(); },
            [&](TfrmAllegaCartella* w) {
                QCOMPARE(Fields(w), QStringList({paths[0], u"Contratto di lavoro"_s, paths[1],
                                                 u"Foto del cantiere"_s, paths[2], u"Istruzioni"_s}));
                QVERIFY(w->btnApri01->isEnabled() && w->btnApri02->isEnabled() && w->btnApri03->isEnabled());
                // Opening slot 2 passes its path, and only that path, to the opener.
                QTest::mouseClick(w->btnApri02, Qt::LeftButton);
            });
        QVERIFY(again);
        QCOMPARE(m_set->fakes.opener.opened, QStringList{paths[1]});
    }

    // The worker card's attachments button: its word, its own attachments,
    // and apply writes back into it alone.
    void workerCardOpensItsAttachments()
    {
        // The path in slot 1 has blanks around it; the window shows it trimmed.
        const QStringList worker = {u" /contratti/rossi.pdf "_s, u"Contratto"_s, u""_s,
                                    u""_s, u"/documenti/ci rossi.jpg"_s, u"Carta d'identità"_s};
        frmIstruttori->show(); // a blank card, then the attachments it holds
        SetCardLabels(worker, frmIstruttori);
        const bool seen = WhileModal<TfrmAllegaCartella>(
            frmIstruttori, [] { emit frmIstruttori->cmdFile->clicked(); },
            [&](TfrmAllegaCartella* w) {
                QVERIFY(w->parentWidget() == frmIstruttori);
                QCOMPARE(w->lblMemory->text(), u"istruttori"_s);
                QCOMPARE(Fields(w), QStringList({u"/contratti/rossi.pdf"_s, u"Contratto"_s, u""_s, u""_s,
                                                 u"/documenti/ci rossi.jpg"_s, u"Carta d'identità"_s}));
                // Slot 2 is empty, so only its open button starts disabled.
                QVERIFY(w->btnApri01->isEnabled() && !w->btnApri02->isEnabled() && w->btnApri03->isEnabled());
                dialog().nextFileName = u"/contratti/rinnovo.pdf"_s;
                // Slot 2 gets a new path and keeps its empty description.
                QTest::mouseClick(w->btnSfoglia02, Qt::LeftButton);
                QTest::mouseClick(w->btnApplica, Qt::LeftButton);
            });
        QVERIFY(seen);
        QCOMPARE(CardLabels(frmIstruttori),
                 QStringList({u"/contratti/rossi.pdf"_s, u"Contratto"_s, u"/contratti/rinnovo.pdf"_s, u""_s,
                              u"/documenti/ci rossi.jpg"_s, u"Carta d'identità"_s}));
        // The work card's labels stay empty: the worker card's window writes only into its own
        // card.
        QCOMPARE(CardLabels(), QStringList(6, QString()));

        // Saved, the worker record holds them in its last six fields.
        frmIstruttori->txtCognome->setText(u"Rossi"_s);
        frmIstruttori->txtNome->setText(u"Mario"_s);
        frmIstruttori->txtDecorrenza->setText(u"01/01/2024"_s);
        frmIstruttori->txtScadenza->setText(u"31/12/2024"_s);
        frmIstruttori->txtPreavviso->setText(u"30"_s);
        frmIstruttori->cmdSalvaClick();
        // After the save the worker archive holds exactly one record, of the size the layout
        // gives.
        const QByteArray record = ReadFileBytes(m_set->folder.file(u"Tarvolenzi.pro"_s));
        QCOMPARE(record.size(), kWorkerRecordSize);
        // Each attachment field: a length byte, then the value.
        using namespace WorkerOffset;
        const std::pair<int, QByteArray> fields[] = {
            {File01, "/contratti/rossi.pdf"}, {File02, "/contratti/rinnovo.pdf"},
            {File03, "/documenti/ci rossi.jpg"}, {Desc01, "Contratto"}, {Desc02, ""},
            {Desc03, "Carta d'identit\xe0"}};
        for (const auto& [at, value] : fields) {
            // The byte is read as unsigned, so lengths up to 255 compare correctly.
            QCOMPARE(int(quint8(record.at(at))), int(value.size()));
            QCOMPARE(record.mid(at + 1, value.size()), value);
        }
    }

    // The real dialog: the filter reads "Tutti i file (*.*)" and lists names
    // without a dot as well.
    void fileDialogListsEveryFile()
    {
        // This case uses the real file dialog instead of the set-up's, so the caption and filter
        // go to an actual QFileDialog.
        restoreRealServices();
        QTemporaryDir dir;
        for (const QString& name : {u"LEGGIMI"_s, u"contratto.pdf"_s})
            QVERIFY(WriteFileBytes(dir.filePath(name), "x"));
        QStringList listed;
        QStringList filters;
        // getOpenFileName blocks in its own event loop, so the inspection is queued on a zero
        // timer and runs once the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!fd)
                return;
            fd->setDirectory(dir.path());
            // Children are looked up by the names the widget-based QFileDialog gives them; if the
            // combo is not found, filters stays empty and the comparison below fails.
            auto* combo = fd->findChild<QComboBox*>(u"fileTypeCombo"_s);
            for (int i = 0; combo && i < combo->count(); ++i)
                filters << combo->itemText(i);
            auto* view = fd->findChild<QListView*>(u"listView"_s);
            // The directory listing fills in asynchronously, so this waits until both files
            // appear.
            QTRY_VERIFY(view && view->model()->rowCount(view->rootIndex()) >= 2);
            for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i)
                listed << view->model()->index(i, 0, view->rootIndex()).data().toString();
            // Rejecting the dialog makes getOpenFileName return an empty string.
            fd->reject();
        });
        const QString chosen = services().fileDialog->getOpenFileName(nullptr, kAttachDialogTitle,
                                                                      dir.path(), kAttachDialogFilter);
        QCOMPARE(chosen, QString());
        QCOMPARE(filters, QStringList{u"Tutti i file (*.*)"_s});
        // Sorted first, so the comparison does not depend on the view's order.
        listed.sort();
        // LEGGIMI has no dot yet is listed, so "*.*" here matches names without an extension too.
        QCOMPARE(listed, QStringList({u"LEGGIMI"_s, u"contratto.pdf"_s}));
    }
};

QTEST_MAIN(tst_AllegaCartella)
#include "tst_AllegaCartella.moc"
