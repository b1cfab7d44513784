// What the user typed or a file held is shown as the characters it is made of:
// a tax code filter "<s>RSS</s><sup>x" or a description "<b>Contratto</b>"
// never turns into struck-through, superscript or bold text on a window.

#include <functional>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "common/PictureButton.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmRiepPagamenti.h"
#include "register/TfrmLavori.h"
#include "workers/TfrmIstruttori.h"
#include "support/RegisterBytes.h"
#include "support/WindowSetUp.h"
#include "support/WorkerBytes.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The text a label presents, as assistive technology reads it: for a label
// that takes its text as markup, the text with the markup taken out.
QString Presented(QLabel* label)
{
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label);
    return shown ? shown->text(QAccessible::Name) : u"<no accessible interface>"_s;
}

struct Seen
{
    QString text;
    QString presented;
};

Seen Look(QLabel* label)
{
    if (!label)
        return {u"<no label>"_s, QString()};
    return {label->text(), Presented(label)};
}

} // namespace

class tst_TypedTextShown;
// How a row brings its text onto a window, and what the label then holds.
using Bring = std::function<Seen(tst_TypedTextShown*)>;
Q_DECLARE_METATYPE(Bring)

class tst_TypedTextShown : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowSetUp> m_set;

    // The pay summary's heading after the filter was typed on the selection.
    Seen payHeading(const QString& typed)
    {
        TfrmMenuRiepilogoPagamenti* sel = frmMenuRiepilogoPagamenti;
        if (!ShowActive(sel))
            return {u"<selection not active>"_s, QString()};
        QTest::keyClicks(sel->txtTipologia, typed);
        sel->txtGiornoInizio->setCurrentIndex(0);
        sel->txtMeseInizio->setCurrentIndex(2);
        sel->txtGiornoFine->setCurrentIndex(30);
        sel->txtMeseFine->setCurrentIndex(2);
        Seen seen{u"<no summary>"_s, QString()};
        WhileModal<TfrmRiepPagamenti>(
            sel, [sel] { QTest::mouseClick(sel->btnVisualizza, Qt::LeftButton); },
            [&seen](TfrmRiepPagamenti* summary) { seen = Look(summary->titTipologia); });
        return seen;
    }

    // A worker card label after browsing to the archive's first record.
    Seen workerCardLabel(const QString& name, int offset, const QByteArray& stored)
    {
        QFile archive(m_set->folder.file(u"Tarvolenzi.pro"_s));
        if (!archive.open(QIODevice::WriteOnly)
            || archive.write(WorkerRecordBytes({{WorkerOffset::Cognome, "Rossi"}, {offset, stored}}))
                   != kWorkerRecordSize)
            return {u"<archive not written>"_s, QString()};
        archive.close();
        if (!ShowActive(frmIstruttori))
            return {u"<worker card not active>"_s, QString()};
        QTest::mouseClick(frmIstruttori->cmdPrimo, Qt::LeftButton);
        return Look(frmIstruttori->findChild<QLabel*>(name));
    }

    // A work card label after browsing to the register's first card.
    Seen workCardLabel(const QString& name, const WorkCard& stored)
    {
        const QString path = m_set->folder.file(u"2024.lav"_s);
        if (!WriteWorkRegister(path, {stored}))
            return {u"<register not written>"_s, QString()};
        frmLavori->lblFile->setText(path);
        if (!ShowActive(frmLavori))
            return {u"<work card not active>"_s, QString()};
        QTest::mouseClick(frmLavori->cmdPrimo, Qt::LeftButton);
        return Look(frmLavori->findChild<QLabel*>(name));
    }

private slots:
    void init() { m_set = std::make_unique<WindowSetUp>(); }
    void cleanup() { m_set.reset(); }

    void tagsAreShownAsCharacters_data()
    {
        QTest::addColumn<Bring>("bring");
        QTest::addColumn<QString>("expected");

        // The filter box upper-cases what is typed, tags included.
        QTest::newRow("pay summary heading, typed as the tax code filter")
            << Bring(
                   [](tst_TypedTextShown* t) { return t->payHeading(u"<s>RSS</s><sup>x"_s); })
            << u"<S>RSS</S><SUP>X"_s;

        QTest::newRow("worker card attachment path, from the archive")
            << Bring([](tst_TypedTextShown* t) {
                   return t->workerCardLabel(u"lblFile01"_s, WorkerOffset::File01, "/home/<i>anna</i>/c.pdf");
               })
            << u"/home/<i>anna</i>/c.pdf"_s;
        QTest::newRow("worker card attachment description, from the archive")
            << Bring([](tst_TypedTextShown* t) {
                   return t->workerCardLabel(u"lblDesc01"_s, WorkerOffset::Desc01, "<b>Contratto</b><br>2024");
               })
            << u"<b>Contratto</b><br>2024"_s;

        WorkCard card = SampleCard();
        card.file01 = "/home/<i>anna</i>/foto.png";
        card.desc01 = "<h1>Prima</h1> e dopo";
        QTest::newRow("work card attachment path, from the register")
            << Bring(
                   [card](tst_TypedTextShown* t) { return t->workCardLabel(u"lblFile01"_s, card); })
            << u"/home/<i>anna</i>/foto.png"_s;
        QTest::newRow("work card attachment description, from the register")
            << Bring(
                   [card](tst_TypedTextShown* t) { return t->workCardLabel(u"lblDesc01"_s, card); })
            << u"<h1>Prima</h1> e dopo"_s;
    }

    void tagsAreShownAsCharacters()
    {
        QFETCH(Bring, bring);
        QFETCH(QString, expected);
        const Seen seen = bring(this);
        QVERIFY2(m_set->fakes.messages.shown.isEmpty(), qPrintable(m_set->fakes.messages.lastText()));
        QCOMPARE(seen.text, expected);
        QCOMPARE(seen.presented, expected);
    }
};

QTEST_MAIN(tst_TypedTextShown)
#include "tst_TypedTextShown.moc"
