// The parameters list and its four value editors, the double confirmation
// of payment cancellations, and this program's own settings, against the
// test server.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/Session.h"
#include "data/TParametre.h"
#include "data/YearDatabase.h"
#include "shell/TFormDoubleAuthentication.h"
#include "shell/TFormListeParametres.h"
#include "shell/TFormModifValeurParametreBollean.h"
#include "shell/TFormModifValeurParametreImage.h"
#include "shell/TFormModifValeurParametreLOV.h"
#include "shell/TFormModifValeurParametreTexte.h"
#include "shell/TFormParamHoralinea.h"
#include "support/Banc.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using Box = ScriptedDialogs::Box;

namespace {

// This file's year; init empties its parameter, account, journal and configuration tables before
// each test.
const QString kAnnee = QStringLiteral("2034/2035");
// Parameters naming the two accounts that confirm a payment cancellation, and the yes/no switch
// that needs both of them.
const QString kUser1 = QStringLiteral("EDUVANTIS_CANCEL_PAYEMENT_USER1");
const QString kUser2 = QStringLiteral("EDUVANTIS_CANCEL_PAYEMENT_USER2");
const QString kDouble = QStringLiteral("EDUVANTIS_CANCEL_PAYEMENT_DOUBLE_AUTHENTICATION");
// Start of the generic error box text, carriage return and line feed included;
// failedSaveKeepsTheEditorOpen checks only this prefix.
const QString kErreure = QStringLiteral("Une erreure est survenue\r\n");

TAPDataModule& dm() {
    return TAPDataModule::instance();
}

// Inserts one parameter into the year database with its value in valeur_text; display defaults to
// 1, and a row given 0 is left out of the list window.
void parametre(const QString& nom, const QString& type, const QString& valeur, const QString& description,
               const QString& display = QStringLiteral("1")) {
    dm().execute(Connexion::Annee,
                 "INSERT INTO parametres(nom, valeur_text, type_param, description, display) "
                 "VALUES (:nom, :valeur, :type, :description, :display)",
                 {{"nom", nom}, {"valeur", valeur}, {"type", type}, {"description", description}, {"display", display}});
}

QString valeur(const QString& nom) {
    // The <absent> fallback tells a missing row from one whose value is empty, so callers can
    // check that an empty value was really saved.
    return TParametre::GetParamValueText(kAnnee, nom, QStringLiteral("<absent>"));
}

QStringList colonne(const GrilleSql* grille, const QString& champ) {
    // Values of one field for every grid row, in the grid's order.
    QStringList valeurs;
    for (const SqlRow& row : grille->lignes())
        valeurs.append(row.text(champ));
    return valeurs;
}

TParametre lu(const QString& nom) {
    // GetByNom's result is dereferenced directly, so callers create the parameter first.
    return *TParametre::GetByNom(kAnnee, nom);
}

// A bitmap file of exactly `taille` bytes (a picture with padding after it).
QString bitmap(const QTemporaryDir& dossier, const QString& nom, qint64 taille) {
    // The picture is encoded in memory first, so the padding can be worked out from its real size.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(&tampon, "BMP");
    // Zero bytes after the picture bring the file to exactly taille bytes, so taille must be at
    // least the encoded size.
    octets.append(QByteArray(taille - octets.size(), '\0'));
    // The name keeps its extension as given, so juste.BMP tests an upper-case extension.
    const QString chemin = dossier.filePath(nom);
    QFile fichier(chemin);
    fichier.open(QIODevice::WriteOnly);
    fichier.write(octets);
    return chemin;
}

}  // namespace

class TestEditeursParametres : public Banc {
    Q_OBJECT

public:
    TestEditeursParametres() : Banc(kAnnee, {.acces = Ouverture::Aucun}) {}

private slots:
    // Runs before each test and each data row.
    void init() {
        testdb::clearYearTables(kAnnee, {"parametres", "parametres_values", "utilisateur", "journal", "configuration"});
        Session& s = testdb::openSession(kAnnee);
        s.Login = QStringLiteral("admin");
        testdb::jetonServeur(s);
        // Every window title checked below starts with this title.
        s.TitreApplication = QStringLiteral("VELMIS Horalinea 2019 - Lycée");
        installerServices();
        // caisse1 (password un) and caisse2 (password deux) are active and ancien is suspended;
        // the cancellation tests type these logins and passwords.
        testdb::exec("INSERT INTO " + TableAnnee(kAnnee, "utilisateur") +
                     "(login, pass, etat, nom) VALUES ('caisse1', SHA1('un'), '1', 'Caissier'),"
                     "('caisse2', SHA1('deux'), '1', 'Économe'), ('ancien', SHA1('x'), '0', 'Parti')");
    }
    void cleanup() {
        ranger();
        // numbersAreCheckedBeforeSaving changes the default locale for each row; resetting it
        // keeps later tests in the C locale.
        QLocale::setDefault(QLocale::c());
    }

    void listShowsTheProgramsVisibleParametersWithTheirValues() {
        // Four visible rows, then three that must stay out of the list.
        parametre("HORALINEA_HEURE", "E", "45", "Durée d'une heure");
        parametre("VELMIS_SCHOOL_CITY", "CH", "Yaoundé", "Ville");
        parametre("VELMIS_AFFICHER", "B", "1", "Afficher le logo");
        parametre("VELMIS_LOGO", "IM", "", "Logo 100% net");
        // display 0 keeps this one out of the list.
        parametre("HORALINEA_CACHE", "CH", "x", "Paramètre caché", "0");
        // A name under another product's prefix is not listed either.
        parametre("NOTARA_NOTE", "CH", "y", "Note d'un autre produit");
        parametre("HORALINEAX", "CH", "z", "Préfixe sans soulignement");  // "_" is not a wild card
        TFormListeParametres fenetre;
        fenetre.rafraichgrid();
        // Rows come back sorted by description, not by name or insertion order.
        QCOMPARE(colonne(fenetre.DBGrid1, "description"),
                 QStringList({"Afficher le logo", "Durée d'une heure", "Logo 100% net", "Ville"}));
        // A yes value of 1 shows as Oui/Vrai and a picture as (IMAGE), even with nothing stored;
        // other types show their text.
        QCOMPARE(colonne(fenetre.DBGrid1, "display_val"), QStringList({"Oui/Vrai", "45", "(IMAGE)", "Yaoundé"}));

        // Changing the type filter refreshes the grid at once, with no further rafraichgrid call;
        // Entier keeps only type E.
        fenetre.ComboBoxTypeParametre->setCurrentText("Entier");
        QCOMPARE(colonne(fenetre.DBGrid1, "nom"), QStringList{"HORALINEA_HEURE"});
        fenetre.ComboBoxTypeParametre->setCurrentText("Tous");
        fenetre.Edit1->setText("100%");  // the typed "%" matches itself
        QCOMPARE(colonne(fenetre.DBGrid1, "nom"), QStringList{"VELMIS_LOGO"});
        // A filter made only of blanks counts as no filter and brings back all four rows.
        fenetre.Edit1->setText("   ");
        QCOMPARE(fenetre.DBGrid1->nombreLignes(), 4);
    }

    // Whole numbers and reals share the text editor with free text.
    void modifyOpensTheEditorOfTheType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("classe");
        QTest::newRow("text") << "CH" << "TFormModifValeurParametreTexte";
        QTest::newRow("whole number") << "E" << "TFormModifValeurParametreTexte";
        QTest::newRow("real") << "R" << "TFormModifValeurParametreTexte";
        QTest::newRow("yes/no") << "B" << "TFormModifValeurParametreBollean";
        QTest::newRow("picture") << "IM" << "TFormModifValeurParametreImage";
    }
    void modifyOpensTheEditorOfTheType() {
        QFETCH(QString, type);
        QFETCH(QString, classe);
        // The only visible parameter, so it is the grid's current row without any positioning.
        parametre("HORALINEA_P", type, "1", "Un paramètre");
        TFormListeParametres fenetre;
        fenetre.rafraichgrid();
        QString ouverte, titre;
        // Records which dialog class opens and its title, then rejects it so nothing is saved.
        setModalHandler([&](QDialog& d) {
            ouverte = d.metaObject()->className();
            titre = d.windowTitle();
            return int(QDialog::Rejected);
        });
        fenetre.BitBtn1Click();
        QCOMPARE(ouverte, classe);
        // The editor's title is the session title followed by -- and its caption.
        QCOMPARE(titre, QStringLiteral("VELMIS Horalinea 2019 - Lycée -- Modification de la valeur d'un parametre"));
    }

    void modifyRefusals() {
        TFormListeParametres fenetre;
        fenetre.rafraichgrid();
        // With an empty list the click only warns.
        fenetre.BitBtn1Click();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Aucun paramètre sélectionné"})});
        // A list-of-values parameter with no rows in parametres_values, and a type code the list
        // does not know.
        parametre("HORALINEA_LISTE", "LOV", "", "Une liste");
        parametre("HORALINEA_BIZARRE", "XX", "", "Un type inconnu");
        fenetre.rafraichgrid();
        // Positionner selects the row whose nom matches, so each click acts on that parameter.
        fenetre.DBGrid1->Positionner("nom", "HORALINEA_LISTE");
        fenetre.BitBtn1Click();
        fenetre.DBGrid1->Positionner("nom", "HORALINEA_BIZARRE");
        fenetre.BitBtn1Click();
        // Both warnings come in click order.
        QCOMPARE(boxes().take(),
                 QList<Box>({{"warning", "Aucune valeur définie pour un paramètre de type : LISTE DE VALEURS"},
                             {"warning", "Paramètre de type inconnu"}}));
    }

    void listEditorOffersTheValuesAndStoresTheChoice() {
        // Stored with surrounding blanks, yet the editor must preselect Moyenne, so the stored
        // value is trimmed before it is matched against the choices.
        parametre("HORALINEA_LISTE", "LOV", " Moyenne ", "Une liste");
        for (const char* v : {"Haute", "Moyenne", "Basse"})
            dm().execute(Connexion::Annee, "INSERT INTO parametres_values(nom_parametre, valeur) VALUES ('HORALINEA_LISTE', :v)",
                         {{"v", v}});
        TFormListeParametres fenetre;
        fenetre.rafraichgrid();
        setModalHandler([&](QDialog& d) {
            // Any other dialog is rejected, which leaves the value unchanged and fails the checks
            // below.
            auto* editeur = qobject_cast<TFormModifValeurParametreLOV*>(&d);
            if (!editeur)
                return int(QDialog::Rejected);
            // A wrong initial choice also rejects the dialog, failing the checks below.
            if (editeur->ComboBoxLOV->currentText() != "Moyenne")
                return int(QDialog::Rejected);
            // With no choice the first save only warns; the second, with Haute, stores it, and the
            // editor's result is returned.
            editeur->ComboBoxLOV->setCurrentIndex(-1);
            editeur->BitBtnEnregistrerClick();
            editeur->ComboBoxLOV->setCurrentText("Haute");
            editeur->BitBtnEnregistrerClick();
            return editeur->result();
        });
        fenetre.BitBtn1Click();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Veuillez sélectionner une valeur pour ce paramètre"})});
        QCOMPARE(valeur("HORALINEA_LISTE"), QStringLiteral("Haute"));
        QCOMPARE(colonne(fenetre.DBGrid1, "display_val"), QStringList{"Haute"});  // refreshed after the editor
    }

    // stockee is the value found afterwards; 7, the starting value, means the input was refused
    // with the message in refus.
    void numbersAreCheckedBeforeSaving_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("stockee");
        QTest::addColumn<QString>("refus");
        const QString entier = "Valeur saisie incorrecte\r\nUne valeure entière est requise pour ce paramètre";
        const QString reel = "Valeur saisie incorrecte\r\nUne valeure réelle est requise pour ce paramètre";
        // Blanks around a whole number are trimmed before it is checked and stored.
        QTest::newRow("whole number") << "E" << "C" << " 12 " << "12" << "";
        QTest::newRow("not a whole number") << "E" << "C" << "12a" << "7" << entier;
        QTest::newRow("real, point") << "R" << "C" << "3.5" << "3.5" << "";
        // In the C locale a comma is not a decimal separator.
        QTest::newRow("real, comma where a point is used") << "R" << "C" << "3,5" << "7" << reel;
        // Under fr_FR the comma is accepted and stored as typed, not turned into a point.
        QTest::newRow("real, comma in French") << "R" << "fr_FR" << "3,5" << "3,5" << "";
        QTest::newRow("free text") << "CH" << "C" << "  Lycée d'Etoudi  " << "Lycée d'Etoudi" << "";
    }
    void numbersAreCheckedBeforeSaving() {
        QFETCH(QString, type);
        QFETCH(QString, locale);
        QFETCH(QString, saisie);
        QFETCH(QString, stockee);
        QFETCH(QString, refus);
        // The default locale decides which decimal separator the real check accepts; cleanup
        // restores C.
        QLocale::setDefault(QLocale(locale));
        parametre("HORALINEA_N", type, "7", "Un nombre");
        TFormModifValeurParametreTexte editeur(lu("HORALINEA_N"), nullptr);
        editeur.EditValeurParametre->setText(saisie);
        editeur.BitBtnEnregistrerClick();
        QCOMPARE(valeur("HORALINEA_N"), stockee);
        if (refus.isEmpty()) {
            QVERIFY(boxes().take().isEmpty());
            QCOMPARE(editeur.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(boxes().take(), QList<Box>{Box({"warning", refus})});
            QCOMPARE(editeur.EditValeurParametre->text(), QStringLiteral("7"));  // the stored value is back
        }
    }

    void messagingAccountIsShownClearAndStoredEnciphered() {
        // Stored through TParametre::Update with the clear text.
        TParametre::Update(kAnnee, "MESSAGIA_SMS_API_PASSWORD", "s3cret", {}, "CH", "Mot de passe SMS");
        TFormModifValeurParametreTexte editeur(lu("MESSAGIA_SMS_API_PASSWORD"), nullptr);
        // The editor shows the clear text.
        QCOMPARE(editeur.EditValeurParametre->text(), QStringLiteral("s3cret"));
        editeur.EditValeurParametre->setText("n0uveau");
        editeur.BitBtnEnregistrerClick();
        const QString stockee = valeur("MESSAGIA_SMS_API_PASSWORD");
        // After a save through the editor the stored text differs from what was typed, and
        // deciphering it with the program's pass phrase gives the typed text back.
        QVERIFY(stockee != "n0uveau");
        QCOMPARE(DecryptText(stockee, ProgramPassPhrase()), QStringLiteral("n0uveau"));
    }

    void cancellationUsersMustBeTwoActiveAccounts_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("stockee");
        QTest::addColumn<QString>("refus");
        // Blanks are trimmed and capitals lowered before the login is checked and stored.
        QTest::newRow("active account") << " caisse1 " << "caisse1" << "";
        QTest::newRow("typed in capitals") << "CAISSE1" << "caisse1" << "";
        QTest::newRow("suspended account")
            << "ancien" << "" << "Cette utilisateur n'est pas un utilisateur actif reconnu par le systeme";
        // A quote in the typed login is refused like any unknown login, with the same single error
        // box.
        QTest::newRow("unknown, with a quote") << "o'brien" << ""
                                               << "Cette utilisateur n'est pas un utilisateur actif reconnu par le systeme";
        // The second designated user cannot also be the first.
        QTest::newRow("the other designated user") << "caisse2" << "" << "Login déjà utilisé";
    }
    void cancellationUsersMustBeTwoActiveAccounts() {
        QFETCH(QString, saisie);
        QFETCH(QString, stockee);
        QFETCH(QString, refus);
        // caisse9 is no account; a refused entry replaces it with an empty value instead of
        // keeping it.
        parametre(kUser1, "CH", "caisse9", "Premier utilisateur");
        parametre(kUser2, "CH", "caisse2", "Second utilisateur");
        TFormModifValeurParametreTexte editeur(lu(kUser1), nullptr);
        editeur.EditValeurParametre->setText(saisie);
        editeur.BitBtnEnregistrerClick();
        // Refusals show one error box, and an accepted login shows none.
        QCOMPARE(boxes().take(), refus.isEmpty() ? QList<Box>{} : QList<Box>{Box({"error", refus})});
        QCOMPARE(valeur(kUser1), stockee);  // an emptied value is saved too
        // init emptied the journal, so any row here comes from this save.
        const SqlRows journal = dm().select(Connexion::Annee, "SELECT utilisateur, libelle, domaine, operation FROM journal");
        if (stockee.isEmpty()) {
            QVERIFY(journal.isEmpty());
        } else {
            QCOMPARE(journal.size(), 1);
            // The label is compared exactly, including the parameter name and the two blanks after
            // the equals sign.
            QCOMPARE(journal.first().text("libelle"),
                     "Changement/définition d'un utilisateur responsable de l'annulation d'un versement : [" + kUser1 +
                         " =  caisse1]");
            QCOMPARE(journal.first().text("domaine"), QStringLiteral("Administration de la Base de donnees"));
            QCOMPARE(journal.first().text("operation"), QStringLiteral("Modification"));
        }
    }

    void yesNoEditor() {
        parametre("HORALINEA_OUI", "B", "", "Oui ou non");
        TFormModifValeurParametreBollean editeur(lu("HORALINEA_OUI"), nullptr);
        // An empty stored value leaves both choices unchecked.
        QVERIFY(!editeur.RadioOui->isChecked() && !editeur.RadioNon->isChecked());
        editeur.BitBtnEnregistrerClick();
        // Saving with no choice only warns.
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Aucun choix effectué"})});
        editeur.RadioNon->setChecked(true);
        editeur.BitBtnEnregistrerClick();
        // Non is stored as 0.
        QCOMPARE(valeur("HORALINEA_OUI"), QStringLiteral("0"));
    }

    void doubleConfirmationNeedsBothUsersToBeSwitchedOn() {
        parametre(kUser1, "CH", "caisse1", "Premier utilisateur");
        // An empty second user is enough to block switching the double confirmation on.
        parametre(kUser2, "CH", "", "Second utilisateur");
        parametre(kDouble, "B", "0", "Double authentification");
        TFormModifValeurParametreBollean editeur(lu(kDouble), nullptr);
        editeur.RadioOui->setChecked(true);
        editeur.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"error", "Impossible d'activer la double authentification pour l'anulation d'un reçu "
                                          "de versement\r\nVeuillez d'abord définir les utilisateurs"})});
        // The refusal leaves the switch off.
        QCOMPARE(valeur(kDouble), QStringLiteral("0"));
    }

    // Each password is checked against its own designated user.
    void switchingTheDoubleConfirmationOff_data() {
        QTest::addColumn<QString>("premier");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("eteinte");
        // un is caisse1's password and deux caisse2's, as init creates them.
        QTest::newRow("both users") << "un" << "deux" << true;
        QTest::newRow("first user twice") << "un" << "un" << false;
        QTest::newRow("second user twice") << "deux" << "deux" << false;
        QTest::newRow("swapped") << "deux" << "un" << false;
        QTest::newRow("wrong password") << "un" << "trois" << false;
    }
    void switchingTheDoubleConfirmationOff() {
        QFETCH(QString, premier);
        QFETCH(QString, second);
        QFETCH(bool, eteinte);
        parametre(kUser1, "CH", "caisse1", "Premier utilisateur");
        parametre(kUser2, "CH", "caisse2", "Second utilisateur");
        parametre(kDouble, "B", "1", "Double authentification");
        TFormModifValeurParametreBollean editeur(lu(kDouble), nullptr);
        QList<Box> dansLeDialogue;
        // Handles the password prompt opened when the switch is turned off; any other dialog is
        // rejected.
        setModalHandler([&](QDialog& d) {
            auto* prompt = qobject_cast<TFormDoubleAuthentication*>(&d);
            if (!prompt)
                return int(QDialog::Rejected);
            // The prompt must open with both fields empty.
            if (!prompt->EditPassUser1->text().isEmpty() || !prompt->EditPassUser2->text().isEmpty())
                return int(QDialog::Rejected);
            // First try: blanks count as an empty password, so this submit is refused whatever the
            // second field holds.
            prompt->EditPassUser1->setText("  ");
            prompt->EditPassUser2->setText(second);
            prompt->ButtonValiderClick();
            // Second try with the row's passwords.
            prompt->EditPassUser1->setText(premier);
            prompt->EditPassUser2->setText(second);
            prompt->ButtonValiderClick();
            // Boxes shown inside the prompt are taken here, apart from those shown after it
            // closes.
            dansLeDialogue = boxes().take();
            return prompt->result();
        });
        editeur.RadioNon->setChecked(true);
        editeur.BitBtnEnregistrerClick();
        // The blank try always gives this error; a wrong pair adds the mismatch error.
        QList<Box> attendues{{"error", "Les deux mots de passe sont obligatoire"}};
        if (!eteinte)
            attendues.append(Box{"error", "Les mots de passe saisis ne sont pas ceux des deux utilisateurs désignés."});
        QCOMPARE(dansLeDialogue, attendues);
        if (eteinte) {
            QVERIFY(boxes().take().isEmpty());
            QCOMPARE(valeur(kDouble), QStringLiteral("0"));
        } else {
            // A failed prompt leaves the switch on and is reported once the prompt has closed.
            QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Impossible de désactiver la double authentification."})});
            QCOMPARE(valeur(kDouble), QStringLiteral("1"));
        }
    }

    void pictureEditor() {
        QTemporaryDir dossier;
        parametre("VELMIS_LOGO", "IM", "", "Logo");
        TFormModifValeurParametreImage editeur(lu("VELMIS_LOGO"), nullptr);
        // An empty stored value gives no valid picture.
        QVERIFY(!editeur.PhotoValide);

        // Exactly 512 Ko is accepted, one byte more refused; only bitmaps.
        boxes().fileNames.enqueue(bitmap(dossier, "juste.BMP", 512 * 1024));
        // 512 Ko here is 512 × 1024 = 524288 bytes; each queued file name answers the next file
        // dialog, and this load is accepted.
        editeur.BitBtnChargerClick();
        QVERIFY(editeur.PhotoValide);
        // A valid load shows the picture.
        QVERIFY(!editeur.ImageParam->pixmap().isNull());
        boxes().fileNames.enqueue(bitmap(dossier, "trop.bmp", 512 * 1024 + 1));
        editeur.BitBtnChargerClick();
        // The refused load clears both the valid flag and the shown picture.
        QVERIFY(!editeur.PhotoValide);
        QVERIFY(editeur.ImageParam->pixmap().isNull());
        // This file is never created; the refusal names the required .bmp extension.
        boxes().fileNames.enqueue(dossier.filePath("photo.png"));
        editeur.BitBtnChargerClick();
        // Each load first shows its file dialog, then any warning.
        QCOMPARE(boxes().take(),
                 QList<Box>({{"file", "Charger la photo"},
                             {"file", "Charger la photo"},
                             {"warning", "La taille de l'image ne doit pas dépasser 512 Ko."},
                             {"file", "Charger la photo"},
                             {"warning", "Format de l'image incorrect.\r\nVeuillez entrer une image ayant l'extension .bmp"}}));

        // A 4000-byte bitmap, within the limit.
        const QString chemin = bitmap(dossier, "logo.bmp", 4000);
        boxes().fileNames.enqueue(chemin);
        editeur.BitBtnChargerClick();
        // Discards the file dialog box of this load.
        boxes().take();
        editeur.BitBtnEnregistrerClick();
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        // The saved blob is the file's bytes, unchanged.
        QCOMPARE(TParametre::GetParamValueBlob(kAnnee, "VELMIS_LOGO"), fichier.readAll());
    }

    void removingThePictureAndSavingWithout() {
        // Starts from a non-empty stored blob.
        TParametre::Update(kAnnee, "VELMIS_LOGO", {}, QByteArray("BM-pas-vide"), "IM", "Logo");
        TFormModifValeurParametreImage editeur(lu("VELMIS_LOGO"), nullptr);
        // Answers for the three confirmation boxes, used in order.
        boxes().answers.enqueue(true);   // remove
        boxes().answers.enqueue(false);  // save without a picture? no
        boxes().answers.enqueue(true);   // yes
        editeur.BitBtnSupprimerClick();
        // The first save is answered no and stores nothing, as the next check shows.
        editeur.BitBtnEnregistrerClick();
        QCOMPARE(TParametre::GetParamValueBlob(kAnnee, "VELMIS_LOGO"), QByteArray("BM-pas-vide"));
        // The second save is answered yes.
        editeur.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>({{"okcancel", "Confirmez-vous la suppression de la photo?"},
                                             {"okcancel", "Aucune photo sélectionnée, voulez-vous quand même enregistrer?"},
                                             {"okcancel", "Aucune photo sélectionnée, voulez-vous quand même enregistrer?"}}));
        // A missing blob would return the non-empty fallback, so this checks that an empty blob
        // was stored.
        QVERIFY(TParametre::GetParamValueBlob(kAnnee, "VELMIS_LOGO", "absent").isEmpty());
    }

    void failedSaveKeepsTheEditorOpen() {
        parametre("HORALINEA_T", "CH", "avant", "Un texte");
        TFormModifValeurParametreTexte editeur(lu("HORALINEA_T"), nullptr);
        // The year's parameter table stays renamed while absente lives, which is to the end of
        // this test, so the save's update fails.
        testdb::RenamedTable absente(TableAnnee(kAnnee, "parametres"), TableAnnee(kAnnee, "parametres_absente"));
        editeur.EditValeurParametre->setText("après");
        editeur.BitBtnEnregistrerClick();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        // Only the start of the message is fixed; the rest of the box text is not checked.
        QVERIFY(shown.first().text.startsWith(kErreure));
        // A failed save leaves the editor not accepted.
        QCOMPARE(editeur.result(), int(QDialog::Rejected));
        // The failure sound is played exactly once.
        QCOMPARE(m_services->sounds().played, QStringList{"son/echec.wav"});
    }

    void menuEntriesOpenTheirWindows() {
        // TAccueil is built only after a configuration row exists.
        testdb::exec("INSERT INTO " + TableAnnee(kAnnee, "configuration") + "(nom_fr) VALUES ('Lycée')");
        TAccueil accueil;
        QStringList ouvertes;
        // Records each opened dialog's class and title, then rejects it.
        setModalHandler([&](QDialog& d) {
            ouvertes << QString::fromLatin1(d.metaObject()->className()) + ": " + d.windowTitle();
            return int(QDialog::Rejected);
        });
        // Menu actions are looked up by object name and triggered in this order.
        for (QAction* entree : {accueil.entree("MenuParamtresModifier"), accueil.entree("Paramtresdeltablissement1"),
                                accueil.entree("ParamtrespropreVELMISHoralinea1")})
            entree->trigger();
        // These titles join the session title with a single dash, unlike the value editor's --.
        QCOMPARE(ouvertes,
                 QStringList({"TFormListeParametres: VELMIS Horalinea 2019 - Lycée - Gestion des paramètres",
                              "TParametresEtablissementF: VELMIS Horalinea 2019 - Lycée - Modification des paramètres "
                              "globaux.",
                              "TFormParamHoralinea: VELMIS Horalinea 2019 - Lycée - Modification des paramètres de "
                              "VELMIS Horalinea."}));
    }

    void programSettings() {
        // heure_du_edt 1 must show as the checkbox checked.
        testdb::exec("INSERT INTO " + TableAnnee(kAnnee, "configuration") +
                     "(nom_fr, heure_du_edt, suffixe_cp, suffixe_cr, suffixe_ap) VALUES ('Lycée', '1', '/CP', '/CR', '/AP')");
        {
            TFormParamHoralinea fenetre;
            // Charger must report success when the configuration row is read.
            QVERIFY(fenetre.Charger());
            QVERIFY(fenetre.CheckBoxHeuresDues->isChecked());
            QCOMPARE(fenetre.EditAttestationDePresence->text(), QStringLiteral("/AP"));
            QVERIFY(fenetre.ButtonEnregistrer->isEnabled());
            fenetre.CheckBoxHeuresDues->setChecked(false);
            // A quote in the suffix must be stored as typed.
            fenetre.EditSuffixeCertificatDePriseDeService->setText("/LYC'CP");
            fenetre.ButtonEnregistrerClick();
            QCOMPARE(fenetre.result(), int(QDialog::Accepted));
        }
        // Read after the inner scope has destroyed the window; suffixe_cr keeps its value, since
        // only two fields were changed.
        const SqlRow c = dm().select(Connexion::Annee, "SELECT heure_du_edt, suffixe_cp, suffixe_cr FROM configuration").first();
        QCOMPARE(c.text("heure_du_edt"), QStringLiteral("0"));
        QCOMPARE(c.text("suffixe_cp"), QStringLiteral("/LYC'CP"));
        QCOMPARE(c.text("suffixe_cr"), QStringLiteral("/CR"));
        // One success sound for the one save.
        QCOMPARE(m_services->sounds().played, QStringList{"son/succes.wav"});

        // In a year that is not the active one, the settings still load but cannot be saved.
        Session::current().AnneeActive = false;
        TFormParamHoralinea archive;
        QVERIFY(archive.Charger());
        QVERIFY(!archive.ButtonEnregistrer->isEnabled());
    }
};

QTEST_MAIN(TestEditeursParametres)
#include "tst_editeurs_parametres.moc"
