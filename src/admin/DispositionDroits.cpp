/*
 * Builds the rights editor's fixed layout and the links between rights as two tables, each created
 * on first use. construirePages lists each tab's boxes in display order with the right code each
 * box sets. construireDependances maps a code to the codes ticked along with it and those cleared
 * with it. PagesEditeurDroits and DependancesDuDroit create their table on the first call and hand
 * out the same data after that. LibelleCase takes captions from the rights catalogue and picks a
 * page-specific caption when the catalogue gives one for that tab.
 */
#include "admin/DispositionDroits.h"

#include "data/CatalogueDroits.h"

#include <QHash>

// LibelleCase compares its onglet argument with the catalogue's autreOnglet by exact equality, so
// a name built here must match it character for character, separator and spaces included.
QString PageDroits::onglet() const {
    return produit.isEmpty() ? titre : produit + QStringLiteral(" › ") + titre;
}

namespace {

// Product names shared by several pages. They fill produit and become the prefix of onglet().
const QString kEduvantis = QStringLiteral("VELMIS Eduvantis");
const QString kNotara = QStringLiteral("VELMIS Notara");
const QString kHoralinea = QStringLiteral("VELMIS Horalinea");

// Page order here is the editor's order. Each entry gives produit, titre, the boxes as {control
// name, right code}, the select-all box name, and an optional start of a second column. Only
// Notara "Notes" sets that start, at 12: its 16 boxes split into 0–11 on the left and 12–15
// (NOTE_IMPRESSION through the class council decisions) on the right. Eduvantis "Autres" has a
// single box and an empty select-all name, so it has no select-all box.
QList<PageDroits> construirePages() {
    return {
        {{}, QStringLiteral("Bases"),
         {{"CheckBoxSection", "GESTION_SECTIONS"},
          {"CheckBoxNiveau", "GESTION_NIVEAUX"},
          {"CheckBoxSalleDeClasse", "GESTION_SALLE_DE_CLASSE"},
          {"CheckBoxClasse", "GESTION_CLASSES"},
          {"CheckBoxPersonnel", "GESTION_PERSONNEL"},
          {"CheckBoxMatiereLecon", "GESTION_MATIERES_LECONS"}},
         QStringLiteral("CheckBoxToutSelectionnerBase")},
        {{}, QStringLiteral("Elèves"),
         {{"CheckBoxAjouterEleve", "ELEVE_AJOUT"},
          {"CheckBoxConsultationEleve", "ELEVE_CONSULTATION"},
          {"CheckBoxModifierEleve", "ELEVE_MODIFICATION"},
          {"CheckBoxSuppressionEleve", "ELEVE_SUPPRESSION"},
          {"CheckBoxModifierNomEleve", "ELEVE_MODIFICATION_NOM"},
          {"CheckBoxModifierDateNaissanceEleve", "ELEVE_MODIFICATION_DATE_NAISSANCE"},
          {"CheckBoxModificationPhoto", "ELEVE_MODIFICATION_PHOTO"},
          {"CheckBoxTransfertEleve", "ELEVE_TRANSFERT"},
          {"CheckBoxAjoutAncienEleve", "AJOUT_ANCIEN_ELEVE"},
          {"CheckBoxImprimerEleve", "ELEVE_IMPRESSION"},
          {"CheckBoxParametreFormatMatricule", "PARAMETRES_FORMAT_MATRICULE"},
          {"CheckBoxImpressionCarteScolaire", "GESTION_DES_CARTES_DIDENTITES_SCOLAIRES"}},
         QStringLiteral("CheckBoxToutSelectionnerEleves")},
        {kEduvantis, QStringLiteral("Versements"),
         {{"CheckBoxCreationDesFrais", "CREATION_DES_FRAIS_EXIGIBLES"},
          {"CheckBoxAjoutVersement", "VERSEMENT_AJOUT"},
          {"CheckBoxConsultationVersement", "VERSEMENT_CONSULTATION"},
          {"CheckBoxAnnulerVersement", "VERSEMENT_ANNULE"},
          {"CheckBoxReimprimerRecuVersement", "VERSEMENT_REIMPRIMER"},
          {"CheckBoxImpressionListeVersements", "IMPRESSION_LISTE_DES_VERSEMENTS"},
          {"CheckBoxImpressionBilanVersements", "IMPRESSION_BILAN_DES_VERSEMENTS"}},
         QStringLiteral("CheckBoxToutSemectionnerEduvantisVersements")},
        {kEduvantis, QStringLiteral("Paramètres"),
         {{"CheckBoxParametresFraisParNiveau", "PARAMETRE_FRAIS_PAR_NIVEAU"},
          {"CheckBoxParametresFraisParEleve", "PARAMETRE_FRAIS_PAR_ELEVE"},
          {"CheckBoxReductionFraisParEleve", "REDUCTION_FRAIS_PAR_ELEVE"}},
         QStringLiteral("CheckBoxToutSelectionnerEduvantisParametres")},
        {kEduvantis, QStringLiteral("Autres"), {{"CheckBoxGestionDepense", "NOTE_IMPRESSION"}}, {}},
        {kNotara, QStringLiteral("Notes"),
         {{"CheckBoxSaisirNotes", "NOTE_SAISIE"},
          {"CheckBoxConsulterNotes", "NOTE_CONSULTATION"},
          {"CheckBoxModifierNotes", "NOTE_MODIFICATION"},
          {"CheckBoxAnnulerNote", "NOTE_ANNULATION"},
          {"CheckBoxSaisiNoteEleveParticulier", "NOTE_MODIFIER_ELEVES_PARTICULIER"},
          {"CheckBoxAnnulerDevoir", "DEVOIR_ANNULLATION"},
          {"CheckBoxDispenseNote", "NOTE_DISPENSE"},
          {"CheckBoxReconduireNote", "NOTE_RECONDUCTION"},
          {"CheckBoxCalculerNotes", "NOTE_CALCUL"},
          {"CheckBoxConsultationJournalNote", "NOTE_CONSULTATION_DU_JOURNAL_DES_MODIFICATIONS"},
          {"CheckBoxImprimerDocFinAnnee", "NOTE_IMPRESSION_DOCUMENT_FIN_ANNEE"},
          {"CheckBoxImprimerStatistiques", "NOTE_IMPRESSION_STATISTIQUES"},
          {"CheckBoxImprimerNotes", "NOTE_IMPRESSION"},
          {"CheckBoxImprimerBulletin", "NOTE_IMPRESSION_BULLETIN"},
          {"CheckBoxImprimerPV", "NOTE_IMPRESSION_PV"},
          {"CheckBoxImprimerDecisionConseil", "NOTE_IMPRESSION_DECISIONS_CONSEILS_DE_CLASSE"}},
         QStringLiteral("CheckBoxToutSelectionnerNotes"), 12},
        {kNotara, QStringLiteral("Discipline"),
         {{"CheckBoxSaisirDisciplineEleve", "DISC_SAISIE_ELEVE"},
          {"CheckBoxConsulterConduite", "DISCIPLINE_CONSULTER_CONDUITE"},
          {"CheckBoxModifierDisciplineEleve", "DISC_MODIFICATION_ELEVE"},
          {"CheckBoxAnnulerDisciplineEleve", "DISC_ANNULATION_ELEVE"},
          {"CheckBoxImprimerDisciplineEleve", "DISC_IMPRESSION_ELEVE"},
          {"CheckBoxImprimerBilanDisciplinaire", "DISCIPLINE_IMPRESSION_BILAN"},
          {"CheckBoxImprimerEleveExclus", "DISCIPLINE_IMPRESSION_EXCLUS"},
          {"CheckBoxImprimerEleveTraduitAuCD", "DISCIPLINE_IMPRESSION_ELEVE_TRADUITS_AU_CD"}},
         QStringLiteral("CheckBoxToutSelectionnerDiscipline")},
        {kNotara, QStringLiteral("Paramètres"),
         {{"CheckBoxParametresParNiveau", "PARAM_NIVEAU"},
          {"CheckBoxParametresParClasse", "PARAM_CLASSE"},
          {"CheckBoxParametresProportionNotes", "PARAM_PROPORTIONS_NOTES"},
          {"CheckBoxParametresDerogation", "PARAMETRES_DEROGATION"},
          {"CheckBoxParamettrerNotara", "PARAMETRES_NOTTARA"},
          {"CheckBoxParametrerCompetences", "PARAMETRES_COMPETENCES"}},
         QStringLiteral("CheckBoxToutSelectionnerParametresNotara")},
        {kNotara, QStringLiteral("Autres"),
         {{"CheckBoxImprimerDemandeTransfert", "NOTE_IMPRESSION_DEMANDE_DE_TRANSFERT"},
          {"CheckBoxImprimeBulletinsSignes", "NOTE_IMPRESSION_BULLETIN_AVEC_SIGNATURE"}},
         QStringLiteral("CheckBoxToutSelectionnerNotaraAutres")},
        {kHoralinea, QStringLiteral("Emplois de temps"),
         {{"CheckBoxProgrammerCours", "HORA_LINEA_PROGRAMMER_COURS"},
          {"CheckBoxModifierResponsableCours", "HORA_LINEA_MODIFIER_RESPONSABLE_COURS"},
          {"CheckBoxParametreRepartitionLeconEnseignant", "HORA_LINEA_PARAMETRER_LECON_COURS"},
          {"CheckBoxImprimerEmploiDeTemps", "HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS"},
          {"CheckBoxParametrePlagesHoraires", "PARAMETRES_HORAIRES"},
          {"CheckBoxParametrerHoralinea", "PARAMETRES_HORALINEA"}},
         QStringLiteral("CheckBoxToutSelectionnerEmploisDeTemps")},
        {kHoralinea, QStringLiteral("Cahier de texte"),
         {{"CheckBoxRemplirCahierDeTexte", "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"},
          {"CheckBoxModifiercahierDeTexte", "HORA_LINEA_MODIFIER_CAHIER_DE_TEXTE"},
          {"CheckBoxSupprimerLigneCahierTexte", "HORA_LINEA_SUPPRIMER_CAHIER_DE_TEXTE"},
          {"CheckBoxValiderCahierDeTexte", "HORA_LINEA_VALIDER_CAHIER_DE_TEXTE"},
          {"CheckBoxImprimerProgression", "HORA_LINEA_IMPRIMER_PROGRESSION"},
          {"CheckBoxImprimerDetailHoraireCours", "HORA_LINEA_IMPRIMER_HORAIRES_COURS"},
          {"CheckBoxRemplirCahierDeTexteDIfferer", "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE"}},
         QStringLiteral("CheckBoxToutSelectionnerCahierDeTexte")},
        {{}, QStringLiteral("Autres Privillèges"),
         {{"CheckBoxConsulterArchive", "CONSULTER_LES_ARCHIVES"},
          {"CheckBoxImprimerArchive", "IMPRIMER_LES_ARCHIVES"},
          {"CheckBoxModifierArchive", "MODIFIER_LES_ARCHIVES"},
          {"CheckBoxParametresGlobaux", "PARAM_GLOBAUX"},
          {"CheckBoxParametresDesExamens", "PARAM_EXAMENS_SERIES"},
          {"CheckBoxImpressionCandidatsAuxExamens", "IMPRESSION_CANDIDATS_AUX_EXAMENS"},
          {"CheckBoxImpressionCertificatScolarite", "IMPRESSION_CERIFICAT_SCOLARITE"},
          {"CheckBoxSaisisCandidatsAuxExamens", "SAISIS_FICHE_CANDIDATS_EXAMEN"}},
         QStringLiteral("CheckBoxToutSelectionnerAutresPrivilleges")},
        {{}, QStringLiteral("Administrateur"),
         {{"CheckBoxCreerUtiliateur", "USR_CREATION"},
          {"CheckBoxModifierUtilisateur", "USR_MODIFICATION"},
          {"CheckBoxModifierPrivilleges", "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES"},
          {"CheckBoxSuspendreActiverUtilisateur", "USR_SUSPENSION_ACTIVATION"},
          {"CheckBoxSupprimerUtilisateur", "USR_SUPPRESSION"},
          {"CheckBoxImprimerListeUtilisateur", "USR_IMPRESSION"},
          {"CheckBoxSauvegarderRestaurerBase", "SAUVEGARDE_RESTAURATION"},
          {"CheckBoxConsulterJournal", "JOURNAL_CONSULTATION"},
          {"CheckBoxActiverNouvelleAnneeScolaire", "ACTIVER_ANNEE_SCOLAIRE"}},
         QStringLiteral("CheckBoxToutSelectionnerAdministrateur")},
    };
}

// Builds the code → DependanceDroit table. Codes left out of it get two empty lists through
// DependancesDuDroit.
QHash<QString, DependanceDroit> construireDependances() {
    QHash<QString, DependanceDroit> d;
    // Assigns instead of appending, so a second call for the same code replaces its earlier avec
    // list. Each code is given to it once below.
    const auto avec = [&d](const QStringList& codes, const QStringList& amenes) {
        for (const QString& c : codes)
            d[c].avec = amenes;
    };
    // d[...] creates the entry on first use, so sans and avec can be filled in any order for the
    // same code. ELEVE_MODIFICATION gets sans here and avec a few lines below. Unticking pupil
    // consultation clears the pupil rights listed here.
    d["ELEVE_CONSULTATION"].sans = {"ELEVE_MODIFICATION",
                                    "ELEVE_AJOUT",
                                    "ELEVE_MODIFICATION_NOM",
                                    "ELEVE_MODIFICATION_DATE_NAISSANCE",
                                    "ELEVE_MODIFICATION_PHOTO",
                                    "IMPRESSION_CERIFICAT_SCOLARITE",
                                    "IMPRESSION_CANDIDATS_AUX_EXAMENS",
                                    "GESTION_DES_CARTES_DIDENTITES_SCOLAIRES",
                                    "AJOUT_ANCIEN_ELEVE"};
    // Unticking general modification clears the finer modification rights and transfer.
    d["ELEVE_MODIFICATION"].sans = {"ELEVE_MODIFICATION_NOM", "ELEVE_MODIFICATION_DATE_NAISSANCE",
                                    "ELEVE_MODIFICATION_PHOTO", "ELEVE_TRANSFERT"};
    // Modification and deletion each bring back pupil consultation when ticked.
    avec({"ELEVE_MODIFICATION", "ELEVE_SUPPRESSION"}, {"ELEVE_CONSULTATION"});
    // Ticking one of these ticks both consultation and modification. For example, ticking
    // ELEVE_TRANSFERT ticks ELEVE_CONSULTATION and ELEVE_MODIFICATION directly, because
    // ELEVE_MODIFICATION's own avec list is not followed.
    avec({"ELEVE_MODIFICATION_NOM", "ELEVE_MODIFICATION_DATE_NAISSANCE", "ELEVE_MODIFICATION_PHOTO", "ELEVE_TRANSFERT"},
         {"ELEVE_CONSULTATION", "ELEVE_MODIFICATION"});
    avec({"IMPRESSION_CERIFICAT_SCOLARITE", "IMPRESSION_CANDIDATS_AUX_EXAMENS", "GESTION_DES_CARTES_DIDENTITES_SCOLAIRES"},
         {"ELEVE_CONSULTATION"});
    // Unticking payment consultation clears reprinting, cancelling and the two payment print
    // rights.
    d["VERSEMENT_CONSULTATION"].sans = {"IMPRESSION_LISTE_DES_VERSEMENTS", "IMPRESSION_BILAN_DES_VERSEMENTS",
                                        "VERSEMENT_REIMPRIMER", "VERSEMENT_ANNULE"};
    // Only the two print rights bring payment consultation back when ticked. Reprint and cancel
    // bring nothing.
    avec({"IMPRESSION_LISTE_DES_VERSEMENTS", "IMPRESSION_BILAN_DES_VERSEMENTS"}, {"VERSEMENT_CONSULTATION"});
    // Unticking grade consultation clears the twelve grade rights listed here, including the
    // transfer request printed from the Notara "Autres" page.
    d["NOTE_CONSULTATION"].sans = {"NOTE_SAISIE",
                                   "NOTE_ANNULATION",
                                   "NOTE_RECONDUCTION",
                                   "NOTE_DISPENSE",
                                   "NOTE_CALCUL",
                                   "NOTE_IMPRESSION_BULLETIN",
                                   "NOTE_IMPRESSION_PV",
                                   "NOTE_IMPRESSION_DECISIONS_CONSEILS_DE_CLASSE",
                                   "NOTE_IMPRESSION_STATISTIQUES",
                                   "NOTE_IMPRESSION_DOCUMENT_FIN_ANNEE",
                                   "NOTE_IMPRESSION_DEMANDE_DE_TRANSFERT",
                                   "NOTE_MODIFIER_ELEVES_PARTICULIER"};
    // Only these five bring grade consultation back when ticked. NOTE_ANNULATION, NOTE_CALCUL and
    // the other codes in the list above have no avec entry.
    avec({"NOTE_SAISIE", "NOTE_IMPRESSION_PV", "NOTE_IMPRESSION_DECISIONS_CONSEILS_DE_CLASSE",
          "NOTE_IMPRESSION_STATISTIQUES", "NOTE_IMPRESSION_DOCUMENT_FIN_ANNEE"},
         {"NOTE_CONSULTATION"});
    // One list serves both directions. Each of these brings conduct consultation when ticked, and
    // unticking conduct consultation clears all seven.
    const QStringList discipline = {"DISC_SAISIE_ELEVE",           "DISC_MODIFICATION_ELEVE",
                                    "DISC_ANNULATION_ELEVE",       "DISC_IMPRESSION_ELEVE",
                                    "DISCIPLINE_IMPRESSION_BILAN", "DISCIPLINE_IMPRESSION_EXCLUS",
                                    "DISCIPLINE_IMPRESSION_ELEVE_TRADUITS_AU_CD"};
    d["DISCIPLINE_CONSULTER_CONDUITE"].sans = discipline;
    avec(discipline, {"DISCIPLINE_CONSULTER_CONDUITE"});
    // Unticking archive consultation clears archive printing only. MODIFIER_LES_ARCHIVES is not in
    // that list.
    d["CONSULTER_LES_ARCHIVES"].sans = {"IMPRIMER_LES_ARCHIVES"};
    avec({"IMPRIMER_LES_ARCHIVES"}, {"CONSULTER_LES_ARCHIVES"});
    // Ticking archive modification ticks both consultation and printing in one step, since avec
    // lists are not followed.
    avec({"MODIFIER_LES_ARCHIVES"}, {"CONSULTER_LES_ARCHIVES", "IMPRIMER_LES_ARCHIVES"});
    // Deferred filling brings plain filling. No sans entry clears it the other way.
    avec({"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE"}, {"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"});
    return d;
}

}  // namespace

// A function-local static, initialised once even with concurrent first calls, then returned by
// reference. Callers share the same list and cannot change it.
const QList<PageDroits>& PagesEditeurDroits() {
    static const QList<PageDroits> pages = construirePages();
    return pages;
}

// An unknown code is shown as its own caption. A right may carry a second caption tied to one tab
// name, and that caption wins only on that tab. An empty autreOnglet never matches, even when
// onglet is empty too.
QString LibelleCase(const QString& code, const QString& onglet) {
    const DefinitionDroit* d = DefinitionDuDroit(code);
    if (!d)
        return code;
    return !d->autreOnglet.isEmpty() && d->autreOnglet == onglet ? d->autreLibelle : d->libelle;
}

DependanceDroit DependancesDuDroit(const QString& code) {
    // Same lazy static as the pages. value() returns a copy, and for a code with no rule (for
    // example GESTION_SECTIONS) it returns two empty lists.
    static const QHash<QString, DependanceDroit> dependances = construireDependances();
    return dependances.value(code);
}
