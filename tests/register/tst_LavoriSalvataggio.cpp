// Saving the work card when the register would not give back what the card
// shows: amounts too large for their fields, a write cut short, and another
// program saving into the same register.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/Messages.h"
#include "common/PictureButton.h"
#include "register/TfrmLavori.h"
#include "register/WorkCardRules.h"
#include "support/FileBytes.h"
#include "support/HeldLock.h"
#include "support/RegisterBytes.h"
#include "support/ShortWrite.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray threeCards()
{
    WorkCard first = SampleCard();
    WorkCard second = SampleCard();
    second.cognome = "Bianchi";
    second.note = "Una nota lunga che resta dove si trova";
    WorkCard third = SampleCard();
    third.cognome = "Verdi";
    return WorkRegisterBytes({first, second, third});
}

} // namespace

class tst_LavoriSalvataggio : public QObject
{
    Q_OBJECT

private:
    WorkCardSetUp* set = nullptr;

    QLineEdit* edit(const QString& name) { return frmLavori->findChild<QLineEdit*>(name); }
    void click(const QString& name)
    {
        QTest::mouseClick(frmLavori->findChild<PictureButton*>(name), Qt::LeftButton);
    }
    QList<RecordedMessage>& shown() { return set->fakes.messages.shown; }

    void fillWorkerAndShift(int fromHour, int toHour)
    {
        edit(u"txtCognome"_s)->setText(u"Rossi"_s);
        edit(u"txtNome"_s)->setText(u"Mario"_s);
        edit(u"txtCodFisc"_s)->setText(u"RSSMRA"_s);
        edit(u"txtAttivita"_s)->setText(u"Montaggio"_s);
        for (const auto& [name, hour] : {std::pair{u"txtDaOre"_s, fromHour}, std::pair{u"txtAOre"_s, toHour}}) {
            auto* chooser = frmLavori->findChild<QComboBox*>(name);
            chooser->setCurrentIndex(hour);
            emit chooser->activated(hour);
        }
    }

private slots:
    void init()
    {
        set = new WorkCardSetUp;
        QVERIFY(ShowActive(frmLavori));
    }

    void cleanup()
    {
        delete set;
        set = nullptr;
    }

    void amountsThatWouldNotReadBackAreRefused_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("hourlyPay");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("payShown");
        QTest::addColumn<QString>("dueShown");
        // The pay due would be written "1E15,00", which no reader converts.
        QTest::newRow("1E15") << 2 << u"500000000000000"_s << false << u"500000000000000,00"_s << u"1E15,00"_s;
        // Both would be cut to 15 characters: about 8 euro in every total.
        QTest::newRow("cut") << 8 << u"999999999999999"_s << false << u"999999999999999,00"_s
                             << u"7,99999999999999E15"_s;
        // The largest amounts that fit keep working as before.
        QTest::newRow("fits") << 8 << u"99999999999"_s << true << u"99999999999,00"_s << u"799999999992,00"_s;
        QTest::newRow("usual") << 2 << u"12,5"_s << true << u"12,50"_s << u"25,00"_s;
    }

    void amountsThatWouldNotReadBackAreRefused()
    {
        QFETCH(int, hours);
        QFETCH(QString, hourlyPay);
        QFETCH(bool, stored);
        QFETCH(QString, payShown);
        QFETCH(QString, dueShown);

        const QByteArray before = threeCards();
        QVERIFY(WriteFileBytes(set->registerPath, before));
        fillWorkerAndShift(8, 8 + hours);
        edit(u"txtCompensoOra"_s)->setText(hourlyPay);
        edit(u"txtNote"_s)->setFocus();
        click(u"cmdSalva"_s);

        QCOMPARE(edit(u"txtCompensoOra"_s)->text(), payShown);
        QCOMPARE(edit(u"txtTotDovuto"_s)->text(), dueShown);
        QCOMPARE(shown().size(), 1);
        if (!stored) {
            QCOMPARE(int(shown().first().kind), int(MessageKind::Warning));
            QCOMPARE(shown().first().text, msgImportoNonArchiviabile);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(u"txtCompensoOra"_s)));
            QCOMPARE(ReadFileBytes(set->registerPath), before);
            QCOMPARE(frmLavori->lblPosizione->text(), QString());
            return;
        }
        QCOMPARE(shown().first().text, msgSchedaInserita);
        QCOMPARE(frmLavori->lblPosizione->text(), u"4"_s);
        const QByteArray record = ReadFileBytes(set->registerPath).mid(3 * kWorkRecordSize);
        QCOMPARE(record.mid(WorkOffset::CompensoOra + 1, record.at(WorkOffset::CompensoOra)), payShown.toLatin1());
        QCOMPARE(record.mid(WorkOffset::TotDovuto + 1, record.at(WorkOffset::TotDovuto)), dueShown.toLatin1());
    }

    void overwriteCutShortLeavesTheRegisterAsItWas()
    {
        // Record 3 of 3 is changed and saved while the disk fills up part-way
        // through it (the journal, smaller than two records, is written): the
        // error box, and every byte of the register as before.
        const QByteArray before = threeCards();
        QVERIFY(WriteFileBytes(set->registerPath, before));
        click(u"cmdUltimo"_s);
        QCOMPARE(frmLavori->lblPosizione->text(), u"3"_s);
        edit(u"txtCognome"_s)->setText(u"Neri"_s);
        edit(u"txtNote"_s)->setText(u"Corta"_s);
        {
            const FileSizeLimit full(rlim_t(2 * kWorkRecordSize + 60));
            click(u"cmdSalva"_s);
        }
        QCOMPARE(shown().size(), 1);
        QCOMPARE(int(shown().first().kind), int(MessageKind::Error));
        QCOMPARE(shown().first().text, ArchiveErrorText);
        QCOMPARE(ReadFileBytes(set->registerPath), before);
        QCOMPARE(frmLavori->lblPosizione->text(), u"3"_s);
    }

    void saveWhileAnotherProgramHoldsTheRegisterGivesTheArchiveError()
    {
        // Another program's save of card 1 that does not end within the wait:
        // the error box, no number, nothing written. Browsing to another card
        // goes on meanwhile.
        const QByteArray before = threeCards();
        QVERIFY(WriteFileBytes(set->registerPath, before));
        const HeldLock other(set->registerPath, Holder::OtherProgram, SaveUnderWay(0, kWorkRecordSize));
        QVERIFY(other.held());
        fillWorkerAndShift(8, 10);
        edit(u"txtCompensoOra"_s)->setText(u"12,5"_s);
        edit(u"txtNote"_s)->setFocus();
        click(u"cmdSalva"_s);
        QCOMPARE(shown().size(), 1);
        QCOMPARE(int(shown().first().kind), int(MessageKind::Error));
        QCOMPARE(shown().first().text, ArchiveErrorText);
        QCOMPARE(frmLavori->lblPosizione->text(), QString());
        QCOMPARE(ReadFileBytes(set->registerPath), before);

        click(u"cmdUltimo"_s);
        QCOMPARE(shown().size(), 1);
        QCOMPARE(frmLavori->lblPosizione->text(), u"3"_s);
        QCOMPARE(edit(u"txtCognome"_s)->text(), u"Verdi"_s);
    }
};

QTEST_MAIN(tst_LavoriSalvataggio)
#include "tst_LavoriSalvataggio.moc"
