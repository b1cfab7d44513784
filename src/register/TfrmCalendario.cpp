#include "register/TfrmCalendario.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CoreServices.h"
#include "common/TextRules.h"
#include "register/TfrmLavori.h"

using namespace Qt::Literals::StringLiterals;

TfrmCalendario* frmCalendario = nullptr;

namespace {

const QString kCallerWorkDate = u"lavori_data"_s;

QFont namedFont(const QString& family, int pointSize, bool bold = false)
{
    QFont font(family, pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

} // namespace

TfrmCalendario::TfrmCalendario(QWidget* parent) : FreshWindow(parent, WindowPlacement::Owner)
{
    setObjectName(u"frmCalendario"_s);
    setWindowTitle(u" Importazione data"_s);
    setFixedSize(253, 294);

    auto* lblImporta = new QLabel(u"Importare una data:"_s, this);
    lblImporta->setObjectName(u"lblImporta"_s);
    lblImporta->setFont(namedFont(u"Tahoma"_s, 10, true));

    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(u"calAppuntamenti"_s);
    // Display only: the date handed over never depends on a locale.
    calAppuntamenti->setLocale(QLocale(QLocale::Italian));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setFont(namedFont(u"Tahoma"_s, 8));
    // A card's date holds a year of four digits: the toolkit's own range
    // would offer years down to -4714, which no card can hold.
    calAppuntamenti->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));

    btnImportaData = new QPushButton(u"Importa"_s, this);
    btnImportaData->setObjectName(u"btnImportaData"_s);
    btnAnnulla = new QPushButton(u"Annulla"_s, this);
    btnAnnulla->setObjectName(u"btnAnnulla"_s);
    for (QPushButton* button : {btnImportaData, btnAnnulla}) {
        button->setFont(namedFont(u"Tahoma"_s, 9));
        button->setFixedSize(90, 30);
    }

    lblMemory = new QLabel(u"lblMemory"_s, this);
    lblMemory->setObjectName(u"lblMemory"_s);
    lblMemory->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImportaData);
    buttons->addWidget(btnAnnulla);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 10);
    column->setSpacing(6);
    column->addWidget(lblImporta);
    column->addWidget(calAppuntamenti, 1);
    column->addLayout(buttons);

    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);

    // A fresh window for every use, so the calendar always opens on today,
    // never on the date already on the card.
    calAppuntamenti->setSelectedDate(Today());

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

void TfrmCalendario::btnImportaDataClick()
{
    // Exactly the caller's word, untrimmed: any other caller gets nothing.
    if (lblMemory->text() != kCallerWorkDate)
        return;
    frmLavori->txtData->setText(DateToText(calAppuntamenti->selectedDate()));
    closeWindow();
}

void TfrmCalendario::btnAnnullaClick() { closeWindow(); }
