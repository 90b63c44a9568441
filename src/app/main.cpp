#include "app/HoralineaApplication.h"
#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "platform/SoundService.h"
#include "ui/CentrerFenetre.h"
#include "ui/MultimediaSoundService.h"

int main(int argc, char* argv[]) {
    HoralineaApplication app(argc, argv);
    setSoundService(std::make_unique<MultimediaSoundService>());

    // The main window first: it holds the session and is the main form. The
    // login window stays hidden until its timer has connected to the server.
    // The other windows are created by the menu entries that open them.
    TAccueil accueil;
    TPassword password(&accueil);
    TAPDataModule::instance();

    CentrerFenetre(&accueil);
    accueil.show();
    password.TTTimerConnexion->start();
    return app.exec();
}
