/*
 * Exercises the work card window through its widgets as a user would, comparing what it shows with
 * the bytes it writes to the year's register. The helpers in the unnamed namespace build stored
 * records field by field with WorkOffset and Put, so a test can seed a register or predict a save
 * byte for byte. In init, CardWindowTest opens the card, and lblFile is pointed at the register
 * path that the card reads and writes; the same base supplies the edit, combo, click, posizione
 * and message helpers. Tests then type, pick times, press pictures and buttons, and check focus,
 * messages, fields and file contents. cleanup closes the card again.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/PictureButton.h"
#include "register/TfrmCalendario.h"
#include "register/TfrmLavori.h"
#include "register/WorkCardRules.h"
#include "register/WorkHours.h"
#include "shell/TfrmAvvio.h"
#include "support/CardWindowTest.h"
#include "support/FakeServices.h"
#include "support/FileBytes.h"
#include "support/RegisterBytes.h"
#include "support/TestFolder.h"
#include "support/WindowTest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A stored card written byte by byte: worker, date, shift and the check box.
QByteArray storedCard(const QByteArray& surname, const QByteArray& date, const QByteArray& from,
                      const QByteArray& to, const QByteArray& incompleto)
{
    using namespace WorkOffset;
    // Each record is kWorkRecordSize bytes, filled with zeros first, so any field not written with
    // Put stays zero.
    QByteArray r(kWorkRecordSize, '\0');
    Put(r, Cognome, surname);
    Put(r, Nome, "Anna");
    Put(r, CodFisc, "CODICE");
    Put(r, Data, date);
    Put(r, Attivita, "Pulizie");
    // The shift is given as hh:mm and split into parts. For 10:15, left(2) gives 10 and mid(3, 2)
    // gives 15.
    Put(r, DaOre, from.left(2));
    Put(r, DaMin, from.mid(3, 2));
    Put(r, AOre, to.left(2));
    Put(r, AMin, to.mid(3, 2));
    // The full times are stored as well as their hour and minute parts.
    Put(r, OraInizio, from);
    Put(r, OraFine, to);
    Put(r, TotOre, "1");
    Put(r, CompensoOra, "10,00");
    Put(r, TotDovuto, "10,00");
    Put(r, Incompleto, incompleto);
    Put(r, File01, "/tmp/allegato.pdf");
    Put(r, Desc01, "Foto");
    return r;
}

QByteArray threeCards()
{
    // Three records in date order. Only Bianchi's, the second, has an Incompleto text other than
    // No, and browsingTheRegister finds its box checked.
    return storedCard("Rossi", "02/01/2024", "08:00", "09:00", "No")
        + storedCard("Bianchi", "03/01/2024", "10:15", "12:45", "S\xec")
        + storedCard("Verdi", "04/01/2024", "14:00", "18:00", "No");
}

// Reads the fill colour that the card keeps in its cardFill property, which the highlight checks
// compare.
QColor fillOf(QWidget* w) { return w->property("cardFill").value<QColor>(); }

} // namespace

class tst_Lavori : public CardWindowTest
{
    Q_OBJECT

private:
    // The card under test; init sets it and cleanup clears it.
    TfrmLavori* w = nullptr;

    QString text(const QString& name) { return edit(name)->text(); }
    void pickTime(const QString& name, int item)
    {
        // What choosing from the drop-down list does.
        QComboBox* c = combo(name);
        c->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The
        // signal is therefore raised by hand so that the card's handlers run.
        emit c->activated(item);
    }

private slots:
    void init()
    {
        // Opens frmLavori for the 2024 register file name; path is where that file goes, and
        // showing the card does not create it.
        w = openCard(frmLavori, u"2024.lav"_s);
        // What the year window does before it shows the card.
        w->lblFile->setText(path);
        w->setWindowTitle(u" Quirendola - Registrazione lavori anno 2024"_s);
        QVERIFY(ShowActive(w));
    }

    void cleanup()
    {
        // Closing the card after each test means the next init starts from a closed window.
        closeCard(frmLavori);
        w = nullptr;
    }

    void showingStartsABlankCardDatedToday()
    {
        QCOMPARE(w->windowTitle(), u" Quirendola - Registrazione lavori anno 2024"_s);
        // A blank card carries 15/06/2024, the date that the card treats as today in these tests.
        QCOMPARE(text(u"txtData"_s), u"15/06/2024"_s);
        for (const QString& name : {u"txtDaOre"_s, u"txtDaMin"_s, u"txtAOre"_s, u"txtAMin"_s})
            QCOMPARE(combo(name)->currentText(), u"00"_s);
        QCOMPARE(text(u"txtTotOre"_s), u"0"_s);
        QCOMPARE(text(u"txtCompensoOra"_s), u"0,00"_s);
        QCOMPARE(text(u"txtTotDovuto"_s), u"0,00"_s);
        QCOMPARE(find<QLabel>(u"lblOraInizio"_s)->text(), u"00:00"_s);
        // There is no record position, because the card is not yet in the register.
        QCOMPARE(posizione(), QString());
        QCOMPARE(find<QLabel>(u"panInfo"_s)->text(), u"Pronto per archiviare una nuova scheda..."_s);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtCognome"_s)));
        // Showing opens no file.
        QVERIFY(!QFile::exists(path));
        // The hours lists: 24 and 60 two-digit items.
        QCOMPARE(combo(u"txtDaOre"_s)->count(), 24);
        QCOMPARE(combo(u"txtAMin"_s)->count(), 60);
        QCOMPARE(combo(u"txtAOre"_s)->itemText(23), u"23"_s);
        QCOMPARE(combo(u"txtDaMin"_s)->itemText(59), u"59"_s);
        // Every picture keeps out of the focus chain.
        for (PictureButton* p : w->findChildren<PictureButton*>())
            QCOMPARE(p->focusPolicy(), Qt::NoFocus);
        // There are eighteen pictures, and the loop above checked each of them.
        QCOMPARE(w->findChildren<PictureButton*>().size(), 18);
    }

    void fullNewCardTypedComputedAndSaved()
    {
        QTest::keyClicks(edit(u"txtCognome"_s), u"Rossi"_s);
        QTest::keyClicks(edit(u"txtNome"_s), u"Mario"_s);
        QTest::keyClicks(edit(u"txtCodFisc"_s), u"rssmra80a01h501u"_s);
        // Letters in the tax code are turned upper case as they are typed.
        QCOMPARE(text(u"txtCodFisc"_s), u"RSSMRA80A01H501U"_s);
        QTest::keyClicks(edit(u"txtRecapito"_s), u"0612345"_s);
        QTest::keyClicks(edit(u"txtMansione"_s), u"Tecnico"_s);
        QTest::keyClicks(edit(u"txtCategoria"_s), u"B"_s);
        edit(u"txtData"_s)->clear();
        // The date picture fills a cleared date with today's date.
        click(u"impData"_s);
        QCOMPARE(text(u"txtData"_s), u"15/06/2024"_s);
        edit(u"txtLuogo"_s)->setText(u"Città"_s);
        QTest::keyClicks(edit(u"txtAttivita"_s), u"Montaggio"_s);
        pickTime(u"txtDaOre"_s, 8);
        pickTime(u"txtAOre"_s, 16);
        pickTime(u"txtAMin"_s, 30);
        QTest::mouseClick(find<QPushButton>(u"btnCalcolaOre"_s), Qt::LeftButton);
        // 08:00 to 16:30 is 8 hours 30 minutes, written with a comma as 8,5.
        QCOMPARE(text(u"txtTotOre"_s), u"8,5"_s);

        QLineEdit* pay = edit(u"txtCompensoOra"_s);
        pay->setFocus();
        pay->selectAll();
        // The point, the minus and the letter never reach the box.
        QTest::keyClicks(pay, u"12.-x,5"_s);
        // Only the digits and the comma got through, which leaves 12,5.
        QCOMPARE(pay->text(), u"12,5"_s);
        QTest::mouseClick(find<QPushButton>(u"btnCalcolaDovuto"_s), Qt::LeftButton);
        // Computing the amount due first rewrites the pay with two decimals and then multiplies:
        // 8,5 × 12,50 = 106,25.
        QCOMPARE(pay->text(), u"12,50"_s);
        QCOMPARE(text(u"txtTotDovuto"_s), u"106,25"_s);

        QTest::keyClicks(edit(u"txtNomeProg"_s), u"Alfa"_s);
        QTest::keyClicks(edit(u"txtCodiceProg"_s), u"A1"_s);
        QTest::keyClicks(edit(u"txtAmbitoProg"_s), u"Rete"_s);
        QTest::keyClicks(edit(u"txtPostazione"_s), u"P3"_s);
        QTest::keyClicks(edit(u"txtMateriali"_s), u"Cavi"_s);
        QTest::keyClicks(edit(u"txtNote"_s), u"Nessuna"_s);
        find<QCheckBox>(u"chkIncompleto"_s)->setChecked(true);

        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information, u"La scheda corrente è stata inserita in archivio."_s);
        // The new card becomes record 1 of what was an empty register.
        QCOMPARE(posizione(), u"1"_s);

        using namespace WorkOffset;
        // The whole record is predicted, so any field the save writes beyond these must stay zero.
        QByteArray expected(kWorkRecordSize, '\0');
        Put(expected, Cognome, "Rossi");
        Put(expected, Nome, "Mario");
        Put(expected, CodFisc, "RSSMRA80A01H501U");
        Put(expected, Recapito, "0612345");
        Put(expected, Mansione, "Tecnico");
        Put(expected, Categoria, "B");
        Put(expected, Data, "15/06/2024");
        Put(expected, Luogo, "Citt\xe0");
        Put(expected, Attivita, "Montaggio");
        Put(expected, DaOre, "08");
        Put(expected, DaMin, "00");
        Put(expected, AOre, "16");
        Put(expected, AMin, "30");
        Put(expected, OraInizio, "08:00");
        Put(expected, OraFine, "16:30");
        Put(expected, TotOre, "8,5");
        Put(expected, CompensoOra, "12,50");
        Put(expected, TotDovuto, "106,25");
        Put(expected, NomeProg, "Alfa");
        Put(expected, CodiceProg, "A1");
        Put(expected, AmbitoProg, "Rete");
        Put(expected, Postazione, "P3");
        Put(expected, Materiali, "Cavi");
        Put(expected, Note, "Nessuna");
        Put(expected, Incompleto, "S\xec");
        QCOMPARE(ReadFileBytes(path), expected);

        // Saved again after a change: the same record is overwritten, with the
        // hours of the new end time recomputed by the save.
        pickTime(u"txtAOre"_s, 17);
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information,
                      u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
        QCOMPARE(posizione(), u"1"_s);
        QCOMPARE(text(u"txtTotOre"_s), u"9,5"_s);
        QCOMPARE(text(u"txtTotDovuto"_s), u"118,75"_s);
        const QByteArray after = ReadFileBytes(path);
        // The file is still one record long, because the save overwrote record 1 instead of adding
        // a record.
        QCOMPARE(after.size(), kWorkRecordSize);
        // Each stored text starts with a byte that gives its length: 2 for 17, 5 for 17:30 and 6
        // for 118,75.
        QCOMPARE(after.mid(591, 3), QByteArray("\x02" "17"));
        QCOMPARE(after.mid(603, 6), QByteArray("\x05" "17:30"));
        QCOMPARE(after.mid(632, 7), QByteArray("\x06" "118,75"));
    }

    void saveChecksComeFirst()
    {
        // Date, surname, first name, tax code, activity, then the shift order;
        // each stops the save with its warning and the focus on its field.
        struct Step
        {
            // Filled with x before this step's save. It is empty on the first step, where nothing
            // is filled.
            QString field; // filled before the save
            // The warning that this step's save must show.
            QString message;
            // The field that must have the focus after the warning.
            QString focus;
        };
        const Step steps[] = {
            {QString(), msgMancaData, u"txtData"_s},
            {u"txtData"_s, msgMancaCognome, u"txtCognome"_s},
            {u"txtCognome"_s, msgMancaNome, u"txtNome"_s},
            {u"txtNome"_s, msgMancaCodFisc, u"txtCodFisc"_s},
        };
        // With the date cleared, every check fails. Each step fills the field the previous step
        // complained about, so the next check in the order is the one that stops the save.
        edit(u"txtData"_s)->clear();
        // Blanks only count as empty.
        edit(u"txtCognome"_s)->setText(u"   "_s);
        for (const Step& s : steps) {
            if (!s.field.isEmpty())
                edit(s.field)->setText(u"x"_s);
            click(u"cmdSalva"_s);
            expectMessage(MessageKind::Warning, s.message);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(s.focus)));
        }
        // With the tax code filled, the activity is the next check to fail.
        edit(u"txtCodFisc"_s)->setText(u"X"_s);
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Warning, msgMancaAttivita);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtAttivita"_s)));
        edit(u"txtAttivita"_s)->setText(u"Y"_s);
        // 14 to 9 puts the start after the end, with a total typed by hand.
        pickTime(u"txtDaOre"_s, 14);
        pickTime(u"txtAOre"_s, 9);
        edit(u"txtTotOre"_s)->setText(u"3"_s);
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Warning, msgInizioDopoFine);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(combo(u"txtDaOre"_s)));
        // The shift-order warning leaves the typed hours as they were.
        QCOMPARE(text(u"txtTotOre"_s), u"3"_s);
        // Six warnings, one for each save. None of the saves created the register.
        QCOMPARE(shown().size(), 6);
        QVERIFY(!QFile::exists(path));
    }

    void hoursAndPayButtons()
    {
        // Start after end: the hours stay, the pay goes on with them.
        pickTime(u"txtDaOre"_s, 14);
        pickTime(u"txtAOre"_s, 9);
        edit(u"txtTotOre"_s)->setText(u"3"_s);
        edit(u"txtCompensoOra"_s)->setText(u"12,5"_s);
        QTest::mouseClick(find<QPushButton>(u"btnCalcolaOre"_s), Qt::LeftButton);
        // The hours button gives the same shift-order warning as the save.
        expectMessage(MessageKind::Warning, msgInizioDopoFine);
        QCOMPARE(text(u"txtTotOre"_s), u"3"_s);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(combo(u"txtDaOre"_s)));
        // Called directly, the pay uses the 3 hours that were kept: 3 × 12,5 = 37,50.
        w->btnCalcolaDovutoClick();
        QCOMPARE(text(u"txtTotDovuto"_s), u"37,50"_s);
        QCOMPARE(shown().size(), 2);

        // A time no card writes (a foreign record): an error box, hours kept.
        combo(u"txtAOre"_s)->setEditText(u"2x"_s);
        QTest::mouseClick(find<QPushButton>(u"btnCalcolaOre"_s), Qt::LeftButton);
        // The bad hour is reported joined with the minutes and seconds, as 2x:00:00.
        expectMessage(MessageKind::Error, BadTimeText(u"2x:00:00"_s));
        QCOMPARE(text(u"txtTotOre"_s), u"3"_s);
        // The pay button resets silently instead.
        w->btnCalcolaDovutoClick();
        // Three messages so far: two warnings and this error, with nothing added by the reset.
        QCOMPARE(shown().size(), 3);
        QCOMPARE(text(u"txtTotOre"_s), u"0"_s);
        QCOMPARE(text(u"txtCompensoOra"_s), u"0,00"_s);
        QCOMPARE(text(u"txtTotDovuto"_s), u"0,00"_s);
    }

    void emptyHourlyPayIsStoredAsNothingDue()
    {
        edit(u"txtCognome"_s)->setText(u"Rossi"_s);
        edit(u"txtNome"_s)->setText(u"Mario"_s);
        edit(u"txtCodFisc"_s)->setText(u"RSSMRA"_s);
        edit(u"txtAttivita"_s)->setText(u"Montaggio"_s);
        pickTime(u"txtDaOre"_s, 8);
        pickTime(u"txtAOre"_s, 16);
        pickTime(u"txtAMin"_s, 30);
        // Emptied while it has the focus, then saved by a picture, so it is
        // never normalised on leaving.
        QLineEdit* pay = edit(u"txtCompensoOra"_s);
        pay->setFocus();
        pay->selectAll();
        QTest::keyClick(pay, Qt::Key_Backspace);
        QCOMPARE(pay->text(), QString());
        click(u"cmdSalva"_s);
        // One message only, the insert notice, with no warning about the empty pay.
        QCOMPARE(shown().size(), 1);
        expectMessage(MessageKind::Information, msgSchedaInserita);
        const QByteArray r = ReadFileBytes(path);
        // The hours are stored as 8,5, and the empty pay is stored as 0,00, so the amount due is
        // 0,00 too.
        QCOMPARE(r.mid(609, 4), QByteArray("\x03" "8,5"));
        QCOMPARE(r.mid(616, 5), QByteArray("\x04" "0,00"));
        QCOMPARE(r.mid(632, 5), QByteArray("\x04" "0,00"));
    }

    void browsingTheRegister()
    {
        // An empty register: a notice, and the file stays behind.
        click(u"cmdPrimo"_s);
        expectMessage(MessageKind::Information, u"L'archivio non contiene nessuna scheda."_s);
        // Asking for the first record of a missing register creates an empty register.
        QVERIFY(QFile::exists(path));
        QCOMPARE(posizione(), QString());

        QVERIFY(WriteFileBytes(path, threeCards()));
        // Last goes to record 3, Verdi, and fills the choosers, the time labels and the attachment
        // label from that record.
        click(u"cmdUltimo"_s);
        QCOMPARE(posizione(), u"3"_s);
        QCOMPARE(text(u"txtCognome"_s), u"Verdi"_s);
        QCOMPARE(combo(u"txtDaOre"_s)->currentText(), u"14"_s);
        QCOMPARE(combo(u"txtAOre"_s)->currentText(), u"18"_s);
        QCOMPARE(find<QLabel>(u"lblOraFine"_s)->text(), u"18:00"_s);
        QCOMPARE(find<QLabel>(u"lblFile01"_s)->text(), u"/tmp/allegato.pdf"_s);
        QVERIFY(!find<QCheckBox>(u"chkIncompleto"_s)->isChecked());
        click(u"cmdAvanti"_s); // the last one: nothing happens
        QCOMPARE(posizione(), u"3"_s);
        click(u"cmdIndietro"_s);
        QCOMPARE(posizione(), u"2"_s);
        QCOMPARE(text(u"txtCognome"_s), u"Bianchi"_s);
        // Bianchi's shift started at 10:15, so the minute chooser shows 15.
        QCOMPARE(combo(u"txtDaMin"_s)->currentText(), u"15"_s);
        QVERIFY(find<QCheckBox>(u"chkIncompleto"_s)->isChecked());
        click(u"cmdPrimo"_s);
        QCOMPARE(posizione(), u"1"_s);
        QCOMPARE(text(u"txtCognome"_s), u"Rossi"_s);
        click(u"cmdIndietro"_s); // the first one: nothing happens
        QCOMPARE(posizione(), u"1"_s);
        click(u"cmdAvanti"_s);
        QCOMPARE(posizione(), u"2"_s);
        // The empty-register notice is still the only message.
        QCOMPARE(shown().size(), 1);

        // New blanks the card without a question; Next then shows record 1.
        click(u"cmdNuovo"_s);
        QCOMPARE(posizione(), QString());
        QCOMPARE(text(u"txtCognome"_s), QString());
        QCOMPARE(text(u"txtData"_s), u"15/06/2024"_s);
        // With no position on the card, Next starts again from record 1.
        click(u"cmdAvanti"_s);
        QCOMPARE(posizione(), u"1"_s);
        QCOMPARE(shown().size(), 1);
        // Browsing and New did not write to the register.
        QCOMPARE(ReadFileBytes(path), threeCards());

        // A register that cannot be opened: the archive error, the card as it was.
        w->lblFile->setText(folder->path());
        click(u"cmdUltimo"_s);
        expectMessage(MessageKind::Error, ArchiveErrorText);
        QCOMPARE(posizione(), u"1"_s);
        // The failed Last leaves record 1 on the card.
        QCOMPARE(text(u"txtCognome"_s), u"Rossi"_s);
    }

    void duplicateThenSaveAsANewRecord()
    {
        click(u"cmdDuplica"_s);
        // A blank card has no position, so Duplicate only warns and no register is created.
        expectMessage(MessageKind::Warning, msgDuplicaSoloInArchivio);
        QVERIFY(!QFile::exists(path));

        QVERIFY(WriteFileBytes(path, threeCards()));
        // From a blank card, Next goes to record 1 and then to record 2.
        click(u"cmdAvanti"_s);
        click(u"cmdAvanti"_s);
        QCOMPARE(posizione(), u"2"_s);
        click(u"cmdDuplica"_s);
        expectMessage(MessageKind::Information,
                      u"E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                      "Al termine premere Salva per inserire la scheda in archivio."_s);
        // The copy loses its position, its date and its first attachment and description. It keeps
        // the other fields and waits for a new date.
        QCOMPARE(posizione(), QString());
        QCOMPARE(text(u"txtData"_s), QString());
        QCOMPARE(find<QLabel>(u"lblFile01"_s)->text(), QString());
        QCOMPARE(find<QLabel>(u"lblDesc01"_s)->text(), QString());
        QCOMPARE(text(u"txtCognome"_s), u"Bianchi"_s);
        QVERIFY(find<QCheckBox>(u"chkIncompleto"_s)->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtData"_s)));
        QCOMPARE(ReadFileBytes(path), threeCards());

        // The copy needs a date again; then it becomes record 4.
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Warning, msgMancaData);
        click(u"impData"_s);
        // 13:00 to 17:00 gives 4 hours.
        pickTime(u"txtDaOre"_s, 13);
        pickTime(u"txtDaMin"_s, 0);
        pickTime(u"txtAOre"_s, 17);
        pickTime(u"txtAMin"_s, 0);
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information, msgSchedaInserita);
        // The copy is added as record 4, and the first three records stay byte for byte as they
        // were written.
        QCOMPARE(posizione(), u"4"_s);
        const QByteArray file = ReadFileBytes(path);
        QCOMPARE(file.size(), 4 * kWorkRecordSize);
        QCOMPARE(file.left(3 * kWorkRecordSize), threeCards());
        const QByteArray copy = file.mid(3 * kWorkRecordSize);
        // Checks on the copy: the surname, the date set by the picture, the start and end times,
        // the 4 hours and the copied Incompleto text, each with its length byte.
        QCOMPARE(copy.mid(0, 8), QByteArray("\x07" "Bianchi"));
        QCOMPARE(copy.mid(272, 11), QByteArray("\x0a" "15/06/2024"));
        QCOMPARE(copy.mid(597, 6), QByteArray("\x05" "13:00"));
        QCOMPARE(copy.mid(603, 6), QByteArray("\x05" "17:00"));
        QCOMPARE(copy.mid(609, 2), QByteArray("\x01" "4"));
        QCOMPARE(copy.mid(1404, 3), QByteArray("\x02" "S\xec"));
        QCOMPARE(copy.at(1407), '\0');
        QCOMPARE(copy.at(2160), '\0');
    }

    void savingOverARegisterThatShrank()
    {
        QVERIFY(WriteFileBytes(path, threeCards()));
        // Record 3 is on the card when another program cuts the file down to one record.
        click(u"cmdUltimo"_s);
        // Another program leaves a single record behind.
        QVERIFY(WriteFileBytes(path, threeCards().left(kWorkRecordSize)));
        click(u"cmdSalva"_s);
        // Saving to a record past the end of the file fails with the archive error. The file is
        // unchanged and the card keeps position 3.
        expectMessage(MessageKind::Error, ArchiveErrorText);
        QCOMPARE(ReadFileBytes(path), threeCards().left(kWorkRecordSize));
        QCOMPARE(posizione(), u"3"_s);
    }

    void restoringFromMinimisedKeepsTheCard()
    {
        QTest::keyClicks(edit(u"txtCognome"_s), u"Rossi"_s);
        // A position set by hand shows whether restoring the window reloads the card.
        w->lblPosizione->setText(u"2"_s);
        w->showMinimized();
        // The short waits let the window-state changes be processed before the next step.
        QTest::qWait(20);
        w->showMaximized();
        QTest::qWait(20);
        QVERIFY(w->isVisible());
        QCOMPARE(text(u"txtCognome"_s), u"Rossi"_s);
        QCOMPARE(posizione(), u"2"_s);
        // Hidden and shown again by the program, the card starts blank.
        w->hide();
        w->show();
        QCOMPARE(text(u"txtCognome"_s), QString());
        QCOMPARE(posizione(), QString());
    }

    void dateFieldKeys()
    {
        QLineEdit* date = edit(u"txtData"_s);
        date->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        // Typing never changes it; a key other than Backspace, Delete or Tab
        // opens a fresh date picker for this card.
        for (const auto key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Right, Qt::Key_5}) {
            QString memory;
            bool opened = false;
            // A local timer: it cannot fire after this iteration's variables are gone.
            QTimer whileOpen;
            whileOpen.setSingleShot(true);
            // Runs inside the modal loop that the key click starts. It finds the picker, notes its
            // memory label and closes it without a date.
            connect(&whileOpen, &QTimer::timeout, this, [&] {
                auto* picker = qobject_cast<TfrmCalendario*>(QApplication::activeModalWidget());
                opened = picker != nullptr;
                if (picker) {
                    memory = picker->lblMemory->text();
                    QCOMPARE(picker->parentWidget(), static_cast<QWidget*>(w));
                    picker->closeWindow();
                }
            });
            // A zero timer fires only once an event loop runs, and here that loop is the picker's.
            whileOpen.start(0);
            QTest::keyClick(date, key);
            QVERIFY(opened);
            // Each picker opened from this field uses the lavori_data memory.
            QCOMPARE(memory, u"lavori_data"_s);
            // Closed without a pick, the picker leaves the date as it was.
            QCOMPARE(date->text(), u"15/06/2024"_s);
        }
        // Offscreen, the card is not reactivated by itself once the picker is gone.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        date->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        // Delete and Backspace each clear the whole date at once, even when the date is complete.
        QTest::keyClick(date, Qt::Key_Delete);
        QCOMPARE(date->text(), QString());
        date->setText(u"01/01/2024"_s);
        QTest::keyClick(date, Qt::Key_Backspace);
        QCOMPARE(date->text(), QString());
        // Tab and Shift+Tab move on without a picker.
        QTest::keyClick(date, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtLuogo"_s)));
        QTest::keyClick(edit(u"txtLuogo"_s), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
        // Shift+Tab from the date goes back to the category field.
        QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtCategoria"_s)));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void returnChainAndHighlight()
    {
        QLineEdit* surname = edit(u"txtCognome"_s);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surname));
        // The focused field is filled yellow and the other fields take the paler fill.
        QCOMPARE(fillOf(surname), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(fillOf(edit(u"txtNome"_s)), QColor(0xF0, 0xF8, 0xFF));
        // Return moves the focus to the next field, and the highlight follows it.
        QTest::keyClick(surname, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtNome"_s)));
        QCOMPARE(fillOf(edit(u"txtNome"_s)), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(fillOf(surname), QColor(0xF0, 0xF8, 0xFF));

        // The last field leads back to the first.
        edit(u"txtNote"_s)->setFocus();
        QTest::keyClick(edit(u"txtNote"_s), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surname));

        // Activity, then the hours button, which a second Return presses.
        pickTime(u"txtAOre"_s, 2);
        edit(u"txtAttivita"_s)->setFocus();
        QTest::keyClick(edit(u"txtAttivita"_s), Qt::Key_Return);
        auto* hours = find<QPushButton>(u"btnCalcolaOre"_s);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(hours));
        // Return on the activity only moves the focus to the button, so the hours are still 0.
        QCOMPARE(text(u"txtTotOre"_s), u"0"_s);
        QTest::keyClick(hours, Qt::Key_Return);
        // The Return pressed on the button computes 00:00 to 02:00 as 2 hours.
        QCOMPARE(text(u"txtTotOre"_s), u"2"_s);

        // The computed boxes stay beige, focused or not.
        edit(u"txtTotOre"_s)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtTotOre"_s)));
        QCOMPARE(fillOf(edit(u"txtTotOre"_s)), QColor(0xF5, 0xF5, 0xDC));
        QCOMPARE(fillOf(edit(u"txtTotDovuto"_s)), QColor(0xF5, 0xF5, 0xDC));

        // Return in the hourly pay moves to the pay button without pressing
        // it; leaving the box writes the pay with two decimals.
        QLineEdit* pay = edit(u"txtCompensoOra"_s);
        pay->setFocus();
        pay->selectAll();
        QTest::keyClicks(pay, u"7,257"_s);
        QTest::keyClick(pay, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find<QPushButton>(u"btnCalcolaDovuto"_s)));
        // Leaving the box rounds 7,257 to 7,26, but the amount due is not recomputed.
        QCOMPARE(pay->text(), u"7,26"_s);
        QCOMPARE(text(u"txtTotDovuto"_s), u"0,00"_s);
        QCOMPARE(fillOf(pay), QColor(0xF0, 0xF8, 0xFF));

        // A picture leaves the focus, and the highlight, where they were.
        surname->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surname));
        // The date picture does not take the focus, so the surname keeps both the focus and the
        // highlight.
        click(u"impData"_s);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surname));
        QCOMPARE(fillOf(surname), QColor(0xFF, 0xFF, 0x00));
    }

    void tabFollowsTheCardsOrder()
    {
        // The card's tab order runs back to the surname after the check box, and the pay button
        // comes before the pay box.
        const QStringList order = {
            u"txtCognome"_s, u"txtNome"_s, u"txtCodFisc"_s, u"txtRecapito"_s, u"txtMansione"_s,
            u"txtCategoria"_s, u"txtData"_s, u"txtLuogo"_s, u"txtAttivita"_s, u"txtDaOre"_s,
            u"txtDaMin"_s, u"txtAOre"_s, u"txtAMin"_s, u"btnCalcolaOre"_s, u"txtTotOre"_s,
            u"btnCalcolaDovuto"_s, u"txtCompensoOra"_s, u"txtTotDovuto"_s, u"txtNomeProg"_s,
            u"txtCodiceProg"_s, u"txtAmbitoProg"_s, u"txtPostazione"_s, u"txtMateriali"_s,
            u"txtNote"_s, u"chkIncompleto"_s, u"txtCognome"_s,
        };
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), order.first());
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            // An editable combo box hands the focus to its line edit.
            if (auto* combo = qobject_cast<QComboBox*>(now->parentWidget()))
                now = combo;
            QCOMPARE(now->objectName(), order[i]);
        }
        // A full round of Tab passes the date field without opening a picker and shows no message.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(shown().isEmpty());
    }

    void timeChoosersIgnoreTyping()
    {
        QComboBox* from = combo(u"txtDaOre"_s);
        from->setFocus();
        QTRY_VERIFY(from->hasFocus());
        // Typed digits, Down and Return all leave the chooser at 00, and the focus stays on it.
        QTest::keyClicks(from, u"12"_s);
        QTest::keyClick(from, Qt::Key_Down);
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(from->currentText(), u"00"_s);
        QVERIFY(from->hasFocus());
        // The hour changes only through a choice that emits activated.
        pickTime(u"txtDaOre"_s, 23);
        QCOMPARE(from->currentText(), u"23"_s);
    }

    void hintsFollowTheMouse()
    {
        auto* bar = find<QLabel>(u"panInfo"_s);
        // Hovering over a picture puts its hint in the status label.
        QTest::mouseMove(picture(u"cmdSalva"_s));
        QTRY_COMPARE(bar->text(), u"Salva la scheda corrente in archivio."_s);
        // Onto an edit: the hint stays.
        QTest::mouseMove(edit(u"txtNome"_s));
        QTest::qWait(20);
        QCOMPARE(bar->text(), u"Salva la scheda corrente in archivio."_s);
        QTest::mouseMove(find<QPushButton>(u"btnCalcolaOre"_s));
        // The hours button has a hint of its own.
        QTRY_COMPARE(bar->text(), u" Calcola il totale delle ore lavorate."_s);
        // Onto the card's background: empty.
        QWidget* card = w->findChild<QWidget*>(u"shpScheda"_s);
        QVERIFY(card);
        QTest::mouseMove(card, QPoint(4, card->height() - 4));
        QTRY_COMPARE(bar->text(), QString());
        // The date field has a hint even though it is an edit.
        QTest::mouseMove(edit(u"txtData"_s));
        QTRY_COMPARE(bar->text(),
                     u"Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."_s);
    }

    void closingReturnsToTheMainMenu()
    {
        QTest::keyClicks(edit(u"txtCognome"_s), u"Rossi"_s);
        // Exit hides the card and shows the main menu without asking about the typed surname and
        // without writing a register.
        click(u"cmdEsci"_s);
        QVERIFY(!w->isVisible());
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(shown().isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

// Expands to a main that creates the application object and runs the test class.
QTEST_MAIN(tst_Lavori)
#include "tst_Lavori.moc"
