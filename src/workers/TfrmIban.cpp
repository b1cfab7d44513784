/*
 * Checks an IBAN. CheckWindow takes a field of at most 27 characters that is upper-cased and
 * trimmed, and hands its text to IbanVerdict for the verdict.
 */
#include "workers/TfrmIban.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfrmIban* frmIban = nullptr;

TfrmIban::TfrmIban(QWidget* parent)
    : CheckWindow(parent, {u"frmIban"_s, u" Controllo IBAN"_s, 608, 270,
                           u"Immettere l'IBAN e premere il pulsante di controllo."_s,
                           u"txtIban"_s, 27, KeyFilter::None, CaseRule::UpperAndTrim})
{
    // The edit that the base created, kept under the name callers use.
    txtIban = edit();
}

CheckVerdict TfrmIban::verdict(const QString& text) const { return IbanVerdict(text); }
