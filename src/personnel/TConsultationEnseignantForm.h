#pragma once

#include "ui/ListeRecherche.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The staff list: search by name or registration number, the current
// member's details and portrait, and from here new records, changes and
// guarded deletions.
class TConsultationEnseignantForm : public QDialog {
    Q_OBJECT
public:
    explicit TConsultationEnseignantForm(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QString Trich() const { return Liste->tri().Trich(); }
    QString Trisens() const { return Liste->tri().Trisens(); }

    ListeRecherche* Liste;
    QTabWidget* PageControlDetails;
    QLabel* ImagePhoto;
    QPushButton* BitBtnNouveau;
    QPushButton* BitBtnModifier;
    QPushButton* BitBtnSupprimer;
    QPushButton* BitBtnFermer;
    QAction* Nouveau;
    QAction* Modifier;
    QAction* Supprimer;
    QAction* Fermer;

    // The read-only detail field showing `champ` of the current row.
    QLineEdit* Detail(const QString& champ) const;

public slots:
    void Rafraichirtab();
    void AfficherDetails();
    void BitBtnNouveauClick();
    void BitBtnModifierClick();
    void BitBtnSupprimerClick();

private:
    RequeteListe Requete() const;
    QList<std::pair<QString, QLineEdit*>> m_details;
};

// Why the member `matricule` cannot be deleted (the first reason), or
// nothing. With `verrouiller`, inside the deletion's transaction: the rows
// are read as committed and locked, and a member deleted meanwhile is told.
QString RefusSuppressionPersonnel(const QString& matricule, bool verrouiller);
// The deleting statements of a member, inside the caller's transaction.
void SupprimerPersonnel(const QString& matricule);
