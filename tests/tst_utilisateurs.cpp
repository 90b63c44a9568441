// User accounts: the account window's refusals and writes, the user list
// (filters, buttons by rights and by account, suspension), the password
// change and reset, and the bulk creation of teacher accounts. Passwords
// are checked through the server's digest, as login checks them.

#include "admin/TEnregUser.h"
#include "admin/TFormCreerCompteEnseignant.h"
#include "admin/TFormResetPwd.h"
#include "admin/TListeUtilisateurs.h"
#include "admin/TAttributionDroitsForm.h"
#include "admin/TModifPassUser.h"
#include "app/TAccueil.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "support/Banc.h"
#include "support/FailFast.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// Year whose tables every test works on; it is given to Banc and to each seeding, clearing and
// table-name helper, so all rows read and written here belong to that year.
const QString kAnnee = QStringLiteral("2037/2038");
using Box = ScriptedDialogs::Box;
// Warning for a password under six characters; the account window, the own-password window and the
// reset window all show it, and a five-character password gets it while a six-character one
// passes.
const QString kCourt = QStringLiteral("Le mot de passe doit contenir au moin six (06) caractères.");
// Warning when the two password fields differ; the rows below show the comparison keeps case,
// since "secret1" against "Secret1" and "abcdef" against "abcdeF" are both refused.
const QString kConfirmation = QStringLiteral("La confirmation du mot de passe est incorrecte.");
// Text that every expected journal line carries between its first and second bar, after the kind
// of entry and before its description.
const QString kAdmin = QStringLiteral("Administration de la Base de donnees");

// Inserts an account directly by SQL, bypassing the windows, with the digest computed by the
// server from the latin1 conversion of the password, the same form motDePasseValide checks. etat
// "1" is an active account and "0" a suspended one; the default enseignant "0" makes a non-teacher
// account.
void ajouterCompte(const QString& login, const QString& pass, const QString& etat, const QString& nom,
                   const QString& enseignant = QStringLiteral("0")) {
    testdb::exec(QStringLiteral("INSERT INTO %1 (login, pass, etat, nom, is_enseignant) VALUES ('%2', "
                                "SHA1(CONVERT('%3' USING latin1)), '%4', '%5', '%6')")
                     .arg(petiteecole::T(kAnnee, "utilisateur"), login, pass, etat, nom, enseignant));
}

// Whether `pass` opens `login`, hashed as at login.
bool motDePasseValide(const QString& login, const QString& pass) {
    // The candidate password is bound as a parameter and hashed by the server, so the check covers
    // what the windows stored and not a digest recomputed in Qt; any matching row makes it true.
    return testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE login = ? AND pass = SHA1(CONVERT(? USING latin1))")
                              .arg(petiteecole::T(kAnnee, "utilisateur")),
                          {login, pass})
               .toInt() > 0;
}

// Snapshot of every account as "login|etat|nom|is_enseignant", sorted by login so that
// before-and-after comparisons do not depend on row order; for example the active cashier reads
// "caisse|1|Caissier|0".
QStringList comptes() {
    QStringList lignes;
    for (const SqlRow& r : lire(QStringLiteral("SELECT login, etat, nom, is_enseignant FROM utilisateur ORDER BY login")))
        lignes << QStringLiteral("%1|%2|%3|%4").arg(r.text("login"), r.text("etat"), r.text("nom"), r.text("is_enseignant"));
    return lignes;
}

// The four account rights given to the session in init; the lowercase row in the button test shows
// these codes only count in this exact case.
const QStringList kTousLesDroitsComptes = {QStringLiteral("USR_CREATION"), QStringLiteral("USR_MODIFICATION"),
                                           QStringLiteral("USR_SUSPENSION_ACTIVATION"), QStringLiteral("USR_IMPRESSION")};

}  // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so every test
// starts from the same three accounts, an empty journal and an administrator session holding all
// account rights.
class TestUtilisateurs : public Banc {
    Q_OBJECT

public:
    TestUtilisateurs() : Banc(kAnnee) {}

private slots:
    // The order matters: the school is seeded, then the three tables are emptied so counts and
    // journal checks start from nothing, then the accounts are added, and the session gets its
    // rights before jetonServeur hands those same rights to the server.
    void init() {
        petiteecole::semer(kAnnee);
        // Emptying the journal here is what lets a test assert journal().isEmpty() after a refusal
        // or compare the exact list of lines it wrote.
        testdb::clearYearTables(kAnnee, {QStringLiteral("utilisateur"), QStringLiteral("droits"), QStringLiteral("journal")});
        ajouterCompte(QStringLiteral("admin"), QStringLiteral("secret1"), QStringLiteral("1"), QStringLiteral("Administrateur"));
        ajouterCompte(QStringLiteral("caisse"), QStringLiteral("caisse1"), QStringLiteral("1"), QStringLiteral("Caissier"));
        // The only suspended account; the list's suspended view shows just this one, and the
        // window refuses its login even though it cannot sign in.
        ajouterCompte(QStringLiteral("ancien"), QStringLiteral("ancien1"), QStringLiteral("0"), QStringLiteral("Ancien"));
        Session& s = testdb::openSession(kAnnee);
        s.Login = QStringLiteral("admin");
        s.Name = QStringLiteral("Administrateur");
        s.Droits = kTousLesDroitsComptes;
        testdb::jetonServeur(s, &s.Droits);
        installerServices();
    }
    void cleanup() {
        // Tests that make inserts fail call refuserInsertions; accepting them again here keeps the
        // next test's inserts working.
        petiteecole::accepterInsertions(kAnnee, "utilisateur");
        ranger();
    }

    // Each menu action opens its window modally; the handler records class and title and cancels
    // it, so nothing is saved and no message box may appear.
    void menuEntriesOpenTheirWindows() {
        TAccueil accueil;
        QStringList ouvertes;
        // Returning Rejected closes each dialog as cancelled, so triggering the next action runs
        // on a fresh state.
        setModalHandler([&](QDialog& d) {
            ouvertes << QString::fromLatin1(d.metaObject()->className()) + QStringLiteral(": ") + d.windowTitle();
            return int(QDialog::Rejected);
        });
        for (QAction* a : {accueil.entree("MenuFichierModifierMotDePasse"),
                           accueil.entree("MenuAdministrationUtilisateursConsulter"),
                           accueil.entree("MenuAdministrationUtilisateursDroits"),
                           accueil.entree("MenuAdministrationCreerComptesEnseignant")})
            a->trigger();
        // The list follows the order in which the four actions were triggered above.
        QCOMPARE(ouvertes, (QStringList{"TModifPassUser: VELMIS Horalinea 2019 - Modifier le mot de passe",
                                        "TListeUtilisateurs: VELMIS Horalinea 2019 - Gestion des utilisateurs",
                                        "TAttributionDroitsForm: VELMIS Horalinea 2019 - Gestion des droits des utilisateurs",
                                        "TFormCreerCompteEnseignant: VELMIS Horalinea 2019 -- Créer des enseignant comme "
                                        "utilisateur"}));
        // take() returns the boxes shown so far and empties the record, so an empty result means
        // no message box was shown.
        QVERIFY(boxes().take().isEmpty());
    }

    // --- Account window ---------------------------------------------------

    void accountWindowRefusesInOrder_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("message");
        // Each row breaks one rule, and the rows before it in the list already pass the earlier
        // checks; genre is the box kind, warning for bad input and error for conflicts with stored
        // data.
        QTest::newRow("login de 3") << "abc" << "Nom" << "secret1" << "secret1" << false << "warning"
                                    << "Veuillez entrer un login d'au moins quatre caractères.";
        // Leading and trailing blanks are dropped before the length check: "   abc  " counts as
        // three characters and is refused.
        QTest::newRow("login de blancs") << "   abc  " << "Nom" << "secret1" << "secret1" << false << "warning"
                                         << "Veuillez entrer un login d'au moins quatre caractères.";
        QTest::newRow("nom vide") << "abcd" << "   " << "secret1" << "secret1" << false << "warning"
                                  << "Veuillez saisir le nom de l'utilisateur";
        QTest::newRow("mot de passe de 5") << "abcd" << "Nom" << "12345" << "12345" << false << "warning" << kCourt;
        QTest::newRow("confirmation") << "abcd" << "Nom" << "secret1" << "Secret1" << false << "warning" << kConfirmation;
        QTest::newRow("caractère hors Windows-1252") << "abcd" << "Nom" << "secret✓" << "secret✓" << false << "warning"
                                                     << "Le mot de passe ne peut pas contenir le caractère « ✓ ».\r\n"
                                                        "Utilisez des lettres (accentuées ou non), des chiffres et les "
                                                        "signes du clavier.";
        // With the teacher box ticked, the login must be a stored registration number; "abcd" is
        // not one, so the save stops with an error.
        QTest::newRow("enseignant inconnu") << "abcd" << "Nom" << "secret1" << "secret1" << true << "error"
                                            << "Si cet utilisateur est un enseignant, son login doit correspondre à son "
                                               "matricule\r\n Ce n'est pas le cas avec le login saisi.";
        // "ADMIN " is refused against the existing "admin", so the duplicate check ignores case
        // and the trailing blank.
        QTest::newRow("login existant, autre casse") << "ADMIN " << "Nom" << "secret1" << "secret1" << false << "error"
                                                     << "Il existe déjà un utilisateur ayant ce login. Veuillez le modifier.";
        QTest::newRow("login existant suspendu") << "ancien" << "Nom" << "secret1" << "secret1" << false << "error"
                                                 << "Il existe déjà un utilisateur ayant ce login. Veuillez le modifier.";
    }
    // Every refusal shows exactly one box, plays exactly one sound, and leaves both the accounts
    // and the journal unchanged.
    void accountWindowRefusesInOrder() {
        QFETCH(QString, login);
        QFETCH(QString, nom);
        QFETCH(QString, pass);
        QFETCH(QString, confirmation);
        QFETCH(bool, enseignant);
        QFETCH(QString, genre);
        QFETCH(QString, message);
        // Taken before the window opens, so any row written by the refused save would show up in
        // the final comparison.
        const QStringList avant = comptes();
        TEnregUser f;
        f.EditLogin->setText(login);
        f.EditNom->setText(nom);
        f.EditMotDePasse->setText(pass);
        f.EditConfirmerMotDePasse->setText(confirmation);
        f.CheckBoxEnseignant->setChecked(enseignant);
        f.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({genre, message})});
        QCOMPARE(m_services->sounds().played.size(), 1);
        QCOMPARE(comptes(), avant);
        QVERIFY(journal().isEmpty());
    }

    // The name is stored trimmed, the account active and not a teacher; the quote and dashes in
    // the password are stored as data, since the same string still opens the account. The journal
    // line names the login but not the password.
    void createdAccountLogsInWithItsPasswordAndIsJournaledWithoutIt() {
        TEnregUser f;
        f.EditLogin->setText(QStringLiteral("abcd"));
        f.EditNom->setText(QStringLiteral("  Économe d'Ébolowa "));
        f.EditMotDePasse->setText(QStringLiteral("pâté'; --"));
        f.EditConfirmerMotDePasse->setText(QStringLiteral("pâté'; --"));
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        // A successful save accepts the dialog, which is how a caller opening it modally learns
        // the account was written.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(comptes().contains(QStringLiteral("abcd|1|Économe d'Ébolowa|0")));
        QVERIFY(motDePasseValide(QStringLiteral("abcd"), QStringLiteral("pâté'; --")));
        QCOMPARE(journal(), QStringList{"Ajout|" + kAdmin + "|Ajout de l'utilisateur: abcd"});
    }

    // The login typed in lowercase is stored as "TT100", the registration number's stored form,
    // and the account is marked as a teacher.
    void teacherAccountTakesTheStoredRegistrationNumber() {
        TEnregUser f;
        f.EditLogin->setText(QStringLiteral("tt100"));
        f.EditNom->setText(QStringLiteral("Paul Talla"));
        f.EditMotDePasse->setText(QStringLiteral("secret2"));
        f.EditConfirmerMotDePasse->setText(QStringLiteral("secret2"));
        f.CheckBoxEnseignant->setChecked(true);
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        QVERIFY(comptes().contains(QStringLiteral("TT100|1|Paul Talla|1")));
    }

    // PasserEnModification switches to editing an existing login: the login becomes read-only and
    // the password field is hidden, so saving changes only the name. The old password "caisse1"
    // still opens the account, and the journal records a modification.
    void modificationChangesOnlyTheName() {
        TEnregUser f;
        f.PasserEnModification(QStringLiteral("caisse"), QStringLiteral("Caissier"));
        QVERIFY(f.EditLogin->isReadOnly());
        QVERIFY(f.EditMotDePasse->isHidden());
        f.EditNom->setText(QStringLiteral("Caissière principale"));
        f.CheckBoxEnseignant->setChecked(false);
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        QVERIFY(comptes().contains(QStringLiteral("caisse|1|Caissière principale|0")));
        QVERIFY(motDePasseValide(QStringLiteral("caisse"), QStringLiteral("caisse1")));
        QCOMPARE(journal(), QStringList{"Modification|" + kAdmin + "|Modification de l'utilisateur: caisse"});
    }

    // With inserts refused, the database error text "refus" is appended after the window's own
    // message; no row and no journal line remain, so the save is undone as a whole.
    void failedCreationRollsBackAndSaysSo() {
        petiteecole::refuserInsertions(kAnnee, "utilisateur");
        TEnregUser f;
        f.EditLogin->setText(QStringLiteral("abcd"));
        f.EditNom->setText(QStringLiteral("Nom"));
        f.EditMotDePasse->setText(QStringLiteral("secret1"));
        f.EditConfirmerMotDePasse->setText(QStringLiteral("secret1"));
        f.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Une erreur est survenue. Opération annulée.\r\nrefus"})});
        QVERIFY(!comptes().join(' ').contains(QStringLiteral("abcd")));
        QVERIFY(journal().isEmpty());
    }

    // The allowed characters are those with a Windows-1252 byte, the
    // sibling programs' encoding: each edge of that set, and the digest the
    // server stores is the SHA-1 of that byte (-1: the character is refused).
    void passwordCharactersAtTheEdgesOfWindows1252_data() {
        QTest::addColumn<QString>("caractere");
        QTest::addColumn<int>("octet");
        // The last ASCII character is kept as its own byte.
        QTest::newRow("U+007F, last of ASCII") << QString(QChar(0x7F)) << 0x7F;
        // U+0080 to U+009F are control codes; Windows-1252 uses those byte values for other
        // characters, so these code points have no byte and are refused.
        QTest::newRow("U+0080, a control code") << QString(QChar(0x80)) << -1;
        QTest::newRow("U+0081, no byte") << QString(QChar(0x81)) << -1;
        QTest::newRow("U+009F, a control code") << QString(QChar(0x9F)) << -1;
        // From U+00A0 to U+00FF Windows-1252 and Latin-1 agree, so each character is stored as the
        // byte equal to its code point.
        QTest::newRow("U+00A0, no-break space") << QString(QChar(0xA0)) << 0xA0;
        QTest::newRow("ÿ, last of Latin-1") << QStringLiteral("ÿ") << 0xFF;
        QTest::newRow("U+0100, past Latin-1") << QStringLiteral("Ā") << -1;
        // € is a code point far above 0xFF, yet it has a Windows-1252 byte, 0x80, and the server's
        // latin1 conversion yields the same byte.
        QTest::newRow("€, first of the extras") << QStringLiteral("€") << 0x80;
        QTest::newRow("Ÿ, last of the extras") << QStringLiteral("Ÿ") << 0x9F;
        QTest::newRow("ł, Latin but not Windows-1252") << QStringLiteral("ł") << -1;
        // An emoji is a surrogate pair in UTF-16; the refusal message quotes both halves together
        // as one character.
        QTest::newRow("emoji, named whole") << QStringLiteral("😀") << -1;
    }
    // Every password is "secret" plus the edge character, so it is always at least seven
    // characters long and only the character check can refuse it.
    void passwordCharactersAtTheEdgesOfWindows1252() {
        QFETCH(QString, caractere);
        QFETCH(int, octet);
        const QString pass = QStringLiteral("secret") + caractere;
        TEnregUser f;
        f.EditLogin->setText(QStringLiteral("bord"));
        f.EditNom->setText(QStringLiteral("Bord"));
        f.EditMotDePasse->setText(pass);
        f.EditConfirmerMotDePasse->setText(pass);
        f.BitBtnEnregistrerClick();
        // On refusal the message quotes the character and no row for "bord" is written; the test
        // ends there.
        if (octet < 0) {
            QCOMPARE(boxes().take(),
                     QList<Box>{Box({"warning", "Le mot de passe ne peut pas contenir le caractère « " + caractere +
                                                    " ».\r\nUtilisez des lettres (accentuées ou non), des chiffres et "
                                                    "les signes du clavier."})});
            QVERIFY(lire(QStringLiteral("SELECT login FROM utilisateur WHERE login = 'bord'")).isEmpty());
            return;
        }
        QVERIFY(boxes().take().isEmpty());
        // The expected stored value is the SHA-1 of the six ASCII bytes followed by the expected
        // byte, in lowercase hex as the server stores it. For "secret€" that is the digest of the
        // bytes 73 65 63 72 65 74 80.
        const QByteArray octets = QByteArray("secret") + char(octet);
        QCOMPARE(testdb::scalar(QStringLiteral("SELECT pass FROM %1 WHERE login = 'bord'")
                                    .arg(petiteecole::T(kAnnee, "utilisateur")))
                     .toString(),
                 QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha1).toHex()));
        // The same password also opens the account through the login-style check, so both views of
        // the digest agree.
        QVERIFY(motDePasseValide(QStringLiteral("bord"), pass));
    }

    // The name field holds as many characters as its column (100): an emoji
    // typed in the last place is stored whole, nothing is typed past it.
    void nameAtItsLimitKeepsAnEmojiWhole() {
        // 99 letters and one emoji make 100 characters but 101 UTF-16 units; keeping both halves
        // of the pair shows the limit counts characters, so the x that follows would be a 101st
        // character and is dropped.
        const QString nom = QString(99, QLatin1Char('n')) + QStringLiteral("😀");
        TEnregUser f;
        f.EditLogin->setText(QStringLiteral("emoji"));
        f.EditNom->setText(QString(99, QLatin1Char('n')));
        f.EditNom->insert(QStringLiteral("😀"));
        f.EditNom->insert(QStringLiteral("x"));
        QCOMPARE(f.EditNom->text(), nom);
        f.EditMotDePasse->setText(QStringLiteral("secret1"));
        f.EditConfirmerMotDePasse->setText(QStringLiteral("secret1"));
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        // The name reads back equal, so the column keeps the four-byte character intact.
        QCOMPARE(lire(QStringLiteral("SELECT nom FROM utilisateur WHERE login = 'emoji'")).first().text("nom"), nom);
    }

    // --- User list --------------------------------------------------------

    void listShowsActiveOrSuspendedAccountsAndSearches() {
        // With CheckBoxActifs ticked the grid shows etat 1 accounts only; unticking it reloads the
        // grid with suspended accounts and the toggle button then reads Activer.
        TListeUtilisateurs f;
        f.RefreshDBGrid();
        QCOMPARE(colonne(f.Liste->Grille, "login"), (QStringList{"admin", "caisse"}));
        f.CheckBoxActifs->setChecked(false);
        QCOMPARE(colonne(f.Liste->Grille, "login"), QStringList{"ancien"});
        QCOMPARE(f.BitBtnActiver->text(), QStringLiteral("Activer"));
        f.CheckBoxActifs->setChecked(true);
        // By the default criterion the text is matched against the login: "ca" keeps only the
        // cashier's account.
        f.Liste->setTexte(QStringLiteral("ca"));
        QCOMPARE(colonne(f.Liste->Grille, "login"), QStringList{"caisse"});
        f.Liste->setCritere(1);  // by name; clears the text
        QCOMPARE(f.Liste->texte(), QString());
        // Searching by name matches the stored name, so "Adm" finds the administrator.
        f.Liste->setTexte(QStringLiteral("Adm"));
        QCOMPARE(colonne(f.Liste->Grille, "login"), QStringList{"admin"});
        // The typed % is treated as a literal character rather than a match-all, so no login
        // matches. With no row selected, Modifier and Activer stay disabled.
        f.Liste->setTexte(QStringLiteral("%"));  // a wildcard typed is a character
        QVERIFY(colonne(f.Liste->Grille, "login").isEmpty());
        QVERIFY(!f.BitBtnModifier->isEnabled());
        QVERIFY(!f.BitBtnActiver->isEnabled());
    }

    void buttonsFollowRightsYearAndOwnAccount_data() {
        QTest::addColumn<QStringList>("droits");
        QTest::addColumn<bool>("anneeActive");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<bool>("modifier");
        QTest::addColumn<bool>("activer");
        QTest::addColumn<bool>("reinitialiser");
        // Nouveau needs the creation right, Modifier the modification right, and Activer the
        // suspension right and another account's row. Among these rows, only the full set on
        // another account enables Reinitialiser. A year that is not the active one disables all
        // four.
        QTest::newRow("tout, autre compte") << kTousLesDroitsComptes << true << "caisse" << true << true << true << true;
        QTest::newRow("tout, son propre compte") << kTousLesDroitsComptes << true << "admin" << true << true << false << false;
        QTest::newRow("archive") << kTousLesDroitsComptes << false << "caisse" << false << false << false << false;
        QTest::newRow("consultation seule") << QStringList{"USR_IMPRESSION"} << true << "caisse" << false << false << false
                                           << false;
        QTest::newRow("création seule") << QStringList{"USR_CREATION"} << true << "caisse" << true << false << false << false;
        QTest::newRow("suspension seule") << QStringList{"USR_SUSPENSION_ACTIVATION"} << true << "caisse" << false << false
                                         << true << false;
        // The lowercase code grants nothing, so rights are compared in their exact case.
        QTest::newRow("code en minuscules") << QStringList{"usr_modification"} << true << "caisse" << false << false << false
                                           << false;
    }
    void buttonsFollowRightsYearAndOwnAccount() {
        QFETCH(QStringList, droits);
        QFETCH(bool, anneeActive);
        QFETCH(QString, ligne);
        // The rights are set in the session and given to the server token in the same form, so the
        // window and the server see the same list.
        Session::current().Droits = droits;
        testdb::jetonServeur(Session::current(), &droits);
        Session::current().AnneeActive = anneeActive;
        TListeUtilisateurs f;
        f.RefreshDBGrid();
        // Positionner selects the row with that login and returns whether one was found; the
        // buttons are evaluated for that row.
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("login"), ligne));
        QTEST(f.BitBtnNouveau->isEnabled(), "nouveau");
        QTEST(f.BitBtnModifier->isEnabled(), "modifier");
        QTEST(f.BitBtnActiver->isEnabled(), "activer");
        QTEST(f.ReinitialiserMotDePasse->isEnabled(), "reinitialiser");
        // Both test rows are active accounts, so the toggle reads Désactiver whatever the rights.
        QCOMPARE(f.BitBtnActiver->text(), QStringLiteral("Désactiver"));
        // A disabled action does nothing even when called.
        if (!f.BitBtnActiver->isEnabled())
            f.BitBtnActiverClick();
        if (!f.ReinitialiserMotDePasse->isEnabled())
            f.ReinitialiserMotDePasseClick();
        if (!f.BitBtnNouveau->isEnabled())
            f.BitBtnNouveauClick();
        if (!f.BitBtnModifier->isEnabled())
            f.BitBtnModifierClick();
        // Calling each disabled action directly opens no window and shows no box, so the handlers
        // check the rights themselves and do not rely on the button being disabled.
        QVERIFY(boxes().take().isEmpty());
    }

    void ownAccountComparedAsTheServerDoes() {
        // The session login in capitals still matches the row "admin" as the user's own account,
        // so the comparison ignores case as the server's login comparison does.
        Session::current().Login = QStringLiteral("ADMIN");
        TListeUtilisateurs f;
        f.RefreshDBGrid();
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("login"), QStringLiteral("admin")));
        QVERIFY(!f.BitBtnActiver->isEnabled());
        QVERIFY(!f.ReinitialiserMotDePasse->isEnabled());
    }

    // Each answers entry is used by the next yes/no box: a refusal leaves caisse active and writes
    // nothing; a yes suspends it and removes it from the active view.
    void suspendAndReactivateWithJournal() {
        TListeUtilisateurs f;
        f.RefreshDBGrid();
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("login"), QStringLiteral("caisse")));
        boxes().answers << false;
        f.BitBtnActiverClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Voulez-vous désactiver l'utilisateur caisse ?"})});
        QVERIFY(comptes().contains(QStringLiteral("caisse|1|Caissier|0")));
        boxes().answers << true;
        f.BitBtnActiverClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Voulez-vous désactiver l'utilisateur caisse ?"})});
        QVERIFY(comptes().contains(QStringLiteral("caisse|0|Caissier|0")));
        QCOMPARE(colonne(f.Liste->Grille, "login"), QStringList{"admin"});
        f.CheckBoxActifs->setChecked(false);
        // In the suspended view the reset button stays disabled even for another account.
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("login"), QStringLiteral("caisse")));
        QVERIFY(!f.ReinitialiserMotDePasse->isEnabled());  // suspended
        boxes().answers << true;
        f.BitBtnActiverClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Voulez-vous activer l'utilisateur caisse ?"})});
        QVERIFY(comptes().contains(QStringLiteral("caisse|1|Caissier|0")));
        // Only the two confirmed changes are journaled, in order; the declined first attempt
        // leaves no line.
        QCOMPARE(journal(), (QStringList{"Modification|" + kAdmin + "|Désactivation de l'utilisateur caisse",
                                         "Modification|" + kAdmin + "|Activation de l'utilisateur caisse"}));
    }

    void listOpensAccountAndResetWindows() {
        TListeUtilisateurs f;
        f.RefreshDBGrid();
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("login"), QStringLiteral("caisse")));
        QStringList ouvertes;
        setModalHandler([&](QDialog& d) {
            // Any dialog other than the two expected kinds fails the test at once.
            if (auto* u = qobject_cast<TEnregUser*>(&d))
                ouvertes << QStringLiteral("user:%1:%2:%3").arg(u->Edit).arg(u->EditLogin->text(), u->windowTitle());
            else if (auto* r = qobject_cast<TFormResetPwd*>(&d))
                ouvertes << QStringLiteral("reset:") + r->Login;
            else
                failUnexpected(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        f.BitBtnNouveauClick();
        f.BitBtnModifierClick();
        f.ReinitialiserMotDePasseClick();
        // Nouveau opens the account window in creation mode (Edit 0, empty login); Modifier opens
        // it in edit mode on the selected login; the reset window gets that login as well.
        QCOMPARE(ouvertes, (QStringList{"user:0::VELMIS Horalinea 2019 - Enregistrement d'un nouvel utilisateur",
                                        "user:1:caisse:VELMIS Horalinea 2019 - Modification d'un utilisateur",
                                        "reset:caisse"}));
    }

    // --- Passwords --------------------------------------------------------

    void ownPasswordChangeRefusals_data() {
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<QString>("ancien");
        QTest::addColumn<QString>("nouveau");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        // Here the old password is wrong and the confirmation differs as well, yet the length
        // warning comes first, so length is checked before the other two.
        QTest::newRow("trop court") << false << "wrong" << "12345" << "x" << kCourt;
        QTest::newRow("ancien erroné") << false << "secret2" << "nouveau1" << "nouveau1"
                                       << "L'ancien mot de passe est erronné.";
        // The old password in capitals is refused, so it is compared with its case.
        QTest::newRow("ancien en majuscules") << false << "SECRET1" << "nouveau1" << "nouveau1"
                                              << "L'ancien mot de passe est erronné.";
        QTest::newRow("confirmation") << false << "secret1" << "nouveau1" << "nouveau2" << kConfirmation;
        // For a teacher session, a new password equal to the login followed by a blank is refused,
        // so the comparison ignores that blank.
        QTest::newRow("matricule") << true << "secret1" << "admin " << "admin " 
                                   << "BV saisir un mot de passe différent de votre matricule.";
    }
    void ownPasswordChangeRefusals() {
        QFETCH(bool, enseignant);
        QFETCH(QString, ancien);
        QFETCH(QString, nouveau);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        // IsEnseignant on the session is what turns on the registration-number rule in the last
        // row.
        Session::current().IsEnseignant = enseignant;
        TModifPassUser f;
        f.EditAncienMotDePasse->setText(ancien);
        f.EditNouveauMotDePasse->setText(nouveau);
        f.EditConfirmerMotDePasse->setText(confirmation);
        f.BitBtnModifierClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", message})});
        // After any refusal the stored password is still "secret1" and nothing is journaled.
        QVERIFY(motDePasseValide(QStringLiteral("admin"), QStringLiteral("secret1")));
        QVERIFY(journal().isEmpty());
    }

    void ownPasswordChangeByEnterInTheLastField() {
        TModifPassUser f;
        f.EditAncienMotDePasse->setText(QStringLiteral("secret1"));
        f.EditNouveauMotDePasse->setText(QStringLiteral("Éléphant€"));
        f.EditConfirmerMotDePasse->setText(QStringLiteral("Éléphant€"));
        // Return in the confirmation field submits the form just as the button does.
        QTest::keyClick(f.EditConfirmerMotDePasse, Qt::Key_Return);
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // A password with accented letters and €, all within Windows-1252, is accepted; after the
        // change the new one opens the account and the old one no longer does.
        QVERIFY(motDePasseValide(QStringLiteral("admin"), QStringLiteral("Éléphant€")));
        QVERIFY(!motDePasseValide(QStringLiteral("admin"), QStringLiteral("secret1")));
        QCOMPARE(journal(), QStringList{"Modification|" + kAdmin + "|Modification du mot de passe de l'utilisateur: admin"});
        // After success the new-password field is emptied, so the password does not stay in the
        // window.
        QVERIFY(f.EditNouveauMotDePasse->text().isEmpty());
    }

    void resetRefusesThenSetsAnyPasswordOfSixOrMore() {
        // The window is built before its account exists; the row only has to exist when Valider
        // writes to it.
        TFormResetPwd f(QStringLiteral("T1"));
        ajouterCompte(QStringLiteral("T1"), QStringLiteral("secret9"), QStringLiteral("1"), QStringLiteral("Awa"),
                      QStringLiteral("1"));
        // A two-character password is refused on length alone; the reset window has no rule
        // against reusing the login.
        f.EditNouveauMotDePasse->setText(QStringLiteral("T1"));
        f.EditConfirmerMotDePasse->setText(QStringLiteral("T1"));
        f.BitBtnValiderClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", kCourt})});
        f.EditNouveauMotDePasse->setText(QStringLiteral("abcdef"));
        f.EditConfirmerMotDePasse->setText(QStringLiteral("abcdeF"));
        f.BitBtnValiderClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", kConfirmation})});
        f.EditConfirmerMotDePasse->setText(QStringLiteral("abcdef"));
        f.BitBtnValiderClick();
        QVERIFY(boxes().take().isEmpty());
        QVERIFY(motDePasseValide(QStringLiteral("T1"), QStringLiteral("abcdef")));
        QCOMPARE(journal(), QStringList{"Modification|" + kAdmin + "|Modification du mot de passe de l'utilisateur: T1"});
        // The journal line names the login but never the password that was set.
        QVERIFY(!journal().join(' ').contains(QStringLiteral("abcdef")));
    }

    // --- Teacher accounts -------------------------------------------------

    void teacherAccountsListCountsAndChecksAll() {
        // An account that already exists with this registration number keeps that teacher out of
        // the list: four of the five seeded teachers remain.
        ajouterCompte(QStringLiteral("T2"), QStringLiteral("T2"), QStringLiteral("1"), QStringLiteral("OBRIEN"), "1");
        TFormCreerCompteEnseignant f;
        f.RefreshCheckListBoxEnseignant();
        QStringList lignes;
        for (int i = 0; i < f.CheckListBoxEnseignant->count(); ++i)
            lignes << f.CheckListBoxEnseignant->item(i)->text();
        // Each line is title, surname in capitals, then first name; a teacher with no first name
        // keeps the trailing space.
        QCOMPARE(lignes, (QStringList{"Monsieur ÉBODÉ Jean", "Monsieur MBARGA ", "Madame N'DIAYE Awa", "Monsieur TALLA Paul"}));
        QCOMPARE(f.LabelTotal->text(), QStringLiteral("Total : 4"));
        // The select-all box is tri-state: unticking one line makes it partial, clicking it from
        // partial ticks every line, and clicking again clears them all; the selection label counts
        // the ticked lines after each change.
        f.CheckBoxToutCocher->click();
        QCOMPARE(f.LabelSelection->text(), QStringLiteral("Sélection : 4"));
        f.CheckListBoxEnseignant->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(f.CheckBoxToutCocher->checkState(), Qt::PartiallyChecked);
        QCOMPARE(f.LabelSelection->text(), QStringLiteral("Sélection : 3"));
        f.CheckBoxToutCocher->click();  // from mixed: ticks every line
        QCOMPARE(f.LabelSelection->text(), QStringLiteral("Sélection : 4"));
        f.CheckBoxToutCocher->click();
        QCOMPARE(f.CheckBoxToutCocher->checkState(), Qt::Unchecked);
        QCOMPARE(f.LabelSelection->text(), QStringLiteral("Sélection : 0"));
        f.BitBtnCreerClick();
        // Creating with nothing ticked stops with a warning before any confirmation is asked.
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Vous devez sélectionner au moins un enseignant."})});
    }

    void teacherAccountsAreCreatedBoundAndListedNeverShown() {
        TFormCreerCompteEnseignant f;
        f.RefreshCheckListBoxEnseignant();
        // Two names with a quote.
        f.CheckListBoxEnseignant->item(2)->setCheckState(Qt::Checked);
        f.CheckListBoxEnseignant->item(3)->setCheckState(Qt::Checked);
        QCOMPARE(f.CheckListBoxEnseignant->item(3)->text(), QStringLiteral("Monsieur O'BRIEN Seán"));
        boxes().answers << false;
        f.BitBtnCreerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous ce tranfert?"})});
        // Declining the confirmation writes nothing: the three seeded accounts remain.
        QCOMPARE(comptes().size(), 3);
        boxes().answers << true;
        f.BitBtnCreerClick();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues, (QList<Box>{Box({"yesno", "Confirmez-vous ce tranfert?"}),
                                   Box({"information", "Comptes créés (login et mot de passe initial : le matricule) :\r\nT1\r\nT2"})}));
        QVERIFY(comptes().contains(QStringLiteral("T1|1|N'DIAYE Awa|1")));
        QVERIFY(comptes().contains(QStringLiteral("T2|1|O'BRIEN Seán|1")));
        QVERIFY(motDePasseValide(QStringLiteral("T2"), QStringLiteral("T2")));
        // One journal line covers the whole batch, with the logins in brackets.
        QCOMPARE(journal(), QStringList{"Ajout|" + kAdmin + "|Ajout des enseignant [T1,T2] comme utilisateur"});
        // After creation the list reloads and drops the two teachers who now have accounts,
        // leaving three of five.
        QCOMPARE(f.LabelTotal->text(), QStringLiteral("Total : 3"));
    }

    void failedBulkCreationRollsBack() {
        petiteecole::refuserInsertions(kAnnee, "utilisateur");
        TFormCreerCompteEnseignant f;
        f.RefreshCheckListBoxEnseignant();
        f.CheckBoxToutCocher->click();
        boxes().answers << true;
        f.BitBtnCreerClick();
        // The error box follows the confirmation and carries the database text "refus".
        QCOMPARE(boxes().take(), (QList<Box>{Box({"yesno", "Confirmez-vous ce tranfert?"}),
                                             Box({"error", "Une erreur est survenue : \r\nrefus"})}));
        // None of the five ticked teachers got an account, so the batch is written all or nothing;
        // the journal stays empty and the list still counts five.
        QCOMPARE(comptes().size(), 3);
        QVERIFY(journal().isEmpty());
        QCOMPARE(f.LabelTotal->text(), QStringLiteral("Total : 5"));
    }
};

// QTEST_MAIN builds the application and runs every private slot with init and cleanup around each;
// the moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestUtilisateurs)
#include "tst_utilisateurs.moc"
