/*
 * Tests the worker card window as a user meets it: it opens the card on a fresh archive before
 * each test, drives it with keys, clicks, mouse moves and direct text changes, then checks the
 * field texts, the messages shown, the position label and the archive bytes. Expected archives are
 * built from fixed-size records made by WorkerRecordBytes and WorkerWithSurname and laid end to
 * end. Each stored text is compared as a length byte followed by its characters, so "\x05Rossi" is
 * the five letters of Rossi. A record's place in the file is its position number, starting from 1,
 * as the browsing and overwrite tests show.
 */
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "common/Messages.h"
#include "common/PictureButton.h"
#include "shell/TfrmAvvio.h"
#include "support/CardWindowTest.h"
#include "support/FakeServices.h"
#include "support/FileBytes.h"
#include "support/TestFolder.h"
#include "support/WindowTest.h"
#include "support/WorkerBytes.h"
#include "workers/TfrmIstruttori.h"
#include "workers/WorkerCard.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The 45 fields in tab order, which is also the Return chain.
const QStringList kFields = {
    u"txtCognome"_s,    u"txtNome"_s,         u"txtCodFisc"_s,     u"txtSesso"_s,       u"txtDataNasc"_s,
    u"txtComuneNasc"_s, u"txtProvNasc"_s,     u"txtIva"_s,         u"txtIndirizzo"_s,   u"txtCap"_s,
    u"txtComuneRes"_s,  u"txtProvRes"_s,      u"txtStato"_s,       u"txtFamiliari"_s,   u"txtRecapito"_s,
    u"txtTelCasa"_s,    u"txtTelCel"_s,       u"txtTelUff"_s,      u"txtFax"_s,         u"txtEmail"_s,
    u"txtQualifiche"_s, u"txtProfessione"_s,  u"txtIban"_s,        u"txtIntestatario"_s, u"txtBanca"_s,
    u"txtCarta"_s,      u"txtScadeCarta"_s,   u"txtProdotti"_s,    u"txtPagamento"_s,   u"txtNote"_s,
    u"txtTipoDoc"_s,    u"txtNumDoc"_s,       u"txtEnteRil"_s,     u"txtDataRil"_s,     u"txtDataSca"_s,
    u"txtCodice"_s,     u"txtCategoria"_s,    u"txtZona"_s,        u"txtAcquisto"_s,    u"txtDecorrenza"_s,
    u"txtScadenza"_s,   u"txtPreavviso"_s,    u"txtTotale"_s,      u"txtFrazionamento"_s, u"txtRata"_s,
};

// QTest::keyClicks takes ASCII only; other characters come as the key a
// keyboard layout would send for them.
void typeText(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        // Codes below 128 are ASCII, so toLatin1 below keeps them exactly; a character such as the
        // à of Città or the € of the note goes out as a Key_unknown event carrying the character
        // as its text, which a line edit still inserts.
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The three file names and three descriptions stay hidden and empty on a blank card;
// loadedValuesShowWhole fills lblFile01 and lblDesc03 from a stored record.
const QStringList kHiddenLabels = {u"lblFile01"_s, u"lblFile02"_s, u"lblFile03"_s,
                                   u"lblDesc01"_s, u"lblDesc02"_s, u"lblDesc03"_s};

// Record 1 is Rossi, 2 Bianchi, 3 Verdi; the browsing and overwrite tests rely on this order, and
// the browsing test expects each one to load Decorrenza 01/02/2024 and Rata 100,00.
QByteArray threeWorkers()
{
    return WorkerWithSurname("Rossi") + WorkerWithSurname("Bianchi") + WorkerWithSurname("Verdi");
}

} // namespace

// QtTest runs every private slot as a test, calling init before and cleanup after each one, so
// every test starts from a newly opened blank card.
class tst_Istruttori : public CardWindowTest
{
    Q_OBJECT

private:
    // Set by init and reset to null by cleanup, so it points to the open card only while a test
    // runs.
    TfrmIstruttori* w = nullptr;

    // Looked up by object name and may be null, which is why windowControlsAndBlankCard checks
    // each name with QVERIFY2 before using it.
    QWidget* field(const QString& name) { return find<QWidget>(name); }
    QString text(const QString& name)
    {
        // The two province fields are editable combos; currentText gives the text in their line
        // edit even when no list item is chosen, as after typing or loading a code.
        if (auto* c = qobject_cast<QComboBox*>(field(name)))
            return c->currentText();
        return edit(name)->text();
    }
    // The field that has the focus; an editable combo for its line edit.
    QWidget* focused()
    {
        QWidget* now = QApplication::focusWidget();
        // An editable combo hands its focus to its inner line edit, whose parent is the combo;
        // without this step a comparison with field(name) for a province field would always fail.
        if (now && qobject_cast<QComboBox*>(now->parentWidget()))
            now = now->parentWidget();
        return now;
    }
    // The blank state: every field empty except the two dates at 15/06/2024, Preavviso at 0 and
    // both amounts at 0,00, the six labels empty, no province item chosen, no position number and
    // the focus on the surname.
    void expectBlankCard()
    {
        for (const QString& name : kFields) {
            QString expected;
            if (name == u"txtDecorrenza"_s || name == u"txtScadenza"_s)
                expected = u"15/06/2024"_s;
            else if (name == u"txtPreavviso"_s)
                expected = u"0"_s;
            else if (name == u"txtTotale"_s || name == u"txtRata"_s)
                expected = u"0,00"_s;
            QCOMPARE(text(name), expected);
        }
        for (const QString& name : kHiddenLabels)
            QCOMPARE(find<QLabel>(name)->text(), QString());
        for (const QString& name : {u"txtProvNasc"_s, u"txtProvRes"_s})
            QCOMPARE(combo(name)->currentIndex(), -1);
        QCOMPARE(posizione(), QString());
        // QTRY_COMPARE polls while events run, since the focus can arrive after the card has been
        // shown.
        QTRY_COMPARE(focused(), field(u"txtCognome"_s));
    }

private slots:
    void init()
    {
        // Every test uses this archive; path names the file the tests read and write, and it does
        // not exist until the card saves or browses.
        w = openCard(frmIstruttori, u"Tarvolenzi.pro"_s);
        // The card must be the active window, otherwise the key clicks of the tests would not
        // reach its fields.
        QVERIFY(ShowActive(w));
    }

    void cleanup()
    {
        closeCard(frmIstruttori);
        w = nullptr;
    }

    void windowControlsAndBlankCard()
    {
        QCOMPARE(w->objectName(), u"frmIstruttori"_s);
        QCOMPARE(w->windowTitle(), u" Quirendola - Anagrafica lavoratori"_s);
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(find<QWidget>(u"pnlScheda"_s)->size(), QSize(995, 692));
        for (const QString& name : kFields) {
            QVERIFY2(field(name), qPrintable(name));
            // name.mid(3) drops the txt prefix, so txtCognome pairs with effCognome; each field
            // has such a highlight widget.
            QVERIFY2(find<QWidget>(u"eff"_s + name.mid(3)), qPrintable(name));
            // Only the highlight of the surname, which holds the focus on a blank card, may be
            // showing.
            QVERIFY2(!find<QWidget>(u"eff"_s + name.mid(3))->isVisible() || name == u"txtCognome"_s,
                     qPrintable(name));
        }
        for (const QString& name : kHiddenLabels)
            QVERIFY2(!find<QLabel>(name)->isVisible(), qPrintable(name));
        // None of the 19 pictures takes the focus, so clicking one leaves the focus in the field;
        // moneyRuleOnlyWhenTheFieldIsLeft and browsingTheArchive rely on this.
        QCOMPARE(w->findChildren<PictureButton*>().size(), 19);
        for (PictureButton* p : w->findChildren<PictureButton*>())
            QCOMPARE(p->focusPolicy(), Qt::NoFocus);
        QCOMPARE(find<QLabel>(u"panInfo"_s)->text(), u"Pronto per salvare una nuova scheda..."_s);

        // Both province lists: 112 codes, none chosen, empty text.
        for (const QString& name : {u"txtProvNasc"_s, u"txtProvRes"_s}) {
            QComboBox* list = combo(name);
            // Item 0 is AG and item 111 the last, VV; a blank card still chooses none of them.
            QCOMPARE(list->count(), 112);
            QCOMPARE(list->itemText(0), u"AG"_s);
            QCOMPARE(list->itemText(111), u"VV"_s);
        }
        expectBlankCard();
        // Opening a blank card does not create the archive.
        QVERIFY(!QFile::exists(path));
    }

    void fullCardTypedWithTheKeyboardAndSaved()
    {
        // Each value typed, then Return to the next field. Fields holding a
        // design text are emptied with Backspace first.
        const QList<std::pair<QString, QString>> typing = {
            {u"txtCognome"_s, u"Rossi"_s},
            {u"txtNome"_s, u"Mario"_s},
            {u"txtCodFisc"_s, u"rssmra80a01h501u"_s},
            {u"txtSesso"_s, u"mm"_s},
            {u"txtDataNasc"_s, u"1/1/1980"_s},
            {u"txtComuneNasc"_s, u"Città"_s},
            {u"txtProvNasc"_s, u"rmx"_s},
            {u"txtIva"_s, u"0123a4567.8901"_s},
            {u"txtIndirizzo"_s, u"Via Roma 1"_s},
            {u"txtCap"_s, u"00100"_s},
            {u"txtComuneRes"_s, u"Roma"_s},
            {u"txtProvRes"_s, u"ee"_s},
            {u"txtStato"_s, u"Celibe"_s},
            {u"txtFamiliari"_s, u"Lun-Ven 9-13"_s},
            {u"txtRecapito"_s, u"333 1"_s},
            {u"txtTelCasa"_s, u"06 2"_s},
            {u"txtTelCel"_s, u"333 3"_s},
            {u"txtTelUff"_s, u"06 4"_s},
            {u"txtFax"_s, u"06 5"_s},
            {u"txtEmail"_s, u" mario@example.com "_s},
            {u"txtQualifiche"_s, u"Elettricista"_s},
            {u"txtProfessione"_s, u"Perito"_s},
            {u"txtIban"_s, u"it60x0542811101000000123456"_s},
            {u"txtIntestatario"_s, u"Mario Rossi"_s},
            {u"txtBanca"_s, u"Banca Uno"_s},
            {u"txtCarta"_s, u"4111-1111 1111 1111"_s},
            {u"txtScadeCarta"_s, u"12/2027"_s},
            {u"txtProdotti"_s, u"Casco"_s},
            {u"txtPagamento"_s, u"Bonifico"_s},
            {u"txtNote"_s, u"€ nessuna"_s},
            {u"txtTipoDoc"_s, u"Carta d'identità"_s},
            {u"txtNumDoc"_s, u"AB123"_s},
            {u"txtEnteRil"_s, u"Comune"_s},
            {u"txtDataRil"_s, u"02/03/2020"_s},
            {u"txtDataSca"_s, u"02/03/2030"_s},
            {u"txtCodice"_s, u"Tecnico"_s},
            {u"txtCategoria"_s, u"B"_s},
            {u"txtZona"_s, u"3"_s},
            {u"txtAcquisto"_s, u"Tempo determinato"_s},
            {u"txtDecorrenza"_s, u"1/7/2024"_s},
            {u"txtScadenza"_s, u"30/06/2025"_s},
            {u"txtPreavviso"_s, u"3x0"_s},
            {u"txtTotale"_s, u"12.000,5"_s},
            {u"txtFrazionamento"_s, u"Mensile"_s},
            {u"txtRata"_s, u"1000,041666"_s},
        };
        // Starting from the surname, each Return must land on the next name in the typing list,
        // which follows kFields.
        QTRY_COMPARE(focused(), field(u"txtCognome"_s));
        for (const auto& [name, typed] : typing) {
            QCOMPARE(focused(), field(name));
            // The keys go to the real focus widget, the inner line edit for a province combo,
            // which is the one that handles them.
            QWidget* target = QApplication::focusWidget();
            // Ten Backspaces clear the longest design text, the ten characters of 15/06/2024.
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(target, Qt::Key_Backspace);
            typeText(target, typed);
            QTest::keyClick(target, Qt::Key_Return);
        }
        // Return in the last field led back to the first, and the money rule ran.
        QTRY_COMPARE(focused(), field(u"txtCognome"_s));
        // The filters ran while typing: the tax code is upper-cased, Sesso keeps one letter of mm,
        // the birth province two letters of rmx, and the e-mail loses its blanks.
        QCOMPARE(text(u"txtCodFisc"_s), u"RSSMRA80A01H501U"_s);
        QCOMPARE(text(u"txtSesso"_s), u"M"_s);
        QCOMPARE(text(u"txtProvNasc"_s), u"RM"_s);
        QCOMPARE(text(u"txtEmail"_s), u"mario@example.com"_s);
        // The point of 12.000,5 was refused while typing and leaving the field added the second
        // decimal; Rata 1000,041666 comes out as 1000,0417, rounded at the fourth decimal.
        QCOMPARE(text(u"txtTotale"_s), u"12000,50"_s);
        QCOMPARE(text(u"txtRata"_s), u"1000,0417"_s);

        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information, u"La scheda corrente è stata inserita in archivio."_s);
        // The first save of a new card appends it and gives it position 1.
        QCOMPARE(posizione(), u"1"_s);

        using namespace WorkerOffset;
        // The typed values as stored: only the digits of the VAT number stay, 11 of them, the card
        // number keeps its 16 digits without separators, Preavviso 3x0 becomes 30, and à and € are
        // stored as the single bytes 0xe0 and 0x80.
        const QByteArray expected = WorkerRecordBytes({
            {Cognome, "Rossi"},
            {Nome, "Mario"},
            {CodFisc, "RSSMRA80A01H501U"},
            {Sesso, "M"},
            {DataNasc, "1/1/1980"},
            {ComuneNasc, "Citt\xe0"},
            {ProvNasc, "RM"},
            {PartitaIva, "01234567890"},
            {Indirizzo, "Via Roma 1"},
            {Cap, "00100"},
            {ComuneRes, "Roma"},
            {ProvRes, "EE"},
            {StatoCivile, "Celibe"},
            {Disponibilita, "Lun-Ven 9-13"},
            {Recapito, "333 1"},
            {TelCasa, "06 2"},
            {TelCel, "333 3"},
            {TelUff, "06 4"},
            {Fax, "06 5"},
            {Email, "mario@example.com"},
            {Qualifiche, "Elettricista"},
            {AltriTitoli, "Perito"},
            {Iban, "IT60X0542811101000000123456"},
            {Intestatario, "Mario Rossi"},
            {Banca, "Banca Uno"},
            {Carta, "4111111111111111"},
            {ScadeCarta, "12/2027"},
            {Equipaggiamento, "Casco"},
            {Pagamento, "Bonifico"},
            {Note, "\x80 nessuna"},
            {TipoDoc, "Carta d'identit\xe0"},
            {NumDoc, "AB123"},
            {EnteRil, "Comune"},
            {DataRil, "02/03/2020"},
            {DataSca, "02/03/2030"},
            {Mansione, "Tecnico"},
            {Categoria, "B"},
            {Livello, "3"},
            {TipoContratto, "Tempo determinato"},
            {Decorrenza, "1/7/2024"},
            {Scadenza, "30/06/2025"},
            {Preavviso, "30"},
            {Totale, "12000,50"},
            {Frazionamento, "Mensile"},
            {Rata, "1000,0417"},
        });
        QCOMPARE(ReadFileBytes(path), expected);

        // Saved again: the same record is overwritten, nothing appended.
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information,
                      u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
        QCOMPARE(posizione(), u"1"_s);
        // A second save of the same card takes the modify path, overwrites record 1 and leaves the
        // file the same size.
        QCOMPARE(ReadFileBytes(path), expected);
    }

    // Each step starts a new card with a valid minimum, the two names and equal dates, then spoils
    // one field; a field of blanks counts as empty, an impossible date gives a notice, and a
    // Decorrenza after Scadenza gives a notice without moving the focus.
    void saveChecksStopTheSave()
    {
        struct Step
        {
            QString field;
            QString value;
            MessageKind kind;
            // Names the field the check must move the focus to.
            QString focus; // empty: the focus stays on txtNote
        };
        const Step steps[] = {
            {u"txtCognome"_s, u" "_s, MessageKind::Warning, u"txtCognome"_s},
            {u"txtNome"_s, u""_s, MessageKind::Warning, u"txtNome"_s},
            {u"txtDecorrenza"_s, u""_s, MessageKind::Warning, u"txtDecorrenza"_s},
            {u"txtScadenza"_s, u"  "_s, MessageKind::Warning, u"txtScadenza"_s},
            {u"txtDecorrenza"_s, u"30/02/2024"_s, MessageKind::Notice, u"txtDecorrenza"_s},
            {u"txtScadenza"_s, u"00/01/2024"_s, MessageKind::Notice, u"txtScadenza"_s},
            {u"txtDecorrenza"_s, u"31/12/2024"_s, MessageKind::Notice, QString()},
            {u"txtPreavviso"_s, u""_s, MessageKind::Warning, u"txtPreavviso"_s},
        };
        for (const Step& s : steps) {
            // The new card clears the values the previous step left.
            w->cmdNuovoClick();
            edit(u"txtCognome"_s)->setText(u"Rossi"_s);
            edit(u"txtNome"_s)->setText(u"Anna"_s);
            edit(u"txtScadenza"_s)->setText(u"01/01/2024"_s);
            edit(u"txtDecorrenza"_s)->setText(u"01/01/2024"_s);
            edit(s.field)->setText(s.value);
            // The focus is parked on the notes so that a move to the faulty field can be seen.
            edit(u"txtNote"_s)->setFocus();
            QTRY_COMPARE(focused(), field(u"txtNote"_s));
            const qsizetype before = shown().size();
            click(u"cmdSalva"_s);
            // A refused save shows exactly one message.
            QCOMPARE(shown().size(), before + 1);
            QCOMPARE(int(shown().last().kind), int(s.kind));
            QTRY_COMPARE(focused(), field(s.focus.isEmpty() ? u"txtNote"_s : s.focus));
            // A refused save does not even create the archive file.
            QVERIFY2(!QFile::exists(path), qPrintable(s.field + s.value));
            // The card stays a new one with no position number.
            QCOMPARE(posizione(), QString());
        }
    }

    void anAmountTheArchiveWouldCutIsRefused()
    {
        edit(u"txtCognome"_s)->setText(u"Rossi"_s);
        edit(u"txtNome"_s)->setText(u"Anna"_s);
        // Totale has 15 characters in the archive; after the money rule the 14 typed digits become
        // 17 characters, which do not fit.
        QLineEdit* totale = edit(u"txtTotale"_s);
        totale->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(totale));
        totale->clear();
        QTest::keyClicks(totale, u"12345678901234"_s);
        QTest::keyClick(totale, Qt::Key_Return);
        // Fifteen characters typed, seventeen once the money rule has run.
        QTRY_COMPARE(totale->text(), u"12345678901234,00"_s);
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Warning, msgTotaleNonArchiviabile);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(totale));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(posizione(), QString());
        // One digit less fits.
        totale->setText(u"123456789012,00"_s);
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information, u"La scheda corrente è stata inserita in archivio."_s);
        // Saved as a length byte of 15 and its characters; the string is split so that the hex
        // escape does not swallow the digit 1 that follows it.
        QCOMPARE(ReadFileBytes(path).mid(WorkerOffset::Totale, 16), QByteArray("\x0f" "123456789012,00"));
    }

    // A stored amount another program wrote in a form this card would refuse
    // goes back byte for byte when the user leaves it alone: saving a new
    // note, even after passing through the amount, loses nothing. Typed over,
    // it is checked as any amount.
    void untouchedStoredAmountIsStoredAsItStands_data()
    {
        // Offset of the amount in the record, its capacity in characters, the raw bytes another
        // program left there, and the message that refuses the same text once it is typed on the
        // card.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("refused");
        QTest::newRow("grouped thousands") << int(WorkerOffset::Totale) << 15 << QByteArray("1.500,00")
                                           << msgTotaleNonArchiviabile;
        QTest::newRow("euro sign") << int(WorkerOffset::Totale) << 15 << QByteArray("\x80 1500")
                                   << msgTotaleNonArchiviabile;
        QTest::newRow("decimal point") << int(WorkerOffset::Totale) << 15 << QByteArray("1500.50")
                                       << msgTotaleNonArchiviabile;
        // Rata holds up to 50 characters, so text in words fits the record but is not a valid
        // amount.
        QTest::newRow("instalments in words") << int(WorkerOffset::Rata) << 50 << QByteArray("12 rate mensili")
                                              << msgRataNonArchiviabile;
    }

    void untouchedStoredAmountIsStoredAsItStands()
    {
        QFETCH(int, offset);
        QFETCH(int, capacity);
        QFETCH(QByteArray, stored);
        QFETCH(QString, refused);
        QByteArray record = WorkerWithSurname("Rossi");
        // The whole slot, the length byte and capacity bytes, is zeroed before the odd value is
        // placed in it.
        record.replace(offset, capacity + 1, QByteArray(capacity + 1, '\0'));
        // Bytes past the value, of no meaning, go back as they were too.
        Put(record, offset, stored, "\x01junk");
        // Verdi comes first so that the tested record is number 2, which checks both that the save
        // writes at the second record and that record 1 is left alone.
        QVERIFY(WriteFileBytes(path, WorkerWithSurname("Verdi") + record));
        // A copy of the whole slot, the bytes past the value included, to compare after each save.
        const QByteArray field = record.mid(offset, capacity + 1);
        QLineEdit* amount = edit(offset == WorkerOffset::Totale ? u"txtTotale"_s : u"txtRata"_s);
        QLineEdit* note = edit(u"txtNote"_s);
        const auto saveNote = [&](const QString& text) {
            note->setFocus();
            QTRY_COMPARE(focused(), static_cast<QWidget*>(note));
            note->selectAll();
            QTest::keyClicks(note, text);
            click(u"cmdSalva"_s);
        };
        // Record 2, which starts kWorkerRecordSize bytes into the file.
        const auto storedRecord = [&] { return ReadFileBytes(path).mid(kWorkerRecordSize); };

        click(u"cmdUltimo"_s);
        QCOMPARE(posizione(), u"2"_s);
        saveNote(u"Nota nuova"_s);
        expectMessage(MessageKind::Information, msgSchedaModificata);
        QCOMPARE(storedRecord().mid(offset, capacity + 1), field);
        // The ten characters of Nota nuova after a length byte of 10.
        QCOMPARE(storedRecord().mid(WorkerOffset::Note, 11), QByteArray("\x0aNota nuova"));
        QCOMPARE(ReadFileBytes(path).left(kWorkerRecordSize), WorkerWithSurname("Verdi"));

        // Passing through the amount leaves it as it stands.
        amount->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(amount));
        // Leaving a field normally runs the money rule; an untouched stored amount must come
        // through it unchanged.
        QTest::keyClick(amount, Qt::Key_Tab);
        QTRY_VERIFY(focused() != amount);
        // The stored 0x80 byte shows on the card as the euro sign.
        QCOMPARE(amount->text(), QString::fromLatin1(stored).replace(u'\x80', u'\u20AC'));
        saveNote(u"Altra nota"_s);
        expectMessage(MessageKind::Information, msgSchedaModificata);
        QCOMPARE(storedRecord().mid(offset, capacity + 1), field);
        // The split literal keeps the escape \x0a from taking the A of Altra as a hex digit.
        QCOMPARE(storedRecord().mid(WorkerOffset::Note, 11), QByteArray("\x0a" "Altra nota"));

        // Changed on the card, it is checked: refused, nothing written.
        amount->setText(amount->text() + u" "_s + amount->text());
        shown().clear();
        saveNote(u"Terza nota"_s);
        expectMessage(MessageKind::Warning, refused);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(amount));
        // The refused save wrote nothing: the note from the previous save is still stored.
        QCOMPARE(storedRecord().mid(WorkerOffset::Note, 11), QByteArray("\x0a" "Altra nota"));

        // A new card keeps nothing of the loaded amount.
        click(u"cmdNuovo"_s);
        edit(u"txtCognome"_s)->setText(u"Gialli"_s);
        edit(u"txtNome"_s)->setText(u"Ugo"_s);
        // The same text typed on a new card gets no pass from the loaded record.
        amount->setText(QString::fromLatin1(stored).replace(u'\x80', u'\u20AC'));
        shown().clear();
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Warning, refused);
        // The file still holds its two records, so nothing was appended.
        QCOMPARE(ReadFileBytes(path).size(), 2 * kWorkerRecordSize);
    }

    void moneyRuleOnlyWhenTheFieldIsLeft()
    {
        QLineEdit* rata = edit(u"txtRata"_s);
        edit(u"txtCognome"_s)->setText(u"Rossi"_s);
        edit(u"txtNome"_s)->setText(u"Anna"_s);
        rata->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(rata));
        rata->clear();
        // The comma passes, the point and letters do not.
        QTest::keyClicks(rata, u"7.a,5"_s);
        QCOMPARE(rata->text(), u"7,5"_s);
        // Saved with the picture while the field keeps the focus: stored as typed.
        click(u"cmdSalva"_s);
        // The picture took no focus, so the field was never left and the rule did not run before
        // the save.
        QCOMPARE(focused(), static_cast<QWidget*>(rata));
        QCOMPARE(rata->text(), u"7,5"_s);
        // Three characters after a length byte of 3.
        QCOMPARE(ReadFileBytes(path).mid(WorkerOffset::Rata, 4), QByteArray("\x03" "7,5"));
        // Leaving it normalises, an emptied field too.
        QTest::keyClick(rata, Qt::Key_Tab);
        QTRY_COMPARE(rata->text(), u"7,50"_s);
        QLineEdit* totale = edit(u"txtTotale"_s);
        totale->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(totale));
        totale->clear();
        rata->setFocus();
        // Leaving the emptied Totale, here by focusing Rata, fills it with 0,00.
        QTRY_COMPARE(totale->text(), u"0,00"_s);
        // Pasted letters give 0,00 too; typed ones never get there.
        rata->setText(u"abc"_s);
        totale->setFocus();
        QTRY_COMPARE(rata->text(), u"0,00"_s);
        // Only 15 characters can be typed.
        totale->setFocus();
        // Focusing away and back enters the field anew before the limit is tried.
        rata->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(rata));
        rata->clear();
        QTest::keyClicks(rata, u"12345678901234567"_s);
        // Of 17 digits only the first 15 are kept.
        QCOMPARE(rata->text(), u"123456789012345"_s);
    }

    void browsingTheArchive()
    {
        // No archive: created empty, the notice, the card unchanged.
        edit(u"txtCognome"_s)->setText(u"Bozza"_s);
        // Each of the four pictures, with no archive yet, shows one notice and leaves the draft
        // surname on the card.
        for (const QString& picture : {u"cmdPrimo"_s, u"cmdIndietro"_s, u"cmdAvanti"_s, u"cmdUltimo"_s}) {
            const qsizetype before = shown().size();
            click(picture);
            QCOMPARE(shown().size(), before + 1);
            expectMessage(MessageKind::Information, u"L'archivio non contiene nessuna scheda."_s);
            QCOMPARE(text(u"txtCognome"_s), u"Bozza"_s);
        }
        QVERIFY(QFile::exists(path));
        // The first browse created the archive, empty.
        QCOMPARE(ReadFileBytes(path), QByteArray());

        QVERIFY(WriteFileBytes(path, threeWorkers()));
        shown().clear();
        const struct
        {
            QString picture;
            QString number;
            QString surname;
        } steps[] = {
            {u"cmdAvanti"_s, u"1"_s, u"Rossi"_s},  {u"cmdAvanti"_s, u"2"_s, u"Bianchi"_s},
            {u"cmdAvanti"_s, u"3"_s, u"Verdi"_s},  {u"cmdAvanti"_s, u"3"_s, u"Verdi"_s},
            {u"cmdIndietro"_s, u"2"_s, u"Bianchi"_s}, {u"cmdIndietro"_s, u"1"_s, u"Rossi"_s},
            {u"cmdIndietro"_s, u"1"_s, u"Rossi"_s}, {u"cmdUltimo"_s, u"3"_s, u"Verdi"_s},
            {u"cmdPrimo"_s, u"1"_s, u"Rossi"_s},
        };
        w->cmdNuovoClick();
        for (const auto& s : steps) {
            click(s.picture);
            QCOMPARE(posizione(), s.number);
            QCOMPARE(text(u"txtCognome"_s), s.surname);
            QCOMPARE(text(u"txtDecorrenza"_s), u"01/02/2024"_s);
            QCOMPARE(text(u"txtRata"_s), u"100,00"_s);
            // Loading a record leaves the residence province empty.
            QCOMPARE(text(u"txtProvRes"_s), QString());
        }
        QVERIFY(shown().isEmpty());
        // Previous on a new card shows record 1, not the last.
        w->cmdNuovoClick();
        click(u"cmdIndietro"_s);
        // Previous on a new card shows record 1, not the last.
        QCOMPARE(posizione(), u"1"_s);
        // Browsing moved no focus.
        QCOMPARE(focused(), field(u"txtCognome"_s));

        // A number two past the last reads beyond the end: the archive error,
        // and the card stays as it was.
        w->lblPosizione->setText(u"5"_s);
        // From 5 previous tries record 4, past the end of three records.
        click(u"cmdIndietro"_s);
        expectMessage(MessageKind::Error, ArchiveErrorText);
        QCOMPARE(posizione(), u"5"_s);
        QCOMPARE(text(u"txtCognome"_s), u"Rossi"_s);

        // Another program empties the file: next says so and forgets the number.
        QVERIFY(WriteFileBytes(path, {}));
        // Next on an empty archive clears the position, so the card is treated as new again.
        click(u"cmdAvanti"_s);
        expectMessage(MessageKind::Information, u"L'archivio non contiene nessuna scheda."_s);
        QCOMPARE(posizione(), QString());
    }

    void overwritingAStoredCard()
    {
        QVERIFY(WriteFileBytes(path, threeWorkers()));
        click(u"cmdPrimo"_s);
        click(u"cmdAvanti"_s);
        QCOMPARE(posizione(), u"2"_s);
        QLineEdit* nome = edit(u"txtNome"_s);
        nome->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(nome));
        nome->selectAll();
        QTest::keyClicks(nome, u"Giulia"_s);
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information,
                      u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
        QCOMPARE(posizione(), u"2"_s);

        using namespace WorkerOffset;
        // Only the second record changes, the new name with the rest of the Bianchi record as
        // loaded; records 1 and 3 come back byte for byte.
        const QByteArray second = WorkerRecordBytes({{Cognome, "Bianchi"},
                                                     {Nome, "Giulia"},
                                                     {Decorrenza, "01/02/2024"},
                                                     {Scadenza, "31/12/2024"},
                                                     {Preavviso, "30"},
                                                     {Totale, "1200,00"},
                                                     {Rata, "100,00"}});
        QCOMPARE(ReadFileBytes(path),
                 WorkerWithSurname("Rossi") + second + WorkerWithSurname("Verdi"));

        // The archive shrank under another program: nothing written, the
        // archive error, the number kept.
        click(u"cmdUltimo"_s);
        // With the position on record 3, the file is cut down to one record before saving.
        QVERIFY(WriteFileBytes(path, WorkerWithSurname("Rossi")));
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Error, ArchiveErrorText);
        QCOMPARE(ReadFileBytes(path), WorkerWithSurname("Rossi"));
        // The failed overwrite keeps position 3, so the card is still the stored one.
        QCOMPARE(posizione(), u"3"_s);
    }

    void failedSaveOfANewCardKeepsItNew()
    {
        edit(u"txtCognome"_s)->setText(u"Rossi"_s);
        edit(u"txtNome"_s)->setText(u"Anna"_s);
        // The archive cannot be opened: a folder stands in its place.
        QVERIFY(QDir().mkdir(path));
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Error, ArchiveErrorText);
        // Without a position number the card is still new, so the next save appends instead of
        // overwriting.
        QCOMPARE(posizione(), QString());
        QVERIFY(QDir().rmdir(path));
        QVERIFY(WriteFileBytes(path, WorkerWithSurname("Verdi")));
        // Saved again, it is appended once.
        click(u"cmdSalva"_s);
        expectMessage(MessageKind::Information, u"La scheda corrente è stata inserita in archivio."_s);
        QCOMPARE(posizione(), u"2"_s);
        QCOMPARE(ReadFileBytes(path).size(), 2 * kWorkerRecordSize);
        // The appended record follows Verdi and starts with the five-letter surname.
        QCOMPARE(ReadFileBytes(path).mid(kWorkerRecordSize, 6), QByteArray("\x05Rossi"));
    }

    void loadedValuesShowWhole()
    {
        using namespace WorkerOffset;
        QVERIFY(WriteFileBytes(path, WorkerRecordBytes({
                                         {Cognome, "Rossi  "},
                                         {CodFisc, "RSSMRA80A01H501U"},
                                         {ProvRes, "RM"},
                                         {Totale, "123456789012,99"},
                                         {Rata, "123456789012,99"},
                                         {Note, QByteArray(250, 'n')},
                                         {File01, "/home/a/contratto.pdf "},
                                         {Desc03, "Documento"},
                                     })
                                         + WorkerRecordBytes({{Cognome, "Bianchi"}, {Rata, QByteArray(50, '9')}})));
        click(u"cmdPrimo"_s);
        // The two blanks after the surname are not shown; the same goes for the blank after the
        // file name.
        QCOMPARE(text(u"txtCognome"_s), u"Rossi"_s);
        QCOMPARE(text(u"txtCodFisc"_s), u"RSSMRA80A01H501U"_s);
        QCOMPARE(text(u"txtRata"_s), u"123456789012,99"_s);
        QCOMPARE(text(u"txtTotale"_s), u"123456789012,99"_s);
        // A stored note of 250 characters loads whole.
        QCOMPARE(text(u"txtNote"_s).size(), 250);
        QCOMPARE(find<QLabel>(u"lblFile01"_s)->text(), u"/home/a/contratto.pdf"_s);
        QCOMPARE(find<QLabel>(u"lblDesc03"_s)->text(), u"Documento"_s);
        // The province shows as text, with no item of the list chosen.
        QCOMPARE(text(u"txtProvRes"_s), u"RM"_s);
        // Loading sets the text only, so no list item is chosen.
        QCOMPARE(combo(u"txtProvRes"_s)->currentIndex(), -1);
        // A longer amount than can be typed, written by another program.
        click(u"cmdAvanti"_s);
        // The second record's 50 nines load whole, although only 15 characters can be typed.
        QCOMPARE(text(u"txtRata"_s), QString(50, u'9'));
        // Typing still stops at the limit.
        QLineEdit* rata = edit(u"txtRata"_s);
        rata->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(rata));
        rata->end(false); // entering selected the text for replacing
        QTest::keyClicks(rata, u"1"_s);
        // The field already holds more than the typing limit, so the typed 1 is refused.
        QCOMPARE(rata->text(), QString(50, u'9'));

        // A new card empties all of it again.
        click(u"cmdNuovo"_s);
        // Every field, label, province and position is blank again after a load.
        expectBlankCard();
    }

    void restoringFromMinimisedKeepsTheCard()
    {
        QTest::keyClicks(edit(u"txtCognome"_s), u"Rossi"_s);
        // The two letters typed into the province show as PE.
        QTest::keyClicks(combo(u"txtProvNasc"_s), u"pe"_s);
        // A position number is set by hand to see that it too survives minimising.
        w->lblPosizione->setText(u"2"_s);
        w->showMinimized();
        // The short waits let the window process the state change before the next one and before
        // the checks.
        QTest::qWait(20);
        w->showMaximized();
        QTest::qWait(20);
        QVERIFY(w->isVisible());
        QCOMPARE(text(u"txtCognome"_s), u"Rossi"_s);
        QCOMPARE(text(u"txtProvNasc"_s), u"PE"_s);
        QCOMPARE(posizione(), u"2"_s);
        // Closed and shown again by the program, the card starts blank.
        click(u"cmdEsci"_s);
        QVERIFY(!w->isVisible());
        // Exit hides the card and shows the start window.
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(ShowActive(w));
        // Shown again, the card starts blank, with no message and no archive file.
        expectBlankCard();
        QVERIFY(shown().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void keysReturnChainAndTabOrder()
    {
        // Tab walks the fields in the card's order and comes back round.
        QTRY_COMPARE(focused(), field(u"txtCognome"_s));
        // With 45 fields, i runs from 1 to 45 and i % 45 wraps to 0 on the 45th Tab, which must
        // land back on the surname.
        for (qsizetype i = 1; i <= kFields.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focused()->objectName(), kFields[i % kFields.size()]);
        }
        // Return in the last field leads to the first; the highlight follows.
        edit(u"txtRata"_s)->setFocus();
        // The highlight of a field shows while that field has the focus.
        QTRY_VERIFY(find<QWidget>(u"effRata"_s)->isVisible());
        QTest::keyClick(edit(u"txtRata"_s), Qt::Key_Return);
        QTRY_COMPARE(focused(), field(u"txtCognome"_s));
        QVERIFY(find<QWidget>(u"effCognome"_s)->isVisible());
        QVERIFY(!find<QWidget>(u"effRata"_s)->isVisible());
        edit(u"txtComuneNasc"_s)->setFocus();
        QTest::keyClick(edit(u"txtComuneNasc"_s), Qt::Key_Return);
        // Return from the birth town goes on to the province combo, and its highlight follows.
        QTRY_COMPARE(focused(), field(u"txtProvNasc"_s));
        QVERIFY(find<QWidget>(u"effProvNasc"_s)->isVisible());

        // The province takes two characters, upper-cased; a pick sets its code.
        QComboBox* res = combo(u"txtProvRes"_s);
        res->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(res));
        QTest::keyClicks(res, u"rmz"_s);
        // Only the first two letters of rmz are kept, upper-cased.
        QCOMPARE(res->currentText(), u"RM"_s);
        res->setCurrentIndex(res->findText(u"EE"_s));
        // setCurrentIndex alone does not emit activated, a signal Qt sends only for a user choice,
        // so the test emits it as a pick from the list would.
        emit res->activated(res->currentIndex());
        QCOMPARE(res->currentText(), u"EE"_s);

        // Digits only.
        for (const QString& name : {u"txtIva"_s, u"txtCarta"_s, u"txtPreavviso"_s}) {
            QLineEdit* e = edit(name);
            e->setFocus();
            QTRY_COMPARE(focused(), static_cast<QWidget*>(e));
            e->clear();
            QTest::keyClicks(e, u"1a.,- 2"_s);
            // In these three fields only the two digits of 1a.,- 2 pass.
            QCOMPARE(e->text(), u"12"_s);
        }
        // A tax code typed lower case with blanks; sixteen characters at most.
        QLineEdit* cf = edit(u"txtCodFisc"_s);
        cf->setFocus();
        QTRY_COMPARE(focused(), static_cast<QWidget*>(cf));
        QTest::keyClicks(cf, u" rssmra80a01h501uz"_s);
        // The leading blank and the seventeenth character, z, are dropped, and the rest is
        // upper-cased.
        QCOMPARE(cf->text(), u"RSSMRA80A01H501U"_s);
        // No message was shown by any of these keys.
        QVERIFY(shown().isEmpty());
    }

    void emailAndHints()
    {
        edit(u"txtEmail"_s)->setText(u"  anna$(x)@example.com "_s);
        click(u"btnEmail"_s);
        // The address is sent with its outer blanks trimmed and its other characters as typed, to
        // the fake opener, which records what it is given.
        QCOMPARE(fakes->opener.opened, QStringList{u"mailto:anna$(x)@example.com"_s});
        auto* bar = find<QLabel>(u"panInfo"_s);
        QTest::mouseMove(find<PictureButton>(u"cmdScaduti"_s));
        QTRY_COMPARE(bar->text(), u"Visualizza il riepilogo dei contratti in scadenza o scaduti."_s);
        QTest::mouseMove(edit(u"txtNome"_s));
        QTest::qWait(20);
        // Moving onto a field leaves the last hint in place; a fixed wait gives it time to change,
        // since a missing change cannot be polled for.
        QCOMPARE(bar->text(), u"Visualizza il riepilogo dei contratti in scadenza o scaduti."_s);
        QTest::mouseMove(find<PictureButton>(u"btnEmail"_s));
        QTRY_COMPARE(bar->text(), u"Invia una e-mail all'indirizzo indicato."_s);
        // Onto a blue bar of the card: empty.
        QWidget* blueBar = find<QWidget>(u"shpBarra1"_s);
        // The pointer goes to the middle of the bar, two pixels from its top, so that it lies on
        // the bar itself.
        QTest::mouseMove(blueBar, QPoint(blueBar->width() / 2, 2));
        QTRY_COMPARE(bar->text(), QString());
    }
};

// The class is declared in this source file, so its moc output is included here for Q_OBJECT to
// build.
QTEST_MAIN(tst_Istruttori)
#include "tst_Istruttori.moc"
