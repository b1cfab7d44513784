#pragma once

#include "workers/CheckWindow.h"

class QLineEdit;

// The tax code check: the check letter of an Italian tax code.
class TfrmCodFisc : public CheckWindow
{
    Q_OBJECT

public:
    explicit TfrmCodFisc(QWidget* parent = nullptr);

    QLineEdit* txtCodFisc = nullptr;

protected:
    CheckVerdict verdict(const QString& text) const override;
};

extern TfrmCodFisc* frmCodFisc;
