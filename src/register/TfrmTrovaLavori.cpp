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
#include "common/Messages.h"
#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "register/TfrmLavori.h"
#include "register/WorkListLook.h"
#include "register/WorkSearch.h"

using namespace Qt::Literals::StringLiterals;
using namespace WorkListLook;

TfrmTrovaLavori* frmTrovaLavori = nullptr;

namespace {

const QString kCallerWorkCard = u"lavori"_s;
const QString kPrintTitle = u"Riepilogo prestazioni lavorative"_s;
const QColor kDarkCyan(0x00, 0x8B, 0x8B);

struct Criterion
{
    QLineEdit* TfrmTrovaLavori::*edit;
    const char16_t* name;
    const char16_t* caption;
};

// In tab order, which is also the order of WorkSearchFields and of the Return
// chain (the last one leads back to the first).
const Criterion kCriteria[] = {
    {&TfrmTrovaLavori::txtData, u"txtData", u"Data prestazione (gg/mm/aaaa):"},
    {&TfrmTrovaLavori::txtLuogo, u"txtLuogo", u"Sede operativa:"},
    {&TfrmTrovaLavori::txtAttivita, u"txtAttivita", u"Attività svolta:"},
    {&TfrmTrovaLavori::txtPostazione, u"txtPostazione", u"Postazione di lavoro:"},
    {&TfrmTrovaLavori::txtCognome, u"txtCognome", u"Cognome:"},
    {&TfrmTrovaLavori::txtNome, u"txtNome", u"Nome:"},
    {&TfrmTrovaLavori::txtCodFisc, u"txtCodFisc", u"Codice fiscale:"},
    {&TfrmTrovaLavori::txtMansione, u"txtMansione", u"Mansione:"},
    {&TfrmTrovaLavori::txtCodiceProg, u"txtCodiceProg", u"Codice identificativo progetto:"},
    {&TfrmTrovaLavori::txtNote, u"txtNote", u"Note:"},
};
static_assert(std::size(kCriteria) == WorkSearchFields.size());

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QPushButton* makeButton(QWidget* page, const QString& name, const QString& text, int x, int y)
{
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    button->setGeometry(x, y, 110, 30);
    // A focused button is pressed by Return too.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TfrmTrovaLavori::TfrmTrovaLavori(QWidget* owner) : FreshWindow(owner)
{
    setObjectName(u"frmTrovaLavori"_s);
    setWindowTitle(u" Trova prestazioni lavorative in archivio"_s);
    FixWindowSize(this, kWindowWidth, kWindowHeight);

    // Criteria page.
    panAvvio = makePage(this, u"panAvvio"_s);
    makePicture(panAvvio, u"imgAvvio"_s, u"trova"_s, 24, 18);
    const QString instructions[] = {
        u"Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e premere il pulsante Cerca."_s,
        u"Lasciare in bianco tutti gli altri campi."_s,
        u"Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."_s,
    };
    const int instructionTop[] = {12, 50, 70};
    for (int i = 0; i < 3; ++i) {
        QLabel* line = makeLabel(panAvvio, u"lblIstruzione%1"_s.arg(i + 1, 2, 10, QChar(u'0')),
                                 instructions[i], 86, instructionTop[i], 730, i == 0 ? 38 : 20);
        line->setFont(verdana(9, i == 0));
        line->setWordWrap(true);
    }

    m_fields = new FieldBehaviour(this);
    constexpr int rowTop = 104;
    constexpr int rowStep = 36;
    QLineEdit* previous = nullptr;
    for (std::size_t i = 0; i < std::size(kCriteria); ++i) {
        const Criterion& c = kCriteria[i];
        const int y = rowTop + int(i) * rowStep;
        const QString name = QString::fromUtf16(c.name);
        QLabel* caption = makeLabel(panAvvio, u"lbl"_s + name.mid(3), QString::fromUtf16(c.caption), 40,
                                    y + 3, 330, 24);
        caption->setFont(verdana(10, true));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        auto* edit = new QLineEdit(panAvvio);
        edit->setObjectName(name);
        edit->setFont(verdana(12, true));
        edit->setGeometry(386, y, 400, 30);
        this->*c.edit = edit;
        m_fields->addHighlight(edit);
        if (previous) {
            m_fields->setSuccessor(previous, edit);
            setTabOrder(previous, edit);
        }
        previous = edit;
    }
    m_fields->setSuccessor(txtNote, txtData);

    btnCerca = makeButton(panAvvio, u"btnCerca"_s, u"Cerca"_s, 556, 474);
    btnAnnulla = makeButton(panAvvio, u"btnAnnulla"_s, u"Chiudi"_s, 676, 474);
    setTabOrder(txtNote, btnCerca);
    setTabOrder(btnCerca, btnAnnulla);

    lblAttendere = makeLabel(panAvvio, u"lblAttendere"_s, u"Ricerca schede in corso. Attendere..."_s, 40,
                             478, 480, 24);
    lblAttendere->setFont(verdana(11, true));
    setTextColour(lblAttendere, kDarkCyan);
    lblAttendere->hide();
    lblConta = makeLabel(panAvvio, u"lblConta"_s, u"lblConta"_s, 0, 0, 10, 10);
    lblConta->hide();
    lblMemory = makeLabel(this, u"lblMemory"_s, u"lblMemory"_s, 0, 0, 10, 10);
    lblMemory->hide();

    // Results page, hidden until a search has run.
    panContainer = makePage(this, u"panContainer"_s);
    makePicture(panContainer, u"imgContainer"_s, u"trova"_s, 24, 12);
    lblTrovate = makeLabel(panContainer, u"lblTrovate"_s, u"Il presente elenco contiene 0 schede."_s, 86,
                           24, 700, 24);
    lblTrovate->setFont(verdana(11, true));
    setTextColour(lblTrovate, kDarkCyan);
    m_list = new ResultList(panContainer, LastFindKey);
    m_list->placeControls(QRect(24, 70, 785, 400));
    AdoptListControls(*m_list);
    btnChiudi = makeButton(panContainer, u"btnChiudi"_s, u"Chiudi"_s, 699, 484);
    panContainer->hide();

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
    for (std::size_t i = 0; i < std::size(kCriteria); ++i)
        criteria[i] = (this->*kCriteria[i].edit)->text();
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
    m_list->fill(std::move(found.lines));
    lblTrovate->setText(u"Il presente riepilogo contiene "_s + QString::number(m_list->count())
                        + u" schede."_s);
    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus(Qt::OtherFocusReason);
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
