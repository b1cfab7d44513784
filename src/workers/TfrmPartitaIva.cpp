/*
 * Sets up a CheckWindow for VAT numbers: the base builds the window and its edit from these
 * settings, and this class only supplies the verdict.
 */
#include "workers/TfrmPartitaIva.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfrmPartitaIva* frmPartitaIva = nullptr;

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent)
    : CheckWindow(parent, {u"frmPartitaIva"_s, u" Controllo partita IVA"_s, 480, 254,
                           u"Immettere il numero di partita IVA e premere il pulsante di controllo."_s,
                           u"txtPartitaIva"_s, 11, KeyFilter::Digits, CaseRule::None})
{
    // Exposes the base's single edit under this window's own name.
    txtPartitaIva = edit();
}

CheckVerdict TfrmPartitaIva::verdict(const QString& text) const { return PartitaIvaVerdict(text); }
