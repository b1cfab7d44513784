// Qt's own texts in Italian, and what the fixed windows ask of the window
// manager: a title bar, no minimise or maximise button.
#include <QtTest>

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "common/QtTexts.h"
#include "common/Services.h"
#include "common/WindowBase.h"
#include "register/TfrmCalendario.h"
#include "register/TfrmLavIncompleti.h"
#include "register/TfrmTrovaLavori.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmIstruzioni.h"
#include "shell/TfrmSplash.h"
#include "workers/TfrmAllegaCartella.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A title bar and close only, as a dialog: what every fixed window asks for.
// (Qt adds the system menu to any window that names a button.)
bool AsksForNoMinMax(const QWidget* w)
{
    const Qt::WindowFlags f = w->windowFlags();
    return w->windowType() == Qt::Dialog && f.testFlag(Qt::CustomizeWindowHint) && f.testFlag(Qt::WindowTitleHint)
        && f.testFlag(Qt::WindowCloseButtonHint) && !f.testFlag(Qt::WindowMinimizeButtonHint)
        && !f.testFlag(Qt::WindowMaximizeButtonHint) && !f.testFlag(Qt::WindowContextHelpButtonHint);
}

// Runs `look` on the modal window that `open` holds up, then closes it.
void WhileModalUp(QObject* context, const std::function<void()>& open, const std::function<void(QWidget*)>& look)
{
    QTimer::singleShot(0, context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        look(modal);
        modal->close();
    });
    open();
}

} // namespace

class tst_FixedWindows : public QObject
{
    Q_OBJECT

private slots:
    void qtTextsAreItalian()
    {
        QVERIFY(InstallItalianQtTexts());
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"Annulla"_s);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), u"Salva"_s);
    }

    void everyFixedWindowAsksForNoMinimiseOrMaximise()
    {
        const WindowSetUp set;
        QVERIFY(AsksForNoMinMax(frmPassword));
        QVERIFY(AsksForNoMinMax(frmCambiaPassword));
        const TfrmCalendario picker(frmLavori);
        QVERIFY(AsksForNoMinMax(&picker));
        const TfrmTrovaLavori search(frmLavori);
        QVERIFY(AsksForNoMinMax(&search));
        const TfrmLavIncompleti incomplete(frmLavori);
        QVERIFY(AsksForNoMinMax(&incomplete));
        const TfrmGuida help(frmLavori);
        QVERIFY(AsksForNoMinMax(&help));
        const TfrmInfo about(frmLavori);
        QVERIFY(AsksForNoMinMax(&about));
        const TfrmSplash credits(frmLavori);
        QVERIFY(AsksForNoMinMax(&credits));
        const TfrmIstruzioni instructions(frmLavori);
        QVERIFY(AsksForNoMinMax(&instructions));
        const TfrmAllegaCartella attachments(frmLavori);
        QVERIFY(AsksForNoMinMax(&attachments));
    }

    void messageBoxesAskTheSame()
    {
        restoreRealServices();
        QWidget owner;
        bool seen = false;
        WhileModalUp(this, [&] { ShowWarning(&owner, u"Attenzione: prova."_s); }, [&](QWidget* box) {
            seen = qobject_cast<QMessageBox*>(box) && AsksForNoMinMax(box);
        });
        QVERIFY(seen);
    }

    void copiesPromptShowsItsWholeTitleAndItalianButtons()
    {
        restoreRealServices();
        QWidget owner;
        const QString title = u"Numero copie da stampare"_s;
        QString answer = u"1"_s;
        QString shownTitle;
        QString label;
        QStringList buttons;
        int width = 0;
        bool flagsRight = false;
        WhileModalUp(this, [&] { services().printing->inputText(&owner, title, u"Copie:"_s, answer); },
                     [&](QWidget* prompt) {
                         shownTitle = prompt->windowTitle();
                         label = prompt->findChild<QLabel*>()->text();
                         for (const QPushButton* b : prompt->findChildren<QPushButton*>())
                             buttons << b->text();
                         width = prompt->width();
                         flagsRight = AsksForNoMinMax(prompt);
                     });
        QCOMPARE(shownTitle, title);
        QCOMPARE(label, u"Copie:"_s);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{u"Annulla"_s, u"OK"_s}));
        QVERIFY(flagsRight);
        // Wide enough for the title in a bold font, with room to spare for the
        // title bar's icon and button.
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100, qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(tst_FixedWindows)
#include "tst_FixedWindows.moc"
