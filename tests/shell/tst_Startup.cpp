/*
 * Checks what start-up builds. CreateWindowSet makes the program's windows over fake services and
 * a temporary folder. WindowSetInstances lists them in creation order. DestroyWindowSet deletes
 * them and clears their globals. One test checks that only frmPassword is visible, and that it
 * comes first. The other checks that the windows are created in one fixed order and that the
 * windows required today are all there.
 */
#include <QtTest>

#include "shell/TfrmPassword.h"
#include "shell/WindowSet.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheAccessWindowIsShown()
    {
        // The fakes and the folder are declared before the windows are made, so they stay
        // installed while the windows are created and destroyed; they go away only at the end of
        // the scope.
        FakeServices fakes;
        TestFolder folder;
        CreateWindowSet();
        const QList<QWidget*> windows = WindowSetInstances();
        QVERIFY(windows.size() >= 3);
        // QCOMPARE needs both sides to have the same type, hence the cast of the global to
        // QWidget*.
        QCOMPARE(windows.first(), static_cast<QWidget*>(frmPassword));
        QStringList names;
        for (QWidget* w : windows) {
            QVERIFY(w);
            names << w->objectName();
            // Each window must be visible exactly when it is frmPassword, so any other visible
            // window fails here.
            QCOMPARE(w->isVisible(), w == frmPassword);
        }
        // Creation order starts as the program always has.
        QCOMPARE(names.mid(0, 3), (QStringList{u"frmPassword"_s, u"frmAvvio"_s, u"frmCambiaPassword"_s}));
        DestroyWindowSet();
        // Destroying the set must also reset the global pointer.
        QVERIFY(frmPassword == nullptr);
        QVERIFY(WindowSetInstances().isEmpty());
    }

    void windowsAreCreatedInTheOrderOfTheSet()
    {
        // Every window of the program, in the one order in which start-up
        // creates them; windows not yet part of the program are skipped.
        const QStringList order = {
            u"frmPassword"_s,        u"frmAvvio"_s,           u"frmCambiaPassword"_s,
            u"frmGuida"_s,           u"frmInfo"_s,            u"frmSplash"_s,
            u"frmIstruttori"_s,      u"frmMenuLavori"_s,      u"frmLavori"_s,
            u"frmMenuPagamenti"_s,   u"frmPartitaIva"_s,      u"frmCodFisc"_s,
            u"frmCarta"_s,           u"frmIban"_s,            u"frmAllegaCartella"_s,
            u"frmTrovaIstruttori"_s, u"frmDaRinnovare"_s,     u"frmExpIstruttori"_s,
            u"frmStampaIstruttore"_s, u"frmAnteprimaIstruttore"_s, u"frmCalendario"_s,
            u"frmLavIncompleti"_s,   u"frmStampaLavoro"_s,    u"frmTrovaLavori"_s,
            u"frmExpLavori"_s,       u"frmIstruzioni"_s,      u"frmMenuRiepilogoPagamenti"_s,
            u"frmStatistiche"_s,     u"frmRiepPagamenti"_s,
        };
        FakeServices fakes;
        TestFolder folder;
        CreateWindowSet();
        // Starting at -1 lets the first window pass at index 0. After that each index must be
        // higher: if frmAvvio (1) came before frmPassword (0), 0 > 1 fails.
        qsizetype previous = -1;
        QStringList names;
        for (QWidget* w : WindowSetInstances()) {
            const qsizetype at = order.indexOf(w->objectName());
            // A window missing from the order fails, with its name as the message.
            QVERIFY2(at >= 0, qPrintable(w->objectName()));
            QVERIFY2(at > previous, qPrintable(w->objectName()));
            previous = at;
            names << w->objectName();
        }
        // The windows that exist today, all of them.
        for (const QString& name : {u"frmGuida"_s, u"frmInfo"_s, u"frmSplash"_s, u"frmAllegaCartella"_s,
                                    u"frmIstruzioni"_s,
                                    u"frmMenuLavori"_s, u"frmLavori"_s, u"frmMenuPagamenti"_s,
                                    u"frmCalendario"_s, u"frmLavIncompleti"_s, u"frmTrovaLavori"_s,
                                    u"frmMenuRiepilogoPagamenti"_s, u"frmStatistiche"_s,
                                    u"frmRiepPagamenti"_s})
            QVERIFY2(names.contains(name), qPrintable(name));
        DestroyWindowSet();
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
