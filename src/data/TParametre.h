#pragma once

#include "data/SqlRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// One named setting of the year database's `parametres` table, shared by the
// suite's products: a text value, or a picture for image parameters (type
// "IM"). Pictures are kept as the bytes stored in the database.
class TParametre {
public:
    // Type codes.
    static inline const QString TypeTexte = QStringLiteral("CH");
    static inline const QString TypeEntier = QStringLiteral("E");
    static inline const QString TypeReel = QStringLiteral("R");
    static inline const QString TypeOuiNon = QStringLiteral("B");
    static inline const QString TypeImage = QStringLiteral("IM");
    static inline const QString TypeListe = QStringLiteral("LOV");

    // The two messaging parameters stored enciphered with the program's
    // pass phrase; reading gives back the stored (enciphered) text.
    static inline const QString MessagiaUtilisateur = QStringLiteral("MESSAGIA_SMS_API_USER_NAME");
    static inline const QString MessagiaMotDePasse = QStringLiteral("MESSAGIA_SMS_API_PASSWORD");

    // The suite's parameters this program reads.
    static inline const QString NomEtablissementEn = QStringLiteral("VELMIS_SCHOOL_NAME_EN");
    static inline const QString DeviseFr = QStringLiteral("VELMIS_SCHOOL_DEVISE_FR");
    static inline const QString DeviseEn = QStringLiteral("VELMIS_SCHOOL_DEVISE_EN");
    static inline const QString BoitePostale = QStringLiteral("VELMIS_SCHOOL_POBOX");
    static inline const QString Telephone = QStringLiteral("VELMIS_SCHOOL_PHONE_NUMBER");
    static inline const QString Ville = QStringLiteral("VELMIS_SCHOOL_CITY");
    static inline const QString AfficherLogo = QStringLiteral("NOTARA_DISPLAY_LOGO_ON_REPORT");
    static inline const QString LogoEtablissement = QStringLiteral("VELMIS_LOGO_ETABLISSEMENT");
    // The school's time zone (an IANA name) for the calendars it exports;
    // "Africa/Douala" when not set.
    static inline const QString FuseauHoraire = QStringLiteral("VELMIS_SCHOOL_TIME_ZONE");
    static inline const QString FuseauHoraireParDefaut = QStringLiteral("Africa/Douala");

    TParametre() = default;
    // A text parameter, without picture.
    TParametre(const QString& nom, const QString& typeParam, const QString& description,
               const QString& valeurText);
    // An image parameter, with an empty text, or with both. (Named, as a
    // text literal would fit a picture as well as a text.)
    static TParametre CreateImage(const QString& nom, const QByteArray& valeurBlob, const QString& typeParam,
                                  const QString& description, const QString& valeurText = QString());

    const QString& GetNom() const { return m_nom; }
    void SetNom(const QString& value) { m_nom = value; }
    const QString& GetValeurText() const { return m_valeurText; }
    void SetValeurText(const QString& value) { m_valeurText = value; }
    const QByteArray& GetValeurBlob() const { return m_valeurBlob; }
    void SetValeurBlob(const QByteArray& value) { m_valeurBlob = value; }
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& value) { m_description = value; }
    const QString& GetTypeParam() const { return m_typeParam; }
    void SetTypeParam(const QString& value) { m_typeParam = value; }

    // Every operation takes the school year code first; a blank one raises
    // "Vous devez passer l'annéée scolaire.". Database errors are raised as
    // DbError.

    // The parameter, or nothing when no row has that name.
    static std::optional<TParametre> GetByNom(const QString& anneeScolaire, const QString& nom);
    // The text value, or `defaultValue` when the parameter does not exist.
    static QString GetParamValueText(const QString& anneeScolaire, const QString& nom,
                                     const QString& defaultValue);
    // The picture, or `defaultValue` when the parameter does not exist.
    static QByteArray GetParamValueBlob(const QString& anneeScolaire, const QString& nom,
                                        const QByteArray& defaultValue = {});
    // Creates the parameter or replaces its value, description and type. Runs
    // on the year connection, inside the caller's transaction if there is one.
    static void Update(const QString& anneeScolaire, const QString& nom, const QString& valeurText,
                       const QByteArray& valeurBlob, const QString& typeParam, const QString& description);
    static void Update(const QString& anneeScolaire, const TParametre& parametre);

    static bool EstChiffre(const QString& nom);

private:
    QString m_nom;
    QString m_valeurText;
    QByteArray m_valeurBlob;
    QString m_description;
    QString m_typeParam;
};

// Several parameters of a year read in one statement, answering as
// GetParamValueText and GetParamValueBlob do: a missing parameter gives the
// default, a text read from an image parameter is empty and so is a picture
// read from a text parameter. Names compare as the server compares them.
class ParametresLus {
public:
    // A blank year code raises "Vous devez passer l'annéée scolaire.".
    ParametresLus(const QString& anneeScolaire, const QStringList& noms);

    QString texte(const QString& nom, const QString& defaut = QString()) const;
    QByteArray image(const QString& nom) const;

private:
    std::optional<SqlRow> trouver(const QString& nom) const;

    QList<SqlRow> m_lignes;
};

