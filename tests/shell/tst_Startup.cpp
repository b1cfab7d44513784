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
        FakeServices fakes;
        TestFolder folder;
        CreateWindowSet();
        const QList<QWidget*> windows = WindowSetInstances();
        QVERIFY(windows.size() >= 3);
        QCOMPARE(windows.first(), static_cast<QWidget*>(frmPassword));
        QStringList names;
        for (QWidget* w : windows) {
            QVERIFY(w);
            names << w->objectName();
            QCOMPARE(w->isVisible(), w == frmPassword);
        }
        // Creation order starts as the program always has.
        QCOMPARE(names.mid(0, 3), (QStringList{u"frmPassword"_s, u"frmAvvio"_s, u"frmCambiaPassword"_s}));
        DestroyWindowSet();
        QVERIFY(frmPassword == nullptr);
        QVERIFY(WindowSetInstances().isEmpty());
    }
};

QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
