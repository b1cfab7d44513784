/*
 * Creates the two pages of a search window in the given window: a criteria page with instructions,
 * one captioned edit per criterion, a search and a close button, and hidden status labels; and a
 * results page with a count caption, a ResultList and a close button. The results page starts
 * hidden; showResults swaps the two pages once the list has been filled.
 */
#include "common/SearchPages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/FieldBehaviour.h"
#include "common/ListWindowLook.h"
#include "common/ResultList.h"

using namespace Qt::Literals::StringLiterals;
using namespace ListWindowLook;

namespace {

const QColor kDarkCyan(0x00, 0x8B, 0x8B);

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QPushButton* makeButton(QWidget* page, const QString& name, const QString& text, int x, int y)
{
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    button->setGeometry(x, y, 110, 30);
    // A focused button is pressed by Return too.
    button->setAutoDefault(true);
    return button;
}

} // namespace

SearchPages MakeSearchPages(QWidget* window, FieldBehaviour& fields, std::span<const Criterion> criteria,
                            const QString& picture, QString& lastFindKey)
{
    SearchPages p;

    // Criteria page.
    p.panAvvio = makePage(window, u"panAvvio"_s);
    makePicture(p.panAvvio, u"imgAvvio"_s, picture, 24, 18);
    const QString instructions[] = {
        u"Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e premere il pulsante Cerca."_s,
        u"Lasciare in bianco tutti gli altri campi."_s,
        u"Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."_s,
    };
    // These are the tops of the three instruction lines. The first is 38 pixels tall, word-wrapped
    // and bold, so that it has room for two lines of text.
    const int instructionTop[] = {12, 50, 70};
    for (int i = 0; i < 3; ++i) {
        // The numbers are padded to two digits, which gives lblIstruzione01 to lblIstruzione03.
        QLabel* line = makeLabel(p.panAvvio, u"lblIstruzione%1"_s.arg(i + 1, 2, 10, QChar(u'0')),
                                 instructions[i], 86, instructionTop[i], 730, i == 0 ? 38 : 20);
        line->setFont(verdana(9, i == 0));
        line->setWordWrap(true);
    }

    constexpr int rowTop = 104;
    constexpr int rowStep = 36;
    QLineEdit* previous = nullptr;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        // Rows are 36 pixels apart from 104, so criterion 2 sits at y = 176; its caption is 3
        // pixels lower to sit level with the taller edit.
        const int y = rowTop + int(i) * rowStep;
        const QString name = QString::fromUtf16(criteria[i].name);
        // The caption's name is the edit's name with its first three characters replaced by lbl.
        QLabel* caption = makeLabel(p.panAvvio, u"lbl"_s + name.mid(3), QString::fromUtf16(criteria[i].caption),
                                    40, y + 3, 330, 24);
        caption->setFont(verdana(10, true));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        // No length limit, no key filter, no case rule: any text is a criterion.
        auto* edit = new QLineEdit(p.panAvvio);
        edit->setObjectName(name);
        edit->setFont(verdana(12, true));
        edit->setGeometry(386, y, 400, 30);
        fields.addHighlight(edit);
        // Each edit is linked to the one before it, both as its successor and in the tab order.
        if (previous) {
            fields.setSuccessor(previous, edit);
            QWidget::setTabOrder(previous, edit);
        }
        previous = edit;
        p.criteria.append(edit);
    }
    // Only the successor chain wraps from the last edit back to the first; tab from the last edit
    // goes on to Cerca instead.
    if (!p.criteria.isEmpty())
        fields.setSuccessor(p.criteria.last(), p.criteria.first());

    p.btnCerca = makeButton(p.panAvvio, u"btnCerca"_s, u"Cerca"_s, 556, 474);
    p.btnAnnulla = makeButton(p.panAvvio, u"btnAnnulla"_s, u"Chiudi"_s, 676, 474);
    // With no criteria there is no edit to tab from, so the tab order starts at Cerca.
    if (previous)
        QWidget::setTabOrder(previous, p.btnCerca);
    QWidget::setTabOrder(p.btnCerca, p.btnAnnulla);

    p.lblAttendere = makeLabel(p.panAvvio, u"lblAttendere"_s, u"Ricerca schede in corso. Attendere..."_s, 40,
                               478, 480, 24);
    p.lblAttendere->setFont(verdana(11, true));
    setTextColour(p.lblAttendere, kDarkCyan);
    p.lblAttendere->hide();
    p.lblConta = makeLabel(p.panAvvio, u"lblConta"_s, u"lblConta"_s, 0, 0, 10, 10);
    p.lblConta->hide();
    // Unlike lblConta, this label belongs to the window, not to the criteria page, so hiding a
    // page does not hide it.
    p.lblMemory = makeLabel(window, u"lblMemory"_s, u"lblMemory"_s, 0, 0, 10, 10);
    p.lblMemory->hide();

    // Results page.
    p.panContainer = makePage(window, u"panContainer"_s);
    makePicture(p.panContainer, u"imgContainer"_s, picture, 24, 12);
    p.lblTrovate = makeLabel(p.panContainer, u"lblTrovate"_s, u"Il presente elenco contiene 0 schede."_s, 86,
                             24, 700, 24);
    p.lblTrovate->setFont(verdana(11, true));
    setTextColour(p.lblTrovate, kDarkCyan);
    // The list uses the default pick hint, so it also creates the third instruction label with the
    // double-click hint.
    p.list = new ResultList(p.panContainer, lastFindKey);
    p.list->placeControls(QRect(24, 70, 785, 400));
    p.btnChiudi = makeButton(p.panContainer, u"btnChiudi"_s, u"Chiudi"_s, 699, 484);
    p.panContainer->hide();
    return p;
}

void SearchPages::showResults() const
{
    // The count comes from the list's row count, so this must run after the list has been filled.
    lblTrovate->setText(u"Il presente riepilogo contiene "_s + QString::number(list->count())
                        + u" schede."_s);
    panContainer->show();
    panAvvio->hide();
    // Only the field is emptied; the remembered find key stays as it was, unlike in clearFind.
    list->txtTrova->clear();
    list->txtTrova->setFocus(Qt::OtherFocusReason);
}
