#include "register/TfrmLavIncompleti.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>

#include "common/ListWindowLook.h"
#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "common/TextCase.h"
#include "register/TfrmLavori.h"
#include "register/WorkSearch.h"

using namespace Qt::Literals::StringLiterals;
using namespace ListWindowLook;

TfrmLavIncompleti* frmLavIncompleti = nullptr;

namespace {

const QString kPrintTitle = u"Riepilogo lavori incompleti"_s;

} // namespace

TfrmLavIncompleti::TfrmLavIncompleti(QWidget* owner) : FreshWindow(owner)
{
    setObjectName(u"frmLavIncompleti"_s);
    setWindowTitle(u" Riepilogo lavori incompleti"_s);
    FixWindowSize(this, kWindowWidth, kWindowHeight);

    panContainer = makePage(this, u"panContainer"_s);
    makePicture(panContainer, u"imgContainer"_s, u":/register/incompleti.png"_s, 24, 12);
    m_list = new ResultList(panContainer, LastFindKey);
    m_list->placeControls(QRect(86, 16, 723, 454));
    AdoptListControls(*m_list);
    // The list and the line below it use the whole width of the page.
    lstRecords->setGeometry(24, lstRecords->y(), 785, lstRecords->height());
    lblRigo03->setGeometry(24, lblRigo03->y(), 600, lblRigo03->height());

    btnChiudi = new QPushButton(u"Chiudi"_s, panContainer);
    btnChiudi->setObjectName(u"btnChiudi"_s);
    btnChiudi->setGeometry(699, 484, 110, 30);
    btnChiudi->setAutoDefault(true);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmLavIncompleti::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmLavIncompleti::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmLavIncompleti::btnStampaClick);
    m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
    m_list->doubleClicked = [this] { lstRecordsDblClick(); };
}

void TfrmLavIncompleti::FormShow()
{
    LastFindKey.clear();
    txtTrova->clear();
    WorkLines found = IncompleteWorkLines(frmLavori->RegisterPath());
    // A failure stops the list silently with the lines read so far, and
    // without the finishing touches of a complete list.
    if (found.opened)
        m_list->fill(std::move(found.lines), !found.failed);
    if (!found.failed)
        txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmLavIncompleti::FormClose() { m_list->clear(); }

void TfrmLavIncompleti::paintEvent(QPaintEvent*) { paintBackground(this); }

void TfrmLavIncompleti::btnChiudiClick() { closeWindow(); }

void TfrmLavIncompleti::btnTrovaClick() { m_list->findNext(); }

bool TfrmLavIncompleti::txtTrovaKeyDown(QKeyEvent* event) { return m_list->returnMovesToTrova(event); }

void TfrmLavIncompleti::btnStampaClick() { m_list->print(kPrintTitle); }

void TfrmLavIncompleti::lstRecordsDblClick()
{
    // Only records that are themselves unfinished: a finished copy further on
    // in the file can give the very same line, and it is not what was listed.
    // A failure closes the window without a word; what was loaded stays.
    PickWorkRecords(frmLavori->RegisterPath(), m_list->selectedLine(), WorkPick::IncompleteOnly,
                    [](const Record& record, qint64 number) {
                        frmLavori->LoadWorkCard(record);
                        frmLavori->lblPosizione->setText(QString::number(number));
                    });
    closeWindow();
}
