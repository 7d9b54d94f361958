/*
 * Builds the "Import und Zuweisen" frame: each side's contour table beside its carriage table,
 * with side 0 above side 1, and a token list on the right. A Satztabelle holds no cells. It keeps
 * a row-count function and a cell function that read the shared record, and it caches only the row
 * count, which is refreshed by Neu_lesen. Verbinden creates the four models from pointers into the
 * Kontext, so that record must outlive the frame. Spiegeln does nothing until Verbinden has run;
 * after that it re-reads every model and the token list.
 */
#include "mainwindow/ui/tabellenansicht.h"

#include "base/kontext.h"
#include "base/zahlen.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QTableView>

#include <algorithm>

namespace {

// Konturtabelle::Ist_leer marks placeholder values, which show as an empty string; every other
// value gets the zahl::Text number form.
QString Zahl(double v)
{
    // Empty cells (placeholders of a preparation) show empty.
    return Konturtabelle::Ist_leer(v) ? QString() : QString::fromStdString(zahl::Text(v));
}

QString Wert(const std::vector<double>& spalte, int zeile)
{
    // A row past the end of a column gives an empty cell, so columns of different lengths can
    // share one row count. For example, a column of 3 values shows nothing at row 3.
    return zeile < static_cast<int>(spalte.size()) ? Zahl(spalte[static_cast<size_t>(zeile)]) : QString();
}

// Each column as wide as its heading (measuring 32767 rows of cells would
// take longer than the user waits for the view).
void Spaltenbreiten(QTableView* t)
{
    const QFontMetrics m(t->horizontalHeader()->font());
    // Each width is the heading's pixel width plus 20, but at least 80. A heading 45 px wide gives
    // 80; one 150 px wide gives 170.
    for (int c = 0; c < t->model()->columnCount(); ++c)
        t->setColumnWidth(c, std::max(80, m.horizontalAdvance(t->model()->headerData(c, Qt::Horizontal).toString()) + 20));
}

QTableView* Tabelle(QWidget* eltern, const QString& name)
{
    auto* t = new QTableView(eltern);
    t->setObjectName(name);
    t->verticalHeader()->setDefaultSectionSize(18);
    t->horizontalHeader()->setStretchLastSection(true);
    // The views are read-only: no click or key opens a cell for editing.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

} // namespace

Satztabelle::Satztabelle(std::vector<QString> ueberschriften, std::function<int()> zeilen, Zelle zelle,
                         QObject* eltern)
    : QAbstractTableModel(eltern), ueberschriften_(std::move(ueberschriften)), zeilen_(std::move(zeilen)),
      zelle_(std::move(zelle))
{
}

QVariant Satztabelle::data(const QModelIndex& index, int rolle) const
{
    // Every request for alignment gets right alignment, so the numbers line up by their last
    // digit.
    if (rolle == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Only display text is produced, and only for rows below the count cached at the last
    // Neu_lesen, so the cell function is never asked for a row the view was not told about.
    if (rolle != Qt::DisplayRole || !index.isValid() || index.row() >= zeilen_cache_)
        return {};
    return zelle_(index.row(), index.column());
}

QVariant Satztabelle::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (rolle != Qt::DisplayRole)
        return {};
    if (richtung == Qt::Vertical)
        return abschnitt;  // row numbers from 0, as the program counts them
    // Sections beyond the list of headings get no heading.
    return abschnitt < columnCount() ? ueberschriften_[static_cast<size_t>(abschnitt)] : QVariant();
}

void Satztabelle::Neu_lesen()
{
    // The count is re-read inside the reset, so the views drop everything they knew and ask
    // rowCount again. Cells are read later, on demand, through data.
    beginResetModel();
    zeilen_cache_ = zeilen_();
    endResetModel();
}

Tabellenansicht::Tabellenansicht(QWidget* eltern) : QGroupBox("Import und Zuweisen", eltern)
{
    setObjectName("Impotr");
    auto* raster = new QGridLayout(this);
    const char* seitennamen[2] = {"linke Seite", "rechte Seite"};
    // Side s puts its labels in grid row 2s and its tables in row 2s+1: column 0 holds the contour
    // table and column 1 the carriage table. Side 1 therefore uses rows 2 and 3.
    for (int s = 0; s < 2; ++s) {
        raster->addWidget(new QLabel(seitennamen[s], this), 2 * s, 0);
        seiten_[s] = Tabelle(this, QString("Seite%1").arg(s));
        raster->addWidget(seiten_[s], 2 * s + 1, 0);
        schlitten_[s] = Tabelle(this, QString("Schlitten%1").arg(s));
        raster->addWidget(new QLabel(s == 0 ? "linker Schlitten" : "rechter Schlitten", this), 2 * s, 1);
        raster->addWidget(schlitten_[s], 2 * s + 1, 1);
    }
    raster->addWidget(new QLabel("List1", this), 0, 2);
    liste_ = new QListView(this);
    liste_->setObjectName("List1");
    listenmodell_ = new QStringListModel(this);
    liste_->setModel(listenmodell_);
    // The list starts in row 1 and spans 3 rows, reaching down beside the tables of both sides.
    raster->addWidget(liste_, 1, 2, 3, 1);
    raster->setColumnStretch(0, 5);
    raster->setColumnStretch(1, 2);
    raster->setColumnStretch(2, 1);
}

void Tabellenansicht::Verbinden(Kontext& k)
{
    // A second call with the same Kontext returns at once, so the models are not built a second
    // time.
    if (k_ == &k)
        return;
    k_ = &k;
    const std::vector<QString> spalten{"XR1 POS in µm",      "YR1 POS in µm",          "R Punkt gehört zu L Punkt",
                                       "StreckenlängeR",     "Streckenlänge bis Punkt", "% Anteil bis Punkt"};
    for (int s = 0; s < 2; ++s) {
        // The lambdas capture pointers into the record, not copies, so each refresh shows the
        // table as it stands.
        const Konturtabelle* t = &k.z.Kontur.Tabelle[s];
        seitenmodell_[s] = new Satztabelle(
            spalten, [t] { return t->Zeilen(); },
            [t](int r, int c) -> QString {
                switch (c) {
                case 0: return Wert(t->X, r);
                case 1: return Wert(t->Y, r);
                case 2:
                    // The object index is shown only where the row has an entry and that entry is
                    // not negative.
                    return r < static_cast<int>(t->Objekt_L.size()) && t->Objekt_L[static_cast<size_t>(r)] >= 0
                               ? QString::number(t->Objekt_L[static_cast<size_t>(r)])
                               : QString();
                case 3: return Wert(t->L_Laenge, r);
                case 4: return Wert(t->L_G_Laenge, r);
                // Column 5, and any higher index, shows the percentage column.
                default: return Wert(t->L_Prozentanteil, r);
                }
            },
            this);
        seiten_[s]->setModel(seitenmodell_[s]);
        // This runs after setModel, because it measures the headings of the model it finds on the
        // view.
        Spaltenbreiten(seiten_[s]);
        // The carriage rows are counted from the X list. Y is read with the same row index and
        // shows empty where it is shorter.
        const std::vector<double>* x = &k.z.Bewegung.XL2PosStep[s];
        const std::vector<double>* y = &k.z.Bewegung.YL2PosStep[s];
        schlittenmodell_[s] = new Satztabelle(
            {"X in µm", "Y in µm"}, [x] { return static_cast<int>(x->size()); },
            [x, y](int r, int c) { return Wert(c == 0 ? *x : *y, r); }, this);
        schlitten_[s]->setModel(schlittenmodell_[s]);
        Spaltenbreiten(schlitten_[s]);
    }
}

void Tabellenansicht::Spiegeln()
{
    // While the frame is hidden, the models keep the row count from their last read.
    if (k_ == nullptr || isHidden())
        return;
    for (int s = 0; s < 2; ++s) {
        seitenmodell_[s]->Neu_lesen();
        schlittenmodell_[s]->Neu_lesen();
    }
    QStringList tokens;
    for (const std::string& t : k_->z.Kontur.Gelesene_Woerter)
        tokens << QString::fromStdString(t);
    // The list is replaced only on a change, because setStringList resets the model and the view
    // would lose its selection and scroll position.
    if (listenmodell_->stringList() != tokens)
        listenmodell_->setStringList(tokens);
}
