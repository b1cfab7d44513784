#include "register/TfrmTrovaLavori.h"

#include <iterator>

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

#include "common/FieldBehaviour.h"
#include "common/ListWindowLook.h"
#include "common/Messages.h"
#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "common/SearchPages.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "register/TfrmLavori.h"
#include "register/WorkSearch.h"

using namespace Qt::Literals::StringLiterals;
using namespace ListWindowLook;

TfrmTrovaLavori* frmTrovaLavori = nullptr;

namespace {

const QString kCallerWorkCard = u"lavori"_s;
const QString kPrintTitle = u"Riepilogo prestazioni lavorative"_s;

// In tab order, which is also the order of WorkSearchFields and of the Return
// chain (the last one leads back to the first).
QLineEdit* TfrmTrovaLavori::* const kEdits[] = {
    &TfrmTrovaLavori::txtData,     &TfrmTrovaLavori::txtLuogo,     &TfrmTrovaLavori::txtAttivita,
    &TfrmTrovaLavori::txtPostazione, &TfrmTrovaLavori::txtCognome, &TfrmTrovaLavori::txtNome,
    &TfrmTrovaLavori::txtCodFisc,  &TfrmTrovaLavori::txtMansione,  &TfrmTrovaLavori::txtCodiceProg,
    &TfrmTrovaLavori::txtNote,
};
const Criterion kCriteria[] = {
    {u"txtData", u"Data prestazione (gg/mm/aaaa):"},
    {u"txtLuogo", u"Sede operativa:"},
    {u"txtAttivita", u"Attività svolta:"},
    {u"txtPostazione", u"Postazione di lavoro:"},
    {u"txtCognome", u"Cognome:"},
    {u"txtNome", u"Nome:"},
    {u"txtCodFisc", u"Codice fiscale:"},
    {u"txtMansione", u"Mansione:"},
    {u"txtCodiceProg", u"Codice identificativo progetto:"},
    {u"txtNote", u"Note:"},
};
static_assert(std::size(kCriteria) == WorkSearchFields.size() && std::size(kEdits) == std::size(kCriteria));

} // namespace

TfrmTrovaLavori::TfrmTrovaLavori(QWidget* owner) : FreshWindow(owner)
{
    setObjectName(u"frmTrovaLavori"_s);
    setWindowTitle(u" Trova prestazioni lavorative in archivio"_s);
    FixWindowSize(this, kWindowWidth, kWindowHeight);

    m_fields = new FieldBehaviour(this);
    m_pages = MakeSearchPages(this, *m_fields, kCriteria, u":/register/trova.png"_s, LastFindKey);
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        this->*kEdits[i] = m_pages.criteria[qsizetype(i)];
    panAvvio = m_pages.panAvvio;
    btnCerca = m_pages.btnCerca;
    btnAnnulla = m_pages.btnAnnulla;
    lblConta = m_pages.lblConta;
    lblAttendere = m_pages.lblAttendere;
    lblMemory = m_pages.lblMemory;
    panContainer = m_pages.panContainer;
    lblTrovate = m_pages.lblTrovate;
    btnChiudi = m_pages.btnChiudi;
    m_list = m_pages.list;
    AdoptListControls(*m_list);

    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaLavori::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaLavori::btnAnnullaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmTrovaLavori::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaLavori::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaLavori::btnStampaClick);
    m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
    m_list->doubleClicked = [this] { lstRecordsDblClick(); };
}

void TfrmTrovaLavori::FormShow()
{
    LastFindKey.clear();
    txtTrova->clear();
    txtData->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaLavori::FormClose()
{
    m_list->clear();
    lblAttendere->hide();
}

void TfrmTrovaLavori::paintEvent(QPaintEvent*) { paintBackground(this); }

bool TfrmTrovaLavori::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        btnCercaMouseDown();
    return FreshWindow::eventFilter(watched, event);
}

void TfrmTrovaLavori::btnCercaMouseDown() { lblAttendere->show(); }

void TfrmTrovaLavori::btnCercaClick()
{
    WorkCriteria criteria;
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        criteria[i] = (this->*kEdits[i])->text();
    lblConta->setText(QString::number(FilledCriteria(criteria)));
    // The scan holds the event loop: paint the notice now or it never shows.
    lblAttendere->repaint();

    WorkLines found = SearchWorkRegister(frmLavori->RegisterPath(), criteria);
    if (found.failed) {
        // The lines read before the failure stay in the hidden list; the
        // criteria page and its wait notice stay up for another try.
        if (found.opened)
            m_list->fill(std::move(found.lines), false);
        ShowNotice(this, ArchiveErrorText);
        return;
    }
    m_pages.showResults(std::move(found.lines));
}

void TfrmTrovaLavori::btnAnnullaClick() { closeWindow(); }

void TfrmTrovaLavori::btnChiudiClick() { closeWindow(); }

void TfrmTrovaLavori::btnTrovaClick() { m_list->findNext(); }

bool TfrmTrovaLavori::txtTrovaKeyDown(QKeyEvent* event) { return m_list->returnMovesToTrova(event); }

void TfrmTrovaLavori::btnStampaClick() { m_list->print(kPrintTitle); }

void TfrmTrovaLavori::lstRecordsDblClick()
{
    // Only the work card's own search loads anything; the register is opened
    // and closed all the same.
    const bool forWorkCard = TrimControls(lblMemory->text()) == kCallerWorkCard;
    const std::optional<QString> picked = forWorkCard ? m_list->selectedLine() : std::nullopt;
    // A failure closes the window without a word; what was loaded stays.
    PickWorkRecords(frmLavori->RegisterPath(), picked, WorkPick::AnyRecord, [](const Record& record, qint64 number) {
        frmLavori->LoadWorkCard(record);
        frmLavori->lblPosizione->setText(QString::number(number));
    });
    closeWindow();
}
