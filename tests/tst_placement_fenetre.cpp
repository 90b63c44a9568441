// The automatic placement as the user meets it: the window's proposal
// looked at in the room and teacher grids before anything is written, a
// cancel from the progress, and the horalinea-placement command.

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/Jours.h"
#include "model/PlacementDonnees.h"
#include "model/PlacementMoteur.h"
#include "schedule/TFormPlacementAuto.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TProgCoursEnseignantForm.h"
#include "support/Banc.h"
#include "support/EtatCours.h"
#include "support/FailFast.h"
#include "support/OutilLigneDeCommande.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleEdition.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString kAnnee = QStringLiteral("2042/2043");
constexpr int kGraine = 7;
// Steps, not seconds: the window and the test compute the same week.
constexpr quint64 kPas = 200000;

int compter(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Installation, sql).first().integer(QStringLiteral("n"));
}

// The grid row of a slot id: the slots are shown in id order.
int LigneDuCreneau(const FenetreProgCours& f, int idHeure) {
    const QList<TCHeure>& creneaux = f.StringGridEDT->creneaux();
    for (int i = 0; i < creneaux.size(); ++i)
        if (creneaux.at(i).GetId() == idHeure)
            return i + 1;
    return 0;
}

// The week cells a grid shows as proposed, as "row+day".
QStringList CasesProposees(const FenetreProgCours& f) {
    QStringList cases;
    for (int ligne = 1; ligne <= f.StringGridEDT->nombreLignes(); ++ligne)
        for (int jour = 1; jour <= 7; ++jour)
            if (f.EstProposee(ligne, jour))
                cases.append(QStringLiteral("%1+%2").arg(ligne).arg(jour));
    return cases;
}

}  // namespace

class TestPlacementFenetre : public Banc {
    Q_OBJECT

    std::unique_ptr<TFormPlacementAuto> m_fenetre;

    // The window with the proposal computed, as the user gets it.
    TFormPlacementAuto& proposer() {
        m_fenetre = std::make_unique<TFormPlacementAuto>(nullptr);
        m_fenetre->SpinGraine->setValue(kGraine);
        m_fenetre->PasFixes = kPas;
        m_fenetre->show();
        m_fenetre->Lancer();
        return *m_fenetre;
    }

    // The same proposal computed again: the search is the same for a seed.
    static QList<TCCours> propositionAttendue() {
        const PlacementCharge charge = ChargerPlacement(kAnnee);
        PlacementOptions o;
        o.graine = kGraine;
        o.pas = kPas;
        return CoursProposes(charge, PlacerAutomatiquement(charge.probleme, o));
    }

    static int IndexVue(const TFormPlacementAuto& f, const QString& debut) {
        for (int i = 0; i < f.ComboApercu->count(); ++i)
            if (f.ComboApercu->itemText(i).startsWith(debut))
                return i;
        return -1;
    }

    // The preview shows every stored course and, marked, every proposed one
    // of its week at its day and slot; nothing else is marked.
    static void verifierApercu(const FenetreProgCours& f, const QList<TCCours>& proposes, const QString& texteStocke) {
        QVERIFY(f.EstApercu());
        QVERIFY(f.windowTitle().contains(QStringLiteral("Aperçu de la proposition")));
        QVERIFY(f.Label1->text().endsWith(QStringLiteral("proposition non enregistrée")));
        const auto* legende = f.findChild<QLabel*>(QStringLiteral("LabelLegende"));
        QVERIFY(legende && legende->isVisible());
        QVERIFY(legende->text().contains(QStringLiteral("pas encore enregistrés")));
        QVERIFY(!f.ButtonEnregistrer->isVisible());
        QVERIFY(!f.MenuSelectionnerMatiere->isEnabled() && !f.MenuEnleverMatiere->isEnabled());
        // The stored course of Monday's first slot, unmarked.
        QVERIFY2(f.StringGridEDT->Texte(1, 1).contains(texteStocke), qPrintable(f.StringGridEDT->Texte(1, 1)));
        QVERIFY(!f.EstProposee(1, 1));
        QCOMPARE(f.StringGridEDT->Couleurs(1, 1).fond, QColor(Qt::white));
        QStringList attendues;
        for (const TCCours& c : proposes) {
            const int ligne = LigneDuCreneau(f, c.GetPlageHoraire().GetId());
            const int jour = NumeroJourStocke(c.GetJour());
            attendues.append(QStringLiteral("%1+%2").arg(ligne).arg(jour));
            QVERIFY2(f.StringGridEDT->Texte(ligne, jour).contains(TCCours::getListeCLasses(c)),
                     qPrintable(f.StringGridEDT->Texte(ligne, jour)));
            QCOMPARE(f.StringGridEDT->Couleurs(ligne, jour).fond, FenetreProgCours::CouleurProposee());
        }
        QStringList vues = CasesProposees(f);
        vues.sort();
        attendues.sort();
        QCOMPARE(vues, attendues);
        QVERIFY(!f.Modifiee());
    }

public:
    TestPlacementFenetre() : Banc(kAnnee) {}

private slots:
    // The command finds the year in the installation database.
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.acces = Ouverture::Aucun});
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, date_debut, date_fin) VALUES "
                                    "('2042/2043', '1', '2042-09-08', '2043-06-30')"));
        testdb::openSession(kAnnee);
    }
    // The small school with one stored course: 6A-MATH-T1 on Monday's
    // first slot in "Salle A1"; 14 hours left to place.
    void init() {
        petiteecole::semer(kAnnee);
        petiteecole::placerCours(kAnnee, 500, 1, QStringLiteral("Lundi"), 1, true, {1});
        installerServices();
    }
    void cleanup() {
        m_fenetre.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ranger();
    }

    // The room's and the teacher's weeks, opened from the list (the
    // teacher's with the keyboard), show the stored course and the
    // proposed ones marked; no key, menu or button changes or saves them;
    // looking writes nothing; abandoning closes the previews.
    void apercuDansLesGrilles() {
        const QStringList avant = EtatCours(501);
        const QList<TCCours> attendue = propositionAttendue();
        QCOMPARE(attendue.size(), 14);
        TFormPlacementAuto& f = proposer();
        QVERIFY(f.ButtonAccepter->isEnabled());
        QVERIFY(f.ComboApercu->isEnabled() && f.ButtonApercu->isEnabled());
        // Rooms by name, then teachers by surname, each with its hours.
        QStringList semaines;
        for (int i = 0; i < f.ComboApercu->count(); ++i)
            semaines.append(f.ComboApercu->itemText(i).section(QStringLiteral(" — "), 0, 0));
        QCOMPARE(semaines, (QStringList{QStringLiteral("Salle : Labo Chimie"), QStringLiteral("Salle : Salle A1"),
                                        QStringLiteral("Salle : salle b2"),
                                        QStringLiteral("Enseignant : Monsieur ÉBODÉ Jean [T3]"),
                                        QStringLiteral("Enseignant : Madame N'DIAYE Awa [T1]"),
                                        QStringLiteral("Enseignant : Monsieur O'BRIEN Seán [T2]")}));

        const auto salleA1 = [](const TCCours& c) { return c.GetSalle().GetId() == 1; };
        const auto deT1 = [](const TCCours& c) { return c.MatriculeEnseignant() == QStringLiteral("T1"); };
        QList<TCCours> dansA1, deT1s;
        std::copy_if(attendue.cbegin(), attendue.cend(), std::back_inserter(dansA1), salleA1);
        std::copy_if(attendue.cbegin(), attendue.cend(), std::back_inserter(deT1s), deT1);
        QVERIFY(!dansA1.isEmpty() && !deT1s.isEmpty());

        const int a1 = IndexVue(f, QStringLiteral("Salle : Salle A1 — %1 heures").arg(dansA1.size()));
        QVERIFY(a1 >= 0);
        f.ComboApercu->setCurrentIndex(a1);
        f.ButtonApercu->click();
        QCOMPARE(f.Apercus().size(), 1);
        auto* salle = qobject_cast<TFormProgCoursParSalle*>(f.Apercus().first());
        QVERIFY(salle);
        QCOMPARE(salle->LaSalle.GetId(), 1);
        verifierApercu(*salle, dansA1, QStringLiteral("N'DIAYE"));
        if (QTest::currentTestFailed())
            return;

        // Delete on a proposed cell, Space, the save: nothing moves, no
        // chooser or confirmation opens (either would fail the test).
        const TCCours& premier = dansA1.first();
        const int ligne = LigneDuCreneau(*salle, premier.GetPlageHoraire().GetId());
        const int jour = NumeroJourStocke(premier.GetJour());
        salle->StringGridEDT->Selectionner(ligne, jour, ligne, jour);
        QTest::keyClick(salle->StringGridEDT, Qt::Key_Delete);
        QTest::keyClick(salle->StringGridEDT, Qt::Key_Space);
        salle->StringGridEDT->Selectionner(1, 1, 1, 1);
        QTest::keyClick(salle->StringGridEDT, Qt::Key_Delete);
        salle->ButtonEnregistrerClick();
        QVERIFY(salle->EstProposee(ligne, jour));
        QVERIFY(!salle->StringGridEDT->Texte(1, 1).isEmpty());
        QVERIFY(!salle->PeutAnnuler() && !salle->Modifiee());

        // Tab to the list, choose the teacher, Enter.
        const int t1 =
            IndexVue(f, QStringLiteral("Enseignant : Madame N'DIAYE Awa [T1] — %1 heures").arg(deT1s.size()));
        QVERIFY(t1 >= 0);
        f.activateWindow();
        f.ComboApercu->setFocus();
        f.ComboApercu->setCurrentIndex(t1);
        QTest::keyClick(f.ComboApercu, Qt::Key_Return);
        QCOMPARE(f.Apercus().size(), 2);
        auto* enseignant = qobject_cast<TProgCoursEnseignantForm*>(f.Apercus().last());
        QVERIFY(enseignant);
        QCOMPARE(enseignant->CEnseignant.GetMatricule(), QStringLiteral("T1"));
        verifierApercu(*enseignant, deT1s, QStringLiteral("Salle A1"));
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(EtatCours(501), avant);
        QCOMPARE(m_services->dialogs().take(), QList<ScriptedDialogs::Box>{});
        f.ButtonAbandonner->click();
        QVERIFY(f.Apercus().isEmpty());
        QVERIFY(!f.ComboApercu->isEnabled() && f.ComboApercu->count() == 0);
        QCOMPARE(EtatCours(501), avant);
    }

    // The placement window runs modally as the menu opens it; the preview
    // it opens still answers the mouse (a click on "Fermer" closes it),
    // while a window outside it stays blocked.
    void apercuUtilisableSousLaFenetreModale() {
        m_fenetre = std::make_unique<TFormPlacementAuto>(nullptr);
        m_fenetre->PasFixes = kPas;
        TFormPlacementAuto& f = *m_fenetre;
        QPushButton etrangere(QStringLiteral("Ailleurs"));
        bool etrangereCliquee = false;
        connect(&etrangere, &QPushButton::clicked, this, [&] { etrangereCliquee = true; });
        etrangere.resize(120, 40);
        etrangere.show();
        bool apercuFerme = false;
        QTimer::singleShot(0, &f, [&] {
            f.Lancer();
            f.ButtonApercu->click();
            FenetreProgCours* apercu = f.Apercus().size() == 1 ? f.Apercus().first() : nullptr;
            if (apercu && QTest::qWaitForWindowExposed(apercu)) {
                QTest::mouseClick(apercu->windowHandle(), Qt::LeftButton, {},
                                  apercu->ButtonFermer->mapTo(apercu, apercu->ButtonFermer->rect().center()));
                apercuFerme = QTest::qWaitFor([&] { return f.Apercus().isEmpty(); }, 2000);
            }
            QTest::mouseClick(etrangere.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
            QTest::qWait(50);
            f.reject();
        });
        setModalHandler({});
        runModal(f);
        QVERIFY(apercuFerme);
        QVERIFY(!etrangereCliquee);
    }

    // Accepting closes the previews and writes the proposal.
    void accepterFermeLesApercus() {
        const int avant = EtatCours(501).size();
        TFormPlacementAuto& f = proposer();
        f.ButtonApercu->click();
        QCOMPARE(f.Apercus().size(), 1);
        f.ButtonAccepter->click();
        QVERIFY(f.Apercus().isEmpty());
        QCOMPARE(EtatCours(501).size(), avant + 14);
        QVERIFY(!f.ButtonApercu->isEnabled());
        // The week complete, a new window has nothing to place.
        TFormPlacementAuto suivante(nullptr);
        QCOMPARE(suivante.MemoRapport->toPlainText(),
                 QStringLiteral("Toutes les heures attribuées aux classes sont déjà placées : il n'y a rien à compléter."));
    }

    // The year handed to FET from the window: the file chosen is written
    // and the user told what went in; a cancelled choice writes nothing;
    // a file that cannot be written is an error naming it.
    void exporterPourFet() {
        QTemporaryDir dossier;
        const int avant = EtatCours(501).size();
        m_fenetre = std::make_unique<TFormPlacementAuto>(nullptr);
        TFormPlacementAuto& f = *m_fenetre;
        // On opening, the window says what is left to place.
        QVERIFY2(f.MemoRapport->toPlainText().startsWith(
                     QStringLiteral("14 heures sur les 15 attribuées aux classes restent à placer.")),
                 qPrintable(f.MemoRapport->toPlainText()));
        const QString chemin = dossier.filePath(QStringLiteral("année.fet"));
        m_services->dialogs().fileNames.enqueue(chemin);
        f.ButtonFet->click();
        QVERIFY(QFileInfo::exists(chemin));
        const auto boites = m_services->dialogs().take();
        QCOMPARE(boites.size(), 2);  // the file chosen, then what went in
        QCOMPARE(boites.at(1).kind, QStringLiteral("information"));
        QVERIFY2(boites.at(1).text.contains(QStringLiteral("15 heures dont 1 cours verrouillés")),
                 qPrintable(boites.at(1).text));

        m_services->dialogs().fileNames.enqueue(QString());
        f.ButtonFet->click();
        QCOMPARE(m_services->dialogs().take().size(), 1);

        const QString impossible = dossier.filePath(QStringLiteral("absent/année.fet"));
        m_services->dialogs().fileNames.enqueue(impossible);
        f.ButtonFet->click();
        const auto erreur = m_services->dialogs().take();
        QCOMPARE(erreur.size(), 2);
        QCOMPARE(erreur.at(1).kind, QStringLiteral("error"));
        QVERIFY2(erreur.at(1).text.contains(QStringLiteral("Impossible d'écrire le fichier")), qPrintable(erreur.at(1).text));
        QVERIFY(!QFileInfo::exists(impossible));
        QCOMPARE(EtatCours(501).size(), avant);
    }

    // A course saved from another workstation where the proposal puts one:
    // the preview keeps the stored course and says the proposed one is
    // hidden.
    void apercuDUneSemaineChangeeDepuis() {
        const QList<TCCours> attendue = propositionAttendue();
        TFormPlacementAuto& f = proposer();
        const TCCours& premier = attendue.first();
        petiteecole::placerCours(kAnnee, 600, premier.GetPlageHoraire().GetId(), premier.GetJour(),
                                 premier.GetSalle().GetId(), true, {premier.GetListeClasseLecons().first().getId()});
        f.ComboApercu->setCurrentIndex(IndexVue(f, QStringLiteral("Salle : ") + premier.GetSalle().GetNom()));
        f.ButtonApercu->click();
        QCOMPARE(f.Apercus().size(), 1);
        const FenetreProgCours& apercu = *f.Apercus().first();
        const int ligne = LigneDuCreneau(apercu, premier.GetPlageHoraire().GetId());
        QVERIFY(!apercu.EstProposee(ligne, NumeroJourStocke(premier.GetJour())));
        const auto boites = m_services->dialogs().take();
        QCOMPARE(boites.size(), 1);
        QVERIFY2(boites.first().text.startsWith(QStringLiteral("1 cours proposé(s) tombent sur une case occupée")),
                 qPrintable(boites.first().text));
    }

    // Cancelling from the progress: nothing proposed, nothing to accept,
    // nothing written, and the window says so.
    void annulationDepuisLaProgression() {
        const QStringList avant = EtatCours(501);
        m_fenetre = std::make_unique<TFormPlacementAuto>(nullptr);
        TFormPlacementAuto& f = *m_fenetre;
        f.show();
        bool clique = false;
        // The first events the search lets through: the user clicks
        // "Annuler" on the progress.
        QTimer::singleShot(0, &f, [&] {
            if (auto* progression = f.findChild<QProgressDialog*>()) {
                for (QPushButton* b : progression->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("&Annuler")) {
                        b->click();
                        clique = true;
                    }
            }
        });
        f.Lancer();
        QVERIFY(clique);
        QCOMPARE(f.MemoRapport->toPlainText(),
                 QStringLiteral("Placement annulé : rien n'a été proposé ni enregistré."));
        QVERIFY(!f.ButtonAccepter->isEnabled());
        QVERIFY(!f.ButtonAbandonner->isEnabled());
        QVERIFY(!f.ComboApercu->isEnabled());
        QVERIFY(f.ButtonLancer->isEnabled());
        QCOMPARE(EtatCours(501), avant);
        QCOMPARE(m_services->dialogs().take(), QList<ScriptedDialogs::Box>{});
    }

    // horalinea-placement with the program's settings file: --fet writes
    // the file and nothing else; a dry run reports and writes nothing;
    // --appliquer writes, with journal rows naming the login; bad input is
    // refused with a French message.
    void commande() {
        const OutilLigneDeCommande outil;
        OutilLigneDeCommande::ajouterCompte(kAnnee, QStringLiteral("planif"), QStringLiteral("secret"), true,
                                            {QStringLiteral("HORA_LINEA_PROGRAMMER_COURS"),
                                             QStringLiteral("HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS")});
        testdb::clearYearTables(kAnnee, {"journal"});
        const auto lancer = [&outil](const QStringList& arguments) {
            return outil.lancer(QStringLiteral("horalinea-placement"),
                                QStringList{QStringLiteral("--login"), QStringLiteral("planif"),
                                            QStringLiteral("--annee"), kAnnee} +
                                    arguments,
                                "secret\n");
        };
        using Sortie = OutilLigneDeCommande::Sortie;
        const QStringList avant = EtatCours(501);

        const QString fet = outil.chemin(QStringLiteral("petite école.fet"));
        Sortie s = lancer({QStringLiteral("--fet"), fet});
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QVERIFY2(s.texte.startsWith(fet + QStringLiteral(" écrit : ")), qPrintable(s.texte));
        QVERIFY(s.texte.contains(QStringLiteral("dont 1 cours verrouillés")));
        QFile fichier(fet);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QVERIFY(fichier.readAll().contains("<fet version="));
        QCOMPARE(EtatCours(501), avant);

        s = lancer({QStringLiteral("--graine"), QString::number(kGraine), QStringLiteral("--pas"), QString::number(kPas)});
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QVERIFY2(s.texte.contains(QStringLiteral("Conflits : 0")), qPrintable(s.texte));
        QVERIFY(s.texte.contains(QStringLiteral("Rien n'a été enregistré (ajoutez --appliquer pour enregistrer).")));
        QCOMPARE(EtatCours(501), avant);

        // Refused before anything is read or written.
        const struct {
            QStringList arguments;
            QString message;
        } refus[] = {
            {{QStringLiteral("--limite"), QStringLiteral("0")},
             QStringLiteral("--limite attend un nombre entier de 1 à 86400.")},
            {{QStringLiteral("--graine"), QStringLiteral("x")}, QStringLiteral("--graine attend un nombre entier")},
            {{QStringLiteral("--pas"), QStringLiteral("0")}, QStringLiteral("--pas attend un nombre entier positif.")},
            {{QStringLiteral("--fet"), outil.chemin(QStringLiteral("absent/annee.fet"))},
             QStringLiteral("Impossible d'écrire le fichier")},
        };
        for (const auto& r : refus) {
            s = lancer(r.arguments);
            QCOMPARE(s.code, 1);
            QVERIFY2(s.erreurs.contains(QStringLiteral("Erreur : ") + r.message),
                     qPrintable(s.erreurs));
        }
        QVERIFY(!QFileInfo::exists(outil.chemin(QStringLiteral("absent"))));
        QCOMPARE(EtatCours(501), avant);
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(TableAnnee(kAnnee, "journal"))), 0);

        s = lancer({QStringLiteral("--graine"), QString::number(kGraine), QStringLiteral("--pas"), QString::number(kPas),
                    QStringLiteral("--appliquer")});
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QVERIFY(s.texte.contains(QStringLiteral("14 cours enregistrés.")));
        QCOMPARE(EtatCours(501).size(), avant.size() + 14);
        const QString journal = TableAnnee(kAnnee, "journal");
        QVERIFY(compter(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(journal)) > 0);
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE utilisateur <> 'planif'").arg(journal)),
                 0);
    }

    // Who may run the command: the login window's refusals, the schedule
    // right for placing, the printing right for --fet, the active year for
    // --appliquer. Every refusal writes nothing and never shows the password.
    void commandeRefuseLeCompte() {
        const OutilLigneDeCommande outil;
        const QString programmer = QStringLiteral("HORA_LINEA_PROGRAMMER_COURS");
        const QString imprimer = QStringLiteral("HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS");
        const QString archives = QStringLiteral("CONSULTER_LES_ARCHIVES");
        OutilLigneDeCommande::ajouterCompte(kAnnee, "planif", "secret", true, {programmer, imprimer});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "suspendu", "secret", false, {programmer, imprimer});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "lecteur", "secret", true, {imprimer});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "programmeur", "secret", true, {programmer});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "archiviste", "secret", true, {programmer, archives});
        const QString fet = outil.chemin(QStringLiteral("refus.fet"));
        const QStringList avant = EtatCours(501);
        const OutilLigneDeCommande::Refus cas[] = {
            {{"--login", "planif", "--appliquer"}, "mauvais\n", true, "Nom d'utilisateur ou mot de passe incorrect..."},
            {{"--login", "planif", "--appliquer"}, "", true, "Nom d'utilisateur ou mot de passe incorrect..."},
            {{"--login", "suspendu", "--appliquer"}, "secret\n", true, "Votre compte n'est pas actif."},
            {{"--login", "lecteur", "--appliquer"}, "secret\n", true,
             "Vous n'êtes pas autorisé à programmer les cours."},
            {{"--login", "lecteur"}, "secret\n", true, "Vous n'êtes pas autorisé à programmer les cours."},
            {{"--login", "programmeur", "--fet", fet}, "secret\n", true,
             "Vous n'êtes pas autorisé à imprimer les emplois du temps."},
            {{"--appliquer"}, "secret\n", true, "Indiquez le login avec --login"},
            {{"--login", "planif", "--appliquer"}, "secret\n", false,
             "Vous n'êtes pas autorisé à vous connecter pour  l'année scolaire " + kAnnee},
            {{"--login", "archiviste", "--appliquer"}, "secret\n", false,
             "L'année scolaire " + kAnnee + " n'est pas l'année active : rien n'y est enregistré."},
        };
        for (const auto& c : cas) {
            OutilLigneDeCommande::marquerActive(kAnnee, c.anneeActive);
            const OutilLigneDeCommande::Sortie s = outil.lancer(
                QStringLiteral("horalinea-placement"), QStringList{"--annee", kAnnee} + c.arguments, c.entree);
            const QString quoi = c.arguments.join(' ') + " : " + s.erreurs;
            QVERIFY2(s.code == 1, qPrintable(quoi));
            QVERIFY2(s.erreurs.contains("Erreur : " + c.message), qPrintable(quoi));
            QVERIFY2(!s.texte.contains("secret") && !s.erreurs.contains("secret"), qPrintable(quoi));
        }
        OutilLigneDeCommande::marquerActive(kAnnee, true);
        QVERIFY(!QFileInfo::exists(fet));
        QCOMPARE(EtatCours(501), avant);

        // There is no option for the password: given as an argument it is refused.
        const OutilLigneDeCommande::Sortie s =
            outil.lancer(QStringLiteral("horalinea-placement"),
                         {"--annee", kAnnee, "--login", "planif", "--mot-de-passe", "secret", "--appliquer"});
        QVERIFY(s.code != 0);
        QVERIFY2(s.erreurs.contains("mot-de-passe"), qPrintable(s.erreurs));
        QCOMPARE(EtatCours(501), avant);
    }
};

QTEST_MAIN(TestPlacementFenetre)
#include "tst_placement_fenetre.moc"
