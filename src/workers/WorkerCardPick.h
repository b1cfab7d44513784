#pragma once

#include <QtGlobal>

class Record;

// A worker picked in one of the archive's lists goes onto the worker card,
// frmIstruttori: every field, and its record number, so that a later save on
// the card overwrites that record.
void LoadPickedWorkerCard(const Record& record, qint64 number);
