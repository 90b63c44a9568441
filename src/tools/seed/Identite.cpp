/*
 * Fills the school's identity and its matching parameter rows with fixed demo values, and draws
 * the logo as a PNG in memory. The responsible's civility and name come from the staff member who
 * holds the PROV function, so functions and staff must be built first. The same logo bytes go into
 * identite.logo and into the logo parameter.
 */
#include "tools/seed/Identite.h"

#include "data/TParametre.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace semis {

namespace {

// A shield in the colours of the flag with a star: drawn, not read from a
// file, so the seeder needs nothing beside itself. No text: fonts need a
// display server.
QByteArray dessinerLogo() {
    // The image is 160 by 180 pixels and transparent outside the shield.
    QImage image(160, 180, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter lives in the inner block, so it has finished with the image before the image
        // is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath ecu;
        ecu.moveTo(10, 10);
        ecu.lineTo(150, 10);
        ecu.lineTo(150, 100);
        ecu.quadTo(150, 150, 80, 172);
        ecu.quadTo(10, 150, 10, 100);
        ecu.closeSubpath();
        // Clipping to the shield gives the three vertical bands, together spanning x from 10 to
        // 150, the shield's outline.
        p.setClipPath(ecu);
        p.fillRect(QRectF(10, 10, 47, 165), QColor(0x00, 0x7a, 0x5e));
        p.fillRect(QRectF(57, 10, 46, 165), QColor(0xce, 0x11, 0x26));
        p.fillRect(QRectF(103, 10, 47, 165), QColor(0xfc, 0xd1, 0x16));
        p.setClipping(false);
        QPolygonF etoile;
        for (int i = 0; i < 10; ++i) {
            // The ten points alternate between radius 30 and 12, starting straight up and stepping
            // 36 degrees, so they trace a five-pointed star centred at (80, 85).
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double rayon = i % 2 == 0 ? 30 : 12;
            etoile << QPointF(80 + rayon * std::cos(angle), 85 + rayon * std::sin(angle));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xfc, 0xd1, 0x16));
        p.drawPolygon(etoile);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x1f, 0x2a, 0x44), 4));
        // The outline is drawn last, over the bands and the star.
        p.drawPath(ecu);
    }
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return png;
}

}  // namespace

void construireIdentite(Ecole& e) {
    Identite& i = e.identite;
    i.nomFr = "Lycée bilingue d'Odza-Ékié";
    i.nomEn = "Government Bilingual High School Odza-Ekie";
    i.deviseFr = "Discipline - Travail - Succès";
    i.deviseEn = "Discipline - Work - Success";
    i.civiliteResponsable = "Monsieur";
    i.prefixeQualite = "Le";
    i.qualite = "Proviseur";
    // The head is the staff member who holds the function.
    int proviseur = 0;
    for (const Fonction& f : e.fonctions)
        if (f.code == "PROV")
            proviseur = f.id;
    for (const Membre& m : e.personnel)
        if (m.idFonction == proviseur) {
            i.civiliteResponsable = m.civilite;
            i.nomResponsable = m.nom + ' ' + m.pnom;
            // The first holder of the function is the one kept.
            break;
        }
    i.boitePostale = "4512";
    i.telephone = "222 31 45 67";
    i.fax = "222 31 45 68";
    i.adresse = "Route d'Ékié, Odza";
    i.localisation = "Face au marché d'Odza";
    i.ville = "Yaoundé";
    i.prefixeRegion = "Région du";
    i.region = "Centre";
    i.regionEn = "Centre Region";
    i.prefixeDepartement = "Département du";
    i.departement = "Mfoundi";
    i.departementEn = "Mfoundi Division";
    i.prefixeArrondissement = "Arrondissement de";
    i.arrondissement = "Yaoundé IV";
    i.codeEtablissement = "LBOE-0452";
    i.codeCentre = "0452";
    i.ageMin = 10;
    i.ageMax = 23;
    i.suffixeCp = "/LBOE/P/CP";
    i.suffixeCr = "/LBOE/P/CR";
    i.suffixeAp = "/LBOE/P/AP";
    i.logo = dessinerLogo();

    // Some identity fields are repeated as parameters. AfficherLogo is a "B" value "1", and the
    // logo has an empty text, so ecrireEcole writes it as NULL beside the blob.
    e.parametres = {
        {TParametre::NomEtablissementEn, i.nomEn, {}, "Nom de l'établissement en anglais", "CH"},
        {TParametre::DeviseFr, i.deviseFr, {}, "Devise de l'établissement en français", "CH"},
        {TParametre::DeviseEn, i.deviseEn, {}, "Devise de l'établissement en anglais", "CH"},
        {TParametre::BoitePostale, i.boitePostale, {}, "Boîte postale de l'établissement", "CH"},
        {TParametre::Telephone, i.telephone, {}, "Numéro de téléphone de l'établissement", "CH"},
        {TParametre::Ville, i.ville, {}, "Ville de l'établissement", "CH"},
        {TParametre::AfficherLogo, "1", {}, "Afficher le logo sur les documents imprimés", "B"},
        {TParametre::LogoEtablissement, {}, i.logo, "Logo de l'établissement", "IM"},
        {TParametre::FuseauHoraire, TParametre::FuseauHoraireParDefaut, {},
         "Fuseau horaire de l'établissement (calendriers exportés)", "CH"},
    };
}

}  // namespace semis
