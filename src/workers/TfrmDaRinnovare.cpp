#include "workers/TfrmDaRinnovare.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/CoreServices.h"
#include "common/ListWindowLook.h"
#include "common/ResultList.h"
#include "workers/TfrmIstruttori.h"
#include "workers/WorkerLists.h"

using namespace Qt::Literals::StringLiterals;
using namespace ListWindowLook;

TfrmDaRinnovare* frmDaRinnovare = nullptr;

namespace {

const QString kPrintTitle = u"Riepilogo contratti in scadenza o scaduti"_s;

} // namespace

TfrmDaRinnovare::TfrmDaRinnovare(QWidget* owner) : FreshWindow(owner)
{
    setObjectName(u"frmDaRinnovare"_s);
    setWindowTitle(u" Riepilogo contratti in scadenza o scaduti"_s);
    FixWindowSize(this, kWindowWidth, kWindowHeight);

    panContainer = makePage(this, u"panContainer"_s);
    makePicture(panContainer, u"imgContainer"_s, u":/workers/scaduti.png"_s, 24, 12);
    m_list = new ResultList(panContainer, LastFindKey);
    m_list->placeControls(QRect(86, 16, 723, 454));
    AdoptListControls(*m_list);
    // The list and the line below it use the whole width of the page.
    auto* list = panContainer->findChild<QWidget*>(u"lstRecords"_s);
    list->setGeometry(24, list->y(), 785, list->height());
    lblRigo03->setGeometry(24, lblRigo03->y(), 600, lblRigo03->height());

    btnChiudi = new QPushButton(u"Chiudi"_s, panContainer);
    btnChiudi->setObjectName(u"btnChiudi"_s);
    btnChiudi->setGeometry(699, 484, 110, 30);
    btnChiudi->setAutoDefault(true);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmDaRinnovare::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmDaRinnovare::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmDaRinnovare::btnStampaClick);
    m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
    m_list->doubleClicked = [this] { lstRecordsDblClick(); };
}

void TfrmDaRinnovare::FormShow()
{
    LastFindKey.clear();
    txtTrova->clear();
    ListScan found = ContractsDueLines(WorkerArchiveFileName(), Today());
    // A failure stops the list silently with the lines read so far, and
    // without the finishing touches of a complete list.
    if (found.opened)
        m_list->fill(std::move(found.lines), !found.failed);
    if (!found.failed)
        txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmDaRinnovare::FormClose() { m_list->clear(); }

void TfrmDaRinnovare::paintEvent(QPaintEvent*) { paintBackground(this); }

void TfrmDaRinnovare::btnChiudiClick() { closeWindow(); }

void TfrmDaRinnovare::btnTrovaClick() { m_list->findNext(); }

bool TfrmDaRinnovare::txtTrovaKeyDown(QKeyEvent* event) { return m_list->returnMovesToTrova(event); }

void TfrmDaRinnovare::btnStampaClick() { m_list->print(kPrintTitle); }

void TfrmDaRinnovare::lstRecordsDblClick()
{
    // Every record with the picked line, whether its contract is due or not:
    // the line is all there is to go by. A failure closes the window without
    // a word; what was loaded stays.
    PickWorkerRecords(WorkerArchiveFileName(), m_list->selectedLine(), BuildRenewalLine,
                      [](const Record& r, qint64 number) { frmIstruttori->LoadWorkerCard(r, number); });
    closeWindow();
}
