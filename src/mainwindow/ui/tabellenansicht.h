#pragma once
#include <QAbstractTableModel>
#include <QGroupBox>

#include <functional>
#include <vector>

struct Kontext;
class QTableView;
class QListView;
class QStringListModel;

// A table read straight from the record when it is shown: a side holds up to
// 32767 rows, far too many to copy into cells on every change.
class Satztabelle final : public QAbstractTableModel {
public:
    using Zelle = std::function<QString(int zeile, int spalte)>;
    Satztabelle(std::vector<QString> ueberschriften, std::function<int()> zeilen, Zelle zelle, QObject* eltern);
    int rowCount(const QModelIndex& = {}) const override { return zeilen_cache_; }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(ueberschriften_.size()); }
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    // The record changed: rows and cells are read anew.
    void Neu_lesen();

private:
    std::vector<QString> ueberschriften_;
    std::function<int()> zeilen_;
    Zelle zelle_;
    int zeilen_cache_ = 0;
};

// The frame "Import und Zuweisen" ("Impotr"): both contour tables, side 0
// above side 1, the carriage lists of the last preparation and the tokens of
// the last plot file read.
class Tabellenansicht final : public QGroupBox {
public:
    explicit Tabellenansicht(QWidget* eltern);
    void Verbinden(Kontext& k);
    // Reads the record anew; only while the frame is shown.
    void Spiegeln();

    QTableView* Seitentabelle(int seite) const { return seiten_[seite]; }
    QTableView* Schlittentabelle(int seite) const { return schlitten_[seite]; }
    QListView* Tokenliste() const { return liste_; }

private:
    Kontext* k_ = nullptr;
    QTableView* seiten_[2] = {};
    QTableView* schlitten_[2] = {};
    Satztabelle* seitenmodell_[2] = {};
    Satztabelle* schlittenmodell_[2] = {};
    QListView* liste_ = nullptr;
    QStringListModel* listenmodell_ = nullptr;
};
