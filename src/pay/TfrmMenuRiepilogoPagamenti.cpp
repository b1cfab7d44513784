/*
 * Collects what a pay summary covers: the register year, an optional worker tax code and a period
 * of day and month pick-lists whose year labels mirror the year field. Pressing Visualizza with
 * the mouse shows a wait notice before the click is handled. The click clears the hidden date
 * labels and checks the raw texts through CheckPaySelection. On failure it reports the problem and
 * focuses the field named in the result. Otherwise it writes the register file into lblFile and
 * opens a modal TfrmRiepPagamenti, which reads lblFile, the dates and txtTipologia from the global
 * instance. FormShow resets the fields on every show, and FormClose returns to the start window.
 */
#include "pay/TfrmMenuRiepilogoPagamenti.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/FieldBehaviour.h"
#include "common/Messages.h"
#include "common/PictureButton.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "pay/PayLook.h"
#include "pay/PaySelection.h"
#include "pay/TfrmRiepPagamenti.h"
#include "shell/TfrmAvvio.h"
#include "workers/TfrmTrovaIstruttori.h"

using namespace Qt::Literals::StringLiterals;

// Global instance; the summary window reads the request from this pointer, not from its owner.
TfrmMenuRiepilogoPagamenti* frmMenuRiepilogoPagamenti = nullptr;

namespace {

QFont verdana(int points, bool bold)
{
    QFont f(u"Verdana"_s, points, bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// adjustSize fits the label to its text at creation only; a later setText does not resize it,
// which is why the year label is widened by hand below.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QPoint& at,
              const QFont& font)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->move(at);
    l->adjustSize();
    return l;
}

// A drop-down whose value can only be picked: it starts with no item chosen and
// an empty text.
QComboBox* pickList(QWidget* parent, const QString& name, const QStringList& items, const QRect& place)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setMaxVisibleItems(12);
    combo->setGeometry(place);
    combo->setFont(verdana(11, false));
    combo->setCurrentIndex(-1); // addItems chose the first item
    // Dropping the index alone can leave the first item's text in the editable field; clearing it
    // makes the pick-list start truly empty.
    combo->clearEditText();
    return combo;
}

// One of the two period boxes: day, month, the year label and the hidden date.
QGroupBox* periodBox(QWidget* stage, const QString& name, const QString& title, int x, QComboBox*& day,
                     QComboBox*& month, QLabel*& year, QLabel*& date, const QString& dayName,
                     const QString& monthName, const QString& yearName, const QString& dateName)
{
    // Each box is 440 by 120 at y 380. With x 40 and x 536 the two boxes leave a 56-pixel gap
    // between them (536 - 480).
    auto* box = new QGroupBox(title, stage);
    box->setObjectName(name);
    box->setFont(verdana(11, true));
    box->setGeometry(x, 380, 440, 120);
    label(box, QString(), u"Giorno:"_s, QPoint(20, 56), verdana(11, false));
    // The pointer arguments are references to the window's own members, so this call fills
    // txtGiornoInizio and the others directly.
    day = pickList(box, dayName, DayItems(), QRect(90, 52, 64, 26));
    label(box, QString(), u"Mese:"_s, QPoint(178, 56), verdana(11, false));
    month = pickList(box, monthName, MonthItems(), QRect(236, 52, 130, 26));
    year = label(box, yearName, u"ANNO"_s, QPoint(372, 48), verdana(16, true));
    // Room for any four-digit year, inside the box: sized to the design text
    // it would end past the box's right edge.
    year->resize(440 - 372 - 6, year->height());
    year->setStyleSheet(u"color: #1c2833;"_s);
    // The hidden date label has no text until a request writes one.
    date = new QLabel(box);
    date->setObjectName(dateName);
    date->hide();
    return box;
}

} // namespace

// The period boxes must exist before FormCreate runs, because FormCreate dereferences their
// pick-lists' line edits.
TfrmMenuRiepilogoPagamenti::TfrmMenuRiepilogoPagamenti(QWidget* parent)
    : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuRiepilogoPagamenti"_s);
    setWindowTitle(u" Quirendola - Riepilogo compensi"_s);

    QWidget* stage = PayLook::centredStage(this, 1016, 713);

    lblInfo01 = label(stage, u"lblInfo01"_s,
                      u"Questa applicazione consente di visualizzare lo storico dei compensi archiviati nel "
                      u"registro delle attività giornaliere indicando, all'occorrenza,"_s,
                      QPoint(40, 40), verdana(10, false));
    Label1 = label(stage, u"Label1"_s,
                   u"il codice fiscale di un lavoratore e specificando un intervallo di tempo."_s,
                   QPoint(40, 62), verdana(10, false));
    lblInfo02 = label(stage, u"lblInfo02"_s,
                      u"Compilare i campi sottostanti e premere il pulsante Visualizza riepilogo."_s,
                      QPoint(40, 96), verdana(10, true));

    lblCampo01 = label(stage, u"lblCampo01"_s,
                       u"Indicare l'anno solare di interesse e il codice fiscale di un lavoratore."_s,
                       QPoint(40, 160), verdana(11, true));
    lblCampo02 = label(stage, u"lblCampo02"_s,
                       u"Per ottenere lo storico dei compensi percepiti da tutti i lavoratori, non indicare "
                       u"nessun codice fiscale."_s,
                       QPoint(40, 184), verdana(10, false));

    titAnno = label(stage, u"titAnno"_s, u"Anno:"_s, QPoint(40, 236), verdana(11, false));
    txtAnno = new QLineEdit(stage);
    txtAnno->setObjectName(u"txtAnno"_s);
    txtAnno->setGeometry(100, 232, 70, 26);
    titTipologia = label(stage, u"titTipologia"_s, u"Codice fiscale lavoratore:"_s, QPoint(220, 236),
                         verdana(11, false));
    txtTipologia = new QLineEdit(stage);
    txtTipologia->setObjectName(u"txtTipologia"_s);
    txtTipologia->setGeometry(430, 232, 220, 26);
    for (QLineEdit* e : {txtAnno, txtTipologia})
        e->setFont(verdana(11, false));
    // Picture button beside the tax-code field that opens the worker search.
    impCodFisc = PayLook::pictureButton(stage, u"impCodFisc"_s, u":/pay/trova.png"_s);
    impCodFisc->move(660, 229);

    lblCampo03 = label(stage, u"lblCampo03"_s,
                       u"Indicare l'intervallo di tempo relativo al periodo da riepilogare."_s,
                       QPoint(40, 330), verdana(11, true));

    grpDataInizio = periodBox(stage, u"grpDataInizio"_s, u" Data inizio intervallo: "_s, 40, txtGiornoInizio,
                              txtMeseInizio, lblAnnoInizio, lblDataInizio, u"txtGiornoInizio"_s,
                              u"txtMeseInizio"_s, u"lblAnnoInizio"_s, u"lblDataInizio"_s);
    grpDataFine = periodBox(stage, u"grpDataFine"_s, u" Data fine intervallo: "_s, 536, txtGiornoFine,
                            txtMeseFine, lblAnnoFine, lblDataFine, u"txtGiornoFine"_s, u"txtMeseFine"_s,
                            u"lblAnnoFine"_s, u"lblDataFine"_s);

    // Placeholder text, replaced only by a request that passes the check and read back by the
    // summary window.
    lblFile = new QLabel(u"FilePath"_s, stage);
    lblFile->setObjectName(u"lblFile"_s);
    lblFile->hide();

    // The wait notice stays hidden until the mouse goes down on Visualizza.
    lblAttendere = label(stage, u"lblAttendere"_s, msgAttendereRiepilogo, QPoint(40, 560), verdana(12, true));
    lblAttendere->setStyleSheet(u"color: #a93226;"_s);
    lblAttendere->hide();

    btnVisualizza = new QPushButton(u"Visualizza riepilogo"_s, stage);
    btnVisualizza->setObjectName(u"btnVisualizza"_s);
    btnVisualizza->setGeometry(566, 620, 240, 42);
    btnEsci = new QPushButton(u"Esci"_s, stage);
    btnEsci->setObjectName(u"btnEsci"_s);
    btnEsci->setGeometry(826, 620, 150, 42);
    for (QPushButton* b : {btnVisualizza, btnEsci}) {
        b->setFont(verdana(12, true));
        b->setAutoDefault(true); // Return presses the focused button
    }

    // Tab runs year, tax code, start day, start month, end day, end month, Visualizza, Esci; the
    // search picture is not part of the chain.
    setTabOrder(txtAnno, txtTipologia);
    setTabOrder(txtTipologia, txtGiornoInizio);
    setTabOrder(txtGiornoInizio, txtMeseInizio);
    setTabOrder(txtMeseInizio, txtGiornoFine);
    setTabOrder(txtGiornoFine, txtMeseFine);
    setTabOrder(txtMeseFine, btnVisualizza);
    setTabOrder(btnVisualizza, btnEsci);

    // All six input fields get the highlight. The year accepts digits only, the tax code is
    // uppercased and trimmed, and the four pick-lists take no typing, so their values can only be
    // picked.
    m_fields = new FieldBehaviour(this);
    for (QWidget* field : fields())
        m_fields->addHighlight(field);
    m_fields->setSuccessor(txtAnno, txtTipologia);
    m_fields->setKeyFilter(txtAnno, KeyFilter::Digits);
    m_fields->setSuccessor(txtTipologia, txtGiornoInizio);
    m_fields->setCaseRule(txtTipologia, CaseRule::UpperAndTrim);
    for (QComboBox* combo : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine})
        m_fields->setKeyFilter(combo, KeyFilter::NoTyping);

    FormCreate();

    // The year labels follow every change of the year box, typed, pasted or
    // set by the program, so the dates always carry the year of the register.
    connect(txtAnno, &QLineEdit::textChanged, this, &TfrmMenuRiepilogoPagamenti::txtAnnoChange);
    connect(impCodFisc, &PictureButton::clicked, this, &TfrmMenuRiepilogoPagamenti::impCodFiscClick);
    // The filter sees the mouse press, which comes before the clicked signal, so the notice is
    // painted before the summary work starts.
    btnVisualizza->installEventFilter(this);
    connect(btnVisualizza, &QPushButton::clicked, this, &TfrmMenuRiepilogoPagamenti::btnVisualizzaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmMenuRiepilogoPagamenti::btnEsciClick);
}

void TfrmMenuRiepilogoPagamenti::FormCreate()
{
    // The day and month limits apply to the pick-lists' edit fields, which exist only because
    // pickList made them editable.
    txtAnno->setMaxLength(4);
    txtTipologia->setMaxLength(16);
    txtGiornoInizio->lineEdit()->setMaxLength(2);
    txtMeseInizio->lineEdit()->setMaxLength(9);
    txtGiornoFine->lineEdit()->setMaxLength(2);
    txtMeseFine->lineEdit()->setMaxLength(9);
}

void TfrmMenuRiepilogoPagamenti::FormShow()
{
    // Clearing the pick-lists on every show keeps a previous request's period from carrying over.
    for (QComboBox* combo : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine}) {
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    }
    txtTipologia->clear();
    // The year is set before txtAnnoChange is called, so the year labels show it.
    txtAnno->setText(CurrentYearText());
    txtAnnoChange(); // also when the year was already the current one
    // Focus goes to the tax code because the year is already filled in.
    txtTipologia->setFocus(Qt::OtherFocusReason);
}

QList<QWidget*> TfrmMenuRiepilogoPagamenti::fields() const
{
    return {txtAnno, txtTipologia, txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine};
}

// The labels copy whatever is typed, even a partial year; for example, typing "20" shows "20" in
// both boxes.
void TfrmMenuRiepilogoPagamenti::txtAnnoChange()
{
    const QString year = TrimControls(txtAnno->text());
    lblAnnoInizio->setText(year);
    lblAnnoFine->setText(year);
}

// The search window is modal and lives on the stack, so it is destroyed as soon as exec() returns.
void TfrmMenuRiepilogoPagamenti::impCodFiscClick()
{
    // A picked worker's tax code lands in frmMenuRiepilogoPagamenti's txtTipologia.
    TfrmTrovaIstruttori search(this);
    search.lblMemory->setText(u"riep_pagamenti"_s);
    search.exec();
}

bool TfrmMenuRiepilogoPagamenti::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left press on Visualizza shows the notice. Return or the space bar trigger the click
    // without a mouse press, so in that case no notice appears.
    if (watched == btnVisualizza && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        btnVisualizzaMouseDown();
    // The event is passed on rather than consumed, so the button still receives the press and
    // emits clicked.
    return LongLivedWindow::eventFilter(watched, event);
}

void TfrmMenuRiepilogoPagamenti::btnVisualizzaMouseDown()
{
    // Before the click: the notice is on screen while the summary is built.
    lblAttendere->show();
    // repaint() paints at once. A plain update would only paint after the summary has been built,
    // because building it blocks the event loop.
    lblAttendere->repaint();
}

void TfrmMenuRiepilogoPagamenti::btnVisualizzaClick()
{
    // Any exception from the check or from the summary ends with the archive notice and a hidden
    // wait notice.
    try {
        // The dates are cleared first, so an exception from the check cannot leave the previous
        // request's dates for the summary.
        lblDataInizio->clear();
        lblDataFine->clear();
        const PaySelection s = CheckPaySelection({txtAnno->text(), txtGiornoInizio->currentText(),
                                                  txtMeseInizio->currentText(), txtGiornoFine->currentText(),
                                                  txtMeseFine->currentText()});
        // The dates are written even when the check fails, so after a failure the labels hold
        // whatever the check returned.
        lblDataInizio->setText(s.dataInizio);
        lblDataFine->setText(s.dataFine);
        if (s.failure) {
            if (s.failure->box == PayCheckBox::Warning)
                ShowWarning(this, s.failure->message);
            else
                ShowNotice(this, s.failure->message);
            // The focus target is looked up by object name among this window's children. An empty
            // name, or a name that matches no child, leaves the focus where it is.
            if (!s.failure->focus.isEmpty()) {
                if (auto* target = findChild<QWidget*>(s.failure->focus))
                    target->setFocus(Qt::OtherFocusReason);
            }
            // No summary opens on a failure, so nothing else would hide the notice.
            lblAttendere->hide();
            return;
        }
        // lblFile changes only here, just before the summary opens and reads it.
        lblFile->setText(s.file);
        openSummary();
    } catch (...) {
        ShowNotice(this, msgArchivioNonAccessibile);
        lblAttendere->hide();
    }
}

void TfrmMenuRiepilogoPagamenti::openSummary()
{
    // A new summary for every request, gone as soon as it closes; it reads the
    // request from this window's global instance and hides lblAttendere itself.
    TfrmRiepPagamenti summary(this);
    summary.exec();
}

void TfrmMenuRiepilogoPagamenti::btnEsciClick() { close(); }

void TfrmMenuRiepilogoPagamenti::FormClose()
{
    // The start window is shown only if its global instance exists; the selection window is hidden
    // either way.
    if (frmAvvio)
        frmAvvio->show();
    hide();
}

void TfrmMenuRiepilogoPagamenti::paintEvent(QPaintEvent*)
{
    // Gradient from slate grey at the top to white at the bottom.
    PaintVerticalGradient(this, QColor(112, 128, 144), QColor(255, 255, 255));
}
