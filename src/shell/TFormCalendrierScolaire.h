#pragma once

#include "model/TCCalendrierScolaire.h"
#include "ui/FenetreReference.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The school calendar of the year: at the top, the first and last day of
// classes and the school weekdays, saved by their own button; below, the
// holidays and closures (a name, a first and a last day, a kind) in the
// list of the reference windows with its edit panel. A holiday must lie
// within the year's classes and overlap no other.
class TFormCalendrierScolaire : public FenetreReference {
    Q_OBJECT
public:
    explicit TFormCalendrierScolaire(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent, const QString& titre);

    // Reads the year's calendar into the top fields (the first Monday of
    // September and 30 June proposed when the year has none yet); false
    // after an error box.
    bool Charger();

    QDateEdit* DatePremierJour;
    QDateEdit* DateDernierJour;
    QList<QCheckBox*> CasesJours;  // Monday first
    QPushButton* BoutonEnregistrerAnnee;

    QLineEdit* EditRecherche;
    QLineEdit* EditNom;
    QDateEdit* DateDebutConge;
    QDateEdit* DateFinConge;
    QComboBox* ComboNature;

public slots:
    void EnregistrerAnneeClick();

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void PreparerModification(const SqlRow& ligne) override;
    void ViderChamps() override;
    bool ChampsRefuses() override;
    QString RequeteDoublons() const override;
    QString Cle() const override { return QStringLiteral("id"); }
    QString Table() const override { return QStringLiteral("conges_scolaires"); }
    QList<Doublon> Doublons(bool creation) const override;
    void Ecrire(bool creation) override;
    QList<Garde> Gardes() const override { return {}; }
    void Supprimer(const SqlRow& ligne) override;

private:
    QString JoursCoches() const;
    // Why the holiday's days do not fit the year's classes from `premier`
    // to `dernier` (invalid: no calendar yet); empty when they do.
    QString RefusAnnee(const QDate& premier, const QDate& dernier) const;
    // The stored first and last day of classes; invalid while the year has
    // no calendar.
    QDate m_premierJour;
    QDate m_dernierJour;
};
