/*
 * Tests ResultList, the list part the result windows share, through ListWindow. ListWindow is
 * assembled as those windows are: its Trova button, the key hook of the find box and the
 * double-click hook call back into the list. Each test fills the list, then drives it by clicks,
 * keys or the handlers themselves and reads the selection, the texts and the remembered key.
 * FakeServices records the messages shown, so the tests can count notices. init and cleanup give
 * each test a new window and empty keys for both window classes.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>

#include "common/ListLines.h"
#include "common/ResultList.h"
#include "common/WindowBase.h"
#include "support/FakeServices.h"
#include "support/WindowTest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A list window as the real ones are assembled: a fresh modal window with its
// own handlers calling the shared list part, and one remembered key per class.
template <int Tag>
class ListWindow : public FreshWindow
{
public:
    // A static inline member is one per template instantiation, so ListWindow<1> and ListWindow<2>
    // each keep one key that outlives any single window; init clears both.
    static inline QString LastFindKey;

    explicit ListWindow(QWidget* owner = nullptr) : FreshWindow(owner)
    {
        FixWindowSize(this, 862, 560);
        // The class's key goes to the list, which updates it on each search, as
        // theKeyIsKeptPerWindowClass shows.
        m_list = new ResultList(this, LastFindKey);
        m_list->placeControls(QRect(10, 10, 842, 540));
        lstRecords = m_list->lstRecords;
        txtTrova = m_list->txtTrova;
        btnTrova = m_list->btnTrova;
        connect(btnTrova, &QPushButton::clicked, this, [this] { btnTrovaClick(); });
        // The list calls these hooks for keys in the find box and for double-clicks; the key
        // hook's result is whatever returnMovesToTrova returns.
        m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
        m_list->doubleClicked = [this] { lstRecordsDblClick(); };
    }

    void btnTrovaClick() { m_list->findNext(); }
    bool txtTrovaKeyDown(QKeyEvent* e) { return m_list->returnMovesToTrova(e); }
    // picks counts every double-click; picked holds the selected line, or nothing when no line was
    // selected, as after a double-click below the last line.
    void lstRecordsDblClick()
    {
        ++picks;
        picked = m_list->selectedLine();
    }

    ResultList* m_list = nullptr;
    QListView* lstRecords = nullptr;
    QLineEdit* txtTrova = nullptr;
    QPushButton* btnTrova = nullptr;
    int picks = 0;
    std::optional<QString> picked;
};

using WindowA = ListWindow<1>;
using WindowB = ListWindow<2>;

// Builds lines such as "Riga 0350 Lavoro ordinario  ", with the number padded to four digits, and
// adds "chiaveRARA" to the line at keyAt. The padding makes text order match number order, so the
// key line keeps index keyAt after the list sorts; 350 stays 350.
QStringList ManyLines(int count, int keyAt)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << u"Riga %1 Lavoro ordinario  "_s.arg(i, 4, 10, QChar(u'0'));
    lines[keyAt] += u"chiaveRARA"_s;
    return lines;
}

} // namespace

class tst_ResultList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeServices> m_fakes;
    // Made in init and deleted in cleanup; theKeyIsKeptPerWindowClass deletes it and makes a new
    // one partway through.
    WindowA* m_window = nullptr;

    void showWindow() { QVERIFY(ShowActive(m_window)); }

private slots:
    void init()
    {
        m_fakes = std::make_unique<FakeServices>();
        WindowA::LastFindKey.clear();
        WindowB::LastFindKey.clear();
        m_window = new WindowA;
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        m_fakes.reset();
    }

    void controlsCarryTheirNamesAndTexts()
    {
        for (const char* name : {"lstRecords", "txtTrova", "btnTrova", "btnStampa", "lblRigo01",
                                 "lblRigo02", "lblRigo03"})
            QVERIFY2(m_window->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(m_window->findChild<QPushButton*>(u"btnTrova"_s)->text(), u"Trova"_s);
        QCOMPARE(m_window->findChild<QPushButton*>(u"btnStampa"_s)->text(), u"Stampa"_s);
        QCOMPARE(m_window->findChild<QLabel*>(u"lblRigo03"_s)->text(),
                 u"Per richiamare i dati di una scheda, selezionarla con un doppio clic."_s);
        QVERIFY(m_window->btnTrova->autoDefault());

        // The pay summary's variant has no pick hint.
        QWidget page;
        QString key;
        ResultList summary(&page, key, ResultList::PickHint::None);
        QVERIFY(!summary.lblRigo03);
        QVERIFY(!page.findChild<QLabel*>(u"lblRigo03"_s));
    }

    void fillSortsOnceAndKeepsTheLinesWhole()
    {
        const QStringList lines = {u"àbaco     fine"_s, u"Zeta   "_s, u"rossi  "_s, u"ROSSI"_s,
                                   u"_nota"_s, u"Alfa      x"_s};
        m_window->m_list->fill(lines);
        QListView* list = m_window->lstRecords;
        const QStringList texts = ListTexts(list);
        QCOMPARE(texts.size(), 6);
        // List order, trailing blanks kept ("ROSSI" and "rossi  " compare as
        // prefix and longer text).
        QCOMPARE(texts, (QStringList{u"Alfa      x"_s, u"ROSSI"_s, u"rossi  "_s, u"Zeta   "_s,
                                     u"_nota"_s, u"àbaco     fine"_s}));
        // Each pair of neighbours is also checked with ListLess, so the view's order agrees with
        // the program's own comparison.
        for (int i = 1; i < texts.size(); ++i)
            QVERIFY(!ListLess(texts[i], texts[i - 1]));
        QCOMPARE(m_window->m_list->lines(), texts);
        QCOMPARE(m_window->m_list->count(), 6);
        // Nothing between the lines and the view sorts them again.
        QVERIFY(!qobject_cast<const QSortFilterProxyModel*>(list->model()));

        // The item look: its own fixed-pitch Courier New 12, black.
        const QModelIndex item = ListRow(list, 0);
        const QFont font = item.data(Qt::FontRole).value<QFont>();
        QCOMPARE(font.family(), u"Courier New"_s);
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(QFontInfo(font).fixedPitch());
        QCOMPARE(item.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));

        // Wide rows, scrolling sideways, scroll bars always there.
        showWindow();
        // The rows are 1600 pixels wide against a list 842 wide, so the horizontal scroll bar gets
        // a range above zero.
        QCOMPARE(list->visualRect(ListRow(list, 0)).width(), 1600);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(list->uniformItemSizes());
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);

        // A new fill replaces the old lines.
        m_window->m_list->fill({u"b"_s, u"a"_s});
        QCOMPARE(ListTexts(list), (QStringList{u"a"_s, u"b"_s}));
        m_window->m_list->clear();
        QCOMPARE(ListCount(list), 0);
        QVERIFY(m_window->m_list->lines().isEmpty());
    }

    // A list far longer than any screen: the view shows the rows in list
    // order, find-next reaches one near the end, and emptying it (whose lines
    // are freed on a worker thread) leaves nothing behind.
    void aLongListIsFilledSearchedAndEmptied()
    {
        QStringList lines;
        for (int i = 0; i < 50000; ++i)
            lines << u"Riga %1 Lavoro"_s.arg((i * 7919) % 50000, 5, 10, QChar(u'0'));
        lines[123] += u" chiaveRARA"_s;
        QStringList sorted = lines;
        SortListLines(sorted);
        m_window->m_list->fill(std::move(lines));
        showWindow();
        QListView* list = m_window->lstRecords;
        QCOMPARE(ListTexts(list), sorted);
        // The key line's place after sorting is found by pattern. The search below uses
        // "chiaverara" against "chiaveRARA", so the match ignores case.
        const int at = int(sorted.indexOf(QRegularExpression(u".*chiaveRARA"_s)));
        m_window->txtTrova->setText(u"chiaverara"_s);
        m_window->btnTrovaClick();
        QCOMPARE(m_window->m_list->selectedRow(), at);
        QCOMPARE(m_window->m_list->selectedLine(), std::optional<QString>(sorted[at]));
        // The found row must meet the viewport, so the search also scrolled the list to a row near
        // its end.
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(ListRow(list, at))));
        m_window->m_list->clear();
        QCOMPARE(ListCount(list), 0);
        QCOMPARE(m_window->m_list->count(), 0);
        QVERIFY(m_window->m_list->lines().isEmpty());
        QCOMPARE(m_window->m_list->selectedRow(), -1);
    }

    void findNextSelectsAndShowsTheLine()
    {
        m_window->m_list->fill(ManyLines(400, 350));
        showWindow();
        QListView* list = m_window->lstRecords;
        // The key is typed as "CHIAVErara" and remembered as "chiaverara", so the stored key is in
        // lower case.
        QTest::keyClicks(m_window->txtTrova, u"CHIAVErara"_s);
        QTest::mouseClick(m_window->btnTrova, Qt::LeftButton);
        QCOMPARE(m_window->m_list->selectedRow(), 350);
        QVERIFY(list->selectionModel()->isSelected(ListRow(list, 350)));
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(ListRow(list, 350))));
        QCOMPARE(WindowA::LastFindKey, u"chiaverara"_s);
        QVERIFY(m_fakes->messages.shown.isEmpty());

        // The same key again: the only match stays selected.
        QTest::mouseClick(m_window->btnTrova, Qt::LeftButton);
        QCOMPARE(m_window->m_list->selectedRow(), 350);

        // No match: the selection stays, nothing is said.
        m_window->txtTrova->setText(u"assente"_s);
        QTest::mouseClick(m_window->btnTrova, Qt::LeftButton);
        QCOMPARE(m_window->m_list->selectedRow(), 350);
        QCOMPARE(WindowA::LastFindKey, u"assente"_s);
        QVERIFY(m_fakes->messages.shown.isEmpty());
    }

    void findNextOnAnEmptyListGivesTheNotice()
    {
        showWindow();
        // With no lines there is nothing to search, so the notice is shown and "prima" stays the
        // remembered key.
        WindowA::LastFindKey = u"prima"_s;
        m_window->txtTrova->setText(u"rossi"_s);
        QTest::mouseClick(m_window->btnTrova, Qt::LeftButton);
        QCOMPARE(m_fakes->messages.shown.size(), 1);
        QCOMPARE(m_fakes->messages.shown[0].kind, MessageKind::Notice);
        QCOMPARE(m_fakes->messages.shown[0].text,
                 u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
        QCOMPARE(WindowA::LastFindKey, u"prima"_s);
    }

    void focusWithoutSelectionCountsAsNoSelection()
    {
        // Lines 0 and 2 hold the key. A list that merely has the focus has a
        // current row but no selection: find-next must still start at line 0.
        m_window->m_list->fill({u"a rossi"_s, u"b"_s, u"c rossi"_s});
        showWindow();
        m_window->lstRecords->setFocus();
        // NoUpdate makes row 1 current without selecting it, so selectedRow still reports -1.
        m_window->lstRecords->selectionModel()->setCurrentIndex(ListRow(m_window->lstRecords, 1),
                                                                QItemSelectionModel::NoUpdate);
        QCOMPARE(m_window->m_list->selectedRow(), -1);
        m_window->txtTrova->setText(u"rossi"_s);
        m_window->btnTrovaClick();
        QCOMPARE(m_window->m_list->selectedRow(), 0);
    }

    void theKeyIsKeptPerWindowClass()
    {
        const QStringList lines = {u"a rossi"_s, u"b"_s, u"c rossi"_s};
        m_window->m_list->fill(lines);
        m_window->txtTrova->setText(u"rossi"_s);
        m_window->btnTrovaClick();
        QCOMPARE(m_window->m_list->selectedRow(), 0);
        // The static key still holds "rossi" after the window is gone, so the next window's search
        // counts as a repeat.
        delete m_window;

        // A new window of the same class takes the same key as a repeat: it
        // starts after line 0.
        m_window = new WindowA;
        m_window->m_list->fill(lines);
        m_window->txtTrova->setText(u"rossi"_s);
        m_window->btnTrovaClick();
        QCOMPARE(m_window->m_list->selectedRow(), 2);

        // Another class remembers its own key.
        WindowB other;
        other.m_list->fill(lines);
        other.txtTrova->setText(u"rossi"_s);
        other.btnTrovaClick();
        QCOMPARE(other.m_list->selectedRow(), 0);
        QCOMPARE(WindowB::LastFindKey, u"rossi"_s);
    }

    void returnInTheKeyMovesToTrovaAndASecondReturnPressesIt()
    {
        m_window->m_list->fill({u"uno"_s, u"due"_s, u"tre"_s});
        showWindow();
        m_window->txtTrova->setFocus();
        QTRY_VERIFY(m_window->txtTrova->hasFocus());
        QTest::keyClicks(m_window->txtTrova, u"tre"_s);
        // The first Return only moves the focus to Trova and keeps the window open; nothing is
        // searched yet.
        QTest::keyClick(m_window->txtTrova, Qt::Key_Return);
        QVERIFY(m_window->btnTrova->hasFocus());
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->m_list->selectedRow(), -1); // nothing searched yet
        // btnTrova is autoDefault, so Return on it presses it and runs the search, which reaches
        // "tre".
        QTest::keyClick(m_window->btnTrova, Qt::Key_Return);
        QCOMPARE(m_window->m_list->selectedLine(), std::optional<QString>(u"tre"_s));
        QVERIFY(m_window->isVisible());
        // Other keys still reach the field.
        m_window->txtTrova->setFocus();
        QTest::keyClick(m_window->txtTrova, Qt::Key_Backspace);
        QCOMPARE(m_window->txtTrova->text(), u"tr"_s);
    }

    void doubleClickRunsTheHandlerOnLinesAndOnEmptySpace()
    {
        m_window->m_list->fill({u"uno"_s, u"due"_s});
        showWindow();
        QListView* list = m_window->lstRecords;
        QWidget* viewport = list->viewport();

        // Below the last line: nothing selected, the handler still runs.
        const QPoint empty(20, viewport->height() - 10);
        QVERIFY(!list->indexAt(empty).isValid());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
        QCOMPARE(m_window->picks, 1);
        QVERIFY(!m_window->picked.has_value());

        const QPoint second = list->visualRect(ListRow(list, 1)).center();
        // The lines are sorted, so row 1 is "uno" ("due" comes first); the single click selects it
        // before the double-click.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, second);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, second);
        QCOMPARE(m_window->picks, 2);
        QCOMPARE(m_window->picked, std::optional<QString>(u"uno"_s));
    }
};

QTEST_MAIN(tst_ResultList)
#include "tst_ResultList.moc"
