#include "schedule/RecupererLeconsDepuisNotara.h"

#include "data/APDataModule.h"
#include "ui/DialogService.h"
#include "ui/Gestionnaires.h"

namespace {

// The lesson a subject stands for: the one with the subject's code, else
// the one with its title; empty when there is none.
QString leconExistante(TAPDataModule& dm, const QString& code, const QString& libelle) {
    const SqlRows lecons = dm.select(Connexion::Annee,
                                     QStringLiteral("SELECT L.code FROM Lecon L WHERE L.code = :code OR L.intitule = "
                                                    ":intitule FOR UPDATE"),
                                     {{QStringLiteral("code"), code}, {QStringLiteral("intitule"), libelle}});
    if (lecons.isEmpty())
        return {};
    for (const SqlRow& l : lecons) {
        if (l.text(QStringLiteral("code")).compare(code, Qt::CaseInsensitive) == 0)
            return l.text(QStringLiteral("code"));
    }
    return lecons.first().text(QStringLiteral("code"));
}

}  // namespace

void RecupererLeconsDepuisNotara() {
    TAPDataModule& dm = TAPDataModule::instance();
    QString liste;
    const SqlRows matieres = dm.select(Connexion::Annee, QStringLiteral("SELECT M.code, M.lib FROM Matiere M"));
    for (const SqlRow& matiere : matieres) {
        const QString c = matiere.text(QStringLiteral("code"));
        const QString l = matiere.text(QStringLiteral("lib"));
        QString codeLecon = leconExistante(dm, c, l);
        if (codeLecon.isEmpty()) {
            dm.execute(Connexion::Annee, QStringLiteral("INSERT INTO Lecon (code, intitule) VALUES (:code, :intitule)"),
                       {{QStringLiteral("code"), c}, {QStringLiteral("intitule"), l}});
            codeLecon = c;
        }
        const SqlRows repartition =
            dm.select(Connexion::Annee,
                      QStringLiteral("SELECT CM.classe, CM.matiere, CM.enseignant FROM classe_matiere CM\n"
                                     "WHERE matiere = :matiere"),
                      {{QStringLiteral("matiere"), c}});
        for (const SqlRow& cm : repartition) {
            const QString k = cm.text(QStringLiteral("classe"));
            const QVariant t = cm.value(QStringLiteral("enseignant"));
            const SqlParams cle = {{QStringLiteral("classe"), k}, {QStringLiteral("lecon"), codeLecon}};
            // Locked, so that two workstations importing at once cannot
            // both create the allocation.
            const SqlRows existantes = dm.select(
                Connexion::Annee,
                QStringLiteral("SELECT CL.code_classe, CL.code_lecon, CL.matricule_enseignant\n"
                               "FROM classe_lecon CL WHERE CL.code_classe = :classe AND CL.code_lecon = :lecon "
                               "FOR UPDATE"),
                cle);
            SqlParams valeurs = cle;
            valeurs.append({QStringLiteral("enseignant"), t});
            if (!existantes.isEmpty()) {
                bool aJour = true;
                for (const SqlRow& e : existantes)
                    aJour = aJour && e.value(QStringLiteral("matricule_enseignant")).toString() == t.toString() &&
                            e.isNull(QStringLiteral("matricule_enseignant")) == t.isNull();
                if (!aJour)
                    dm.execute(Connexion::Annee,
                               QStringLiteral("UPDATE classe_lecon SET matricule_enseignant = :enseignant WHERE "
                                              "code_classe = :classe AND  code_lecon = :lecon"),
                               valeurs);
                continue;
            }
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO classe_lecon (code_classe, code_lecon, matricule_enseignant) VALUES "
                                      "(:classe, :lecon, :enseignant)"),
                       valeurs);
            if (!liste.isEmpty())
                liste += QStringLiteral("\r\n");
            liste += QStringLiteral("(") + c + QStringLiteral(", ") + l + QStringLiteral(")") + QStringLiteral(" -- ") +
                     k + QStringLiteral(" -- ") + t.toString();
        }
    }
    dialogs().information(QStringLiteral("Liste des lecons par classe et enseignant importées : \r\n") + liste);
}

void MenuParamtresRecupererNotaraClick() {
    MessageEchec echec;
    echec.genre = GenreBoite::Avertissement;
    Executer([] { RecupererLeconsDepuisNotara(); }, echec);
}
