#include "schedule/TModifieEnseignantMatiereForm.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/Jours.h"
#include "model/TCHeure.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/GrilleSemaine.h"
#include "ui/ListeEnseignants.h"
#include "ui/ModalRunner.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum Critere { Noms = 0, Matricule = 1 };

const QString kFormat = QStringLiteral("HH:mm");

const QColor kRouge(Qt::red);
const QColor kFuchsia(Qt::magenta);
const QColor kBleu(Qt::blue);

QWidget* legende(QWidget* parent, const QColor& couleur, const QString& texte) {
    auto* ligne = new QWidget(parent);
    auto* disposition = new QHBoxLayout(ligne);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* carre = new QFrame(ligne);
    carre->setFixedSize(16, 16);
    carre->setAutoFillBackground(true);
    QPalette p = carre->palette();
    p.setColor(QPalette::Window, couleur);
    carre->setPalette(p);
    carre->setFrameShape(QFrame::Box);
    auto* libelle = new QLabel(texte, ligne);
    libelle->setWordWrap(true);
    disposition->addWidget(carre, 0, Qt::AlignTop);
    disposition->addWidget(libelle, 1);
    return ligne;
}

}  // namespace

TModifieEnseignantMatiereForm::TModifieEnseignantMatiereForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ModifieEnseignantMatiereForm"));
    CoursLabel = new QLabel(this);
    CoursLabel->setObjectName(QStringLiteral("CoursLabel"));
    QFont titre = CoursLabel->font();
    titre.setBold(true);
    titre.setPointSize(titre.pointSize() + 1);
    CoursLabel->setFont(titre);

    Liste = new TListeEnseignants(
        OptionsEnseignants(QStringLiteral("dept")), false,
        [](const TListeRecherche& liste) {
            RequeteListe r;
            r.sql = QStringLiteral(
                "SELECT distinct P.mat, P.nom, P.pnom, E.civilite, D.nom AS dept FROM personne P  INNER JOIN "
                "personnel E ON E.mat = P.mat INNER JOIN Departement D ON E.dept = D.num\n");
            const QString texte = liste.texte();
            if (!texte.isEmpty()) {
                r.sql += liste.critere() == Noms
                             ? QStringLiteral("WHERE UPPER(CONCAT(P.nom, IF(P.pnom IS NULL, '', CONCAT(' ', "
                                              "P.pnom)))) LIKE :texte\n")
                             : QStringLiteral("WHERE P.mat LIKE :texte\n");
                r.params.append({QStringLiteral("texte"), MotifContient(texte)});
            }
            // No order before the first click on a title.
            if (liste.tri().Clique())
                r.sql += QStringLiteral("ORDER BY ") + liste.tri().Clause();
            return r;
        },
        this);
    RadioGroup1 = Liste->GroupeCriteres;
    Edit1 = Liste->Texte;
    DBGrid1 = Liste->Grille;
    connect(Liste, &TListeRecherche::ligneCouranteChangee, this, &TModifieEnseignantMatiereForm::ClientDataSet1AfterScroll);

    StringGridEDT = new TGrilleSemaine(this);
    StringGridEDT->setCouleurs([this](int ligne, int jour) -> CouleursCellule {
        if (StringGridEDT->EstPause(ligne))
            return {Qt::gray, Qt::gray};
        const bool occupe = !StringGridEDT->Texte(ligne, jour).isEmpty();
        if (CoursProgramme(NomJour(jour), StringGridEDT->DebutLigne(ligne)))
            return occupe ? CouleursCellule{kRouge, Qt::white} : CouleursCellule{kFuchsia, Qt::black};
        if (occupe)
            return {kBleu, Qt::white};
        return {Qt::white, Qt::white};
    });

    EnregistrerButton = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("EnregistrerButton"));
    EnregistrerButton->setDefault(true);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    connect(EnregistrerButton, &QPushButton::clicked, this, &TModifieEnseignantMatiereForm::EnregistrerButtonClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Liste, 1);
    gauche->addWidget(legende(this, kRouge,
                              QStringLiteral("Le cours dont vous voulez modifier l'enseignant est programmé et "
                                             "l'enseignant sélectionné est occupé à cette heure")));
    gauche->addWidget(legende(
        this, kFuchsia, QStringLiteral("Le cours dont vous voulez modifier l'enseignant est programmé à cette heure")));
    gauche->addWidget(legende(this, kBleu, QStringLiteral("L'enseignant sélectionné est occupé à cette heure")));
    auto* centre = new QHBoxLayout;
    centre->addLayout(gauche, 5);
    centre->addWidget(StringGridEDT, 7);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(CoursLabel);
    colonne->addLayout(centre, 1);
    colonne->addLayout(LigneBoutons({}, {EnregistrerButton, ButtonFermer}));
    resize(1340, 700);
}

void TModifieEnseignantMatiereForm::Ouvrir(QWidget* parent, int id, const QString& codeClasse,
                                           const QString& codeLecon, const QString& intituleLecon,
                                           const QString& matriculeEnseignant) {
    TModifieEnseignantMatiereForm fenetre(parent);
    if (!Lire([&] { fenetre.Initialiser(id, codeClasse, codeLecon, intituleLecon, matriculeEnseignant); }))
        return;
    runModal(fenetre);
    TAPDataModule::instance().CloseAllDataSet();
}

void TModifieEnseignantMatiereForm::Initialiser(int id, const QString& codeClasse, const QString& codeLecon,
                                                const QString& intituleLecon, const QString& matriculeEnseignant) {
    LaClasse = TCClasse::FindByCode(codeClasse);
    CEnseignant = TCEnseignant::findByMatricule(matriculeEnseignant);
    idClasseLecon = id;
    CodeLecon = codeLecon;
    CoursLabel->setText(QStringLiteral("Changement de l'enseignant du cours de ") + intituleLecon +
                        QStringLiteral(" en classe de ") + codeClasse);
    CoursAModifier.clear();
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee,
             QStringLiteral("SELECT jour, debut FROM heures H INNER JOIN cours C ON C.idheure = H.id\n"
                            "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id\n"
                            "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon\n"
                            "WHERE CL.code_classe = :code_classe AND CL.code_lecon = :code_lecon"),
             {{QStringLiteral("code_classe"), codeClasse}, {QStringLiteral("code_lecon"), codeLecon}}))
        CoursAModifier.append(ECours::Create(row.text("jour"), row.time("debut").toString(kFormat)));
    programme = !CoursAModifier.isEmpty();
    StringGridEDT->setCreneaux(TCHeure::Liste());
    setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Modifier le responsable d'un cours"));
    Liste->setCritere(Noms);  // clears the search text, which loads the teachers
}

QString TModifieEnseignantMatiereForm::Trisens() const {
    return Liste->tri().Trisens();
}

int TModifieEnseignantMatiereForm::NumLigne(const QString& Debut, const QString& Fin) const {
    return StringGridEDT->NumLigne(Debut, Fin);
}

bool TModifieEnseignantMatiereForm::CoursProgramme(const QString& Jour, const QString& Debut) const {
    for (const ECours& c : CoursAModifier)
        if (c.GetJour() == Jour && c.GetDebut() == Debut)
            return true;
    return false;
}

void TModifieEnseignantMatiereForm::RafraichirTab() {
    Liste->Rafraichir();
}

void TModifieEnseignantMatiereForm::ClientDataSet1AfterScroll() {
    StringGridEDT->ViderCellules();
    const auto enseignant = DBGrid1->LigneCourante();
    if (enseignant) {
        Lire([&] {
            for (const SqlRow& row : TAPDataModule::instance().select(
                     Connexion::Annee,
                     QStringLiteral(
                         "SELECT intitule, jour, debut, fin, S.nom AS nom_salle FROM lecon L INNER JOIN classe_lecon CL "
                         "ON L.code = CL.code_lecon INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon = CL.id  "
                         "INNER JOIN Cours C ON (C.id = CLC.id_cours AND C.valide = '1') INNER JOIN heures H ON "
                         "C.IDHEURE = H.ID INNER JOIN Salle S ON S.id = C.id_salle\n"
                         "WHERE CL.matricule_enseignant = :matricule"),
                     {{QStringLiteral("matricule"), enseignant->text(QStringLiteral("mat"))}})) {
                const int ligne = NumLigne(row.time("debut").toString(kFormat), row.time("fin").toString(kFormat));
                const int jour = kNomsJours.indexOf(row.text("jour")) + 1;
                if (ligne > 0 && jour > 0)
                    StringGridEDT->setTexte(ligne, jour,
                                            row.text("intitule") + QLatin1Char('\n') + row.text("nom_salle"));
            }
        });
    }
    StringGridEDT->viewport()->update();
}

void TModifieEnseignantMatiereForm::EnregistrerButtonClick() {
    const auto enseignant = DBGrid1->LigneCourante();
    if (Refuser({{!enseignant, QStringLiteral("Aucun enseignant sélectionné")}}))
        return;
    const QString indisponible = QStringLiteral("Impossible d'effetuer cette opérations : \r\nLa disponiblité de cet "
                                                "enseignant ne lui permet pas de faire le cours sélectionné");
    if (programme) {
        int occupes = 0;
        for (int ligne = 1; ligne <= StringGridEDT->nombreLignes(); ++ligne)
            for (int jour = 1; jour <= 7; ++jour)
                if (!StringGridEDT->Texte(ligne, jour).isEmpty() &&
                    CoursProgramme(NomJour(jour), StringGridEDT->DebutLigne(ligne)))
                    ++occupes;
        if (Refuser({{occupes > 0, indisponible, GenreBoite::Erreur}}))
            return;
    }
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez-vous cette opération?")))
        return;
    const QString matricule = enseignant->text(QStringLiteral("mat"));
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            // The week shown may be stale: the teacher's courses at the
            // allocation's slots are counted again, with the allocation held.
            dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM classe_lecon WHERE id = :id FOR UPDATE"),
                      {{QStringLiteral("id"), idClasseLecon}});
            const SqlRows conflits = dm.select(
                Connexion::Annee,
                QStringLiteral(
                    "SELECT COUNT(*) AS n FROM cours C INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id "
                    "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon WHERE C.valide = '1' AND "
                    "CL.matricule_enseignant = :matricule AND EXISTS (SELECT 1 FROM cours C2 INNER JOIN "
                    "classe_lecon_cours CLC2 ON CLC2.id_cours = C2.id INNER JOIN classe_lecon CL2 ON CL2.id = "
                    "CLC2.id_classe_lecon WHERE CL2.code_classe = :code_classe AND CL2.code_lecon = :code_lecon AND "
                    "C2.jour = C.jour AND C2.idheure = C.idheure)"),
                {{QStringLiteral("matricule"), matricule},
                 {QStringLiteral("code_classe"), LaClasse ? LaClasse->GetCode() : QString()},
                 {QStringLiteral("code_lecon"), CodeLecon}});
            if (conflits.first().integer("n") > 0) {
                PlayFailureSound();
                dialogs().error(indisponible);
                throw Abandon{};
            }
            dm.execute(Connexion::Annee,
                       QStringLiteral("UPDATE classe_lecon SET matricule_enseignant = :matricule_enseignant WHERE id = :id"),
                       {{QStringLiteral("matricule_enseignant"), matricule}, {QStringLiteral("id"), idClasseLecon}});
        },
        MessageEchec{QStringLiteral("Opération annulée. Une erreur est survenue:\r\n")});
    if (fait)
        accept();
}
