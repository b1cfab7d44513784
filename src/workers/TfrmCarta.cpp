/*
 * Checks a payment card number. CheckWindow takes a field of at most 30 characters that accepts
 * digits only and is trimmed, and hands its text to CartaVerdict for the verdict.
 */
#include "workers/TfrmCarta.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfrmCarta* frmCarta = nullptr;

TfrmCarta::TfrmCarta(QWidget* parent)
    : CheckWindow(parent, {u"frmCarta"_s, u" Controllo carta di credito"_s, 519, 254,
                           u"Immettere il numero di carta di credito e premere il pulsante di controllo."_s,
                           u"txtNumero"_s, 30, KeyFilter::Digits, CaseRule::UpperAndTrim})
{
    // The edit that the base created, kept under the name callers use.
    txtNumero = edit();
}

CheckVerdict TfrmCarta::verdict(const QString& text) const { return CartaVerdict(text); }
