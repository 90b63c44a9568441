/*
 * Turns the courses an automatic placement proposes into the room weeks and teacher weeks they
 * touch, and opens a preview grid for one of them. VuesProposees groups and counts the courses per
 * room and per teacher. CoursDeLaVue filters the proposal with the same matching rule, DansLaVue.
 * OuvrirApercu builds a room or teacher window and passes it the proposed courses through
 * MontrerProposition before Charger, which merges them with the stored week.
 */
#include "schedule/ApercuPlacement.h"

#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TProgCoursEnseignantForm.h"
#include "ui/Gestionnaires.h"

#include <QCollator>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Example: 1 gives "1 heure proposée" and 3 gives "3 heures proposées"; any count of 1 or less
// gives the singular text.
QString LibelleHeures(int heures) {
    return heures > 1 ? QStringLiteral("%1 heures proposées").arg(heures) : QStringLiteral("1 heure proposée");
}

// A room view matches on the room's id and a teacher view on the course's teacher matricule.
bool DansLaVue(const VueProposee& vue, const TCCours& cours) {
    return vue.vue == VueGrille::Salle ? cours.GetSalle().GetId() == vue.idSalle
                                       : cours.MatriculeEnseignant() == vue.matricule;
}

}  // namespace

QList<VueProposee> VuesProposees(const QList<TCCours>& proposition) {
    QMap<int, VueProposee> salles;
    QMap<QString, VueProposee> enseignants;
    for (const TCCours& c : proposition) {
        VueProposee& salle = salles[c.GetSalle().GetId()];
        // The post-increment fills the fields only on a room's first course; its later courses
        // only add to the count. The view type stays at its Salle default.
        if (salle.heures++ == 0) {
            salle.idSalle = c.GetSalle().GetId();
            salle.libelle = QStringLiteral("Salle : ") + c.GetSalle().GetNom();
            salle.ordre = c.GetSalle().GetNom();
        }
        // A course without allocations counts in its room's hours but opens no teacher view.
        if (c.GetListeClasseLecons().isEmpty())
            continue;
        VueProposee& enseignant = enseignants[c.MatriculeEnseignant()];
        if (enseignant.heures++ == 0) {
            enseignant.vue = VueGrille::Enseignant;
            enseignant.matricule = c.MatriculeEnseignant();
            const TCClasseLecon& allocation = c.GetListeClasseLecons().first();
            enseignant.libelle = QStringLiteral("Enseignant : ") + NomCompletEnseignant(allocation) +
                                 QStringLiteral(" [") + enseignant.matricule + QLatin1Char(']');
            // When the first allocation has no teacher, the sort key stays empty.
            if (allocation.getEnseignant())
                enseignant.ordre = allocation.getEnseignant()->GetNom() + QLatin1Char(' ') +
                                   allocation.getEnseignant()->GetPrenom();
        }
    }
    // French order whatever the workstation's locale: accents sort with their letter.
    QCollator collation{QLocale(QLocale::French, QLocale::France)};
    // Numeric mode puts "Salle 2" before "Salle 10".
    collation.setNumericMode(true);
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    const auto trier = [&collation](QList<VueProposee> vues) {
        std::sort(vues.begin(), vues.end(), [&collation](const VueProposee& a, const VueProposee& b) {
            return collation.compare(a.ordre, b.ordre) < 0;
        });
        for (VueProposee& v : vues)
            v.libelle += QStringLiteral(" — ") + LibelleHeures(v.heures);
        return vues;
    };
    // Rooms come first, then teachers, each group sorted on its own. The hour count is appended to
    // each label after sorting, so it never affects the order.
    return trier(salles.values()) + trier(enseignants.values());
}

QList<TCCours> CoursDeLaVue(const VueProposee& vue, const QList<TCCours>& proposition) {
    QList<TCCours> cours;
    for (const TCCours& c : proposition)
        if (DansLaVue(vue, c))
            cours.append(c);
    return cours;
}

FenetreProgCours* OuvrirApercu(QWidget* parent, const VueProposee& vue, const QList<TCCours>& proposition) {
    const QList<TCCours> cours = CoursDeLaVue(vue, proposition);
    // A view with no proposed courses opens no window.
    if (cours.isEmpty())
        return nullptr;
    std::unique_ptr<FenetreProgCours> fenetre;
    if (vue.vue == VueGrille::Salle) {
        fenetre = std::make_unique<TFormProgCoursParSalle>(cours.first().GetSalle(), parent);
    } else {
        // The proposal carries the teacher as the allocations were read.
        std::optional<TCEnseignant> enseignant = cours.first().GetListeClasseLecons().first().getEnseignant();
        // The teacher is read from the database only when the proposal carries none. A failed read
        // or an unknown matricule returns null, and the unique_ptr frees nothing, since no window
        // was made yet.
        if (!enseignant && !Lire([&] { enseignant = TCEnseignant::findByMatricule(vue.matricule); }))
            return nullptr;
        if (!enseignant)
            return nullptr;
        fenetre = std::make_unique<TProgCoursEnseignantForm>(*enseignant, parent);
    }
    // This must come before Charger, which reads the proposed courses while it loads the week.
    fenetre->MontrerProposition(cours);
    if (!fenetre->Charger())
        return nullptr;
    // Any earlier return lets the unique_ptr delete the window. Once the window is shown, Qt
    // deletes it on close, so ownership is released.
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // Example: an available area of 1920×1040 gives a 1536×832 window.
    fenetre->resize(ecran.width() * 80 / 100, ecran.height() * 80 / 100);
    fenetre->show();
    return fenetre.release();
}
