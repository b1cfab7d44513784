// The real message service and input prompt show their texts as plain text:
// a message quoting what the user typed ("<b>1/2</b>") is never read as markup.

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "common/Services.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The text holds tags, a CR LF break and an ampersand, and it must come back from each dialog
// exactly as given.
const QString kTyped = u"La data <b>1/2</b> non è valida.\r\nCorreggere & riprovare."_s;

} // namespace

class tst_MessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Puts the real services back before each test, so services() below opens real dialogs.
    void init() { restoreRealServices(); }

    void boxesShowPlainText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("warning") << int(MessageKind::Warning);
        QTest::newRow("information") << int(MessageKind::Information);
        QTest::newRow("error") << int(MessageKind::Error);
        QTest::newRow("notice") << int(MessageKind::Notice);
        QTest::newRow("confirmation") << int(MessageKind::Confirmation);
    }

    void boxesShowPlainText()
    {
        QFETCH(int, kind);
        QWidget owner;
        owner.resize(200, 100);
        owner.show();

        bool seen = false;
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        // The zero timer runs once the dialog's own event loop is under way. It reads the format
        // and text of the active modal QMessageBox, then closes it so that show() returns. If no
        // such box is active then, seen stays false and the test fails.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            format = box->textFormat();
            text = box->text();
            box->done(0);
        });
        services().messages->show(&owner, MessageKind(kind), kTyped);

        QVERIFY(seen);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(text, kTyped);
    }

    void inputPromptShowsPlainText()
    {
        QWidget owner;
        owner.resize(200, 100);
        owner.show();

        bool seen = false;
        Qt::TextFormat format = Qt::AutoText;
        QString label;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            // The first QLabel inside the dialog is taken as the prompt.
            if (auto* prompt = dialog->findChild<QLabel*>()) {
                format = prompt->textFormat();
                label = prompt->text();
            }
            // The reject makes inputText return false, which the QVERIFY below expects.
            dialog->reject();
        });
        QString value = u"1"_s;
        QVERIFY(!services().printing->inputText(&owner, u"Numero copie da stampare"_s, kTyped, value));

        QVERIFY(seen);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(label, kTyped);
    }
};

QTEST_MAIN(tst_MessageBoxes)
#include "tst_MessageBoxes.moc"
