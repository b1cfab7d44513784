/*
 * Drives the access window and the change-password window as a user would, against a copy of the
 * shipped password store in a temporary folder. init copies the store, keeps its bytes in
 * m_shipped, and creates the three long-lived windows through their globals. cleanup deletes them
 * and resets the globals, so every test function starts from the shipped store and fresh windows.
 * Messages and terminations go to FakeServices, whose records the tests read, and comparing the
 * store with m_shipped proves that a path wrote nothing. The stored form is a section header, then
 * a Valore line holding TCrypt::Encripta of the password, with CRLF line ends.
 */
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/Crypt.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmPassword.h"
#include "support/FakeServices.h"
#include "support/FileBytes.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"
#include "support/WindowTest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// These are the texts the fakes must record, word for word; the kind of message is checked
// separately where it matters.
const QString kWrong = u"Attenzione: password errata."_s;
const QString kReadError = u"Attenzione: si è verificato un errore durante la procedura di lettura della "
                           u"password. Si consiglia di reinstallare il software."_s;
const QString kOldWrong = u"Attenzione: vecchia password errata."_s;
const QString kNotConfirmed = u"Attenzione: la nuova password non è stata confermata correttamente. "
                              u"E' necessario reinserire entrambi i valori."_s;
const QString kChanged = u"Modifica della password completata con successo."_s;
const QString kChangeError = u"Attenzione: si è verificato un errore durante la procedura di modifica della "
                             u"password. Si consiglia di reinstallare il software."_s;
const QString kRefused = u"Attenzione: la nuova password non può superare i 255 caratteri e può contenere "
                         u"solo lettere, anche accentate, cifre e segni comuni (il simbolo € non è ammesso)."_s;

// A missing control ends the run at once with qFatal, so no caller ever gets null.
template <typename T>
T* control(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("control %s not found", qPrintable(name));
    return found;
}

// Types like a user; QTest::keyClicks takes ASCII only.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Letter keys use Qt::Key codes equal to the upper-case ASCII code, so 'a' is sent as
        // Key_A with text "a". A character such as 'è' goes out as Key_unknown with its text,
        // which a line edit still inserts.
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// Whether another program could take the store for a change of its own now.
bool StoreFreeForAnotherProgram(const QString& path)
{
    // A store that cannot be opened, a missing one included, counts as not free.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A zeroed lock with l_len 0 covers the whole file, from offset 0 to its end.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // Open file description locks conflict even with locks held through another descriptor of this
    // same process, unlike classic POSIX record locks, so the program's own lock is seen here.
    // F_OFD_SETLK does not wait; it fails at once.
    const bool free = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
    ::close(fd);
    return free;
}

} // namespace

class tst_Password : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionsAndControls();
    void rightPassword_data();
    void rightPassword();
    void wrongPassword();
    void blankInputNeverEnablesOk();
    void damagedStore_data();
    void damagedStore();
    void missingStoreRefusesAndStaysMissing();
    void esciTerminates();
    void changeWindowOpensAndCloses();
    void changeReturnChainNeverStores();
    void changeWithWrongOldPassword();
    void changeWithUnconfirmedPassword();
    void changeThenLogIn_data();
    void changeThenLogIn();
    void unstorablePasswordRefused_data();
    void unstorablePasswordRefused();
    void failedWriteKeepsOldStore();
    void noticeWaitsForTheStoreToBeFree_data();
    void noticeWaitsForTheStoreToBeFree();

private:
    // The store sits in the test folder under the shipped store's file name.
    QString storePath() const { return m_folder->file(u"unins000.dll"_s); }
    QByteArray storeBytes() const;
    void writeStore(const QByteArray& bytes) const;
    void showAccessWindow();
    void openChangeWindow();
    void typeChange(const QString& oldPassword, const QString& newPassword, const QString& confirmation);
    void logIn(const QString& typed);

    // Both are owned by the test, made in init and deleted in cleanup; m_shipped holds the store's
    // bytes as copied.
    FakeServices* m_fakes = nullptr;
    TestFolder* m_folder = nullptr;
    QByteArray m_shipped;
};

void tst_Password::init()
{
    m_fakes = new FakeServices;
    m_folder = new TestFolder;
    // The shipped store is copied from the source tree into the test folder, so tests may change
    // or delete it.
    QVERIFY(QFile::copy(QStringLiteral(QUIRENDOLA_SOURCE_DIR "/data/unins000.dll"), storePath()));
    m_shipped = storeBytes();
    // The windows are created after the fakes and the store copy exist; the tests reach them
    // through these globals.
    frmPassword = new TfrmPassword;
    frmAvvio = new TfrmAvvio;
    frmCambiaPassword = new TfrmCambiaPassword;
}

void tst_Password::cleanup()
{
    // Deleted in reverse order of creation, then nulled so no later test sees a dangling pointer.
    delete frmCambiaPassword;
    delete frmAvvio;
    delete frmPassword;
    frmCambiaPassword = nullptr;
    frmAvvio = nullptr;
    frmPassword = nullptr;
    // The folder goes before the fakes, the reverse of init.
    delete m_folder;
    delete m_fakes;
}

QByteArray tst_Password::storeBytes() const { return ReadFileBytes(storePath()); }

void tst_Password::writeStore(const QByteArray& bytes) const { QVERIFY(WriteFileBytes(storePath(), bytes)); }

void tst_Password::showAccessWindow()
{
    QVERIFY(ShowActive(frmPassword));
    // Focus may arrive after activation, so it is polled; the tests type only once the password
    // edit has it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(frmPassword->txtPassword));
}

void tst_Password::openChangeWindow()
{
    showAccessWindow();
    // The change button hides the access window and shows the change window in its place.
    QTest::mouseClick(control<QPushButton>(frmPassword, u"btnCambiaPassword"_s), Qt::LeftButton);
    QVERIFY(frmCambiaPassword->isVisible());
    QVERIFY(!frmPassword->isVisible());
    // The change window is activated explicitly and waited for before its focus is checked.
    QApplication::setActiveWindow(frmCambiaPassword);
    QVERIFY(QTest::qWaitForWindowActive(frmCambiaPassword));
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(frmCambiaPassword, u"txtPasswordOld"_s));
}

void tst_Password::typeChange(const QString& oldPassword, const QString& newPassword,
                              const QString& confirmation)
{
    // Return moves along the three edits, as a user would go.
    auto* old = control<QLineEdit>(frmCambiaPassword, u"txtPasswordOld"_s);
    old->setFocus();
    typeText(old, oldPassword);
    QTest::keyClick(old, Qt::Key_Return);
    typeText(control<QLineEdit>(frmCambiaPassword, u"txtPasswordNew"_s), newPassword);
    QTest::keyClick(control<QLineEdit>(frmCambiaPassword, u"txtPasswordNew"_s), Qt::Key_Return);
    // No Return follows the confirmation, so nothing is submitted; each test chooses how to
    // submit.
    typeText(control<QLineEdit>(frmCambiaPassword, u"txtConferma"_s), confirmation);
}

void tst_Password::logIn(const QString& typed)
{
    auto* edit = control<QLineEdit>(frmPassword, u"txtPassword"_s);
    typeText(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
}

void tst_Password::captionsAndControls()
{
    QCOMPARE(frmPassword->windowTitle(), u" Quirendola - Pianoforteblue"_s);
    QCOMPARE(frmCambiaPassword->windowTitle(), u" Modifica Password"_s);
    QCOMPARE(frmPassword->size(), QSize(434, 419));
    QCOMPARE(frmCambiaPassword->size(), QSize(434, 371));

    struct Text { QWidget* window; const char* name; QString text; };
    const Text texts[] = {
        {frmPassword, "lblRigo01", u"E' possibile proteggere l'accesso al programma"_s},
        {frmPassword, "lblRigo02", u"con una password di propria scelta."_s},
        {frmPassword, "lblRigo03", u"Per il primo accesso dopo ogni installazione del software,"_s},
        {frmPassword, "lblRigo04", u"usare la password \"pianoforteblue\" (senza le virgolette)."_s},
        {frmPassword, "lblRigo05", u"Immettere la password e premere OK."_s},
        {frmPassword, "cmdOK", u"OK"_s},
        {frmPassword, "cmdEsci", u"Esci"_s},
        {frmPassword, "btnCambiaPassword", u"Cambia Password"_s},
        {frmCambiaPassword, "lblRigo01", u"Per cambiare la password, compilare i campi"_s},
        {frmCambiaPassword, "lblRigo02", u"sottostanti e premere il pulsante OK."_s},
        {frmCambiaPassword, "lblRigo05", u"Vecchia PW:"_s},
        {frmCambiaPassword, "lblRigo06", u"Nuova PW:"_s},
        {frmCambiaPassword, "lblRigo07", u"Conferma nuova PW:"_s},
        {frmCambiaPassword, "cmdOK", u"OK"_s},
        {frmCambiaPassword, "cmdEsci", u"Chiudi"_s},
    };
    // Each listed control is either a label or a push button; the cast picks which text to read.
    for (const Text& t : texts) {
        QWidget* w = control<QWidget>(t.window, QString::fromLatin1(t.name));
        const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                       : qobject_cast<QPushButton*>(w)->text();
        QCOMPARE(text, t.text);
    }
    for (const char* name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QCOMPARE(control<QLineEdit>(frmCambiaPassword, QString::fromLatin1(name))->echoMode(), QLineEdit::Password);
    QCOMPARE(control<QLineEdit>(frmPassword, u"txtPassword"_s)->echoMode(), QLineEdit::Password);
    // lblMemory exists in both windows but is never shown; isVisibleTo checks it against its own
    // window, which need not be on screen.
    QVERIFY(!control<QLabel>(frmPassword, u"lblMemory"_s)->isVisibleTo(frmPassword));
    QVERIFY(!control<QLabel>(frmCambiaPassword, u"lblMemory"_s)->isVisibleTo(frmCambiaPassword));

    // Tab order and highlights of the change window.
    openChangeWindow();
    // The eff widgets are focus highlights: only the one beside the focused field is visible, and
    // each Tab moves it to the next field.
    auto* highlight = control<QWidget>(frmCambiaPassword, u"effPasswordOld"_s);
    QVERIFY(highlight->isVisible());
    const char* order[][2] = {{"txtPasswordNew", "effPasswordNew"}, {"txtConferma", "effConferma"}};
    for (const auto& [field, eff] : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(field));
        QVERIFY(!highlight->isVisible());
        highlight = control<QWidget>(frmCambiaPassword, QString::fromLatin1(eff));
        QVERIFY(highlight->isVisible());
    }
}

void tst_Password::rightPassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clickOk");
    QTest::newRow("as shown") << u"pianoforteblue"_s << false;
    // Blanks around the password are ignored, and letter case does not matter.
    QTest::newRow("mixed case, blanks around") << u"   PianoForteBLUE  "_s << false;
    // The same, but submitted with the OK button instead of Return.
    QTest::newRow("clicking OK") << u"PIANOFORTEBLUE "_s << true;
}

void tst_Password::rightPassword()
{
    QFETCH(QString, typed);
    QFETCH(bool, clickOk);
    showAccessWindow();
    QVERIFY(control<QWidget>(frmPassword, u"effPassword"_s)->isVisible());
    auto* edit = control<QLineEdit>(frmPassword, u"txtPassword"_s);
    typeText(edit, typed);
    if (clickOk)
        QTest::mouseClick(control<QPushButton>(frmPassword, u"cmdOK"_s), Qt::LeftButton);
    else
        QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(m_fakes->messages.shown.isEmpty());
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!frmPassword->isVisible());
    // Logging in never writes the store.
    QCOMPARE(storeBytes(), m_shipped);
}

void tst_Password::wrongPassword()
{
    showAccessWindow();
    auto* ok = control<QPushButton>(frmPassword, u"cmdOK"_s);
    auto* edit = control<QLineEdit>(frmPassword, u"txtPassword"_s);
    // Case matters only for a-z: an accented letter must match exactly.
    for (const QString& typed : {u"pianoforte"_s, u"pianofortebluè"_s, u"piano forteblue"_s}) {
        // The three tries are a prefix, the right letters with the last one accented, and a blank
        // inside, which trimming does not remove. The message list is cleared so each try counts
        // alone.
        m_fakes->messages.shown.clear();
        typeText(edit, typed);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(m_fakes->messages.shown.size(), 1);
        QCOMPARE(m_fakes->messages.shown.first().kind, MessageKind::Warning);
        QCOMPARE(m_fakes->messages.shown.first().text, kWrong);
        // After a wrong try the edit is emptied, OK is disabled, and focus returns to the edit,
        // ready for the next try.
        QCOMPARE(edit->text(), QString());
        QVERIFY(!ok->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QVERIFY(frmPassword->isVisible());
        QVERIFY(!frmAvvio->isVisible());
    }
    QCOMPARE(storeBytes(), m_shipped);
}

void tst_Password::blankInputNeverEnablesOk()
{
    showAccessWindow();
    auto* ok = control<QPushButton>(frmPassword, u"cmdOK"_s);
    auto* edit = control<QLineEdit>(frmPassword, u"txtPassword"_s);
    QVERIFY(!ok->isEnabled());
    typeText(edit, u"    "_s);
    QVERIFY(!ok->isEnabled());
    // Return on blank text does nothing: no message appears, and the window stays.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(m_fakes->messages.shown.isEmpty());
    QVERIFY(frmPassword->isVisible());

    // Texts set by the program count as well.
    edit->setText(u"x"_s);
    QVERIFY(ok->isEnabled());
    // Space, tab and the control character U+0001 together still count as blank.
    edit->setText(u" \t\u0001"_s);
    QVERIFY(!ok->isEnabled());

    auto* okNew = control<QPushButton>(frmCambiaPassword, u"cmdOK"_s);
    openChangeWindow();
    QVERIFY(!okNew->isEnabled());
    // typeChange leaves focus in the confirmation, which holds only blanks, so OK stays off.
    // Appending b there gives the non-blank "  b", which enables OK, and blanking the old password
    // disables it again.
    typeChange(u"a"_s, u"b"_s, u"  "_s);
    QVERIFY(!okNew->isEnabled());
    typeText(control<QLineEdit>(frmCambiaPassword, u"txtConferma"_s), u"b"_s);
    QVERIFY(okNew->isEnabled());
    control<QLineEdit>(frmCambiaPassword, u"txtPasswordOld"_s)->setText(u" "_s);
    QVERIFY(!okNew->isEnabled());
}

void tst_Password::damagedStore_data()
{
    QTest::addColumn<QByteArray>("store");
    // G is not a hexadecimal digit.
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\r\nValore=G1\r\n");
    // A blank breaks an otherwise valid run of digits.
    QTest::newRow("blank inside") << QByteArray("[Accesso]\r\nValore=B7 1F1\r\n");
    // 512 valid digits: would unscramble as if empty; 511 digits is one more
    // than the longest password gives.
    QTest::newRow("512 digits") << "[Accesso]\r\nValore=" + QByteArray(512, '0') + "\r\n";
    QTest::newRow("511 digits") << "[Accesso]\r\nValore=" + QByteArray(511, 'A') + "\r\n";
}

void tst_Password::damagedStore()
{
    QFETCH(QByteArray, store);
    writeStore(store);

    showAccessWindow();
    // A store that cannot be read gives a Notice, unlike the Warning for a wrong password, and the
    // program stays closed.
    logIn(u"pianoforteblue"_s);
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(m_fakes->messages.shown.first().kind, MessageKind::Notice);
    QCOMPARE(m_fakes->messages.shown.first().text, kReadError);
    QVERIFY(frmPassword->isVisible());
    QVERIFY(!frmAvvio->isVisible());

    m_fakes->messages.shown.clear();
    openChangeWindow();
    // The change window refuses as well, with its own error, and leaves the damaged bytes in
    // place.
    typeChange(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(m_fakes->messages.shown.first().kind, MessageKind::Notice);
    QCOMPARE(m_fakes->messages.shown.first().text, kChangeError);
    QVERIFY(frmCambiaPassword->isVisible());
    QCOMPARE(storeBytes(), store);
}

void tst_Password::missingStoreRefusesAndStaysMissing()
{
    // With no store at all, the shipped password reads as simply wrong, not as a read error.
    QVERIFY(QFile::remove(storePath()));
    showAccessWindow();
    logIn(u"pianoforteblue"_s);
    QCOMPARE(m_fakes->messages.lastText(), kWrong);

    openChangeWindow();
    typeChange(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(m_fakes->messages.lastText(), kOldWrong);
    // The refused change creates no store.
    QVERIFY(!QFile::exists(storePath()));
}

void tst_Password::esciTerminates()
{
    showAccessWindow();
    QTest::mouseClick(control<QPushButton>(frmPassword, u"cmdEsci"_s), Qt::LeftButton);
    // Esci asks the fake application to end once and hides the access window.
    QCOMPARE(m_fakes->application.terminations, 1);
    QVERIFY(!frmPassword->isVisible());

    // The window manager's close takes the same way out.
    showAccessWindow();
    QVERIFY(frmPassword->close());
    QCOMPARE(m_fakes->application.terminations, 2);
    QVERIFY(m_fakes->messages.shown.isEmpty());
}

void tst_Password::changeWindowOpensAndCloses()
{
    showAccessWindow();
    auto* edit = control<QLineEdit>(frmPassword, u"txtPassword"_s);
    typeText(edit, u"abc"_s);
    // Filled with a value to prove that leaving the change window clears it again.
    control<QLabel>(frmPassword, u"lblMemory"_s)->setText(u"PIANOFORTEBLUE"_s);
    openChangeWindow();
    typeChange(u"x"_s, u"y"_s, u"z"_s);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdEsci"_s), Qt::LeftButton);
    QVERIFY(!frmCambiaPassword->isVisible());
    QVERIFY(frmPassword->isVisible());
    // Back from the change window, the access window is empty, lblMemory is cleared, and OK is
    // off.
    QCOMPARE(edit->text(), QString());
    QCOMPARE(control<QLabel>(frmPassword, u"lblMemory"_s)->text(), QString());
    QVERIFY(!control<QPushButton>(frmPassword, u"cmdOK"_s)->isEnabled());
    QApplication::setActiveWindow(frmPassword);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));

    // Shown again, the change window starts empty; a close by the window
    // manager also leads back.
    openChangeWindow();
    for (const char* name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QCOMPARE(control<QLineEdit>(frmCambiaPassword, QString::fromLatin1(name))->text(), QString());
    QCOMPARE(control<QLabel>(frmCambiaPassword, u"lblMemory"_s)->text(), QString());
    QVERIFY(control<QWidget>(frmCambiaPassword, u"effPasswordOld"_s)->isVisible());
    QVERIFY(!control<QWidget>(frmCambiaPassword, u"effConferma"_s)->isVisible());
    QVERIFY(frmCambiaPassword->close());
    QVERIFY(frmPassword->isVisible());
    QCOMPARE(m_fakes->application.terminations, 0);
    QVERIFY(m_fakes->messages.shown.isEmpty());
}

void tst_Password::changeReturnChainNeverStores()
{
    openChangeWindow();
    typeChange(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s);
    QVERIFY(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s)->isEnabled());
    // Focus sits in the confirmation; Return there wraps to the old-password edit instead of
    // submitting, and Return again moves on to the new one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtPasswordOld"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtPasswordNew"_s);
    QVERIFY(m_fakes->messages.shown.isEmpty());
    QVERIFY(frmCambiaPassword->isVisible());
    // Even with OK enabled, Return never stores.
    QCOMPARE(storeBytes(), m_shipped);
}

void tst_Password::changeWithWrongOldPassword()
{
    openChangeWindow();
    typeChange(u"pianoforte"_s, u"nuova"_s, u"nuova"_s);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(m_fakes->messages.shown.first().kind, MessageKind::Notice);
    QCOMPARE(m_fakes->messages.shown.first().text, kOldWrong);
    // Only the old password is cleared and focused; the new one is kept.
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtPasswordOld"_s)->text(), QString());
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtPasswordNew"_s)->text(), u"nuova"_s);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtPasswordOld"_s);
    QVERIFY(!control<QPushButton>(frmCambiaPassword, u"cmdOK"_s)->isEnabled());
    QCOMPARE(storeBytes(), m_shipped);
}

void tst_Password::changeWithUnconfirmedPassword()
{
    openChangeWindow();
    // Both would be stored as "ABC", yet they are not the same text.
    typeChange(u"PianoForteBlue"_s, u"abc"_s, u"ABC"_s);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(m_fakes->messages.shown.first().kind, MessageKind::Notice);
    QCOMPARE(m_fakes->messages.shown.first().text, kNotConfirmed);
    // Here the old password is kept, both new fields are cleared, and focus goes to the new one.
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtPasswordOld"_s)->text(), u"PianoForteBlue"_s);
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtPasswordNew"_s)->text(), QString());
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtConferma"_s)->text(), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtPasswordNew"_s);
    QVERIFY(!control<QPushButton>(frmCambiaPassword, u"cmdOK"_s)->isEnabled());
    QCOMPARE(storeBytes(), m_shipped);
}

void tst_Password::changeThenLogIn_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("refused");
    // The stored text has its end blanks trimmed and letters a to z made upper case. Logging in
    // ignores case, but the form without the inner blank is refused.
    QTest::newRow("blanks around") << u" Nuova Chiave"_s << u"Nuova Chiave  "_s << u"NUOVA CHIAVE"_s
                                   << u"nuova chiave"_s << u"nuovachiave"_s;
    // Only a to z are raised to upper case, so é stays é; logging in with É is refused, as
    // accented letters must match exactly.
    QTest::newRow("accented") << u"perché"_s << u"perché"_s << u"PERCHé"_s << u"PERCHé"_s << u"PERCHÉ"_s;
    // 255 characters are the most that is stored, and 254 of them do not open.
    QTest::newRow("255 characters") << QString(255, u'k') << QString(255, u'k') << QString(255, u'K')
                                    << QString(255, u'K') << QString(254, u'K');
}

void tst_Password::changeThenLogIn()
{
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, stored);
    QFETCH(QString, login);
    QFETCH(QString, refused);

    openChangeWindow();
    typeChange(u"pianoforteblue"_s, newPassword, confirmation);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(m_fakes->messages.shown.first().kind, MessageKind::Notice);
    QCOMPARE(m_fakes->messages.shown.first().text, kChanged);
    // The whole file is rewritten: the section header, then the Valore line with the stored text
    // as TCrypt::Encripta gives it in Latin-1, with CRLF ends.
    QCOMPARE(storeBytes(), "[Accesso]\r\nValore=" + TCrypt::Encripta(stored).toLatin1() + "\r\n");

    // Back in the access window, empty; the old password no longer opens, the new one does.
    QVERIFY(!frmCambiaPassword->isVisible());
    QVERIFY(frmPassword->isVisible());
    QCOMPARE(control<QLineEdit>(frmPassword, u"txtPassword"_s)->text(), QString());
    QVERIFY(!control<QPushButton>(frmPassword, u"cmdOK"_s)->isEnabled());
    QApplication::setActiveWindow(frmPassword);
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(frmPassword, u"txtPassword"_s));
    m_fakes->messages.shown.clear();
    // The old password and the refused variant each get the wrong-password warning; only then is
    // the right one typed, so exactly two messages are recorded.
    for (const QString& typed : {u"pianoforteblue"_s, refused}) {
        logIn(typed);
        QCOMPARE(m_fakes->messages.lastText(), kWrong);
    }
    logIn(login);
    QCOMPARE(m_fakes->messages.shown.size(), 2);
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!frmPassword->isVisible());
}

void tst_Password::unstorablePasswordRefused_data()
{
    QTest::addColumn<QString>("newPassword");
    // One character over the 255 limit.
    QTest::newRow("256 characters") << QString(256, u'a');
    // The euro sign is named in the refusal message as not allowed.
    QTest::newRow("euro sign") << u"prezzo€"_s;
    // Letters outside Latin-1 are refused too.
    QTest::newRow("beyond Latin-1") << u"\u0141\u00F3d\u017A"_s;
}

void tst_Password::unstorablePasswordRefused()
{
    QFETCH(QString, newPassword);
    openChangeWindow();
    typeChange(u"pianoforteblue"_s, newPassword, newPassword);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(m_fakes->messages.shown.first().kind, MessageKind::Notice);
    QCOMPARE(m_fakes->messages.shown.first().text, kRefused);
    // A refused password leaves the store as shipped.
    QCOMPARE(storeBytes(), m_shipped);
    QVERIFY(frmCambiaPassword->isVisible());
    // Both new fields are cleared, and focus goes back to the new one.
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtPasswordNew"_s)->text(), QString());
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtConferma"_s)->text(), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtPasswordNew"_s);
}

void tst_Password::failedWriteKeepsOldStore()
{
    openChangeWindow();
    typeChange(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s);
    {
        // A store cannot grow past 16 bytes, as on a full disk.
        const FileSizeLimit limit(16);
        // The limit lasts only within this block. 16 bytes is less than the 18 of the section
        // header, its CRLF and Valore= alone, so the write fails before the new value starts.
        QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    }
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(m_fakes->messages.shown.first().text, kChangeError);
    // The store still holds the shipped bytes after the failed write.
    QCOMPARE(storeBytes(), m_shipped);
    QVERIFY(frmCambiaPassword->isVisible());
    // The typed new password stays in place for another try.
    QCOMPARE(control<QLineEdit>(frmCambiaPassword, u"txtPasswordNew"_s)->text(), u"nuova"_s);

    // The old password still opens the program.
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdEsci"_s), Qt::LeftButton);
    // The access window is activated again before logging in.
    QApplication::setActiveWindow(frmPassword);
    QVERIFY(QTest::qWaitForWindowActive(frmPassword));
    logIn(u"pianoforteblue"_s);
    QVERIFY(frmAvvio->isVisible());
}

void tst_Password::noticeWaitsForTheStoreToBeFree_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("notice");
    // There is one row per outcome, success included, and each ends in a notice.
    QTest::newRow("old password wrong") << u"pianoforte"_s << u"nuova"_s << u"nuova"_s << kOldWrong;
    QTest::newRow("not confirmed") << u"pianoforteblue"_s << u"abc"_s << u"ABC"_s << kNotConfirmed;
    QTest::newRow("not storable") << u"pianoforteblue"_s << u"prezzo€"_s << u"prezzo€"_s << kRefused;
    QTest::newRow("changed") << u"pianoforteblue"_s << u"nuova"_s << u"nuova"_s << kChanged;
}

void tst_Password::noticeWaitsForTheStoreToBeFree()
{
    // A notice stays up until the user answers it; meanwhile another program
    // changing the password must not be kept waiting on this one.
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, notice);
    QList<bool> freeWhileShown;
    // Called while each message is up, so the store's lock state is sampled at that moment.
    m_fakes->messages.whileShown = [&](const RecordedMessage&) {
        freeWhileShown.append(StoreFreeForAnotherProgram(storePath()));
    };
    openChangeWindow();
    typeChange(oldPassword, newPassword, confirmation);
    QTest::mouseClick(control<QPushButton>(frmCambiaPassword, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(m_fakes->messages.lastText(), notice);
    // Exactly one notice was shown, and the store was free for others while it was up.
    QCOMPARE(freeWhileShown, QList<bool>{true});
}

QTEST_MAIN(tst_Password)
#include "tst_Password.moc"
