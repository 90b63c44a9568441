/*
 * Centres a window on its own screen, or on the primary screen when it has none, using its frame
 * size so the title bar is counted.
 */
#include "ui/CentrerFenetre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentrerFenetre(QWidget* fenetre) {
    if (!fenetre)
        return;
    QScreen* ecran = fenetre->screen();
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->geometry();
    const QSize taille = fenetre->frameGeometry().size();
    fenetre->move(zone.x() + (zone.width() - taille.width()) / 2, zone.y() + (zone.height() - taille.height()) / 2);
}
