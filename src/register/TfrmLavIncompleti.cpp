#include "register/TfrmLavIncompleti.h"

#include <QLabel>

#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "register/TfrmLavori.h"
#include "register/WorkSearch.h"

using namespace Qt::Literals::StringLiterals;

TfrmLavIncompleti* frmLavIncompleti = nullptr;

namespace {

const QString kPrintTitle = u"Riepilogo lavori incompleti"_s;

} // namespace

TfrmLavIncompleti::TfrmLavIncompleti(QWidget* owner)
    : ListPageWindow(owner, u"frmLavIncompleti"_s, u" Riepilogo lavori incompleti"_s,
                     u":/register/incompleti.png"_s, LastFindKey, kPrintTitle)
{
}

ListScan TfrmLavIncompleti::listedLines() { return IncompleteWorkLines(frmLavori->RegisterPath()); }

bool TfrmLavIncompleti::pickSelectedLine()
{
    // Only records that are themselves unfinished: a finished copy further on
    // in the file can give the very same line, and it is not what was listed.
    return PickWorkRecords(frmLavori->RegisterPath(), m_list->selectedLine(), WorkPick::IncompleteOnly,
                           [](const Record& record, qint64 number) {
                               frmLavori->LoadWorkCard(record);
                               frmLavori->lblPosizione->setText(QString::number(number));
                           });
}
