/*
 * Holds the rights catalogue of the whole suite as one list built once, and answers every question
 * about rights from it. The list gives each code its label, editor tab and tested flag. Lookup,
 * the editor's boxes and the code list all walk that list in its order. The holding tests compare
 * a code with the session's rights read at login: one form tests the right alone, and the other
 * also requires that the session may modify its year. The first administrator's grant is a
 * separate fixed list of catalogue codes.
 */
#include "data/CatalogueDroits.h"

namespace {

// Tab names shared by the entries below. Entries of one tab use the same constant, so a tab's text
// is written once and is copied unchanged into each definition's onglet.
const QString kBases = QStringLiteral("Bases");
const QString kEleves = QStringLiteral("Elèves");
const QString kVersements = QStringLiteral("VELMIS Eduvantis › Versements");
const QString kEduParametres = QStringLiteral("VELMIS Eduvantis › Paramètres");
const QString kEduAutres = QStringLiteral("VELMIS Eduvantis › Autres");
const QString kNotes = QStringLiteral("VELMIS Notara › Notes");
const QString kDiscipline = QStringLiteral("VELMIS Notara › Discipline");
const QString kNotaraParametres = QStringLiteral("VELMIS Notara › Paramètres");
const QString kNotaraAutres = QStringLiteral("VELMIS Notara › Autres");
const QString kEmplois = QStringLiteral("VELMIS Horalinea › Emplois de temps");
const QString kCahier = QStringLiteral("VELMIS Horalinea › Cahier de texte");
const QString kAutresPrivileges = QStringLiteral("Autres Privillèges");
const QString kAdministrateur = QStringLiteral("Administrateur");

// Each entry gives code, label, tab and tested flag. Only NOTE_IMPRESSION also fills the second
// label and tab; every other entry leaves them at their empty defaults, which BoitesEditeurDroits
// reads as having no second box.
QList<DefinitionDroit> construireCatalogue() {
    // This order is the order CodesDuCatalogue and BoitesEditeurDroits return. Inside the tested
    // group, tabs are interleaved: PARAM_GLOBAUX and CONSULTER_LES_ARCHIVES sit under Autres
    // Privillèges between the timetable and notebook codes.
    return {
        // Tested by this program.
        {"GESTION_NIVEAUX", "Gestion des niveaux", kBases, true},
        {"GESTION_SALLE_DE_CLASSE", "Gestion des salles de classe", kBases, true},
        {"GESTION_CLASSES", "Gestion des classes", kBases, true},
        {"GESTION_PERSONNEL", "Gestion du personnel", kBases, true},
        {"GESTION_MATIERES_LECONS", "Gestion des matières et des leçons", kBases, true},
        {"HORA_LINEA_PROGRAMMER_COURS", "Programmer les cours", kEmplois, true},
        {"HORA_LINEA_MODIFIER_RESPONSABLE_COURS", "Modifier le responsable d'un cours", kEmplois, true},
        {"HORA_LINEA_PARAMETRER_LECON_COURS", "Paramétrer la répartition des lecons par enseignant", kEmplois, true},
        {"HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS", "Imprimer les emplois de temps", kEmplois, true},
        {"PARAMETRES_HORAIRES", "Parametrer les plages horaires", kEmplois, true},
        {"PARAMETRES_HORALINEA", "Effectuer le paramétrage de VELMIS Horalinea", kEmplois, true},
        {"PARAM_GLOBAUX", "Paramètres globaux", kAutresPrivileges, true},
        {"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE", "Remplir le cahier de texte", kCahier, true},
        {"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE", "Remplissage différer du cahier de texte", kCahier, true},
        {"HORA_LINEA_MODIFIER_CAHIER_DE_TEXTE", "Modifier le cahier de texte", kCahier, true},
        {"HORA_LINEA_SUPPRIMER_CAHIER_DE_TEXTE", "Supprimer une ligne non validée du cahier de texte", kCahier, true},
        {"HORA_LINEA_VALIDER_CAHIER_DE_TEXTE", "Valider le cahier de texte", kCahier, true},
        {"HORA_LINEA_IMPRIMER_PROGRESSION", "Imprimer la progression", kCahier, true},
        {"HORA_LINEA_IMPRIMER_HORAIRES_COURS", "Imprimer le détail des heures de cours faites", kCahier, true},
        {"CONSULTER_LES_ARCHIVES", "Consulter les Archives", kAutresPrivileges, true},
        {"USR_IMPRESSION", "Impression de la liste des utilisateurs", kAdministrateur, true},
        {"ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES", "Modification des privillèges", kAdministrateur, true},
        {"USR_CREATION", "Création des utilisateurs", kAdministrateur, true},

        // This program's groups, kept for the suite.
        {"GESTION_SECTIONS", "Gestion des sections", kBases, false},
        {"USR_MODIFICATION", "Modification des utilisateurs", kAdministrateur, false},
        {"USR_SUSPENSION_ACTIVATION", "Suspension / Activation des utilisateurs", kAdministrateur, false},
        {"USR_SUPPRESSION", "Supression des utilisateurs", kAdministrateur, false},
        {"SAUVEGARDE_RESTAURATION", "Sauvegarde et restauration de la base de données", kAdministrateur, false},
        {"JOURNAL_CONSULTATION", "Consultation du journal", kAdministrateur, false},
        {"ACTIVER_ANNEE_SCOLAIRE", "Activer une nouvelle année scolaire", kAdministrateur, false},
        {"IMPRIMER_LES_ARCHIVES", "Imprimer les Archives", kAutresPrivileges, false},
        {"MODIFIER_LES_ARCHIVES", "Modifier les Archives", kAutresPrivileges, false},
        {"PARAM_EXAMENS_SERIES", "Paramètres des examens", kAutresPrivileges, false},
        {"IMPRESSION_CANDIDATS_AUX_EXAMENS", "Impression des candidats aux examens", kAutresPrivileges, false},
        {"IMPRESSION_CERIFICAT_SCOLARITE", "Impression des certificats de scolarité", kAutresPrivileges, false},
        {"SAISIS_FICHE_CANDIDATS_EXAMEN", "Saisir la fiche des candidats aux examens", kAutresPrivileges, false},

        // Sibling products.
        {"ELEVE_AJOUT", "Ajout", kEleves, false},
        {"ELEVE_CONSULTATION", "Consultation", kEleves, false},
        {"ELEVE_MODIFICATION", "Modification", kEleves, false},
        {"ELEVE_SUPPRESSION", "Suppression", kEleves, false},
        {"ELEVE_MODIFICATION_NOM", "Modification du nom", kEleves, false},
        {"ELEVE_MODIFICATION_DATE_NAISSANCE", "Modification de la date de naissance", kEleves, false},
        {"ELEVE_MODIFICATION_PHOTO", "Modification de la photo", kEleves, false},
        {"ELEVE_TRANSFERT", "Transfert d'élèves d'une classse vers une autre", kEleves, false},
        {"AJOUT_ANCIEN_ELEVE", "Ajout d'un ancien élève", kEleves, false},
        {"ELEVE_IMPRESSION", "Impression", kEleves, false},
        {"PARAMETRES_FORMAT_MATRICULE", "Paramétrage du format des matricules", kEleves, false},
        {"GESTION_DES_CARTES_DIDENTITES_SCOLAIRES", "Impression des cartes scolaires", kEleves, false},
        {"CREATION_DES_FRAIS_EXIGIBLES", "Création des frais exigibles", kVersements, false},
        {"VERSEMENT_AJOUT", "Réaliser un versement", kVersements, false},
        {"VERSEMENT_CONSULTATION", "Consultation des versements", kVersements, false},
        {"VERSEMENT_ANNULE", "Annuler un versement", kVersements, false},
        {"VERSEMENT_REIMPRIMER", "Réimprimer un reçu de versement", kVersements, false},
        {"IMPRESSION_LISTE_DES_VERSEMENTS", "Impression Liste des versements", kVersements, false},
        {"IMPRESSION_BILAN_DES_VERSEMENTS", "Impression Bilan des versements", kVersements, false},
        {"PARAMETRE_FRAIS_PAR_NIVEAU", "Paramètres des frais par niveau", kEduParametres, false},
        {"PARAMETRE_FRAIS_PAR_ELEVE", "Paramètres des frais par élève", kEduParametres, false},
        {"REDUCTION_FRAIS_PAR_ELEVE", "Réduction des frais", kEduParametres, false},
        {"NOTE_IMPRESSION", "Gestion des dépenses", kEduAutres, false, "Impression", kNotes},
        {"NOTE_SAISIE", "Saisie", kNotes, false},
        {"NOTE_CONSULTATION", "Consultation", kNotes, false},
        {"NOTE_MODIFICATION", "Modification", kNotes, false},
        {"NOTE_ANNULATION", "Annuler la saisie", kNotes, false},
        {"NOTE_MODIFIER_ELEVES_PARTICULIER", "Saisir les notes d'un élève particulier", kNotes, false},
        {"DEVOIR_ANNULLATION", "Annuler un devoir", kNotes, false},
        {"NOTE_DISPENSE", "Dispense et annulation de la dispense", kNotes, false},
        {"NOTE_RECONDUCTION", "Reconduire une note", kNotes, false},
        {"NOTE_CALCUL", "Calcul des notes et des moyennes", kNotes, false},
        {"NOTE_CONSULTATION_DU_JOURNAL_DES_MODIFICATIONS", "Consulter le journal des notes", kNotes, false},
        {"NOTE_IMPRESSION_DOCUMENT_FIN_ANNEE", "Imprimer les documents de fin d'année", kNotes, false},
        {"NOTE_IMPRESSION_STATISTIQUES", "Imprimer les statistiques", kNotes, false},
        {"NOTE_IMPRESSION_BULLETIN", "Imprimer les bulletins", kNotes, false},
        {"NOTE_IMPRESSION_PV", "Imprimer les PV", kNotes, false},
        {"NOTE_IMPRESSION_DECISIONS_CONSEILS_DE_CLASSE", "Imprimer les décisions des conseils", kNotes, false},
        {"DISC_SAISIE_ELEVE", "Saisie de la discipline des élèves", kDiscipline, false},
        {"DISCIPLINE_CONSULTER_CONDUITE", "Consulter la conduite des élèves", kDiscipline, false},
        {"DISC_MODIFICATION_ELEVE", "Modification de la discipline des élèves", kDiscipline, false},
        {"DISC_ANNULATION_ELEVE", "Annulation de la discipline des élèves", kDiscipline, false},
        {"DISC_IMPRESSION_ELEVE", "Impression de la discipline des élèves", kDiscipline, false},
        {"DISCIPLINE_IMPRESSION_BILAN", "Impression du bilan disciplinaire", kDiscipline, false},
        {"DISCIPLINE_IMPRESSION_EXCLUS", "Impression des élèves exclus (définitive ou temporaire)", kDiscipline, false},
        {"DISCIPLINE_IMPRESSION_ELEVE_TRADUITS_AU_CD", "Impression des élèves traduits au conseil de discipline",
         kDiscipline, false},
        {"PARAM_NIVEAU", "Paramètres par niveau", kNotaraParametres, false},
        {"PARAM_CLASSE", "Paramètres par classe", kNotaraParametres, false},
        {"PARAM_PROPORTIONS_NOTES", "Paramètres des proportions des notes", kNotaraParametres, false},
        {"PARAMETRES_DEROGATION", "Effectuer les dérogations", kNotaraParametres, false},
        {"PARAMETRES_NOTTARA", "Effectuer le paramètrage de VELMIS notara", kNotaraParametres, false},
        {"PARAMETRES_COMPETENCES", "Paramétrer les compétences", kNotaraParametres, false},
        {"NOTE_IMPRESSION_DEMANDE_DE_TRANSFERT", "Imprimer la demande de transfert", kNotaraAutres, false},
        {"NOTE_IMPRESSION_BULLETIN_AVEC_SIGNATURE", "Imprimer les bulletins déjà signés par le responsable",
         kNotaraAutres, false},
    };
}

}  // namespace

const QList<DefinitionDroit>& CatalogueDroits() {
    // A function-local static: built on the first call, with initialisation the language makes
    // thread-safe, and reused afterwards. The returned reference and any pointer into it stay
    // valid for the rest of the program.
    static const QList<DefinitionDroit> catalogue = construireCatalogue();
    return catalogue;
}

// Linear scan of the whole catalogue that stops at the first equal code. The pointer points into
// the static list, so callers may keep it; an empty or unknown code returns nullptr.
const DefinitionDroit* DefinitionDuDroit(const QString& code) {
    for (const DefinitionDroit& droit : CatalogueDroits())
        if (droit.code == code)
            return &droit;
    return nullptr;
}

QList<BoiteDroit> BoitesEditeurDroits() {
    QList<BoiteDroit> boites;
    // Each definition gives its box, and a second box follows at once when a second tab is set.
    // The two NOTE_IMPRESSION boxes are therefore adjacent in the list even though they belong to
    // different tabs, and both carry the same code.
    for (const DefinitionDroit& droit : CatalogueDroits()) {
        boites.append({droit.code, droit.libelle, droit.onglet});
        if (!droit.autreOnglet.isEmpty())
            boites.append({droit.code, droit.autreLibelle, droit.autreOnglet});
    }
    return boites;
}

// An empty code is rejected before the search, so it is never held, even if the session's list
// contains an empty entry.
bool DroitDetenu(const Session& session, const QString& code) {
    // QStringList::contains compares whole texts, case-sensitively.
    return !code.isEmpty() && session.Droits.contains(code, Qt::CaseSensitive);
}

bool DroitDetenuAnneeActive(const Session& session, const QString& code) {
    // PeutModifier is checked first; when it is false the rights list is not searched and the
    // answer is false, whatever rights the session holds.
    return session.PeutModifier() && DroitDetenu(session, code);
}

bool DroitDetenu(const QString& code) {
    // Session::current() is read at each call, so the answer follows whichever session is current
    // at that moment.
    return DroitDetenu(Session::current(), code);
}

bool DroitDetenuAnneeActive(const QString& code) {
    return DroitDetenuAnneeActive(Session::current(), code);
}

QStringList CodesDuCatalogue() {
    // One code per definition, so NOTE_IMPRESSION appears once here although the editor shows two
    // boxes for it.
    QStringList codes;
    for (const DefinitionDroit& droit : CatalogueDroits())
        codes.append(droit.code);
    return codes;
}

// The nine codes are exactly the catalogue's entries filed under the Administrateur tab, listed
// here in their own order. The list is built once, on the first call.
const QStringList& DroitsPremierAdministrateur() {
    static const QStringList droits = {
        "USR_CREATION",           "USR_MODIFICATION",
        "USR_IMPRESSION",         "USR_SUPPRESSION",
        "SAUVEGARDE_RESTAURATION", "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES",
        "ACTIVER_ANNEE_SCOLAIRE", "JOURNAL_CONSULTATION",
        // Without it the first administrator could not suspend an account
        // until granting it to himself in the rights editor.
        "USR_SUSPENSION_ACTIVATION",
    };
    return droits;
}
