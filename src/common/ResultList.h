#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRect;
class QWidget;
class Report;

// The list part shared by the five result-list windows: the list of lines with
// its look and order, the find-next field and button, the print button with the
// list report, and the instruction labels. It creates its controls into the
// window's page and exposes them under their usual names; the window keeps its
// own handlers (btnTrovaClick, txtTrovaKeyDown, btnStampaClick,
// lstRecordsDblClick) and calls the operations below from them:
//
//     class TfrmX : public FreshWindow, public ListControls { ... };
//     m_list = new ResultList(panContainer, LastFindKey);   // one static per class
//     AdoptListControls(*m_list);                           // lstRecords, txtTrova, ...
//     connect(btnTrova, &QPushButton::clicked, this, &TfrmX::btnTrovaClick);
//     m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
//     m_list->doubleClicked = [this] { lstRecordsDblClick(); };
//
//     void TfrmX::btnTrovaClick() { m_list->findNext(); }
//     bool TfrmX::txtTrovaKeyDown(QKeyEvent* e) { return m_list->returnMovesToTrova(e); }
// The shared controls under their usual names. A list window derives from it
// too, so that its own global instance shows them by those names.
struct ListControls
{
    QListView* lstRecords = nullptr; // shows the lines through its model
    QLineEdit* txtTrova = nullptr;
    QPushButton* btnTrova = nullptr;
    QPushButton* btnStampa = nullptr;
    QLabel* lblRigo01 = nullptr;
    QLabel* lblRigo02 = nullptr;
    QLabel* lblRigo03 = nullptr; // nullptr without the pick hint
    Report* frxReport = nullptr; // the list report, owned by the page

    void AdoptListControls(const ListControls& from) { *this = from; }
};

class ListLinesModel;

class ResultList : public QObject, public ListControls
{
    Q_OBJECT

public:
    // The pay summary has no picking and so no third instruction line.
    enum class PickHint { Shown, None };

    ResultList(QWidget* page, QString& lastFindKey, PickHint hint = PickHint::Shown);

    // A key pressed in txtTrova; true when the hook handled it.
    std::function<bool(QKeyEvent*)> trovaKeyDown;
    // A double click anywhere in the list, on a line or on empty space.
    std::function<void()> doubleClicked;

    // Replaces the list with the lines, sorted once in list order and shown
    // with the item look. `complete` false (a build cut short by a file
    // failure) skips the final step that widens the items to 1600. Pass the
    // lines with std::move where the caller no longer needs them: a shared
    // list would be copied before it is sorted. False when memory ran out
    // before the lines could be put in: the list keeps what it showed, and
    // the caller has a list that stopped short to tell the user of.
    bool fill(QStringList lines, bool complete = true);
    // Empties the list at once; the lines themselves are let go of in the
    // background when there are many.
    void clear();
    // The lines in list order. They are put together on the first call after
    // a fill: where only their number is needed, count() is cheaper.
    const QStringList& lines() const;
    int count() const;
    // The selected line's number, -1 when none; and its text.
    int selectedRow() const;
    std::optional<QString> selectedLine() const;

    // Find-next with the key in txtTrova: selects and shows the next line that
    // holds it, or gives the empty-list notice.
    void findNext();
    // Empties the remembered find-next key and txtTrova, so that the next
    // find-next starts from the first line.
    void clearFind();
    // Return (or Enter) in txtTrova moves the focus to btnTrova, so that a
    // second Return presses it. True when the key was Return.
    bool returnMovesToTrova(QKeyEvent* event);
    // Prints the list's lines, then `extraLines`, under `title` on the default
    // printer. False when nothing was printed (an error box said why).
    bool print(const QString& title, const QStringList& extraLines = {});

    // A plain arrangement of the controls in `area` of the page; windows may
    // move them as they like.
    void placeControls(const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    QString* m_lastFindKey;
    ListLinesModel* m_model;
};

inline const QString msgListaNonApplicabile =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
inline const QString txtRigo01 = QStringLiteral(
    "Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere il pulsante Trova.");
inline const QString txtRigo02 = QStringLiteral(
    "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo clic su Trova.");
inline const QString txtRigo03 =
    QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic.");
