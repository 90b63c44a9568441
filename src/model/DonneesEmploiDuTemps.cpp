/*
 * Builds the printed week of a class, a teacher or a room from the year database, plus the
 * school's header lines, a teacher's hours due and the school year's bounds. ChargerEmploiDuTemps
 * first resolves the subject row, then reads the slots and the current course rows matching a
 * filter, and composer lays those rows into one LigneEDT per slot with seven day cells.
 * ChargerTousLesEmploisDuTemps reads every course row once and groups pointers to them by class,
 * teacher and room. It then composes each subject's week from its group, so the row list must stay
 * alive and unchanged until composing ends.
 */
#include "model/DonneesEmploiDuTemps.h"

#include "data/APDataModule.h"
#include "data/Utilitaires.h"
#include "model/Jours.h"

namespace {

// Shorthand for the data module singleton that every statement here goes through.
TAPDataModule& dm() {
    return TAPDataModule::instance();
}

// The school's lines; the teacher's and the room's schedules also read
// whether hours due are printed.
const QString kConfiguration = QStringLiteral(
    "SELECT logo, nom_fr, nom_en, devise_fr, devise_en, boite_postale, prefixe_qualite_responsable,\n"
    "qualite_responsable, telephone, ville%1 FROM configuration");

// %1 takes a WHERE clause or nothing; the outer join keeps a class that has no level in the list.
const QString kClasses = QStringLiteral(
    "SELECT C.code, C.lib FROM classe C LEFT JOIN niveau N ON N.code = C.niv%1\nORDER BY N.ordre ASC, C.code ASC");
// %1 takes " WHERE S.id = :id_salle" for one room or nothing for all rooms.
const QString kSalles = QStringLiteral("SELECT S.id, S.nom FROM salle S%1\nORDER BY S.nom ASC, S.id ASC");
// A staff member's lines as the teacher chooser lists them, and the
// server's year for the seniority.
const QString kEnseignants = QStringLiteral(
    "SELECT P.mat, E.matricule_professionnel, E.civilite, P.nom, P.pnom, P.tel AS numero_telephone,\n"
    "G.code AS code_grade, G.volume_horaire_hebdomadaire AS volume_grade, E.date_entree_administration, E.stat AS statut, F.nom AS nom_fonction,\n"
    "YEAR(CURDATE()) AS annee_serveur\n"
    "FROM personne P INNER JOIN personnel E ON E.mat = P.mat\n"
    "LEFT JOIN grade G ON G.id = E.id_grade\n"
    "LEFT JOIN fonction F ON F.id = E.id_fonction\n"
    "%1\nORDER BY P.nom ASC, P.pnom ASC, P.mat ASC");

// Slots come back in id order, pauses included, and that order becomes the row order of every
// schedule.
const QString kHeures = QStringLiteral("SELECT H.debut, H.fin, H.id AS idheure, H.pause FROM heures H ORDER BY H.id");

// Every allocation taking part in a current course, with what the cells
// print of it: one statement for the whole week (or the whole school)
// where each cell used to ask for its teacher, its room and its classes.
// The lesson, room and staff joins are outer so that a course still counts
// in its day's hours when one of them is missing, as it did.
const QString kSemaine = QStringLiteral(
    "SELECT C.id, C.jour, C.idheure, C.id_salle, S.nom AS nom_salle, L.intitule, CL.code_classe,\n"
    "CL.matricule_enseignant, E.mat AS mat_personnel, E.civilite, P.nom, P.pnom\n"
    "FROM cours C INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id\n"
    "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon\n"
    "LEFT JOIN lecon L ON L.code = CL.code_lecon\n"
    "LEFT JOIN salle S ON S.id = C.id_salle\n"
    "LEFT JOIN personnel E ON E.mat = CL.matricule_enseignant\n"
    "LEFT JOIN personne P ON P.mat = E.mat\n"
    "WHERE C.valide = '1'%1\n"
    "ORDER BY C.idheure, C.id, CL.code_classe");

// %1 adds a leading select column, %2 a WHERE clause and %3 a leading sort key; N.ordre is
// selected so DISTINCT can sort on it. For one teacher the three args give "SELECT DISTINCT
// C.code, N.ordre … WHERE CL.matricule_enseignant = :matricule_enseignant ORDER BY N.ordre ASC,
// C.code ASC". The inner join on niveau leaves out classes without a level.
const QString kClassesTenues = QStringLiteral(
    "SELECT DISTINCT %1C.code, N.ordre FROM classe C INNER JOIN niveau N ON N.code = C.niv\n"
    "INNER JOIN classe_lecon CL ON CL.code_classe = C.code\n"
    "%2ORDER BY %3N.ordre ASC, C.code ASC");

// One row of kSemaine.
struct LigneCours {
    int jour = -1;  // 0 for Monday; -1 for a name that is no day
    int idHeure = 0;
    // Empty when the lesson join found nothing.
    std::optional<QString> intitule;
    // Empty when the course has no room row.
    std::optional<QString> salle;
    int idSalle = 0;
    QString codeClasse;
    // Taken from the allocation, so it is set even when no staff record matches.
    QString matricule;
    bool aPersonnel = false;              // a staff record for the teacher
    std::optional<QString> enseignant;    // with a person too: "M. Nom Prénoms"
};

LigneCours lireLigne(const SqlRow& r) {
    LigneCours l;
    // Shifts the stored day number to the 0-based index used by LigneEDT::jours and heuresParJour.
    l.jour = NumeroJourStocke(r.text("jour")) - 1;
    l.idHeure = r.integer("idheure");
    if (!r.isNull("intitule"))
        l.intitule = r.text("intitule");
    if (!r.isNull("nom_salle"))
        l.salle = r.text("nom_salle");
    l.idSalle = r.integer("id_salle");
    l.codeClasse = r.text("code_classe");
    l.matricule = r.text("matricule_enseignant");
    l.aPersonnel = !r.isNull("mat_personnel");
    // The name is built only when both the staff record and its person row exist.
    if (l.aPersonnel && !r.isNull("nom"))
        l.enseignant = GetAbreviationCivilite(r.text("civilite")) + QLatin1Char(' ') + r.text("nom") +
                       QLatin1Char(' ') + r.text("pnom");
    return l;
}

// filtre is appended right after C.valide = '1', so it must start with " AND"; an empty filter
// reads the whole school's week.
QList<LigneCours> lireSemaine(const QString& filtre, const SqlParams& params) {
    QList<LigneCours> lignes;
    for (const SqlRow& r : dm().select(Connexion::Annee, kSemaine.arg(filtre), params))
        lignes.append(lireLigne(r));
    return lignes;
}

// pause is stored as text, and only "1" marks a break slot.
QList<TCHeure> lireHeures() {
    QList<TCHeure> heures;
    for (const SqlRow& r : dm().select(Connexion::Annee, kHeures))
        heures.append(TCHeure(r.integer("idheure"), r.time("debut"), r.time("fin"), r.text("pause") == "1"));
    return heures;
}


// Maps one kEnseignants row; fonction stays empty when no function is joined, and anneeEntree
// stays empty for a null or invalid entry date.
SujetEDT sujetEnseignant(const SqlRow& r) {
    SujetEDT s;
    s.code = r.text("mat");
    s.civilite = r.text("civilite");
    s.nom = r.text("nom");
    s.prenom = r.text("pnom");
    s.statut = r.text("statut");
    s.matriculeProfessionnel = r.text("matricule_professionnel");
    s.telephone = r.text("numero_telephone");
    s.codeGrade = r.text("code_grade");
    s.volumeGrade = r.integer("volume_grade");
    if (!r.isNull("nom_fonction"))
        s.fonction = r.text("nom_fonction");
    if (!r.isNull("date_entree_administration") && r.date("date_entree_administration").isValid())
        s.anneeEntree = r.date("date_entree_administration").year();
    s.anneeServeur = r.integer("annee_serveur");
    return s;
}

// The cells and the day counts of one week from its course rows, as the
// per-cell statements of the printed schedule answer them: the first row
// of a moment stands for it where a statement took "the first row".
void composer(EmploiDuTemps& edt, const QList<TCHeure>& heures, const QList<const LigneCours*>& lignes) {
    // Rows keep kSemaine's order, so within a moment they run by course id, then class code. That
    // order decides which row counts as "first".
    QHash<std::pair<int, int>, QList<const LigneCours*>> parMoment;  // (day, slot)
    // Counts distinct slots per day, including slots whose cell stays empty. For example, Monday
    // rows at slots 2, 2 and 5 give 2.
    std::array<QSet<int>, 7> creneauxParJour;
    for (const LigneCours* l : lignes) {
        // A row whose day name is not recognised counts in no day and fills no cell.
        if (l->jour < 0)
            continue;
        parMoment[{l->jour, l->idHeure}].append(l);
        creneauxParJour[l->jour].insert(l->idHeure);
    }
    for (int j = 0; j < 7; ++j)
        edt.heuresParJour[j] = int(creneauxParJour[j].size());

    edt.lignes.clear();
    for (const TCHeure& h : heures) {
        LigneEDT ligne{h, {}};
        for (int j = 0; j < 7; ++j) {
            // A moment with no rows yields an empty list, and the cell stays not present.
            const QList<const LigneCours*> moment = parMoment.value({j, h.GetId()});
            CoursEDT& c = ligne.jours[j];
            const LigneCours* premier = nullptr;
            for (const LigneCours* l : moment) {
                // A class's cell needs the lesson, the room and a staff
                // record; the others the lesson only.
                const bool complet = l->intitule && (edt.type != TypeEmploiDuTemps::Classe || (l->salle && l->aPersonnel));
                if (complet) {
                    premier = l;
                    break;
                }
            }
            if (!premier)
                continue;
            c.present = true;
            c.intitule = *premier->intitule;
            // This pass runs over every row of the moment, not only complete ones. Teacher and
            // room come from the first row that has them. They are left out on the teacher's or
            // room's own schedule, whose title already names that subject.
            for (const LigneCours* l : moment) {
                if (c.enseignant.isEmpty() && l->enseignant && edt.type != TypeEmploiDuTemps::Enseignant)
                    c.enseignant = *l->enseignant;
                if (c.salle.isEmpty() && l->salle && edt.type != TypeEmploiDuTemps::Salle)
                    c.salle = *l->salle;
                // An empty optional never equals the title, so only rows with the same lesson and
                // a room list their class.
                if (l->intitule == c.intitule && l->salle)
                    c.classes.append(l->codeClasse);
            }
            // On a class schedule premier always has a room, because completeness required it; a
            // room schedule shows the subject's own name.
            if (edt.type == TypeEmploiDuTemps::Classe)
                c.salle = premier->salle.value_or(QString());
            else if (edt.type == TypeEmploiDuTemps::Salle)
                c.salle = edt.sujet.libelle;
        }
        // Each slot gets a row, pauses included; its cells stay empty unless courses sit there.
        edt.lignes.append(std::move(ligne));
    }
}

// The pointers address the caller's list and are valid only while that list lives unchanged.
QList<const LigneCours*> pointeurs(const QList<LigneCours>& lignes) {
    QList<const LigneCours*> p;
    p.reserve(lignes.size());
    for (const LigneCours& l : lignes)
        p.append(&l);
    return p;
}

QString inconnu(TypeEmploiDuTemps type, const QString& code) {
    switch (type) {
    case TypeEmploiDuTemps::Classe: return QStringLiteral("Aucune classe n'a le code « %1 ».").arg(code);
    case TypeEmploiDuTemps::Enseignant: return QStringLiteral("Aucun enseignant n'a le matricule « %1 ».").arg(code);
    case TypeEmploiDuTemps::Salle: break;
    }
    // Reached for rooms, including a code that does not parse as a number.
    return QStringLiteral("Aucune salle n'a l'identifiant « %1 ».").arg(code);
}

}  // namespace

// Only the first configuration row is read. Without avecHeureDue the heure_du_edt column is not
// selected, so heureDuEdt stays false.
std::optional<EtablissementEDT> LireEtablissementEDT(bool avecHeureDue) {
    const SqlRows rows =
        dm().select(Connexion::Annee, kConfiguration.arg(avecHeureDue ? QStringLiteral(", heure_du_edt") : QString()));
    if (rows.isEmpty())
        return std::nullopt;
    const SqlRow& r = rows.first();
    EtablissementEDT e;
    e.logo = r.bytes("logo");
    e.nomFr = r.text("nom_fr");
    e.nomEn = r.text("nom_en");
    e.deviseFr = r.text("devise_fr");
    e.deviseEn = r.text("devise_en");
    e.boitePostale = r.text("boite_postale");
    e.prefixeQualiteResponsable = r.text("prefixe_qualite_responsable");
    e.qualiteResponsable = r.text("qualite_responsable");
    e.telephone = r.text("telephone");
    e.ville = r.text("ville");
    // Testing avecHeureDue first avoids reading a column the statement did not select.
    e.heureDuEdt = avecHeureDue && r.text("heure_du_edt") == QLatin1String("1");
    return e;
}

EnteteDocument EnteteEtablissement(const EtablissementEDT& e, const QString& annee) {
    EnteteDocument entete = EnteteDocument::complet();
    entete.nomFr = e.nomFr;
    entete.nomEn = e.nomEn;
    entete.deviseFr = e.deviseFr;
    entete.deviseEn = e.deviseEn;
    // With boitePostale "123", telephone "555" and ville "X" this gives "B.P. 123 Tél. 555 X".
    entete.adresseFr = QStringLiteral("B.P. ") + e.boitePostale + QStringLiteral(" Tél. ") + e.telephone +
                       QLatin1Char(' ') + e.ville;
    entete.adresseEn = QStringLiteral("PO Box ") + e.boitePostale + QStringLiteral(" Phone ") + e.telephone +
                       QLatin1Char(' ') + e.ville;
    entete.anneeFr = QStringLiteral("Année scolaire: ") + annee;
    entete.anneeEn = QStringLiteral("Academic year: ") + annee;
    entete.logo = e.logo;
    return entete;
}

QString LeProviseur(const EtablissementEDT& e) {
    return e.prefixeQualiteResponsable + QLatin1Char(' ') + e.qualiteResponsable;
}

// The grade volume wins whenever it is positive. Volume 16 with code "PLEG" gives 16; volume 0
// with "PLEG" gives 18; volume 0 with "ABC" gives 22.
int NombreHeuresDues(const QString& codeGrade, int volumeGrade) {
    if (volumeGrade > 0)
        return volumeGrade;
    return codeGrade == QLatin1String("PCEG") ? 20 : codeGrade == QLatin1String("PLEG") ? 18 : 22;
}

// Sums the distinct day/slot pairs that hold a current course; this can exceed cellulesOccupees,
// because incomplete rows leave their cell empty.
int EmploiDuTemps::total() const {
    int somme = 0;
    for (int n : heuresParJour)
        somme += n;
    return somme;
}

int EmploiDuTemps::cellulesOccupees() const {
    int n = 0;
    for (const LigneEDT& l : lignes)
        for (const CoursEDT& c : l.jours)
            n += c.present ? 1 : 0;
    return n;
}

// An empty cell gives an empty string. trimmed only strips whitespace, so a class cell without a
// room reads "Maths-", and one with room S1 and a teacher reads "Maths-S1" then the teacher on the
// next line.
QString TexteCellule(TypeEmploiDuTemps type, const CoursEDT& c) {
    if (!c.present)
        return {};
    switch (type) {
    case TypeEmploiDuTemps::Classe:
        return (c.intitule + QLatin1Char('-') + c.salle).trimmed() + QLatin1Char('\n') + c.enseignant;
    case TypeEmploiDuTemps::Enseignant:
        return c.intitule + QStringLiteral(" - ") + c.salle + QLatin1Char('\n') + c.classes.join(QStringLiteral(", "));
    case TypeEmploiDuTemps::Salle: break;
    }
    return c.intitule + QStringLiteral(" - ") + c.enseignant + QLatin1Char('\n') + c.classes.join(QStringLiteral(", "));
}

QString TitreEmploiDuTemps(const EmploiDuTemps& edt) {
    const SujetEDT& s = edt.sujet;
    switch (edt.type) {
    case TypeEmploiDuTemps::Classe: return QStringLiteral("Classe : ") + s.code + QStringLiteral(" - ") + s.libelle;
    case TypeEmploiDuTemps::Enseignant:
        return QStringLiteral("Enseignant : ") + GetAbreviationCivilite(s.civilite) + QLatin1Char(' ') + s.nom +
               QLatin1Char(' ') + s.prenom;
    case TypeEmploiDuTemps::Salle: break;
    }
    return QStringLiteral("Salle : ") + s.libelle;
}

// Throws before any course is read when the subject is unknown. Each filter then binds the code
// stored in the subject row, not the raw argument.
EmploiDuTemps ChargerEmploiDuTemps(TypeEmploiDuTemps type, const QString& code, const QString& annee) {
    EmploiDuTemps edt;
    edt.type = type;
    edt.annee = annee;
    QString filtre;
    SqlParams params;
    switch (type) {
    case TypeEmploiDuTemps::Classe: {
        const SqlRows r = dm().select(Connexion::Annee, kClasses.arg(QStringLiteral(" WHERE C.code = :code_classe")),
                                      {{"code_classe", code}});
        if (r.isEmpty())
            throw AppError(inconnu(type, code));
        edt.sujet.code = r.first().text("code");
        edt.sujet.libelle = r.first().text("lib");
        filtre = QStringLiteral(" AND CL.code_classe = :code_classe");
        params = {{"code_classe", edt.sujet.code}};
        break;
    }
    case TypeEmploiDuTemps::Enseignant: {
        const SqlRows r = dm().select(Connexion::Annee, kEnseignants.arg(QStringLiteral("WHERE P.mat = :matricule_enseignant")),
                                      {{"matricule_enseignant", code}});
        if (r.isEmpty())
            throw AppError(inconnu(type, code));
        edt.sujet = sujetEnseignant(r.first());
        filtre = QStringLiteral(" AND CL.matricule_enseignant = :matricule_enseignant");
        params = {{"matricule_enseignant", edt.sujet.code}};
        break;
    }
    case TypeEmploiDuTemps::Salle: {
        bool ok = false;
        // A code that is not an integer after trimming skips the query, and the empty result
        // raises the room message.
        const int id = code.trimmed().toInt(&ok);
        const SqlRows r = ok ? dm().select(Connexion::Annee, kSalles.arg(QStringLiteral(" WHERE S.id = :id_salle")),
                                           {{"id_salle", id}})
                             : SqlRows();
        if (r.isEmpty())
            throw AppError(inconnu(type, code));
        edt.sujet.code = r.first().text("id");
        edt.sujet.libelle = r.first().text("nom");
        filtre = QStringLiteral(" AND C.id_salle = :id_salle");
        params = {{"id_salle", id}};
        break;
    }
    }
    // Hours due are read for teachers and rooms, not for classes.
    edt.etablissement = LireEtablissementEDT(type != TypeEmploiDuTemps::Classe);
    const QList<TCHeure> heures = lireHeures();
    const QList<LigneCours> lignes = lireSemaine(filtre, params);
    composer(edt, heures, pointeurs(lignes));
    // Classes come in level order, then code; a class without a level is left out by
    // kClassesTenues' inner join.
    if (type == TypeEmploiDuTemps::Enseignant)
        for (const SqlRow& r : dm().select(
                 Connexion::Annee,
                 kClassesTenues.arg(QString(), QStringLiteral("WHERE CL.matricule_enseignant = :matricule_enseignant "),
                                    QString()),
                 {{"matricule_enseignant", edt.sujet.code}}))
            edt.classesTenues.append(r.text("code"));
    return edt;
}

// Reads the configuration, the slots and the whole week once, then groups. Each course row is one
// class allocation, so it joins its class's, its teacher's and its room's group. The hashes hold
// pointers into lignes, which lives until the function returns.
QList<EmploiDuTemps> ChargerTousLesEmploisDuTemps(const QString& annee) {
    const std::optional<EtablissementEDT> etablissement = LireEtablissementEDT(true);
    const QList<TCHeure> heures = lireHeures();
    const QList<LigneCours> lignes = lireSemaine(QString(), {});
    QHash<QString, QList<const LigneCours*>> parClasse, parEnseignant;
    QHash<int, QList<const LigneCours*>> parSalle;
    for (const LigneCours& l : lignes) {
        parClasse[l.codeClasse].append(&l);
        parEnseignant[l.matricule].append(&l);
        parSalle[l.idSalle].append(&l);
    }
    QHash<QString, QStringList> classesTenues;
    // Sorting by teacher first keeps each teacher's list in level, then code order, the same order
    // as the single-teacher load.
    for (const SqlRow& r : dm().select(Connexion::Annee,
                                       kClassesTenues.arg(QStringLiteral("CL.matricule_enseignant, "), QString(),
                                                          QStringLiteral("CL.matricule_enseignant ASC, "))))
        classesTenues[r.text("matricule_enseignant")].append(r.text("code"));

    QList<EmploiDuTemps> tous;
    auto ajouter = [&](TypeEmploiDuTemps type, SujetEDT sujet, const QList<const LigneCours*>& siens) {
        EmploiDuTemps edt;
        edt.type = type;
        edt.annee = annee;
        edt.etablissement = etablissement;
        // Matches ChargerEmploiDuTemps, which reads the configuration without hours due for a
        // class.
        if (edt.etablissement && type == TypeEmploiDuTemps::Classe)
            edt.etablissement->heureDuEdt = false;  // not read for a class
        edt.sujet = std::move(sujet);
        composer(edt, heures, siens);
        if (type == TypeEmploiDuTemps::Enseignant)
            edt.classesTenues = classesTenues.value(edt.sujet.code);
        tous.append(std::move(edt));
    };
    for (const SqlRow& r : dm().select(Connexion::Annee, kClasses.arg(QString()))) {
        SujetEDT s;
        s.code = r.text("code");
        s.libelle = r.text("lib");
        ajouter(TypeEmploiDuTemps::Classe, s, parClasse.value(s.code));
    }
    for (const SqlRow& r : dm().select(
             Connexion::Annee,
             kEnseignants.arg(QStringLiteral("WHERE P.mat IN (SELECT matricule_enseignant FROM classe_lecon)")))) {
        const SujetEDT s = sujetEnseignant(r);
        ajouter(TypeEmploiDuTemps::Enseignant, s, parEnseignant.value(s.code));
    }
    for (const SqlRow& r : dm().select(Connexion::Annee, kSalles.arg(QString()))) {
        SujetEDT s;
        s.code = r.text("id");
        s.libelle = r.text("nom");
        // Rooms are grouped by integer id, while the subject keeps the id as text.
        ajouter(TypeEmploiDuTemps::Salle, s, parSalle.value(r.integer("id")));
    }
    return tous;
}

// Drops the server date that LireBornesAnnee also returns.
std::pair<QDate, QDate> BornesAnneeScolaire(const QString& annee) {
    const BornesAnnee b = LireBornesAnnee(annee);
    return {b.debut, b.fin};
}

BornesAnnee LireBornesAnnee(const QString& annee) {
    const SqlRows r = dm().select(
        Connexion::Installation,
        QStringLiteral("SELECT date_debut, date_fin, CURDATE() AS aujourdhui FROM annee_scolaire WHERE code = :code"),
        {{"code", annee}});
    if (r.isEmpty())
        throw AppError(QStringLiteral("L'année scolaire « %1 » n'existe pas.").arg(annee));
    // The code's first four characters give the first calendar year: "2023-2024" yields 2023, so
    // missing bounds default to 1 September 2023 and 30 June 2024.
    const int premiere = annee.left(4).toInt();
    QDate debut = r.first().date("date_debut");
    QDate fin = r.first().date("date_fin");
    if (!debut.isValid())
        debut = QDate(premiere, 9, 1);
    if (!fin.isValid())
        fin = QDate(premiere + 1, 6, 30);
    // Today's date comes from the installation server in the same statement, not from the client
    // clock.
    return {debut, fin, r.first().date("aujourdhui")};
}
