#include "schedule/ApercuPlacement.h"

#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TProgCoursEnseignantForm.h"
#include "ui/Gestionnaires.h"

#include <QCollator>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

QString LibelleHeures(int heures) {
    return heures > 1 ? QStringLiteral("%1 heures proposées").arg(heures) : QStringLiteral("1 heure proposée");
}

bool DansLaVue(const VueProposee& vue, const TCCours& cours) {
    return vue.vue == VueGrille::Salle ? cours.GetSalle().GetId() == vue.idSalle
                                       : cours.MatriculeEnseignant() == vue.matricule;
}

}  // namespace

QList<VueProposee> VuesProposees(const QList<TCCours>& proposition) {
    QList<VueProposee> salles;
    QList<VueProposee> enseignants;
    for (const TCCours& c : proposition) {
        auto salle = std::find_if(salles.begin(), salles.end(),
                                  [&](const VueProposee& v) { return v.idSalle == c.GetSalle().GetId(); });
        if (salle == salles.end())
            salle = salles.insert(salles.end(), {VueGrille::Salle, c.GetSalle().GetId(), QString(),
                                                 QStringLiteral("Salle : ") + c.GetSalle().GetNom(), 0});
        ++salle->heures;
        if (c.GetListeClasseLecons().isEmpty())
            continue;
        const QString matricule = c.MatriculeEnseignant();
        auto enseignant = std::find_if(enseignants.begin(), enseignants.end(),
                                       [&](const VueProposee& v) { return v.matricule == matricule; });
        if (enseignant == enseignants.end())
            enseignant = enseignants.insert(
                enseignants.end(), {VueGrille::Enseignant, 0, matricule,
                                    QStringLiteral("Enseignant : ") + NomCompletEnseignant(c.GetListeClasseLecons().first()) +
                                        QStringLiteral(" [") + matricule + QLatin1Char(']'),
                                    0});
        ++enseignant->heures;
    }
    QCollator ordre;
    ordre.setNumericMode(true);
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    const auto parNom = [&ordre](const VueProposee& a, const VueProposee& b) {
        return ordre.compare(a.libelle, b.libelle) < 0;
    };
    std::sort(salles.begin(), salles.end(), parNom);
    std::sort(enseignants.begin(), enseignants.end(), parNom);
    QList<VueProposee> vues = salles + enseignants;
    for (VueProposee& v : vues)
        v.libelle += QStringLiteral(" — ") + LibelleHeures(v.heures);
    return vues;
}

QList<TCCours> CoursDeLaVue(const VueProposee& vue, const QList<TCCours>& proposition) {
    QList<TCCours> cours;
    for (const TCCours& c : proposition)
        if (DansLaVue(vue, c))
            cours.append(c);
    return cours;
}

TFenetreProgCours* OuvrirApercu(QWidget* parent, const VueProposee& vue, const QList<TCCours>& proposition) {
    const QList<TCCours> cours = CoursDeLaVue(vue, proposition);
    if (cours.isEmpty())
        return nullptr;
    std::unique_ptr<TFenetreProgCours> fenetre;
    if (vue.vue == VueGrille::Salle) {
        fenetre = std::make_unique<TFormProgCoursParSalle>(cours.first().GetSalle(), parent);
    } else {
        // The proposal carries the teacher as the allocations were read.
        std::optional<TCEnseignant> enseignant = cours.first().GetListeClasseLecons().first().getEnseignant();
        if (!enseignant && !Lire([&] { enseignant = TCEnseignant::findByMatricule(vue.matricule); }))
            return nullptr;
        if (!enseignant)
            return nullptr;
        fenetre = std::make_unique<TProgCoursEnseignantForm>(*enseignant, parent);
    }
    fenetre->MontrerProposition(cours);
    if (!fenetre->Charger())
        return nullptr;
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    fenetre->resize(ecran.width() * 80 / 100, ecran.height() * 80 / 100);
    fenetre->show();
    return fenetre.release();
}
