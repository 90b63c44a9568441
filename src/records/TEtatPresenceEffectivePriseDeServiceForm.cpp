/*
 * Builds a one-page certificate of taking up or resuming service, or an attestation of effective
 * presence, as a banded document with fixed element names, then fills it from the database. The
 * constructor lays out a title band holding a bilingual heading, a logo slot and the body lines,
 * plus a footer; PrintPresenceEffectivePriseDeService queries the person and the school
 * configuration and writes each variable text through texte(), which finds an element by name.
 * PresenceEffective and DatePriseRepriseDeService are read but never set in this file, so they
 * must be set before printing.
 */
#include "records/TEtatPresenceEffectivePriseDeServiceForm.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "ui/DialogService.h"

namespace {

// Body lines are 50 high; the heading's side lines use 42, set in cote.
constexpr Dixiemes kHauteurLigne = 50;
// Each side column of the heading is 800 wide; the right one starts at the usable width minus 800
// and the logo sits in the gap between them.
constexpr Dixiemes kLargeurCote = 800;

// Adds one body line at (x, y) with the common height and returns it, so callers can then set
// alignment, height or wrapping.
ElementBande& ligne(Bande& b, const char* nom, Dixiemes x, Dixiemes y, Dixiemes largeur, double points = 11,
                    bool gras = false, const QString& texte = {}) {
    ElementBande& e = b.texte(QString::fromLatin1(nom), QRectF(x, y, largeur, kHauteurLigne), texte);
    e.taillePoints = points;
    e.gras = gras;
    return e;
}

// A side of the heading: fixed lines with the "----------" separators and
// the lines that the school's settings fill.
void cote(Bande& b, Dixiemes x, const QList<std::pair<const char*, QString>>& lignes) {
    // Lines stack from the band's top, 42 apart: twelve lines reach 504, above the title at 600.
    Dixiemes y = 0;
    for (const auto& [nom, texte] : lignes) {
        ElementBande& e = b.texte(QString::fromLatin1(nom), QRectF(x, y, kLargeurCote, 42), texte);
        e.taillePoints = 7.5;
        const QString n = QString::fromLatin1(nom);
        // The style follows the element name's prefix: the motto lines are italic, the dash
        // separators and the address are plain, and every other line is bold, so renaming an
        // element can change its style.
        e.italique = n.startsWith(QLatin1String("QRLabelPaix")) || n.startsWith(QLatin1String("QRLabelPeace"));
        e.gras = !e.italique && !n.startsWith(QLatin1String("QRLabelTirets")) &&
                 !n.startsWith(QLatin1String("QRLabelDashes")) && !n.startsWith(QLatin1String("QRLabelAdresse"));
        e.alignement = Qt::AlignCenter;
        y += 42;
    }
}

// Only trims, so a value made of blanks counts as missing in the checks below.
QString nonVide(const QString& texte) {
    return texte.trimmed();
}

}  // namespace

TEtatPresenceEffectivePriseDeServiceForm::TEtatPresenceEffectivePriseDeServiceForm()
    : m_document(QStringLiteral("Présence effective - Prise de service")) {
    // Every x position and width below is measured against the format's usable width, so the
    // layout follows the page format.
    const Dixiemes largeur = m_document.format().largeurUtile();
    const QString tirets = QStringLiteral("----------");
    Bande& b = m_document.bande(TypeBande::Titre);
    // Replacing the band clears any earlier elements; 2500 leaves room below the signature line at
    // 1980.
    b = Bande(TypeBande::Titre, QStringLiteral("TitleBand1"), 2500);
    cote(b, 0,
         {{"QRLabelRepublique", QStringLiteral("REPUBLIQUE DU CAMEROUN")},
          {"QRLabelPaixTravailPatrie", QStringLiteral("Paix-Travail-Patrie")},
          {"QRLabelTirets1", tirets},
          {"QRLabelMinistere", QStringLiteral("MINSTERE DES ENSEIGNENEMENTS SECONDAIRES")},
          {"QRLabelTirets2", tirets},
          {"QRLabelRegion", QString()},
          {"QRLabelTirets3", tirets},
          {"QRLabelDepartement", QString()},
          {"QRLabelTirets4", tirets},
          {"QRLabelNomFr", QString()},
          {"QRLabelAdresseFr", QString()},
          {"QRLabelAnneeFr", QString()}});
    cote(b, largeur - kLargeurCote,
         {{"QRLabelRepublic", QStringLiteral("REPUBLIC OF CAMEROON")},
          {"QRLabelPeaceWorkFatherland", QStringLiteral("Peace-Work-Fatherland")},
          {"QRLabelDashes1", tirets},
          {"QRLabelMinistry", QStringLiteral("MINISTRY OF SECONDARY EDUCATION")},
          {"QRLabelDashes2", tirets},
          {"QRLabelRegionEn", QString()},
          {"QRLabelDashes3", tirets},
          {"QRLabelDepartementEn", QString()},
          {"QRLabelDashes4", tirets},
          {"QRLabelNomEn", QString()},
          {"QRLabelAdresseEn", QString()},
          {"QRLabelAnneeEn", QString()}});
    // The logo is added without an image; the image is set once the configuration has been read.
    ElementBande logo;
    logo.nom = QStringLiteral("QRImageLogo");
    logo.estImage = true;
    // With a usable width of 1900 the logo starts at 850 and is 200 wide, leaving 50 free next to
    // each side column.
    logo.rect = QRectF(kLargeurCote + 50, 40, largeur - 2 * kLargeurCote - 100, 300);
    b.ajouter(std::move(logo));

    // The title is made 80 high for its 16-point text, so it ends at 680, just above the number
    // line at 690.
    ElementBande& titre = ligne(b, "QRLabelTitre", 0, 600, largeur, 16, true);
    titre.alignement = Qt::AlignCenter;
    titre.rect.setHeight(80);
    ligne(b, "QRLabelNumero", 0, 690, largeur, 11, true).alignement = Qt::AlignCenter;

    ligne(b, "QRLabelSoussigne", 100, 850, largeur - 100);
    ligne(b, "QRLabelQualite", 100, 910, largeur - 100);
    ligne(b, "QRLabelAtteste", 100, 990, largeur - 100, 11, true, QStringLiteral("Atteste que :"));

    ligne(b, "QRLabelNom", 250, 1080, largeur - 250, 12, true);
    // Captions are 450 wide from x 250, so their values start at 700 on the same row.
    ligne(b, "QRLabelGradeTitre", 250, 1150, 450, 11, false, QStringLiteral("Grade : "));
    ligne(b, "QRLabelGrade", 700, 1150, largeur - 700, 11, true);
    ligne(b, "QRLabelMatriculeTitre", 250, 1210, 450, 11, false, QStringLiteral("Matricule N° : "));
    ligne(b, "QRLabelMatricule", 700, 1210, largeur - 700, 11, true);
    // The affectation text and its number share row 1270: the text from 250 to 700, then "N° "
    // from 700 to 820, then the number to the right edge.
    ligne(b, "QRLabelAffectation", 250, 1270, 450);
    ligne(b, "QRLabelNumeroAffectationTitre", 700, 1270, 120, 11, false, QStringLiteral("N° "));
    ligne(b, "QRLabelNumeroAffectation", 820, 1270, largeur - 820, 11, true);

    ligne(b, "QRLabelService", 100, 1370, largeur - 100);
    ligne(b, "QRLabelFonction", 250, 1430, largeur - 250, 12, true);
    ligne(b, "QRLabelDateTitre", 100, 1510, 450);
    ligne(b, "QRLabelDate", 550, 1510, largeur - 550, 12, true);
    // The two closing sentences wrap inside 110-high boxes placed 120 apart, so a two-line
    // sentence ends before the next one starts.
    ElementBande& ferme1 = ligne(b, "QRLabelCloture1", 100, 1600, largeur - 100);
    ferme1.retourALaLigne = true;
    ferme1.rect.setHeight(110);
    ElementBande& ferme2 = ligne(b, "QRLabelCloture2", 100, 1720, largeur - 100);
    ferme2.retourALaLigne = true;
    ferme2.rect.setHeight(110);

    ligne(b, "QRLabelFaitA", 1000, 1900, largeur - 1000).alignement = Qt::AlignCenter;
    ElementBande& signature = ligne(b, "QRLabelSignature", 1000, 1980, largeur - 1000, 11, true);
    signature.alignement = Qt::AlignCenter;

    // Unlike the lesson log's frame, this footer carries only the centred product line, with no
    // date or page number.
    Bande& pied = m_document.bande(TypeBande::PiedPage);
    pied = Bande(TypeBande::PiedPage, QStringLiteral("PageFooterBand1"), 60);
    ElementBande& produit = pied.texte(QStringLiteral("QRLabelPiedPage"), QRectF(0, 5, largeur, 55),
                                      kTitreApplication + QStringLiteral(" - Emplois du temps et cahier de texte"));
    produit.taillePoints = 7;
    produit.alignement = Qt::AlignCenter;
}

// A writable reference to a title-band element's text, found by name; each name passed must be one
// the constructor created.
QString& TEtatPresenceEffectivePriseDeServiceForm::texte(const char* nom) {
    return m_document.bande(TypeBande::Titre).element(QString::fromLatin1(nom)).texte;
}

QString TEtatPresenceEffectivePriseDeServiceForm::Texte(const char* nom) const {
    return m_document.bande(TypeBande::Titre).element(QString::fromLatin1(nom)).texte;
}

bool TEtatPresenceEffectivePriseDeServiceForm::PrintPresenceEffectivePriseDeService(
    const QString& Matricule_Enseignant, const QString& TypeAffectation, bool Prise, const QString& FonctionService,
    const QString& NumeroDocument, const QString& NumeroAffectation) {
    // Only AppError is caught: it becomes a failure sound, an error dialog and a false result; any
    // other exception goes to the caller.
    try {
        TAPDataModule& dm = TAPDataModule::instance();
        // The inner joins drop a person whose Fonction or Grade row is missing, which then leads
        // to the warning below.
        const SqlRows personnes = dm.select(
            Connexion::Annee,
            QStringLiteral("SELECT P.nom, P.pnom, E.civilite, G.intitule AS grade, E.matricule_professionnel, "
                           "E.date_prise_service, F.nom AS fonction\n"
                           "FROM Personne P INNER JOIN Personnel E ON P.mat=E.mat\n"
                           "INNER JOIN Fonction F ON F.id=E.id_fonction\n"
                           "INNER JOIN Grade G ON G.id=E.id_grade\n"
                           "WHERE E.mat = :mat"),
            {{QStringLiteral("mat"), Matricule_Enseignant}});
        if (personnes.isEmpty()) {
            PlayFailureSound();
            dialogs().warning(QStringLiteral("Veuillez remplir les informations concernant ce  membre du "
                                             "personnel\r\nCivillité, Fonction, Grade, etc"));
            return false;
        }
        const SqlRow& p = personnes.first();
        const QString civilite = nonVide(p.text(QStringLiteral("civilite")));
        const QString matriculePro = nonVide(p.text(QStringLiteral("matricule_professionnel")));
        // Both checks run before returning, so the warning lists every missing field at once.
        QString manque;
        if (civilite.isEmpty())
            manque += QStringLiteral("--- Veuillez saisir la civilité de cet enseignant\r\n");
        if (matriculePro.isEmpty())
            manque += QStringLiteral("--- Veuillez saisir le matricule professionel de cet enseignant\r\n");
        if (!manque.isEmpty()) {
            PlayFailureSound();
            dialogs().warning(manque);
            return false;
        }

        texte("QRLabelNom") = civilite + QLatin1Char(' ') + p.text(QStringLiteral("nom")) + QLatin1Char(' ') +
                              p.text(QStringLiteral("pnom"));
        texte("QRLabelGrade") = p.text(QStringLiteral("grade"));
        texte("QRLabelMatricule") = matriculePro;
        // The agreement follows the civility text exactly: only "Monsieur" gives "Affecté par ";
        // any other value gives "Affectée par ".
        texte("QRLabelAffectation") =
            (civilite == QLatin1String("Monsieur") ? QStringLiteral("Affecté par ") : QStringLiteral("Affectée par ")) +
            TypeAffectation;
        texte("QRLabelNumeroAffectation") = NumeroAffectation;
        texte("QRLabelFonction") = FonctionService;
        texte("QRLabelDate") = DatePriseRepriseDeService;

        const QString foi = QStringLiteral(" pour servir et valoir ce que de droit./-");
        // The attestation uses both closing lines; a certificate puts its sentence in the first
        // and empties the second, which would otherwise keep text from an earlier call on the same
        // form.
        if (PresenceEffective) {
            texte("QRLabelService") = QStringLiteral("Est en service dans mon établissement en qualité de : ");
            texte("QRLabelDateTitre") = QStringLiteral("Depuis le : ");
            texte("QRLabelCloture1") = Prise ? QStringLiteral("Date effective de sa prise de service")
                                             : QStringLiteral("Date effective de sa reprise de service");
            texte("QRLabelCloture2") =
                QStringLiteral("En foi de quoi, la présente attestation de présence effective est établie") + foi;
        } else {
            texte("QRLabelService") = Prise ? QStringLiteral("A pris le service dans mon établissement en qualité de : ")
                                            : QStringLiteral("A repris le service dans mon établissement en qualité de : ");
            texte("QRLabelDateTitre") = QStringLiteral("Le :");
            texte("QRLabelCloture1") = (Prise ? QStringLiteral("En foi de quoi, le présent certificat de prise de service est établi")
                                              : QStringLiteral("En foi de quoi, le présent certificat de reprise de service est établi")) +
                                       foi;
            texte("QRLabelCloture2").clear();
        }

        // The person's lines are already written when this runs, so a missing configuration leaves
        // them in the form while the method reports failure.
        const SqlRows config = dm.select(
            Connexion::Annee,
            QStringLiteral("SELECT logo, nom_fr, nom_en, devise_fr, devise_en, boite_postale, civilite_responsable, "
                           "prefixe_qualite_responsable,\n"
                           "qualite_responsable, nom_responsable, telephone, ville, prefixe_region, region, "
                           "prefixe_departement, departement, localisation,\n"
                           "suffixe_cp, suffixe_cr, suffixe_ap FROM configuration"));
        // Thrown rather than warned, so it goes through the catch below and ends in the error
        // dialog.
        if (config.isEmpty())
            throw AppError(QStringLiteral("Les paramètres de l'établissement ne sont pas renseignés."));
        const SqlRow& c = config.first();
        auto val = [&c](const char* colonne) { return c.text(QString::fromLatin1(colonne)); };
        const QString bp = val("boite_postale"), tel = val("telephone"), ville = val("ville");
        texte("QRLabelNomFr") = val("nom_fr");
        texte("QRLabelNomEn") = val("nom_en");
        // With box 12, telephone 345 and town Ville this gives "B.P. 12 Tél. 345 Ville" and, in
        // English, "PO Box 12 Phone 345 Ville".
        texte("QRLabelAdresseFr") = QStringLiteral("B.P. ") + bp + QStringLiteral(" Tél. ") + tel + QLatin1Char(' ') + ville;
        texte("QRLabelAdresseEn") = QStringLiteral("PO Box ") + bp + QStringLiteral(" Phone ") + tel + QLatin1Char(' ') + ville;
        texte("QRLabelRegion") =
            QStringLiteral("DELEGATION REGIONALE ") + val("prefixe_region") + QLatin1Char(' ') + val("region");
        texte("QRLabelRegionEn") = QStringLiteral("REGIONAL DELEGATION ") + val("region");
        texte("QRLabelDepartement") = QStringLiteral("DELEGATION DEPARTEMENTALE ") + val("prefixe_departement") +
                                      QLatin1Char(' ') + val("departement");
        texte("QRLabelDepartementEn") = QStringLiteral("DIVISIONAL DELEGATION ") + val("departement");
        texte("QRLabelAnneeFr") = QStringLiteral("Année scolaire: ") + Annee;
        texte("QRLabelAnneeEn") = QStringLiteral("Academic year: ") + Annee;
        // QImage::fromData gives a null image when the logo bytes are empty or unreadable.
        m_document.bande(TypeBande::Titre).element(QStringLiteral("QRImageLogo")).image =
            QImage::fromData(c.bytes(QStringLiteral("logo")));

        texte("QRLabelSoussigne") =
            QStringLiteral("Je soussigné ") + val("civilite_responsable") + QLatin1Char(' ') + val("nom_responsable");
        texte("QRLabelQualite") = val("qualite_responsable") + QStringLiteral(" du ") + val("nom_fr");
        texte("QRLabelFaitA") = QStringLiteral("Fait à ") + ville + QStringLiteral(", le ") +
                                TexteDate(DateDuJour);
        // The prefix "L'" is joined to the title with no space; any other prefix gets one, so "Le"
        // and "Proviseur" give "Le Proviseur".
        const QString prefixe = val("prefixe_qualite_responsable");
        texte("QRLabelSignature") = prefixe == QLatin1String("L'") ? prefixe + val("qualite_responsable")
                                                                   : prefixe + QLatin1Char(' ') + val("qualite_responsable");

        // Title and number follow the same cases as the body: the attestation whenever
        // PresenceEffective is set, whatever Prise says, otherwise a certificate of taking up or
        // resuming service; each kind adds its own configuration suffix to the document number.
        if (PresenceEffective) {
            texte("QRLabelTitre") = QStringLiteral("ATTESTATION DE PRESENCE EFFECTIVE AU POSTE");
            texte("QRLabelNumero") = QStringLiteral("N° ") + NumeroDocument + val("suffixe_ap");
        } else if (Prise) {
            texte("QRLabelTitre") = QStringLiteral("CERTIFICAT DE PRISE DE SERVICE");
            texte("QRLabelNumero") = QStringLiteral("N° ") + NumeroDocument + val("suffixe_cp");
        } else {
            texte("QRLabelTitre") = QStringLiteral("CERTIFICAT DE REPRISE DE SERVICE");
            texte("QRLabelNumero") = QStringLiteral("N° ") + NumeroDocument + val("suffixe_cr");
        }
        return true;
    } catch (const AppError& e) {
        PlayFailureSound();
        dialogs().error(QStringLiteral("Une erreur est survenue, Opération annulée.\r\n") + e.message());
        return false;
    }
}
