#include "model/ChangementEnseignant.h"

#include "model/Jours.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>

namespace {

QString moment(const QString& jour, int idHeure) {
    return CleJour(jour) + QLatin1Char('|') + QString::number(idHeure);
}

QString quand(const CoursAllocation& c) {
    return c.jour + QStringLiteral(" à ") + c.debut;
}

}  // namespace

QList<ChangementRefuse> ChangementsRefuses(const QList<ChangementEnseignant>& changements,
                                          const QList<CoursAllocation>& cours) {
    QHash<int, QString> actuel;  // allocation -> its teacher now
    QMultiHash<int, const CoursAllocation*> parAllocation, parCours;
    QMultiHash<QString, const CoursAllocation*> parMoment;
    for (const CoursAllocation& c : cours) {
        actuel.insert(c.idAllocation, c.matricule);
        parAllocation.insert(c.idAllocation, &c);
        parCours.insert(c.idCours, &c);
        parMoment.insert(moment(c.jour, c.idHeure), &c);
    }
    QHash<int, int> rang;  // allocation -> its place among the changes
    for (int i = 0; i < changements.size(); ++i)
        rang.insert(changements.at(i).idAllocation, i);

    QHash<int, QString> refus;  // allocation -> why
    // The teacher an allocation will have if every change still kept is made.
    const auto enseignant = [&](int allocation) {
        const auto r = rang.constFind(allocation);
        if (r != rang.constEnd() && !refus.contains(allocation))
            return changements.at(*r).matricule;
        return actuel.value(allocation);
    };

    // The other classes of a shared course keep one teacher.
    const auto partage = [&](const CoursAllocation& c, const ChangementEnseignant& ch) -> QString {
        for (auto p = parCours.constFind(c.idCours); p != parCours.constEnd() && p.key() == c.idCours; ++p) {
            const QString autre = enseignant((*p)->idAllocation);
            if ((*p)->idAllocation != ch.idAllocation && !autre.isEmpty() && autre != ch.matricule)
                return QStringLiteral("le cours du ") + quand(c) + QStringLiteral(" est commun avec la classe ") +
                       (*p)->codeClasse + QStringLiteral(", qui garde ") + autre;
        }
        return {};
    };
    // Another course at the same moment taught by the new teacher; of two
    // changes giving him the same moment, the first (rank `i`) wins.
    const auto occupe = [&](const CoursAllocation& c, const ChangementEnseignant& ch, int i) -> QString {
        const QString cle = moment(c.jour, c.idHeure);
        for (auto m = parMoment.constFind(cle); m != parMoment.constEnd() && m.key() == cle; ++m) {
            const CoursAllocation& o = **m;
            if (o.idCours == c.idCours || o.idAllocation == ch.idAllocation ||
                enseignant(o.idAllocation) != ch.matricule)
                continue;
            const auto r = rang.constFind(o.idAllocation);
            if (r != rang.constEnd() && !refus.contains(o.idAllocation) && *r > i)
                continue;
            return ch.matricule + QStringLiteral(" a déjà cours le ") + quand(c) + QStringLiteral(" (") + o.codeClasse +
                   QStringLiteral(", ") + o.intituleLecon + QLatin1Char(')');
        }
        return {};
    };

    // A change given up gives its allocation back its teacher, which may
    // undo a change judged before: judged again until nothing moves.
    bool encore = true;
    while (encore) {
        encore = false;
        for (int i = 0; i < changements.size(); ++i) {
            const ChangementEnseignant& ch = changements.at(i);
            if (refus.contains(ch.idAllocation))
                continue;
            QString raison;
            for (auto it = parAllocation.constFind(ch.idAllocation);
                 raison.isEmpty() && it != parAllocation.constEnd() && it.key() == ch.idAllocation; ++it) {
                raison = partage(**it, ch);
                if (raison.isEmpty())
                    raison = occupe(**it, ch, i);
            }
            if (!raison.isEmpty()) {
                refus.insert(ch.idAllocation, raison);
                encore = true;
            }
        }
    }

    QList<ChangementRefuse> refuses;
    for (const ChangementEnseignant& ch : changements)
        if (refus.contains(ch.idAllocation))
            refuses.append({ch.idAllocation, refus.value(ch.idAllocation)});
    return refuses;
}
