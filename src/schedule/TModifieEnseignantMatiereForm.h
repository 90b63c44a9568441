#pragma once

#include "model/TCClasse.h"
#include "model/TCEnseignant.h"

#include <QDialog>
#include <QList>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class GrilleSemaine;
class GrilleSql;
class ListeEnseignants;

// A course position of the allocation whose teacher is being changed.
class ECours {
public:
    ECours(const QString& Jour, const QString& Debut) : m_jour(Jour), m_debut(Debut) {}
    static ECours Create(const QString& Jour, const QString& Debut) { return ECours(Jour, Debut); }
    const QString& GetJour() const { return m_jour; }
    const QString& GetDebut() const { return m_debut; }

private:
    QString m_jour;
    QString m_debut;  // "HH:mm"
};

// Changes the teacher of an allocation that may already have courses. The
// week of the teacher selected in the list is shown beside the allocation's
// own course positions, so a teacher who is busy at one of them is seen,
// and refused, before anything is saved.
class TModifieEnseignantMatiereForm : public QDialog {
    Q_OBJECT
public:
    explicit TModifieEnseignantMatiereForm(QWidget* parent = nullptr);

    // The allocation `idClasseLecon` of the class and lesson, currently
    // given by `matriculeEnseignant`.
    static void Ouvrir(QWidget* parent, int idClasseLecon, const QString& codeClasse, const QString& codeLecon,
                       const QString& intituleLecon, const QString& matriculeEnseignant);

    bool programme = false;
    QList<ECours> CoursAModifier;
    int idClasseLecon = 0;
    // The allocation and those sharing a current course with it, which
    // change teacher together (ascending ids).
    QList<int> Allocations;
    QString CodeLecon;
    std::optional<TCClasse> LaClasse;
    std::optional<TCEnseignant> CEnseignant;

    QLabel* CoursLabel;
    // Names the other classes of shared courses; hidden when there are none.
    QLabel* LabelCoursCommuns;
    ListeEnseignants* Liste;
    QGroupBox* RadioGroup1;
    QLineEdit* Edit1;
    GrilleSql* DBGrid1;
    GrilleSemaine* StringGridEDT;
    QPushButton* EnregistrerButton;
    QPushButton* ButtonFermer;

    void Initialiser(int idClasseLecon, const QString& codeClasse, const QString& codeLecon,
                     const QString& intituleLecon, const QString& matriculeEnseignant);
    int NumLigne(const QString& Debut, const QString& Fin) const;
    bool CoursProgramme(const QString& Jour, const QString& Debut) const;
    QString Trisens() const;

public slots:
    void RafraichirTab();
    void ClientDataSet1AfterScroll();
    void EnregistrerButtonClick();
};
