/*
 * Checks an Italian tax code. CheckWindow takes a field of at most 16 characters that is
 * upper-cased and trimmed, and hands its text to CodFiscVerdict for the verdict.
 */
#include "workers/TfrmCodFisc.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfrmCodFisc* frmCodFisc = nullptr;

TfrmCodFisc::TfrmCodFisc(QWidget* parent)
    : CheckWindow(parent, {u"frmCodFisc"_s, u" Controllo codice fiscale"_s, 478, 254,
                           u"Immettere il codice fiscale e premere il pulsante di controllo."_s,
                           u"txtCodFisc"_s, 16, KeyFilter::None, CaseRule::UpperAndTrim})
{
    // The edit that the base created, kept under the name callers use.
    txtCodFisc = edit();
}

CheckVerdict TfrmCodFisc::verdict(const QString& text) const { return CodFiscVerdict(text); }
