// Every field whose value has a fixed form (tax code, VAT number, postcode,
// province, dates, amounts, IBAN, card number, hours, times) must show its
// widest real value whole, in the font the field really gets here (DejaVu and
// Liberation standing in for Verdana and Courier New). A field that is too
// narrow scrolls: the user sees the value without its first or last
// characters and cannot tell.
#include <memory>

#include <QtTest>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "pay/PaySelection.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "register/TfrmLavori.h"
#include "register/TfrmTrovaLavori.h"
#include "support/WindowSetUp.h"
#include "workers/TfrmCarta.h"
#include "workers/TfrmCodFisc.h"
#include "workers/TfrmIban.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmPartitaIva.h"
#include "workers/TfrmTrovaIstruttori.h"
#include "workers/WorkerCard.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A field's value as a pattern of positions. Each of these signs stands for
// the characters that can stand there; every other character stands for
// itself.
//   #  a digit
//   @  a capital letter
//   %  a month letter of a tax code (A B C D E H L M P R S T)
//   &  the first letter of a place code of a tax code (A to M, Z abroad)
//   *  a capital letter or a digit
const QString kDigits = u"0123456789"_s;
const QString kLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;

QString choicesFor(QChar sign)
{
    switch (sign.unicode()) {
    case u'#':
        return kDigits;
    case u'@':
        return kLetters;
    case u'%':
        return u"ABCDEHLMPRST"_s;
    case u'&':
        return u"ABCDEFGHILMZ"_s;
    case u'*':
        return kLetters + kDigits;
    default:
        return QString(sign);
    }
}

// The widest text the pattern allows in this font: at each position its
// widest character.
QString widestOf(const QString& pattern, const QFontMetrics& metrics)
{
    QString text;
    for (QChar sign : pattern) {
        QChar widest;
        int widestAdvance = -1;
        for (QChar c : choicesFor(sign)) {
            const int advance = metrics.horizontalAdvance(c);
            if (advance > widestAdvance) {
                widest = c;
                widestAdvance = advance;
            }
        }
        text += widest;
    }
    return text;
}

// The widest of several patterns (or of a list of values, each its own pattern).
QString widestOf(const QStringList& patterns, const QFontMetrics& metrics)
{
    QString widest;
    for (const QString& pattern : patterns) {
        const QString text = widestOf(pattern, metrics);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// QLineEdit fills its style option in a protected function; a pointer to it
// taken through a subclass can be called on any line edit.
struct StyleOptionOf : QLineEdit
{
    static QStyleOptionFrame of(const QLineEdit* edit)
    {
        QStyleOptionFrame option;
        (edit->*(&StyleOptionOf::initStyleOption))(&option);
        return option;
    }
};

// The pixels a line edit gives its text, as its paint event works them out:
// the style's contents rectangle less the text margins, less the edit's own
// margin of 2 px on either side. Text fits when its width plus one pixel for
// the caret is no more than that; otherwise the edit scrolls it.
int textRoom(const QLineEdit* edit)
{
    const QStyleOptionFrame option = StyleOptionOf::of(edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    constexpr int kHorizontalMargin = 2;
    return contents.width() - 2 * kHorizontalMargin;
}

int textNeed(const QLineEdit* edit, const QString& text)
{
    constexpr int kCaret = 1;
    return QFontMetrics(edit->font()).horizontalAdvance(text) + kCaret;
}

// The controls a user reads or clicks: fields, labels, pictures, buttons. The
// line edit inside a combo is part of the combo.
bool isControl(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w->parentWidget()))
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLabel*>(w)
        || qobject_cast<const QAbstractButton*>(w);
}

QString describe(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    const QString name = !w->objectName().isEmpty() ? w->objectName()
        : label                                      ? u'"' + label->text() + u'"'
                                                     : QString::fromLatin1(w->metaObject()->className());
    const QRect g = w->geometry();
    return u"%1 (%2,%3 %4x%5)"_s.arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

const QString kTaxCode = u"@@@@@@##%##&###@"_s;
const QString kDate = u"##/##/####"_s;
const QString kAmount = u"############,##"_s; // 15 characters, the most a record keeps
// IT, check digits, CIN, bank and branch, then the account, letters allowed.
const QString kIban = u"IT##@##########************"_s;

QStringList texts(const QString& pattern) { return {pattern}; }

} // namespace

class tst_FieldWidths : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkCardSetUp> m_set;
    QHash<QString, QWidget*> m_windows;

    // A maximised card on a 1366 x 768 screen under a title bar.
    static void showAsMaximised(QWidget* window)
    {
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(0, 30, 1366, 738);
        window->show();
    }

    QLineEdit* field(const QString& window, const QString& name)
    {
        QWidget* w = m_windows.value(window);
        if (!w)
            return nullptr;
        QWidget* control = w->findChild<QWidget*>(name);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->lineEdit();
        return qobject_cast<QLineEdit*>(control);
    }

private slots:
    void initTestCase()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        showAsMaximised(frmIstruttori);
        showAsMaximised(frmLavori);
        showAsMaximised(frmMenuRiepilogoPagamenti);
        m_windows.insert(u"frmIstruttori"_s, frmIstruttori);
        m_windows.insert(u"frmLavori"_s, frmLavori);
        m_windows.insert(u"frmMenuRiepilogoPagamenti"_s, frmMenuRiepilogoPagamenti);
        const QList<QWidget*> fresh = {new TfrmCodFisc(frmIstruttori),        new TfrmPartitaIva(frmIstruttori),
                                       new TfrmIban(frmIstruttori),           new TfrmCarta(frmIstruttori),
                                       new TfrmTrovaIstruttori(frmIstruttori), new TfrmTrovaLavori(frmLavori)};
        for (QWidget* w : fresh) {
            w->show();
            m_windows.insert(w->objectName(), w);
        }
        for (QWidget* w : std::as_const(m_windows))
            QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanupTestCase()
    {
        for (QWidget* w : std::as_const(m_windows))
            w->hide();
        m_windows.clear();
        m_set.reset();
    }

    // A field made wider must not run into its neighbour or out of its
    // section, and a label squeezed by its line would lose its text.
    void nothingOverlaps_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"frmIstruttori", "frmLavori", "frmCodFisc", "frmPartitaIva", "frmIban", "frmCarta",
                                   "frmTrovaIstruttori", "frmTrovaLavori", "frmMenuRiepilogoPagamenti"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void nothingOverlaps()
    {
        QFETCH(QString, window);
        QWidget* w = m_windows.value(window);
        QVERIFY(w);
        QHash<QWidget*, QList<QWidget*>> byParent;
        for (QWidget* child : w->findChildren<QWidget*>()) {
            if (child->isVisible() && isControl(child))
                byParent[child->parentWidget()].append(child);
        }
        QVERIFY(!byParent.isEmpty());
        for (auto it = byParent.cbegin(); it != byParent.cend(); ++it) {
            const QList<QWidget*>& controls = it.value();
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const QWidget* a = controls[i];
                QVERIFY2(it.key()->rect().contains(a->geometry()),
                         qPrintable(describe(a) + u" leaves "_s + describe(it.key())));
                if (const auto* label = qobject_cast<const QLabel*>(a); label && !label->wordWrap())
                    QVERIFY2(label->width() >= label->sizeHint().width(),
                             qPrintable(describe(a) + u" is narrower than its text"_s));
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    const QWidget* b = controls[j];
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(describe(a) + u" overlaps "_s + describe(b)));
                }
            }
        }
    }

    void widestValueShowsWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");

        auto row = [](const char* window, const char* field, const char* what, const QStringList& values) {
            QTest::addRow("%s %s %s", window, field, what)
                << QString::fromLatin1(window) << QString::fromLatin1(field) << values;
        };
        const QStringList seen = {u"MNZMSM75M12M052D"_s, u"GRMMNL70M52M082N"_s};

        // The worker card.
        row("frmIstruttori", "txtCodFisc", "seen", seen);
        row("frmIstruttori", "txtCodFisc", "widest", texts(kTaxCode));
        row("frmIstruttori", "txtSesso", "widest", {u"M"_s, u"F"_s});
        row("frmIstruttori", "txtProvNasc", "widest", ProvinceCodes());
        row("frmIstruttori", "txtProvRes", "widest", ProvinceCodes());
        row("frmIstruttori", "txtIva", "widest", texts(u"###########"_s));
        row("frmIstruttori", "txtCap", "widest", texts(u"#####"_s));
        row("frmIstruttori", "txtIban", "widest", texts(kIban));
        row("frmIstruttori", "txtCarta", "widest", texts(QString(30, u'#')));
        for (const char* date : {"txtDataNasc", "txtScadeCarta", "txtDataRil", "txtDataSca", "txtDecorrenza",
                                 "txtScadenza"})
            row("frmIstruttori", date, "widest", texts(kDate));
        row("frmIstruttori", "txtPreavviso", "widest", texts(u"###"_s));
        row("frmIstruttori", "txtTotale", "widest", texts(kAmount));
        row("frmIstruttori", "txtRata", "widest", texts(kAmount));

        // The work card: a shift lasts less than a day, so at most 23,98 hours.
        row("frmLavori", "txtCodFisc", "seen", seen);
        row("frmLavori", "txtCodFisc", "widest", texts(kTaxCode));
        row("frmLavori", "txtData", "widest", texts(kDate));
        for (const char* time : {"txtDaOre", "txtDaMin", "txtAOre", "txtAMin"})
            row("frmLavori", time, "widest", texts(u"##"_s));
        row("frmLavori", "txtTotOre", "widest", texts(u"##,##"_s));
        row("frmLavori", "txtCompensoOra", "widest", texts(kAmount));
        row("frmLavori", "txtTotDovuto", "widest", texts(kAmount));

        // The four checks.
        row("frmCodFisc", "txtCodFisc", "seen", seen);
        row("frmCodFisc", "txtCodFisc", "widest", texts(kTaxCode));
        row("frmPartitaIva", "txtPartitaIva", "widest", texts(u"###########"_s));
        row("frmIban", "txtIban", "widest", texts(kIban));
        row("frmCarta", "txtNumero", "widest", texts(QString(30, u'#')));

        // The two searches.
        row("frmTrovaIstruttori", "txtCodFisc", "widest", texts(kTaxCode));
        row("frmTrovaIstruttori", "txtIva", "widest", texts(u"###########"_s));
        row("frmTrovaLavori", "txtData", "widest", texts(kDate));
        row("frmTrovaLavori", "txtCodFisc", "widest", texts(kTaxCode));

        // The pay selection.
        row("frmMenuRiepilogoPagamenti", "txtAnno", "widest", texts(u"####"_s));
        row("frmMenuRiepilogoPagamenti", "txtTipologia", "seen", seen);
        row("frmMenuRiepilogoPagamenti", "txtTipologia", "widest", texts(kTaxCode));
        for (const char* day : {"txtGiornoInizio", "txtGiornoFine"})
            row("frmMenuRiepilogoPagamenti", day, "widest", DayItems());
        for (const char* month : {"txtMeseInizio", "txtMeseFine"})
            row("frmMenuRiepilogoPagamenti", month, "widest", MonthItems());
    }

    void widestValueShowsWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QStringList, values);

        QLineEdit* edit = this->field(window, field);
        QVERIFY2(edit, qPrintable(window + u' ' + field));
        QVERIFY(edit->isVisible());
        const QString widest = widestOf(values, QFontMetrics(edit->font()));
        const int need = textNeed(edit, widest);
        const int room = textRoom(edit);
        const QString report = u"\"%1\" in %2 needs %3 px, the field gives %4 px (field %5 px wide, font %6)"_s
                                   .arg(widest, QFontInfo(edit->font()).family())
                                   .arg(need)
                                   .arg(room)
                                   .arg(edit->width())
                                   .arg(edit->font().toString());
        qDebug().noquote() << report;
        QVERIFY2(need <= room, qPrintable(report));
    }
};

QTEST_MAIN(tst_FieldWidths)
#include "tst_FieldWidths.moc"
