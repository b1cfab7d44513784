#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;
class QWidget;

// A small banded report: named text objects (memos) and lines placed on bands
// or straight on the page, laid out into pages and painted with QPainter, so the
// same pages go to a printer, a print preview or a PDF file.
//
// Lengths are report units of 1/96 inch, measured from the top left corner of
// the printable area (inside the margins); fonts are in points. Both are mapped
// through the resolution of whatever is painted on.

inline constexpr double kReportUnitsPerMm = 96.0 / 25.4;
inline constexpr double MmToReportUnits(double mm) { return mm * kReportUnitsPerMm; }

struct ReportFont
{
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool fixedPitch = false; // columns of text must line up

    QFont toQFont() const;
};

class ReportObject
{
public:
    explicit ReportObject(const QString& name) : m_name(name) {}
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    const QString& name() const { return m_name; }

    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

private:
    QString m_name;
};

// A text box. Its text is a list of lines; with a line height set, the lines
// are laid out one below the other at that pitch and the memo can split across
// pages between two lines, otherwise the text is drawn as one block in the box.
class ReportMemo final : public ReportObject
{
public:
    using ReportObject::ReportObject;

    QString text() const { return m_lines.join(u'\n'); }
    void setText(const QString& text);
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    void clearLines() { m_lines.clear(); }
    void appendLine(const QString& line) { m_lines.append(line); }

    ReportFont font;
    QColor textColor = Qt::black;
    QColor fillColor;        // invalid: no fill
    bool frame = false;      // thin outline round the box
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double lineHeight = 0;   // > 0: line by line at this pitch, splittable

    // Lines that fit in the memo's height at its pitch (all lines when the
    // memo is drawn as one block).
    qsizetype visibleLineCount() const;

private:
    QStringList m_lines;
};

// A straight line from (left, top) to (left + width, top + height).
class ReportLine final : public ReportObject
{
public:
    using ReportObject::ReportObject;
    QColor color = Qt::black;
};

enum class BandKind {
    ReportTitle, // once, at the top of the first page
    MasterData,  // the data, after the title
    Footer,      // once, after the data
};

class ReportBand final
{
public:
    ReportBand(const QString& name, BandKind kind) : m_name(name), m_kind(kind) {}

    const QString& name() const { return m_name; }
    BandKind kind() const { return m_kind; }

    double height = 0;
    bool allowSplit = false; // may continue on the next page

    // The band owns its objects; positions are relative to the band's top.
    template <class T> T* add(const QString& name)
    {
        auto object = std::make_unique<T>(name);
        T* raw = object.get();
        m_objects.push_back(std::move(object));
        return raw;
    }
    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return m_objects; }

private:
    QString m_name;
    BandKind m_kind;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

class Report : public QObject
{
    Q_OBJECT

public:
    explicit Report(const QString& reportName, QObject* parent = nullptr);
    ~Report() override;

    const QString& reportName() const { return m_reportName; }

    // Page: paper, orientation and margins in millimetres.
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    // Bands are laid out in the order title, data, footer; within a kind, in
    // the order they were added.
    ReportBand* addBand(const QString& name, BandKind kind);
    // Objects at a fixed place on every page, outside any band.
    template <class T> T* addPageObject(const QString& name) { return m_page.add<T>(name); }

    // Finding objects by name, as the program fills the report before a print.
    ReportObject* findObject(const QString& name) const;
    ReportMemo* findMemo(const QString& name) const;
    ReportBand* findBand(const QString& name) const;

    // Lays the bands out into pages, discarding pages prepared before. Only
    // page ranges are kept, never copies of the text, so a list of any length
    // prepares in one pass.
    void prepare();
    int pageCount() const { return int(m_pages.size()); }

    // Sets paper, orientation and margins on the printer; needed before
    // painting, also on the printer of a print preview.
    void applyPageSetup(QPrinter* printer) const;
    // Paints the prepared pages that the printer's page range names (every
    // page when it names none; see PageChosen) on the printer, preparing first
    // if needed, `copies` times over in the one job. This is the only way a
    // report reaches paper, a PDF or a preview, so all of them show the same
    // pages. A range that names none of the pages prints nothing. False when
    // painting could not start or the printer reported an error.
    bool paint(QPrinter* printer, int copies = 1);
    // applyPageSetup, then paint: the prepared report on paper.
    bool print(QPrinter* printer);

    // One prepared page (0-based) on a painter already begun on a device.
    void paintPage(QPainter& painter, int page) const;

    double pageWidth() const;  // printable area, report units
    double pageHeight() const;

private:
    struct Slice
    {
        const ReportBand* band;
        double pageY; // where the slice starts on its page
        double from;  // the part of the band it shows, band coordinates
        double to;
    };
    struct Page
    {
        std::vector<Slice> slices;
    };

    void layOut(const ReportBand& band, std::vector<Page>& pages, double& y) const;
    double splitPoint(const ReportBand& band, double from, double limit) const;
    void paintSlice(QPainter& painter, const Slice& slice, double scaleX, double scaleY) const;
    void paintObject(QPainter& painter, const ReportObject& object, double x, double y,
                     double scaleX, double scaleY) const;
    void paintMemoLines(QPainter& painter, const ReportMemo& memo, double bandX, double pageY,
                        double from, double to, double scaleX, double scaleY) const;

    QString m_reportName;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    ReportBand m_page{QString(), BandKind::MasterData};
    std::vector<Page> m_pages;
    bool m_prepared = false;
};

// Whether page `page` (from 1) of a document is to be printed: every page,
// unless a range of pages was chosen in the print dialog, which leaves it on
// the printer. The printer itself prints whatever it is given, so each
// document picks its own pages.
bool PageChosen(const QPrinter& printer, int page);

// Prints a prepared report on the default printer, without a preview. No
// printer, or a printer that cannot be painted on, gives an error box instead
// of a silent nothing. True when the report was printed.
bool PrintOnDefaultPrinter(QWidget* parent, Report& report);

enum class PrintOutcome {
    Done,      // printed, or shown in the preview and closed
    Cancelled, // the user closed the print dialog, or asked for no copies
    Failed,    // no printer, or the pages could not be painted: an error box said so
};

// Prints a prepared report after the print dialog (printer, copies, pages) on
// the default printer: the pages chosen there, every page otherwise. The
// copies chosen there are printed as pages of one job: left on the printer as
// well, the print system would multiply them.
PrintOutcome PrintWithDialog(QWidget* parent, Report& report);

// Shows a prepared report in a modal preview window (zoom, full screen, page
// thumbnails, page navigation, printing through PrintWithDialog, closing) and
// returns when it is closed. The pages cannot be edited there. Failed when the
// preview could not paint the pages; an error box said so.
PrintOutcome PreviewReport(QWidget* parent, Report& report);

inline const QString msgNessunaStampante =
    QStringLiteral("Attenzione: nessuna stampante disponibile.");
inline const QString msgStampaNonRiuscita =
    QStringLiteral("Attenzione: non è stato possibile completare la stampa.");
