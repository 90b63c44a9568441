#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class GrilleSemaine;
class GrilleSql;
class ListeEnseignants;

// Any teacher's week beside the room grid, without blocking it: busy cells
// in red with the lesson's title, free cells in green. It closes itself
// (and is freed) with "Fermer", its close box or the room grid's closing.
class TDisponobiliteEnseignantForm : public QDialog {
    Q_OBJECT
public:
    explicit TDisponobiliteEnseignantForm(QWidget* parent = nullptr);

    // Slots, title and the teacher list; false (the error shown) when the
    // slots could not be read.
    bool Initialiser();

    ListeEnseignants* Liste;
    QGroupBox* RadioGroup1;
    QLineEdit* Edit1;
    GrilleSql* DBGrid1;
    GrilleSemaine* StringGridEDT;
    QPushButton* ButtonFermer;

    QString Trich() const;
    QString Trisens() const;

signals:
    void fermee();

public slots:
    void RafraichirTab();
    void ClientDataSet1AfterScroll();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int resultat) override;
};
