/*
 * Draws people's surnames, first names, nationality and district from fixed lists. tirerOrigine
 * picks a regional origin from the teacher's section, tirerNom takes a surname from that origin's
 * list (or from the apostrophe list) and first names from the list of that origin and sex, and
 * tirerQuartier draws a district. Every draw goes through the caller's Hasard, so for a given seed
 * the order of the calls fixes the names produced.
 */
#include "tools/seed/Noms.h"

#include <QStringList>

namespace semis {

namespace {

// One surname list per Origine; tirerNom's first switch picks the list.
const QList<QString> kNomsCentreSud = {
    "ATANGANA", "ABENA", "ABEGA", "BELINGA", "BELLA", "EBODE", "EDZOA", "EKANI", "ESSOMBA", "ESSAMA",
    "ETOA", "ETOUNDI", "EYENGA", "FOUDA", "MANGA", "MBARGA", "MBIDA", "MBALLA", "MEKONGO", "MVONDO",
    "NDZANA", "NGONO", "NKOULOU", "NOAH", "ONANA", "OWONA", "TSALA", "ZANGA", "AMOUGOU", "OMGBA"};
const QList<QString> kNomsOuest = {
    "DJOUMESSI", "FOTSO", "KAMGA", "KENFACK", "NANA", "NGUEMO", "NJOYA", "NOUBISSI", "SIMO", "TAGNE",
    "TAKAM", "TCHINDA", "TCHOUPO", "TIENTCHEU", "WAMBA", "YOUMBI", "DONGMO", "FEUDJIO", "KAMDEM", "TSAFACK"};
const QList<QString> kNomsLittoral = {
    "EBOA", "EKWALLA", "EWANE", "DOUALLA", "MOUKOKO", "NDEDI", "NJIKE", "PRISO", "SONE", "EBELLE"};
const QList<QString> kNomsNord = {
    "ABDOULAYE", "BOUBA", "DAIROU", "HAMADOU", "MOUSSA", "OUMAROU", "ALIM", "HAYATOU", "BELLO", "ADAMOU"};
const QList<QString> kNomsAnglophones = {
    "ACHIDI", "AGBOR", "ASHU", "AWA", "AYUK", "EBAI", "ENOW", "FON", "FRU", "NFOR",
    "NGWA", "NJI", "NKWETI", "TABI", "TAKU", "TANYI", "NCHE", "NGALIM", "BATE", "EYONG"};
// D'ALMEIDA is also in kNomsApostrophe, so it can come from either path.
const QList<QString> kNomsEtrangers = {"LEFEBVRE", "MOREAU", "BERNARD", "DUMAS", "LAURENT", "FONTAINE", "D'ALMEIDA"};
const QList<QString> kNomsApostrophe = {
    "N'DONGO", "N'JOCK", "M'BOUA", "N'GUEMA", "N'KOLO", "N'DJOMO", "M'BIDA", "N'GOAH", "D'ALMEIDA", "N'TAMACK"};

// These two lists serve CentreSud, Ouest, Littoral and Etranger alike; only Anglophone and Nord
// have lists of their own.
const QList<QString> kPrenomsHommes = {
    "Jean", "Pierre", "Paul", "Joseph", "Emmanuel", "Christian", "Aimé", "Éric", "Hervé", "Joël",
    "Blaise", "Serge", "Désiré", "Yannick", "Martial", "Rodrigue", "Ghislain", "Armand", "Luc", "François"};
const QList<QString> kPrenomsFemmes = {
    "Marie", "Jeanne", "Françoise", "Thérèse", "Hélène", "Sylvie", "Rose", "Cécile", "Gaëlle", "Brigitte",
    "Clarisse", "Carine", "Aurélie", "Odile", "Pélagie", "Solange", "Véronique", "Esther", "Judith", "Chantal"};
const QList<QString> kPrenomsHommesAnglophones = {
    "Peter", "Elvis", "Clinton", "Terence", "Godlove", "Divine", "Emmanuel", "Kingsley", "Ernest", "Samuel"};
const QList<QString> kPrenomsFemmesAnglophones = {
    "Grace", "Comfort", "Mercy", "Blessing", "Brenda", "Vivian", "Glory", "Patience", "Doris", "Prudence"};
const QList<QString> kPrenomsHommesNord = {"Issa", "Moussa", "Aboubakar", "Ibrahim", "Alioum", "Oumar"};
const QList<QString> kPrenomsFemmesNord = {"Aïssatou", "Hadja", "Fadimatou", "Zeinabou", "Hawaou", "Mariam"};

const QList<QString> kQuartiers = {
    "Biyem-Assi", "Mvog-Mbi", "Essos", "Nkolbisson", "Mendong", "Odza", "Ekounou", "Bastos",
    "Mimboman", "Nlongkak", "Etoa-Meki", "Obili", "Emana", "Nkomo", "Tsinga", "Efoulan"};

// Gives one first name, or two of the same list joined by a hyphen or a space, each choice costing
// a further draw.
QString prenomsDe(Hasard& hasard, const QList<QString>& liste) {
    const QString premier = hasard.choisir(liste);
    // Half of the staff carry a second first name, often hyphenated.
    if (!hasard.chance(50))
        return premier;
    QString second = hasard.choisir(liste);
    // Drawing the same name twice keeps the single name, so "Jean-Jean" never appears and the
    // person simply has one first name.
    if (second == premier)
        return premier;
    return hasard.chance(50) ? premier + QLatin1Char('-') + second : premier + QLatin1Char(' ') + second;
}

}  // namespace

NomPersonne tirerNom(Hasard& hasard, Origine origine, bool apostrophe) {
    NomPersonne p;
    // Sex is drawn before anything else, because it decides which first-name list the second
    // switch uses.
    p.femme = hasard.chance(45);
    // Default nationality; only the Etranger case below changes it.
    p.nationalite = QStringLiteral("Camerounaise");
    switch (origine) {
    case Origine::CentreSud: p.nom = hasard.choisir(kNomsCentreSud); break;
    case Origine::Ouest: p.nom = hasard.choisir(kNomsOuest); break;
    case Origine::Littoral: p.nom = hasard.choisir(kNomsLittoral); break;
    case Origine::Nord: p.nom = hasard.choisir(kNomsNord); break;
    case Origine::Anglophone: p.nom = hasard.choisir(kNomsAnglophones); break;
    case Origine::Etranger:
        p.nom = hasard.choisir(kNomsEtrangers);
        p.nationalite = QStringLiteral("Française");
        break;
    }
    // The origin's surname has already been drawn, so the apostrophe flag replaces the name
    // without changing the sequence of draws that came before it.
    if (apostrophe)
        p.nom = hasard.choisir(kNomsApostrophe);
    // The first names follow the origin, not the surname: an Anglophone person who is given an
    // apostrophe surname still gets anglophone first names.
    switch (origine) {
    case Origine::Anglophone:
        p.prenoms = prenomsDe(hasard, p.femme ? kPrenomsFemmesAnglophones : kPrenomsHommesAnglophones);
        break;
    case Origine::Nord:
        p.prenoms = prenomsDe(hasard, p.femme ? kPrenomsFemmesNord : kPrenomsHommesNord);
        break;
    default:
        p.prenoms = prenomsDe(hasard, p.femme ? kPrenomsFemmes : kPrenomsHommes);
        break;
    }
    return p;
}

// In the anglophone section the origin is either Anglophone or Littoral, with Anglophone given the
// odds of 85.
Origine tirerOrigine(Hasard& hasard, bool anglophone) {
    if (anglophone)
        return hasard.chance(85) ? Origine::Anglophone : Origine::Littoral;
    // t is compared with cumulative bounds: 30 gives CentreSud, 50 gives Ouest, 80 gives Littoral,
    // 90 gives Nord, and 97 or more gives Etranger.
    const int t = hasard.entier(100);
    if (t < 45) return Origine::CentreSud;
    if (t < 75) return Origine::Ouest;
    if (t < 87) return Origine::Littoral;
    if (t < 97) return Origine::Nord;
    return Origine::Etranger;
}

QString tirerQuartier(Hasard& hasard) {
    return hasard.choisir(kQuartiers);
}

}  // namespace semis
