/*
 * Exercises the four check windows, for tax code, VAT number, IBAN and card number, which share
 * the CheckWindow type. Each window is opened either by an opener function or by a card's check
 * button, and comes up modal over its owner with the handed text trimmed. Pressing Controlla shows
 * one message: after a verdict the window closes, after a length or empty warning it stays, with
 * the focus back in its edit. The run helper opens a window, records what it came up with, applies
 * an action and records whether it is still open. Each case gets a fresh window set with the work
 * card shown and active.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/PictureButton.h"
#include "register/TfrmLavori.h"
#include "shell/WindowSet.h"
#include "support/WindowSetUp.h"
#include "workers/CheckWindow.h"
#include "workers/TfrmCarta.h"
#include "workers/TfrmCodFisc.h"
#include "workers/TfrmIban.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmPartitaIva.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The order must match editName's array, which is indexed by these values.
enum Which { CodFisc, PartitaIva, Iban, Carta };

// How each card opens each window: the card's text, trimmed, into the edit.
void openCheck(Which which, QWidget* owner, const QString& text)
{
    switch (which) {
    case CodFisc:
        return OpenTaxCodeCheck(owner, text);
    case PartitaIva:
        return OpenVatCheck(owner, text);
    case Iban:
        return OpenIbanCheck(owner, text);
    case Carta:
        return OpenCardCheck(owner, text);
    }
}

QString editName(Which which)
{
    // Edit names in enum order; the card window's edit is named txtNumero, not after its window.
    const QString names[] = {u"txtCodFisc"_s, u"txtPartitaIva"_s, u"txtIban"_s, u"txtNumero"_s};
    return names[which];
}

// Returns null when the window has no edit of that name; run then skips the prefilled text and the
// focus check.
QLineEdit* editOf(QWidget* window, Which which) { return window->findChild<QLineEdit*>(editName(which)); }

QPushButton* button(QWidget* window, const QString& name) { return window->findChild<QPushButton*>(name); }

// What happened while a check window was up.
struct Seen
{
    // Set once the modal window appeared; stays false if opening never reached it.
    bool shown = false;
    QString windowName;
    QString prefilled;
    // Visibility right after the action, taken before the modal call returns.
    bool openAfterAction = false;
    // May be null when no widget has the focus; focusName is then left empty.
    QWidget* focusAfterAction = nullptr;
    QString focusName;
};

} // namespace

Q_DECLARE_METATYPE(Which)
Q_DECLARE_METATYPE(MessageKind)

class tst_CheckWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkCardSetUp> m_set;

    FakeMessages& messages() { return m_set->fakes.messages; }

    // Opens a check window as `open` does, notes what it came up with, runs
    // `action` on it and notes whether it is still open.
    Seen run(const std::function<void()>& open, Which which, const std::function<void(CheckWindow*)>& action)
    {
        Seen seen;
        // The lambda runs only if a CheckWindow came up as the modal window; seen.shown records
        // that it did.
        WhileModal<CheckWindow>(frmLavori, open, [&](CheckWindow* w) {
            seen.shown = true;
            seen.windowName = w->objectName();
            if (QLineEdit* edit = editOf(w, which)) {
                seen.prefilled = edit->text();
                // The showing puts the focus into the edit.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
            }
            action(w);
            // Read inside the lambda, so an action that closed the window shows up here as false.
            seen.openAfterAction = w->isVisible();
            seen.focusAfterAction = QApplication::focusWidget();
            if (seen.focusAfterAction)
                seen.focusName = seen.focusAfterAction->objectName();
        });
        return seen;
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        // The work card is shown and active, since the openers and its check button open the
        // windows over it.
        QVERIFY(ShowActive(frmLavori));
    }

    void cleanup() { m_set.reset(); }

    // Start-up creates the four windows after the pay menu, hidden, and never shows them.
    void startUpInstancesInTheirPlace()
    {
        QStringList names;
        for (QWidget* w : WindowSetInstances())
            names << w->objectName();
        // Instances are listed in creation order, so the four check windows must follow the pay
        // menu directly, in this order.
        const qsizetype menu = names.indexOf(u"frmMenuPagamenti"_s);
        QVERIFY(menu >= 0);
        QCOMPARE(names.mid(menu + 1, 4),
                 (QStringList{u"frmPartitaIva"_s, u"frmCodFisc"_s, u"frmCarta"_s, u"frmIban"_s}));
        const QWidget* instances[] = {frmPartitaIva, frmCodFisc, frmCarta, frmIban};
        for (const QWidget* w : instances) {
            QVERIFY(w);
            // None is visible after start-up.
            QVERIFY(!w->isVisible());
        }
    }

    void designTexts_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("instruction");
        QTest::newRow("tax code") << CodFisc << u" Controllo codice fiscale"_s << QSize(478, 254)
                                  << u"Immettere il codice fiscale e premere il pulsante di controllo."_s;
        QTest::newRow("VAT") << PartitaIva << u" Controllo partita IVA"_s << QSize(480, 254)
                             << u"Immettere il numero di partita IVA e premere il pulsante di controllo."_s;
        QTest::newRow("IBAN") << Iban << u" Controllo IBAN"_s << QSize(608, 270)
                              << u"Immettere l'IBAN e premere il pulsante di controllo."_s;
        QTest::newRow("card") << Carta << u" Controllo carta di credito"_s << QSize(519, 254)
                              << u"Immettere il numero di carta di credito e premere il pulsante di controllo."_s;
    }

    void designTexts()
    {
        QFETCH(Which, which);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, instruction);
        // Any text opens the window; these checks look only at its design.
        const Seen seen = run([&] { openCheck(which, frmLavori, u"A"_s); }, which, [&](CheckWindow* w) {
            QCOMPARE(w->windowTitle(), caption);
            QCOMPARE(w->size(), size);
            QVERIFY(w->isModal());
            QCOMPARE(w->findChild<QLabel*>(u"lblTitolo"_s)->text(), instruction);
            QVERIFY(w->findChild<QLabel*>(u"imgLogo"_s));
            QCOMPARE(button(w, u"btnControlla"_s)->text(), u"Controlla"_s);
            QCOMPARE(button(w, u"btnChiudi"_s)->text(), u"Chiudi"_s);
            // QFontInfo reports the font actually resolved, so a request for fixed pitch that
            // falls back to a proportional font fails here.
            QVERIFY(QFontInfo(editOf(w, which)->font()).fixedPitch());
            QVERIFY(editOf(w, which)->font().bold());
        });
        QVERIFY(seen.shown);
    }

    // The work card's check button: the trimmed code, an all-digit one to the
    // VAT check, and whole (16 digits stay 16, so they cannot pass as 11 zeros).
    void workCardCheckButton_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("prefilled");
        QTest::newRow("tax code") << u"  RSSMRA85T10A562S "_s << u"frmCodFisc"_s << u"txtCodFisc"_s
                                  << u"RSSMRA85T10A562S"_s;
        // Empty and blank-only texts both open the tax code window with an empty edit.
        QTest::newRow("empty") << QString() << u"frmCodFisc"_s << u"txtCodFisc"_s << QString();
        QTest::newRow("blanks only") << u"   "_s << u"frmCodFisc"_s << u"txtCodFisc"_s << QString();
        // One letter among the digits keeps the text with the tax code window.
        QTest::newRow("digits and a letter") << u"1234567001A"_s << u"frmCodFisc"_s << u"txtCodFisc"_s
                                             << u"1234567001A"_s;
        // Digits alone send the text to the VAT window, with the leading blank trimmed.
        QTest::newRow("all digits") << u" 12345670017"_s << u"frmPartitaIva"_s << u"txtPartitaIva"_s
                                    << u"12345670017"_s;
        QTest::newRow("16 digits") << u"0000000000000000"_s << u"frmPartitaIva"_s << u"txtPartitaIva"_s
                                   << u"0000000000000000"_s;
    }

    void workCardCheckButton()
    {
        QFETCH(QString, card);
        QFETCH(QString, window);
        QFETCH(QString, edit);
        QFETCH(QString, prefilled);
        frmLavori->txtCodFisc->setText(card);
        QString shownIn;
        QString shownText;
        // Clicking the card's button is what opens the window; the lambda only reads what it
        // shows.
        WhileModal<CheckWindow>(
            frmLavori, [] { QTest::mouseClick(frmLavori->btnCodFisc, Qt::LeftButton); },
            [&](CheckWindow* w) {
                shownIn = w->objectName();
                shownText = w->findChild<QLineEdit*>(edit)->text();
                QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmLavori));
            });
        QCOMPARE(shownIn, window);
        QCOMPARE(shownText, prefilled);
        // The card's own text is left as typed, blanks included.
        QCOMPARE(frmLavori->txtCodFisc->text(), card);
    }

    // The worker card's four check buttons: each opens its window over the
    // card with the field's text trimmed and whole, and the card keeps its text.
    void workerCardCheckButtons_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("prefilled");
        QTest::newRow("tax code") << u"btnCodFisc"_s << u"txtCodFisc"_s << u" VRDGPP80A01H501U "_s
                                  << u"frmCodFisc"_s << u"txtCodFisc"_s << u"VRDGPP80A01H501U"_s;
        QTest::newRow("tax code empty") << u"btnCodFisc"_s << u"txtCodFisc"_s << QString() << u"frmCodFisc"_s
                                        << u"txtCodFisc"_s << QString();
        // As on the work card, a code of digits alone goes to the VAT window.
        QTest::newRow("tax code all digits") << u"btnCodFisc"_s << u"txtCodFisc"_s << u"00488410010"_s
                                             << u"frmPartitaIva"_s << u"txtPartitaIva"_s << u"00488410010"_s;
        QTest::newRow("tax code 16 digits") << u"btnCodFisc"_s << u"txtCodFisc"_s << u"0000000000000000"_s
                                            << u"frmPartitaIva"_s << u"txtPartitaIva"_s << u"0000000000000000"_s;
        QTest::newRow("VAT") << u"btnIva"_s << u"txtIva"_s << u"00905811006 "_s << u"frmPartitaIva"_s
                             << u"txtPartitaIva"_s << u"00905811006"_s;
        QTest::newRow("VAT empty") << u"btnIva"_s << u"txtIva"_s << QString() << u"frmPartitaIva"_s
                                   << u"txtPartitaIva"_s << QString();
        QTest::newRow("IBAN") << u"btnIban"_s << u"txtIban"_s << u" IT60X0542811101000000123456"_s << u"frmIban"_s
                              << u"txtIban"_s << u"IT60X0542811101000000123456"_s;
        QTest::newRow("card") << u"btnCarta"_s << u"txtCarta"_s << u"4111111111111111"_s << u"frmCarta"_s
                              << u"txtNumero"_s << u"4111111111111111"_s;
        // 35 digits arrive whole although typing in this edit stops at 30: the limit applies to
        // keys, not to handed text.
        QTest::newRow("card, 35 digits") << u"btnCarta"_s << u"txtCarta"_s
                                         << u"41111111111111111111111111111111111"_s << u"frmCarta"_s
                                         << u"txtNumero"_s << u"41111111111111111111111111111111111"_s;
    }

    void workerCardCheckButtons()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, fieldName);
        QFETCH(QString, card);
        QFETCH(QString, window);
        QFETCH(QString, edit);
        QFETCH(QString, prefilled);
        // The work card is hidden so the worker card can become the active window.
        frmLavori->hide();
        QVERIFY(ShowActive(frmIstruttori));
        // The four buttons are picture buttons, found with their fields by object name.
        auto* field = frmIstruttori->findChild<QLineEdit*>(fieldName);
        auto* picture = frmIstruttori->findChild<PictureButton*>(buttonName);
        QVERIFY(field && picture);
        field->setText(card);
        QString shownIn;
        QString shownText;
        QWidget* owner = nullptr;
        WhileModal<CheckWindow>(
            frmIstruttori, [&] { QTest::mouseClick(picture, Qt::LeftButton); },
            [&](CheckWindow* w) {
                shownIn = w->objectName();
                shownText = w->findChild<QLineEdit*>(edit)->text();
                owner = w->parentWidget();
            });
        QCOMPARE(shownIn, window);
        QCOMPARE(shownText, prefilled);
        QCOMPARE(owner, static_cast<QWidget*>(frmIstruttori));
        QCOMPARE(field->text(), card);
    }

    // From the worker card's VAT button to the verdict: the office is named,
    // the window is gone and the card's number is as it was.
    void workerCardVatVerdict()
    {
        frmLavori->hide();
        QVERIFY(ShowActive(frmIstruttori));
        frmIstruttori->txtIva->setText(u"00905811006"_s);
        const Seen seen = run([] { QTest::mouseClick(frmIstruttori->btnIva, Qt::LeftButton); }, PartitaIva,
                              [](CheckWindow* w) {
                                  // The first Return moves the focus to Controlla and the second
                                  // presses it, as returnChain shows.
                                  QTest::keyClick(w->findChild<QLineEdit*>(u"txtPartitaIva"_s), Qt::Key_Return);
                                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                              });
        QVERIFY(seen.shown);
        QVERIFY(!seen.openAfterAction);
        // Exactly one information message, naming the issuing office, after which the window has
        // closed.
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().shown.first().kind, MessageKind::Information);
        // The verdict's two sentences are split by a blank line written as two CRLF pairs.
        QCOMPARE(messages().lastText(), u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                        u"E' stato rilasciato dall'Ufficio IVA del Comune di Roma 2."_s);
        QCOMPARE(frmIstruttori->txtIva->text(), u"00905811006"_s);
    }

    // A 16-digit code handed to the VAT check gets the length warning.
    void handedOverTextIsCheckedWhole()
    {
        // The 16 zeros go to the VAT window because they are all digits, and are checked whole, so
        // the length rule fires instead of a verdict.
        frmLavori->txtCodFisc->setText(u"0000000000000000"_s);
        const Seen seen = run([] { frmLavori->btnCodFiscClick(); }, PartitaIva, [](CheckWindow* w) {
            QTest::mouseClick(button(w, u"btnControlla"_s), Qt::LeftButton);
        });
        QVERIFY(seen.shown);
        QCOMPARE(seen.prefilled, u"0000000000000000"_s);
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().lastText(),
                 u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_s);
        // A length warning leaves the window open.
        QVERIFY(seen.openAfterAction);
    }

    // What the worker card's buttons will call: each window with the text trimmed and whole.
    void openersPrefillTrimmedText_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("prefilled");
        QTest::newRow("VAT") << PartitaIva << u" 00488410010 "_s << u"frmPartitaIva"_s << u"00488410010"_s;
        // Only the ends are trimmed: the inner blanks stay, and the text passes the 27-character
        // typing limit whole.
        QTest::newRow("IBAN, 31 characters") << Iban << u"\tIT60 X054 2811 1010 0000 0123 456 "_s
                                             << u"frmIban"_s << u"IT60 X054 2811 1010 0000 0123 456"_s;
        QTest::newRow("card, 35 digits") << Carta << u" 41111111111111111111111111111111111"_s << u"frmCarta"_s
                                         << u"41111111111111111111111111111111111"_s;
        // Lower case is kept: capitals come only from typing, on key release.
        QTest::newRow("tax code, lower case") << CodFisc << u"rssmra85t10a562s"_s << u"frmCodFisc"_s
                                              << u"rssmra85t10a562s"_s;
    }

    void openersPrefillTrimmedText()
    {
        QFETCH(Which, which);
        QFETCH(QString, card);
        QFETCH(QString, window);
        QFETCH(QString, prefilled);
        // No action: only what the window came up with is checked.
        const Seen seen = run([&] { openCheck(which, frmLavori, card); }, which, [](CheckWindow*) {});
        QCOMPARE(seen.windowName, window);
        QCOMPARE(seen.prefilled, prefilled);
    }

    // Return in the edit moves to "Controlla" and presses nothing; a second
    // Return presses it.
    void returnChain_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("tax code") << CodFisc << u"RSSMRA85T10A562S"_s;
        QTest::newRow("VAT") << PartitaIva << u"12345670017"_s;
        QTest::newRow("IBAN") << Iban << u"IT60X0542811101000000123456"_s;
        QTest::newRow("card") << Carta << u"4111111111111111"_s;
    }

    void returnChain()
    {
        QFETCH(Which, which);
        QFETCH(QString, text);
        bool onButton = false;
        // Starting at -1 shows whether the action ran far enough to take the count.
        int messagesAfterFirst = -1;
        const Seen seen = run([&] { openCheck(which, frmLavori, text); }, which, [&](CheckWindow* w) {
            QTest::keyClick(editOf(w, which), Qt::Key_Return);
            // The first Return only moves the focus to Controlla; no message comes yet.
            onButton = QApplication::focusWidget() == button(w, u"btnControlla"_s);
            messagesAfterFirst = int(messages().shown.size());
            QVERIFY(w->isVisible());
            // The second Return, on the button, presses it: one information verdict, and the
            // window closes.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QVERIFY(onButton);
        QCOMPARE(messagesAfterFirst, 0);
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().shown.first().kind, MessageKind::Information);
        QVERIFY(!seen.openAfterAction);
    }

    // Keypad Enter in the edit behaves as Return; Escape closes nothing,
    // neither from the edit nor from a button.
    void enterAndEscape()
    {
        for (Which which : {CodFisc, PartitaIva, Iban, Carta}) {
            const Seen seen = run([&] { openCheck(which, frmLavori, u"123"_s); }, which, [&](CheckWindow* w) {
                // Escape in the edit leaves the window open.
                QTest::keyClick(editOf(w, which), Qt::Key_Escape);
                QVERIFY(w->isVisible());
                // Keypad Enter carries the keypad modifier and must move the focus as Return does.
                QTest::keyClick(editOf(w, which), Qt::Key_Enter, Qt::KeypadModifier);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button(w, u"btnControlla"_s)));
                // Escape on either button closes nothing either; the window is still open after
                // the action.
                QTest::keyClick(button(w, u"btnControlla"_s), Qt::Key_Escape);
                button(w, u"btnChiudi"_s)->setFocus();
                QTest::keyClick(button(w, u"btnChiudi"_s), Qt::Key_Escape);
            });
            QVERIFY(seen.shown);
            QVERIFY2(seen.openAfterAction, qPrintable(seen.windowName));
            // Controlla is never pressed in this loop, so no message appears for any of the four
            // windows.
            QVERIFY(messages().shown.isEmpty());
        }
    }

    // After a verdict the window closes; after a length (or empty) warning it
    // stays, with the focus back in its edit.
    void closeOrStay_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stays");

        // The rows that stay are the length and empty warnings; verdicts, valid or wrong, close
        // the window.
        QTest::newRow("tax code valid") << CodFisc << u"RSSMRA85T10A56NH"_s << MessageKind::Information
                                        << u"Il codice fiscale digitato è VALIDO."_s << false;
        // A 16-character code holding a character that is neither letter nor digit gets the wrong
        // verdict, not the length warning.
        QTest::newRow("tax code wrong") << CodFisc << u"RSSMRA85T10A56:N"_s << MessageKind::Warning
                                        << u"Attenzione: il codice fiscale digitato è ERRATO."_s << false;
        QTest::newRow("tax code 15") << CodFisc << u"RSSMRA85T10A562"_s << MessageKind::Warning
                                     << u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_s
                                     << true;
        // Empty text gets the same length warning as 15 characters.
        QTest::newRow("tax code empty") << CodFisc << QString() << MessageKind::Warning
                                        << u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_s
                                        << true;

        QTest::newRow("VAT valid") << PartitaIva << u"98765430636"_s << MessageKind::Information
                                   << u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                      u"E' stato rilasciato dall'Ufficio IVA del Comune di Napoli 1."_s
                                   << false;
        // All zeros is reported valid, with no office named.
        QTest::newRow("VAT no office") << PartitaIva << u"00000000000"_s << MessageKind::Information
                                       << u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                          u"Non è possibile individuare l'Ufficio IVA che lo ha rilasciato."_s
                                       << false;
        QTest::newRow("VAT wrong") << PartitaIva << u"12345670018"_s << MessageKind::Warning
                                   << u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                                      u"Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."_s
                                   << false;
        QTest::newRow("VAT 10") << PartitaIva << u"1234567001"_s << MessageKind::Warning
                                << u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_s << true;

        QTest::newRow("IBAN valid") << Iban << u"IT54X0542811101IBAN00012345"_s << MessageKind::Information
                                    << u"L'IBAN digitato è VALIDO."_s << false;
        QTest::newRow("IBAN wrong") << Iban << u"IT60X0542811101000000123457"_s << MessageKind::Warning
                                    << u"Attenzione: l'IBAN digitato è ERRATO!"_s << false;
        QTest::newRow("IBAN 26") << Iban << u"IT60X054281110100000012345"_s << MessageKind::Warning
                                 << u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."_s << true;

        QTest::newRow("card valid") << Carta << u"378282246310005"_s << MessageKind::Information
                                    << u"Il numero di carta di credito 378282246310005 risulta valido.\r\n\r\n"
                                       u"La carta di credito è del tipo American Express."_s
                                    << false;
        QTest::newRow("card 39") << Carta << u"3900000000000005"_s << MessageKind::Warning
                                 << u"Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                                    u"Non è quindi possibile fornire informazioni relative al tipo di carta di credito."_s
                                 << false;
        // The card window's empty warning has its own text and keeps the window open.
        QTest::newRow("card empty") << Carta << QString() << MessageKind::Warning
                                    << u"Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."_s
                                    << true;
    }

    void closeOrStay()
    {
        QFETCH(Which, which);
        QFETCH(QString, text);
        QFETCH(MessageKind, kind);
        QFETCH(QString, message);
        QFETCH(bool, stays);
        const Seen seen = run([&] { openCheck(which, frmLavori, text); }, which, [&](CheckWindow* w) {
            // Pressed once with the mouse; exactly one message must follow.
            QTest::mouseClick(button(w, u"btnControlla"_s), Qt::LeftButton);
        });
        QVERIFY(seen.shown);
        QCOMPARE(messages().shown.size(), 1);
        QCOMPARE(messages().shown.first().kind, kind);
        QCOMPARE(messages().shown.first().text, message);
        QCOMPARE(seen.openAfterAction, stays);
        // When the window stays, the focus is back in its edit.
        if (stays)
            QCOMPARE(seen.focusName, editName(which));
    }

    void chiudiClosesWithoutAWord()
    {
        // Chiudi closes the window with a valid-length IBAN in it and shows no message.
        const Seen seen = run([] { openCheck(Iban, frmLavori, u"IT60X0542811101000000123456"_s); }, Iban,
                              [](CheckWindow* w) { QTest::mouseClick(button(w, u"btnChiudi"_s), Qt::LeftButton); });
        QVERIFY(seen.shown);
        QVERIFY(!seen.openAfterAction);
        QVERIFY(messages().shown.isEmpty());
    }

    // Typing: limits, digits-only filters, capitals on key release.
    void typing_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Lower case is raised to capitals, and the 18 typed characters are cut to 16.
        QTest::newRow("tax code capitals, limit 16")
            << CodFisc << u"rssmra85t10a562sxy"_s << u"RSSMRA85T10A562S"_s;
        // The trailing blank is dropped.
        QTest::newRow("tax code blank at the end") << CodFisc << u"ab "_s << u"AB"_s;
        // Worked: the digits typed are 1234567001799, thirteen of them, and the first eleven,
        // 12345670017, remain.
        QTest::newRow("VAT digits only, limit 11") << PartitaIva << u"12a3.4-5 67001799"_s << u"12345670017"_s;
        // 30 characters typed; the first 27 are kept, in capitals.
        QTest::newRow("IBAN capitals, limit 27")
            << Iban << u"it60x0542811101000000123456789"_s << u"IT60X0542811101000000123456"_s;
        // Blanks, a hyphen and a letter are dropped, and the 36 digits typed are cut to the first
        // 30.
        QTest::newRow("card digits only, limit 30")
            << Carta << u"4111 1111-1111x1111" u"12345678901234567890"_s << u"411111111111111112345678901234"_s;
    }

    void typing()
    {
        QFETCH(Which, which);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QString result;
        // Opened empty, so the edit holds only what is typed.
        run([&] { openCheck(which, frmLavori, QString()); }, which, [&](CheckWindow* w) {
            QTest::keyClicks(editOf(w, which), typed);
            result = editOf(w, which)->text();
        });
        QCOMPARE(result, shown);
        // Typing shows no message.
        QVERIFY(messages().shown.isEmpty());
    }
};

QTEST_MAIN(tst_CheckWindows)
#include "tst_CheckWindows.moc"
