// What the user puts into the fields of the real windows is what they keep:
// a field entered by Return or by the program has its text replaced by what
// is typed, no edit goes past a field's limit, and a text the program puts in
// shows from its start.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "common/PictureButton.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "register/TfrmLavori.h"
#include "register/TfrmTrovaLavori.h"
#include "shell/TfrmCambiaPassword.h"
#include "workers/TfrmCarta.h"
#include "workers/TfrmCodFisc.h"
#include "workers/TfrmIban.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmPartitaIva.h"
#include "workers/TfrmTrovaIstruttori.h"
#include "support/RegisterBytes.h"
#include "support/UserEdits.h"
#include "support/WindowSetUp.h"
#include "support/WorkerBytes.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the application's top-level widgets are searched, by object name, so this finds windows
// that already exist whether or not they are shown. It returns null when none matches, and the
// callers turn that into a failed QVERIFY.
QWidget* windowNamed(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

// The field that has the focus; an editable combo for its line edit.
QWidget* focusedField()
{
    // For an editable combo, focusWidget is the combo's inner line edit. Returning the parent
    // combo lets a test compare with the field it found by name.
    QWidget* now = QApplication::focusWidget();
    if (now && qobject_cast<QComboBox*>(now->parentWidget()))
        now = now->parentWidget();
    return now;
}

// A key as the user types it: the press goes to the focused widget, the
// release to whatever has the focus after the press.
void type(Qt::Key key, const QString& text = {})
{
    QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), key, text, Qt::NoModifier);
    // The focus widget is read again for the release, so when the press of Return moves the focus,
    // the release reaches the new field, as a real key would.
    QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), key, text, Qt::NoModifier);
}

void typeText(const QString& text)
{
    // Digits get their own key codes, so a filter that looks at the key sees them; other
    // characters go as Key_unknown carrying the character as text. "2400,5" thus sends Key_2,
    // Key_4, Key_0, Key_0, then Key_unknown with "," and Key_5 with "5".
    for (const QChar c : text)
        type(c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown, QString(c));
}

// The windows whose fields the user fills, each with all its line edits.
const QStringList kDataWindows = {
    u"frmIstruttori"_s, u"frmLavori"_s,      u"frmTrovaIstruttori"_s, u"frmTrovaLavori"_s,
    u"frmMenuRiepilogoPagamenti"_s, u"frmCodFisc"_s, u"frmPartitaIva"_s, u"frmIban"_s,
    u"frmCarta"_s,      u"frmPassword"_s,    u"frmCambiaPassword"_s,
};

} // namespace

// Each test drives the program's own windows, found by object name, and checks the line edits
// behind their fields. Entering tests check the focus move and the typed text. Edit tests check
// every way text can be put in. Save and load tests go through the files of the folder the setup
// provides.
class tst_FieldEntry : public QObject
{
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, so every test function, and every data row, gets its
    // own setup, folder and register path.
    std::unique_ptr<WorkCardSetUp> m_set;

    // Returns null both when no window has the name and when ShowActive fails, so one QVERIFY in
    // the caller covers both.
    QWidget* show(const QString& windowName)
    {
        QWidget* window = windowNamed(windowName);
        if (window && !ShowActive(window))
            return nullptr;
        return window;
    }

private slots:
    void init() { m_set = std::make_unique<WorkCardSetUp>(); }
    void cleanup() { m_set.reset(); }

    // Return (or the program) moves into a field that holds a text; what is
    // typed replaces it, and leaving the field puts it through its own rules.
    void typedAfterEnteringReplaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from"); // where Return is pressed; empty: the window's first showing
        QTest::addColumn<QString>("field");
        // "before" is what the field holds when the focus arrives, "typed" the keys sent next, and
        // "after" the text once the final Return leaves the field.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");

        const QString card = u"frmIstruttori"_s;
        // The worker card rows show the leaving step at work: "1500" ends as "1500,00" and
        // "2400,5" as "2400,50", while "mi" and a lowercase tax code end in upper case.
        QTest::newRow("worker card: amount") << card << u"txtFrazionamento"_s << u"txtRata"_s << u"0,00"_s
                                             << u"1500"_s << u"1500,00"_s;
        QTest::newRow("worker card: total") << card << u"txtPreavviso"_s << u"txtTotale"_s << u"0,00"_s
                                            << u"2400,5"_s << u"2400,50"_s;
        QTest::newRow("worker card: date") << card << u"txtAcquisto"_s << u"txtDecorrenza"_s << u"15/06/2024"_s
                                           << u"01/02/2025"_s << u"01/02/2025"_s;
        QTest::newRow("worker card: notice days") << card << u"txtScadenza"_s << u"txtPreavviso"_s << u"0"_s
                                                  << u"15"_s << u"15"_s;
        QTest::newRow("worker card: tax code") << card << u"txtNome"_s << u"txtCodFisc"_s
                                               << u"RSSMRA80A01H501U"_s << u"bncgnn70m52m082n"_s
                                               << u"BNCGNN70M52M082N"_s;
        QTest::newRow("worker card: province") << card << u"txtComuneNasc"_s << u"txtProvNasc"_s << u"RM"_s
                                               << u"mi"_s << u"MI"_s;
        QTest::newRow("work card: name") << u"frmLavori"_s << u"txtCognome"_s << u"txtNome"_s << u"Mario"_s
                                         << u"Anna"_s << u"Anna"_s;
        QTest::newRow("work card: project scope") << u"frmLavori"_s << u"txtCodiceProg"_s << u"txtAmbitoProg"_s
                                                  << u"Interno"_s << u"Esterno"_s << u"Esterno"_s;
        QTest::newRow("worker search") << u"frmTrovaIstruttori"_s << u"txtCognome"_s << u"txtNome"_s
                                       << u"Mario"_s << u"Anna"_s << u"Anna"_s;
        QTest::newRow("work search") << u"frmTrovaLavori"_s << u"txtData"_s << u"txtLuogo"_s << u"Roma"_s
                                     << u"Bari"_s << u"Bari"_s;
        // In this window txtTipologia takes a tax code, so the same lowercase-to-uppercase result
        // is expected as on the worker card.
        QTest::newRow("pay selection") << u"frmMenuRiepilogoPagamenti"_s << u"txtAnno"_s << u"txtTipologia"_s
                                       << u"RSSMRA80A01H501U"_s << u"bncgnn70m52m082n"_s
                                       << u"BNCGNN70M52M082N"_s;
        QTest::newRow("change password") << u"frmCambiaPassword"_s << u"txtPasswordOld"_s
                                         << u"txtPasswordNew"_s << u"vecchia"_s << u"nuova"_s << u"nuova"_s;
        QTest::newRow("change password: round") << u"frmCambiaPassword"_s << u"txtConferma"_s
                                                << u"txtPasswordOld"_s << u"vecchia"_s << u"attuale"_s
                                                << u"attuale"_s;
        // An empty "from" sends the test down its other branch: the check window receives "before"
        // through setCheckedText and puts the focus in the field on showing, with no Return
        // pressed. The shown "RSSMRA80A01H501X" is then replaced by the typed lowercase code,
        // which ends in upper case.
        QTest::newRow("tax code check: first field") << u"frmCodFisc"_s << QString() << u"txtCodFisc"_s
                                                     << u"RSSMRA80A01H501X"_s << u"rssmra80a01h501u"_s
                                                     << u"RSSMRA80A01H501U"_s;
        QTest::newRow("IBAN check: first field") << u"frmIban"_s << QString() << u"txtIban"_s
                                                 << u"IT60X0542811101000000123456"_s << u"it02"_s << u"IT02"_s;
        // Controlla finds the code too short and puts the focus back into it.
        QTest::newRow("VAT check: after the check") << u"frmPartitaIva"_s << u"btnControlla"_s
                                                    << u"txtPartitaIva"_s << u"123"_s << u"01234567890"_s
                                                    << u"01234567890"_s;
        // As in the VAT row, Controlla meets a code too short ("RSSMRA") and the focus is expected
        // back in txtCodFisc with that text still in it.
        QTest::newRow("tax code check: after the check") << u"frmCodFisc"_s << u"btnControlla"_s
                                                         << u"txtCodFisc"_s << u"RSSMRA"_s
                                                         << u"rssmra80a01h501u"_s << u"RSSMRA80A01H501U"_s;
    }

    void typedAfterEnteringReplaces()
    {
        QFETCH(QString, window);
        QFETCH(QString, from);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);

        // windowNamed is used rather than show(), because the rows with an empty "from" must set
        // the text before the window first shows.
        QWidget* w = windowNamed(window);
        QVERIFY(w);
        auto* target = w->findChild<QWidget*>(field);
        QVERIFY(target);
        // EditOfField gives the line edit behind the field, which is the combo's own edit when the
        // field is an editable combo; every text here is read and set on it.
        QLineEdit* edit = EditOfField(target);
        if (from.isEmpty()) {
            // A check window is handed the card's text before it shows.
            static_cast<CheckWindow*>(w)->setCheckedText(before);
            QVERIFY(ShowActive(w));
        } else {
            QVERIFY(ShowActive(w));
            // The text is set after showing and before Return, so the compare after the focus move
            // sees this text as it was entered.
            edit->setText(before);
            auto* start = w->findChild<QWidget*>(from);
            QVERIFY(start);
            start->setFocus();
            // Return is sent only once the start widget really has the focus, because type() sends
            // keys to whatever the application reports as focused.
            QTRY_VERIFY(start->hasFocus());
            type(Qt::Key_Return, u"\r"_s);
        }
        // QTRY_COMPARE waits, since the focus may move only later in the event loop. The compare
        // after it checks that entering left the text untouched, so what is typed next has to
        // replace it.
        QTRY_COMPARE(focusedField(), target);
        QCOMPARE(edit->text(), before);

        typeText(typed);
        // This Return leaves the field, so the final compare sees the text after the field's own
        // rules on leaving.
        type(Qt::Key_Return, u"\r"_s);

        QCOMPARE(edit->text(), after);
    }

    // No user edit goes past a field's limit; the case rules apply to what
    // is pasted, dropped or committed as to what is typed.
    void limitsHoldForEveryEdit_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        // The EditWay is carried as an int in the data column and cast back in the test function.
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("after");

        // One case per field. digitsOnly marks fields whose filter swallows Ctrl+V, and the
        // KeyPaste row is left out for them.
        struct Case
        {
            const char* name;
            QString window, field, before, put, after;
            bool digitsOnly;
        };
        const QString card = u"frmIstruttori"_s;
        // The expected texts show each limit at work. The surname keeps 50 of 60 letters; the
        // amount and the hourly pay keep 15 of 20 digits. "P-" followed by 40 sevens ends at 30
        // characters, and the card number keeps 30 of 35. A field already full, like the IBAN or
        // the checked tax code, keeps its text when more is put at its end.
        const Case cases[] = {
            {"worker card: tax code", card, u"txtCodFisc"_s, QString(), u"Codice: RSSMRA80A01H501U"_s,
             u"CODICE: RSSMRA80"_s, false},
            {"worker card: sex", card, u"txtSesso"_s, QString(), u"mf"_s, u"M"_s, false},
            {"worker card: surname", card, u"txtCognome"_s, QString(), QString(60, u'a'), QString(50, u'a'),
             false},
            {"worker card: amount", card, u"txtRata"_s, QString(), u"12345678901234567890"_s,
             u"123456789012345"_s, true},
            {"worker card: province", card, u"txtProvRes"_s, QString(), u"rmx"_s, u"RM"_s, false},
            {"worker card: full IBAN", card, u"txtIban"_s, u"IT60X0542811101000000123456"_s, u"7"_s,
             u"IT60X0542811101000000123456"_s, false},
            {"work card: tax code", u"frmLavori"_s, u"txtCodFisc"_s, QString(), u" rssmra80a01h501u zz"_s,
             u"RSSMRA80A01H501U"_s, false},
            {"work card: hourly pay", u"frmLavori"_s, u"txtCompensoOra"_s, QString(), u"12345678901234567890"_s,
             u"123456789012345"_s, true},
            {"work card: project code", u"frmLavori"_s, u"txtCodiceProg"_s, u"P-"_s, QString(40, u'7'),
             u"P-"_s + QString(28, u'7'), false},
            {"card check", u"frmCarta"_s, u"txtNumero"_s, QString(), QString(35, u'4'), QString(30, u'4'), true},
            {"tax code check", u"frmCodFisc"_s, u"txtCodFisc"_s, u"RSSMRA80A01H501U"_s, u"x"_s,
             u"RSSMRA80A01H501U"_s, false},
            {"pay selection: tax code", u"frmMenuRiepilogoPagamenti"_s, u"txtTipologia"_s, QString(),
             u"RSSMRA80A01H501UX"_s, u"RSSMRA80A01H501U"_s, false},
        };
        // Twelve cases, three of them digits-only, give 9 KeyPaste rows and 12 rows for each of
        // the other three ways: 45 rows, each named after its case and its way.
        for (EditWay way : {EditWay::KeyPaste, EditWay::MenuPaste, EditWay::Drop, EditWay::InputMethod}) {
            for (const Case& c : cases) {
                // Ctrl+V is one of the keys a digits filter swallows.
                if (c.digitsOnly && way == EditWay::KeyPaste)
                    continue;
                QTest::addRow("%s, %s", c.name, EditWayName(way))
                    << c.window << c.field << int(way) << c.before << c.put << c.after;
            }
        }
    }

    void limitsHoldForEveryEdit()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(int, way);
        QFETCH(QString, before);
        QFETCH(QString, put);
        QFETCH(QString, after);

        QWidget* w = show(window);
        QVERIFY(w);
        auto* target = w->findChild<QWidget*>(field);
        QVERIFY(target);
        QLineEdit* edit = EditOfField(target);
        target->setFocus();
        QTRY_COMPARE(focusedField(), target);
        // The text is set once the field has the focus, and end(false) puts the cursor at its end
        // without selecting. The put text therefore goes after "before" rather than over a
        // selection, which is how "P-" stays at the front of the project code.
        edit->setText(before);
        edit->end(false);

        // The row fails here if PutText returns false, before the text is compared.
        QVERIFY(PutText(edit, EditWay(way), put));
        QCOMPARE(edit->text(), after);
    }

    // What a pasted card shows is what its record holds.
    void pastedWorkerCardIsStoredAsShown()
    {
        QWidget* w = show(u"frmIstruttori"_s);
        QVERIFY(w);
        // Each pasted text is one the field cuts or changes: 60 R's into the surname, a tax code
        // with a prefix, and "fm" into the one-letter sex field.
        const std::pair<QString, QString> pasted[] = {
            {u"txtCognome"_s, QString(60, u'R')},
            {u"txtNome"_s, u"Anna"_s},
            {u"txtCodFisc"_s, u"Codice: RSSMRA80A01H501U"_s},
            {u"txtSesso"_s, u"fm"_s},
        };
        for (const auto& [name, text] : pasted) {
            auto* edit = w->findChild<QLineEdit*>(name);
            QVERIFY(edit);
            edit->setFocus();
            // The paste comes only after the field really has the focus.
            QTRY_VERIFY(edit->hasFocus());
            QVERIFY(PutText(edit, EditWay::MenuPaste, text));
        }

        // The save handler is called directly, and the whole record in Tarvolenzi.pro must then
        // have exactly kWorkerRecordSize bytes.
        static_cast<TfrmIstruttori*>(w)->cmdSalvaClick();
        const QByteArray record = ReadFileBytes(m_set->folder.file(u"Tarvolenzi.pro"_s));
        QCOMPARE(record.size(), kWorkerRecordSize);
        using namespace WorkerOffset;
        const std::pair<QString, int> fields[] = {
            {u"txtCognome"_s, Cognome}, {u"txtNome"_s, Nome}, {u"txtCodFisc"_s, CodFisc}, {u"txtSesso"_s, Sesso}};
        for (const auto& [name, offset] : fields) {
            // Each field is stored as a length byte at its offset, followed by that many bytes.
            // The cast to unsigned char keeps a length above 127 from turning negative. A
            // 50-letter surname, for example, has 50 at Cognome and its letters from Cognome + 1.
            // The bytes, read as Latin-1, must equal what the edit shows.
            const QByteArray stored = record.mid(offset + 1, static_cast<unsigned char>(record.at(offset)));
            QCOMPARE(QString::fromLatin1(stored), w->findChild<QLineEdit*>(name)->text());
        }
        // These pin what was shown: the tax code with its prefix in upper case and cut to 16
        // characters, and "fm" reduced to its first letter, "F".
        QCOMPARE(w->findChild<QLineEdit*>(u"txtCodFisc"_s)->text(), u"CODICE: RSSMRA80"_s);
        QCOMPARE(w->findChild<QLineEdit*>(u"txtSesso"_s)->text(), u"F"_s);
    }

    // Every field of every data window shows a text the program puts in from
    // its first character, and a text loaded by browsing too.
    void programTextShowsFromItsStart()
    {
        const QString text = u"Contratto a tempo determinato con scadenza annuale"_s;
        // The windows are only looked up, not shown, and findChildren also reaches the line edits
        // inside editable combos.
        for (const QString& name : kDataWindows) {
            QWidget* w = windowNamed(name);
            QVERIFY2(w, qPrintable(name));
            for (QLineEdit* edit : w->findChildren<QLineEdit*>()) {
                if (edit->objectName() == u"txtTrova"_s)
                    continue; // the result list's find box, always emptied
                edit->setText(text);
                // QLineEdit::setText leaves the cursor at the end of the text, so position 0 means
                // the field brought it back to the start. A failure names window and field, as in
                // "frmIban.txtIban".
                QVERIFY2(edit->cursorPosition() == 0, qPrintable(name + u'.' + edit->objectName()));
            }
        }
    }

    void loadedCardsShowFromTheStart_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("worker card") << u"frmIstruttori"_s;
        QTest::newRow("work card") << u"frmLavori"_s;
    }

    void loadedCardsShowFromTheStart()
    {
        QFETCH(QString, window);
        using namespace WorkerOffset;
        // The worker file gets one record and the register one card, both with long texts in
        // several fields. The same data is written for both rows, so whichever window the row
        // names has long texts to load.
        QVERIFY(WriteFileBytes(m_set->folder.file(u"Tarvolenzi.pro"_s),
                               WorkerRecordBytes({{Cognome, "Rossi"},
                                                  {ComuneNasc, "Comune di Citta' di Castello"},
                                                  {TipoDoc, "Carta d'identita' elettronica"},
                                                  {TipoContratto, "Contratto a tempo determinato"},
                                                  {Frazionamento, "Mensile con conguaglio a fine anno"}})));
        WorkCard workCard = SampleCard();
        workCard.attivita = "Montaggio e collaudo dell'impianto di climatizzazione";
        workCard.nomeProg = "Ristrutturazione della sede centrale di via Garibaldi";
        QVERIFY(WriteWorkRegister(m_set->registerPath, {workCard}));

        QWidget* w = show(window);
        QVERIFY(w);
        auto* first = w->findChild<PictureButton*>(u"cmdPrimo"_s);
        QVERIFY(first);
        // The first record is loaded by a mouse click, as the user does it; the surname "Rossi"
        // confirms the load before the cursors are checked.
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(w->findChild<QLineEdit*>(u"txtCognome"_s)->text(), u"Rossi"_s);
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            QVERIFY2(edit->cursorPosition() == 0, qPrintable(edit->objectName()));
    }
};

QTEST_MAIN(tst_FieldEntry)
#include "tst_FieldEntry.moc"
